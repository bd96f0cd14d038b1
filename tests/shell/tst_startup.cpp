/*
 * Follows start-up from the services a runner supplies to the first page on screen.
 * PlatformServices goes in, the binding step and AppStartup fill the process-wide ServiceRegistry,
 * and the host widget ends up with either an AppRoot or an error label. The registry and
 * AppStrings are global, so init() empties both before each test. An in-memory preferences
 * provider and a counting file chooser let the tests seed values beforehand and see what was
 * called.
 */
#include "app/core/app_strings.h"
#include "app/demo/annotation_state.h"
#include "app/home/home_screen.h"
#include "app/settings/locale_settings.h"
#include "app/settings/theme_settings.h"
#include "app/shell/app_root.h"
#include "app/shell/app_startup.h"
#include "app/shell/platform_bindings.h"
#include "app/shell/service_registry.h"
#include "platform/services/file_chooser.h"
#include "platform/services/memory_preferences_store.h"
#include "platform/services/platform_services.h"
#include "platform/toolkit/navigation_stack.h"
#include "tests/common/test_wait.h"

#include <QLabel>
#include <QtTest>
#include <cstdio>

namespace {

// Each open() hands out the same store, so a test can put values in before start-up and the
// application then reads those. With fail set, open() throws and no store is given out.
class MemoryProvider : public PreferencesProvider
{
public:
    std::shared_ptr<MemoryPreferencesStore> store = std::make_shared<MemoryPreferencesStore>();
    bool fail = false;
    std::shared_ptr<PreferencesStore> open() override
    {
        if (fail)
            throw PreferencesError("/home/u/.config/tandrel/tandrel.conf: the file cannot be read");
        return store;
    }
};

// Counts the calls and answers "cancelled".
class CountingChooser : public FileChooser
{
public:
    int calls = 0;
    void pickFile(QWidget *, const QStringList &, Done done) override
    {
        ++calls;
        // Answers before pickFile() returns, so a caller's reaction is complete by the time the
        // test looks at the count.
        done({});
    }
};

QString readAll(std::FILE *f)
{
    // The writer left the position at the end of the file, and C also demands a reposition between
    // writing and reading the same stream.
    std::rewind(f);
    QByteArray bytes;
    char buf[512];
    // Reads in blocks of 512 bytes: 1200 bytes arrive as 512, 512 and 176, and the following read
    // returns 0 and ends the loop.
    while (size_t n = std::fread(buf, 1, sizeof buf, f))
        bytes.append(buf, qsizetype(n));
    // Decoded once at the end, so a UTF-8 character split between two blocks stays whole.
    return QString::fromUtf8(bytes);
}

} // namespace

std::shared_ptr<PreferencesStore> registryPreferences()
{
    return ServiceRegistry::instance().get<PreferencesStore>();
}

// Start-up: platform bindings, the registry's roles, the root and its failure path.
class TestStartup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // Registering a role twice throws, so roles left by an earlier test would make the next
        // start-up fail.
        ServiceRegistry::instance().clear();
        AppStrings::init(nullptr);
    }

    void textsFailUntilTheRootBindsThem()
    {
        // Caught by hand because the wording of the message is checked as well as the exception
        // type.
        try {
            AppStrings::appTitle();
            QFAIL("an unbound AppStrings answered");
        } catch (const AppStringsError &e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QString("AppStrings not initialized. Call AppStrings.init(context) first."));
        }
    }

    void missingServicesEachWriteOneLineAndStartUpGoesOn()
    {
        PlatformServices platform;
        // The link opener is the one service given; the other three pointers stay null and should
        // produce one line each.
        platform.linkOpener = std::make_shared<LinkOpener>();
        auto &registry = ServiceRegistry::instance();
        std::FILE *out = std::tmpfile();
        bindPlatformServices(platform, registry, out);
        // Skipping empty parts drops the piece after the last newline, which would otherwise count
        // as a fourth line.
        const QStringList lines = readAll(out).split('\n', Qt::SkipEmptyParts);
        std::fclose(out);
        // The lines are then checked by position, so the order of the binding steps matters here
        // too.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].startsWith("`file_chooser` threw an error: "));
        QVERIFY(lines[1].startsWith("`preferences` threw an error: "));
        QVERIFY(lines[2].startsWith("`file_access` threw an error: "));
        QVERIFY(lines[2].contains(
            ". The app may not function as expected until the runner provides it "));
        QVERIFY(registry.get<LinkOpener>());
        QVERIFY(!registry.find<FileChooser>());        // a failed step binds nothing
        QVERIFY(registry.registeredRoles().isEmpty()); // bindings are no roles
    }

    void rolesAreRegisteredInOrderWithTheirLifetimes()
    {
        auto &registry = ServiceRegistry::instance();
        AppStartup::registerServices(registry, std::make_shared<MemoryPreferencesStore>());
        const QStringList roles = registry.registeredRoles();
        // Adding or removing a role means changing this number, and the first and last names if
        // the ends of the list move.
        QCOMPARE(roles.size(), 11);
        QCOMPARE(roles.first(), QString("PreferencesStore"));
        QCOMPARE(roles.last(), QString("AnnotationState"));
        // Two lookups give one ThemeSettings, so it is shared, while AnnotationState below is new
        // for every request.
        QCOMPARE(registry.get<ThemeSettings>(), registry.get<ThemeSettings>());
        QVERIFY(registry.get<AnnotationState>() != registry.get<AnnotationState>());
    }

    void unopenablePreferencesShowTheReason()
    {
        auto provider = std::make_shared<MemoryProvider>();
        provider->fail = true;
        PlatformServices platform;
        platform.preferences = provider;
        QWidget host;
        // On failure run() returns null and leaves its message in the host, where the label is
        // found by its object name.
        QVERIFY(!AppStartup::run(&host, platform));
        auto *label = host.findChild<QLabel *>("startupError");
        QVERIFY(label);
        QVERIFY(label->text().contains(
            "/home/u/.config/tandrel/tandrel.conf: the file cannot be read"));
        // The preferences are needed before any role is registered, so a failed open leaves the
        // list empty.
        QVERIFY(ServiceRegistry::instance().registeredRoles().isEmpty());
    }

    // What the runner hands over reaches the pages through their constructors: the home screen
    // asks the runner's chooser.
    void pagesAreGivenTheRunnersServices()
    {
        PlatformServices platform;
        platform.preferences = std::make_shared<MemoryProvider>();
        auto chooser = std::make_shared<CountingChooser>();
        platform.fileChooser = chooser;
        QWidget host;
        AppRoot *root = AppStartup::run(&host, platform);
        QVERIFY(root);
        // Index 0 is the bottom of the navigation stack, the page that start-up puts there.
        auto *home = qobject_cast<HomeScreen *>(root->navigation()->widget(0));
        QVERIFY(home);
        home->pickFirstDocument();
        QCOMPARE(chooser->calls, 1);
        // Compares pointers: the root must hold the very store the registry gives out, not a
        // second one.
        QCOMPARE(root->preferences(), registryPreferences());
    }

    void rootStartsInTheStoredLanguageAndTheme()
    {
        auto provider = std::make_shared<MemoryProvider>();
        // Stored before run(), since language and theme are read from the store while the root
        // starts.
        provider->store->values.insert("app_locale", "de");
        provider->store->values.insert("app_theme_mode", "dark");
        PlatformServices platform;
        platform.preferences = provider;
        QWidget host;
        AppRoot *root = AppStartup::run(&host, platform);
        QVERIFY(root);
        QCOMPARE(root->title(), QString("PDF-Vergleich"));
        QVERIFY(root->isDark());
        // The theme has to reach the application's palette, not just the root's own flag.
        QCOMPARE(qApp->palette().color(QPalette::Window), QColor(0xFF121212));
        QCOMPARE(root->navigation()->depth(), 1);

        // A language change rebinds the texts before anything else hears of it.
        QString seenByPage;
        // Reads the title at the moment the signal arrives. If the texts were rebound later, this
        // would record the German title and the comparison below would time out.
        connect(ServiceRegistry::instance().get<LocaleSettings>().get(), &LocaleSettings::changed,
                this, [&] { seenByPage = AppStrings::appTitle(); });
        ServiceRegistry::instance().get<LocaleSettings>()->setLocale("tr");
        // Retried because the change is announced after the new language has been saved, not
        // within setLocale().
        TRY_COMPARE(seenByPage, QString("PDF Karşılaştırma"));
        QCOMPARE(root->languageCode(), QString("tr"));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
