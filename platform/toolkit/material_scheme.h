#pragma once

#include <QColor>
#include <QRgb>

// Colour appearance of an sRGB colour under the fixed Material viewing conditions
// (D65, average surround, background L* 50): hue in degrees, colourfulness and lightness J.
struct Cam16
{
    double hue = 0.0;
    double chroma = 0.0;
    double j = 0.0;

    static Cam16 fromRgb(QRgb rgb);
};

// Hue and chroma from CAM16 with the CIE L* of the colour as tone: the colour space the
// Material palettes are built in. Tone is exact, so contrast between tones is predictable.
struct Hct
{
    double hue = 0.0;
    double chroma = 0.0;
    double tone = 0.0;

    static Hct fromRgb(QRgb rgb);
    // The sRGB colour closest to this hue, chroma and tone: tone is kept, hue is kept within a
    // few degrees, and chroma is reduced to what the gamut allows.
    QRgb toRgb() const { return solve(hue, chroma, tone); }
    static QRgb solve(double hue, double chroma, double tone);
};

// A fixed hue and chroma; every tone from 0 (black) to 100 (white) is one colour.
struct TonalPalette
{
    double hue = 0.0;
    double chroma = 0.0;

    QRgb tone(double t) const { return Hct::solve(hue, chroma, t); }
};

// Every colour role of a Material Design 3 scheme ("tonal spot" variant, standard contrast)
// derived from one seed colour, for light or dark brightness.
struct MaterialScheme
{
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor surface, onSurface, surfaceVariant, onSurfaceVariant;
    QColor outline, outlineVariant, shadow, scrim;
    QColor inverseSurface, inverseOnSurface, inversePrimary;
    QColor surfaceDim, surfaceBright;
    QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh,
        surfaceContainerHighest;
    QColor background, onBackground;

    static MaterialScheme fromSeed(QRgb seed, bool dark);
};

// The six palettes every role of a scheme takes its tones from.
struct MaterialPalettes
{
    TonalPalette primary, secondary, tertiary, neutral, neutralVariant, error;

    static MaterialPalettes fromSeed(QRgb seed);
};
