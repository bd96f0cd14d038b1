/*
 * Drives the language menu, the appearance button and the appearance dialog through real widgets,
 * and compares what they show with what reaches the preferences store. A test seeds the store
 * through start(), builds a control over the fixture's shared locale or theme settings, acts on
 * it, then reads the control, the settings and the recorded writes. Saves finish later than the
 * action that starts them, so checks on stored values retry or settle first. The fixture and the
 * bound AppStrings outlive a single test body, which is why cleanup() drops both.
 */
#include "tests/home/home_test_support.h"

#include "app/settings/appearance_button.h"
#include "app/settings/appearance_dialog.h"
#include "app/settings/language_menu.h"
#include "app/settings/visual_theme.h"
#include "platform/toolkit/material_style.h"
#include "tests/common/test_wait.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QtTest>

// The language menu, the appearance button and the appearance dialog over
// in-memory preferences.
class TestAppearanceControls : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServicesFixture> services_;

    // Every test calls this before it uses ServicesFixture::locale() or theme(). The assignment
    // builds the new fixture before it destroys one still held, so a second call within one test
    // would let two overlap for a moment; cleanup() leaves the pointer null between tests.
    void start(const QVariantMap &stored = {})
    {
        services_ = std::make_unique<ServicesFixture>(stored);
    }
    // Keeps the menu's order, so comparing the list also checks the order of the entries.
    static QStringList entryTexts(const LanguageMenu &menu)
    {
        QStringList texts;
        for (int i = 0; i < menu.count(); ++i)
            texts.append(menu.itemText(i));
        return texts;
    }
    // One flag per button in list order. Comparing the whole list proves both that the right
    // button is on and that its neighbours are off: {false, true, false} is the second of three
    // and no other.
    static QList<bool> checked(const QList<QToolButton *> &buttons)
    {
        QList<bool> result;
        for (auto *b : buttons)
            result.append(b->isChecked());
        return result;
    }
    // A separate overload because a QList of QToolButton pointers does not convert to a QList of
    // QPushButton pointers, although the loop is the same.
    static QList<bool> checked(const QList<QPushButton *> &buttons)
    {
        QList<bool> result;
        for (auto *b : buttons)
            result.append(b->isChecked());
        return result;
    }

    // The width the closed menu gives its label, and the width the label needs.
    static int labelRoom(const LanguageMenu &menu)
    {
        QStyleOptionComboBox option;
        // initFrom() fills in the general widget state such as rectangle, font metrics and
        // palette. The combo box fields below must be set by hand, because QComboBox's own
        // initStyleOption() is protected.
        option.initFrom(&menu);
        option.editable = false;
        option.currentText = menu.currentText();
        option.frame = menu.hasFrame();
        // Asks the style in force, including an application style sheet, for the edit field; what
        // the frame and the arrow take up is thereby left out of the width.
        return menu.style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &menu)
            .width();
    }
    static int labelWidth(const LanguageMenu &menu)
    {
        return menu.fontMetrics().horizontalAdvance(menu.currentText());
    }

private Q_SLOTS:
    // QtTest runs this after each test function and each data row, also when a check failed, so
    // the next one starts without a fixture and without bound texts.
    void cleanup()
    {
        services_.reset();
        AppStrings::init(nullptr);
    }

    // The selected column is an index into the codes en, tr, de, so 2 stands for German and -1 for
    // no current entry.
    void languageMenuEntries_data()
    {
        QTest::addColumn<QString>("interfaceLanguage");
        // A QVariant rather than a string, so that an invalid value can mean that nothing is
        // stored at all, which differs from a stored empty code.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("selected");
        // With no saved choice the interface follows the system, and so does the menu.
        QTest::newRow("none chosen, German from the system")
            << "de" << QVariant() << QStringList{"🇬🇧 Englisch", "🇹🇷 Türkisch", "🇩🇪 Deutsch"} << 2;
        QTest::newRow("none chosen, Turkish from the system")
            << "tr" << QVariant() << QStringList{"🇬🇧 İngilizce", "🇹🇷 Türkçe", "🇩🇪 Almanca"} << 1;
        QTest::newRow("none chosen, English from the system")
            << "en" << QVariant() << QStringList{"🇬🇧 English", "🇹🇷 Turkish", "🇩🇪 German"} << 0;
        // Interface and stored language differ here on purpose: the texts must follow the first
        // and the selection the second. English texts with a stored "tr" give index 1.
        QTest::newRow("English") << "en" << QVariant("tr")
                                 << QStringList{"🇬🇧 English", "🇹🇷 Turkish", "🇩🇪 German"} << 1;
        QTest::newRow("Turkish") << "tr" << QVariant("de")
                                 << QStringList{"🇬🇧 İngilizce", "🇹🇷 Türkçe", "🇩🇪 Almanca"} << 2;
        // The code "xx" is in no entry, so the menu must show no selection and not fall back to
        // the interface language at index 0.
        QTest::newRow("unsupported code selects nothing")
            << "en" << QVariant("xx") << QStringList{"🇬🇧 English", "🇹🇷 Turkish", "🇩🇪 German"} << -1;
    }

    void languageMenuEntries()
    {
        QFETCH(QString, interfaceLanguage);
        QFETCH(QVariant, stored);
        QVariantMap prefs;
        // An invalid variant stays out of the map, so the store really lacks the key in the "none
        // chosen" rows.
        if (stored.isValid())
            prefs.insert("app_locale", stored);
        start(prefs);
        // The texts are bound before the menu is built, so that its entries are in the interface
        // language from the start.
        AppStrings::init(AppLocalizations::load(interfaceLanguage));
        LanguageMenu menu(ServicesFixture::locale());
        QTEST(entryTexts(menu), "texts");
        QTEST(menu.currentIndex(), "selected");
        QCOMPARE(LanguageMenu::codes(), (QStringList{"en", "tr", "de"}));
    }

    // A theme or palette change re-polishes the closed menu; it must still fit its label.
    void languageMenuFitsItsLabelAfterAThemeChange()
    {
        start();
        // Sets both palette and style sheet on the application. A new application style sheet
        // makes Qt polish the existing widgets again, which is the moment under test.
        const auto apply = [](VisualTheme palette, bool dark) {
            const MaterialTheme theme = makeTheme(visualThemeSeed(palette), dark);
            QApplication::setPalette(theme.palette());
            qApp->setStyleSheet(theme.styleSheet());
        };
        // A first theme is in place before the menu exists, so the loop further down tests changes
        // of theme and not the first styling.
        apply(VisualTheme::blue, false);
        QWidget bar;
        auto *row = new QHBoxLayout(&bar);
        // Created without a parent; addWidget() hands it to the bar, which deletes it at the end
        // of the test.
        auto *menu = new LanguageMenu(ServicesFixture::locale());
        // The stretch takes the spare width of the 600 px bar and leaves the menu near its own
        // size hint. A menu that filled the bar would have room enough even if it asked for too
        // little.
        row->addStretch();
        row->addWidget(menu);
        bar.resize(600, 64);
        bar.show();
        // Before the window is exposed, the layout may not yet have given the menu its real width.
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QVERIFY2(labelRoom(*menu) >= labelWidth(*menu),
                 qPrintable(QStringLiteral("%1 px for a label of %2 px")
                                .arg(labelRoom(*menu))
                                .arg(labelWidth(*menu))));
        // Starting from blue and light, each step changes both the colour seed and the brightness:
        // sunset dark, forest light, pastel dark.
        for (auto [palette, dark] :
             {std::pair{VisualTheme::sunset, true}, std::pair{VisualTheme::forest, false},
              std::pair{VisualTheme::pastel, true}}) {
            apply(palette, dark);
            // Retried, because a changed size hint reaches the geometry through layout events that
            // are handled later.
            TRY_VERIFY2(labelRoom(*menu) >= labelWidth(*menu),
                        qPrintable(QStringLiteral("%1 px for a label of %2 px")
                                       .arg(labelRoom(*menu))
                                       .arg(labelWidth(*menu))));
        }
        // Palette and style sheet belong to the application and cleanup() does not touch them, so
        // they are put back here for the tests that follow.
        qApp->setStyleSheet({});
        QApplication::setPalette(QPalette());
    }

    void choosingALanguage_data()
    {
        QTest::addColumn<bool>("writeFails");
        QTest::newRow("saved") << false;
        QTest::newRow("write fails") << true;
    }

    void choosingALanguage()
    {
        QFETCH(bool, writeFails);
        start();
        // Set after start(), which creates the store, and before the pick, so the one save this
        // test causes meets the flag.
        services_->prefs->failWrites = writeFails;
        LanguageMenu menu(ServicesFixture::locale());
        QSignalSpy changed(ServicesFixture::locale().get(), &LocaleSettings::changed);
        // Qt emits activated() for a user's pick but not for setCurrentIndex(). The two calls
        // together imitate choosing entry 1, "tr".
        menu.setCurrentIndex(1);
        Q_EMIT menu.activated(1);
        // Until the save reports, the menu keeps the held language.
        QCOMPARE(menu.currentIndex(), 0);
        // The count reaches 1 in the failing row too, so it counts attempts and says nothing about
        // success.
        TRY_COMPARE(services_->prefs->writeCount, 1);
        // Lets the outcome of the save reach the settings and the menu. Without it, the zero count
        // in the failing row could pass merely because the signal was still to come.
        testwait::settle();
        if (writeFails) {
            QCOMPARE(changed.count(), 0);
            // Nothing was stored before, so after a failed save the choice must be unset again and
            // not hold the refused "tr".
            QVERIFY(!ServicesFixture::locale()->locale());
            QCOMPARE(menu.currentIndex(), 0);
        } else {
            QCOMPARE(changed.count(), 1);
            QCOMPARE(services_->prefs->values.value("app_locale").toString(), QStringLiteral("tr"));
            QCOMPARE(menu.currentIndex(), 1);
        }
    }

    // Each tooltip names the stored mode and the next one in the ring system, light, dark and back
    // to system.
    void appearanceButtonShowsTheMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("system") << "system"
                                << "System Theme (Switch to light)";
        QTest::newRow("light") << "light"
                               << "Light Theme (Switch to dark)";
        QTest::newRow("dark") << "dark"
                              << "Dark Theme (Switch to system)";
    }

    void appearanceButtonShowsTheMode()
    {
        QFETCH(QString, mode);
        start({{"app_theme_mode", mode}});
        QWidget window;
        auto *button = new AppearanceButton(ServicesFixture::theme(), &window);
        QTEST(button->toolTip(), "tooltip");
        QCOMPARE(button->property("themeMode").toString(), mode);

        // Pressing it opens the dialog and changes nothing.
        window.show();
        button->click();
        // The dialog is looked up among the window's descendants, so the button has to create it
        // inside the tree of the window it belongs to.
        auto *dialog = window.findChild<AppearanceDialog *>();
        QVERIFY(dialog);
        TRY_VERIFY(dialog->isVisible());
        QCOMPARE(themeModeName(ServicesFixture::theme()->themeMode()), mode);
        QCOMPARE(services_->prefs->writeCount, 0);
        dialog->closeButton()->click();
        QVERIFY(!dialog->isVisible());
    }

    void clickOutsideClosesTheDialog()
    {
        start();
        QWidget window;
        // Large enough to leave a spot beside the dialog that still lies inside the window.
        window.resize(600, 600);
        auto *button = new AppearanceButton(ServicesFixture::theme(), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        button->click();
        auto *dialog = window.findChild<AppearanceDialog *>();
        TRY_VERIFY(dialog && dialog->isVisible());
        // Closing may either hide or delete the dialog. The guard turns null on deletion, so the
        // wait below accepts both and never reads a dangling pointer.
        QPointer<AppearanceDialog> guard(dialog);
        // Both geometries are in screen coordinates, so the difference is a position within the
        // window, moved 10 px up and left of the dialog's corner. A dialog at (300, 250) over a
        // window at (100, 100) gives (190, 140).
        const QPoint outside =
            dialog->geometry().topLeft() - window.geometry().topLeft() - QPoint(10, 10);
        // Sent to the native window and not to a widget, so Qt routes the press as it would a real
        // one, modal and popup handling included.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, outside);
        TRY_VERIFY(!guard || !guard->isVisible());
        QCOMPARE(services_->prefs->writeCount, 0);
    }

    void followingButtonTracksChangesAndTheOtherWaitsForRefresh()
    {
        start();
        AppearanceButton following(ServicesFixture::theme());
        // Both buttons share one theme object; the update mode is the sole difference between
        // them.
        AppearanceButton onRefresh(ServicesFixture::theme(), nullptr,
                                   AppearanceButton::Updates::onRefresh);
        ServicesFixture::theme()->setThemeMode(ThemeMode::dark);
        // Checked without waiting: the new mode is held and announced within setThemeMode(),
        // whatever becomes of the save.
        QCOMPARE(following.toolTip(), QStringLiteral("Dark Theme (Switch to system)"));
        QCOMPARE(onRefresh.toolTip(), QStringLiteral("System Theme (Switch to light)"));
        onRefresh.refresh();
        QCOMPARE(onRefresh.toolTip(), QStringLiteral("Dark Theme (Switch to system)"));
    }

    void dialogShowsAndChangesTheSettings()
    {
        start();
        AppStrings::init(AppLocalizations::load(QStringLiteral("de")));
        AppearanceDialog dialog(ServicesFixture::theme());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Erscheinungsbild"));
        // With an empty store the first toggle (system) and the first chip (blue) are on.
        QCOMPARE(checked(dialog.modeButtons()), (QList<bool>{true, false, false}));
        QCOMPARE(checked(dialog.chips()), (QList<bool>{true, false, false, false, false}));
        QCOMPARE(dialog.chips().first()->text(), QStringLiteral("Blau (Standard)"));
        // The toggle tooltips are the same in every language.
        QStringList tips;
        for (auto *b : dialog.modeButtons())
            tips.append(b->toolTip());
        QCOMPARE(tips, (QStringList{"System", "Light", "Dark"}));

        dialog.modeButtons().at(1)->click();
        QCOMPARE(ServicesFixture::theme()->themeMode(), ThemeMode::light);
        QCOMPARE(checked(dialog.modeButtons()), (QList<bool>{false, true, false}));
        // The settings change at once, as the two checks above show, while the stored value
        // follows later and has to be awaited.
        TRY_COMPARE(services_->prefs->values.value("app_theme_mode").toString(),
                    QStringLiteral("light"));

        // Pressing the selected toggle or chip changes and writes nothing.
        const int writes = services_->prefs->writeCount;
        dialog.modeButtons().at(1)->click();
        dialog.chips().at(0)->click();
        // A needless write would arrive late, so the count is compared after things have settled.
        testwait::settle();
        QCOMPARE(services_->prefs->writeCount, writes);
        QCOMPARE(checked(dialog.modeButtons()), (QList<bool>{false, true, false}));
        QCOMPARE(checked(dialog.chips()), (QList<bool>{true, false, false, false, false}));

        // Chip 3 is forest. Theme and mode are stored under separate keys, so this leaves the
        // light mode alone.
        dialog.chips().at(3)->click();
        QCOMPARE(ServicesFixture::theme()->visualTheme(), VisualTheme::forest);
        QCOMPARE(checked(dialog.chips()), (QList<bool>{false, false, false, true, false}));
        TRY_COMPARE(services_->prefs->values.value("app_visual_theme").toString(),
                    QStringLiteral("forest"));

        // A change made elsewhere shows in the open dialog.
        ServicesFixture::theme()->setThemeMode(ThemeMode::dark);
        QCOMPARE(checked(dialog.modeButtons()), (QList<bool>{false, false, true}));
    }
};

// Creates a QApplication, which the widgets need. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestAppearanceControls)
#include "tst_appearance_controls.moc"
