#pragma once

#include "app/settings/theme_mode.h"
#include "app/settings/theme_store.h"
#include "app/settings/visual_theme.h"
#include "platform/toolkit/material_style.h"

#include <QObject>
#include <memory>

// The theme mode and colour palette while the program runs. A change is shown at
// once and saved afterwards; a failed save keeps the change for this run only.
class ThemeSettings : public QObject
{
    Q_OBJECT
public:
    // Starts from `system` and `blue`, then loads the saved values; notifies nobody.
    explicit ThemeSettings(std::shared_ptr<ThemeStore> store, QObject *parent = nullptr);

    ThemeMode themeMode() const { return themeMode_; }
    VisualTheme visualTheme() const { return visualTheme_; }

    // Both do nothing when the value is already held.
    void setThemeMode(ThemeMode mode);
    void setVisualTheme(VisualTheme theme);

    // The themes derived from the palette's seed.
    MaterialTheme lightTheme() const;
    MaterialTheme darkTheme() const;

Q_SIGNALS:
    void changed();

private:
    std::shared_ptr<ThemeStore> store_;
    ThemeMode themeMode_ = ThemeMode::system;
    VisualTheme visualTheme_ = VisualTheme::blue;
};
