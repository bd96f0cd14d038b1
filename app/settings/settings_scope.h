#pragma once

#include "app/settings/locale_settings.h"
#include "app/settings/theme_settings.h"

#include <functional>
#include <memory>

// The `LocaleSettings` and `ThemeSettings` a page is given by the shell: read once, or read
// subscribing so the page refreshes whenever either reports a change. An empty scope (a test's
// page without settings) has nothing to read and runs no subscription.
class SettingsScope
{
public:
    SettingsScope() = default;
    SettingsScope(std::shared_ptr<LocaleSettings> locale, std::shared_ptr<ThemeSettings> theme)
        : locale_(std::move(locale)), theme_(std::move(theme))
    {}

    const std::shared_ptr<LocaleSettings> &locale() const { return locale_; }
    const std::shared_ptr<ThemeSettings> &theme() const { return theme_; }

    // Runs `onChange` (on `context`, while it lives) after every change of the language.
    void subscribeLocale(QObject *context, std::function<void()> onChange) const;
    // Runs `onChange` after every change of the theme mode or palette.
    void subscribeTheme(QObject *context, std::function<void()> onChange) const;

private:
    std::shared_ptr<LocaleSettings> locale_;
    std::shared_ptr<ThemeSettings> theme_;
};
