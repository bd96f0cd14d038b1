#include "platform/pdfviewer/scanned_pages.h"

namespace tandrel::pdfviewer {

ScannedPages::ScannedPages(std::shared_ptr<pdf::PdfDocument> document, ocr::OcrOptions options)
    : document_(std::move(document)), ocr_(*document_, std::move(options))
{}

std::optional<bool> ScannedPages::ensure(int page, const std::atomic<bool> *cancel)
{
    if (!document_->wantsImageWords(page))
        return false;
    auto words = ocr_.read(page, cancel);
    if (!words)
        return std::nullopt;
    document_->setImageWords(page, std::move(*words));
    return true;
}

} // namespace tandrel::pdfviewer
