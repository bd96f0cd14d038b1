/*
 * Checks how language and theme settings behave over an in-memory store whose reads and writes can
 * be made to fail. The two differ in order: a language is saved first and adopted once the save
 * succeeds, while a theme change is adopted and announced at once and saved afterwards. A failed
 * save therefore leaves the old language in place but keeps the new theme until the next start.
 * The last test covers the choice of language from the stored and system ones, which needs no
 * store.
 */
#include "app/settings/locale_settings.h"
#include "app/settings/theme_settings.h"
#include "app/shell/app_root.h"
#include "platform/services/memory_preferences_store.h"
#include "tests/common/test_wait.h"

#include <QSignalSpy>
#include <QtTest>

// Language and theme settings over a preferences store that can fail.
class TestSettingsState : public QObject
{
    Q_OBJECT
private:
    // Held by the tests as well as by the settings, so a test can plant values, switch failures on
    // and count writes behind their back.
    std::shared_ptr<MemoryPreferencesStore> prefs_;

    std::unique_ptr<LocaleSettings> localeSettings()
    {
        return std::make_unique<LocaleSettings>(std::make_shared<LocaleStore>(prefs_));
    }
    // A second call builds new settings over the same store, which stands for the next program
    // start.
    std::unique_ptr<ThemeSettings> themeSettings()
    {
        return std::make_unique<ThemeSettings>(std::make_shared<ThemeStore>(prefs_));
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so values and failure flags
    // do not carry over.
    void init() { prefs_ = std::make_shared<MemoryPreferencesStore>(); }

    void defaultsOnEmptyAndBadPreferences_data()
    {
        QTest::addColumn<QVariant>("locale");
        QTest::addColumn<QVariant>("mode");
        QTest::addColumn<QVariant>("visual");
        QTest::addColumn<bool>("failReads");
        QTest::addColumn<QString>("expectedLocale");
        QTest::addColumn<int>("expectedMode");
        QTest::addColumn<int>("expectedVisual");

        // An invalid QVariant marks a key that is left out of the store.
        const QVariant absent;
        QTest::newRow("empty") << absent << absent << absent << false << "" << 0 << 0;
        // The expected numbers are enum positions: for the mode, system is 0, light 1 and dark 2;
        // for the palette, forest is 3.
        QTest::newRow("stored") << QVariant("tr") << QVariant("dark") << QVariant("forest") << false
                                << "tr" << 2 << 3;
        // The settings pass on what was stored; falling back to a supported language is left to
        // resolveLanguage, tested below.
        QTest::newRow("unsupported language kept")
            << QVariant("xx") << absent << absent << false << "xx" << 0 << 0;
        QTest::newRow("names compared exactly")
            << absent << QVariant("Dark") << QVariant("Ocean") << false << "" << 0 << 0;
        // Each setting falls back by itself: the unknown palette becomes 0 while the valid mode
        // stays light.
        QTest::newRow("unknown palette")
            << absent << QVariant("light") << QVariant("green") << false << "" << 1 << 0;
        // The number 3 must not be taken for an enum position, nor the first entry of a list for
        // the value.
        QTest::newRow("values of another kind")
            << QVariant(QStringList{"a", "b"}) << QVariant(3) << QVariant(QStringList{"x"}) << false
            << "" << 0 << 0;
        // The stored values are valid here, so the defaults can come only from the failing reads.
        QTest::newRow("store fails every read")
            << QVariant("de") << QVariant("dark") << QVariant("pastel") << true << "" << 0 << 0;
    }

    void defaultsOnEmptyAndBadPreferences()
    {
        QFETCH(QVariant, locale);
        QFETCH(QVariant, mode);
        QFETCH(QVariant, visual);
        QFETCH(bool, failReads);
        if (locale.isValid())
            prefs_->values.insert("app_locale", locale);
        if (mode.isValid())
            prefs_->values.insert("app_theme_mode", mode);
        if (visual.isValid())
            prefs_->values.insert("app_visual_theme", visual);
        // Set before the settings are built, so reads made during construction fail too.
        prefs_->failReads = failReads;

        auto lang = localeSettings();
        auto theme = themeSettings();
        // No stored language and an empty one look the same in this comparison.
        QTEST(lang->locale().value_or(QString()), "expectedLocale");
        QTEST(int(theme->themeMode()), "expectedMode");
        QTEST(int(theme->visualTheme()), "expectedVisual");
    }

    void localeIsAdoptedOnlyAfterItWasSaved()
    {
        auto lang = localeSettings();
        QSignalSpy changed(lang.get(), &LocaleSettings::changed);
        lang->setLocale("tr");
        QCOMPARE(changed.count(), 0); // not before the write completed
        // The getter must still give nothing: the new language counts once its write has
        // succeeded.
        QVERIFY(!lang->locale());
        TRY_COMPARE(changed.count(), 1);
        QCOMPARE(lang->locale().value(), QString("tr"));
        QCOMPARE(prefs_->values.value("app_locale").toString(), QString("tr"));

        // The same language again saves and notifies again.
        lang->setLocale("tr");
        TRY_COMPARE(changed.count(), 2);
        // Two writes for the same value: setLocale does not skip an unchanged language, whereas
        // the theme setters below do.
        QCOMPARE(prefs_->writeCount, 2);
    }

    void failedLocaleSaveChangesNothing_data()
    {
        QTest::addColumn<bool>("throws");
        QTest::newRow("store reports failure") << false;
        QTest::newRow("write throws") << true;
    }

    void failedLocaleSaveChangesNothing()
    {
        QFETCH(bool, throws);
        prefs_->values.insert("app_locale", "de");
        auto lang = localeSettings();
        // Exactly one failure is active per row: either the write reports false through its
        // callback, or the call itself throws.
        prefs_->failWrites = !throws;
        prefs_->throwOnWrite = throws;
        QSignalSpy changed(lang.get(), &LocaleSettings::changed);
        lang->setLocale("en");
        // No signal is expected, so there is nothing to wait for; this gives a wrong one time to
        // show up before the count.
        testwait::settle();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(lang->locale().value(), QString("de"));
    }

    void themeIsAdoptedFirstAndSavedAfter()
    {
        auto theme = themeSettings();
        QSignalSpy changed(theme.get(), &ThemeSettings::changed);
        theme->setThemeMode(ThemeMode::dark);
        QCOMPARE(changed.count(), 1); // at once, before the save completes
        QCOMPARE(theme->themeMode(), ThemeMode::dark);
        TRY_COMPARE(prefs_->values.value("app_theme_mode").toString(), QString("dark"));

        theme->setVisualTheme(VisualTheme::forest);
        QCOMPARE(changed.count(), 2);
        TRY_COMPARE(prefs_->values.value("app_visual_theme").toString(), QString("forest"));
        // Asked while the mode is dark: the palette shapes the light theme whichever mode is
        // active.
        QCOMPARE(theme->lightTheme().scheme.primary, QColor(0xFF3B6939));

        // Unchanged values write nothing and notify nobody.
        const int writes = prefs_->writeCount;
        theme->setThemeMode(ThemeMode::dark);
        theme->setVisualTheme(VisualTheme::forest);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(prefs_->writeCount, writes);
    }

    void failedThemeSaveKeepsTheChangeForThisRun()
    {
        auto theme = themeSettings();
        prefs_->throwOnWrite = true;
        theme->setThemeMode(ThemeMode::light);
        theme->setVisualTheme(VisualTheme::sunset);
        QCOMPARE(theme->themeMode(), ThemeMode::light);
        QCOMPARE(theme->visualTheme(), VisualTheme::sunset);
        testwait::settle();
        // Neither change reached the store, though both are in force in the running settings.
        QVERIFY(prefs_->values.isEmpty());
        QCOMPARE(themeSettings()->themeMode(), ThemeMode::system); // the next start
    }

    void darkThemeUsesFixedBackgrounds()
    {
        auto theme = themeSettings();
        QCOMPARE(theme->darkTheme().pageBackground, QColor(0xFF121212));
        QCOMPARE(theme->darkTheme().cardBackground, QColor(0xFF1E1E1E));
        // The light page takes its background from the colour scheme, whereas the dark backgrounds
        // above are fixed values.
        QCOMPARE(theme->lightTheme().pageBackground, theme->lightTheme().scheme.surface);
    }

    void languageResolution_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("system");
        QTest::addColumn<QString>("expected");
        QTest::newRow("system French") << "" << QStringList{"fr-FR", "fr"} << "en";
        QTest::newRow("system German") << "" << QStringList{"de-AT", "de"} << "de";
        // French is skipped, and tr-TR matches as tr by its language part. It beats German because
        // the list order decides.
        QTest::newRow("first supported wins") << "" << QStringList{"fr", "tr-TR", "de"} << "tr";
        QTest::newRow("stored beats system") << "tr" << QStringList{"de"} << "tr";
        // An unsupported stored language leads straight to English; the system's German is not
        // tried.
        QTest::newRow("stored unsupported") << "xx" << QStringList{"de"} << "en";
        QTest::newRow("no system languages") << "" << QStringList{} << "en";
    }

    void languageResolution()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, system);
        // The empty text in the table stands for no stored language, which is what lets the system
        // list count.
        const std::optional<QString> locale =
            stored.isEmpty() ? std::nullopt : std::optional<QString>(stored);
        QTEST(AppRoot::resolveLanguage(locale, system), "expected");
    }
};

QTEST_MAIN(TestSettingsState)
#include "tst_settings_state.moc"
