#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <optional>

// The five colour palettes, in their fixed order; each is stored by its name.
enum class VisualTheme { blue, ocean, pastel, forest, sunset };

inline constexpr std::array<VisualTheme, 5> kVisualThemes = {
    VisualTheme::blue, VisualTheme::ocean, VisualTheme::pastel, VisualTheme::forest,
    VisualTheme::sunset};

inline int visualThemeIndex(VisualTheme theme)
{
    return int(theme);
}

inline QString visualThemeName(VisualTheme theme)
{
    static const char *const names[] = {"blue", "ocean", "pastel", "forest", "sunset"};
    return QString::fromLatin1(names[visualThemeIndex(theme)]);
}

inline QRgb visualThemeSeed(VisualTheme theme)
{
    static const QRgb seeds[] = {0xFF2196F3, 0xFF00BCD4, 0xFFE040FB, 0xFF4CAF50, 0xFFFF5722};
    return seeds[visualThemeIndex(theme)];
}

// The palette whose name equals `name` exactly (case included), or nothing.
inline std::optional<VisualTheme> visualThemeFromName(const QString &name)
{
    for (VisualTheme theme : kVisualThemes)
        if (visualThemeName(theme) == name)
            return theme;
    return std::nullopt;
}
