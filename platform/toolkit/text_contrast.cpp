/*
 * Derives contrast from linearised sRGB channels weighted into a luminance, and picks a hint grey
 * by trying levels one by one with that same measure.
 */
#include "platform/toolkit/text_contrast.h"

#include <cmath>

namespace {

double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) +
           0.0722 * channel(rgb.blue());
}

} // namespace

namespace TextContrast {

double ratio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor hintGrey(const QColor &background)
{
    // Greys on the side of the background with more room: darker on a light background.
    const bool light = ratio(background, Qt::black) >= ratio(background, Qt::white);
    // The better of black and white reaches about 4.58 on any background, so with the present
    // MinimumRatio the scan finds a grey.
    QColor best = light ? QColor(Qt::black) : QColor(Qt::white);
    for (int level = 0; level <= 255; ++level) {
        const int v = light ? 255 - level : level;
        const QColor grey(v, v, v);
        // On white the scan runs down from 255 and stops at 118, about 4.54; 119 gives only about
        // 4.48.
        if (ratio(grey, background) >= MinimumRatio) {
            best = grey;
            break;
        }
    }
    return best;
}

} // namespace TextContrast
