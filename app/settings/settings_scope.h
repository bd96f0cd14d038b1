#pragma once

#include "app/settings/locale_settings.h"
#include "app/settings/theme_settings.h"

#include <functional>
#include <memory>

// Hands `LocaleSettings` and `ThemeSettings` to every page: read once, or read
// subscribing so the page refreshes whenever either reports a change. The objects
// are the registry's single instances.
class SettingsScope
{
public:
    static std::shared_ptr<LocaleSettings> locale();
    static std::shared_ptr<ThemeSettings> theme();

    // Runs `onChange` (on `context`, while it lives) after every change of the language.
    static void subscribeLocale(QObject *context, std::function<void()> onChange);
    // Runs `onChange` after every change of the theme mode or palette.
    static void subscribeTheme(QObject *context, std::function<void()> onChange);
};
