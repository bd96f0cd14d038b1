// The workspace's differences: the switch with its count, the tints in both panels, stepping
// through the differences with both panels following, and aligning the panels by content.
#include "app/compare/differences/differences_bar.h"
#include "app/compare/differences/differences_list_model.h"
#include "app/compare/differences/differences_panel.h"
#include "app/compare/differences/workspace_differences.h"
#include "app/compare/workspace/comparison_workspace.h"
#include "app/compare/workspace/workspace_sync.h"
#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "app/shell/app_startup.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/services/memory_preferences_store.h"
#include "platform/toolkit/navigation_stack.h"
#include "tests/common/test_wait.h"
#include "tests/compare/suite_services.h"
#include "tests/compare/workspace_files.h"
#include "tests/pdfviewer/viewer_test_support.h"

#include <QAction>
#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace tandrel::pdf::testing;

class WorkspaceDifferencesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        AppStrings::init(AppLocalizations::load(QStringLiteral("en")));
        // The second: page 2 removed, one word changed on page 5 (page 4 there).
        const QVector<QStringList> first = numberedLinePages(6);
        QVector<QStringList> second = first;
        second.remove(1);
        second[3][10].replace(QStringLiteral("p5l11b"), QStringLiteral("changed"));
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
        QCOMPARE(workspace_->sync()->state().firstPageCount, 6);
        QCOMPARE(workspace_->sync()->state().secondPageCount, 5);
        workspace_->differences()->setFlashInterval(1);
        stack_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(stack_.get()));
        workspace_->firstViewer()->setFocus();
    }
    void cleanup()
    {
        workspace_ = nullptr;
        stack_.reset();
    }

    void switchTintsBothPanelsAndShowsTheCount()
    {
        WorkspaceDifferences *differences = workspace_->differences();
        QToolButton *toggle = workspace_->differencesBar()->toggleButton();
        QVERIFY(!workspace_->differencesBar()->nextButton()->isVisibleTo(workspace_));
        toggle->click();
        QVERIFY(differences->state().enabled);
        TRY_VERIFY(differences->result() != nullptr);
        QCOMPARE(differences->count(), 2);
        // Final once the pictures are compared too.
        TRY_COMPARE(toggle->text(), QStringLiteral("2 differences"));
        QVERIFY(workspace_->differencesBar()->nextButton()->isVisibleTo(workspace_));

        // Removed page and old word in the first; the new word in the second.
        const QString layer = QString::fromLatin1(WorkspaceDifferences::TintLayer);
        const QVector<PageTint> first = workspace_->firstViewer()->tints(layer);
        const QVector<PageTint> second = workspace_->secondViewer()->tints(layer);
        QSet<int> firstPages;
        for (const PageTint &t : first)
            firstPages.insert(t.page);
        QCOMPARE(firstPages, (QSet<int>{1, 4}));
        QCOMPARE(second.size(), 1);
        QCOMPARE(second[0].page, 3);
        QCOMPARE(second[0].color, QColor::fromRgba(WorkspaceDifferences::ChangedTint));

        // Once on, the count opens the list; switching off is a control of its own.
        toggle->click();
        QVERIFY(differences->state().enabled);
        workspace_->differencesBar()->hideButton()->click();
        QVERIFY(!differences->state().enabled);
        QVERIFY(workspace_->firstViewer()->tints(layer).isEmpty());
        QVERIFY(workspace_->secondViewer()->tints(layer).isEmpty());
        QVERIFY(toggle->text().isEmpty());
    }

    // F3 walks forward through all differences in order and wraps; Shift+F3 walks back. Both
    // panels come to the difference, which flashes and then stops flashing.
    void nextAndPreviousMoveBothPanels()
    {
        WorkspaceDifferences *differences = workspace_->differences();
        differences->setEnabled(true);
        TRY_VERIFY(differences->result() != nullptr); // the whole comparison
        QCOMPARE(differences->count(), 2);
        PdfViewerController *a = workspace_->firstController();
        PdfViewerController *b = workspace_->secondController();
        const QString focus = QString::fromLatin1(WorkspaceDifferences::FocusLayer);

        struct Stop
        {
            int index, firstPage, secondPage;
        };
        const QVector<Stop> forward{{0, 2, 2}, {1, 5, 4}, {0, 2, 2}};
        for (const Stop &stop : forward) {
            QTest::keyClick(workspace_->firstViewer(), Qt::Key_F3);
            QCOMPARE(differences->state().current, stop.index);
            QCOMPARE(a->view().currentPage(), stop.firstPage);
            QCOMPARE(b->view().currentPage(), stop.secondPage);
            QVERIFY(!workspace_->firstViewer()->tints(focus).isEmpty());
            QVERIFY(!workspace_->secondViewer()->tints(focus).isEmpty());
        }
        TRY_COMPARE(workspace_->differencesBar()->toggleButton()->text(), QStringLiteral("1 of 2"));
        TRY_VERIFY(workspace_->firstViewer()->tints(focus).isEmpty());
        QTest::keyClick(workspace_->firstViewer(), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(differences->state().current, 1);
        QTest::keyClick(workspace_->firstViewer(), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(differences->state().current, 0);
        // The panels stay where the step put them (no sync pulls one back).
        TRY_VERIFY(workspace_->firstViewer()->tints(focus).isEmpty());
        QCOMPARE(a->view().currentPage(), 2);
        QCOMPARE(b->view().currentPage(), 2);
    }

    // The keys belong to the whole window, not only to a focused panel.
    void stepKeysWorkWithNothingFocused()
    {
        WorkspaceDifferences *differences = workspace_->differences();
        differences->setEnabled(true);
        TRY_VERIFY(differences->result() != nullptr); // the whole comparison
        QCOMPARE(differences->count(), 2);
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        QTest::keyClick(stack_.get(), Qt::Key_F3);
        QCOMPARE(differences->state().current, 0);
        QTest::keyClick(stack_.get(), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(differences->state().current, 1);
    }

    // Aligned by content, the second panel follows the first to the same text across the
    // removed page, at every scroll update and at once; by page (the default) it keeps the
    // same page.
    void alignByContentFollowsTheText()
    {
        WorkspaceSync *sync = workspace_->sync();
        QVERIFY(!sync->state().alignByContent);
        PdfViewerController *a = workspace_->firstController();
        PdfViewerController *b = workspace_->secondController();
        a->view().jumpToPage(4);
        TRY_COMPARE(b->view().currentPage(), 4);
        // Following by page holds off the panels' notifications for a moment; a move made
        // before it lapses is not followed, whichever way the panels align. When the
        // comparison below was ready early, the first move came too soon.
        TRY_VERIFY(!sync->state().isSyncing);

        workspace_->differencesBar()->alignByContentAction()->trigger();
        QVERIFY(sync->state().alignByContent);
        TRY_VERIFY(sync->followsContent());
        QCOMPARE(b->view().currentPage(), 3);
        // Each move is followed in the same turn, also right after the previous one.
        for (int page : {5, 6, 3, 1}) {
            a->view().jumpToPage(page);
            const int expected = page == 1 ? 1 : page - 1;
            QCOMPARE(b->view().currentPage(), expected);
            const auto centre = [](PdfViewerController *c) {
                const PdfViewState &v = c->view();
                const QSizeF size = v.viewportSize();
                return v.positionAtViewport(QPointF(size.width(), size.height()) / 2).point.y();
            };
            const double y = centre(a), other = centre(b);
            QVERIFY2(std::abs(y - other) < 20,
                     qPrintable(QStringLiteral("%1 %2").arg(y).arg(other)));
        }

        workspace_->differencesBar()->alignByPageAction()->trigger();
        QVERIFY(!sync->state().alignByContent);
        a->view().jumpToPage(5);
        TRY_COMPARE(b->view().currentPage(), 5);
    }

    // The pages on screen are compared first: their difference is tinted, counted as found so
    // far with the share read, and F3 goes to it, while the rest is still being compared. The
    // difference stays the current one when an earlier one turns up.
    void differencesOnScreenComeFirst()
    {
        const QVector<QStringList> first = numberedLinePages(40);
        QVector<QStringList> second = first;
        second[29][20].replace(QStringLiteral("p30l21b"), QStringLiteral("late"));
        second[2][5].replace(QStringLiteral("p3l6a"), QStringLiteral("early"));
        const QString a = dir_.filePath(QStringLiteral("long-first.pdf"));
        const QString b = dir_.filePath(QStringLiteral("long-second.pdf"));
        QVERIFY(viewertest::writeFile(a, textPdf(first)));
        QVERIFY(viewertest::writeFile(b, textPdf(second)));
        auto *workspace = new ComparisonWorkspace(a, b, QStringLiteral("a"), QStringLiteral("b"),
                                                  suiteServices().compare());
        stack_->push(workspace);
        // Both documents loaded: a jump in a panel that has no pages yet moves nothing.
        TRY_VERIFY(workspace->sync()->state().firstPageCount == 40 &&
                   workspace->sync()->state().secondPageCount == 40);
        workspace->differences()->setFlashInterval(1);
        workspace->firstController()->view().jumpToPage(30);
        TRY_COMPARE(workspace->secondController()->view().currentPage(), 30);

        WorkspaceDifferences *differences = workspace->differences();
        QString countSoFar, positionSoFar;
        QSet<int> tintedSoFar;
        int firstPageAfterStep = 0;
        int rowsSoFar = 0;
        bool seen = false;
        connect(differences, &WorkspaceDifferences::changed, this, [&] {
            if (seen || differences->result() || differences->count() == 0)
                return;
            seen = true;
            for (const PageTint &t : workspace->secondViewer()->tints(
                     QString::fromLatin1(WorkspaceDifferences::TintLayer)))
                tintedSoFar.insert(t.page);
            // The bar was connected first and has refreshed already.
            countSoFar = workspace->differencesBar()->toggleButton()->text();
            rowsSoFar = workspace->differencesPanel()->model()->rowCount();
            differences->next();
            firstPageAfterStep = workspace->firstController()->view().currentPage();
            positionSoFar = workspace->differencesBar()->toggleButton()->text();
        });
        differences->setEnabled(true);
        TRY_VERIFY(differences->result() != nullptr);
        QVERIFY(seen);
        QCOMPARE(tintedSoFar, QSet<int>{29});
        QCOMPARE(rowsSoFar, 1); // the list fills as the differences are found
        QCOMPARE(firstPageAfterStep, 30);
        QVERIFY2(QRegularExpression(QStringLiteral("^1 difference so far, \\d+ %$"))
                     .match(countSoFar)
                     .hasMatch(),
                 qPrintable(countSoFar));
        QVERIFY2(QRegularExpression(QStringLiteral("^1 of 1 so far, \\d+ %$"))
                     .match(positionSoFar)
                     .hasMatch(),
                 qPrintable(positionSoFar));
        QCOMPARE(differences->count(), 2);
        QCOMPARE(differences->state().current, 1);
        TRY_COMPARE(workspace->differencesBar()->toggleButton()->text(), QStringLiteral("2 of 2"));
        stack_->popPage(workspace);
    }

    // Closing the workspace while it compares stops the work; nothing arrives afterwards.
    void closingWhileComparingCancels()
    {
        workspace_->differences()->setEnabled(true);
        QVERIFY(workspace_->differences()->state().comparing);
        QPointer<ComparisonWorkspace> gone(workspace_);
        stack_->popPage(workspace_);
        TRY_VERIFY(gone.isNull());
        workspace_ = nullptr;
    }

private:
    QTemporaryDir dir_;
    QString firstFile_;
    QString secondFile_;
    std::unique_ptr<NavigationStack> stack_;
    ComparisonWorkspace *workspace_ = nullptr;
};

QTEST_MAIN(WorkspaceDifferencesTest)
#include "workspace_differences_test.moc"
