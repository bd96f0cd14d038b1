#pragma once

#include "platform/common/background_job.h"
#include "platform/common/result.h"
#include "platform/ocr/page_ocr.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdfviewer/page_layout.h"
#include "platform/pdfviewer/pdf_view_state.h"
#include "platform/pdfviewer/pdf_viewer_annotation.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>
#include <set>

class QFileSystemWatcher;
class QTimer;

namespace tandrel::pdfviewer {
class DocumentSession;
class ScannedPages;
class SerialQueue;
struct SaveTransaction;
struct SessionSnapshot;
} // namespace tandrel::pdfviewer

// The text selected on one page: its text and its quads in page points.
struct PdfPageSelection
{
    int page = 0; // 0-based
    QString text;
    QVector<tandrel::pdf::Quad> quads;
};

// A selection over one or more pages, in page order.
struct PdfTextSelection
{
    QVector<PdfPageSelection> pages;
    QString text() const;
    bool isEmpty() const;
};

// The widget-free side of one PDF viewer that knows the document: opening it, its annotations,
// the colours for new markups, links, outline and saving. What the viewer shows of it (zoom,
// offset, current page) is its PdfViewState, view(). Every call is made on the UI thread;
// engine work runs on the controller's own serial queue and never blocks the caller.
//
// How it answers. An operation whose caller waits for its answer (saveDocument, writeSave,
// writeCopy, addTextNote, addAnnotations, selectText, selectWord, pageWords; and
// tandrel::pdfviewer::saveDocuments) takes one tandrel::Completion<T> and returns nothing. The
// completion is called exactly once, on the UI thread, never from within the call, with the
// value or a failure whose text is in the viewer texts' words (PdfViewerTexts::current()):
// - The document asked of is gone by the time the answer comes (another file was opened, or
//   the same one again): the failure PdfViewerTexts::documentClosed, whatever the queue did;
//   a file written meanwhile stays written. A newer version of the same document
//   (documentReplaced) is not another document: answers arrive in the order the queue ran the
//   work, so each one describes the document as shown when it arrives.
// - No document at the call: the writes fail with the noDocument text; the reads answer with
//   nothing found (they run behind a load still on its way, and then see its document).
// - The controller is destroyed before the answer: the completion is dropped, never called.
// Everything else is a notification, a signal below: what changed without being asked
// (documentLoaded, loadFailed, annotationAdded, annotationsChanged, documentReplaced,
// linksRead, outlineChanged, undoStateChanged, scannedPageRead), and editFailed, the failure
// of an edit nobody waits for (addMarkup, recolour, retext, delete, undo, redo, edits lost in
// a replay, and each refused entry of addAnnotations besides its count).
class PdfViewerController : public QObject
{
    Q_OBJECT
public:
    // The colour used for new markups of one kind.
    struct MarkupSettings
    {
        QColor color;
    };

    explicit PdfViewerController(QObject *parent = nullptr);
    ~PdfViewerController() override;

    // --- document -------------------------------------------------------------------------
    // Reads and opens the file off the UI thread; reports documentLoaded or loadFailed (with
    // the viewer texts' words for the reason). The previous document, if any, is closed: its
    // engine work stops at once.
    void openFile(const QString &path);
    // Opens the same file again with a password, after loadFailed with
    // LoadProblem::PasswordProtected; a wrong password fails the same way again. The password
    // stays in memory while the document is open (to reopen it after a save) and is never
    // written or logged.
    void openWithPassword(const QString &password);
    // Why the last openFile() failed; LoadProblem::None after a success.
    tandrel::LoadProblem loadProblem() const { return loadProblem_; }
    // When on, the page boxes after the first and the annotation collection are read only
    // after firstPageShown(), so that nothing waits ahead of page 1 on the document's thread.
    // Off by default: they are read right after the document opened.
    void setReadAfterFirstPage(bool on) { readAfterFirstPage_ = on; }
    // The viewer calls this once page 1 is on screen (or could not be drawn).
    void firstPageShown();
    // Every page box and the annotation collection of the loaded document are known.
    bool isFullyRead() const { return fullyRead_; }
    QString filePath() const { return path_; }
    bool isLoaded() const { return bool(document_); }
    int pageCount() const { return view_.pageCount(); }
    std::shared_ptr<tandrel::pdf::PdfDocument> document() const { return document_; }
    // Changes whenever the document is replaced (an outside change, a note written over
    // someone else's bytes); a save keeps the document open as it is.
    quint64 documentId() const { return documentId_; }
    // Bumps when an edit on that page finished in the engine.
    int annotationRevision(int page) const;

    // --- view -----------------------------------------------------------------------------
    // Zoom, scroll offset, viewport, current page and their listeners. The controller lays the
    // document's pages out there when it loads or replaces the document.
    PdfViewState &view() { return view_; }
    const PdfViewState &view() const { return view_; }

    // --- annotations ----------------------------------------------------------------------
    QList<std::shared_ptr<PdfViewerAnnotation>> annotations() const { return annotations_; }
    int annotationCount() const { return int(annotations_.size()); }
    std::shared_ptr<PdfViewerAnnotation> annotationAt(int index) const;
    void removeAnnotation(const std::shared_ptr<PdfViewerAnnotation> &annotation);
    void removeAnnotationAt(int index);

    MarkupSettings &highlight() { return highlight_; }
    MarkupSettings &underline() { return underline_; }
    MarkupSettings &strikethrough() { return strikethrough_; }
    QColor markupColor(tandrel::pdf::MarkupKind kind) const;
    // Written as /T into new markups.
    QString author() const { return author_; }
    void setAuthor(const QString &author) { author_ = author; }

    // Adds a markup over the selection in the colour set for its kind, with `text` as its
    // /Contents (none when empty), or without it the markup text source's; reports
    // annotationAdded. The text goes into the document with the markup, in one step.
    void addMarkup(tandrel::pdf::MarkupKind kind, const PdfTextSelection &selection,
                   const std::optional<QString> &text = std::nullopt);
    // What a batch of addAnnotations() came to.
    struct AddedAnnotations
    {
        int added = 0;
        int failed = 0; // refused by the engine; also reported with editFailed
    };
    // Adds markups and notes as one batch of edits, each with its own colour, author, subject
    // and /Contents, as unsaved edits like addMarkup()'s; the collection changes once (one
    // annotationsChanged, no annotationAdded). `done` gets the counts, also when some failed.
    void addAnnotations(const QVector<tandrel::pdf::AnnotationRequest> &requests,
                        tandrel::Completion<AddedAnnotations> done = {});
    // Writes a copy of the file as loaded or last saved, with `requests` added, to `path`
    // through `write` (which must replace the target atomically), behind every edit posted so
    // far. The document, its unsaved edits and its file stay as they are.
    void
    writeCopy(const QVector<tandrel::pdf::AnnotationRequest> &requests, const QString &path,
              std::function<QString(const QString &path, const tandrel::SavedFile &bytes)> write,
              tandrel::Completion<void> done);
    // The text new markups are created with when addMarkup() is given none.
    void setMarkupTextSource(std::function<QString()> source) { markupText_ = std::move(source); }

    // An edit that did not reach the document (or could not be carried over onto bytes someone
    // else wrote); reported with editFailed and not counted as an unsaved change.
    enum class EditFailure { Markup, Recolour, Retext, Delete, Replay };

    // The document with every annotation edit as a complete PDF file. When the file on disk
    // changed since it was loaded (a comment, the other panel's save), the edits are replayed
    // onto the file's current bytes first, so nothing written by anyone is lost; a file that
    // changed and cannot be read is not saved over. The document stays open as it is. Tools
    // and benchmarks use it; the workspace writes its files on the queues (saveDocuments()), so
    // that no bytes cross the UI thread.
    void saveDocument(tandrel::Completion<QByteArray> done);

    // A stop in the controller's serial queue: work posted after it (edits, comments, reloads)
    // waits until the last holder lets go, while work handed to the hold runs there. Two
    // documents written in a fixed order hold their queues so that nothing posted meanwhile
    // runs between preparing and writing; tests hold it to order work exactly.
    class QueueHold
    {
    public:
        explicit QueueHold(std::shared_ptr<tandrel::pdfviewer::SerialQueue> queue);
        ~QueueHold(); // opens the queue
        QueueHold(const QueueHold &) = delete;
        QueueHold &operator=(const QueueHold &) = delete;
        void run(std::function<void()> task);

    private:
        // The queue lives while held, so that what waits behind the gate still runs (and
        // releases its document off the UI thread) when the controller went first.
        std::shared_ptr<void> queue_;
        std::shared_ptr<void> gate_;
    };
    std::shared_ptr<QueueHold> holdQueue();

    // A save that was written.
    struct SaveOutcome
    {
        int lostEdits = 0; // edits that could not be carried over onto the file's bytes
    };
    // On `hold` (or behind everything posted so far when it is null): writes the document's
    // bytes with every edit made so far (replayed onto the file's current bytes when someone
    // else changed it) over the file through `write`, which must replace the file atomically
    // and return an error text (empty on success). The view continues from them, keeping page,
    // zoom and scroll position. A failure is the writer's text or the engine's. The workspace
    // saves its two documents together with tandrel::pdfviewer::saveDocuments().
    using FileWriter = tandrel::FileWriter;
    void writeSave(const std::shared_ptr<QueueHold> &hold, FileWriter write,
                   tandrel::Completion<SaveOutcome> done);

    // Writes a comment note (a Text annotation with icon "Comment") at `at` (page points, the
    // note's top-left corner, as displayed) on `page` (0-based) straight into the file, through
    // the same writer as writeSave(). Unsaved edits stay unsaved and are kept on top; the view
    // shows the note at once and keeps page, zoom and scroll position. `done` gets the note as
    // written; after a failure the file is unchanged when it happened before the write.
    struct TextNote
    {
        QString contents;
        QString author;
        QString subject;
        QColor color;
        QString uniqueName; // its /NM; a new one when empty
    };
    void addTextNote(int page, QPointF at, const TextNote &note, FileWriter write,
                     tandrel::Completion<tandrel::pdf::AnnotationInfo> done);

    // Bumps on every markup edit made through this controller (add, recolour, retext, remove);
    // comparing it with the value of the last successful write tells whether edits are unsaved.
    // An edit that fails drops its revision again, so a failed edit alone leaves nothing unsaved.
    quint64 editRevision() const { return liveEdits_.empty() ? 0 : *liveEdits_.rbegin(); }
    // Whether an edit newer than `revision` (a value of editRevision()) is still in the
    // document: the edits made after a write that did not fail or get lost since.
    bool hasEditsAfter(quint64 revision) const
    {
        return liveEdits_.upper_bound(revision) != liveEdits_.end();
    }

    // --- undo (pdf_viewer_undo.cpp) ---------------------------------------------------------
    // Every edit made through the controller (markups added, recoloured, retexted, removed, a
    // batch of addAnnotations(), comment notes written into the file) is a step that undo()
    // takes back and redo() makes again, newest first, while the document stays open. Undo
    // and redo are edits like any other: posted on the queue (a note through the writer it
    // was written with), counted by editRevision(), reported with editFailed when refused. A
    // new edit drops what could be redone; saving keeps both.
    bool canUndo() const { return !undoSteps_.isEmpty(); }
    bool canRedo() const { return !redoSteps_.isEmpty(); }
    void undo();
    void redo();
    // The edits made while a group is open (groups nest) are one step.
    class UndoGroup
    {
    public:
        explicit UndoGroup(PdfViewerController *controller);
        ~UndoGroup();
        UndoGroup(const UndoGroup &) = delete;
        UndoGroup &operator=(const UndoGroup &) = delete;

    private:
        PdfViewerController *controller_;
    };

    // The text between two points, or the word at one, read on the engine queue; an empty
    // selection where there is no text.
    void selectText(tandrel::pdfviewer::DocumentPosition from,
                    tandrel::pdfviewer::DocumentPosition to,
                    tandrel::Completion<PdfTextSelection> done);
    void selectWord(tandrel::pdfviewer::DocumentPosition at,
                    tandrel::Completion<PdfTextSelection> done);
    // The words of `page` (0-based) in reading order, for moving a caret through the text;
    // empty for a page out of range.
    void pageWords(int page, tandrel::Completion<QVector<tandrel::pdf::PageWord>> done);

    // --- scanned pages (pdf_viewer_scans.cpp) -------------------------------------------------
    // Pages without a text layer are read from their picture with `options`: the pages on
    // screen and their neighbours, one at a time, in the background below the UI's priority
    // (find reads the pages it searches). Their words then work like any others for find,
    // selection, copy, the caret and markups. Nothing is read without it (the default).
    void setScanReading(std::optional<tandrel::ocr::OcrOptions> options);
    // The reader of the document shown; null while scans are not read.
    std::shared_ptr<tandrel::pdfviewer::ScannedPages> scannedPages() const { return scanned_; }

    // Reloads from the file when it changed on disk (also triggered by a file watcher).
    void checkFileOnDisk();

    // --- links and outline (pdf_viewer_navigation.cpp) --------------------------------------
    // The links of `page` (0-based) once they were read; the first ask starts reading them off
    // the UI thread and linksRead(page) reports them. Empty meanwhile.
    QVector<tandrel::pdf::PageLink> links(int page);
    bool linksKnown(int page) const;
    // The document's outline, read after the first page; empty when it has none.
    const QVector<tandrel::pdf::OutlineEntry> &outline() const { return outline_; }

Q_SIGNALS:
    // Notifications, not answers: what changed, whoever asked (see the class comment).
    // Follows the view's loaded(): the pages are laid out when this arrives.
    void documentLoaded(int pageCount);
    void loadFailed(const QString &error);
    void annotationAdded(std::shared_ptr<PdfViewerAnnotation> annotation);
    // The collection or an annotation's look changed (repaint, relist).
    void annotationsChanged();
    // The document was replaced by a newer version of itself.
    void documentReplaced();
    // An edit did not take; `count` edits of that kind (more than one only for a replay).
    void editFailed(PdfViewerController::EditFailure failure, int count);
    void linksRead(int page);
    void outlineChanged();
    // canUndo() or canRedo() changed.
    void undoStateChanged();
    // The words of a page without a text layer (0-based) were read from its picture.
    void scannedPageRead(int page);

private:
    friend class PdfViewerAnnotation;
    friend struct tandrel::pdfviewer::SaveTransaction;
    void annotationColorChanged(PdfViewerAnnotation *annotation, const QColor &before);
    void annotationTextChanged(PdfViewerAnnotation *annotation,
                               const std::optional<QString> &before);

    // One annotation's state before and after an edit; none while it is not in the document.
    // `write` is set for a note written straight into the file (undone through it as well).
    struct UndoChange
    {
        int key = 0; // as recorded; keyAliases_ leads to the key it has now
        std::optional<tandrel::pdf::AnnotationRequest> before;
        std::optional<tandrel::pdf::AnnotationRequest> after;
        FileWriter write;
    };
    using UndoStep = QVector<UndoChange>;
    void record(UndoChange change);
    void record(UndoStep step);
    void openGroup() { ++groupDepth_; }
    void closeGroup();
    // Brings the step's annotations to their `after` (forward) or `before` state.
    void replay(const UndoStep &step, bool forward);
    int liveKey(int key) const;
    void clearUndo();
    // What re-adding `annotation` takes; restorable() tells whether the engine can.
    tandrel::pdf::AnnotationRequest requestFor(const PdfViewerAnnotation &annotation) const;
    static bool restorable(const tandrel::pdf::AnnotationRequest &request);
    // A new /NM, given to a new annotation before it is made: its undo step holds the name, so
    // that a redo makes it again under it.
    static QString newUniqueName();
    // The edits by key, whether or not the annotation is listed yet.
    void postAdds(const QVector<QPair<int, tandrel::pdf::AnnotationRequest>> &adds,
                  std::function<void(AddedAnnotations)> done = {});
    void postRemove(int key, int page);
    void postColor(int key, int page, const QColor &color);
    void postText(int key, int page, const QString &text);
    // Writes a note under `key`; a step to undo when `recorded`.
    void writeNote(int key, int page, QPointF at, const TextNote &note, FileWriter write,
                   bool recorded, tandrel::Completion<tandrel::pdf::AnnotationInfo> done = {});
    void postNoteRemoval(int key, int page, FileWriter write);
    // Drops the steps that name `key` (a note whose write failed).
    void forgetSteps(int key);
    PdfViewerAnnotation *listed(int key) const;

    // Runs `work(session)` on the serial engine queue; `done` then runs on the UI thread with
    // its Result (what it threw as a failure in the viewer texts' words), unless the
    // controller is gone by then.
    template <typename T, typename F, typename Done> void post(F work, Done done);
    // The same at `hold`'s place in the queue (behind everything when it is null).
    template <typename T, typename F, typename Done>
    void postAt(const std::shared_ptr<QueueHold> &hold, F work, Done done);
    // Hands an operation's answer to its completion, on the UI thread: `result`, or the
    // documentClosed failure when another document was opened since `generation`.
    template <typename T>
    void answer(quint64 generation, const tandrel::Completion<T> &done,
                tandrel::Result<T> result) const;
    // An operation that fails at the call: `done` hears so on a later turn.
    template <typename T> void answerLater(tandrel::Completion<T> done, tandrel::Failure failure);
    void replaceDocument(const tandrel::pdfviewer::SessionSnapshot &snap);
    void open(const QString &path, const QString &password);
    void readRest(quint64 generation);
    void readAnnotations(quint64 generation);
    void applyPageSizes(const QVector<QSizeF> &sizes);
    void applyAnnotations(const QVector<QPair<int, tandrel::pdf::AnnotationInfo>> &list);
    void bumpRevision(int page);
    // Counts an edit of `key` as posted and returns its revision; editDone() when it finished.
    quint64 beginEdit(int key);
    void editDone(int key, quint64 revision, bool ok, EditFailure failure, int page);
    // Reads the annotations again (after a failed edit, to show what the document holds).
    void rereadAnnotations();
    void watchFile();
    void readOutline();
    // A reader for the document shown (a new one for a new document), then readNextScan().
    void restartScans();
    // Reads the first page on screen or next to it not looked at yet, unless one is read now.
    void readNextScan();

    PdfViewState view_;

    QString path_;
    std::shared_ptr<tandrel::pdf::PdfDocument> document_;
    quint64 documentId_ = 0;
    QVector<int> revisions_;
    quint64 loadGeneration_ = 0;
    tandrel::LoadProblem loadProblem_ = tandrel::LoadProblem::None;
    bool readAfterFirstPage_ = false;
    bool restPending_ = false; // waiting for firstPageShown()
    bool fullyRead_ = false;

    std::shared_ptr<std::atomic<int>> keys_;
    std::shared_ptr<tandrel::pdfviewer::DocumentSession> session_;
    std::shared_ptr<tandrel::pdfviewer::SerialQueue> queue_;
    QList<std::shared_ptr<PdfViewerAnnotation>> annotations_;
    QSet<int> removedKeys_;

    MarkupSettings highlight_{QColor(0xFF, 0xEB, 0x3B)};
    MarkupSettings underline_{QColor(0x21, 0x96, 0xF3)};
    MarkupSettings strikethrough_{QColor(0xF4, 0x43, 0x36)};
    QString author_;
    std::function<QString()> markupText_;
    quint64 editRevision_ = 0;     // the last revision handed out
    std::set<quint64> liveEdits_;  // revisions of edits that did not fail
    QHash<int, int> pendingEdits_; // edits per annotation key still on the queue

    QVector<UndoStep> undoSteps_;
    QVector<UndoStep> redoSteps_;
    UndoStep group_;
    int groupDepth_ = 0;
    bool replaying_ = false;     // undo() or redo() is posting its edits: they record nothing
    QHash<int, int> keyAliases_; // a key undone and made again -> the key it has now
    QSet<int> writtenNotes_;     // keys of notes written straight into the file

    QHash<int, QVector<tandrel::pdf::PageLink>> links_;
    QSet<int> linksPending_;
    const tandrel::pdf::PdfDocument *linksDocument_ = nullptr;
    QVector<tandrel::pdf::OutlineEntry> outline_;
    bool outlinePending_ = false; // asked for and not yet in for the current document
    int diskChanges_ = 0;         // the last snapshot's count of changes taken over from disk

    std::optional<tandrel::ocr::OcrOptions> scanOptions_;
    std::shared_ptr<tandrel::pdfviewer::ScannedPages> scanned_;
    // Replaces scanned_ (stopping the one before) and hands it to the session.
    void setScanReader(std::shared_ptr<tandrel::pdfviewer::ScannedPages> scanned);
    QSet<int> scansLookedAt_; // pages of scanned_'s document read or found to need nothing
    tandrel::BackgroundJob scanJob_{tandrel::JobPriority::Background};

    QFileSystemWatcher *watcher_ = nullptr;
    QTimer *watchDelay_ = nullptr;
};
