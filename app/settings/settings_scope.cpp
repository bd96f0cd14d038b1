/*
 * Connects a page's refresh to the two settings objects; a missing one makes its subscription a
 * no-op.
 */
#include "app/settings/settings_scope.h"

void SettingsScope::subscribeLocale(QObject *context, std::function<void()> onChange) const
{
    if (locale_)
        QObject::connect(locale_.get(), &LocaleSettings::changed, context, std::move(onChange));
}

void SettingsScope::subscribeTheme(QObject *context, std::function<void()> onChange) const
{
    if (theme_)
        QObject::connect(theme_.get(), &ThemeSettings::changed, context, std::move(onChange));
}
