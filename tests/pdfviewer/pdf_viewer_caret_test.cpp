// Selecting text by keyboard: F7 puts a caret in the text, the arrows move it by character,
// Ctrl by word, Up and Down by line, Shift selects as a mouse drag between the same points
// would, Ctrl+A takes the page, and the Menu key or Shift+F10 open the selection's menu with
// the focus on its first action.
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/pdf_viewer_caret.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/pdfviewer/selection_menu.h"
#include "platform/toolkit/enter_activates.h"
#include "tests/common/test_wait.h"
#include "tests/pdf/pdf_fixture.h"
#include "tests/pdfviewer/viewer_test_support.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace tandrel::pdf::testing;

using Keys = QList<QPair<int, int>>; // key, modifiers
// Sends key events to a shown PdfViewer and checks caret, selection, focus and menu through its
// accessors. Each test and data row gets its own controller and viewer on one generated file, so
// no caret or selection carries over. F7 turns caret mode on at once, but the caret's position may
// come later, so the tests wait for it before they send arrows. Selections are awaited in the same
// way. Keys is declared as a metatype because the data rows carry it in a QVariant.
Q_DECLARE_METATYPE(Keys)

class PdfViewerCaretTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first viewer is built. The install matters to
    // menuKeyOpensTheMenuAndEnterMarks, which presses Return on a tool button and expects it to
    // act.
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        EnterActivates::install();
        file_ = dir_.filePath(QStringLiteral("lines.pdf"));
        QVERIFY(viewertest::writeFile(file_, textPdf(numberedLinePages(2, 3))));
    }
    // Qt Test calls this before every test function and again for every data row.
    void init()
    {
        controller_ = std::make_unique<PdfViewerController>();
        viewer_ = std::make_unique<PdfViewer>(file_, controller_.get());
        // The spy has to exist before the wait, since wait() counts only emissions that come while
        // it runs the event loop.
        QSignalSpy loaded(viewer_.get(), &PdfViewer::documentLoaded);
        viewer_->resize(600, 800);
        viewer_->show();
        QVERIFY(loaded.wait(testwait::kUntilDone));
        viewer_->activateWindow();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // focus checks of the menu test need this.
        QVERIFY(QTest::qWaitForWindowActive(viewer_.get()));
        viewer_->setFocus();
    }
    // The viewer goes first because it was given the controller as a plain pointer.
    void cleanup()
    {
        viewer_.reset();
        controller_.reset();
    }

    // Every row starts with the caret before p1l1a, the first word of page 1, where F7 puts it.
    void keysSelectAsTheMouseDoes_data()
    {
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QString>("selected");
        const int shift = Qt::ShiftModifier;
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("characters")
            << Keys{{Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_Right, shift}}
            << QStringLiteral("p1l");
        QTest::newRow("a word") << Keys{{Qt::Key_Right, shift | ctrl}} << QStringLiteral("p1l1a");
        QTest::newRow("the next word") << Keys{{Qt::Key_Right, ctrl}, {Qt::Key_Right, shift | ctrl}}
                                       << QStringLiteral("p1l1b");
        // Two Ctrl+Right bring the caret past p1l1b; two steps left then take in "b" and "1". The
        // space between words costs no step here, or the result would be "b" alone.
        QTest::newRow("back by character") << Keys{{Qt::Key_Right, ctrl},
                                                   {Qt::Key_Right, ctrl},
                                                   {Qt::Key_Left, shift},
                                                   {Qt::Key_Left, shift}}
                                           << QStringLiteral("1b");
        QTest::newRow("back by word")
            << Keys{{Qt::Key_Right, ctrl}, {Qt::Key_Right, ctrl}, {Qt::Key_Left, shift | ctrl}}
            << QStringLiteral("p1l1b");
        // The selection may run on into the second line, so this text is only the beginning of
        // what is expected. Its spaces make the test below check it as a prefix.
        QTest::newRow("to the next line")
            << Keys{{Qt::Key_Down, shift}} << QStringLiteral("p1l1a p1l1b p1l1c the and of");
    }
    void keysSelectAsTheMouseDoes()
    {
        QFETCH(Keys, keys);
        QFETCH(QString, selected);
        QSignalSpy changed(viewer_.get(), &PdfViewer::textSelectionChanged);
        QTest::keyClick(viewer_.get(), Qt::Key_F7);
        QVERIFY(viewer_->caretMode());
        // Without a position the arrows would have nothing to start from.
        TRY_VERIFY(viewer_->caret()->position().has_value());
        for (const auto &[key, modifiers] : keys) {
            QTest::keyClick(viewer_.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            testwait::settle(1);
        }
        TRY_VERIFY(!changed.isEmpty());
        // simplified() turns line breaks and runs of spaces into single spaces, so the way lines
        // are joined does not matter.
        TRY_VERIFY2(viewer_->selection().text().simplified().startsWith(selected.simplified()),
                    qPrintable(viewer_->selection().text()));
        // A prefix alone would let "p1l1a p1l1b" pass for "p1l1a". Rows without a space must
        // therefore match exactly, apart from blanks at the ends.
        if (!selected.contains(QLatin1Char(' ')) && selected.size() > 1)
            QCOMPARE(viewer_->selection().text().trimmed(), selected);
        // The menu waits for the keyboard's word.
        QVERIFY(!viewer_->selectionMenu()->isVisible());
    }

    // Selects the first word once by keyboard and once through the controller's selectWord at the
    // middle of that word's box, then compares text and number of quads.
    void wordSelectionIsTheMouseSelection()
    {
        QTest::keyClick(viewer_.get(), Qt::Key_F7);
        TRY_VERIFY(viewer_->caret()->position().has_value());
        QTest::keyClick(viewer_.get(), Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
        TRY_VERIFY(!viewer_->selection().isEmpty());
        // The caret still starts at the first word of the page, so the first entry is the word
        // that the keys selected.
        const auto &word = viewer_->caret()->words().first();
        const auto byMouse = testwait::await<PdfTextSelection>([&](auto done) {
            controller_->selectWord({0, word.box.center()}, done);
        });
        QVERIFY(byMouse.ok());
        // Checked before first() is called, which must not be used on an empty list.
        QCOMPARE(viewer_->selection().pages.size(), 1);
        QCOMPARE(viewer_->selection().pages.first().text, byMouse.value().pages.first().text);
        QCOMPARE(viewer_->selection().pages.first().quads.size(),
                 byMouse.value().pages.first().quads.size());
    }

    void caretCrossesToTheNextPage()
    {
        QTest::keyClick(viewer_.get(), Qt::Key_F7);
        TRY_VERIFY(viewer_->caret()->position().has_value());
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(viewer_.get(), Qt::Key_Down);
        // The optional is tested before it is read, so the wait goes on if there is no position
        // for a moment.
        TRY_VERIFY(viewer_->caret()->position() && viewer_->caret()->position()->page == 1);
        QTest::keyClick(viewer_.get(), Qt::Key_Up);
        TRY_VERIFY(viewer_->caret()->position()->page == 0);
        // Off again: no caret, the arrows scroll.
        QTest::keyClick(viewer_.get(), Qt::Key_F7);
        // Checked without waiting: leaving caret mode has to clear the position at once.
        QVERIFY(!viewer_->caret()->position());
    }

    void ctrlASelectsThePage()
    {
        QTest::keyClick(viewer_.get(), Qt::Key_A, Qt::ControlModifier);
        TRY_VERIFY(!viewer_->selection().isEmpty());
        QCOMPARE(viewer_->selection().pages.size(), 1);
        const QString text = viewer_->selection().text();
        QVERIFY(text.contains(QStringLiteral("p1l1a")));
        QVERIFY(text.contains(QStringLiteral("p1l3c")));
        QVERIFY(!text.contains(QStringLiteral("p2l1a")));
    }

    void menuKeyOpensTheMenuAndEnterMarks_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }
    void menuKeyOpensTheMenuAndEnterMarks()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QTest::keyClick(viewer_.get(), Qt::Key_F7);
        TRY_VERIFY(viewer_->caret()->position().has_value());
        // The selection has to be there before the menu key: without one the key asks for the
        // context menu instead, as menuKeyWithoutSelectionAsksForTheContextMenu shows.
        QTest::keyClick(viewer_.get(), Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
        TRY_VERIFY(!viewer_->selection().isEmpty());
        QTest::keyClick(viewer_.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        SelectionMenu *menu = viewer_->selectionMenu();
        QVERIFY(menu->isVisible());
        QToolButton *highlight = menu->markupButton(tandrel::pdf::MarkupKind::Highlight);
        QCOMPARE(QApplication::focusWidget(), highlight);
        QTest::keyClick(highlight, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(),
                 menu->markupButton(tandrel::pdf::MarkupKind::Underline));
        // Sent to whichever button has the focus, now Underline, so Left leads back to Highlight.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        // Both spies start after the selection is made, so they count only what Return sets off.
        QSignalSpy added(controller_.get(), &PdfViewerController::annotationAdded);
        QSignalSpy marked(viewer_.get(), &PdfViewer::selectionMarked);
        QTest::keyClick(highlight, Qt::Key_Return);
        // The annotation has to arrive through the event loop: wait() would miss a signal emitted
        // during the key click itself.
        QVERIFY(added.wait(testwait::kUntilDone));
        QCOMPARE(marked.size(), 1); // the workspace lets its remembered selection go
        QVERIFY(controller_->annotations().first()->kind().startsWith(QLatin1String("Highlight")));
        // The focus is back in the document, the caret still in place.
        TRY_VERIFY(viewer_->hasFocus());
        QVERIFY(viewer_->caretMode());
    }

    // A fresh viewer has no selection. The request must come during the key click, and its first
    // argument must be a point inside the viewport, in the viewport's own coordinates.
    void menuKeyWithoutSelectionAsksForTheContextMenu()
    {
        QSignalSpy asked(viewer_.get(), &PdfViewer::contextMenuRequested);
        QTest::keyClick(viewer_.get(), Qt::Key_Menu);
        QCOMPARE(asked.size(), 1);
        QVERIFY(viewer_->viewport()->rect().contains(asked.first().first().toPointF().toPoint()));
    }

private:
    // Lives as long as the test object, so the file is there for every viewer; the folder is
    // removed with it.
    QTemporaryDir dir_;
    QString file_;
    std::unique_ptr<PdfViewerController> controller_;
    // Declared after the controller, so it would also be destroyed before it if cleanup() had not
    // run.
    std::unique_ptr<PdfViewer> viewer_;
};

QTEST_MAIN(PdfViewerCaretTest)
#include "pdf_viewer_caret_test.moc"
