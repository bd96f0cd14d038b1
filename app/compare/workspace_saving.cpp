/*
 * Saves the markups of a workspace's two panels over their files, clears them on request, and
 * holds back leaving while either panel has unsaved edits. A save is a chain of asynchronous steps
 * that build bytes and write them, each started from the previous one's callback; a failure at any
 * step goes straight to finishSave(), which ends the save and tells the caller. Unsaved means that
 * a controller's editRevision() differs from the revision noted at its last successful write.
 * requestLeave() uses that comparison to leave at once or ask first, and the event filter sends
 * the window's close through the same path.
 */
#include "app/compare/workspace_saving.h"

#include "app/compare/clear_annotations_dialog.h"
#include "app/compare/comparison_workspace.h"
#include "app/compare/failure_text.h"
#include "app/compare/unsaved_changes_dialog.h"
#include "app/core/app_strings.h"
#include "app/core/platform_bindings.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/services/file_access.h"
#include "platform/toolkit/message_overlay.h"
#include "platform/toolkit/navigation_stack.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QTimer>

namespace {

// Runs `done` with the bytes, or with the failure's text, once `future` finished, unless
// `context` died first.
void whenSaved(QFuture<QByteArray> future, QObject *context,
               std::function<void(const QByteArray &bytes, const QString &error)> done)
{
    // The context is both parent and receiver, so its destruction removes the watcher and the
    // connection together, and `done` is not called.
    auto *watcher = new QFutureWatcher<QByteArray>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, done = std::move(done)] {
                         // The deletion waits for the event loop, so the watcher can still be read
                         // on the next line.
                         watcher->deleteLater();
                         QFuture<QByteArray> f = watcher->future();
                         try {
                             // A future that ended with an exception also reports itself
                             // cancelled. Waiting on it throws that exception into the handler
                             // below; a plain cancellation or a missing result throws nothing and
                             // gets the general text instead.
                             if (f.isCanceled() || f.resultCount() == 0) {
                                 f.waitForFinished(); // rethrows a stored failure
                                 done({}, AppStrings::documentNotSaved());
                                 return;
                             }
                             done(f.result(), {});
                         } catch (...) {
                             done({}, failureText(std::current_exception()));
                         }
                     });
    // Set after connecting, so that a future which has already finished still reaches the handler.
    watcher->setFuture(future);
}

// Compares resolved paths, so a link and its target count as one file. canonicalFilePath() is
// empty for a file that does not exist; the paths are then compared as they were given.
bool sameFile(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    return ca.isEmpty() || cb.isEmpty() ? a == b : ca == cb;
}

} // namespace

WorkspaceSaving::WorkspaceSaving(ComparisonWorkspace *workspace)
    : QObject(workspace), workspace_(workspace)
{
    // Watches the workspace's own Show events, from which eventFilter() learns the window it sits
    // in.
    workspace_->installEventFilter(this);
}

WorkspaceSaving::~WorkspaceSaving()
{
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
}

bool WorkspaceSaving::stillShown() const
{
    // A workspace used on its own (tests, the benchmark) counts as shown while it lives.
    NavigationStack *stack = NavigationStack::of(workspace_);
    return !stack || stack->isShown(workspace_);
}

// --- saving ---------------------------------------------------------------------------------

void WorkspaceSaving::saveAnnotatedDocuments(std::function<void(bool)> done)
{
    if (saving_) {
        // A request made during a running save starts nothing and is told false at once; the
        // running save and its own callback stay as they are.
        if (done)
            done(false);
        return;
    }
    saving_ = true;
    saveDone_ = std::move(done);
    MessageOverlay::Message message;
    message.text = AppStrings::savingAnnotations();
    message.background = QColor::fromRgba(DefaultMessageColor);
    message.milliseconds = SavingMessageMilliseconds;
    message.spinner = true;
    MessageOverlay::show(workspace_, message);

    PdfViewerController *first = workspace_->firstController();
    PdfViewerController *second = workspace_->secondController();
    // The revisions are noted before the documents are built. If revision 7 is being saved and an
    // edit makes it 8, the save records 7, and hasUnsavedChanges() still reports the newer edit.
    const quint64 firstRevision = first->editRevision();
    const quint64 secondRevision = second->editRevision();
    const QString firstFile = workspace_->firstFile();
    const QString secondFile = workspace_->secondFile();
    // The callbacks below copy this pointer, which keeps the file access alive after this function
    // has returned.
    std::shared_ptr<FileAccess> files = Platform::fileAccess();

    // Last step of both orders below. The second revision is recorded only once its write
    // succeeded, so after a failure that panel still counts as unsaved.
    auto writeSecond = [this, files, secondFile, secondRevision](const QByteArray &bytes) {
        files->writeAll(secondFile, bytes, this, [this, secondRevision](const QString &error) {
            if (!error.isEmpty())
                return finishSave(false, error);
            secondSaved_ = secondRevision;
            finishSave(true, {});
        });
    };

    if (sameFile(firstFile, secondFile)) {
        // The second document is built after the first was written, on top of it.
        whenSaved(
            first->saveDocument(), this,
            [=, this](const QByteArray &firstBytes, const QString &error) {
                if (!error.isEmpty())
                    return finishSave(false, error);
                files->writeAll(firstFile, firstBytes, this, [=, this](const QString &writeError) {
                    if (!writeError.isEmpty())
                        return finishSave(false, writeError);
                    // Recorded before the second document is attempted: if that one fails, the
                    // save reports failure, yet the first panel's edits are already in the file.
                    firstSaved_ = firstRevision;
                    whenSaved(second->saveDocument(), this,
                              [=, this](const QByteArray &secondBytes, const QString &saveError) {
                                  if (!saveError.isEmpty())
                                      return finishSave(false, saveError);
                                  writeSecond(secondBytes);
                              });
                });
            });
        return;
    }

    // With two separate files, both documents are built before either is written, so a failure to
    // build the second leaves both files untouched. A failure of the second write comes after the
    // first file has been replaced.
    whenSaved(first->saveDocument(), this,
              [=, this](const QByteArray &firstBytes, const QString &error) {
                  if (!error.isEmpty())
                      return finishSave(false, error);
                  whenSaved(second->saveDocument(), this,
                            [=, this](const QByteArray &secondBytes, const QString &saveError) {
                                if (!saveError.isEmpty())
                                    return finishSave(false, saveError);
                                files->writeAll(firstFile, firstBytes, this,
                                                [=, this](const QString &writeError) {
                                                    if (!writeError.isEmpty())
                                                        return finishSave(false, writeError);
                                                    firstSaved_ = firstRevision;
                                                    writeSecond(secondBytes);
                                                });
                            });
              });
}

void WorkspaceSaving::finishSave(bool ok, const QString &error)
{
    // Cleared before the callback below runs, so that the callback can start another save.
    saving_ = false;
    // A user who has moved on to another page gets no message, but the callback below still runs.
    if (stillShown()) {
        if (ok)
            MessageOverlay::show(workspace_, AppStrings::annotationsSaved(),
                                 QColor::fromRgba(MessageOverlay::Green), SavedMessageMilliseconds,
                                 QStringLiteral("check_circle"));
        else
            MessageOverlay::show(workspace_, AppStrings::saveAnnotationsError(error),
                                 QColor::fromRgba(MessageOverlay::Red), ErrorMessageMilliseconds);
    }
    // The callback is moved out of the member first and called last: it may start a save that
    // stores a new one, or leave the workspace, after which no member should be touched.
    if (auto done = std::exchange(saveDone_, {}))
        done(ok);
}

bool WorkspaceSaving::hasUnsavedChanges() const
{
    // An edit in either panel is enough. The test is for inequality, so any revision other than
    // the saved one counts as unsaved.
    return workspace_->firstController()->editRevision() != firstSaved_ ||
           workspace_->secondController()->editRevision() != secondSaved_;
}

// --- clearing -------------------------------------------------------------------------------

namespace {

// Removes from the end and returns the count taken at the start. The index is clamped to the
// current list in case one removal takes several entries: with 5 annotations, if removing index 4
// leaves 3, the next pass has i = 3 and removes index 2. Once the list is empty, the remaining
// passes do nothing.
int removeAll(PdfViewerController *controller)
{
    const int count = controller->annotationCount();
    for (int i = count - 1; i >= 0; --i)
        if (controller->annotationCount() > 0)
            controller->removeAnnotationAt(std::min(i, controller->annotationCount() - 1));
    return count;
}

} // namespace

void WorkspaceSaving::clearAnnotations()
{
    // open() returns at once, so the clearing happens later in these handlers. Each one takes its
    // count while removing, closes the dialog, and then refreshes the page and shows the message.
    auto *dialog =
        new ClearAnnotationsDialog(workspace_->firstName(), workspace_->secondName(), workspace_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &ClearAnnotationsDialog::firstChosen, this, [this, dialog] {
        const int n = clearFirst();
        dialog->close();
        cleared(n, AppStrings::clearedFromFirstPdf(n));
    });
    connect(dialog, &ClearAnnotationsDialog::secondChosen, this, [this, dialog] {
        const int n = clearSecond();
        dialog->close();
        cleared(n, AppStrings::clearedFromSecondPdf(n));
    });
    connect(dialog, &ClearAnnotationsDialog::bothChosen, this, [this, dialog] {
        const int n = clearBoth();
        dialog->close();
        cleared(n, AppStrings::clearedFromBothPdfs(n));
    });
    dialog->open();
}

int WorkspaceSaving::clearFirst()
{
    return removeAll(workspace_->firstController());
}

int WorkspaceSaving::clearSecond()
{
    return removeAll(workspace_->secondController());
}

int WorkspaceSaving::clearBoth()
{
    const int first = clearFirst();
    // The second count is taken after the first panel has been cleared.
    return first + clearSecond();
}

void WorkspaceSaving::cleared(int, const QString &message)
{
    workspace_->refresh();
    MessageOverlay::show(workspace_, message, QColor::fromRgba(MessageOverlay::Green),
                         ClearedMessageMilliseconds);
}

// --- leaving --------------------------------------------------------------------------------

void WorkspaceSaving::requestLeave(std::function<void()> leave)
{
    if (!hasUnsavedChanges()) {
        leave();
        return;
    }
    // One prompt at a time: a repeated request brings the open one forward, and its own `leave` is
    // dropped in favour of the one the prompt already holds.
    if (prompt_) {
        prompt_->raise();
        return;
    }
    auto *dialog = new UnsavedChangesDialog(workspace_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    prompt_ = dialog;
    // This handler does not capture `this`, since `leave` may destroy the workspace and this
    // object with it. Closing the prompt without choosing discard or save runs neither handler, so
    // the user stays.
    connect(dialog, &UnsavedChangesDialog::discardChosen, this, [dialog, leave] {
        dialog->close();
        leave();
    });
    connect(dialog, &UnsavedChangesDialog::saveChosen, this, [this, dialog, leave] {
        dialog->close();
        QPointer<QObject> guard(this);
        // Leaving waits for the save to finish, because the writes are asynchronous and the
        // callback arrives with their outcome.
        saveAnnotatedDocuments([guard, leave](bool ok) {
            // A failed save keeps the user here with the error shown.
            if (ok && guard)
                leave();
        });
    });
    dialog->open();
}

bool WorkspaceSaving::eventFilter(QObject *watched, QEvent *event)
{
    // The window is looked up on each Show, because the workspace may be placed in one after
    // construction or moved to another; the filter then moves along. A workspace that is its own
    // window is not watched.
    if (watched == workspace_ && event->type() == QEvent::Show) {
        QWidget *window = workspace_->window();
        if (window != workspace_ && window != watchedWindow_) {
            if (watchedWindow_)
                watchedWindow_->removeEventFilter(this);
            watchedWindow_ = window;
            window->installEventFilter(this);
        }
    }
    if (watched == watchedWindow_ && event->type() == QEvent::Close && !closeAllowed_ &&
        stillShown() && hasUnsavedChanges()) {
        // Closing the window (or quitting, which closes it first) waits for the answer.
        event->ignore();
        QPointer<QWidget> window = watchedWindow_;
        // The prompt is opened from the event loop, after the close event has been dealt with. The
        // window is held by a guarded pointer because it may be gone by the time the user answers.
        QTimer::singleShot(0, this, [this, window] {
            requestLeave([this, window] {
                // Set before closing again, so that this second close passes the filter instead of
                // asking once more, even after discarding, when the changes still count as
                // unsaved.
                closeAllowed_ = true;
                if (window)
                    window->close();
            });
        });
        // Consumes the event, so the window's own close handling does not run and the window stays
        // open.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
