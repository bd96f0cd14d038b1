/*
 * Starts the application inside a host widget: run() binds the platform's services into the shared
 * registry, opens the preferences, registers the settings services over them and creates AppRoot.
 * If the preferences cannot be opened, a label with the reason takes AppRoot's place and the
 * caller gets null. registerServices works on whichever registry it is given, so AppServices can
 * use it without the shared one.
 */
#include "app/shell/app_startup.h"

#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "app/settings/locale_settings.h"
#include "app/settings/locale_store.h"
#include "app/settings/theme_settings.h"
#include "app/settings/theme_store.h"
#include "app/shell/app_root.h"
#include "app/shell/demo_services.h"
#include "app/shell/platform_bindings.h"
#include "app/shell/service_registry.h"
#include "platform/services/platform_services.h"

#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QVBoxLayout>
#include <cstdio>

namespace AppStartup {

void registerServices(ServiceRegistry &registry, std::shared_ptr<PreferencesStore> preferences)
{
    // This factory returns the store it captured instead of making one, so the language and the
    // theme are kept in the same preferences.
    registry.registerSingle<PreferencesStore>(
        [preferences](ServiceRegistry &) { return preferences; });
    registry.registerSingle<LocaleStore>([](ServiceRegistry &r) {
        return std::make_shared<LocaleStore>(r.get<PreferencesStore>());
    });
    registry.registerSingle<ThemeStore>(
        [](ServiceRegistry &r) { return std::make_shared<ThemeStore>(r.get<PreferencesStore>()); });
    registry.registerSingle<LocaleSettings>(
        [](ServiceRegistry &r) { return std::make_shared<LocaleSettings>(r.get<LocaleStore>()); });
    registry.registerSingle<ThemeSettings>(
        [](ServiceRegistry &r) { return std::make_shared<ThemeSettings>(r.get<ThemeStore>()); });
    registerDemoServices(registry);
}

static void setContent(QWidget *host, QWidget *content)
{
    QLayout *layout = host->layout();
    // A layout is made only when the host has none; content added earlier is not removed.
    if (!layout) {
        layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(content);
}

AppRoot *run(QWidget *host, const PlatformServices &platform)
{
    ServiceRegistry &registry = ServiceRegistry::instance();
    // Comes first so that the provider lookup below sees what the platform has bound.
    bindPlatformServices(platform, registry);

    std::shared_ptr<PreferencesStore> preferences;
    try {
        auto provider = registry.find<PreferencesProvider>();
        // Thrown so that a missing provider takes the same path as a failing open().
        if (!provider)
            throw std::runtime_error("no preferences store is available");
        preferences = provider->open();
    } catch (const std::exception &e) {
        // Without its preferences the application cannot start: say why instead of
        // leaving an empty window.
        const QString reason = QString::fromUtf8(e.what());
        std::fprintf(stderr, "tandrel: cannot open the preferences: %s\n", e.what());
        std::fflush(stderr);
        // The language is one of the preferences: the system's stands in for it.
        const auto bound = AppStrings::current();
        // Strings that are already bound are kept. Otherwise the system's list decides: "fr-FR"
        // followed by "de-DE" gives German.
        AppStrings::init(bound ? bound
                               : AppLocalizations::load(AppRoot::resolveLanguage(
                                     std::nullopt, QLocale::system().uiLanguages())));
        auto *label = new QLabel(AppStrings::preferencesNotOpened(reason), host);
        // The label has its text by now, so the earlier binding is put back, even if it was null.
        AppStrings::init(bound);
        label->setObjectName(QStringLiteral("startupError"));
        label->setTextFormat(Qt::PlainText); // the reason holds a path
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        setContent(host, label);
        return nullptr;
    }

    registerServices(registry, preferences);
    // AppRoot's constructor reads both settings, so the services must be registered before this.
    auto *root = new AppRoot(registry, host);
    setContent(host, root);
    return root;
}

void finish()
{
    // run() leaves the shared registry filled, even when it returns null; emptying it is this
    // separate call.
    ServiceRegistry::instance().clear();
}

} // namespace AppStartup
