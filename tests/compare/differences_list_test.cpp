// Working through the differences: their list (rows, kinds, counts, filling while comparing),
// jumping from a row, the current one framed and followed, the explanation over a tinted word
// and the overview strips beside the scroll bars.
#include "app/compare/differences/difference_hover.h"
#include "app/compare/differences/differences_bar.h"
#include "app/compare/differences/differences_list_model.h"
#include "app/compare/differences/differences_panel.h"
#include "app/compare/differences/differences_strip.h"
#include "app/compare/differences/workspace_differences.h"
#include "app/compare/workspace/comparison_workspace.h"
#include "app/compare/workspace/workspace_sync.h"
#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "app/shell/app_startup.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/pdfviewer/viewer_popups.h"
#include "platform/services/memory_preferences_store.h"
#include "platform/toolkit/navigation_stack.h"
#include "tests/common/test_wait.h"
#include "tests/compare/suite_services.h"
#include "tests/compare/workspace_files.h"
#include "tests/pdfviewer/viewer_test_support.h"

#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolButton>

#include <memory>

using namespace tandrel::pdf::testing;
using tandrel::diff::ComparisonResult;
using tandrel::diff::Difference;
using tandrel::diff::DifferenceKind;
using RowKind = DifferencesListModel::RowKind;

// Lets rowKinds_data() add a typed RowKind column and QFETCH read it back. The macro specialises a
// Qt template, so it has to stand outside the unnamed namespace below.
Q_DECLARE_METATYPE(RowKind)

namespace {

// Builds a difference by hand for the tests that need no PDF. Pages count from 0 here, while the
// rows and the summary print them from 1: page 1 gives a rectangle at y = 11 and a row that says
// Page 2.
Difference difference(DifferenceKind kind, int firstPage, const QString &firstText, int secondPage,
                      const QString &secondText)
{
    Difference d;
    d.kind = kind;
    d.first = {firstText, firstPage, QRectF(10, 10 * firstPage + 1, 20, 10), {}};
    d.second = {secondText, secondPage, QRectF(10, 10 * secondPage + 1, 20, 10), {}};
    // A side without words keeps its page and its place but gets no box, so a deleted or inserted
    // word still has a position in the other file.
    if (!firstText.isEmpty())
        d.first.boxes.append({firstPage, d.first.at});
    if (!secondText.isEmpty())
        d.second.boxes.append({secondPage, d.second.at});
    return d;
}

} // namespace

// Two kinds of tests share this class. Some drive the real workspace over two generated files; the
// others, from modelGrowsWhileComparing() on, hand a ComparisonResult made in memory to a local
// model. QTest calls init() and cleanup() around every test function and every data row, so all of
// them start from a fresh workspace with the differences not yet switched on.
class DifferencesListTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once, and the two PDFs then serve all tests. The order of the four edits sets the
    // indexes used later: 0 changed, 1 inserted, 2 page removed, 3 deleted.
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // The tests compare whole English sentences, so the language is set here and not left to
        // the system.
        AppStrings::init(AppLocalizations::load(QStringLiteral("en")));
        // The second: a word changed on page 1, one inserted on page 2, page 3 removed and a
        // word deleted on page 4 (page 3 there).
        const QVector<QStringList> first = numberedLinePages(5);
        QVector<QStringList> second = first;
        // Indexes count from 0 and the words in the text from 1: page [0], line [4] holds p1l5b.
        second[0][4].replace(QStringLiteral("p1l5b"), QStringLiteral("changed"));
        second[1][9].replace(QStringLiteral("p2l10a"), QStringLiteral("p2l10a extra"));
        second[3][19].replace(QStringLiteral("p4l20c "), QString());
        // Has to come after the other edits. With the page gone, index 3 would be the old page 5,
        // which has no p4l20c, and the replace above would silently change nothing.
        second.remove(2);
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
        // Both documents must be open and counted before a test starts. The 4 confirms that the
        // second file really lacks a page.
        QCOMPARE(workspace_->sync()->state().firstPageCount, 5);
        QCOMPARE(workspace_->sync()->state().secondPageCount, 4);
        workspace_->differences()->setFlashInterval(1);
        // The tests check visibility and send clicks and keys, so they wait until the window is on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(stack_.get()));
    }
    void cleanup()
    {
        // The stack owns the workspace's window and this pointer only borrows it, so it is cleared
        // before the stack goes.
        workspace_ = nullptr;
        stack_.reset();
    }

    // The count opens the list in the annotation panel's place; the rows say what, where and
    // which words, and the summary counts them by kind.
    void chipOpensTheListWithRowsAndCounts()
    {
        QToolButton *chip = workspace_->differencesBar()->toggleButton();
        DifferencesPanel *panel = workspace_->differencesPanel();
        // The annotation panel is opened first so that the later check can see it give up its
        // place to the list.
        workspace_->toggleAnnotationPanel();
        QVERIFY(workspace_->annotationPanel()->isVisible());
        chip->click(); // switches the differences on
        // The comparison finishes some time after the click, so the result is waited for. The
        // first click only switches the differences on; the list stays closed until the second.
        TRY_VERIFY(workspace_->differences()->result() != nullptr);
        QVERIFY(!panel->isVisible());
        chip->click();
        QVERIFY(panel->isVisible());
        QVERIFY(!workspace_->annotationPanel()->isVisible());
        // The second click opens the list and must not act as an off switch for the differences.
        QVERIFY(workspace_->differences()->state().enabled);

        const DifferencesListModel *model = panel->model();
        // Pages count from 1 here, as the roles deliver them. A second page of -1 means that the
        // row has no counterpart page to check.
        struct Row
        {
            RowKind kind;
            int firstPage, secondPage;
            QString firstText, secondText;
        };
        // The rows come in reading order. The deleted word is on page 4 of the first file but page
        // 3 of the second, because the page removed before it shifts the rest up by one.
        const QVector<Row> expected{
            {RowKind::Changed, 1, 1, QStringLiteral("p1l5b"), QStringLiteral("changed")},
            {RowKind::Inserted, 2, 2, QString(), QStringLiteral("extra")},
            {RowKind::PageRemoved, 3, -1, QString(), QString()},
            {RowKind::Deleted, 4, 3, QStringLiteral("p4l20c"), QString()},
        };
        QCOMPARE(model->rowCount(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const QModelIndex index = model->index(i);
            const Row &row = expected[i];
            QCOMPARE(RowKind(index.data(DifferencesListModel::KindRole).toInt()), row.kind);
            QCOMPARE(index.data(DifferencesListModel::FirstPageRole).toInt(), row.firstPage);
            if (row.secondPage > 0)
                QCOMPARE(index.data(DifferencesListModel::SecondPageRole).toInt(), row.secondPage);
            // A removed page carries a long excerpt of its words instead of one word, so its text
            // is checked apart, below.
            if (row.kind != RowKind::PageRemoved) {
                QCOMPARE(index.data(DifferencesListModel::FirstTextRole).toString(), row.firstText);
                QCOMPARE(index.data(DifferencesListModel::SecondTextRole).toString(),
                         row.secondText);
            }
        }
        QCOMPARE(model->index(0).data().toString(),
                 QStringLiteral("Changed · Page 1 ↔ 1\np1l5b → changed"));
        // The removed page's words, shortened.
        const QString removed = model->index(2).data().toString();
        // The excerpt has to begin with the page's first words and end in an ellipsis (U+2026).
        // The page after the arrow is left open.
        QVERIFY2(removed.startsWith(QStringLiteral("Page removed · Page 3 ↔ ")) &&
                     removed.contains(QStringLiteral("\np3l1a p3l1b")) &&
                     removed.endsWith(QChar(0x2026)),
                 qPrintable(removed));
        // The 3 after "Pages removed" is the page's number, not a count. One changed, one
        // inserted, one deleted and one removed page make the 4 differences of the title.
        QCOMPARE(panel->summaryLabel()->text(),
                 QStringLiteral("1 changed · 1 inserted · 1 deleted · Pages removed: 3"));
        QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("differencesPanelTitle"))->text(),
                 QStringLiteral("4 differences"));

        // Closing and switching off: the list goes with the differences.
        chip->click();
        QVERIFY(!panel->isVisible());
        // Opened once more, so that the hide button is tried with the list showing: it has to
        // close the list as well as switch the differences off.
        chip->click();
        QVERIFY(panel->isVisible());
        workspace_->differencesBar()->hideButton()->click();
        QVERIFY(!panel->isVisible());
        QVERIFY(!workspace_->differences()->state().enabled);
    }

    // A click or Enter on a row brings both panels there, as F3 does; the row of the current
    // difference follows F3 and Shift+F3, and the current one is framed in both panels.
    void rowsJumpAndFollowTheCurrentDifference()
    {
        WorkspaceDifferences *differences = workspace_->differences();
        differences->setEnabled(true);
        TRY_VERIFY(differences->result() != nullptr);
        workspace_->toggleDifferencesList();
        QListView *list = workspace_->differencesPanel()->list();
        QVERIFY(list->isVisible());
        PdfViewerController *a = workspace_->firstController();
        PdfViewerController *b = workspace_->secondController();

        // visualRect() is in viewport coordinates, so the click goes to the viewport and not to
        // the list widget itself. Row 3 is the deleted word, on page 4 of the first file and page
        // 3 of the second.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(3, 0)).center());
        QCOMPARE(differences->state().current, 3);
        QCOMPARE(a->view().currentPage(), 4);
        QCOMPARE(b->view().currentPage(), 3);
        const QString current = QString::fromLatin1(WorkspaceDifferences::CurrentLayer);
        // Both viewers are expected to hold exactly one frame, even the second, which has no word
        // at this deletion.
        for (PdfViewer *viewer : {workspace_->firstViewer(), workspace_->secondViewer()}) {
            const QVector<PageTint> framed = viewer->tints(current);
            QCOMPARE(framed.size(), 1);
            QCOMPARE(framed[0].outline, QColor::fromRgba(WorkspaceDifferences::CurrentOutline));
        }
        // Tints count pages from 0 and currentPage() from 1, so page 4 is 3 here.
        QCOMPARE(workspace_->firstViewer()->tints(current)[0].page, 3);

        // The key goes to the viewer, not to the list. From index 3, the last of four, the next
        // one is 0.
        QTest::keyClick(workspace_->firstViewer(), Qt::Key_F3); // wraps to the first
        QCOMPARE(differences->state().current, 0);
        QCOMPARE(list->currentIndex().row(), 0);
        // The selection is checked besides the current index, as a view keeps the two separately.
        // With nothing selected, value(0) gives an invalid index whose row is -1, so the
        // comparison fails and nothing is read out of range.
        QCOMPARE(list->selectionModel()->selectedIndexes().value(0).row(), 0);
        QCOMPARE(a->view().currentPage(), 1);
        // Backwards wraps too: from 0 to 3.
        QTest::keyClick(workspace_->firstViewer(), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(list->currentIndex().row(), 3);

        // Arrow keys only move in the list; Enter goes there.
        list->setFocus();
        // The list's own row moves from 3 to 2, but the current difference stays 3 until Enter
        // takes it to 2, the removed page 3.
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(differences->state().current, 3);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(differences->state().current, 2);
        QCOMPARE(a->view().currentPage(), 3);

        // Switched off, nothing stays framed.
        differences->setEnabled(false);
        QVERIFY(workspace_->firstViewer()->tints(current).isEmpty());
        QVERIFY(workspace_->secondViewer()->tints(current).isEmpty());
    }

    // The index is the position in the fixture's four differences, and first says which panel the
    // pointer is in. Inserted words are tried in the second panel and deleted ones in the first,
    // since only there is a word to point at. An empty title means that the popup's one line says
    // it all.
    void hoverExplainsTheTintedWords_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("first");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // Each panel tells of the other one: over the old word it says what stands there now, over
        // the new word what it was.
        QTest::newRow("changed, first") << 0 << true << "Changed"
                                        << "now: changed";
        QTest::newRow("changed, second") << 0 << false << "Changed"
                                         << "was: p1l5b";
        QTest::newRow("inserted") << 1 << false << ""
                                  << "inserted";
        QTest::newRow("page removed") << 2 << true << "Page removed"
                                      << "deleted";
        QTest::newRow("deleted") << 3 << true << ""
                                 << "deleted";
    }
    // The pointer over a tinted word shows what the other side has there; off the words, or
    // with the differences switched off, nothing.
    void hoverExplainsTheTintedWords()
    {
        QFETCH(int, index);
        QFETCH(bool, first);
        QFETCH(QString, title);
        QFETCH(QString, text);
        WorkspaceDifferences *differences = workspace_->differences();
        differences->setEnabled(true);
        TRY_VERIFY(differences->result() != nullptr);
        // Goes there before the word's position is worked out, because pageToViewport() depends on
        // how the page is scrolled at that moment.
        differences->goTo(index);
        PdfViewer *viewer = first ? workspace_->firstViewer() : workspace_->secondViewer();
        const auto &side = first ? differences->differences()[index].first
                                 : differences->differences()[index].second;
        // The position below is read from the first box, so a side without boxes has to stop the
        // test here.
        QVERIFY(!side.boxes.isEmpty());
        const QPointF word =
            viewer->pageToViewport(side.boxes[0].page, side.boxes[0].rect.center());
        ViewerPopup *popup = workspace_->differenceHover()->popup(first);

        // Sends the move straight to the viewport, wherever the real pointer is. sendEvent()
        // returns after the event has been handled, so the popup can be checked on the next line.
        const auto move = [viewer](QPointF at) {
            QMouseEvent event(QEvent::MouseMove, at, viewer->viewport()->mapToGlobal(at),
                              Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(viewer->viewport(), &event);
        };
        move(word);
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->title(), title);
        QCOMPARE(popup->text(), text);
        move(QPointF(2, 2)); // the margin beside the page
        QVERIFY(!popup->isVisible());

        // A click on the word explains it as well.
        QTest::mouseClick(viewer->viewport(), Qt::LeftButton, {}, word.toPoint());
        // The popup was hidden just before, so seeing it now is the work of the click.
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->text(), text);

        // Switching off has to close a popup that is already open, and also keep the next move
        // over the same word from opening it again.
        differences->setEnabled(false);
        QVERIFY(!popup->isVisible());
        move(word);
        QVERIFY(!popup->isVisible());
    }

    // Each panel's strip marks every difference in reading order, shows only while the
    // differences do, and a click on a mark goes there.
    void stripMarksTheDifferencesAndJumps()
    {
        WorkspaceDifferences *differences = workspace_->differences();
        DifferencesStrip *strip = workspace_->differencesStrip(true);
        QVERIFY(!strip->isVisible());
        differences->setEnabled(true);
        TRY_VERIFY(differences->result() != nullptr);
        QVERIFY(strip->isVisible());
        QVERIFY(workspace_->differencesStrip(false)->isVisible());
        // Starts below zero so that a first mark at the very top still passes. The comparison is
        // strict, so two marks at the same height fail.
        double previous = -1;
        for (int i = 0; i < differences->count(); ++i) {
            // Every difference needs a mark in the first panel's strip, including the inserted
            // word, which exists only in the second file.
            const double y = strip->markY(i);
            QVERIFY2(y > previous, qPrintable(QStringLiteral("%1: %2").arg(i).arg(y)));
            previous = y;
        }
        QVERIFY(previous < strip->height());
        // The height is cut to a whole pixel and moved down by one, for example 70.6 to 71, so
        // that the click does not land above the start of the mark.
        QTest::mouseClick(strip, Qt::LeftButton, {},
                          QPoint(strip->width() / 2, int(strip->markY(3)) + 1));
        QCOMPARE(differences->state().current, 3);
        QCOMPARE(workspace_->firstController()->view().currentPage(), 4);
        differences->setEnabled(false);
        QVERIFY(!strip->isVisible());
    }

    // While comparing, a longer list that keeps the rows shown only adds rows (the view keeps
    // its place); any other list replaces them.
    void modelGrowsWhileComparing()
    {
        DifferencesListModel model;
        // The two signals tell the cases apart: rowsInserted means that the rows already shown
        // were kept, modelReset that all were replaced.
        QSignalSpy inserted(&model, &DifferencesListModel::rowsInserted);
        QSignalSpy reset(&model, &DifferencesListModel::modelReset);
        auto partial = std::make_shared<ComparisonResult>();
        partial->differences = {difference(DifferenceKind::Changed, 0, "a", 0, "b")};
        model.setResult(partial);
        QCOMPARE(reset.count(), 1);
        // A new result is made from a copy instead of changing the one the model was given, as the
        // model has to compare the old list with the new one.
        auto longer = std::make_shared<ComparisonResult>(*partial);
        longer->differences.append(difference(DifferenceKind::Deleted, 2, "c", 2, QString()));
        model.setResult(longer);
        QCOMPARE(model.rowCount(), 2);
        // The old single row is still the beginning of the new list, so one insertion is reported
        // and the reset count stays at 1.
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(reset.count(), 1);
        auto earlier = std::make_shared<ComparisonResult>(*longer);
        // Put in front, the new difference moves both old rows down. The list is longer, but it no
        // longer begins with the rows shown, so it counts as another list and resets the model.
        earlier->differences.prepend(difference(DifferenceKind::Inserted, 0, QString(), 0, "z"));
        model.setResult(earlier);
        QCOMPARE(reset.count(), 2);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.kindAt(0), RowKind::Inserted);
        // A null result is allowed and empties the list.
        model.setResult(nullptr);
        QCOMPARE(model.rowCount(), 0);
    }

    // A run of removed pages is one row that names its pages; the summary names the runs, so
    // the rows, the chip and the summary count alike.
    void aRemovedRunIsOneRowNamingItsPages()
    {
        auto result = std::make_shared<ComparisonResult>();
        result->differences = {difference(DifferenceKind::Deleted, 1, "a b", 1, QString()),
                               difference(DifferenceKind::Changed, 4, "x", 2, "y"),
                               difference(DifferenceKind::Deleted, 5, "z", 2, QString())};
        // These two boxes stretch the first deletion from page index 1 over 2 and 3, which makes
        // the run printed as pages 2–4.
        result->differences[0].first.boxes.append({2, QRectF(0, 0, 5, 5), 2});
        result->differences[0].first.boxes.append({3, QRectF(0, 0, 5, 5), 2});
        // An entry of -1 is a page with no counterpart. Indexes 1, 2, 3 and 5 have none, so pages
        // 2, 3, 4 and 6 count as removed, while page 5 matches the second file's page 2.
        result->firstToSecondPage = {0, -1, -1, -1, 1, -1};
        result->secondToFirstPage = {0, 4};
        DifferencesListModel model;
        model.setResult(result);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.kindAt(0), RowKind::PageRemoved);
        QVERIFY2(model.index(0).data().toString().startsWith(
                     QStringLiteral("Pages removed · Pages 2–4 ↔ 2\n")),
                 qPrintable(model.index(0).data().toString()));
        QCOMPARE(model.kindAt(2), RowKind::PageRemoved);
        QVERIFY(model.index(2).data().toString().startsWith(QStringLiteral("Page removed · ")));
        // Four pages are gone but only two runs are named, 2–4 and 6. With the changed word that
        // makes three, the same as the rows.
        QCOMPARE(model.summary(), QStringLiteral("1 changed · Pages removed: 2–4, 6"));
    }

    // Words from a file that look like markup are shown as written: the tooltip escapes them.
    void wordsThatLookLikeMarkupStayText()
    {
        auto result = std::make_shared<ComparisonResult>();
        result->differences = {difference(DifferenceKind::Changed, 0,
                                          QStringLiteral("<img src=\"/etc/x.png\">"), 0,
                                          QStringLiteral("<b>bold</b>"))};
        DifferencesListModel model;
        model.setResult(result);
        // The row itself is drawn as plain text, so here the words stand unescaped.
        QVERIFY(model.index(0).data().toString().endsWith(
            QStringLiteral("<img src=\"/etc/x.png\"> → <b>bold</b>")));
        // What a tooltip shows: Qt reads it as rich text only when it guesses so.
        const QString tip = model.index(0).data(Qt::ToolTipRole).toString();
        // Reads the tip the way Qt would show it. If the words were not escaped, the conversion
        // from HTML would take the tags as markup, "<b>bold</b>" would come out as "bold", and the
        // check below would fail.
        const QString shown =
            Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
        QVERIFY2(shown.contains(QStringLiteral("was: <img src=\"/etc/x.png\">")) &&
                     shown.contains(QStringLiteral("now: <b>bold</b>")),
                 qPrintable(shown));
    }

    void rowKinds_data()
    {
        // An int and not the enum, so that a row can pass 99, a value without a name.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVector<int>>("firstToSecond");
        QTest::addColumn<QVector<int>>("secondToFirst");
        QTest::addColumn<RowKind>("expected");
        QTest::addColumn<QString>("text");
        // Two pages on each side, each matched with the page of the same index.
        const QVector<int> matched{0, 1};
        QTest::newRow("deleted") << int(DifferenceKind::Deleted) << matched << matched
                                 << RowKind::Deleted << "Deleted";
        // The difference lies on page index 1, so a -1 there turns deleted words into a removed
        // page. For insertions the map from second to first decides in the same way.
        QTest::newRow("page removed") << int(DifferenceKind::Deleted) << QVector<int>{0, -1}
                                      << matched << RowKind::PageRemoved << "Page removed";
        QTest::newRow("page inserted")
            << int(DifferenceKind::Inserted) << matched << QVector<int>{0, -1}
            << RowKind::PageInserted << "Page inserted";
        // Maps not known yet (while comparing): words, not pages.
        QTest::newRow("no maps") << int(DifferenceKind::Inserted) << QVector<int>{}
                                 << QVector<int>{} << RowKind::Inserted << "Inserted";
        QTest::newRow("changed area") << int(DifferenceKind::ChangedArea) << matched << matched
                                      << RowKind::ChangedArea << "Changed area";
        // A kind this list has no name for yet, with no words on either side.
        QTest::newRow("other kind") << 99 << matched << matched << RowKind::Other << "Difference";
    }
    void rowKinds()
    {
        QFETCH(int, kind);
        QFETCH(QVector<int>, firstToSecond);
        QFETCH(QVector<int>, secondToFirst);
        QFETCH(RowKind, expected);
        QFETCH(QString, text);
        auto result = std::make_shared<ComparisonResult>();
        // These kinds are tried without words. The difference is first built as a plain change
        // with empty texts and gets its real kind afterwards.
        const bool wordless = kind == 99 || DifferenceKind(kind) == DifferenceKind::ChangedArea;
        Difference d = wordless ? difference(DifferenceKind::Changed, 1, QString(), 1, QString())
                                : difference(DifferenceKind(kind), 1, "x", 1, "y");
        d.kind = DifferenceKind(kind);
        // A deletion has no words in the second file, so the "y" from the helper is dropped along
        // with its box. An insertion loses its first side likewise.
        if (d.kind == DifferenceKind::Deleted)
            d.second = {QString(), 1, QRectF(), {}};
        if (d.kind == DifferenceKind::Inserted)
            d.first = {QString(), 1, QRectF(), {}};
        result->differences = {d};
        result->firstToSecondPage = firstToSecond;
        result->secondToFirstPage = secondToFirst;
        DifferencesListModel model;
        model.setResult(result);
        QCOMPARE(model.kindAt(0), expected);
        QVERIFY(model.index(0).data().toString().startsWith(text + QStringLiteral(" · Page 2")));
        // Words deleted or inserted are said once, in the popup's line.
        const bool words = expected == RowKind::Deleted || expected == RowKind::Inserted;
        // The first part of the explanation is the popup's title. It is empty for words deleted or
        // inserted and otherwise equals the heading of the row.
        QCOMPARE(DifferenceHover::explanation(*result, 0, true).first, words ? QString() : text);
        // Even a kind without a name has to be counted, so that the summary is not blank while the
        // list has a row.
        QCOMPARE(model.summary().isEmpty(), false);
    }

    // The same words set otherwise: the row, its tooltip and the hover say what changed in how
    // they are set, and the summary counts it as its own kind.
    void formattingRowSaysWhatChanged()
    {
        auto result = std::make_shared<ComparisonResult>();
        Difference d = difference(DifferenceKind::FormatChanged, 1, "total", 1, "total");
        // The font family is the same on both sides, while weight, size and colour differ. The
        // expected text names those three and leaves Helvetica out.
        d.first.format = {QStringLiteral("Helvetica"), false, 11, qRgb(0, 0, 0)};
        d.second.format = {QStringLiteral("Helvetica"), true, 12, qRgb(255, 0, 0)};
        result->differences = {d};
        DifferencesListModel model;
        model.setResult(result);
        QCOMPARE(model.kindAt(0), RowKind::FormatChanged);
        const QString what = QStringLiteral("weight regular → bold, size 11 pt → 12 pt, colour "
                                            "#000000 → #FF0000");
        QCOMPARE(model.index(0).data().toString(),
                 QStringLiteral("Formatting changed · Page 2 ↔ 2\ntotal · ") + what);
        QVERIFY(
            model.index(0).data(Qt::ToolTipRole).toString().contains(QStringLiteral("#FF0000")));
        // The line describes the change from first to second, so it reads the same in the second
        // panel, without "was" or "now".
        QCOMPARE(DifferenceHover::explanation(*result, 0, false),
                 qMakePair(QStringLiteral("Formatting changed"), what));
        QCOMPARE(model.summary(), QStringLiteral("1 formatting change"));
    }

    // Words read from a scan's picture may be misread: the row, its tooltip and the popup say
    // where they come from; words of the text layer say nothing of it.
    void wordsReadFromAScanSaySo()
    {
        auto result = std::make_shared<ComparisonResult>();
        Difference scanned = difference(DifferenceKind::Changed, 1, "1,000", 1, "1,900");
        scanned.first.fromImage = scanned.second.fromImage = true;
        // The second difference is not marked as read from a picture. It shows that the note
        // belongs to a single difference and not to the whole result.
        result->differences = {scanned, difference(DifferenceKind::Changed, 1, "a", 1, "b")};
        DifferencesListModel model;
        model.setResult(result);
        QCOMPARE(model.index(0).data().toString(),
                 QStringLiteral("Changed · Page 2 ↔ 2 · read from the image\n1,000 → 1,900"));
        QVERIFY(model.index(0)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .contains(QStringLiteral("read from the image")));
        // In the popup the note takes a line of its own below the words, whereas the row carries
        // it in the heading, after the pages.
        QCOMPARE(DifferenceHover::explanation(*result, 0, false),
                 qMakePair(QStringLiteral("Changed"),
                           QStringLiteral("was: 1,000\nread from the image")));
        QVERIFY(!model.index(1).data().toString().contains(QStringLiteral("image")));
        QCOMPARE(DifferenceHover::explanation(*result, 1, true).second, QStringLiteral("now: b"));
    }

private:
    // Lives as long as the test object, so the two PDFs stay available to every test. The
    // directory is deleted with it.
    QTemporaryDir dir_;
    QString firstFile_;
    QString secondFile_;
    std::unique_ptr<NavigationStack> stack_;
    ComparisonWorkspace *workspace_ = nullptr;
};

// Creates the application object that widgets need and runs the private slots as tests. The moc
// file is included below because the class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_MAIN(DifferencesListTest)
#include "differences_list_test.moc"
