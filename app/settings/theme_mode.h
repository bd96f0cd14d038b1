#pragma once

#include <QString>
#include <optional>

// How light and dark are chosen; stored by name.
enum class ThemeMode { system, light, dark };

inline QString themeModeName(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::light:
        return QStringLiteral("light");
    case ThemeMode::dark:
        return QStringLiteral("dark");
    case ThemeMode::system:
        break;
    }
    return QStringLiteral("system");
}

// The mode whose name equals `name` exactly, or nothing.
inline std::optional<ThemeMode> themeModeFromName(const QString &name)
{
    for (ThemeMode mode : {ThemeMode::system, ThemeMode::light, ThemeMode::dark})
        if (themeModeName(mode) == name)
            return mode;
    return std::nullopt;
}
