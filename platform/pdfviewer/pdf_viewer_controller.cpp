#include "platform/pdfviewer/pdf_viewer_controller.h"

#include "platform/pdfviewer/document_session.h"
#include "platform/pdfviewer/pdf_viewer_controller_queue.h"
#include "platform/pdfviewer/pdf_viewer_log.h"
#include "platform/pdfviewer/pdf_viewer_texts.h"
#include "platform/pdfviewer/serial_queue.h"

#include "platform/common/deliver.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <tuple>

using tandrel::pdf::AnnotationInfo;
using tandrel::pdf::MarkupKind;
using tandrel::pdf::PdfDocument;
using tandrel::pdf::PdfError;
using tandrel::pdfviewer::DocumentPosition;
using tandrel::pdfviewer::DocumentSession;
using tandrel::pdfviewer::SerialQueue;
using tandrel::pdfviewer::SessionSnapshot;

namespace tandrel::pdfviewer {
Q_LOGGING_CATEGORY(lcViewer, "tandrel.pdfviewer")
}
using tandrel::pdfviewer::lcViewer;

namespace {
quint64 nextDocumentId()
{
    static std::atomic<quint64> id{0};
    return ++id;
}

// The reason a document could not be opened, and the engine's detail for the log.
std::pair<tandrel::LoadProblem, QString> loadError(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const PdfError &e) {
        return {e.problem(), QString::fromUtf8(e.what()) + QLatin1Char(' ') + e.detail()};
    } catch (const std::exception &e) {
        return {tandrel::LoadProblem::Other, QString::fromUtf8(e.what())};
    } catch (...) {
        return {tandrel::LoadProblem::Other, QString()};
    }
}

// Closes a document we let go of, so that nothing keeps working for it, and drops it off the
// UI thread.
void retire(std::shared_ptr<PdfDocument> document)
{
    if (document)
        document->close();
    tandrel::pdfviewer::releaseInBackground(std::move(document));
}

} // namespace

QString PdfTextSelection::text() const
{
    QStringList parts;
    for (const PdfPageSelection &page : pages)
        if (!page.text.isEmpty())
            parts.append(page.text);
    return parts.join(QLatin1Char('\n'));
}

bool PdfTextSelection::isEmpty() const
{
    return std::all_of(pages.cbegin(), pages.cend(),
                       [](const PdfPageSelection &p) { return p.quads.isEmpty(); });
}

PdfViewerController::PdfViewerController(QObject *parent)
    : QObject(parent), keys_(std::make_shared<std::atomic<int>>(0)),
      session_(std::make_shared<DocumentSession>(keys_)), queue_(SerialQueue::create())
{
    connect(this, &PdfViewerController::documentLoaded, this, [this] { restartScans(); });
    connect(this, &PdfViewerController::documentReplaced, this, [this] { restartScans(); });
    connect(&view_, &PdfViewState::viewChanged, this, [this] { readNextScan(); });
}

PdfViewerController::~PdfViewerController()
{
    for (const auto &annotation : std::as_const(annotations_))
        annotation->detach();
    // Work still queued for the document now fails at once instead of running to its end.
    retire(std::move(document_));
    // Posted behind any queued work, which keeps its own reference meanwhile.
    queue_->post([session = std::move(session_)]() mutable { session.reset(); });
}

// --- document -------------------------------------------------------------------------------

namespace {
struct Loaded
{
    std::shared_ptr<PdfDocument> document;
    QVector<QSizeF> sizes;
    // Why it did not open, and the engine's detail for the log; no document then.
    tandrel::LoadProblem problem = tandrel::LoadProblem::None;
    QString detail;
};
} // namespace

void PdfViewerController::openFile(const QString &path)
{
    open(path, {});
}

void PdfViewerController::openWithPassword(const QString &password)
{
    open(path_, password);
}

void PdfViewerController::open(const QString &path, const QString &password)
{
    path_ = path;
    clearUndo(); // the steps name this document's annotations
    const quint64 generation = ++loadGeneration_;
    restPending_ = false;
    fullyRead_ = false;
    post<Loaded>(
        [path, password](DocumentSession &s) {
            Loaded loaded;
            try {
                s.load(path, password);
                // The other page boxes are read later; until they are in, every page is laid
                // out like the first, which is right for most documents.
                loaded.document = s.document();
                loaded.sizes.fill(loaded.document->pageSize(0), loaded.document->pageCount());
            } catch (...) {
                std::tie(loaded.problem, loaded.detail) = loadError(std::current_exception());
                loaded.document.reset();
            }
            return loaded;
        },
        [this, generation](tandrel::Result<Loaded> result) {
            if (generation != loadGeneration_)
                return;
            Loaded loaded = result.value_or(Loaded{{}, {}, tandrel::LoadProblem::Other, {}});
            if (!loaded.document) {
                qCDebug(lcViewer) << "load failed:" << path_ << loaded.detail << result.error();
                loadProblem_ = loaded.problem;
                Q_EMIT loadFailed(PdfViewerTexts::current().loadProblem(loaded.problem));
                return;
            }
            loadProblem_ = tandrel::LoadProblem::None;
            retire(std::exchange(document_, loaded.document));
            documentId_ = nextDocumentId();
            revisions_.fill(0, loaded.sizes.size());
            // Another file may have been shown before: its annotations are gone with it.
            for (const auto &annotation : std::as_const(annotations_))
                annotation->detach();
            annotations_.clear();
            removedKeys_.clear();
            if (!outline_.isEmpty()) {
                outline_.clear();
                Q_EMIT outlineChanged();
            }
            restPending_ = readAfterFirstPage_;
            view_.load(loaded.sizes);
            Q_EMIT documentLoaded(int(loaded.sizes.size()));
            if (!restPending_)
                readRest(generation);
            watchFile();
        });
}

void PdfViewerController::firstPageShown()
{
    if (!restPending_)
        return;
    restPending_ = false;
    readRest(loadGeneration_);
}

void PdfViewerController::readRest(quint64 generation)
{
    post<QVector<QSizeF>>(
        [](DocumentSession &s) {
            const auto doc = s.document();
            return doc ? doc->pageSizes() : QVector<QSizeF>();
        },
        [this, generation](tandrel::Result<QVector<QSizeF>> sizes) {
            if (generation != loadGeneration_)
                return;
            if (sizes)
                applyPageSizes(sizes.value());
            else
                qCWarning(lcViewer) << "page sizes not read:" << sizes.error();
            // Only now: reading the page boxes loaded every page object in short turns, so
            // the outline's page numbers come from memory. Read first, the outline would
            // load them all in one call, and the first page would wait most of a second for
            // it on a long book.
            readOutline();
        });
    readAnnotations(generation);
}

void PdfViewerController::readAnnotations(quint64 generation)
{
    // A list read while markups were being added or changed would undo them here: it is read
    // again behind those edits on the serial queue.
    const quint64 edits = editRevision_;
    post<SessionSnapshot>([](DocumentSession &s) { return s.snapshot(); },
                          [this, generation, edits](tandrel::Result<SessionSnapshot> snap) {
                              if (generation != loadGeneration_)
                                  return;
                              if (edits != editRevision_) {
                                  readAnnotations(generation);
                                  return;
                              }
                              if (snap)
                                  applyAnnotations(snap.value().annotations);
                              else
                                  qCWarning(lcViewer) << "annotations not read:" << snap.error();
                              fullyRead_ = true;
                          });
}

int PdfViewerController::annotationRevision(int page) const
{
    return page >= 0 && page < revisions_.size() ? revisions_[page] : 0;
}

void PdfViewerController::bumpRevision(int page)
{
    if (page >= 0 && page < revisions_.size())
        ++revisions_[page];
    Q_EMIT annotationsChanged();
}

void PdfViewerController::replaceDocument(const SessionSnapshot &snap)
{
    if (!snap.document)
        return;
    // A document saved stays open as it was: its pages' images stay valid.
    if (snap.document != document_) {
        retire(std::exchange(document_, snap.document));
        documentId_ = nextDocumentId();
    }
    if (snap.pageSizes.size() != revisions_.size())
        revisions_.fill(0, snap.pageSizes.size());
    applyPageSizes(snap.pageSizes);
    applyAnnotations(snap.annotations);
    // Our own writes add markups and notes only: the outline stays what it was. Read again on
    // the continued document, it would hold that document's thread for most of a second on a
    // long book, since its page objects are not loaded yet. Bytes someone else wrote may hold
    // another outline.
    const bool takenFromDisk = snap.diskChanges != diskChanges_;
    diskChanges_ = snap.diskChanges;
    if (takenFromDisk || outlinePending_)
        readOutline();
    // Edits that could not be carried over onto someone else's bytes are not in the document
    // any more: nothing of them is left to save.
    for (const quint64 revision : snap.lostRevisions)
        liveEdits_.erase(revision);
    for (const quint64 revision : snap.droppedRevisions)
        liveEdits_.erase(revision);
    if (snap.lostEdits > 0)
        Q_EMIT editFailed(EditFailure::Replay, snap.lostEdits);
    Q_EMIT documentReplaced();
}

void PdfViewerController::applyPageSizes(const QVector<QSizeF> &sizes)
{
    if (sizes == view_.layout().pageSizes())
        return;
    // Images drawn for the old sizes must not be reused: a new id before the view moves and
    // the viewer asks for images of the new sizes.
    documentId_ = nextDocumentId();
    view_.setPageSizes(sizes);
}

void PdfViewerController::watchFile()
{
    if (!watcher_) {
        watcher_ = new QFileSystemWatcher(this);
        watchDelay_ = new QTimer(this);
        watchDelay_->setSingleShot(true);
        watchDelay_->setInterval(150);
        connect(watcher_, &QFileSystemWatcher::fileChanged, watchDelay_,
                qOverload<>(&QTimer::start));
        connect(watchDelay_, &QTimer::timeout, this, [this] {
            // A file replaced by rename is a new file: watch it again.
            if (!watcher_->files().contains(path_) && QFileInfo::exists(path_))
                watcher_->addPath(path_);
            checkFileOnDisk();
        });
    }
    if (!watcher_->files().isEmpty())
        watcher_->removePaths(watcher_->files());
    if (QFileInfo::exists(path_))
        watcher_->addPath(path_);
}

void PdfViewerController::checkFileOnDisk()
{
    if (!document_)
        return;
    post<std::optional<SessionSnapshot>>(
        [](DocumentSession &s) -> std::optional<SessionSnapshot> {
            if (s.refreshFromDisk())
                return s.snapshot();
            return std::nullopt;
        },
        [this](tandrel::Result<std::optional<SessionSnapshot>> snap) {
            if (!snap) {
                qCWarning(lcViewer) << "reload failed:" << snap.error();
            } else if (snap.value()) {
                qCDebug(lcViewer) << "file changed on disk, reloaded:" << path_;
                replaceDocument(*snap.value());
            }
        });
}

// --- selection ------------------------------------------------------------------------------

void PdfViewerController::selectText(DocumentPosition from, DocumentPosition to,
                                     tandrel::Completion<PdfTextSelection> done)
{
    // Within a page the engine orders the two points itself.
    if (to.page < from.page)
        std::swap(from, to);
    post<PdfTextSelection>(
        [from, to](DocumentSession &s) {
            PdfTextSelection selection;
            s.readScannedPages(from.page, to.page);
            const auto doc = s.document();
            if (!doc)
                return selection;
            for (int p = std::max(0, from.page); p <= to.page && p < doc->pageCount(); ++p) {
                const QSizeF size = doc->pageSize(p);
                const QPointF a = p == from.page ? from.point : QPointF(0, 0);
                const QPointF b = p == to.page ? to.point : QPointF(size.width(), size.height());
                const tandrel::pdf::TextSelection sel = doc->selectText(p, a, b);
                if (!sel.quads.isEmpty())
                    selection.pages.append({p, sel.text, sel.quads});
            }
            return selection;
        },
        [this, generation = loadGeneration_,
         done = std::move(done)](tandrel::Result<PdfTextSelection> result) {
            answer(generation, done, std::move(result));
        });
}

void PdfViewerController::pageWords(int page,
                                    tandrel::Completion<QVector<tandrel::pdf::PageWord>> done)
{
    post<QVector<tandrel::pdf::PageWord>>(
        [page](DocumentSession &s) {
            const auto doc = s.document();
            if (!doc || page < 0 || page >= doc->pageCount())
                return QVector<tandrel::pdf::PageWord>();
            return doc->pageWords(page);
        },
        [this, generation = loadGeneration_,
         done = std::move(done)](tandrel::Result<QVector<tandrel::pdf::PageWord>> result) {
            answer(generation, done, std::move(result));
        });
}

void PdfViewerController::selectWord(DocumentPosition at,
                                     tandrel::Completion<PdfTextSelection> done)
{
    post<PdfTextSelection>(
        [at](DocumentSession &s) {
            PdfTextSelection selection;
            s.readScannedPages(at.page, at.page);
            const auto doc = s.document();
            if (!doc || at.page < 0 || at.page >= doc->pageCount())
                return selection;
            const tandrel::pdf::TextSelection sel = doc->selectWord(at.page, at.point);
            if (!sel.quads.isEmpty())
                selection.pages.append({at.page, sel.text, sel.quads});
            return selection;
        },
        [this, generation = loadGeneration_,
         done = std::move(done)](tandrel::Result<PdfTextSelection> result) {
            answer(generation, done, std::move(result));
        });
}
