/*
 * Looks the settings up in the registry on each call and connects callbacks to them. Qt runs
 * callbacks in the order they were connected, which AppRoot relies on to go before the pages.
 */
#include "app/settings/settings_scope.h"

#include "app/core/service_registry.h"

std::shared_ptr<LocaleSettings> SettingsScope::locale()
{
    return ServiceRegistry::instance().get<LocaleSettings>();
}

std::shared_ptr<ThemeSettings> SettingsScope::theme()
{
    return ServiceRegistry::instance().get<ThemeSettings>();
}

void SettingsScope::subscribeLocale(QObject *context, std::function<void()> onChange)
{
    // The connection ends by itself when `context` is destroyed.
    QObject::connect(locale().get(), &LocaleSettings::changed, context, std::move(onChange));
}

void SettingsScope::subscribeTheme(QObject *context, std::function<void()> onChange)
{
    QObject::connect(theme().get(), &ThemeSettings::changed, context, std::move(onChange));
}
