/*
 * Keeps the theme mode and palette in memory and shows a change before saving it: a setter updates
 * its field, emits changed(), then passes the value to the store. The light and dark themes are
 * built from the palette's seed colour on each call.
 */
#include "app/settings/theme_settings.h"

#include "app/settings/settings_log.h"

ThemeSettings::ThemeSettings(std::shared_ptr<ThemeStore> store, QObject *parent)
    : QObject(parent), store_(std::move(store))
{
    themeMode_ = store_->loadThemeMode();
    // The store hands the name over unchecked, so an unknown one, such as "Blue" with a capital,
    // becomes blue here.
    visualTheme_ = visualThemeFromName(store_->loadVisualThemeName()).value_or(VisualTheme::blue);
    qCDebug(lcSettings).noquote() << QStringLiteral("🎨 Loaded Theme: Mode=%1, Visual=%2")
                                         .arg(themeModeName(themeMode_),
                                              visualThemeName(visualTheme_));
}

void ThemeSettings::setThemeMode(ThemeMode mode)
{
    if (mode == themeMode_)
        return;
    themeMode_ = mode;
    // AppRoot reads themeMode() during this signal, so the field must already hold the new mode.
    Q_EMIT changed();
    store_->saveThemeMode(mode, this, {});
}

void ThemeSettings::setVisualTheme(VisualTheme theme)
{
    if (theme == visualTheme_)
        return;
    visualTheme_ = theme;
    Q_EMIT changed();
    const QString name = visualThemeName(theme);
    store_->saveVisualThemeName(name, this, [name](bool) {
        qCDebug(lcSettings).noquote() << QStringLiteral("🎨 Visual theme changed to: ") + name;
    });
}

MaterialTheme ThemeSettings::lightTheme() const
{
    return makeTheme(visualThemeSeed(visualTheme_), false);
}

MaterialTheme ThemeSettings::darkTheme() const
{
    return makeTheme(visualThemeSeed(visualTheme_), true);
}
