/*
 * Saves the annotations of both documents, clears them on request, and holds back leaving while
 * edits are unsaved. Saves run one at a time: startSave() begins one, finishSave() reports it,
 * calls its callback and starts the next one waiting. The revisions recorded after a write are
 * what hasUnsavedChanges() compares with, and requestLeave() relies on that answer. An event
 * filter on the page finds its window, and the same filter on the window turns a close into a
 * leave request.
 */
#include "app/compare/workspace/workspace_saving.h"

#include "app/compare/markups/clear_annotations_dialog.h"
#include "app/compare/workspace/unsaved_changes_dialog.h"
#include "app/core/app_strings.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/pdfviewer/save_transaction.h"
#include "platform/toolkit/message_overlay.h"
#include "platform/toolkit/navigation_stack.h"

#include <QCloseEvent>
#include <QTimer>

WorkspaceSaving::WorkspaceSaving(QWidget *page, Document first, Document second,
                                 tandrel::FileWriter write, std::function<void()> refresh)
    : QObject(page), page_(page), first_(std::move(first)), second_(std::move(second)),
      write_(std::move(write)), refresh_(std::move(refresh))
{
    // The page may not be in its final window yet, so the filter waits for its show event to look
    // the window up.
    page_->installEventFilter(this);
}

WorkspaceSaving::~WorkspaceSaving()
{
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
}

bool WorkspaceSaving::stillShown() const
{
    // A workspace used on its own (tests, the benchmark) counts as shown while it lives.
    NavigationStack *stack = NavigationStack::of(page_);
    return !stack || stack->isShown(page_);
}

// --- saving ---------------------------------------------------------------------------------

void WorkspaceSaving::saveAnnotatedDocuments(std::function<void(bool)> done)
{
    // The caller's callback waits for a save of its own, as the running one may lack the latest
    // edits.
    if (saving_) {
        // Edits made since the running save started are in the next one.
        waitingSaves_.push_back(std::move(done));
        return;
    }
    startSave(std::move(done));
}

void WorkspaceSaving::startSave(std::function<void(bool)> done)
{
    // To be entered only with no save running: there is a single slot for the callback, and a
    // second start would overwrite it.
    saving_ = true;
    saveDone_ = std::move(done);
    MessageOverlay::Message message;
    message.text = AppStrings::savingAnnotations();
    message.background = QColor::fromRgba(DefaultMessageColor);
    message.milliseconds = SavingMessageMilliseconds;
    message.spinner = true;
    MessageOverlay::show(page_, message);

    // Edits posted before this point are in the save; the queues hold the ones posted later.
    tandrel::pdfviewer::saveDocuments(
        *first_.controller, *second_.controller, write_, this,
        [this](tandrel::Result<tandrel::pdfviewer::SaveResult> saved) {
            if (!saved)
                return finishSave(false, saved.error());
            const tandrel::pdfviewer::SaveResult &result = saved.value();
            // The files are recorded separately and before the error check, so if just one was
            // written, that one no longer counts as unsaved.
            if (result.first.written)
                firstSaved_ = result.first.revision;
            if (result.second.written)
                secondSaved_ = result.second.revision;
            if (const QString error = result.error(); !error.isEmpty())
                return finishSave(false, error);
            // Even with the files written, lost edits make this a failure, so a leave that waits
            // for the save does not go ahead.
            if (result.lostEdits() > 0)
                return finishSave(false, AppStrings::editsNotCarriedOver(result.lostEdits()));
            finishSave(true, {});
        });
}

void WorkspaceSaving::finishSave(bool ok, const QString &error)
{
    // Reset before the callback runs, so that a save requested from inside it starts at once
    // instead of queueing.
    saving_ = false;
    if (stillShown()) {
        if (ok)
            MessageOverlay::show(page_, AppStrings::annotationsSaved(),
                                 QColor::fromRgba(MessageOverlay::Green), SavedMessageMilliseconds,
                                 QStringLiteral("check_circle"));
        else
            MessageOverlay::show(page_, AppStrings::saveAnnotationsError(error),
                                 QColor::fromRgba(MessageOverlay::Red), ErrorMessageMilliseconds);
    }
    // The callback may leave the workspace and so destroy this object; the members are not touched
    // afterwards unless the guard still holds.
    QPointer<WorkspaceSaving> guard(this);
    // Emptied before the call, so a save started by the callback can store its own callback in the
    // slot.
    if (auto done = std::exchange(saveDone_, {}))
        done(ok);
    // If the callback has already started a save, the queue waits for that one to finish. One
    // entry is taken per finished save, oldest first.
    if (guard && !saving_ && !waitingSaves_.empty()) {
        auto next = std::move(waitingSaves_.front());
        waitingSaves_.pop_front();
        startSave(std::move(next));
    }
}

bool WorkspaceSaving::hasUnsavedChanges() const
{
    // An edit that failed or was lost after the save began leaves nothing unsaved behind it.
    return first_.controller->hasEditsAfter(firstSaved_) ||
           second_.controller->hasEditsAfter(secondSaved_);
}

// --- clearing -------------------------------------------------------------------------------

namespace {

// Returns the number of annotations there were before the removal.
int removeAll(PdfViewerController *controller)
{
    const int count = controller->annotationCount();
    // Undone as a whole, like the click that cleared the panel.
    PdfViewerController::UndoGroup step(controller);
    // Going from the end keeps the remaining indexes valid: with 3 annotations it removes 2, 1, 0.
    // The count is read again each round, so the index stays in range if a removal took away more
    // than one.
    for (int i = count - 1; i >= 0; --i)
        if (controller->annotationCount() > 0)
            controller->removeAnnotationAt(std::min(i, controller->annotationCount() - 1));
    return count;
}

} // namespace

void WorkspaceSaving::clearAnnotations()
{
    auto *dialog = new ClearAnnotationsDialog(first_.name, second_.name, page_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Clearing changes the open document and not the file, so the removal still has to be saved.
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
    return removeAll(first_.controller);
}

int WorkspaceSaving::clearSecond()
{
    return removeAll(second_.controller);
}

int WorkspaceSaving::clearBoth()
{
    // A separate statement fixes the order, as C++ does not say which operand of + is evaluated
    // first.
    const int first = clearFirst();
    return first + clearSecond();
}

void WorkspaceSaving::cleared(int, const QString &message)
{
    if (refresh_)
        refresh_();
    MessageOverlay::show(page_, message, QColor::fromRgba(MessageOverlay::Green),
                         ClearedMessageMilliseconds);
}

// --- leaving --------------------------------------------------------------------------------

void WorkspaceSaving::requestLeave(std::function<void()> leave)
{
    // With nothing to save, the action runs right here, before this method returns.
    if (!hasUnsavedChanges()) {
        leave();
        return;
    }
    // The open prompt keeps the action it was created with; the new one is not stored.
    if (prompt_) {
        prompt_->raise();
        return;
    }
    auto *dialog = new UnsavedChangesDialog(page_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    prompt_ = dialog;
    // Cancel has no handler here: the prompt closes and the action does not run.
    connect(dialog, &UnsavedChangesDialog::discardChosen, this, [dialog, leave] {
        dialog->close();
        leave();
    });
    connect(dialog, &UnsavedChangesDialog::saveChosen, this, [this, dialog, leave] {
        dialog->close();
        QPointer<QObject> guard(this);
        // The action runs when the save has ended, which may be after other saves in the queue.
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
    if (watched == page_ && event->type() == QEvent::Show) {
        QWidget *window = page_->window();
        // Checked at every show, so a page moved to another window has the filter taken off the
        // old one and put on the new.
        if (window != page_ && window != watchedWindow_) {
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
        // Deferred until the close event has been dealt with, because the action may close the
        // window again at once if nothing is unsaved by then.
        QTimer::singleShot(0, this, [this, window] {
            requestLeave([this, window] {
                // Set before close(), which sends a new close event through this filter; without
                // it the question could come up again.
                closeAllowed_ = true;
                if (window)
                    window->close();
            });
        });
        // Stops the event here, so the window's own close handling does not run.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
