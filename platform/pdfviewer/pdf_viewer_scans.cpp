// Reading the pages on screen that have no text layer from their picture (see ScannedPages).
#include "platform/pdfviewer/document_session.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/pdfviewer/pdf_viewer_log.h"
#include "platform/pdfviewer/scanned_pages.h"
#include "platform/pdfviewer/serial_queue.h"

#include <algorithm>

using tandrel::pdfviewer::lcViewer;
using tandrel::pdfviewer::ScannedPages;

void PdfViewerController::setScanReading(std::optional<tandrel::ocr::OcrOptions> options)
{
    scanOptions_ = std::move(options);
    setScanReader(nullptr);
    restartScans();
}

void PdfViewerController::restartScans()
{
    if (!scanOptions_ || !document_) {
        scanJob_.cancel();
        setScanReader(nullptr);
        scansLookedAt_.clear();
        return;
    }
    if (!scanned_ || scanned_->document() != document_) {
        // A document replaced by its own save took over what was read of the one before
        // (PdfDocument::adoptReadPages): its pages are looked at again, and found read.
        scanJob_.cancel();
        setScanReader(std::make_shared<ScannedPages>(document_, *scanOptions_));
        scansLookedAt_.clear();
    }
    readNextScan();
}

void PdfViewerController::setScanReader(std::shared_ptr<ScannedPages> scanned)
{
    if (scanned_ == scanned)
        return;
    if (scanned_)
        scanned_->stop(); // a selection still waiting for a page of it stops
    scanned_ = std::move(scanned);
    // The session reads the pages a selection spans through it (in the queue's order, so a
    // selection posted after this uses the new reader).
    queue_->post([session = session_, scanned = scanned_]() mutable {
        session->setScannedPages(std::move(scanned));
    });
}

void PdfViewerController::readNextScan()
{
    if (!scanned_ || scanJob_.isRunning() || view_.pageCount() == 0)
        return;
    // The pages on screen from the top down, then the one after and the one before them.
    const QSizeF viewport = view_.viewportSize();
    int first = view_.currentPage() - 1;
    int last = first;
    if (!viewport.isEmpty()) {
        first = view_.positionAtViewport(QPointF(viewport.width() / 2, 0)).page;
        last = view_.positionAtViewport(QPointF(viewport.width() / 2, viewport.height())).page;
    }
    const int pages = view_.pageCount();
    int page = -1;
    QVector<int> order;
    for (int p = first; p <= last; ++p)
        order.append(p);
    order.append(last + 1);
    order.append(first - 1);
    for (const int p : std::as_const(order)) {
        if (p >= 0 && p < pages && !scansLookedAt_.contains(p)) {
            page = p;
            break;
        }
    }
    if (page < 0)
        return;
    scanJob_.start([this, scanned = scanned_, page](tandrel::JobRun &run) {
        bool read = false;
        try {
            read = scanned->ensure(page, run.cancelFlag()).value_or(false);
        } catch (const std::exception &e) {
            qCDebug(lcViewer) << "scanned page" << page + 1 << "not read:" << e.what();
        }
        run.finish([this, page, read] {
            scansLookedAt_.insert(page);
            if (read)
                Q_EMIT scannedPageRead(page);
            readNextScan();
        });
    });
}
