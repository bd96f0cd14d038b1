/*
 * Mirrors the current theme mode as an icon, a tooltip and a themeMode property, and opens the
 * dialog where the mode is chosen. The settings object is shared with that dialog, so a choice
 * made there comes back through the changed signal when the button follows updates. Otherwise the
 * look stays as it was until refresh() is called again.
 */
#include "app/settings/appearance_button.h"

#include "app/core/app_strings.h"
#include "app/settings/appearance_dialog.h"
#include "app/settings/theme_settings.h"
#include "platform/toolkit/material_icon.h"

AppearanceButton::AppearanceButton(std::shared_ptr<ThemeSettings> theme, QWidget *parent,
                                   Updates updates)
    : QToolButton(parent), theme_(std::move(theme))
{
    setAutoRaise(true);
    setIconSize(QSize(24, 24));
    connect(this, &QToolButton::clicked, this, &AppearanceButton::openDialog);
    if (updates == Updates::following && theme_)
        connect(theme_.get(), &ThemeSettings::changed, this, &AppearanceButton::refresh);
    refresh();
}

QString AppearanceButton::iconName(int themeModeIndex)
{
    switch (ThemeMode(themeModeIndex)) {
    case ThemeMode::light:
        return QStringLiteral("light_mode");
    case ThemeMode::dark:
        return QStringLiteral("dark_mode");
    case ThemeMode::system:
        break;
    }
    // Reached for the system mode and for an index outside the enum, so the name is never empty.
    return QStringLiteral("brightness_auto");
}

void AppearanceButton::refresh()
{
    const ThemeMode mode = theme_ ? theme_->themeMode() : ThemeMode::system;
    setIcon(MaterialIcon::icon(iconName(int(mode)), palette().color(QPalette::WindowText)));
    switch (mode) {
    case ThemeMode::system:
        setToolTip(AppStrings::appearanceTooltipSystem());
        break;
    case ThemeMode::light:
        setToolTip(AppStrings::appearanceTooltipLight());
        break;
    case ThemeMode::dark:
        setToolTip(AppStrings::appearanceTooltipDark());
        break;
    }
    setProperty("themeMode", themeModeName(mode));
}

void AppearanceButton::openDialog()
{
    if (!theme_)
        return;
    // Each press builds a new dialog that deletes itself on close, so no pointer is kept.
    auto *dialog = new AppearanceDialog(theme_, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
