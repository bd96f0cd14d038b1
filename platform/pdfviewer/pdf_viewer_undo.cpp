// The controller's undo and redo, and the edits by key they post: each step remembers the
// states of the annotations one edit touched, and taking it back or making it again is a
// fresh edit through the document's queue, like the user's own.
#include "platform/pdfviewer/pdf_viewer_controller.h"

#include "platform/pdfviewer/pdf_viewer_controller_queue.h"
#include "platform/pdfviewer/pdf_viewer_log.h"

#include <QUuid>

using tandrel::pdf::AnnotationInfo;
using tandrel::pdf::AnnotationRequest;
using tandrel::pdf::MarkupKind;
using tandrel::pdf::PdfError;
using tandrel::pdfviewer::DocumentSession;
using tandrel::pdfviewer::lcViewer;
using tandrel::pdfviewer::SessionSnapshot;

namespace {
// An edit's outcome on the queue: false when the engine refused it.
bool succeeded(const tandrel::Result<bool> &edit)
{
    // An error and a plain false both count as not applied, but only the error is logged here.
    if (!edit)
        qCWarning(lcViewer) << "edit not applied:" << edit.error();
    return edit.value_or(false);
}
} // namespace

// --- steps ----------------------------------------------------------------------------------

PdfViewerController::UndoGroup::UndoGroup(PdfViewerController *controller) : controller_(controller)
{
    // A null controller makes the guard do nothing. Otherwise the controller must outlive it,
    // since the destructor uses the pointer again.
    if (controller_)
        controller_->openGroup();
}

PdfViewerController::UndoGroup::~UndoGroup()
{
    if (controller_)
        controller_->closeGroup();
}

// Only the outermost close records: with two nested guards the depth goes 2, 1, 0, and the
// collected changes become one step at 0. The depth is already 0 when record() runs, so the step
// is not put back into group_.
void PdfViewerController::closeGroup()
{
    if (groupDepth_ > 0 && --groupDepth_ == 0 && !group_.isEmpty())
        record(std::exchange(group_, {}));
}

void PdfViewerController::record(UndoChange change)
{
    record(UndoStep{std::move(change)});
}

void PdfViewerController::record(UndoStep step)
{
    if (replaying_ || step.isEmpty())
        return;
    // Redo steps survive while a group is open; they are dropped when the closed group is
    // recorded, so a group that changes nothing costs no redo.
    if (groupDepth_ > 0) {
        group_ += step;
        return;
    }
    // Read before the stacks change, since the signal tells of a first undo step or of lost redo
    // steps. A second edit with nothing to redo emits nothing.
    const bool hadRedo = !redoSteps_.isEmpty();
    const bool hadUndo = !undoSteps_.isEmpty();
    redoSteps_.clear();
    undoSteps_.append(std::move(step));
    if (hadRedo || !hadUndo)
        Q_EMIT undoStateChanged();
}

// The aliases go too, because they translate the keys held in the steps. groupDepth_ is left
// alone, so a group still open goes on collecting from empty.
void PdfViewerController::clearUndo()
{
    const bool had = !undoSteps_.isEmpty() || !redoSteps_.isEmpty();
    undoSteps_.clear();
    redoSteps_.clear();
    group_.clear();
    keyAliases_.clear();
    writtenNotes_.clear();
    if (had)
        Q_EMIT undoStateChanged();
}

void PdfViewerController::undo()
{
    if (undoSteps_.isEmpty() || !document_)
        return;
    // The step changes stacks without waiting for the queue to run its edits. It keeps its
    // original keys and states, so redo() can replay it forward.
    UndoStep step = undoSteps_.takeLast();
    replay(step, false);
    redoSteps_.append(std::move(step));
    Q_EMIT undoStateChanged();
}

void PdfViewerController::redo()
{
    if (redoSteps_.isEmpty() || !document_)
        return;
    UndoStep step = redoSteps_.takeLast();
    replay(step, true);
    undoSteps_.append(std::move(step));
    Q_EMIT undoStateChanged();
}

// Follows the chain of keys that replay() gives out. If annotation 5 came back as 9 and later as
// 12, the aliases lead 5 to 9 and 9 to 12, so a step naming 5 acts on 12. A key without an alias
// is returned unchanged.
int PdfViewerController::liveKey(int key) const
{
    for (auto it = keyAliases_.constFind(key); it != keyAliases_.cend();
         it = keyAliases_.constFind(key))
        key = *it;
    return key;
}

void PdfViewerController::replay(const UndoStep &step, bool forward)
{
    replaying_ = true;
    QVector<QPair<int, AnnotationRequest>> adds;
    bool unrestorable = false;
    // Taken back in the reverse order of making, so that a later edit of the same annotation
    // is undone before an earlier one.
    for (qsizetype n = 0; n < step.size(); ++n) {
        const UndoChange &change = step[forward ? n : step.size() - 1 - n];
        // Here from is the state to leave and to the state to reach, with none for an annotation
        // that does not exist. Undoing an addition has from without to and becomes a removal;
        // undoing a deletion is the reverse.
        const std::optional<AnnotationRequest> &from = forward ? change.before : change.after;
        const std::optional<AnnotationRequest> &to = forward ? change.after : change.before;
        // Say note 5 was written to the file, deleted, and restored as 6 by postAdds(). Undoing
        // the writing then finds key 6, which is not in writtenNotes_, and uses postRemove().
        const int key = liveKey(change.key);
        if (from && !to) {
            // A note deleted and brought back since is an unsaved edit like any markup.
            if (change.write && writtenNotes_.contains(key))
                postNoteRemoval(key, from->page, change.write);
            else
                postRemove(key, from->page);
        } else if (!from && to) {
            if (!restorable(*to)) {
                unrestorable = true;
                continue;
            }
            // A new key is needed because postRemove() leaves the old one in removedKeys_, and
            // postAdds() lists no annotation whose key is there.
            const int made = ++*keys_;
            keyAliases_.insert(key, made);
            if (change.write) {
                TextNote note{to->contents, to->author, to->subject, to->color, to->uniqueName};
                writeNote(made, to->page, to->at, note, change.write, false);
            } else {
                adds.append({made, *to});
            }
        } else if (from && to) {
            // Colour and text are compared separately, so a change of one posts one edit. The
            // listed object is set first, so that it already holds the new value when the post
            // announces the change.
            if (from->color != to->color) {
                if (PdfViewerAnnotation *a = listed(key))
                    a->color_ = to->color;
                postColor(key, to->page, to->color);
            }
            if (from->contents != to->contents) {
                if (PdfViewerAnnotation *a = listed(key))
                    a->text_ = to->contents.isEmpty() ? std::nullopt
                                                      : std::optional<QString>(to->contents);
                postText(key, to->page, to->contents);
            }
        }
    }
    // Collected over the whole step, so that the restored markups share one job and one report of
    // failures.
    if (!adds.isEmpty())
        postAdds(adds);
    replaying_ = false;
    if (unrestorable)
        Q_EMIT editFailed(EditFailure::Markup, 1);
}

// Takes the state that replay() later restores from. An annotation of another subtype, such as
// Ink, gets the kind Highlight but loses its quads, so restorable() turns it down and it is not
// brought back as a highlight.
AnnotationRequest PdfViewerController::requestFor(const PdfViewerAnnotation &annotation) const
{
    AnnotationRequest request;
    request.page = annotation.pageIndex();
    const QString subtype = annotation.subtype();
    request.note = subtype == QLatin1String("Text");
    if (subtype == QLatin1String("Underline"))
        request.kind = MarkupKind::Underline;
    else if (subtype == QLatin1String("StrikeOut"))
        request.kind = MarkupKind::StrikeOut;
    else
        request.kind = MarkupKind::Highlight;
    request.quads = annotation.quads();
    request.at = annotation.bounds().topLeft();
    request.color = annotation.color();
    request.contents = annotation.text().value_or(QString());
    request.author = annotation.author();
    request.subject = annotation.subject();
    request.uniqueName = annotation.uniqueName();
    // Kept for the engine's sake: it adds only markups with quads and notes.
    if (!request.note && subtype != QLatin1String("Highlight") &&
        subtype != QLatin1String("Underline") && subtype != QLatin1String("StrikeOut"))
        request.quads.clear();
    return request;
}

QString PdfViewerController::newUniqueName()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool PdfViewerController::restorable(const AnnotationRequest &request)
{
    return request.note || !request.quads.isEmpty();
}

// Null when no annotation in the list has the key, for instance after postRemove() took it out.
// The list owns the object, so the pointer is for use at once, not for keeping.
PdfViewerAnnotation *PdfViewerController::listed(int key) const
{
    for (const auto &a : annotations_)
        if (a->key() == key)
            return a.get();
    return nullptr;
}

// --- edits by key ---------------------------------------------------------------------------

void PdfViewerController::postAdds(const QVector<QPair<int, AnnotationRequest>> &adds,
                                   std::function<void(AddedAnnotations)> done)
{
    struct Item
    {
        int key = 0;
        quint64 revision = 0;
        std::optional<AnnotationInfo> info; // none when the engine refused it
    };
    QVector<Item> items;
    items.reserve(adds.size());
    // The edit begins before the job is posted; the revision it yields goes to the session with
    // the add and is erased from liveEdits_ if the engine refuses.
    for (const auto &add : adds)
        items.append({add.first, beginEdit(add.first), std::nullopt});
    post<QVector<Item>>(
        [items, adds](DocumentSession &s) mutable {
            for (qsizetype i = 0; i < items.size(); ++i) {
                // Caught for each item, so one refusal does not stop the rest; the refused item
                // keeps an empty info, which the completion counts as failed.
                try {
                    items[i].info = s.add(items[i].key, adds[i].second, items[i].revision);
                } catch (const PdfError &e) {
                    qCWarning(lcViewer) << "annotation not added:" << e.what();
                }
            }
            return items;
        },
        [this, items, done = std::move(done)](tandrel::Result<QVector<Item>> ran) {
            if (!ran)
                qCWarning(lcViewer) << "annotations not added:" << ran.error();
            // Without a result none of them reached the document.
            const QVector<Item> result = ran.value_or(items);
            // If the engine refuses one of three, added is 2 and failed is 1, with a single signal
            // for the batch. If the whole job fails, the fallback items have no info and all three
            // count as failed.
            int added = 0, failed = 0;
            for (const Item &item : std::as_const(result)) {
                if (--pendingEdits_[item.key] <= 0)
                    pendingEdits_.remove(item.key);
                if (!item.info) {
                    liveEdits_.erase(item.revision);
                    ++failed;
                    continue;
                }
                // Undone before it was in: the removal behind it takes it out again.
                if (!removedKeys_.contains(item.key) && !listed(item.key))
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
                done(AddedAnnotations{added, failed});
        });
}

void PdfViewerController::postRemove(int key, int page)
{
    for (qsizetype i = 0; i < annotations_.size(); ++i) {
        if (annotations_[i]->key() == key) {
            const std::shared_ptr<PdfViewerAnnotation> gone = annotations_.takeAt(i);
            gone->detach();
            break;
        }
    }
    // Set before the job is posted, so that an add still on its way does not list the annotation
    // again when it completes.
    removedKeys_.insert(key);
    const quint64 revision = beginEdit(key);
    Q_EMIT annotationsChanged();
    post<bool>([key, revision](DocumentSession &s) { return s.remove(key, revision); },
               [this, key, revision, page](tandrel::Result<bool> edit) {
                   const bool ok = succeeded(edit);
                   if (!ok)
                       removedKeys_.remove(key); // still in the document: show it again
                   editDone(key, revision, ok, EditFailure::Delete, page);
               });
}

// Does not touch the listed object: whoever calls this sets its colour first, as replay() does.
void PdfViewerController::postColor(int key, int page, const QColor &color)
{
    const quint64 revision = beginEdit(key);
    Q_EMIT annotationsChanged();
    post<bool>(
        [key, color, revision](DocumentSession &s) { return s.setColor(key, color, revision); },
        [this, key, revision, page](tandrel::Result<bool> edit) {
            editDone(key, revision, succeeded(edit), EditFailure::Recolour, page);
        });
}

void PdfViewerController::postText(int key, int page, const QString &text)
{
    const quint64 revision = beginEdit(key);
    post<bool>(
        [key, text, revision](DocumentSession &s) { return s.setContents(key, text, revision); },
        [this, key, revision, page](tandrel::Result<bool> edit) {
            editDone(key, revision, succeeded(edit), EditFailure::Retext, page);
        });
    Q_EMIT annotationsChanged();
}

// --- notes written into the file ------------------------------------------------------------

void PdfViewerController::writeNote(int key, int page, QPointF at, const TextNote &note,
                                    FileWriter write, bool recorded,
                                    tandrel::Completion<AnnotationInfo> done)
{
    if (!document_)
        return answerLater(std::move(done), tandrel::pdfviewer::failureOf(std::make_exception_ptr(
                                                PdfError(tandrel::WriteProblem::NoDocument))));
    // Marks the key as a note in the file, which makes replay() take it out with
    // postNoteRemoval().
    writtenNotes_.insert(key);
    // The name is fixed before the step is recorded, so a redo writes the note under the same
    // unique name.
    TextNote named = note;
    if (named.uniqueName.isEmpty())
        named.uniqueName = newUniqueName();
    // Recorded in the order the user wrote it; taken out again when the write fails.
    if (recorded) {
        AnnotationRequest request;
        request.page = page;
        request.note = true;
        request.at = at;
        request.color = note.color;
        request.contents = note.contents;
        request.author = note.author;
        request.subject = note.subject;
        request.uniqueName = named.uniqueName;
        record(UndoChange{key, std::nullopt, request, write});
    }
    // Both are taken in the same job, so the snapshot holds the document as it was right after
    // this write.
    struct Written
    {
        AnnotationInfo info;
        SessionSnapshot snap;
    };
    post<Written>(
        [key, page, at, note = named, write](DocumentSession &s) {
            Written written;
            written.info = s.writeTextNote(page, at, note.contents, note.author, note.subject,
                                           note.color, write, key, note.uniqueName);
            written.snap = s.snapshot();
            return written;
        },
        [this, key, recorded, generation = loadGeneration_,
         done = std::move(done)](tandrel::Result<Written> written) {
            if (written) {
                replaceDocument(written.value().snap);
                bumpRevision(written.value().info.page);
                return answer<AnnotationInfo>(generation, done, written.value().info);
            }
            // A new note has a caller waiting in done, so its step is just dropped. A note written
            // again by replay() passes no completion, so the signal is its only report.
            if (recorded) {
                forgetSteps(key); // the user's note reports to its caller
            } else {
                qCWarning(lcViewer) << "comment not written again:" << written.error();
                Q_EMIT editFailed(EditFailure::Markup, 1);
            }
            answer<AnnotationInfo>(generation, done, tandrel::Failure{written.error()});
        });
}

// Drops a whole step if any of its changes names the key. The redo steps are searched as well,
// since the user may have undone the note before its write failed.
void PdfViewerController::forgetSteps(int key)
{
    auto names = [key](const UndoStep &step) {
        return std::any_of(step.cbegin(), step.cend(),
                           [key](const UndoChange &c) { return c.key == key; });
    };
    const qsizetype before = undoSteps_.size() + redoSteps_.size();
    undoSteps_.removeIf(names);
    redoSteps_.removeIf(names);
    if (undoSteps_.size() + redoSteps_.size() != before)
        Q_EMIT undoStateChanged();
}

// Unlike postRemove(), this leaves the list alone until the file is rewritten; the new snapshot
// then replaces the document. After a failure the annotations are read again.
void PdfViewerController::postNoteRemoval(int key, int page, FileWriter write)
{
    post<SessionSnapshot>(
        [key, write = std::move(write)](DocumentSession &s) {
            s.removeWrittenNote(key, write);
            return s.snapshot();
        },
        [this, page](tandrel::Result<SessionSnapshot> snap) {
            if (snap) {
                replaceDocument(snap.value());
                bumpRevision(page);
                return;
            }
            qCWarning(lcViewer) << "comment not taken out of the file:" << snap.error();
            Q_EMIT editFailed(EditFailure::Delete, 1);
            rereadAnnotations();
        });
}
