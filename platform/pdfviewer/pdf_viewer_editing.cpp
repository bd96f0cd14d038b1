// The controller's edits and writes: markups added, recoloured, retexted and removed, the
// comment notes written into the file, and the save, all through the document's own queue.
#include "platform/pdfviewer/pdf_viewer_controller.h"

#include "platform/pdfviewer/pdf_viewer_controller_queue.h"
#include "platform/pdfviewer/pdf_viewer_log.h"

using tandrel::pdf::AnnotationInfo;
using tandrel::pdf::MarkupKind;
using tandrel::pdf::PdfError;
using tandrel::pdfviewer::DocumentSession;
using tandrel::pdfviewer::errorText;
using tandrel::pdfviewer::lcViewer;
using tandrel::pdfviewer::SerialQueue;
using tandrel::pdfviewer::SessionSnapshot;

// --- holds and writes -----------------------------------------------------------------------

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

QFuture<QByteArray> PdfViewerController::saveDocument()
{
    auto promise = std::make_shared<QPromise<QByteArray>>();
    QFuture<QByteArray> result = promise->future();
    promise->start();
    if (!document_) {
        promise->setException(std::make_exception_ptr(PdfError(tandrel::WriteProblem::NoDocument)));
        promise->finish();
        return result;
    }
    // The bytes are handed out first; the annotations' new state follows.
    post<QByteArray>([](DocumentSession &s) { return s.saveForCaller(); },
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
        promise->setException(std::make_exception_ptr(PdfError(tandrel::WriteProblem::NoDocument)));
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
            [key, page, kind, color, text, author = author_, revision](DocumentSession &s) {
                return s.add(key, page.page, kind, page.quads, color, text, author, revision);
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

void PdfViewerController::addAnnotations(const QVector<tandrel::pdf::AnnotationRequest> &requests,
                                         std::function<void(int added, int failed)> done)
{
    if (!document_ || requests.isEmpty()) {
        if (done)
            done(0, 0);
        return;
    }
    struct Item
    {
        int key = 0;
        quint64 revision = 0;
        std::optional<AnnotationInfo> info; // none when the engine refused it
    };
    QVector<Item> items;
    items.reserve(requests.size());
    for (qsizetype i = 0; i < requests.size(); ++i) {
        const int key = ++*keys_;
        items.append({key, beginEdit(key), std::nullopt});
    }
    post<QVector<Item>>(
        [items, requests](DocumentSession &s) mutable {
            for (qsizetype i = 0; i < items.size(); ++i) {
                try {
                    items[i].info = s.add(items[i].key, requests[i], items[i].revision);
                } catch (const PdfError &e) {
                    qCWarning(lcViewer) << "annotation not added:" << e.what();
                }
            }
            return items;
        },
        [this, items, requests, done = std::move(done)](QFuture<QVector<Item>> f) {
            QVector<Item> result;
            try {
                result = f.result();
            } catch (...) {
                qCWarning(lcViewer)
                    << "annotations not added:" << errorText(std::current_exception());
                result = items; // none of them reached the document
            }
            int added = 0, failed = 0;
            for (const Item &item : std::as_const(result)) {
                if (--pendingEdits_[item.key] <= 0)
                    pendingEdits_.remove(item.key);
                if (!item.info) {
                    liveEdits_.erase(item.revision);
                    ++failed;
                    continue;
                }
                annotations_.append(
                    std::make_shared<PdfViewerAnnotation>(this, item.key, *item.info));
                const int page = item.info->page;
                if (page >= 0 && page < revisions_.size())
                    ++revisions_[page];
                ++added;
            }
            Q_EMIT annotationsChanged();
            if (failed > 0) {
                Q_EMIT editFailed(EditFailure::Markup, failed);
                rereadAnnotations();
            }
            if (done)
                done(added, failed);
        });
}

void PdfViewerController::writeCopy(const QVector<tandrel::pdf::AnnotationRequest> &requests,
                                    const QString &path, FileWriter write,
                                    std::function<void(const QString &error)> done)
{
    if (!document_) {
        if (done)
            done(errorText(std::make_exception_ptr(PdfError(tandrel::WriteProblem::NoDocument))));
        return;
    }
    post<bool>(
        [requests, path, write = std::move(write)](DocumentSession &s) {
            s.writeCopy(requests, path, write);
            return true;
        },
        [done = std::move(done)](QFuture<bool> f) {
            QString error;
            try {
                f.result();
            } catch (...) {
                error = errorText(std::current_exception());
            }
            if (done)
                done(error);
        });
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
    post<bool>([key, revision](DocumentSession &s) { return s.remove(key, revision); },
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
    post<bool>([key, color, revision](DocumentSession &s) {
        return s.setColor(key, color, revision);
    },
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
    post<bool>([key, text, revision](DocumentSession &s) {
        return s.setContents(key, text, revision);
    },
               [this, key, revision, page](QFuture<bool> f) {
                   editDone(key, revision, succeeded(f), EditFailure::Retext, page);
               });
    Q_EMIT annotationsChanged();
}
