/*
 * Turns a comparison's differences into markups, either added to the two open documents or written
 * into reviewed copies of them. Both paths first go through whenCompared, which runs the action at
 * once if a result is ready and otherwise starts a comparison and waits. Each then plans markups
 * in the current colours, asks the user where needed, and hands one list to each controller. The
 * controllers answer separately, so a shared counter holds back the final message until both have
 * replied. The chosen colours are kept in the preferences.
 */
#include "app/compare/differences/difference_review.h"

#include "app/compare/differences/difference_colors_dialog.h"
#include "app/compare/differences/differences_list_model.h"
#include "app/compare/differences/workspace_differences.h"
#include "app/core/app_strings.h"
#include "platform/diff/reviewed_copies.h"
#include "platform/pdfviewer/pdf_viewer_annotation.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/services/file_chooser.h"
#include "platform/services/preferences_store.h"
#include "platform/toolkit/message_overlay.h"
#include "platform/toolkit/question_dialog.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <memory>

using tandrel::diff::DifferenceMarkups;
using tandrel::diff::DifferenceMarkupStyle;

namespace {

// Falls back when the key is absent, when the text is not a colour Qt can parse, and when the
// store throws, so bad preferences never stop the review from being created.
QColor storedColor(const PreferencesStore &store, const QString &key, const QColor &fallback)
{
    try {
        const std::optional<QString> name = store.readString(key);
        const QColor color = name ? QColor(*name) : QColor();
        return color.isValid() ? color : fallback;
    } catch (const std::exception &) {
        return fallback;
    }
}

// Asks before adding many markups; `add` runs when the user agrees.
QDialog *askBeforeAdding(QWidget *parent, const DifferenceMarkups &markups,
                         std::function<void()> add)
{
    // The dialog is returned so that the caller can also listen for its rejection; `add` covers
    // only agreement.
    auto *dialog = new QuestionDialog(
        parent, QStringLiteral("manyMarkupsDialog"), AppStrings::manyMarkupsTitle(markups.count()),
        AppStrings::manyMarkupsText(int(markups.first.size()), int(markups.second.size())),
        AppStrings::cancel());
    dialog->addButton(QStringLiteral("addMarkupsButton"), AppStrings::addMarkupsButton(),
                      std::move(add), true);
    dialog->ask();
    return dialog;
}

// The requests the controller's document does not hold yet (marked before, saved or not).
QVector<tandrel::pdf::AnnotationRequest>
notYetThere(const QVector<tandrel::pdf::AnnotationRequest> &requests,
            const PdfViewerController &controller)
{
    // Grouping by page means that each request is compared only with the annotations of its own
    // page.
    QHash<int, QVector<tandrel::pdf::AnnotationInfo>> byPage;
    for (const auto &annotation : controller.annotations()) {
        tandrel::pdf::AnnotationInfo info;
        info.page = annotation->pageIndex();
        info.subtype = annotation->subtype();
        info.author = annotation->author();
        info.contents = annotation->text().value_or(QString());
        info.quads = annotation->quads();
        byPage[info.page].append(info);
    }
    QVector<tandrel::pdf::AnnotationRequest> out;
    for (const tandrel::pdf::AnnotationRequest &request : requests) {
        const QVector<tandrel::pdf::AnnotationInfo> there = byPage.value(request.page);
        // A page without annotations gives an empty list, for which none_of is true, so its
        // requests are kept. The order of the requests does not change.
        if (std::none_of(there.cbegin(), there.cend(), [&](const auto &info) {
                return tandrel::pdf::describesSame(request, info);
            }))
            out.append(request);
    }
    return out;
}

} // namespace

DifferenceReview::DifferenceReview(QWidget *page, WorkspaceDifferences *differences,
                                   PdfViewerController *first, PdfViewerController *second,
                                   std::shared_ptr<PreferencesStore> preferences,
                                   std::shared_ptr<FileChooser> chooser, tandrel::FileWriter write,
                                   QObject *parent)
    : QObject(parent), page_(page), differences_(differences), first_(first), second_(second),
      preferences_(std::move(preferences)), chooser_(std::move(chooser)), write_(std::move(write))
{
    // Each colour is read on its own with the built-in default as fallback, so one unusable entry
    // does not affect the other two. Without a store the defaults stay.
    if (const auto &store = preferences_) {
        colors_.deleted = storedColor(*store, DeletedColorKey, colors_.deleted);
        colors_.changed = storedColor(*store, ChangedColorKey, colors_.changed);
        colors_.inserted = storedColor(*store, InsertedColorKey, colors_.inserted);
    }
}

// Joins the colours with the app's translated texts, so that the planning code in the diff library
// needs to know neither.
DifferenceMarkupStyle DifferenceReview::markupStyle(const Colors &colors)
{
    DifferenceMarkupStyle style;
    style.deleted = colors.deleted;
    style.changed = colors.changed;
    style.inserted = colors.inserted;
    style.deletedSubject = AppStrings::deletedTextSubject();
    style.changedSubject = AppStrings::changedTextSubject();
    style.insertedSubject = AppStrings::insertedTextSubject();
    style.removedPagesSubject = AppStrings::removedPagesSubject();
    style.insertedPagesSubject = AppStrings::insertedPagesSubject();
    style.deletedContents = &AppStrings::deletedMarkupContents;
    style.becameContents = &AppStrings::nowMarkupContents;
    style.wasContents = &AppStrings::wasMarkupContents;
    style.insertedContents = &AppStrings::insertedMarkupContents;
    style.formatSubject = AppStrings::formatChangedSubject();
    style.formatContents = [](const tandrel::pdf::TextFormat &was,
                              const tandrel::pdf::TextFormat &now) {
        // This difference exists only to carry the two formats into formatChange, which also words
        // the hover popup, so the markup and the popup describe a format change alike.
        tandrel::diff::Difference d;
        d.kind = tandrel::diff::DifferenceKind::FormatChanged;
        d.first.format = was;
        d.second.format = now;
        return AppStrings::formatChangedMarkupContents(DifferencesListModel::formatChange(d));
    };
    style.pagesRemovedContents = [](int from, int to) {
        // A range of 4 to 4 uses the wording for one page, and 4 to 6 the wording for several with
        // both ends.
        return from == to ? AppStrings::pageRemovedNote(from)
                          : AppStrings::pagesRemovedNote(from, to);
    };
    style.pagesInsertedContents = [](int from, int to) {
        return from == to ? AppStrings::pageInsertedNote(from)
                          : AppStrings::pagesInsertedNote(from, to);
    };
    return style;
}

QString DifferenceReview::reviewedName(const QString &file)
{
    return tandrel::diff::reviewedName(file);
}

void DifferenceReview::setColors(const Colors &colors)
{
    // Set before anything is stored, so the next plan uses the new colours even if the store is
    // absent or throws.
    colors_ = colors;
    const auto &store = preferences_;
    if (!store)
        return;
    try {
        // name() gives the #rrggbb form, for example #ff0000 for red, which storedColor parses
        // back on the next start. An exception skips the writes after it.
        store->writeString(DeletedColorKey, colors.deleted.name(), this, {});
        store->writeString(ChangedColorKey, colors.changed.name(), this, {});
        store->writeString(InsertedColorKey, colors.inserted.name(), this, {});
    } catch (const std::exception &) {
        // The colours still hold for this session.
    }
}

// Runs `action` once a result is there, or `failed` if none can be had. Either may run before this
// returns or much later, from a signal, so callers must capture what they need by value and check
// again that the documents still exist.
void DifferenceReview::whenCompared(std::function<void()> action, std::function<void()> failed)
{
    if (!differences_) {
        if (failed)
            failed();
        return;
    }
    // A result held while a new comparison is running may be out of date, so it is not used; the
    // wait below picks up the new one.
    if (differences_->result() && !differences_->state().comparing) {
        action();
        return;
    }
    // A comparison that failed (or a document that could not be read) is not started again by
    // asking: say why instead of promising a comparison that never comes.
    if (const auto &error = differences_->state().error;
        error && !differences_->state().comparing) {
        MessageOverlay::show(page_, AppStrings::comparisonFailedMessage(*error),
                             QColor::fromRgba(MessageOverlay::Red), CopiesMessageMilliseconds,
                             QStringLiteral("error"));
        if (failed)
            failed();
        return;
    }
    MessageOverlay::show(page_, {AppStrings::comparingBeforeMarking(),
                                 QColor::fromRgba(MessageOverlay::Blue),
                                 ComparingMessageMilliseconds,
                                 {},
                                 true});
    // Once: the next finished comparison runs it; a failure reports itself.
    auto connection = std::make_shared<QMetaObject::Connection>();
    auto failure = std::make_shared<QMetaObject::Connection>();
    *connection = connect(differences_, &WorkspaceDifferences::compared, this,
                          [connection, failure, action = std::move(action)] {
                              // Both connections go before the action runs. Otherwise a later
                              // comparison would run the action again, or a later failure would
                              // call `failed` for a request already served.
                              disconnect(*connection);
                              disconnect(*failure);
                              action();
                          });
    *failure = connect(differences_, &WorkspaceDifferences::failed, this,
                       [connection, failure, failed = std::move(failed)] {
                           disconnect(*connection);
                           disconnect(*failure);
                           if (failed)
                               failed();
                       });
    // Started only after both handlers are connected, so a signal emitted during this call is not
    // missed.
    differences_->ensureCompared();
}

void DifferenceReview::markDifferences(std::function<void(int)> whenDone)
{
    // One at a time: a second would be planned before the first's markups are in the
    // collections, and add them twice.
    if (marking_)
        return;
    // Only `done` clears this flag, so every way out from here on must call it; a path that
    // returned without it would block marking from then on.
    marking_ = true;
    auto done = [this, whenDone = std::move(whenDone)](int added) {
        marking_ = false;
        if (whenDone)
            whenDone(added);
    };
    whenCompared(
        [this, done] {
            // Checked again because the comparison may have taken a while, and a document can be
            // closed in the meantime.
            if (!differences_ || !differences_->result() || !first_ || !second_) {
                done(0);
                return;
            }
            const DifferenceMarkups planned =
                tandrel::diff::planDifferenceMarkups(*differences_->result(), markupStyle(colors_));
            // Leaving out what is already there makes marking repeatable: a second run over
            // unchanged documents adds nothing. `planned` is kept apart from `markups` so that the
            // message below can tell "no differences" from "all marked already".
            const DifferenceMarkups markups{notYetThere(planned.first, *first_),
                                            notYetThere(planned.second, *second_)};
            if (markups.count() == 0) {
                MessageOverlay::show(page_,
                                     planned.count() == 0 ? AppStrings::noDifferencesToMark()
                                                          : AppStrings::differencesMarkedAlready(),
                                     QColor::fromRgba(MessageOverlay::Green),
                                     AddedMessageMilliseconds, QStringLiteral("check_circle"));
                done(0);
                return;
            }
            // The limit itself still passes without a question; only a count above AskAbove asks.
            // What counts are the markups still to be added, not all those planned.
            if (markups.count() <= AskAbove) {
                addMarkups(markups, done);
                return;
            }
            prompt_ = askBeforeAdding(page_, markups,
                                      [this, markups, done] { addMarkups(markups, done); });
            // Cancelling ends the run as well: it reports 0 added and allows marking again.
            connect(prompt_, &QDialog::rejected, this, [done] { done(0); });
        },
        [done] { done(0); });
}

// Sends each document its list and reports once both have answered. Both controllers are called
// even if one list is empty, because finish waits for exactly two answers.
void DifferenceReview::addMarkups(const DifferenceMarkups &markups, std::function<void(int)> done)
{
    struct Tally
    {
        int answers = 0, first = 0, second = 0;
    };
    // Shared because the answers can arrive after this function has returned; each callback keeps
    // the tally alive.
    auto tally = std::make_shared<Tally>();
    const auto finish = [this, tally, done = std::move(done)] {
        // With 3 markups added to the first document and 2 to the second, the first answer stops
        // here, and the second reports 5 in total, split as 3 and 2.
        if (++tally->answers < 2)
            return;
        const int added = tally->first + tally->second;
        if (added > 0)
            MessageOverlay::show(
                page_, AppStrings::differenceMarkupsAdded(added, tally->first, tally->second),
                QColor::fromRgba(MessageOverlay::Green), AddedMessageMilliseconds,
                QStringLiteral("check_circle"));
        if (done)
            done(added);
    };
    // A failure is reported by the controller (editFailed), like any markup's.
    using Added = PdfViewerController::AddedAnnotations;
    first_->addAnnotations(markups.first, [tally, finish](tandrel::Result<Added> result) {
        // A failed result counts through a default Added, so the other document's markups are
        // still reported.
        tally->first = result.value_or(Added{}).added;
        finish();
    });
    second_->addAnnotations(markups.second, [tally, finish](tandrel::Result<Added> result) {
        tally->second = result.value_or(Added{}).added;
        finish();
    });
}

void DifferenceReview::saveReviewedCopies()
{
    const auto &chooser = chooser_;
    if (!first_ || !chooser)
        return;
    // The folder is picked asynchronously and this object may be gone by then, so the callback
    // holds a guarded pointer instead of `this`. An empty folder means that nothing is saved.
    QPointer<DifferenceReview> self(this);
    chooser->pickFolder(page_, AppStrings::reviewedCopiesFolderTitle(),
                        QFileInfo(first_->filePath()).absolutePath(),
                        [self](const QString &folder) {
                            if (self && !folder.isEmpty())
                                self->saveReviewedCopiesTo(folder);
                        });
}

// `done` gets an empty text on success, the error text if writing fails, and Cancelled if the user
// declines or no comparison could be had.
void DifferenceReview::saveReviewedCopiesTo(const QString &folder,
                                            std::function<void(const QString &)> done)
{
    whenCompared(
        [this, folder, done] {
            if (!differences_ || !differences_->result() || !first_ || !second_)
                return;
            const QString firstFile = first_->filePath();
            const QString secondFile = second_->filePath();
            const auto plan = tandrel::diff::planReviewedCopies(folder, firstFile, secondFile);
            // The usual names are taken without a question only if they hit neither an open
            // document nor an existing file. No replacing has been agreed to, hence the false.
            if (plan.inputs.isEmpty() && plan.existing.isEmpty()) {
                writeReviewedCopies(plan.first, plan.second, false, done);
                return;
            }
            // A second plan with other names is made before asking, so that the dialog can show
            // the very names it would write.
            const auto free =
                tandrel::diff::planReviewedCopies(folder, firstFile, secondFile, true);
            // Only the replace button passes true. The free names go with false, so they are
            // checked again at the time of writing.
            prompt_ = askBeforeReplacing(
                plan, free,
                [this, plan, done] { writeReviewedCopies(plan.first, plan.second, true, done); },
                [this, free, done] { writeReviewedCopies(free.first, free.second, false, done); });
            connect(prompt_, &QDialog::rejected, this, [done] {
                if (done)
                    done(Cancelled);
            });
        },
        [done] {
            if (done)
                done(Cancelled);
        });
}

QDialog *DifferenceReview::askBeforeReplacing(const tandrel::diff::ReviewedCopyPlan &plan,
                                              const tandrel::diff::ReviewedCopyPlan &free,
                                              std::function<void()> replace,
                                              std::function<void()> rename)
{
    const auto name = [](const QString &path) { return QFileInfo(path).fileName(); };
    // One line for each clash, open documents first, and then the free names on offer, so the user
    // sees what each button would do.
    QStringList lines;
    for (const QString &path : plan.inputs)
        lines.append(AppStrings::reviewedCopyIsInput(name(path)));
    for (const QString &path : plan.existing)
        lines.append(AppStrings::reviewedCopyExists(name(path)));
    lines.append(AppStrings::reviewedCopiesFreeNames(name(free.first), name(free.second)));
    auto *dialog = new QuestionDialog(page_, QStringLiteral("replaceCopiesDialog"),
                                      AppStrings::reviewedCopiesQuestionTitle(),
                                      lines.join(QLatin1Char('\n')), AppStrings::cancel());
    // An open file is never written over, so then there is nothing to replace.
    if (plan.inputs.isEmpty())
        dialog->addButton(QStringLiteral("replaceButton"), AppStrings::replaceButton(),
                          std::move(replace));
    // The default keeps every file there is.
    dialog->addButton(QStringLiteral("newNamesButton"), AppStrings::saveUnderNewNamesButton(),
                      std::move(rename), true);
    dialog->ask();
    return dialog;
}

void DifferenceReview::writeReviewedCopies(const QString &firstPath, const QString &secondPath,
                                           bool replaceAgreed,
                                           std::function<void(const QString &)> done)
{
    if (!differences_ || !differences_->result() || !first_ || !second_)
        return;
    // Names chosen as free may have been taken while the question was open, or before a
    // copy's turn on its document's queue: such a file is not replaced unasked.
    tandrel::FileWriter write = write_;
    if (!replaceAgreed) {
        // Maps each path to its message. The same text serves the check made now and the wrapped
        // writer, which returns it as the error in place of writing.
        QHash<QString, QString> taken;
        for (const QString &path : {firstPath, secondPath}) {
            const QString text = AppStrings::reviewedCopyExists(QFileInfo(path).fileName());
            if (QFileInfo::exists(path)) {
                MessageOverlay::show(page_, AppStrings::reviewedCopiesFailed(text),
                                     QColor::fromRgba(MessageOverlay::Red),
                                     CopiesMessageMilliseconds, QStringLiteral("error"));
                if (done)
                    done(text);
                return;
            }
            taken.insert(path, text);
        }
        // The wrapper looks again just before the bytes are written, as the file may have appeared
        // since the check above. It holds its own copy of write_, so it does not depend on this
        // function's locals.
        write = [write = write_, taken](const QString &path, const tandrel::SavedFile &bytes) {
            return QFileInfo::exists(path) ? taken.value(path) : write(path, bytes);
        };
    }
    const DifferenceMarkups markups =
        tandrel::diff::planDifferenceMarkups(*differences_->result(), markupStyle(colors_));
    struct Outcome
    {
        int answers = 0;
        QString error;
    };
    auto outcome = std::make_shared<Outcome>();
    const QString folder = QFileInfo(firstPath).absolutePath();
    const auto finish = [this, outcome, firstPath, secondPath, folder,
                         done](tandrel::Result<void> written) {
        // The first error is kept and a later one does not replace it. If one copy fails and the
        // other is written, the outcome is still reported as a failure, with that error.
        if (outcome->error.isEmpty())
            outcome->error = written.error();
        // As in addMarkups, the first answer only counts and the second shows the single message,
        // so two copies never give two messages.
        if (++outcome->answers < 2)
            return;
        if (outcome->error.isEmpty())
            MessageOverlay::show(page_,
                                 AppStrings::reviewedCopiesSaved(QFileInfo(firstPath).fileName(),
                                                                 QFileInfo(secondPath).fileName(),
                                                                 QDir::toNativeSeparators(folder)),
                                 QColor::fromRgba(MessageOverlay::Green), CopiesMessageMilliseconds,
                                 QStringLiteral("check_circle"));
        else
            MessageOverlay::show(page_, AppStrings::reviewedCopiesFailed(outcome->error),
                                 QColor::fromRgba(MessageOverlay::Red), CopiesMessageMilliseconds,
                                 QStringLiteral("error"));
        if (done)
            done(outcome->error);
    };
    // Both copies are requested without waiting for the first, so either answer may come first;
    // finish does not depend on their order.
    first_->writeCopy(markups.first, firstPath, write, finish);
    second_->writeCopy(markups.second, secondPath, write, finish);
}

// open() returns at once, and the dialog deletes itself when closed. Each colour picked goes
// straight to setColors, so it is stored and used by the next plan while the dialog is still open;
// markups already added are not recoloured here.
void DifferenceReview::chooseColors()
{
    auto *dialog = new DifferenceColorsDialog(colors_, page_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &DifferenceColorsDialog::colorsChosen, this, &DifferenceReview::setColors);
    dialog->open();
}
