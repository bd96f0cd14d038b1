/*
 * Drives the toolkit's widgets in real windows with simulated keys and clicks, then checks where
 * things stand, what has the focus and what was painted. Qt Test calls the private slots one by
 * one; a slot with a twin ending in _data runs once for each row of that table, and QFETCH reads
 * the row by column name. Each test builds its own window or dialog on the stack, so the widgets
 * parented to it go when the slot returns. Palette and style sheet set on the application outlive
 * a window, so the test that changes them puts them back at its end.
 */
#include "platform/services/file_chooser.h"
#include "platform/toolkit/enter_activates.h"
#include "platform/toolkit/focus_ring.h"
#include "platform/toolkit/material_dialog.h"
#include "platform/toolkit/material_style.h"
#include "platform/toolkit/message_overlay.h"
#include "platform/toolkit/navigation_stack.h"
#include "platform/toolkit/top_bar.h"
#include "tests/common/test_wait.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

// The toolkit's bar and message: where the title sits and how texts are shown.
class ToolkitWidgetsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // hiddenActions must not exceed actions, because the test hides the button at index actions -
    // 1 - i. With 3 and 1 that is index 2; with 2 and 2 it is 1, then 0, which leaves no visible
    // action at all.
    void titleStaysCentredWhateverTheBarShows_data()
    {
        QTest::addColumn<bool>("back");
        QTest::addColumn<int>("actions");
        QTest::addColumn<int>("hiddenActions");
        QTest::newRow("title only") << false << 0 << 0;
        QTest::newRow("three actions") << false << 3 << 0;
        QTest::newRow("last action hidden") << false << 3 << 1;
        QTest::newRow("all actions hidden") << false << 2 << 2;
        QTest::newRow("back and one action") << true << 1 << 0;
        // Ends with one visible action beside the back button, like the row before, but gets there
        // by hiding two of three.
        QTest::newRow("back and hidden actions") << true << 3 << 2;
    }

    void titleStaysCentredWhateverTheBarShows()
    {
        QFETCH(bool, back);
        QFETCH(int, actions);
        QFETCH(int, hiddenActions);
        QWidget window;
        auto *bar = new TopBar(&window);
        bar->setTitle(QStringLiteral("Tandrel"));
        bar->setBackVisible(back);
        QList<QToolButton *> buttons;
        for (int i = 0; i < actions; ++i) {
            auto *button = new QToolButton;
            button->setFixedSize(40, 40);
            bar->addActionWidget(button);
            buttons.append(button);
        }
        // The bar is in no layout, so it gets its size by hand; the window is made just as large
        // to show all of it.
        bar->setGeometry(0, 0, 800, 64);
        window.resize(800, 64);
        window.show();
        // The actions are hidden only once the window is up, so the bar has to react to a change
        // and cannot merely start out right.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Hiding an action later (the clear button of an empty history) must move the title too.
        for (int i = 0; i < hiddenActions; ++i)
            buttons.at(actions - 1 - i)->hide();
        // The label is looked up by its object name. QVERIFY leaves the slot on a null result,
        // before the lines below use the pointer.
        auto *title = bar->findChild<QLabel *>(QStringLiteral("topBarTitle"));
        QVERIFY(title);
        // One pixel of tolerance covers whole-number rounding: a title 100 wide at x 350 has its
        // right edge at 449, so center() gives 399, while half of the 800 wide bar is 400.
        TRY_VERIFY2(qAbs(title->geometry().center().x() - bar->width() / 2) <= 1,
                    qPrintable(QStringLiteral("title centre %1 in a bar of %2")
                                   .arg(title->geometry().center().x())
                                   .arg(bar->width())));
        // Centring must not be paid for by squeezing: a title this short keeps the full width it
        // asks for.
        QVERIFY(title->width() >= title->sizeHint().width());
        // A hidden button keeps its last geometry, which the title may now rightly cover, so only
        // visible ones are compared.
        for (QToolButton *button : buttons)
            if (button->isVisible())
                QVERIFY(!button->geometry().intersects(title->geometry()));
    }

    // When title and actions compete for room, the title gives way: 200 letters in a bar 400 wide
    // would have two pixels each, even before the button takes its 40.
    void longTitleKeepsClearOfTheActions()
    {
        QWidget window;
        auto *bar = new TopBar(&window);
        bar->setTitle(QString(200, QLatin1Char('x')));
        auto *button = new QToolButton;
        button->setFixedSize(40, 40);
        bar->addActionWidget(button);
        bar->setGeometry(0, 0, 400, 64);
        window.resize(400, 64);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *title = bar->findChild<QLabel *>(QStringLiteral("topBarTitle"));
        // The button's corner is mapped into the bar's coordinates, since its own geometry is
        // relative to whatever parent the bar gave it. right() is the last column inside the
        // title, so a title ending at 349 beside a button starting at 350 passes.
        TRY_VERIFY(title->geometry().right() < button->mapTo(bar, QPoint(0, 0)).x());
        QVERIFY(title->geometry().left() >= 0);
        // Cut short at its end, whole in its tooltip and for the page.
        QVERIFY(title->text().endsWith(QChar(0x2026)));
        // The ellipsis alone proves too little: a text shortened for a wider label would end in
        // one and still be clipped. The shortened text has to fit the width the label has now.
        QVERIFY(title->fontMetrics().horizontalAdvance(title->text()) <= title->width());
        QCOMPARE(title->toolTip(), QString(200, QLatin1Char('x')));
        QCOMPARE(bar->title(), QString(200, QLatin1Char('x')));
    }

    // Tab shows where the focus went; a click moves it without a ring.
    // The back arrow is a picture in the text colour; a dark theme must not leave it black.
    void backArrowFollowsThePalette()
    {
        QWidget window;
        auto *bar = new TopBar(&window);
        bar->setBackVisible(true);
        window.resize(400, 64);
        window.show();
        // Asks the button for its icon anew on each call, so a change of palette between two calls
        // shows. It returns the darkest nearly opaque pixel, or white if there is none. White
        // would pass the dark theme's check below, but fails the light theme's, so an empty
        // picture is noticed there.
        auto arrowColour = [bar] {
            const QImage image = bar->backButton()->icon().pixmap(24, 24).toImage();
            QColor darkest = Qt::white;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // Transparent pixels usually read as black and would make every arrow look
                    // dark, so only nearly opaque ones count.
                    if (c.alpha() > 200 && c.lightness() < darkest.lightness())
                        darkest = c;
                }
            return darkest;
        };
        QPalette light = window.palette();
        light.setColor(QPalette::WindowText, Qt::black);
        // The palette is set on the window and not on the bar, so the arrow has to follow a colour
        // it inherits.
        window.setPalette(light);
        QVERIFY(arrowColour().lightness() < 60);
        QPalette dark = light;
        // This grey has a lightness of 230, well above the 180 asked for, while the black before
        // it has 0, below the limit of 60.
        dark.setColor(QPalette::WindowText, QColor(0xE6, 0xE6, 0xE6));
        window.setPalette(dark);
        QVERIFY2(arrowColour().lightness() > 180, "the arrow kept the light theme's colour");
    }

    // Hiding a page hides its children one by one; the ringed button among them must not
    // take the ring away while that walk still holds it (opening a page from the history
    // crashed this way).
    void hidingThePageOfTheRingedWidgetKeepsItsSiblingsWhole()
    {
        FocusRing::install();
        QWidget window;
        auto *page = new QWidget(&window);
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(20, 20, 20, 20);
        auto *first = new QPushButton(QStringLiteral("First"));
        auto *second = new QPushButton(QStringLiteral("Second"));
        auto *third = new QPushButton(QStringLiteral("Third"));
        column->addWidget(first);
        column->addWidget(second);
        column->addWidget(third);
        page->resize(200, 200);
        window.resize(240, 240);
        window.show();
        // Keyboard focus belongs to the active window, so being exposed is not enough before keys
        // are sent.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Gives Tab a known start. From First it goes to Second, the middle child, so hiding the
        // page still has Third to visit after the ringed button.
        first->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&window, Qt::Key_Tab);
        TRY_COMPARE(FocusRing::ringed(), second);
        page->hide();
        // Right after hide() no widget may count as ringed. The ring object itself is looked for
        // separately, as it may go only once the walk over the children is over.
        QVERIFY(!FocusRing::ringed());
        TRY_VERIFY(!page->findChild<FocusRing *>());
        // Showing the page visits the same children again; Third comes after the ringed button, so
        // it tells whether the list stayed whole.
        page->show();
        QVERIFY(third->isVisible());
    }

    void keyboardFocusShowsARing()
    {
        FocusRing::install();
        QWidget window;
        auto *row = new QHBoxLayout(&window);
        // The margins leave room inside the window for a ring that reaches beyond the buttons.
        row->setContentsMargins(20, 20, 20, 20);
        auto *first = new QPushButton(QStringLiteral("First"));
        auto *second = new QToolButton;
        second->setText(QStringLiteral("Second"));
        second->setFocusPolicy(Qt::StrongFocus);
        // A plain frame takes no focus by default and has no content to give it a size. Without
        // the policy Tab would pass it by, and without the minimum size there would be little to
        // put a ring around.
        auto *card = new QFrame;
        card->setFocusPolicy(Qt::StrongFocus);
        card->setMinimumSize(80, 60);
        row->addWidget(first);
        row->addWidget(second);
        row->addWidget(card);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Focus given by code is no key press, so it must not bring up a ring.
        first->setFocus(Qt::OtherFocusReason);
        QVERIFY(!FocusRing::ringed());

        QTest::keyClick(&window, Qt::Key_Tab);
        TRY_COMPARE(FocusRing::ringed(), second);
        auto *ring = window.findChild<FocusRing *>();
        QVERIFY(ring);
        QVERIFY(ring->geometry().contains(second->geometry()));
        // contains() also accepts an equal rectangle, so this second check makes sure the ring
        // reaches beyond the button on at least one side.
        QVERIFY(ring->geometry() != second->geometry());
        QTest::keyClick(&window, Qt::Key_Tab);
        TRY_COMPARE(FocusRing::ringed(), card);
        QTest::keyClick(&window, Qt::Key_Backtab);
        TRY_COMPARE(FocusRing::ringed(), second);
        // The ring is drawn: some pixel just outside the button takes the highlight colour.
        const QImage shot = window.grab().toImage();
        const QColor highlight = second->palette().color(QPalette::Highlight);
        // Three pixels out on each side. For a button whose top is at 20 the loop reads rows 17
        // and 18 from left to right and stops at the first exact match, so rounded corners or a
        // slightly different line position do not matter.
        const QRect around = second->geometry().adjusted(-3, -3, 3, 3);
        bool drawn = false;
        for (int x = around.left(); x <= around.right() && !drawn; ++x)
            drawn = shot.pixelColor(x, around.top()) == highlight ||
                    shot.pixelColor(x, around.top() + 1) == highlight;
        QVERIFY(drawn);

        QTest::mouseClick(first, Qt::LeftButton);
        TRY_VERIFY(!FocusRing::ringed());
        // The ring went because of how the focus moved, not because it was lost: the clicked
        // button has it.
        QVERIFY(first->hasFocus());
    }

    // Going back from a page that held the focus must not look like a Tab press: the page
    // below gets the focus without a ring around one of its buttons.
    void poppingAFocusedPageShowsNoRing()
    {
        FocusRing::install();
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *stack = new NavigationStack;
        column->addWidget(stack);
        auto *home = new QWidget;
        auto *homeColumn = new QVBoxLayout(home);
        auto *homeButton = new QPushButton(QStringLiteral("Home"));
        homeColumn->addWidget(homeButton);
        stack->push(home, {});
        window.resize(240, 240);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        auto *page = new QWidget;
        auto *pageColumn = new QVBoxLayout(page);
        auto *back = new QPushButton(QStringLiteral("Back"));
        pageColumn->addWidget(back);
        stack->push(page, {});
        // The mouse reason gives the page the focus without a ring, so a ring seen after pop() can
        // only come from going back.
        back->setFocus(Qt::MouseFocusReason);
        QVERIFY(back->hasFocus());

        stack->pop();
        // Lets waiting focus events run first; checked straight after pop(), a ring that comes up
        // a moment later would be missed.
        QCoreApplication::processEvents();
        QVERIFY(!FocusRing::ringed());
        // Which widget gets the focus is left open, but it must be one inside the window. With no
        // focus widget at all isAncestorOf() returns false, so lost focus fails here too.
        QVERIFY(window.isAncestorOf(QApplication::focusWidget()));
    }

    // Return and Enter press a focused button as Space does; a text field keeps its keys.
    void enterPressesTheFocusedButton_data()
    {
        // Qt has separate codes for the main Return key and the keypad's Enter, so handling one
        // does not cover the other.
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(int, key);
        EnterActivates::install();
        QWidget window;
        auto *row = new QHBoxLayout(&window);
        auto *tool = new QToolButton(&window);
        auto *push = new QPushButton(QStringLiteral("Go"), &window);
        auto *field = new QLineEdit(&window);
        // The casts give the braced list a single element type; from three different pointer types
        // none could be deduced.
        for (QWidget *w : {static_cast<QWidget *>(tool), static_cast<QWidget *>(push),
                           static_cast<QWidget *>(field)})
            row->addWidget(w);
        tool->setFocusPolicy(Qt::StrongFocus);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy toolClicked(tool, &QToolButton::clicked);
        QSignalSpy pushClicked(push, &QPushButton::clicked);
        tool->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tool, Qt::Key(key));
        TRY_COMPARE(toolClicked.size(), 1);
        push->setFocus(Qt::TabFocusReason);
        QTest::keyClick(push, Qt::Key(key));
        TRY_COMPARE(pushClicked.size(), 1);
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key(key));
        // The field got the same key, and neither button may have taken it: one click each from
        // before still makes 2.
        QCOMPARE(toolClicked.size() + pushClicked.size(), 2);
    }

    // The frame the dialogs stand on: asked, the default button has the focus and Enter presses
    // it; Enter in a field presses the default too, Enter on another button presses that one
    // without making it the default, and Escape rejects. A second default replaces the first.
    void dialogAnswersEnterWithItsDefault_data()
    {
        // focus names the widget to move to before the key is sent; answer is the object name of
        // the button expected to be clicked, or "rejected".
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("answer");
        QTest::newRow("Enter, as asked") << QString() << int(Qt::Key_Return) << "ok";
        QTest::newRow("Enter in the field") << "field" << int(Qt::Key_Return) << "ok";
        QTest::newRow("Enter on another button") << "other" << int(Qt::Key_Enter) << "other";
        QTest::newRow("Escape") << "field" << int(Qt::Key_Escape) << "rejected";
    }
    void dialogAnswersEnterWithItsDefault()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, answer);
        EnterActivates::install();
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *dialog = new MaterialDialog(&window, QStringLiteral("dialog"), QStringLiteral("Go"));
        auto *field = new QLineEdit(dialog);
        dialog->body()->addWidget(field);
        QPushButton *other = dialog->addLeadingButton(QStringLiteral("other"), QStringLiteral("O"));
        dialog->addCancelButton(QStringLiteral("Cancel"));
        QPushButton *first = dialog->addButton(QStringLiteral("first"), QStringLiteral("F"),
                                               MaterialDialog::ButtonLook::Filled);
        QPushButton *ok = dialog->addButton(QStringLiteral("ok"), QStringLiteral("OK"),
                                            MaterialDialog::ButtonLook::Filled);
        dialog->setDefaultButton(first);
        dialog->setDefaultButton(ok);
        QVERIFY(!first->isDefault());
        QStringList answers;
        // Each handler copies b, as the loop variable is gone by the time a click comes.
        for (QPushButton *b : {other, first, ok})
            connect(b, &QPushButton::clicked, [&answers, b] { answers.append(b->objectName()); });
        connect(dialog, &QDialog::rejected,
                [&answers] { answers.append(QStringLiteral("rejected")); });

        // The dialog must not block here: the steps below send it keys from this same function.
        dialog->ask();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        TRY_VERIFY(ok->hasFocus());
        // Any other value leaves the focus where ask() put it, on the default button.
        if (focus == QLatin1String("field"))
            field->setFocus(Qt::TabFocusReason);
        else if (focus == QLatin1String("other"))
            other->setFocus(Qt::TabFocusReason);
        // The key goes to the widget that has the focus, as a typed one would, so the field or
        // button sees it before the dialog does.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        // Comparing the whole list also catches a key that gives two answers, such as "other"
        // followed by "ok".
        TRY_COMPARE(answers, QStringList{answer});
        // In a QDialog an auto-default button becomes the default while it has the focus. The row
        // that focuses the other button shows that this does not happen here.
        QVERIFY(ok->isDefault());
        QVERIFY(!other->isDefault());
        // The window is the dialog's parent, but a deleted child takes itself off its parent's
        // list, so it is not deleted twice.
        delete dialog;
    }

    // Leading buttons stand at the row's start, the others at its end in the order added; a
    // scrolling body is read by the dialog's title, also once the language retitled it.
    void dialogRowAndBodyFollowTheFrame()
    {
        MaterialDialog dialog(nullptr, QStringLiteral("dialog"), QStringLiteral("Colours"));
        QPushButton *cancel = dialog.addCancelButton(QStringLiteral("Cancel"));
        // Added after Cancel, yet expected to its left: the place comes from the kind of button
        // and not from the order of the calls.
        QPushButton *discard =
            dialog.addLeadingButton(QStringLiteral("discard"), QStringLiteral("D"));
        QPushButton *save = dialog.addButton(QStringLiteral("save"), QStringLiteral("Save"),
                                             MaterialDialog::ButtonLook::Filled);
        QVBoxLayout *content = dialog.scrollingBody();
        content->addWidget(new QLabel(QStringLiteral("text"), content->parentWidget()));
        dialog.resize(600, 300);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(discard->x(), 24);
        QVERIFY(discard->geometry().right() < cancel->x());
        QVERIFY(cancel->geometry().right() < save->x());
        // right() is x + width - 1, hence the extra 1: in a dialog 600 wide, with 24 of margin,
        // the last column of the button is 575.
        QCOMPARE(save->geometry().right(), dialog.width() - 24 - 1);
        QCOMPARE(dialog.scrollArea()->accessibleName(), QStringLiteral("Colours"));
        dialog.setTitle(QStringLiteral("Farben"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Farben"));
        QCOMPARE(dialog.heading()->text(), QStringLiteral("Farben"));
        QCOMPARE(dialog.scrollArea()->accessibleName(), QStringLiteral("Farben"));
    }

    void completionListIsReadable_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    // The file chooser's completion list is a window of its own: it must not come out black.
    void completionListIsReadable()
    {
        QFETCH(bool, dark);
        const MaterialTheme theme = makeTheme(0xFF2196F3, dark);
        // Palette and style sheet go on the application, because a popup that is its own window
        // would not take them from the test's window.
        QApplication::setPalette(theme.palette());
        qApp->setStyleSheet(theme.styleSheet());
        QWidget window;
        window.resize(800, 600);
        window.show();
        DialogFileChooser chooser;
        bool answered = false;
        chooser.pickFile(&window, {QStringLiteral("pdf")},
                         [&](const FileChooser::Result &) { answered = true; });
        auto *dialog = window.findChild<QFileDialog *>();
        QVERIFY(dialog);
        auto *completer = dialog->findChild<QCompleter *>();
        if (!completer)
            QSKIP("the platform's own file dialog has no completion list of ours");
        QAbstractItemView *popup = completer->popup();
        // The popup is never opened here: it gets a size and grab() paints it as it is. The pixel
        // is read at mid-width, ten rows above the bottom, which is background as long as the list
        // is short.
        popup->resize(240, 120);
        const QImage shot = popup->grab().toImage();
        const QColor background = shot.pixelColor(shot.width() / 2, shot.height() - 10);
        const QColor expected = theme.scheme.surfaceContainer;
        QVERIFY2(qAbs(background.red() - expected.red()) <= 2 &&
                     qAbs(background.green() - expected.green()) <= 2 &&
                     qAbs(background.blue() - expected.blue()) <= 2,
                 qPrintable(background.name() + " instead of " + expected.name()));
        // Rejecting must still bring an answer. Waiting for it also means the callback, which
        // holds a reference to the local answered, has run while that variable exists.
        dialog->reject();
        TRY_VERIFY(answered);
        // Both settings belong to the application and would otherwise colour the tests that run
        // after this one.
        qApp->setStyleSheet({});
        QApplication::setPalette(QPalette());
    }

    // A text that brings its own mark gets no icon beside it: the mark would show twice.
    void aMarkedMessageHasNoSecondIcon_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("icon");
        QTest::newRow("plain") << "Saved" << true;
        QTest::newRow("check mark") << "✅ Annotations saved to PDF!" << false;
        QTest::newRow("cross") << "❌ Error saving annotations" << false;
    }
    void aMarkedMessageHasNoSecondIcon()
    {
        QFETCH(QString, text);
        QFETCH(bool, icon);
        QWidget window;
        window.resize(600, 400);
        window.show();
        // The icon is asked for in every row, so whether it shows depends on the text alone.
        MessageOverlay::show(&window, text, QColor(MessageOverlay::Green), 4000,
                             QStringLiteral("check_circle"));
        auto *mark =
            MessageOverlay::of(&window)->findChild<QLabel *>(QStringLiteral("messageIcon"));
        QVERIFY(mark);
        // isVisibleTo() tells whether the label would show along with the window, so the answer
        // does not depend on the window being on screen yet.
        QCOMPARE(mark->isVisibleTo(&window), icon);
    }

    // A file name is shown as it is, never read as markup.
    void messageTextIsPlain()
    {
        QWidget window;
        window.resize(600, 400);
        window.show();
        const QString text = QStringLiteral("Cannot open a<i>b.pdf");
        MessageOverlay::show(&window, text, QColor(MessageOverlay::Red), 4000);
        MessageOverlay *overlay = MessageOverlay::of(&window);
        QVERIFY(overlay);
        auto *label = overlay->findChild<QLabel *>(QStringLiteral("messageText"));
        QVERIFY(label);
        // The format is checked besides the text because text() returns the string as it was set,
        // even when the label draws it as markup: "a<i>b.pdf" would compare equal and still appear
        // without its tag.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), text);
    }
};

// Supplies main() with a QApplication and runs the slots. The moc output is included after it
// because a class with Q_OBJECT defined in a source file needs its generated code in the same
// unit.
QTEST_MAIN(ToolkitWidgetsTest)
#include "toolkit_widgets_test.moc"
