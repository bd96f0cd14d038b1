// Pages without a text layer (scans) read from their picture for a viewer: what the OCR reads
// is handed to the document (PdfDocument::setImageWords), whose text queries then answer from
// it, so that find, selection, copy, the caret and markups over a selection work on scans.
#pragma once

#include "platform/ocr/page_ocr.h"
#include "platform/pdf/pdf_document.h"

#include <atomic>
#include <memory>
#include <optional>

namespace tandrel::pdfviewer {

// The reader of one document's scanned pages. Any thread; the controller's reading of the
// pages on screen and find share one.
class ScannedPages
{
public:
    ScannedPages(std::shared_ptr<pdf::PdfDocument> document, ocr::OcrOptions options);
    ScannedPages(const ScannedPages &) = delete;
    ScannedPages &operator=(const ScannedPages &) = delete;

    // Reads the page from its picture unless it has words of its own or was read already;
    // true when its words were read now. Nothing once *cancel turns true. Waits on the
    // document's executor and on an OCR worker (from the disk cache when read before). Throws
    // PdfError as the document does.
    std::optional<bool> ensure(int page, const std::atomic<bool> *cancel);

    const std::shared_ptr<pdf::PdfDocument> &document() const { return document_; }

    // Turns true once the viewer dropped this reader: what reads with it as its cancel flag
    // (a selection waiting for its page's words) stops.
    const std::atomic<bool> *stopped() const { return &stopped_; }
    void stop() { stopped_ = true; }

private:
    std::shared_ptr<pdf::PdfDocument> document_;
    ocr::PageOcr ocr_;
    std::atomic<bool> stopped_{false};
};

} // namespace tandrel::pdfviewer
