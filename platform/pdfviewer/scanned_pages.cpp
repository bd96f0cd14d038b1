/*
 * Reads a session's range of pages through its reader, which stores the words in the document both
 * share; an interrupted read ends the range, while a page that fails is logged and passed over.
 */
#include "platform/pdfviewer/scanned_pages.h"

#include "platform/pdfviewer/document_session.h"
#include "platform/pdfviewer/pdf_viewer_log.h"

#include <algorithm>

namespace tandrel::pdfviewer {

// `ocr_` is built from `*document_`, so `document_` has to stay declared before it.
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

// The session's side of reading scans, kept here beside the reader it drives.
void DocumentSession::readScannedPages(int first, int last)
{
    if (!scanned_ || !doc_ || scanned_->document() != doc_)
        return;
    for (int page = std::max(0, first); page <= last && page < doc_->pageCount(); ++page) {
        try {
            // Only an empty optional ends the loop: a page that needed no reading returns false,
            // which still counts as a value.
            if (!scanned_->ensure(page, scanned_->stopped()))
                return; // the reader was dropped
        } catch (const std::exception &e) {
            qCDebug(lcViewer) << "scanned page" << page + 1 << "not read:" << e.what();
        }
    }
}

} // namespace tandrel::pdfviewer
