// Everything by keyboard and by screen reader: every control a screen reader stops at has a
// name on each screen and dialog, Tab follows the screen, the annotation cards and the
// question dialogs answer the keyboard, Delete removes a selected markup after asking.
#include "app/compare/differences/differences_bar.h"
#include "app/compare/differences/differences_strip.h"
#include "app/compare/differences/workspace_differences.h"
#include "app/compare/markups/annotation_panel.h"
#include "app/compare/workspace/comparison_workspace.h"
#include "app/compare/workspace/document_viewer_screen.h"
#include "app/compare/workspace/workspace_comments.h"
#include "app/compare/workspace/workspace_divider.h"
#include "app/compare/workspace/workspace_panel.h"
#include "app/compare/workspace/workspace_saving.h"
#include "app/compare/workspace/workspace_sync.h"
#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "app/settings/appearance_button.h"
#include "app/shell/app_startup.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/pdf_viewer_annotation.h"
#include "platform/pdfviewer/pdf_viewer_caret.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/services/memory_preferences_store.h"
#include "platform/toolkit/accessibility.h"
#include "platform/toolkit/enter_activates.h"
#include "platform/toolkit/focus_ring.h"
#include "platform/toolkit/navigation_stack.h"
#include "platform/toolkit/top_bar.h"
#include "tests/common/accessible_walk.h"
#include "tests/common/test_wait.h"
#include "tests/compare/suite_services.h"
#include "tests/compare/workspace_files.h"
#include "tests/pdf/pdf_fixture.h"
#include "tests/pdfviewer/viewer_test_support.h"

#include <QAccessibleValueInterface>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace tandrel::pdf::testing;

using Opener = std::function<void(ComparisonWorkspace *)>;
// Lets a function be stored in a test table and fetched again, which addColumn() and QFETCH need
// for a type Qt does not know. It has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Opener)

namespace {

// The dialog shown last, once one shows.
QDialog *shownDialog()
{
    // Stays null when no dialog shows in time, so callers check the result before they use it.
    // With several on show, the last one in Qt's list is returned.
    QDialog *found = nullptr;
    (void)testwait::until([&found] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
                found = d;
        return found != nullptr;
    });
    return found;
}

// Rejects every visible dialog, which answers it like Escape, and then lets the events that follow
// from closing run.
void closeDialogs()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
            d->reject();
    testwait::settle();
}

// Marks the first word of line `line` (0-based) of page `page` through the controller.
bool addMarkup(PdfViewerController &controller, int page, int line)
{
    const auto word = testwait::await<PdfTextSelection>([&](auto done) {
        controller.selectWord({page, QPointF(80, 72 + 6 + 14 * line)}, done);
    });
    // An empty selection would give a markup with nothing under it, so a point that misses the
    // text counts as a failure.
    if (!word.ok() || word.value().isEmpty())
        return false;
    QSignalSpy added(&controller, &PdfViewerController::annotationAdded);
    controller.addMarkup(tandrel::pdf::MarkupKind::Highlight, word.value());
    // True once the controller reports the new annotation. The wait sees only signals that arrive
    // after addMarkup() has returned.
    return added.wait(testwait::kUntilDone);
}

} // namespace

// Every test starts from a freshly shown workspace with two loaded documents that differ in one
// word, so there is always a difference to show. Focus and keys are tested on the active window,
// and accessible names are read through Qt's accessibility interfaces as a screen reader would.
// Tests may leave dialogs open, as cleanup() closes them.
class KeyboardAccessTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The three installs act on the whole application and are therefore done once, before any
    // widget exists. The two files are written once too and opened again for each test.
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        Accessibility::install();
        EnterActivates::install();
        FocusRing::install();
        AppStrings::init(AppLocalizations::load(QStringLiteral("en")));
        const QVector<QStringList> first = numberedLinePages(3);
        QVector<QStringList> second = first;
        // Indexes count from 0, so this changes the fifth line of page 2 and leaves the rest of
        // the two documents alike.
        second[1][4].replace(QStringLiteral("p2l5b"), QStringLiteral("changed"));
        firstFile_ = dir_.filePath(QStringLiteral("first.pdf"));
        secondFile_ = dir_.filePath(QStringLiteral("second.pdf"));
        QVERIFY(viewertest::writeFile(firstFile_, textPdf(first)));
        QVERIFY(viewertest::writeFile(secondFile_, textPdf(second)));
    }
    void init()
    {
        auto shown = workspacefiles::showWorkspace(firstFile_, secondFile_);
        stack_ = std::move(shown.stack);
        workspace_ = shown.workspace;
        QVERIFY(workspace_);
        // The page counts are known once both documents are loaded, so the tests can use pages and
        // text straight away.
        QCOMPARE(workspace_->sync()->state().firstPageCount, 3);
        QCOMPARE(workspace_->sync()->state().secondPageCount, 3);
        stack_->activateWindow();
        // Without an active window Qt reports no focus widget, and the checks on focus would fail
        // for reasons of their own.
        QVERIFY(QTest::qWaitForWindowActive(stack_.get()));
    }
    // Dialogs are closed while the workspace they belong to still exists, and the pointer is
    // cleared before the stack takes the workspace down.
    void cleanup()
    {
        closeDialogs();
        workspace_ = nullptr;
        stack_.reset();
    }

    // Brings as many controls as it can onto the screen before the check: the differences on, one
    // markup made and the annotation panel open. Names of single controls are then compared one by
    // one.
    void workspaceWithDifferencesNamesEveryControl()
    {
        workspace_->differencesBar()->toggleButton()->click();
        // The comparison takes a while; until it is done there is no result.
        TRY_VERIFY(workspace_->differences()->result() != nullptr);
        QVERIFY(addMarkup(*workspace_->firstController(), 0, 0));
        workspace_->toggleAnnotationPanel();
        testwait::settle();
        // The walk returns one line per fault, and the joined list becomes the failure message.
        const QStringList faults = accessiblewalk::faults(stack_.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        // Icon buttons read their tooltip, and follow it when it changes.
        QToolButton *back = workspace_->findChild<TopBar *>()->backButton();
        QCOMPARE(QAccessible::queryAccessibleInterface(back)->text(QAccessible::Name),
                 AppStrings::backTooltip());
        auto *sync = workspace_->findChild<QToolButton *>(QStringLiteral("syncScrollButton"));
        QCOMPARE(QAccessible::queryAccessibleInterface(sync)->text(QAccessible::Name),
                 AppStrings::syncScrollOnTooltip());
        // The name is read again after the click without any other step, so it has to follow the
        // tooltip at once.
        sync->click();
        QCOMPARE(QAccessible::queryAccessibleInterface(sync)->text(QAccessible::Name),
                 AppStrings::syncScrollOffTooltip());

        // Panels after their documents, the strips and the divider with their roles.
        QCOMPARE(QAccessible::queryAccessibleInterface(workspace_->secondViewer())
                     ->text(QAccessible::Name),
                 QStringLiteral("Second PDF: second.pdf"));
        QAccessibleInterface *strip =
            QAccessible::queryAccessibleInterface(workspace_->differencesStrip(true));
        // The strip is a drawing without text of its own, so its role and its name are all a
        // screen reader gets from it.
        QCOMPARE(strip->role(), QAccessible::Graphic);
        QCOMPARE(strip->text(QAccessible::Name), AppStrings::firstStripName());
        QAccessibleInterface *divider =
            QAccessible::queryAccessibleInterface(workspace_->divider());
        QCOMPARE(divider->role(), QAccessible::Slider);
        QVERIFY(divider->valueInterface());
        // Equal panels give the divider the value 50.
        QCOMPARE(divider->valueInterface()->currentValue().toInt(), 50);
        // Widens the first panel, so the value read through the same interface has to rise above
        // 50.
        workspace_->sync()->resizePanels(120);
        workspace_->refresh();
        QVERIFY(divider->valueInterface()->currentValue().toInt() > 50);

        // A card is a list item named by what it shows.
        QWidget *card =
            workspace_->annotationPanel()->findChild<QWidget *>(QStringLiteral("annotationRow_0"));
        QAccessibleInterface *item = QAccessible::queryAccessibleInterface(card);
        QCOMPARE(item->role(), QAccessible::ListItem);
        // Compared by contained text, because the name holds more than the document.
        QVERIFY(item->text(QAccessible::Name).contains(QStringLiteral("first.pdf")));
        QVERIFY(item->state().focusable);
    }

    // A screen reader's Toggle on the Differences switch does what a click does.
    void toggleActionSwitchesLikeAClick()
    {
        // The action goes through the accessibility interface and not through a click, since a
        // screen reader has no mouse to press with.
        QAccessibleInterface *toggle =
            QAccessible::queryAccessibleInterface(workspace_->differencesBar()->toggleButton());
        QVERIFY(toggle->actionInterface());
        QVERIFY(toggle->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::toggleAction()));
        QVERIFY(!toggle->state().checked);
        toggle->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        // The workspace has to have switched, not just the look of the button.
        TRY_VERIFY(workspace_->differences()->state().enabled);
        QVERIFY(toggle->state().checked);
        QVERIFY(toggle->state().checkable);
    }

    // Each row brings up one dialog on its own workspace and says whether its default button has
    // to take the focus. The rows with true are questions about an existing markup, so they make
    // one first.
    void dialogsNameTheirControlsAndFocusTheirDefault_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<bool>("defaultTakesFocus");
        QTest::newRow("jump to page")
            << Opener([](ComparisonWorkspace *w) { w->showJumpToPageDialog(); }) << false;
        QTest::newRow("annotation colours")
            << Opener([](ComparisonWorkspace *w) { w->openAnnotationColorDialog(); }) << false;
        // A selection is handed to the workspace before the dialog opens, so that there is
        // something to save.
        QTest::newRow("save annotation") << Opener([](ComparisonWorkspace *w) {
            w->rememberSelection(true, QStringLiteral("p1l1a"));
            w->openSaveAnnotationDialog();
        }) << false;
        QTest::newRow("comment") << Opener([](ComparisonWorkspace *w) {
            w->comments()->openCommentDialog(true, QPointF(100, 100));
        }) << false;
        QTest::newRow("clear annotations") << Opener([](ComparisonWorkspace *w) {
            addMarkup(*w->firstController(), 0, 0);
            w->saving()->clearAnnotations();
        }) << true;
        QTest::newRow("delete annotation") << Opener([](ComparisonWorkspace *w) {
            addMarkup(*w->firstController(), 0, 0);
            // With no rows, first() would be out of range. Skipping it leaves the screen without a
            // dialog, and the test then fails at its own check.
            const auto rows = w->annotationPanel()->rows();
            if (!rows.isEmpty())
                w->confirmDeleteAnnotation(rows.first());
        }) << true;
        QTest::newRow("edit annotation") << Opener([](ComparisonWorkspace *w) {
            addMarkup(*w->firstController(), 0, 0);
            w->rememberSelectedAnnotation(w->firstController(),
                                          w->firstController()->annotations().value(0));
            w->openEditAnnotationDialog();
        }) << true;
        // The new markup counts as an unsaved change, which makes leaving ask first. The callback
        // is empty because the question is never answered with a real departure.
        QTest::newRow("unsaved changes") << Opener([](ComparisonWorkspace *w) {
            addMarkup(*w->firstController(), 0, 0);
            w->saving()->requestLeave([] {});
        }) << true;
        QTest::newRow("appearance")
            << Opener([](ComparisonWorkspace *w) { w->findChild<AppearanceButton *>()->click(); })
            << false;
    }
    // Runs the row's function, takes the dialog that shows and walks just that dialog for controls
    // without a name.
    void dialogsNameTheirControlsAndFocusTheirDefault()
    {
        QFETCH(Opener, open);
        QFETCH(bool, defaultTakesFocus);
        open(workspace_);
        QDialog *dialog = shownDialog();
        QVERIFY(dialog);
        testwait::settle();
        const QStringList faults = accessiblewalk::faults(dialog);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        if (defaultTakesFocus) {
            QPushButton *preferred = nullptr;
            for (QPushButton *b : dialog->findChildren<QPushButton *>())
                if (b->isDefault())
                    preferred = b;
            // A question dialog without a default button fails here, before its focus is looked
            // at.
            QVERIFY(preferred);
            TRY_VERIFY(preferred->hasFocus());
            // Having the focus is not enough: the ring that makes it visible has to be on the same
            // button.
            QCOMPARE(FocusRing::ringed(), preferred);
        }
    }

    // The button that deletes has the focus from the start, so Return alone carries out what was
    // asked.
    void deleteQuestionAnswersEnterWithDelete()
    {
        QVERIFY(addMarkup(*workspace_->firstController(), 0, 0));
        workspace_->confirmDeleteAnnotation(workspace_->annotationPanel()->rows().first());
        QDialog *dialog = shownDialog();
        QVERIFY(dialog);
        // The focus may arrive after the dialog shows, and focusWidget() is null until then, hence
        // the first half of the condition.
        TRY_VERIFY(dialog->focusWidget() &&
                   dialog->focusWidget()->objectName() == QLatin1String("deleteButton"));
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        TRY_VERIFY(workspace_->firstController()->annotations().isEmpty());
    }

    // Walks once round the focus chain with real Tab presses, starting at the back button, and
    // then compares positions in the list it has collected.
    void tabFollowsTheScreen()
    {
        // Switched on so that the controls of the differences are part of the round.
        workspace_->differencesBar()->toggleButton()->click();
        // On a middle page both page buttons take the focus.
        workspace_->sync()->goToNextPage();
        TRY_VERIFY(workspace_->sync()->canGoToPreviousPage());
        QToolButton *back = workspace_->findChild<TopBar *>()->backButton();
        back->setFocus(Qt::TabFocusReason);
        QList<QWidget *> order{back};
        // The round ends when Tab comes back to the start. The limit of 80 keeps a chain that
        // never returns there from running forever.
        for (int i = 0; i < 80; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            // Also stops when nothing has the focus, since the next key press would have no
            // receiver.
            if (!now || now == back)
                break;
            order.append(now);
        }
        // Gives the first position of a name in the round, or -1 when Tab never reached it.
        auto at = [&order](const QString &name) {
            for (int i = 0; i < order.size(); ++i)
                if (order.at(i)->objectName() == name)
                    return i;
            return -1;
        };
        const QStringList expected{
            QStringLiteral("syncScrollButton"),   QStringLiteral("savedAnnotationsButton"),
            QStringLiteral("firstViewer"),        QStringLiteral("secondViewer"),
            QStringLiteral("previousPageButton"), QStringLiteral("pageIndicator"),
            QStringLiteral("nextPageButton")};
        // The back button has position 0, so every expected control has to come after it.
        int last = 0;
        for (const QString &name : expected) {
            const int index = at(name);
            // Catches both faults at once: a control that was never reached has -1, and one in the
            // wrong place has a smaller index than the one before. Other controls may stand in
            // between, as only the order counts.
            QVERIFY2(index > last, qPrintable(name));
            last = index;
        }
        // The differences controls stand in the top bar, before the panels.
        QVERIFY(order.indexOf(workspace_->differencesBar()->toggleButton()) > 0);
        QVERIFY(order.indexOf(workspace_->differencesBar()->toggleButton()) <
                at(QStringLiteral("firstViewer")));
    }

    // One markup in each document gives two cards, enough to test moving between them, stopping at
    // the end, jumping and deleting.
    void annotationCardsByKeyboard()
    {
        QVERIFY(addMarkup(*workspace_->firstController(), 0, 0));
        QVERIFY(addMarkup(*workspace_->secondController(), 2, 3));
        workspace_->toggleAnnotationPanel();
        testwait::settle();
        AnnotationPanel *panel = workspace_->annotationPanel();
        // Looks the card up by its name on each call, so the test does not hold on to a widget
        // that the panel might replace.
        auto card = [panel](int i) {
            return panel->findChild<QWidget *>(QStringLiteral("annotationRow_%1").arg(i));
        };
        QVERIFY(card(0) && card(1));
        card(0)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card(0), Qt::Key_Down);
        QVERIFY(card(1)->hasFocus());
        QTest::keyClick(card(1), Qt::Key_Down); // the last stays
        QVERIFY(card(1)->hasFocus());

        // Enter jumps to the markup's page.
        QTest::keyClick(card(1), Qt::Key_Return);
        // The markup was made on page index 2, while currentPage() counts from 1 and so reads 3.
        TRY_VERIFY(workspace_->secondController()->view().currentPage() == 3);

        QTest::keyClick(card(1), Qt::Key_Up);
        QVERIFY(card(0)->hasFocus());
        // Delete on a card asks before it removes anything, so the annotation is still there when
        // the dialog shows.
        QTest::keyClick(card(0), Qt::Key_Delete);
        QDialog *dialog = shownDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QStringLiteral("deleteAnnotationDialog"));
        TRY_VERIFY(dialog->focusWidget());
        // Uses the Enter key of the number pad, which has to answer the dialog as Return does.
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Enter);
        TRY_VERIFY(workspace_->firstController()->annotations().isEmpty());
        // The markup of the second document has to survive the deletion in the first.
        QCOMPARE(workspace_->secondController()->annotations().size(), 1);
    }

    // The same question comes up when the markup is selected on the page and not in the panel, and
    // refusing it leaves the markup as it was.
    void deleteOnASelectedMarkupAsks()
    {
        QVERIFY(addMarkup(*workspace_->firstController(), 0, 0));
        PdfViewer *viewer = workspace_->firstViewer();
        const auto annotation = workspace_->firstController()->annotations().first();
        // The annotation's bounds are in page coordinates and the click needs viewport ones.
        const QPointF centre = viewer->pageToViewport(0, annotation->bounds().center());
        QTest::mouseClick(viewer->viewport(), Qt::LeftButton, {}, centre.toPoint());
        // The selection is waited for, because Delete acts on the selected markup and would have
        // no target before.
        TRY_VERIFY(viewer->selectedAnnotation() == annotation);
        QTest::keyClick(viewer, Qt::Key_Delete);
        QDialog *dialog = shownDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QStringLiteral("deleteAnnotationDialog"));
        QCOMPARE(workspace_->firstController()->annotations().size(), 1); // only asked so far
        dialog->reject();
        testwait::settle();
        QCOMPARE(workspace_->firstController()->annotations().size(), 1);
    }

    // With the caret in the text and nothing selected, the Menu key opens the comment menu
    // where the caret stands, and its comment goes to the caret's page.
    void menuKeyAtTheCaretOpensTheCommentMenu()
    {
        // Takes away the pause after the menu closes, so that the comment dialog follows without
        // delay.
        workspace_->comments()->setMenuCloseDelay(0);
        PdfViewer *viewer = workspace_->firstViewer();
        viewer->setFocus(Qt::TabFocusReason);
        // F7 turns the text caret on; before that it has no position.
        QTest::keyClick(viewer, Qt::Key_F7);
        TRY_VERIFY(viewer->caret()->position().has_value());
        // Moves down a line and then one word to the right, so the caret leaves its starting place
        // and a menu opened there by default would be noticed.
        QTest::keyClick(viewer, Qt::Key_Down);
        QTest::keyClick(viewer, Qt::Key_Right, Qt::ControlModifier);
        TRY_VERIFY(!viewer->caret()->line().isNull());
        // The case depends on nothing being selected, and the same is checked again once the menu
        // is open.
        QVERIFY(viewer->selection().isEmpty());
        const QPointF caret = viewer->caret()->line().p2();

        QTest::keyClick(viewer, Qt::Key_Menu);
        QMenu *menu = nullptr;
        // The lookup is part of the condition, so it is repeated until the menu exists and shows.
        TRY_VERIFY((menu = workspace_->findChild<QMenu *>(QStringLiteral("commentMenu"))) &&
                   menu->isVisible());
        QVERIFY(workspace_->state().contextMenuOnFirst);
        QVERIFY(workspace_->state().contextMenuPosition.has_value());
        // The workspace keeps the position relative to its panel, while the caret is measured in
        // the viewport, so one has to be mapped before the two can be equal.
        QCOMPARE(viewer->viewport()->mapFrom(workspace_->firstPanel(),
                                             *workspace_->state().contextMenuPosition),
                 caret);
        // The menu's corner is a whole screen pixel, hence the rounding before the mapping.
        QCOMPARE(menu->pos(), viewer->viewport()->mapToGlobal(caret.toPoint()));
        QVERIFY(viewer->selection().isEmpty());

        QAction *add = menu->findChild<QAction *>(QStringLiteral("addCommentAction"));
        QVERIFY(add);
        add->trigger();
        QDialog *dialog = shownDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QStringLiteral("commentDialog"));
        // The dialog names the document the comment goes to, which has to be the one the caret
        // stands in.
        QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("commentDocumentName"))
                    ->text()
                    .contains(QStringLiteral("first.pdf")));
    }

    // Pushes the single viewer over the workspace and walks the whole stack, so the viewer
    // screen's own controls are covered as well.
    void viewerScreenNamesEveryControl()
    {
        auto *screen = new DocumentViewerScreen(firstFile_, QStringLiteral("first.pdf"),
                                                AppStrings::firstPdf(), suiteServices().compare());
        stack_->push(screen);
        // Waits for the load, as the controls that depend on the page count are not shown earlier.
        TRY_VERIFY(screen->findChild<PdfViewer *>()->controller()->isLoaded());
        testwait::settle();
        const QStringList faults = accessiblewalk::faults(stack_.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QCOMPARE(QAccessible::queryAccessibleInterface(screen->findChild<PdfViewer *>())
                     ->text(QAccessible::Name),
                 QStringLiteral("First PDF: first.pdf"));
    }

private:
    QTemporaryDir dir_;
    QString firstFile_;
    QString secondFile_;
    std::unique_ptr<NavigationStack> stack_;
    // Points into the stack and does not own the workspace: init() sets it anew for each test, and
    // it must not be used after cleanup().
    ComparisonWorkspace *workspace_ = nullptr;
};

QTEST_MAIN(KeyboardAccessTest)
#include "keyboard_access_test.moc"
