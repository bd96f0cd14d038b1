// The controller's links and outline: read off the UI thread on the document's own thread,
// kept per document, handed back through deliverTo.
#include "platform/pdfviewer/pdf_viewer_controller.h"

#include "platform/common/deliver.h"
#include "platform/common/worker_pool.h"
#include "platform/pdfviewer/pdf_viewer_log.h"

#include <QPointer>
#include <QThreadPool>

using tandrel::pdf::OutlineEntry;
using tandrel::pdf::PageLink;
using tandrel::pdf::PdfDocument;
using tandrel::pdfviewer::lcViewer;

bool PdfViewerController::linksKnown(int page) const
{
    return linksDocument_ == document_.get() && links_.contains(page);
}

QVector<PageLink> PdfViewerController::links(int page)
{
    if (!document_ || page < 0 || page >= view_.pageCount())
        return {};
    if (linksDocument_ != document_.get()) {
        // Another version of the document: what was read belongs to the old one.
        links_.clear();
        linksPending_.clear();
        linksDocument_ = document_.get();
    }
    if (auto it = links_.constFind(page); it != links_.cend())
        return *it;
    if (linksPending_.contains(page))
        return {};
    linksPending_.insert(page);
    std::shared_ptr<PdfDocument> document = document_;
    tandrel::backgroundPool()->start([document, page, guard = QPointer(this)] {
        QVector<PageLink> found;
        try {
            found = document->links(page);
        } catch (const std::exception &e) {
            // A closed document or a broken page: no links, and nothing else goes wrong.
            qCDebug(lcViewer) << "links not read on page" << page + 1 << e.what();
        }
        tandrel::deliverTo(guard, [document, page, found](PdfViewerController *self) {
            if (self->linksDocument_ != document.get())
                return;
            self->linksPending_.remove(page);
            self->links_.insert(page, found);
            Q_EMIT self->linksRead(page);
        });
    });
    return {};
}

void PdfViewerController::readOutline()
{
    std::shared_ptr<PdfDocument> document = document_;
    if (!document)
        return;
    outlinePending_ = true;
    tandrel::backgroundPool()->start([document, guard = QPointer(this)] {
        QVector<OutlineEntry> outline;
        try {
            outline = document->outline();
        } catch (const std::exception &e) {
            qCDebug(lcViewer) << "outline not read:" << e.what();
            return;
        }
        tandrel::deliverTo(guard, [document, outline](PdfViewerController *self) {
            if (self->document_ != document)
                return;
            self->outline_ = outline;
            self->outlinePending_ = false;
            Q_EMIT self->outlineChanged();
        });
    });
}
