#include "platform/pdfviewer/pdf_viewer_controller.h"

#include "platform/pdfviewer/document_session.h"
#include "platform/pdfviewer/pdf_viewer_log.h"
#include "platform/pdfviewer/pdf_viewer_texts.h"
#include "platform/pdfviewer/serial_queue.h"

#include "platform/common/deliver.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QPromise>
#include <QTimer>

#include <algorithm>
#include <optional>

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

QString errorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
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
{}

PdfViewerController::~PdfViewerController()
{
    for (const auto &annotation : std::as_const(annotations_))
        annotation->detach();
    // Work still queued for the document now fails at once instead of running to its end.
    retire(std::move(document_));
    // Posted behind any queued work, which keeps its own reference meanwhile.
    queue_->post([session = std::move(session_)]() mutable { session.reset(); });
}

template <typename T, typename F, typename Done>
QFuture<T> PdfViewerController::post(F work, Done done)
{
    return postAt<T>(nullptr, std::move(work), std::move(done));
}

template <typename T, typename F, typename Done>
QFuture<T> PdfViewerController::postAt(const std::shared_ptr<QueueHold> &hold, F work, Done done)
{
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    QPointer<PdfViewerController> guard(this);
    auto task = [promise, future, guard, session = session_, work = std::move(work),
                 done = std::move(done)]() mutable {
        try {
            if constexpr (std::is_void_v<T>)
                work(*session);
            else
                promise->addResult(work(*session));
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
        if constexpr (!std::is_same_v<Done, std::nullptr_t>) {
            if constexpr (requires { static_cast<bool>(done); }) {
                if (!static_cast<bool>(done))
                    return; // an empty std::function
            }
            // Back on the UI thread, and only while the controller lives.
            tandrel::deliverTo(
                std::move(guard),
                [future, done = std::move(done)](PdfViewerController *) mutable { done(future); });
        }
    };
    if (hold)
        hold->run(std::move(task));
    else
        queue_->post(std::move(task));
    return future;
}

PdfViewerController::QueueHold::QueueHold(std::shared_ptr<SerialQueue> queue)
    : queue_(queue), gate_(queue->postGate())
{}

PdfViewerController::QueueHold::~QueueHold()
{
    std::static_pointer_cast<SerialQueue::Gate>(gate_)->open();
}

void PdfViewerController::QueueHold::run(std::function<void()> task)
{
    std::static_pointer_cast<SerialQueue::Gate>(gate_)->run(std::move(task));
}

std::shared_ptr<PdfViewerController::QueueHold> PdfViewerController::holdQueue()
{
    return std::make_shared<QueueHold>(queue_);
}

// --- document -------------------------------------------------------------------------------

namespace {
struct Loaded
{
    std::shared_ptr<PdfDocument> document;
    QVector<QSizeF> sizes;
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
    const quint64 generation = ++loadGeneration_;
    restPending_ = false;
    fullyRead_ = false;
    post<Loaded>(
        [path, password](DocumentSession &s) {
            s.load(path, password);
            // The other page boxes are read later; until they are in, every page is laid out
            // like the first, which is right for most documents.
            Loaded loaded{s.document(), {}};
            loaded.sizes.fill(loaded.document->pageSize(0), loaded.document->pageCount());
            return loaded;
        },
        [this, generation](QFuture<Loaded> future) {
            if (generation != loadGeneration_)
                return;
            Loaded loaded;
            try {
                loaded = future.result();
            } catch (...) {
                const auto [problem, detail] = loadError(std::current_exception());
                qCDebug(lcViewer) << "load failed:" << path_ << detail;
                loadProblem_ = problem;
                Q_EMIT loadFailed(PdfViewerTexts::current().loadProblem(problem));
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
            layout_.setPageSizes(loaded.sizes);
            offset_ = clampOffset(offset_);
            currentPage_ = 1;
            restPending_ = readAfterFirstPage_;
            Q_EMIT viewChanged();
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
        [this, generation](QFuture<QVector<QSizeF>> f) {
            if (generation != loadGeneration_)
                return;
            try {
                applyPageSizes(f.result());
            } catch (...) {
                qCWarning(lcViewer)
                    << "page sizes not read:" << errorText(std::current_exception());
            }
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
                          [this, generation, edits](QFuture<SessionSnapshot> f) {
                              if (generation != loadGeneration_)
                                  return;
                              if (edits != editRevision_) {
                                  readAnnotations(generation);
                                  return;
                              }
                              try {
                                  applyAnnotations(f.result().annotations);
                              } catch (...) {
                                  qCWarning(lcViewer) << "annotations not read:"
                                                      << errorText(std::current_exception());
                              }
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
    if (snap.document != document_)
        retire(std::exchange(document_, snap.document));
    documentId_ = nextDocumentId();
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
    if (snap.lostEdits > 0)
        Q_EMIT editFailed(EditFailure::Replay, snap.lostEdits);
    Q_EMIT documentReplaced();
    Q_EMIT viewChanged();
}

void PdfViewerController::applyPageSizes(const QVector<QSizeF> &sizes)
{
    bool same = sizes.size() == layout_.pageCount();
    for (int i = 0; same && i < sizes.size(); ++i)
        same = sizes[i] == layout_.pagePointSize(i);
    if (same)
        return;
    // Keep the document position at the viewport's top where it is.
    const DocumentPosition top = positionAtViewport(QPointF(viewport_.width() / 2, 0));
    layout_.setPageSizes(sizes);
    // Images drawn for the old sizes must not be reused.
    documentId_ = nextDocumentId();
    const QPointF p = layout_.contentPoint(top);
    setOffset(QPointF(p.x() - viewport_.width() / 2, p.y()), true);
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
        [this](QFuture<std::optional<SessionSnapshot>> f) {
            try {
                if (const auto snap = f.result()) {
                    qCDebug(lcViewer) << "file changed on disk, reloaded:" << path_;
                    replaceDocument(*snap);
                }
            } catch (...) {
                qCWarning(lcViewer) << "reload failed:" << errorText(std::current_exception());
            }
        });
}

QFuture<QByteArray> PdfViewerController::saveDocument()
{
    auto promise = std::make_shared<QPromise<QByteArray>>();
    QFuture<QByteArray> result = promise->future();
    promise->start();
    if (!document_) {
        promise->setException(std::make_exception_ptr(PdfError("no document is loaded")));
        promise->finish();
        return result;
    }
    // The bytes are handed out before the session reopens them, so that writing the file and
    // reopening happen at the same time; anything posted later runs after the reopening.
    post<QByteArray>([](DocumentSession &s) { return s.save(); },
                     [promise](QFuture<QByteArray> f) {
                         try {
                             promise->addResult(f.result());
                         } catch (...) {
                             promise->setException(std::current_exception());
                         }
                         promise->finish();
                     });
    post<SessionSnapshot>([](DocumentSession &s) { return s.snapshot(); },
                          [this](QFuture<SessionSnapshot> f) {
                              try {
                                  replaceDocument(f.result());
                              } catch (...) {
                                  qCWarning(lcViewer) << "reopening the saved document failed:"
                                                      << errorText(std::current_exception());
                              }
                          });
    return result;
}

void PdfViewerController::prepareSave(const std::shared_ptr<QueueHold> &hold,
                                      std::function<void(const QString &error)> done)
{
    postAt<bool>(
        hold,
        [](DocumentSession &s) {
            s.save();
            return true;
        },
        [done = std::move(done)](QFuture<bool> f) {
            try {
                f.result();
                done({});
            } catch (...) {
                done(errorText(std::current_exception()));
            }
        });
}

void PdfViewerController::writeSave(const std::shared_ptr<QueueHold> &hold, FileWriter write,
                                    std::function<void(const SaveOutcome &)> done)
{
    postAt<SessionSnapshot>(
        hold,
        [write = std::move(write)](DocumentSession &s) {
            s.writeSaved(write);
            return s.snapshot();
        },
        [this, done = std::move(done)](QFuture<SessionSnapshot> f) {
            SaveOutcome outcome;
            try {
                SessionSnapshot snap = f.result();
                // The save reports them; the view need not say so twice.
                outcome.lostEdits = std::exchange(snap.lostEdits, 0);
                replaceDocument(snap);
            } catch (...) {
                outcome.error = errorText(std::current_exception());
                // The session continued from bytes that did not reach the disk: follow it.
                rereadAnnotations();
            }
            if (done)
                done(outcome);
        });
}

QFuture<AnnotationInfo> PdfViewerController::addTextNote(int page, QPointF at, const TextNote &note,
                                                         FileWriter write)
{
    auto promise = std::make_shared<QPromise<AnnotationInfo>>();
    QFuture<AnnotationInfo> result = promise->future();
    promise->start();
    if (!document_) {
        promise->setException(std::make_exception_ptr(PdfError("no document is loaded")));
        promise->finish();
        return result;
    }
    struct Written
    {
        AnnotationInfo info;
        SessionSnapshot snap;
    };
    post<Written>(
        [page, at, note, write = std::move(write)](DocumentSession &s) {
            Written written;
            written.info = s.writeTextNote(page, at, note.contents, note.author, note.subject,
                                           note.color, write);
            written.snap = s.snapshot();
            return written;
        },
        [this, promise](QFuture<Written> f) {
            try {
                const Written written = f.result();
                replaceDocument(written.snap);
                bumpRevision(written.info.page);
                promise->addResult(written.info);
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
    return result;
}

// --- view -----------------------------------------------------------------------------------

QPointF PdfViewerController::maxScrollOffset() const
{
    const QSizeF content = layout_.contentSize();
    return {std::max(0.0, content.width() - viewport_.width()),
            std::max(0.0, content.height() - viewport_.height())};
}

QPointF PdfViewerController::clampOffset(QPointF offset) const
{
    const QPointF max = maxScrollOffset();
    return {std::clamp(offset.x(), 0.0, max.x()), std::clamp(offset.y(), 0.0, max.y())};
}

void PdfViewerController::setZoomLevel(double zoom)
{
    setZoomLevel(zoom, QPointF(viewport_.width() / 2, viewport_.height() / 2));
}

void PdfViewerController::setZoomLevel(double zoom, QPointF viewportAnchor)
{
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    if (qFuzzyCompare(zoom, zoom_))
        return;
    const DocumentPosition anchor = positionAtViewport(viewportAnchor);
    zoom_ = zoom;
    layout_.setZoom(zoom);
    setOffset(layout_.contentPoint(anchor) - viewportAnchor, true);
}

void PdfViewerController::setViewportSize(QSizeF size)
{
    if (size == viewport_)
        return;
    const DocumentPosition top = positionAtViewport(QPointF(viewport_.width() / 2, 0));
    const bool hadPages = layout_.pageCount() > 0 && viewport_.width() >= 1;
    viewport_ = size;
    layout_.setViewportWidth(size.width());
    if (!hadPages) {
        setOffset(offset_, true);
        return;
    }
    const QPointF p = layout_.contentPoint(top);
    setOffset(QPointF(p.x() - size.width() / 2, p.y()), true);
}

void PdfViewerController::jumpToOffset(QPointF offset)
{
    setOffset(offset, false);
}

void PdfViewerController::jumpToPage(int pageNumber)
{
    if (layout_.pageCount() == 0)
        return;
    pageNumber = std::clamp(pageNumber, 1, layout_.pageCount());
    const QRectF page = layout_.pageRect(pageNumber - 1);
    setOffset(QPointF(offset_.x(), page.top() - tandrel::pdfviewer::PageLayout::Gap / 2), false,
              pageNumber);
}

void PdfViewerController::nextPage()
{
    if (currentPage_ < layout_.pageCount())
        jumpToPage(currentPage_ + 1);
}

void PdfViewerController::previousPage()
{
    if (currentPage_ > 1)
        jumpToPage(currentPage_ - 1);
}

void PdfViewerController::setOffset(QPointF offset, bool force, int forcedPage)
{
    offset = clampOffset(offset);
    const bool moved = offset != offset_;
    offset_ = offset;
    const int before = currentPage_;
    updateCurrentPage(forcedPage);
    if (moved || force || before != currentPage_)
        notify();
}

void PdfViewerController::updateCurrentPage(int forced)
{
    if (layout_.pageCount() == 0)
        return;
    const int page =
        forced > 0 ? forced : layout_.pageAtY(offset_.y() + viewport_.height() / 2) + 1;
    if (page == currentPage_)
        return;
    currentPage_ = page;
    Q_EMIT pageChanged(page);
}

DocumentPosition PdfViewerController::positionAtViewport(QPointF viewportPoint) const
{
    return layout_.positionAt(offset_ + viewportPoint);
}

QPointF PdfViewerController::viewportPoint(int page, QPointF pagePoint) const
{
    return layout_.pageToContent(page, pagePoint) - offset_;
}

int PdfViewerController::addChangeListener(Listener listener)
{
    const int handle = nextListener_++;
    listeners_.emplace(handle, std::move(listener));
    return handle;
}

void PdfViewerController::removeChangeListener(int handle)
{
    listeners_.erase(handle);
}

void PdfViewerController::notify()
{
    Q_EMIT viewChanged();
    // A listener may add or remove listeners (or move this view again): walk by handle.
    int last = 0;
    for (;;) {
        auto it = listeners_.upper_bound(last);
        if (it == listeners_.end())
            break;
        last = it->first;
        Listener listener = it->second;
        listener();
    }
}

// --- annotations ----------------------------------------------------------------------------

std::shared_ptr<PdfViewerAnnotation> PdfViewerController::annotationAt(int index) const
{
    return index >= 0 && index < annotations_.size() ? annotations_[index] : nullptr;
}

QColor PdfViewerController::markupColor(MarkupKind kind) const
{
    switch (kind) {
    case MarkupKind::Highlight:
        return highlight_.color;
    case MarkupKind::Underline:
        return underline_.color;
    case MarkupKind::StrikeOut:
        return strikethrough_.color;
    }
    return highlight_.color;
}

void PdfViewerController::applyAnnotations(const QVector<QPair<int, AnnotationInfo>> &list)
{
    QHash<int, AnnotationInfo> byKey;
    for (const auto &entry : list)
        byKey.insert(entry.first, entry.second);
    QList<std::shared_ptr<PdfViewerAnnotation>> kept;
    QSet<int> known;
    for (const auto &annotation : std::as_const(annotations_)) {
        auto it = byKey.constFind(annotation->key());
        if (it == byKey.cend()) {
            annotation->detach(); // gone from the file
            continue;
        }
        if (pendingEdits_.contains(annotation->key())) {
            // A recolour or retext the queue has not reached when this list was read: the
            // object keeps what the user chose, which the document gets next.
            const QColor color = annotation->color_;
            const std::optional<QString> text = annotation->text_;
            annotation->update(*it);
            annotation->color_ = color;
            annotation->text_ = text;
        } else {
            annotation->update(*it);
        }
        kept.append(annotation);
        known.insert(annotation->key());
    }
    for (const auto &entry : list) {
        if (known.contains(entry.first) || removedKeys_.contains(entry.first))
            continue;
        kept.append(std::make_shared<PdfViewerAnnotation>(this, entry.first, entry.second));
    }
    annotations_ = kept;
    Q_EMIT annotationsChanged();
}

quint64 PdfViewerController::beginEdit(int key)
{
    const quint64 revision = ++editRevision_;
    liveEdits_.insert(revision);
    ++pendingEdits_[key];
    return revision;
}

void PdfViewerController::editDone(int key, quint64 revision, bool ok, EditFailure failure,
                                   int page)
{
    if (--pendingEdits_[key] <= 0)
        pendingEdits_.remove(key);
    if (ok) {
        bumpRevision(page);
        return;
    }
    // Nothing changed in the document: nothing to save, and the view shows what it holds.
    liveEdits_.erase(revision);
    Q_EMIT editFailed(failure, 1);
    rereadAnnotations();
}

void PdfViewerController::rereadAnnotations()
{
    const quint64 generation = loadGeneration_;
    post<SessionSnapshot>([](DocumentSession &s) { return s.snapshot(); },
                          [this, generation](QFuture<SessionSnapshot> f) {
                              if (generation != loadGeneration_)
                                  return;
                              try {
                                  replaceDocument(f.result());
                              } catch (...) {
                                  qCWarning(lcViewer) << "annotations not read:"
                                                      << errorText(std::current_exception());
                              }
                          });
}

void PdfViewerController::addMarkup(MarkupKind kind, const PdfTextSelection &selection,
                                    const std::optional<QString> &markupText)
{
    if (!document_)
        return;
    const QString text = markupText ? *markupText : markupText_ ? markupText_() : QString();
    const QColor color = markupColor(kind);
    for (const PdfPageSelection &page : selection.pages) {
        if (page.quads.isEmpty())
            continue;
        const int key = ++*keys_;
        const quint64 revision = beginEdit(key);
        post<AnnotationInfo>(
            [key, page, kind, color, text, author = author_](DocumentSession &s) {
                return s.add(key, page.page, kind, page.quads, color, text, author);
            },
            [this, key, revision, pageIndex = page.page](QFuture<AnnotationInfo> f) {
                AnnotationInfo info;
                try {
                    info = f.result();
                } catch (...) {
                    qCWarning(lcViewer)
                        << "markup not added:" << errorText(std::current_exception());
                    editDone(key, revision, false, EditFailure::Markup, pageIndex);
                    return;
                }
                std::shared_ptr<PdfViewerAnnotation> annotation;
                for (const auto &a : std::as_const(annotations_))
                    if (a->key() == key)
                        annotation = a;
                if (!annotation) {
                    annotation = std::make_shared<PdfViewerAnnotation>(this, key, info);
                    annotations_.append(annotation);
                }
                editDone(key, revision, true, EditFailure::Markup, info.page);
                Q_EMIT annotationAdded(annotation);
            });
    }
}

void PdfViewerController::removeAnnotationAt(int index)
{
    removeAnnotation(annotationAt(index));
}

namespace {
// An edit's outcome on the queue: false when the engine refused it.
bool succeeded(QFuture<bool> &f)
{
    try {
        return f.result();
    } catch (...) {
        qCWarning(lcViewer) << "edit not applied:" << errorText(std::current_exception());
        return false;
    }
}
} // namespace

void PdfViewerController::removeAnnotation(const std::shared_ptr<PdfViewerAnnotation> &annotation)
{
    if (!annotation || !annotations_.removeOne(annotation))
        return;
    const int key = annotation->key();
    const int page = annotation->pageIndex();
    removedKeys_.insert(key);
    const quint64 revision = beginEdit(key);
    annotation->detach();
    Q_EMIT annotationsChanged();
    post<bool>([key](DocumentSession &s) { return s.remove(key); },
               [this, key, revision, page](QFuture<bool> f) {
                   const bool ok = succeeded(f);
                   if (!ok)
                       removedKeys_.remove(key); // still in the document: show it again
                   editDone(key, revision, ok, EditFailure::Delete, page);
               });
}

void PdfViewerController::annotationColorChanged(PdfViewerAnnotation *annotation)
{
    const int key = annotation->key();
    const int page = annotation->pageIndex();
    const QColor color = annotation->color();
    const quint64 revision = beginEdit(key);
    Q_EMIT annotationsChanged();
    post<bool>([key, color](DocumentSession &s) { return s.setColor(key, color); },
               [this, key, revision, page](QFuture<bool> f) {
                   editDone(key, revision, succeeded(f), EditFailure::Recolour, page);
               });
}

void PdfViewerController::annotationTextChanged(PdfViewerAnnotation *annotation)
{
    const int key = annotation->key();
    const int page = annotation->pageIndex();
    const QString text = annotation->text().value_or(QString());
    const quint64 revision = beginEdit(key);
    post<bool>([key, text](DocumentSession &s) { return s.setContents(key, text); },
               [this, key, revision, page](QFuture<bool> f) {
                   editDone(key, revision, succeeded(f), EditFailure::Retext, page);
               });
    Q_EMIT annotationsChanged();
}

// --- selection ------------------------------------------------------------------------------

QFuture<PdfTextSelection>
PdfViewerController::selectText(DocumentPosition from, DocumentPosition to, SelectionCallback done)
{
    // Within a page the engine orders the two points itself.
    if (to.page < from.page)
        std::swap(from, to);
    return post<PdfTextSelection>(
        [from, to](DocumentSession &s) {
            PdfTextSelection selection;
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
        std::move(done));
}

QFuture<PdfTextSelection> PdfViewerController::selectWord(DocumentPosition at,
                                                          SelectionCallback done)
{
    return post<PdfTextSelection>(
        [at](DocumentSession &s) {
            PdfTextSelection selection;
            const auto doc = s.document();
            if (!doc || at.page < 0 || at.page >= doc->pageCount())
                return selection;
            const tandrel::pdf::TextSelection sel = doc->selectWord(at.page, at.point);
            if (!sel.quads.isEmpty())
                selection.pages.append({at.page, sel.text, sel.quads});
            return selection;
        },
        std::move(done));
}
