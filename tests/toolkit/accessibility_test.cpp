// The toolkit's part in reading and driving the application without a mouse: icon buttons
// named by their tooltips, hand-drawn widgets with roles and values, names without emoji,
// Tab through regions in screen order, and a dialog's default button taking the focus.
#include "platform/toolkit/accessibility.h"
#include "platform/toolkit/enter_activates.h"
#include "platform/toolkit/focus_ring.h"
#include "platform/toolkit/tab_order.h"
#include "tests/common/test_wait.h"

#include <QAccessibleValueInterface>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

// Builds small windows in place and needs no settings or services. What the tests share is the set
// of helpers installed once for the whole application.
class AccessibilityTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this once before the first test. The helpers have to be in place before the
    // widgets below get their tooltips, roles and focus.
    void initTestCase()
    {
        Accessibility::install();
        EnterActivates::install();
        FocusRing::install();
    }

    void iconButtonsReadTheirTooltip()
    {
        QWidget window;
        auto *icon = new QToolButton(&window);
        auto *texted = new QToolButton(&window);
        texted->setText(QStringLiteral("Open"));
        auto *named = new QToolButton(&window);
        named->setAccessibleName(QStringLiteral("Given"));
        auto *made = new QToolButton(&window); // its tip set before it is made known
        // All four get the same tooltip, so any difference in their names comes from the text or
        // the accessible name set above.
        for (QToolButton *b : {icon, texted, named, made})
            b->setToolTip(QStringLiteral("Zoom In"));
        // Asking has an effect of its own: the first query creates the widget's accessible
        // interface, and Qt keeps it. That is why the button "made" is not queried until its
        // tooltip has been emptied.
        auto name = [](QWidget *w) {
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        };
        // These three show the precedence: a given accessible name wins over the button's text,
        // and the text over the tooltip.
        QCOMPARE(name(icon), QStringLiteral("Zoom In"));
        QCOMPARE(name(texted), QStringLiteral("Open"));
        QCOMPARE(name(named), QStringLiteral("Given"));
        // The name follows the tooltip (a new state, a new language) ...
        icon->setToolTip(QStringLiteral("Vergrößern"));
        QCOMPARE(name(icon), QStringLiteral("Vergrößern"));
        // ... until the page names the button itself, and goes with an emptied tooltip.
        made->setToolTip(QString());
        // The name must be empty and not a left-over "Zoom In" copied while the tooltip was still
        // set.
        QCOMPARE(name(made), QString());
        icon->setAccessibleName(QStringLiteral("Own"));
        icon->setToolTip(QStringLiteral("Later"));
        QCOMPARE(name(icon), QStringLiteral("Own"));
        auto *rich = new QToolButton(&window);
        // Markup in a tooltip is meant for the eye, so the name is the plain text without the
        // tags.
        rich->setToolTip(QStringLiteral("<b>Bold</b> tip"));
        QCOMPARE(name(rich), QStringLiteral("Bold tip"));
    }

    void handDrawnWidgetsHaveRolesAndValues()
    {
        QWidget window;
        auto *divider = new QWidget(&window);
        // A plain QWidget has no role or value of its own that would tell a screen reader it is a
        // slider, so the widget states them itself.
        Accessibility::setRole(divider, QAccessible::Slider);
        divider->setAccessibleName(QStringLiteral("Divider"));
        // The arguments are the current value, the minimum and the maximum: 40 in a range of 0 to
        // 100.
        Accessibility::setValue(divider, 40, 0, 100);
        auto *card = new QWidget(&window);
        Accessibility::setRole(card, QAccessible::Button);
        // The focusable state checked below comes from this policy; the Button role alone does not
        // make a widget take focus.
        card->setFocusPolicy(Qt::StrongFocus);
        auto *column = new QVBoxLayout(card);
        column->addWidget(new QLabel(QStringLiteral("First PDF"), card));
        column->addWidget(new QLabel(QStringLiteral("a.pdf"), card));
        auto *hidden = new QLabel(QStringLiteral("Problem"), card);
        // The window is never shown, so none of the labels is on screen. What sets this one apart
        // is the explicit hide(), and it must keep "Problem" out of the card's name.
        hidden->hide();
        column->addWidget(hidden);

        QAccessibleInterface *slider = QAccessible::queryAccessibleInterface(divider);
        QCOMPARE(slider->role(), QAccessible::Slider);
        QVERIFY(slider->valueInterface());
        QCOMPARE(slider->valueInterface()->currentValue().toDouble(), 40.0);
        QCOMPARE(slider->valueInterface()->maximumValue().toDouble(), 100.0);
        // The value is read again through the interface obtained earlier, so it has to be live and
        // not a copy taken at the first query.
        Accessibility::setValue(divider, 55, 0, 100);
        QCOMPARE(slider->valueInterface()->currentValue().toDouble(), 55.0);

        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(card);
        QCOMPARE(button->role(), QAccessible::Button);
        QVERIFY(button->state().focusable);
        // A card without a name of its own reads as the texts it shows.
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("First PDF, a.pdf"));
    }

    void namesLeaveEmojiOut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        // A flag is made of two code points. Both go, and so does the space after them, so the
        // name begins with the D.
        QTest::newRow("flag") << QStringLiteral("\U0001F1E9\U0001F1EA Deutsch")
                              << QStringLiteral("Deutsch");
        // The digit has to stay, although Unicode gives plain digits the Emoji property too; a
        // test for that property alone would drop the 3.
        QTest::newRow("check mark") << QStringLiteral("✅ 3 annotations cleared!")
                                    << QStringLiteral("3 annotations cleared!");
        // A zero width joiner (U+200D) ties two emoji into one picture. The whole sequence goes,
        // and of the spaces on either side one remains.
        QTest::newRow("joined emoji")
            << QStringLiteral("Hi 👩\u200D💻 there") << QStringLiteral("Hi there");
        // Letters and the middle dot outside ASCII stay, so removing everything beyond ASCII would
        // be wrong.
        QTest::newRow("letters kept")
            << QStringLiteral("İlk PDF: ağaç.pdf · ß") << QStringLiteral("İlk PDF: ağaç.pdf · ß");
    }
    void namesLeaveEmojiOut()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QCOMPARE(Accessibility::withoutEmoji(text), name);
    }

    void tabPassesRegionsInTurn()
    {
        QWidget window;
        auto *page = new QVBoxLayout(&window);
        // Made in the order a page typically makes them: the bottom bar before the top bar.
        auto *bottom = new QWidget(&window);
        auto *top = new QWidget(&window);
        auto *bottomRow = new QHBoxLayout(bottom);
        auto *topRow = new QHBoxLayout(top);
        auto *next = new QPushButton(QStringLiteral("Next"), bottom);
        auto *field = new QLineEdit(&window);
        auto *back = new QToolButton(top);
        auto *zoom = new QToolButton(top);
        auto *label = new QLabel(QStringLiteral("x"), top);
        bottomRow->addWidget(next);
        topRow->addWidget(back);
        topRow->addWidget(label);
        topRow->addWidget(zoom);
        back->setFocusPolicy(Qt::StrongFocus);
        zoom->setFocusPolicy(Qt::StrongFocus);
        page->addWidget(top);
        page->addWidget(field);
        page->addWidget(bottom);
        // Regions are taken in the order given and their contents in layout order. The label is
        // left out because it takes no focus, and the field, a region without children to visit,
        // stands for itself.
        QCOMPARE(TabOrder::focusable({top, field, bottom}),
                 (QList<QWidget *>{back, zoom, field, next}));
        // Qt's own order follows creation, which would give zoom, next, field, back when starting
        // from the back button. The chain puts the field before the bottom bar.
        TabOrder::chain({top, field, bottom});
        window.show();
        // Key focus exists only in an active window, so the window is activated and awaited before
        // the first Tab.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        back->setFocus(Qt::TabFocusReason);
        QList<QWidget *> order;
        // Four stops and four presses: the last one must come back to the back button, which shows
        // that the chain is closed.
        for (int i = 0; i < 4; ++i) {
            // The key goes to whichever widget has the focus now, as a real keyboard's would.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order.append(QApplication::focusWidget());
        }
        QCOMPARE(order, (QList<QWidget *>{zoom, field, next, back}));
    }

    // A question goes straight to its default button, while a dialog with a text field leaves the
    // focus in the field.
    void dialogFocusesItsDefaultButton_data()
    {
        QTest::addColumn<bool>("withField");
        QTest::newRow("question") << false;
        QTest::newRow("with a text field") << true;
    }
    void dialogFocusesItsDefaultButton()
    {
        QFETCH(bool, withField);
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *dialog = new QDialog(&window);
        // The dialog deletes itself once closed, so it is made on the heap and not used after
        // reject().
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        auto *row = new QHBoxLayout(dialog);
        QLineEdit *field = withField ? new QLineEdit(dialog) : nullptr;
        if (field)
            row->addWidget(field);
        auto *cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
        // Push buttons in a QDialog are auto-default from the start, and Cancel comes first in the
        // row. Switching it off leaves Delete as the button the dialog makes its default.
        cancel->setAutoDefault(false);
        auto *remove = new QPushButton(QStringLiteral("Delete"), dialog);
        row->addWidget(cancel);
        row->addWidget(remove);
        QSignalSpy removed(remove, &QPushButton::clicked);
        QSignalSpy cancelled(cancel, &QPushButton::clicked);
        // open() returns at once, so the test can go on; exec() would block here until the dialog
        // closed.
        dialog->open();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        // The focus may move in events handled after the window becomes active, so these are let
        // through before the checks.
        testwait::settle();
        if (field) {
            // The default button must not pull the focus away from the field. This row ends here,
            // because the checks on Return concern the button.
            QVERIFY(field->hasFocus());
            dialog->reject();
            return;
        }
        TRY_VERIFY(remove->hasFocus());
        // The focus came without a mouse or a Tab press, yet the ring must mark the button so that
        // the user sees what Return will do.
        QCOMPARE(FocusRing::ringed(), remove);
        // Return has to press the focused button exactly once. Both spies are checked, so a press
        // that landed on Cancel would show.
        QTest::keyClick(remove, Qt::Key_Return);
        TRY_COMPARE(removed.size(), 1);
        QCOMPARE(cancelled.size(), 0);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
