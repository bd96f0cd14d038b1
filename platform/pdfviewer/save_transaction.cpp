#include "platform/pdfviewer/save_transaction.h"

#include "platform/pdfviewer/pdf_viewer_controller_queue.h"

#include <QFileInfo>
#include <QPointer>

#include <atomic>
#include <exception>
#include <optional>

namespace tandrel::pdfviewer {

namespace {

bool sameFile(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    return ca.isEmpty() || cb.isEmpty() ? a == b : ca == cb;
}

} // namespace

// The worker side of saveDocuments(). Each document's fields are written only by tasks on
// its own queue; the steps hand over to each other through the queues (and the join of the
// two preparations through `preparing`), so each step sees what the one before wrote.
struct SaveTransaction : std::enable_shared_from_this<SaveTransaction>
{
    using Hold = std::shared_ptr<PdfViewerController::QueueHold>;

    struct Document
    {
        QPointer<PdfViewerController> controller;
        quint64 generation = 0; // the controller's document when the save began
        std::shared_ptr<DocumentSession> session;
        Hold hold;
        quint64 revision = 0;
        bool prepared = false;
        bool written = false;
        std::exception_ptr error;
        std::optional<SessionSnapshot> snapshot; // after a write, done or failed
    };

    Document first;
    Document second;
    PdfViewerController::FileWriter write;
    QPointer<QObject> context;
    tandrel::Completion<SaveResult> done;
    std::atomic<int> preparing{2};

    static void start(PdfViewerController &a, PdfViewerController &b,
                      PdfViewerController::FileWriter write, QObject *context,
                      tandrel::Completion<SaveResult> done)
    {
        auto t = std::make_shared<SaveTransaction>();
        for (auto [doc, controller] : {std::pair{&t->first, &a}, std::pair{&t->second, &b}}) {
            doc->controller = controller;
            doc->generation = controller->loadGeneration_;
            doc->session = controller->session_;
            doc->revision = controller->editRevision();
            doc->hold = controller->holdQueue();
        }
        t->write = std::move(write);
        t->context = context;
        t->done = std::move(done);
        if (sameFile(a.filePath(), b.filePath())) {
            Hold at = t->second.hold;
            at->run([t] { t->first.hold->run([t] { t->oneFile(); }); });
            return;
        }
        // Copies: the tasks keep the transaction, which keeps the holds.
        Hold firstAt = t->first.hold;
        Hold secondAt = t->second.hold;
        firstAt->run([t] { t->prepareThenJoin(t->first); });
        secondAt->run([t] { t->prepareThenJoin(t->second); });
    }

    // On the first queue; the second stands at its hold.
    void oneFile()
    {
        if (!prepare(first) || !writeOver(first))
            return finish();
        second.hold->run([self = shared()] {
            self->writeOver(self->second);
            self->finish();
        });
    }

    // Two files: on each document's queue; the last one to end goes on.
    void prepareThenJoin(Document &doc)
    {
        prepare(doc);
        if (preparing.fetch_sub(1, std::memory_order_acq_rel) != 1)
            return;
        if (first.error || second.error)
            return finish();
        first.hold->run([self = shared()] {
            if (!self->writeOver(self->first))
                return self->finish();
            self->second.hold->run([self] {
                self->writeOver(self->second);
                self->finish();
            });
        });
    }

    bool prepare(Document &doc)
    {
        try {
            doc.session->save();
            doc.prepared = true;
        } catch (...) {
            doc.error = std::current_exception();
        }
        return !doc.error;
    }

    bool writeOver(Document &doc)
    {
        try {
            if (!doc.prepared)
                doc.session->save();
            doc.session->writeSaved(write);
            doc.snapshot = doc.session->snapshot();
            doc.written = true;
        } catch (...) {
            doc.error = std::current_exception();
            // The session continued from bytes that did not reach the disk: the view follows.
            try {
                doc.snapshot = doc.session->snapshot();
            } catch (...) {
            }
        }
        return doc.written;
    }

    // On the queue of the last step: the result goes to the UI thread before either queue
    // goes on.
    void finish()
    {
        const Hold firstHold = std::move(first.hold);
        const Hold secondHold = std::move(second.hold);
        tandrel::deliverToUi([self = shared()] { self->report(); });
    }

    // On the UI thread.
    void report()
    {
        SaveResult result;
        bool closed = false;
        for (auto [doc, out] :
             {std::pair{&first, &result.first}, std::pair{&second, &result.second}}) {
            closed =
                closed || !doc->controller || doc->controller->loadGeneration_ != doc->generation;
            out->written = doc->written;
            out->revision = doc->revision;
            if (doc->error)
                out->error = errorText(doc->error);
            if (doc->snapshot && doc->controller) {
                // A written document's lost edits are the save's to report; the view need not
                // say so twice.
                if (doc->written)
                    out->lostEdits = std::exchange(doc->snapshot->lostEdits, 0);
                doc->controller->replaceDocument(*doc->snapshot);
            }
        }
        if (!context || !done)
            return;
        if (closed)
            done(tandrel::Failure{PdfViewerTexts::current().documentClosed});
        else
            done(result);
    }

    std::shared_ptr<SaveTransaction> shared() { return shared_from_this(); }
};

void saveDocuments(PdfViewerController &first, PdfViewerController &second,
                   PdfViewerController::FileWriter write, QObject *context,
                   tandrel::Completion<SaveResult> done)
{
    SaveTransaction::start(first, second, std::move(write), context, std::move(done));
}

} // namespace tandrel::pdfviewer
