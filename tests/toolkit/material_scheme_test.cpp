/*
 * Checks the colour maths from single conversions up to complete light and dark schemes. Reference
 * values are held as hex text and compared through hex(), while hue, chroma and tone are compared
 * as numbers with small tolerances. The data functions expand compact tables into one row per
 * case, so a failure names its seed, role and brightness. The later tests cover the edges: black
 * and grey seeds, tones 0 and 100, chroma that sRGB cannot show, and hues beyond one turn. The
 * last test sweeps a grid and converts each solved colour back.
 */
#include "platform/toolkit/material_scheme.h"

#include <QMap>
#include <QStringList>
#include <QTest>

#include <cmath>

namespace {

using Role = QColor MaterialScheme::*;

// Maps a role's name to a pointer to the matching member, so a table row can pick a colour by
// text. The map is built on first use and then shared; a role used in the tables must have an
// entry here.
const QMap<QString, Role> &roles()
{
    static const QMap<QString, Role> map{
        {"primary", &MaterialScheme::primary},
        {"onPrimary", &MaterialScheme::onPrimary},
        {"primaryContainer", &MaterialScheme::primaryContainer},
        {"onPrimaryContainer", &MaterialScheme::onPrimaryContainer},
        {"secondary", &MaterialScheme::secondary},
        {"secondaryContainer", &MaterialScheme::secondaryContainer},
        {"onSecondaryContainer", &MaterialScheme::onSecondaryContainer},
        {"tertiary", &MaterialScheme::tertiary},
        {"tertiaryContainer", &MaterialScheme::tertiaryContainer},
        {"error", &MaterialScheme::error},
        {"onError", &MaterialScheme::onError},
        {"errorContainer", &MaterialScheme::errorContainer},
        {"onErrorContainer", &MaterialScheme::onErrorContainer},
        {"surface", &MaterialScheme::surface},
        {"onSurface", &MaterialScheme::onSurface},
        {"background", &MaterialScheme::background},
        {"onBackground", &MaterialScheme::onBackground},
        {"surfaceVariant", &MaterialScheme::surfaceVariant},
        {"onSurfaceVariant", &MaterialScheme::onSurfaceVariant},
        {"outline", &MaterialScheme::outline},
        {"outlineVariant", &MaterialScheme::outlineVariant},
        {"shadow", &MaterialScheme::shadow},
        {"scrim", &MaterialScheme::scrim},
        {"inverseSurface", &MaterialScheme::inverseSurface},
        {"inverseOnSurface", &MaterialScheme::inverseOnSurface},
        {"inversePrimary", &MaterialScheme::inversePrimary},
        {"surfaceDim", &MaterialScheme::surfaceDim},
        {"surfaceBright", &MaterialScheme::surfaceBright},
        {"surfaceContainerLowest", &MaterialScheme::surfaceContainerLowest},
        {"surfaceContainerLow", &MaterialScheme::surfaceContainerLow},
        {"surfaceContainer", &MaterialScheme::surfaceContainer},
        {"surfaceContainerHigh", &MaterialScheme::surfaceContainerHigh},
        {"surfaceContainerHighest", &MaterialScheme::surfaceContainerHighest},
    };
    return map;
}

// One seed with parallel lists separated by single spaces: the n-th hex value belongs to the n-th
// role. A null light or dark list means that this brightness is not tested by the set, which lets
// the two brightnesses name different roles.
struct VectorSet
{
    QRgb seed;
    const char *roles;
    const char *light;
    const char *dark;
};

// Reference values of the standard seed-colour derivation for the five palette seeds.
const VectorSet kVectors[] = {
    {0xFF2196F3,
     "primary onPrimary primaryContainer onPrimaryContainer secondary secondaryContainer "
     "onSecondaryContainer tertiary tertiaryContainer",
     "36618e ffffff d1e4ff 194975 535f70 d7e3f7 3b4858 6b5778 f2daff",
     "a0cafd 003258 194975 d1e4ff bbc7db 3b4858 d7e3f7 d6bee4 523f5f"},
    {0xFF2196F3,
     "surface onSurface surfaceVariant onSurfaceVariant outline outlineVariant inverseSurface "
     "inverseOnSurface inversePrimary surfaceDim surfaceBright surfaceContainerLowest "
     "surfaceContainerLow surfaceContainer surfaceContainerHigh surfaceContainerHighest "
     "background onBackground shadow scrim",
     "f8f9ff 191c20 dfe2eb 43474e 73777f c3c7cf 2e3135 eff0f7 a0cafd d8dae0 f8f9ff ffffff "
     "f2f3fa eceef4 e6e8ee e1e2e8 f8f9ff 191c20 000000 000000",
     "111418 e1e2e8 43474e c3c7cf 8d9199 43474e e1e2e8 2e3135 36618e 111418 36393e 0b0e13 "
     "191c20 1d2024 272a2f 32353a 111418 e1e2e8 000000 000000"},
    {0xFF00BCD4,
     "primary primaryContainer onPrimaryContainer secondary tertiary surface onSurface outline",
     "006876 a1efff 004e59 4a6268 545d7e f5fafc 171d1e 6f797b", nullptr},
    {0xFF00BCD4,
     "primary onPrimary primaryContainer secondary tertiary surface onSurface surfaceBright",
     nullptr, "83d3e3 00363e 004e59 b1cbd1 bcc5eb 0e1416 dee3e5 343a3c"},
    {0xFFE040FB,
     "primary primaryContainer onPrimaryContainer secondary tertiary surface onSurface outline",
     "7b4e7f ffd6fe 613766 6b586b 82524a fff7fa 1f1a1f 7f747d", nullptr},
    {0xFFE040FB,
     "primary onPrimary primaryContainer secondary tertiary surface onSurface surfaceBright",
     nullptr, "ebb5ed 49204e 613766 d7bfd5 f6b8ad 171216 ebdfe6 3e373d"},
    {0xFF4CAF50,
     "primary primaryContainer onPrimaryContainer secondary tertiary surface onSurface outline",
     "3b6939 bcf0b4 235024 52634f 38656a f7fbf1 191d17 72796f", nullptr},
    {0xFF4CAF50,
     "primary onPrimary primaryContainer secondary tertiary surface onSurface surfaceBright",
     nullptr, "a1d39a 0a390f 235024 baccb3 a0cfd4 10140f e0e4db 363a34"},
    {0xFFFF5722,
     "primary primaryContainer onPrimaryContainer secondary tertiary surface onSurface outline",
     "8f4c38 ffdbd1 723523 77574e 6c5d2f fff8f6 231917 85736e", nullptr},
    {0xFFFF5722,
     "primary onPrimary primaryContainer secondary tertiary surface onSurface surfaceBright",
     nullptr, "ffb5a0 561f0f 723523 e7bdb2 d8c58d 1a110f f1dfda 423734"},
};

// The same five seeds as in kVectors, listed once each because that table repeats them.
const QRgb kSeeds[] = {0xFF2196F3, 0xFF00BCD4, 0xFFE040FB, 0xFF4CAF50, 0xFFFF5722};

// Drops alpha and pads to six digits, so 0xFF006876 becomes "006876" and not "6876". Callers that
// care about opacity must check alpha on their own.
QString hex(QRgb rgb)
{
    return QStringLiteral("%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

// Shortest way round the colour circle, at most 180. For 359 and 1 the plain difference is 358,
// and the smaller of 358 and 2 gives 2.
double hueDistance(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

} // namespace

class MaterialSchemeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void schemeMatchesReference_data();
    void schemeMatchesReference();
    void cam16OfPureColours_data();
    void cam16OfPureColours();
    void seedHct_data();
    void seedHct();
    void solverReference();
    void tonalPaletteOfBlue();
    void blackSeedStaysFinite();
    void greySeedsAreSlightlyCyan_data();
    void greySeedsAreSlightlyCyan();
    void extremeTonesAreExact();
    void unreachableChromaIsReduced();
    void tertiaryHueWrapsRound();
    void roundTripHoldsOnGrid();
};

void MaterialSchemeTest::schemeMatchesReference_data()
{
    QTest::addColumn<uint>("seed");
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("expected");

    // Adds one row per role for a single brightness. It is called for both brightnesses of a set,
    // hence the early return on a null list.
    auto addRows = [](QRgb seed, const QString &roleList, const char *values, bool dark) {
        if (!values)
            return;
        const QStringList names = roleList.split(QLatin1Char(' '));
        const QStringList hexes = QString::fromLatin1(values).split(QLatin1Char(' '));
        // The lists are matched by index, so a missing value would shift each later role onto a
        // wrong colour or read past the end. On a mismatch this returns from the lambda only,
        // before adding rows for that list.
        QCOMPARE(names.size(), hexes.size());
        for (qsizetype i = 0; i < names.size(); ++i)
            QTest::addRow("%s %s %s", qPrintable(hex(seed)), dark ? "dark" : "light",
                          qPrintable(names[i]))
                << uint(seed) << names[i] << dark << hexes[i];
    };
    // The first blue set gives 9 light and 9 dark rows; a cyan set gives 8 rows for the one
    // brightness it holds.
    for (const VectorSet &set : kVectors) {
        addRows(set.seed, QString::fromLatin1(set.roles), set.light, false);
        addRows(set.seed, QString::fromLatin1(set.roles), set.dark, true);
    }
    // The error roles do not depend on the seed.
    for (QRgb seed : kSeeds) {
        addRows(seed, "error onError errorContainer onErrorContainer",
                "ba1a1a ffffff ffdad6 93000a", false);
        addRows(seed, "error onError errorContainer onErrorContainer",
                "ffb4ab 690005 93000a ffdad6", true);
    }
}

void MaterialSchemeTest::schemeMatchesReference()
{
    QFETCH(uint, seed);
    QFETCH(QString, role);
    QFETCH(bool, dark);
    QFETCH(QString, expected);

    // Must come before the lookup: value() on an unknown name returns a null member pointer, and
    // applying that to the scheme is undefined behaviour.
    QVERIFY2(roles().contains(role), qPrintable(role));
    const MaterialScheme scheme = MaterialScheme::fromSeed(seed, dark);
    const QColor color = scheme.*roles().value(role);
    // Checked apart from the colour because hex() discards alpha.
    QCOMPARE(color.alpha(), 255);
    QCOMPARE(hex(color.rgb()), expected);
}

void MaterialSchemeTest::cam16OfPureColours_data()
{
    QTest::addColumn<uint>("rgb");
    QTest::addColumn<double>("hue");
    QTest::addColumn<double>("chroma");
    QTest::addColumn<double>("j");
    QTest::newRow("red") << 0xFFFF0000u << 27.408 << 113.357 << 46.445;
    QTest::newRow("green") << 0xFF00FF00u << 142.139 << 108.410 << 79.331;
    QTest::newRow("blue") << 0xFF0000FFu << 282.788 << 87.230 << 25.465;
    // White is not quite neutral in this model: chroma is 2.869 and hue 209.492. That is below the
    // limit of 5 used for the round trip, so white and black are only checked for their
    // coordinates.
    QTest::newRow("white") << 0xFFFFFFFFu << 209.492 << 2.869 << 100.0;
    QTest::newRow("black") << 0xFF000000u << 0.0 << 0.0 << 0.0;
}

void MaterialSchemeTest::cam16OfPureColours()
{
    QFETCH(uint, rgb);
    QFETCH(double, hue);
    QFETCH(double, chroma);
    QFETCH(double, j);

    const Cam16 cam = Cam16::fromRgb(rgb);
    // The references carry three decimals, so a tolerance of 0.001 covers their rounding. On
    // failure six decimals are printed to show how far off the result is.
    QVERIFY2(std::abs(cam.hue - hue) < 1e-3, qPrintable(QString::number(cam.hue, 'f', 6)));
    QVERIFY2(std::abs(cam.chroma - chroma) < 1e-3, qPrintable(QString::number(cam.chroma, 'f', 6)));
    QVERIFY2(std::abs(cam.j - j) < 1e-3, qPrintable(QString::number(cam.j, 'f', 6)));
    // Colours that exist in sRGB come back unchanged from their own coordinates.
    if (chroma > 5.0)
        QCOMPARE(hex(Hct::fromRgb(rgb).toRgb()), hex(rgb));
}

void MaterialSchemeTest::seedHct_data()
{
    QTest::addColumn<uint>("seed");
    QTest::addColumn<double>("hue");
    QTest::addColumn<double>("chroma");
    QTest::addColumn<double>("tone");
    QTest::newRow("cyan") << 0xFF00BCD4u << 212.443 << 49.961 << 69.979;
    QTest::newRow("purple") << 0xFFE040FBu << 327.781 << 91.828 << 58.489;
    QTest::newRow("green") << 0xFF4CAF50u << 145.914 << 61.242 << 63.979;
    QTest::newRow("deep orange") << 0xFFFF5722u << 34.432 << 83.878 << 60.062;
}

void MaterialSchemeTest::seedHct()
{
    QFETCH(uint, seed);
    QFETCH(double, hue);
    QFETCH(double, chroma);
    QFETCH(double, tone);

    const Hct hct = Hct::fromRgb(seed);
    QVERIFY2(std::abs(hct.hue - hue) < 1e-3, qPrintable(QString::number(hct.hue, 'f', 6)));
    QVERIFY2(std::abs(hct.chroma - chroma) < 1e-3, qPrintable(QString::number(hct.chroma, 'f', 6)));
    QVERIFY2(std::abs(hct.tone - tone) < 1e-3, qPrintable(QString::number(hct.tone, 'f', 6)));
    // These seeds are sRGB colours already, so solving for their own hue, chroma and tone must
    // return the exact seed and not just a close one.
    QCOMPARE(hex(hct.toRgb()), hex(seed));
}

void MaterialSchemeTest::solverReference()
{
    // Asks for the hue and chroma of pure blue at tone 90, where sRGB has no such colour. The
    // solver gives up chroma, from 87.230 down to 19.144, and keeps hue and tone nearly in place.
    // The result is an 8-bit colour, so the tone reads back as 90.035 and not 90.
    const Hct got = Hct::fromRgb(Hct::solve(282.788, 87.230, 90.0));
    QVERIFY2(std::abs(got.hue - 282.239) < 1e-3, qPrintable(QString::number(got.hue, 'f', 6)));
    QVERIFY2(std::abs(got.chroma - 19.144) < 1e-3, qPrintable(QString::number(got.chroma, 'f', 6)));
    QVERIFY2(std::abs(got.tone - 90.035) < 1e-3, qPrintable(QString::number(got.tone, 'f', 6)));
}

void MaterialSchemeTest::tonalPaletteOfBlue()
{
    // The palette gets the measured hue and chroma of blue directly, without the step that derives
    // palettes from a seed. That tests the tone ramp alone.
    const Hct blue = Hct::fromRgb(0xFF0000FF);
    const TonalPalette palette{blue.hue, blue.chroma};
    // The order must match the expected list, from white at 100 down to black at 0.
    const int tones[] = {100, 95, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0};
    const QStringList expected = QStringLiteral("ffffff f1efff e0e0ff bec2ff 9da3ff 7c84ff 5a64ff "
                                                "343dff 0000ef 0001ac 00006e 000000")
                                     .split(QLatin1Char(' '));
    QStringList got;
    for (int tone : tones)
        got << hex(palette.tone(tone));
    QCOMPARE(got, expected);
}

void MaterialSchemeTest::blackSeedStaysFinite()
{
    const Hct black = Hct::fromRgb(0xFF000000);
    // Black has no hue of its own, so an exact 0 is required here; a division by its zero
    // lightness could otherwise bring in NaN and spread to each derived palette.
    QCOMPARE(black.hue, 0.0);
    QCOMPARE(black.chroma, 0.0);
    QCOMPARE(black.tone, 0.0);
    const MaterialPalettes palettes = MaterialPalettes::fromSeed(0xFF000000);
    QVERIFY(std::isfinite(palettes.primary.hue));
    // Hue 0 with the fixed chromas still gives a full scheme; light and dark differ.
    const MaterialScheme light = MaterialScheme::fromSeed(0xFF000000, false);
    const MaterialScheme dark = MaterialScheme::fromSeed(0xFF000000, true);
    QVERIFY(light.primary.isValid());
    QVERIFY(light.primary != dark.primary);
    // Hue 0 lies close to red at 27.408 and far from blue at 282.788, so the primary colour must
    // lean to red.
    QVERIFY(light.primary.red() > light.primary.blue());
}

void MaterialSchemeTest::greySeedsAreSlightlyCyan_data()
{
    QTest::addColumn<uint>("seed");
    QTest::newRow("white") << 0xFFFFFFFFu;
    QTest::newRow("grey") << 0xFF808080u;
    QTest::newRow("dark grey") << 0xFF202020u;
}

void MaterialSchemeTest::greySeedsAreSlightlyCyan()
{
    QFETCH(uint, seed);
    const Hct hct = Hct::fromRgb(seed);
    // Greys of different lightness share the hue that white has in this model, 209.49. The
    // tolerance of 0.01 fits the two decimals given.
    QVERIFY2(std::abs(hct.hue - 209.49) < 0.01, qPrintable(QString::number(hct.hue, 'f', 4)));
    const QColor surface = MaterialScheme::fromSeed(seed, false).surface;
    // The slight tint must reach the scheme as well: even the pale surface has more blue than red.
    QVERIFY(surface.blue() > surface.red());
}

void MaterialSchemeTest::extremeTonesAreExact()
{
    // Includes hues past a full turn and below zero, and a chroma of 200. At tone 0 and tone 100
    // only black and white exist, so none of these inputs may change the result by a single digit.
    for (double hue : {0.0, 27.8, 90.0, 209.49, 282.788, 359.9, 360.0, 725.0, -30.0}) {
        for (double chroma : {0.0, 16.0, 36.0, 84.0, 200.0}) {
            QCOMPARE(hex(Hct::solve(hue, chroma, 0.0)), QStringLiteral("000000"));
            QCOMPARE(hex(Hct::solve(hue, chroma, 100.0)), QStringLiteral("ffffff"));
        }
    }
}

void MaterialSchemeTest::unreachableChromaIsReduced()
{
    const MaterialPalettes palettes = MaterialPalettes::fromSeed(0xFF00BCD4);
    // Tone 40 is the light primary, so the value equals the "primary" entry for this seed in
    // kVectors. Its red channel is 0, which means the colour sits on the edge of sRGB and cannot
    // gain chroma at this hue and tone.
    const QRgb primary = palettes.primary.tone(40);
    QCOMPARE(hex(primary), QStringLiteral("006876"));
    const Hct got = Hct::fromRgb(primary);
    // Chroma is what gives way, to about 35, while the tone checked next must stay within half a
    // unit of 40.
    QVERIFY2(std::abs(got.chroma - 35.0) < 0.5, qPrintable(QString::number(got.chroma, 'f', 3)));
    QVERIFY(std::abs(got.tone - 40.0) < 0.5);
}

void MaterialSchemeTest::tertiaryHueWrapsRound()
{
    const MaterialPalettes palettes = MaterialPalettes::fromSeed(0xFFE040FB);
    // The seed's hue is 327.781, as listed in seedHct_data. A turn of 60 degrees gives 387.781,
    // which must be stored as 27.781.
    QVERIFY2(std::abs(palettes.tertiary.hue - 27.781) < 1e-3,
             qPrintable(QString::number(palettes.tertiary.hue, 'f', 4)));
    // Tones 40 and 80 are the light and dark tertiary colours, so both values also appear in
    // kVectors for this seed.
    QCOMPARE(hex(palettes.tertiary.tone(40)), QStringLiteral("82524a"));
    QCOMPARE(hex(palettes.tertiary.tone(80)), QStringLiteral("f6b8ad"));
    // Asking for the same hue one turn further gives the same colours.
    QCOMPARE(hex(Hct::solve(palettes.tertiary.hue + 360.0, 24.0, 40.0)), QStringLiteral("82524a"));
    // One turn back gives a negative hue, about -332.2, which must be brought into range like the
    // one above 360.
    QCOMPARE(hex(Hct::solve(palettes.tertiary.hue - 360.0, 24.0, 80.0)), QStringLiteral("f6b8ad"));
}

void MaterialSchemeTest::roundTripHoldsOnGrid()
{
    // Failures are collected and reported together, since a solver error tends to show as a
    // pattern over the grid and not at one point.
    QStringList failures;
    // 12 hues, 11 chromas and 7 tones give 924 points. Tones near black and white are left out
    // because little chroma is possible there.
    for (int hue = 15; hue < 360; hue += 30) {
        for (int chroma = 0; chroma <= 100; chroma += 10) {
            for (int tone = 20; tone <= 80; tone += 10) {
                const QRgb rgb = Hct::solve(hue, chroma, tone);
                const Hct got = Hct::fromRgb(rgb);
                // Reads as the request, the solved colour, and the coordinates measured from that
                // colour.
                const auto where = QStringLiteral("(%1, %2, %3) -> %4 = (%5, %6, %7)")
                                       .arg(hue)
                                       .arg(chroma)
                                       .arg(tone)
                                       .arg(hex(rgb))
                                       .arg(got.hue, 0, 'f', 2)
                                       .arg(got.chroma, 0, 'f', 2)
                                       .arg(got.tone, 0, 'f', 2);
                // At chroma 0 the request is grey and its hue says nothing about the result, so
                // only coloured points are held to 4 degrees.
                if (chroma > 0 && hueDistance(got.hue, hue) > 4.0)
                    failures << QStringLiteral("hue ") + where;
                // The solver may lower chroma but not raise it. The margin of 2.5 leaves room for
                // 8-bit rounding and for greys, which measure slightly above 0.
                if (got.chroma > chroma + 2.5)
                    failures << QStringLiteral("chroma above ") + where;
                // A channel at 0 or 255 puts the colour on the surface of the RGB cube, where a
                // shortfall in chroma is legitimate.
                const bool atGamutEdge = qRed(rgb) == 0 || qRed(rgb) == 255 || qGreen(rgb) == 0 ||
                                         qGreen(rgb) == 255 || qBlue(rgb) == 0 || qBlue(rgb) == 255;
                // With all channels strictly between the limits there was still room, so falling
                // short by more than 2.5 means that the solver stopped too early.
                if (got.chroma < chroma - 2.5 && !atGamutEdge)
                    failures << QStringLiteral("chroma below inside the gamut ") + where;
                // Tone has no exception at the gamut edge: contrast between roles depends on it,
                // so chroma must give way first.
                if (std::abs(got.tone - tone) > 0.5)
                    failures << QStringLiteral("tone ") + where;
            }
        }
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

// QColor arithmetic needs no window system, so this test runs without a display.
QTEST_GUILESS_MAIN(MaterialSchemeTest)
#include "material_scheme_test.moc"
