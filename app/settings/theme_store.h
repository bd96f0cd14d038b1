#pragma once

#include "app/settings/theme_mode.h"
#include "platform/services/preferences_store.h"

#include <memory>

// Persistence of the theme mode ("app_theme_mode") and the palette ("app_visual_theme").
class ThemeStore
{
public:
    static inline const QString ModeKey = QStringLiteral("app_theme_mode");
    static inline const QString VisualKey = QStringLiteral("app_visual_theme");

    explicit ThemeStore(std::shared_ptr<PreferencesStore> preferences);

    // The stored mode, or `system` when absent, unknown or unreadable. Never throws.
    ThemeMode loadThemeMode() const;
    // The stored palette name as stored, or "blue" when absent or unreadable. Never throws.
    QString loadVisualThemeName() const;

    void saveThemeMode(ThemeMode mode, QObject *context, std::function<void(bool)> done);
    void saveVisualThemeName(const QString &name, QObject *context, std::function<void(bool)> done);

private:
    void save(const QString &key, const QString &value, const QString &savedLine,
              const QString &errorLine, QObject *context, std::function<void(bool)> done);

    std::shared_ptr<PreferencesStore> preferences_;
};
