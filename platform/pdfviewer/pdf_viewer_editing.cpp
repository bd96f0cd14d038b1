// The controller's edits and writes: markups added, recoloured, retexted and removed, the
// comment notes written into the file, and the save, all through the document's own queue.
#include "platform/pdfviewer/pdf_viewer_controller.h"

#include "platform/pdfviewer/pdf_viewer_controller_queue.h"
#include "platform/pdfviewer/pdf_viewer_log.h"

using tandrel::pdf::AnnotationInfo;
using tandrel::pdf::MarkupKind;
using tandrel::pdf::PdfError;
using tandrel::pdfviewer::DocumentSession;
using tandrel::pdfviewer::lcViewer;
using tandrel::pdfviewer::SerialQueue;
using tandrel::pdfviewer::SessionSnapshot;

// --- holds and writes -----------------------------------------------------------------------

PdfViewerController::QueueHold::QueueHold(std::shared_ptr<SerialQueue> queue)
    : queue_(queue), gate_(queue->postGate())
{}

// Runs when the last shared_ptr from holdQueue() is dropped; that is how a caller ends the hold,
// as nothing else here opens the gate.
PdfViewerController::QueueHold::~QueueHold()
{
    // The cast is unchecked. It holds because the constructor fills gate_ from the queue's
    // postGate().
    std::static_pointer_cast<SerialQueue::Gate>(gate_)->open();
}

// postAt() sends its task here when it is given a hold, and straight to the queue when the hold is
// null.
void PdfViewerController::QueueHold::run(std::function<void()> task)
{
    std::static_pointer_cast<SerialQueue::Gate>(gate_)->run(std::move(task));
}

// The gate is taken in the constructor, so at the time of this call and not when the first task is
// run through the hold.
std::shared_ptr<PdfViewerController::QueueHold> PdfViewerController::holdQueue()
{
    return std::make_shared<QueueHold>(queue_);
}

namespace {
tandrel::Failure noDocument()
{
    // Built as an exception so that the wording comes from the viewer texts like any other
    // failure. UI thread only, since failureOf() reads those texts.
    return tandrel::pdfviewer::failureOf(
        std::make_exception_ptr(PdfError(tandrel::WriteProblem::NoDocument)));
}
} // namespace

// Works in two queue tasks. The second runs whether or not the first one failed, and its snapshot
// is taken after the save because the queue is serial.
void PdfViewerController::saveDocument(tandrel::Completion<QByteArray> done)
{
    if (!document_)
        return answerLater(std::move(done), noDocument());
    // The bytes are handed out first; the annotations' new state follows.
    post<QByteArray>([](DocumentSession &s) { return s.saveForCaller(); },
                     [this, generation = loadGeneration_,
                      done = std::move(done)](tandrel::Result<QByteArray> bytes) {
                         // The generation was noted when the task was posted. If another load has
                         // begun since, answer() gives the caller the documentClosed failure in
                         // place of the bytes.
                         answer(generation, done, std::move(bytes));
                     });
    post<SessionSnapshot>([](DocumentSession &s) { return s.snapshot(); },
                          [this](tandrel::Result<SessionSnapshot> snap) {
                              if (snap)
                                  replaceDocument(snap.value());
                              else
                                  qCWarning(lcViewer)
                                      << "reopening the saved document failed:" << snap.error();
                          });
}

// Saving, writing and the snapshot share one task, so no other queued edit can fall between the
// bytes written and the state reported back.
void PdfViewerController::writeSave(const std::shared_ptr<QueueHold> &hold, FileWriter write,
                                    tandrel::Completion<SaveOutcome> done)
{
    postAt<SessionSnapshot>(
        hold,
        [write = std::move(write)](DocumentSession &s) {
            // An exception from any of these steps skips the rest and reaches the callback as a
            // failed result, so a snapshot arrives only after the writer returned.
            s.save();
            s.writeSaved(write);
            return s.snapshot();
        },
        [this, generation = loadGeneration_,
         done = std::move(done)](tandrel::Result<SessionSnapshot> snap) {
            if (!snap) {
                // The session continued from bytes that did not reach the disk: follow it.
                rereadAnnotations();
                return answer<SaveOutcome>(generation, done, tandrel::Failure{snap.error()});
            }
            SaveOutcome outcome;
            // The save reports them; the view need not say so twice.
            outcome.lostEdits = std::exchange(snap.value().lostEdits, 0);
            // The controller takes over the new state before the caller is answered, so done
            // already finds the replaced document.
            replaceDocument(snap.value());
            answer<SaveOutcome>(generation, done, outcome);
        });
}

void PdfViewerController::addTextNote(int page, QPointF at, const TextNote &note, FileWriter write,
                                      tandrel::Completion<AnnotationInfo> done)
{
    // A key is drawn from the shared counter only when there is a document; otherwise 0 is passed
    // and the counter stays as it was.
    writeNote(document_ ? ++*keys_ : 0, page, at, note, std::move(write), true, std::move(done));
}

// --- annotations ----------------------------------------------------------------------------

std::shared_ptr<PdfViewerAnnotation> PdfViewerController::annotationAt(int index) const
{
    // An index out of range gives null, which removeAnnotation() accepts, so
    // removeAnnotationAt(-1) does nothing.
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
    // Reached by any kind without a case above, which then takes the highlight colour.
    return highlight_.color;
}

// Merges a list read from the document into the existing objects by key, so pointers held
// elsewhere keep following their annotation. With keys 1, 2, 3 here and 2, 3, 4 in the list, 1 is
// detached, 2 and 3 are updated in place and 4 gets a new object. Survivors keep their order and
// new ones follow.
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
    // A list read before a posted removal had its turn still names that annotation. Skipping
    // removedKeys_ keeps it from coming back as a new object.
    for (const auto &entry : list) {
        if (known.contains(entry.first) || removedKeys_.contains(entry.first))
            continue;
        kept.append(std::make_shared<PdfViewerAnnotation>(this, entry.first, entry.second));
    }
    annotations_ = kept;
    Q_EMIT annotationsChanged();
}

// Each call needs exactly one editDone() with the same key and revision. The count per key is
// there because several edits of one annotation can wait at once: after two, the first editDone()
// leaves 1 and the key still counts as pending.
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
    // The entry has to go at zero, because applyAnnotations() asks only whether the key is
    // present; a leftover 0 would shield the annotation's colour and text from every later update.
    if (--pendingEdits_[key] <= 0)
        pendingEdits_.remove(key);
    // A successful edit leaves its revision in liveEdits_; only a failed one is taken out here.
    if (ok) {
        bumpRevision(page);
        return;
    }
    // Nothing changed in the document: nothing to save, and the view shows what it holds.
    liveEdits_.erase(revision);
    Q_EMIT editFailed(failure, 1);
    // The key's count was lowered above, so unless another edit of it is waiting, the reread
    // replaces the refused colour or text with the document's own.
    rereadAnnotations();
}

// The snapshot is queued behind the edits posted so far, so it includes what they did.
void PdfViewerController::rereadAnnotations()
{
    const quint64 generation = loadGeneration_;
    post<SessionSnapshot>([](DocumentSession &s) { return s.snapshot(); },
                          [this, generation](tandrel::Result<SessionSnapshot> snap) {
                              // A snapshot of a document that has since given way to another load
                              // must not be applied to the new one.
                              if (generation != loadGeneration_)
                                  return;
                              if (snap)
                                  replaceDocument(snap.value());
                              else
                                  qCWarning(lcViewer) << "annotations not read:" << snap.error();
                          });
}

// Makes one annotation per page that has quads, each with its own key and queue task. A selection
// over three pages whose middle one has no quads gives two annotations.
void PdfViewerController::addMarkup(MarkupKind kind, const PdfTextSelection &selection,
                                    const std::optional<QString> &markupText)
{
    if (!document_)
        return;
    // A text passed in wins, even an empty one; then the markupText_ callback is asked, and
    // without one the text is empty. Text and colour are fetched once, so all pages of the
    // selection get the same.
    const QString text = markupText ? *markupText : markupText_ ? markupText_() : QString();
    const QColor color = markupColor(kind);
    UndoStep step;
    for (const PdfPageSelection &page : selection.pages) {
        if (page.quads.isEmpty())
            continue;
        const int key = ++*keys_;
        tandrel::pdf::AnnotationRequest request;
        request.page = page.page;
        request.kind = kind;
        request.quads = page.quads;
        request.color = color;
        request.contents = text;
        request.author = author_;
        request.uniqueName = newUniqueName();
        step.append(UndoChange{key, std::nullopt, request, {}});
        // Begun before posting, so the key counts as pending for as long as the add is waiting.
        const quint64 revision = beginEdit(key);
        post<AnnotationInfo>(
            [key, request, revision](DocumentSession &s) { return s.add(key, request, revision); },
            [this, key, revision, pageIndex = page.page](tandrel::Result<AnnotationInfo> added) {
                if (!added) {
                    qCWarning(lcViewer) << "markup not added:" << added.error();
                    editDone(key, revision, false, EditFailure::Markup, pageIndex);
                    return;
                }
                const AnnotationInfo &info = added.value();
                // The document did take the annotation, so the edit ends as a success, but no
                // object is made and nothing is announced.
                if (removedKeys_.contains(key)) { // undone before it was in
                    editDone(key, revision, true, EditFailure::Markup, info.page);
                    return;
                }
                std::shared_ptr<PdfViewerAnnotation> annotation;
                // If the list already has an object for this key, that one is reused, so the key
                // does not end up with two.
                for (const auto &a : std::as_const(annotations_))
                    if (a->key() == key)
                        annotation = a;
                if (!annotation) {
                    annotation = std::make_shared<PdfViewerAnnotation>(this, key, info);
                    annotations_.append(annotation);
                }
                // Ends the edit before the signal, so a slot that looks at the edit state finds
                // this add already settled.
                editDone(key, revision, true, EditFailure::Markup, info.page);
                Q_EMIT annotationAdded(annotation);
            });
    }
    // Recorded once after the loop, so the additions on all pages form a single undo step.
    record(std::move(step));
}

void PdfViewerController::addAnnotations(const QVector<tandrel::pdf::AnnotationRequest> &requests,
                                         tandrel::Completion<AddedAnnotations> done)
{
    if (!document_)
        return answerLater(std::move(done), noDocument());
    // An empty batch is a success with default counts; it is answered without an undo step or a
    // queue task.
    if (requests.isEmpty()) {
        tandrel::complete(QPointer<PdfViewerController>(this), std::move(done),
                          tandrel::Result<AddedAnnotations>(AddedAnnotations{}));
        return;
    }
    QVector<QPair<int, tandrel::pdf::AnnotationRequest>> adds;
    UndoStep step;
    adds.reserve(requests.size());
    step.reserve(requests.size());
    // Taken by value, because a missing unique name is filled in below while the caller's list
    // stays unchanged.
    for (tandrel::pdf::AnnotationRequest request : requests) {
        const int key = ++*keys_;
        if (request.uniqueName.isEmpty())
            request.uniqueName = newUniqueName();
        // The same completed request goes into both lists, so the undo step carries the very name
        // the document is given.
        adds.append({key, request});
        step.append(UndoChange{key, std::nullopt, request, {}});
    }
    record(std::move(step));
    postAdds(adds,
             [this, generation = loadGeneration_, done = std::move(done)](AddedAnnotations counts) {
                 answer<AddedAnnotations>(generation, done, counts);
             });
}

// The requests go to the session's writeCopy() only: no keys are drawn, no undo step is recorded
// and the controller's annotations are not replaced.
void PdfViewerController::writeCopy(const QVector<tandrel::pdf::AnnotationRequest> &requests,
                                    const QString &path, FileWriter write,
                                    tandrel::Completion<void> done)
{
    if (!document_)
        return answerLater(std::move(done), noDocument());
    post<void>(
        [requests, path, write = std::move(write)](DocumentSession &s) {
            s.writeCopy(requests, path, write);
        },
        [this, generation = loadGeneration_, done = std::move(done)](
            tandrel::Result<void> written) { answer(generation, done, std::move(written)); });
}

void PdfViewerController::removeAnnotationAt(int index)
{
    removeAnnotation(annotationAt(index));
}

void PdfViewerController::removeAnnotation(const std::shared_ptr<PdfViewerAnnotation> &annotation)
{
    // Also turns away an annotation that has already left the list, so a second removal through an
    // old pointer records nothing.
    if (!annotation || !annotations_.contains(annotation))
        return;
    // A removal has a request before and none after, the mirror image of the step an add records.
    record(UndoChange{annotation->key(), requestFor(*annotation), std::nullopt, {}});
    postRemove(annotation->key(), annotation->pageIndex());
}

// Expects the annotation to hold its new colour already. Both requests are built from that state
// and the earlier one gets the old colour put back: for yellow to green, before says yellow and
// after says green.
void PdfViewerController::annotationColorChanged(PdfViewerAnnotation *annotation,
                                                 const QColor &before)
{
    UndoChange change{annotation->key(), requestFor(*annotation), requestFor(*annotation), {}};
    change.before->color = before;
    record(std::move(change));
    postColor(annotation->key(), annotation->pageIndex(), annotation->color());
}

void PdfViewerController::annotationTextChanged(PdfViewerAnnotation *annotation,
                                                const std::optional<QString> &before)
{
    UndoChange change{annotation->key(), requestFor(*annotation), requestFor(*annotation), {}};
    // No text and an empty text are treated alike here: a missing old text is recorded as an empty
    // string, and a cleared one is posted as such.
    change.before->contents = before.value_or(QString());
    record(std::move(change));
    postText(annotation->key(), annotation->pageIndex(), annotation->text().value_or(QString()));
}
