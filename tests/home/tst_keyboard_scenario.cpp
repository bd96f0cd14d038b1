// A whole comparison by keyboard alone, driven by key events at the focused widget: choose
// two files, compare, show the differences, step with F3, select a word with the caret,
// highlight it, save and read the file back; and the home screen as a screen reader reads it.
#include "app/compare/differences/differences_bar.h"
#include "app/compare/differences/workspace_differences.h"
#include "app/compare/workspace/comparison_workspace.h"
#include "app/compare/workspace/workspace_saving.h"
#include "app/home/home_screen.h"
#include "app/home/recent_comparisons_section.h"
#include "home_test_support.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/pdf_viewer_caret.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/pdfviewer/selection_menu.h"
#include "platform/toolkit/accessibility.h"
#include "platform/toolkit/enter_activates.h"
#include "platform/toolkit/focus_ring.h"
#include "platform/toolkit/navigation_stack.h"
#include "tests/common/accessible_walk.h"
#include "tests/common/test_wait.h"
#include "tests/pdf/pdf_fixture.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace tandrel::pdf::testing;

namespace {

QWidget *focused()
{
    return QApplication::focusWidget();
}

// Presses Tab until `target` has the focus; false when it never comes.
bool tabTo(QWidget *target)
{
    for (int i = 0; i < 120 && focused() != target; ++i) {
        if (!focused())
            return false;
        QTest::keyClick(focused(), Qt::Key_Tab);
    }
    return focused() == target;
}

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(focused(), Qt::Key(key), modifiers);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestKeyboardScenario : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        Accessibility::install();
        EnterActivates::install();
        FocusRing::install();
        const QVector<QStringList> first = numberedLinePages(3, 10);
        QVector<QStringList> second = first;
        second[1][4].replace(QStringLiteral("p2l5b"), QStringLiteral("changed"));
        second[2][2].replace(QStringLiteral("p3l3a"), QStringLiteral("other"));
        firstFile_ = dir_.filePath(QStringLiteral("first.pdf"));
        secondFile_ = dir_.filePath(QStringLiteral("second.pdf"));
        QVERIFY(writeFile(firstFile_, textPdf(first)));
        QVERIFY(writeFile(secondFile_, textPdf(second)));
    }

    void comparisonByKeyboardAlone()
    {
        ServicesFixture services;
        services.chooser->pick(firstFile_, QStringLiteral("first.pdf"));
        services.chooser->pick(secondFile_, QStringLiteral("second.pdf"));
        AppRoot root(ServiceRegistry::instance());
        root.resize(1280, 860);
        root.show();
        root.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&root));
        auto *home = qobject_cast<HomeScreen *>(root.navigation()->widget(0));
        QVERIFY(home);
        if (!focused())
            home->setFocus(Qt::OtherFocusReason);
        QVERIFY(focused());

        // The home screen: both files chosen from their cards, then Compare.
        QVERIFY(tabTo(home->findChild<QWidget *>(QStringLiteral("firstDocumentCard"))));
        press(Qt::Key_Return);
        TRY_VERIFY(home->state().firstDocument.has_value());
        QVERIFY(tabTo(home->findChild<QWidget *>(QStringLiteral("secondDocumentCard"))));
        press(Qt::Key_Space);
        TRY_VERIFY(home->bothSelected());
        {
            const QStringList faults = accessiblewalk::faults(&root);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        }
        QVERIFY(tabTo(home->findChild<QWidget *>(QStringLiteral("compareButton"))));
        press(Qt::Key_Return);
        ComparisonWorkspace *workspace = nullptr;
        TRY_VERIFY((workspace = root.navigation()->findChild<ComparisonWorkspace *>()) &&
                   workspace->isVisible());
        TRY_VERIFY(workspace->firstController()->isLoaded() &&
                   workspace->secondController()->isLoaded());

        // Differences on, then the first two by F3.
        QToolButton *toggle = workspace->differencesBar()->toggleButton();
        QVERIFY(tabTo(toggle));
        press(Qt::Key_Space);
        TRY_VERIFY(workspace->differences()->state().enabled &&
                   workspace->differences()->count() >= 2);
        press(Qt::Key_F3);
        TRY_VERIFY(workspace->differences()->state().current == 0);
        press(Qt::Key_F3);
        TRY_VERIFY(workspace->differences()->state().current == 1);

        // A word of the first panel chosen with the caret, then highlighted from the menu.
        PdfViewer *viewer = workspace->firstViewer();
        QVERIFY(tabTo(viewer));
        press(Qt::Key_F7);
        TRY_VERIFY(viewer->caret()->position().has_value());
        // The caret starts on the page shown, where F3 left the panel.
        const int page = viewer->caret()->position()->page;
        QCOMPARE(page + 1, workspace->firstController()->view().currentPage());
        // To the second word's end, back to its start, then Shift to its end again.
        press(Qt::Key_Right, Qt::ControlModifier);
        press(Qt::Key_Right, Qt::ControlModifier);
        press(Qt::Key_Left, Qt::ControlModifier);
        press(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        TRY_VERIFY(viewer->selection().text() == QStringLiteral("p%1l1b").arg(page + 1));
        const QString word = viewer->selection().text();
        TRY_VERIFY(workspace->state().selectedText.has_value());
        press(Qt::Key_Menu);
        QCOMPARE(focused(),
                 viewer->selectionMenu()->markupButton(tandrel::pdf::MarkupKind::Highlight));
        press(Qt::Key_Return);
        TRY_VERIFY(workspace->firstController()->annotations().size() == 1);

        // Saved by the top bar's Save button, and there in the file.
        QVERIFY(
            tabTo(workspace->findChild<QToolButton *>(QStringLiteral("saveAnnotationsButton"))));
        press(Qt::Key_Return);
        TRY_VERIFY(!workspace->saving()->isSaving() && !workspace->saving()->hasUnsavedChanges());
        const auto saved = tandrel::pdf::PdfDocument::openFile(firstFile_);
        const QVector<tandrel::pdf::AnnotationInfo> notes = saved->allAnnotations();
        QCOMPARE(notes.size(), 1);
        QCOMPARE(notes.first().subtype, QStringLiteral("Highlight"));
        // Across the middle of the marked box, clear of the lines above and below.
        const QRectF box = notes.first().bounds;
        const auto text =
            saved->selectText(notes.first().page, QPointF(box.left() + 1, box.center().y()),
                              QPointF(box.right() - 1, box.center().y()));
        QCOMPARE(text.text.trimmed(), word);

        // Back home: the comparison is a history row a screen reader reads as a button.
        QVERIFY(tabTo(workspace->findChild<QToolButton *>(QStringLiteral("topBarBack"))));
        press(Qt::Key_Return);
        TRY_VERIFY(root.navigation()->currentWidget() == home);
        RecentComparisonsSection *recent = home->findChild<RecentComparisonsSection *>();
        TRY_VERIFY(recent->rows().size() == 1);
        QAccessibleInterface *row = QAccessible::queryAccessibleInterface(recent->rows().first());
        QCOMPARE(row->role(), QAccessible::Button);
        QVERIFY(row->text(QAccessible::Name).contains(QStringLiteral("first.pdf")));
        QVERIFY(row->text(QAccessible::Name).contains(QStringLiteral("second.pdf")));
        testwait::settle();
        const QStringList faults = accessiblewalk::faults(&root);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

private:
    QTemporaryDir dir_;
    QString firstFile_;
    QString secondFile_;
};

QTEST_MAIN(TestKeyboardScenario)
#include "tst_keyboard_scenario.moc"
