#pragma once

#include <QColor>

// Contrast of texts against their background, as WCAG 2 measures it.
namespace TextContrast {

// The smallest contrast of hints and secondary texts with their background.
inline constexpr double MinimumRatio = 4.5;

// (L1 + 0.05) / (L2 + 0.05) of the relative luminances, the lighter colour first: 1..21.
double ratio(const QColor &a, const QColor &b);

// The grey for hints and subtitles on `background`: the one nearest to the background
// (the faintest) that still reaches MinimumRatio; darker than a light background, lighter
// than a dark one.
QColor hintGrey(const QColor &background);

} // namespace TextContrast
