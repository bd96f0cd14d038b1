/*
 * Derives a light or dark set of role colours from one seed colour, working in CAM16 hue and
 * chroma with CIE L* as tone. The seed is measured by Cam16 and Hct, its hue feeds the palettes,
 * and a table then picks a palette and tone for every listed role. Hct::solve goes the opposite
 * way, from hue, chroma and tone to RGB: it first tries a Newton iteration and, if that fails,
 * searches the edge of the sRGB gamut. Both directions read the same viewing conditions, computed
 * once. Linear channels and luminance Y run from 0 to 100 throughout.
 */
#include "platform/toolkit/material_scheme.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

constexpr double kPi = std::numbers::pi;

// Linear sRGB (0..100) to CIE XYZ and back.
constexpr Mat3 kXyzFromLinRgb{{
    {0.41233895, 0.35762064, 0.18051042},
    {0.2126, 0.7152, 0.0722},
    {0.01932141, 0.11916382, 0.95034478},
}};
// CIE XYZ to the CAM16 cone responses.
constexpr Mat3 kCam16FromXyz{{
    {0.401288, 0.650173, -0.051461},
    {-0.250268, 1.204414, 0.045854},
    {-0.002079, 0.048952, 0.953127},
}};
// This is linear white (100, 100, 100) taken through the matrix above, whose rows sum to 0.95047,
// 1.0 and 1.08883. Change the two together, or white and greys pick up a tint.
constexpr Vec3 kWhiteD65{95.047, 100.0, 108.883};
// Relative luminance weights: row 2 of the XYZ matrix.
constexpr Vec3 kYFromLinRgb{0.2126, 0.7152, 0.0722};

Vec3 multiply(const Mat3 &m, const Vec3 &v)
{
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

Mat3 multiply(const Mat3 &a, const Mat3 &b)
{
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return r;
}

// Cofactors divided by the determinant. There is no check for a zero determinant, so the caller
// must pass an invertible matrix.
Mat3 inverse(const Mat3 &m)
{
    const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    return {{
        {c00 / det, (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det,
         (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det},
        {c01 / det, (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det,
         (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det},
        {c02 / det, (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det,
         (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det},
    }};
}

double signum(double x)
{
    return x < 0.0 ? -1.0 : (x > 0.0 ? 1.0 : 0.0);
}

double sanitizeDegrees(double degrees)
{
    // fmod keeps the sign of its argument: -30 stays -30 here and becomes 330 below.
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

double sanitizeRadians(double radians)
{
    // Four whole turns are added first so that fmod gets a positive argument. The hue differences
    // passed in stay above -4 pi, well within that allowance.
    return std::fmod(radians + 8.0 * kPi, 2.0 * kPi);
}

// An 8-bit sRGB channel as linear light on a 0..100 scale.
double linearized(double channel)
{
    // The channel is a double because the critical planes need values halfway between two 8-bit
    // steps, such as 127.5.
    const double v = channel / 255.0;
    return v <= 0.040449936 ? v / 12.92 * 100.0 : std::pow((v + 0.055) / 1.055, 2.4) * 100.0;
}

// Linear light (0..100) as an unrounded sRGB channel value on a 0..255 scale.
double delinearizedUnrounded(double linear)
{
    const double v = linear / 100.0;
    // Small and negative values take the straight-line branch, so pow() gets no negative base.
    const double d = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
    return d * 255.0;
}

int delinearized(double linear)
{
    // Half up, then clamped: results of the gamut search may sit a hair outside 0..100.
    const double rounded = std::floor(delinearizedUnrounded(linear) + 0.5);
    return static_cast<int>(std::clamp(rounded, 0.0, 255.0));
}

QRgb rgbFromLinear(const Vec3 &linear)
{
    return qRgb(delinearized(linear[0]), delinearized(linear[1]), delinearized(linear[2]));
}

double labF(double t)
{
    constexpr double e = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (kappa * t + 16.0) / 116.0;
}

// Undoes labF(). The cube is compared with the same threshold e, so both functions switch between
// curve and line at the same point.
double labInvF(double ft)
{
    constexpr double e = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    const double ft3 = ft * ft * ft;
    return ft3 > e ? ft3 : (116.0 * ft - 16.0) / kappa;
}

double yFromLstar(double lstar)
{
    // Tone 50 gives (50 + 16) / 116 = 0.569, cubed 0.1842, so Y is 18.42: middle lightness
    // reflects less than a fifth of the light.
    return 100.0 * labInvF((lstar + 16.0) / 116.0);
}

double lstarFromY(double y)
{
    return 116.0 * labF(y / 100.0) - 16.0;
}

// The fixed viewing conditions and the constants derived from them, computed once.
struct ViewingConditions
{
    // n is the background luminance relative to white, aw the achromatic response of white, and fl
    // the luminance adaptation factor. c and z together form the exponent of lightness; nbb scales
    // the achromatic response, nc and ncb the chroma.
    double n, aw, nbb, ncb, c, nc, fl, z;
    Vec3 rgbD;
    // Linear sRGB to cone responses already multiplied by rgbD and F_L/100, and back.
    Mat3 scaledFromLinRgb, linRgbFromScaled;
    // Powers that the inverse needs on every call.
    double chromaInner, jExponent;
    // Linear values at which a rounded 8-bit channel changes: 100 * lin((i + 0.5) / 255).
    std::array<double, 255> criticalPlanes;
};

ViewingConditions makeViewingConditions()
{
    ViewingConditions vc{};
    // With Y = 18.42 for the background this comes to about 11.73.
    const double adaptingLuminance = (200.0 / kPi) * yFromLstar(50.0) / 100.0;
    const double backgroundY = yFromLstar(50.0);
    // Average surround.
    const double f = 1.0;
    vc.c = 0.69;
    vc.nc = f;
    const Vec3 rgbW = multiply(kCam16FromXyz, kWhiteD65);
    // The degree of adaptation to the white point, about 0.845 here. At 1 the loop below would
    // scale every cone response of white to exactly 100; at 0 it would leave them alone.
    const double d = std::clamp(
        f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0)), 0.0, 1.0);
    for (int i = 0; i < 3; ++i)
        vc.rgbD[i] = d * (100.0 / rgbW[i]) + 1.0 - d;
    const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
    const double k4 = k * k * k * k;
    const double k4f = 1.0 - k4;
    // k4 is almost zero at this luminance, so fl is practically 0.1 * cbrt(58.6), about 0.388.
    vc.fl = k4 * adaptingLuminance + 0.1 * k4f * k4f * std::cbrt(5.0 * adaptingLuminance);
    vc.n = backgroundY / kWhiteD65[1];
    vc.z = 1.48 + std::sqrt(vc.n);
    vc.nbb = 0.725 / std::pow(vc.n, 0.2);
    vc.ncb = vc.nbb;
    Vec3 rgbAw{};
    for (int i = 0; i < 3; ++i) {
        // The same compression as in adapted(), without the sign handling because white's
        // responses are positive. The two must stay in step, or white no longer gets J = 100.
        const double x = std::pow(vc.fl * vc.rgbD[i] * rgbW[i] / 100.0, 0.42);
        rgbAw[i] = 400.0 * x / (x + 27.13);
    }
    vc.aw = (2.0 * rgbAw[0] + rgbAw[1] + 0.05 * rgbAw[2]) * vc.nbb;

    Mat3 scale{};
    // The scale matrix goes on the left, so each cone row gets its own factor. Folding it in here
    // leaves one matrix product per colour in the hot paths.
    for (int i = 0; i < 3; ++i)
        scale[i][i] = vc.rgbD[i] * vc.fl / 100.0;
    vc.scaledFromLinRgb = multiply(scale, multiply(kCam16FromXyz, kXyzFromLinRgb));
    vc.linRgbFromScaled = inverse(vc.scaledFromLinRgb);

    vc.chromaInner = std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    // The reciprocal of the exponent that Cam16::fromRgb applies to get J.
    vc.jExponent = 1.0 / (vc.c * vc.z);
    // Plane i is the border between the rounded values i and i + 1, so 256 values have 255 planes.
    for (int i = 0; i < 255; ++i)
        vc.criticalPlanes[i] = linearized(i + 0.5);
    return vc;
}

const ViewingConditions &viewingConditions()
{
    static const ViewingConditions vc = makeViewingConditions();
    return vc;
}

double adapted(double scaled)
{
    // The magnitude is compressed and the sign put back afterwards, since pow() of a negative base
    // with a fractional exponent is NaN. The result stays between -400 and 400.
    const double x = std::pow(std::abs(scaled), 0.42);
    return signum(scaled) * 400.0 * x / (x + 27.13);
}

double unadapted(double adaptedValue)
{
    const double a = std::abs(adaptedValue);
    // Solves y = 400x / (x + 27.13) for x. Magnitudes beyond 400 cannot come from adapted(); for
    // them the quotient turns negative, and the clamp to 0 keeps pow() from returning NaN.
    const double base = std::max(0.0, 27.13 * a / (400.0 - a));
    return signum(adaptedValue) * std::pow(base, 1.0 / 0.42);
}

// CAM16 hue in radians (-pi..pi) of a linear sRGB colour; the gamut search needs nothing else.
double hueOfLinear(const Vec3 &linear)
{
    const Vec3 scaled = multiply(viewingConditions().scaledFromLinRgb, linear);
    const double r = adapted(scaled[0]);
    const double g = adapted(scaled[1]);
    const double b = adapted(scaled[2]);
    return std::atan2((r + g - 2.0 * b) / 9.0, (11.0 * r - 12.0 * g + b) / 11.0);
}

// True when b lies on the arc that runs from a to c with increasing angle.
bool inCyclicOrder(double a, double b, double c)
{
    // Both angles are measured from a, so passing zero does no harm: with a = 350, b = 10 and c =
    // 30 degrees the test is 20 < 40.
    return sanitizeRadians(b - a) < sanitizeRadians(c - a);
}

// Step A: Newton iteration on J; succeeds only when the colour lies inside the sRGB gamut.
bool solveInGamut(double hueRadians, double chroma, double y, QRgb *out)
{
    const ViewingConditions &vc = viewingConditions();
    // The hue factor must match the one in Cam16::fromRgb. It depends on hue alone, so it and p1
    // stay outside the loop.
    const double eHue = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
    const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
    const double hSin = std::sin(hueRadians);
    const double hCos = std::cos(hueRadians);
    // A rough first guess for J; Y = 18.42 starts at about 47.
    double j = std::sqrt(y) * 11.0;
    for (int round = 0; round < 5; ++round) {
        const double jNormalized = j / 100.0;
        // A zero J would be divided by below. False sends the caller to the boundary search.
        if (chroma == 0.0 || j == 0.0)
            return false;
        // From here the loop runs Cam16::fromRgb backwards: chroma and J give alpha, then t, while
        // p2 recovers the achromatic sum from J.
        const double alpha = chroma / std::sqrt(jNormalized);
        const double t = std::pow(alpha / vc.chromaInner, 1.0 / 0.9);
        const double p2 = vc.aw * std::pow(jNormalized, vc.jExponent) / vc.nbb;
        // Cam16's u equals p2 - (11a + 108b) / 23. With a and b written as gamma times the cosine
        // and sine of the hue, the equation for t becomes linear in gamma and needs no inner
        // iteration.
        const double gamma =
            23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
        const double a = gamma * hCos;
        const double b = gamma * hSin;
        const double rA = (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0;
        const double gA = (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0;
        const double bA = (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0;
        const Vec3 linear =
            multiply(vc.linRgbFromScaled, Vec3{unadapted(rA), unadapted(gA), unadapted(bA)});
        // A negative channel means that the colour lies outside the gamut at this J.
        if (linear[0] < 0.0 || linear[1] < 0.0 || linear[2] < 0.0)
            return false;
        const double fnj =
            kYFromLinRgb[0] * linear[0] + kYFromLinRgb[1] * linear[1] + kYFromLinRgb[2] * linear[2];
        // The Newton step divides by fnj.
        if (fnj <= 0.0)
            return false;
        // An error of 0.002 on the 0..100 scale ends the search early; the fifth round ends it in
        // any case. The limit of 100.01 leaves room for rounding errors, which delinearized()
        // clamps away.
        if (round == 4 || std::abs(fnj - y) < 0.002) {
            if (linear[0] > 100.01 || linear[1] > 100.01 || linear[2] > 100.01)
                return false;
            *out = rgbFromLinear(linear);
            return true;
        }
        // The Newton step treats Y as proportional to J squared, so the slope is 2 * fnj / j. With
        // j = 50, fnj = 20 and y = 18.4 the step is 1.6 * 50 / 40 = 2, giving 48.
        j -= (fnj - y) * j / (2.0 * fnj);
    }
    return false;
}

// Step B: the most chromatic colour of luminance y and the given hue. The plane of constant
// luminance cuts the linear cube in a convex polygon; its vertices lie on the cube's edges.
Vec3 solveOnGamutBoundary(double hueRadians, double y)
{
    const ViewingConditions &vc = viewingConditions();
    struct Vertex
    {
        Vec3 point;
        double hue;
    };
    // The cube has 12 edges, three directions with four each, and the plane contributes at most
    // one vertex per edge.
    std::array<Vertex, 12> vertices{};
    int count = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const int first = (axis + 1) % 3;
        const int second = (axis + 2) % 3;
        for (int corner = 0; corner < 4; ++corner) {
            Vec3 p{};
            // The two bits of corner fix the other two channels at 0 or 100, and the luminance
            // equation gives the third. For y = 50 the green edge from black is met at 50 / 0.7152
            // = 69.9 and kept; the red one would need 235 and is skipped.
            p[first] = (corner & 1) ? 100.0 : 0.0;
            p[second] = (corner & 2) ? 100.0 : 0.0;
            p[axis] = (y - p[first] * kYFromLinRgb[first] - p[second] * kYFromLinRgb[second]) /
                      kYFromLinRgb[axis];
            if (p[axis] < 0.0 || p[axis] > 100.0)
                continue;
            vertices[count++] = {p, hueOfLinear(p)};
        }
    }

    // The bracketing pair: the last vertex before the target hue and the first one after it,
    // going round the hue circle.
    Vec3 left = vertices[0].point;
    Vec3 right = vertices[0].point;
    // Distances lie between 0 and 2 pi, so the first vertex beats both starting values wherever it
    // may be used.
    double beforeDistance = -1.0;
    double afterDistance = 3.0 * kPi;
    for (int i = 0; i < count; ++i) {
        // Measured upwards from the target, the largest distance belongs to the vertex just before
        // it and the smallest positive one to the vertex just after. For a target of 100 degrees,
        // vertices at 20 and 130 have distances 280 and 30, and become left and right.
        const double distance = sanitizeRadians(vertices[i].hue - hueRadians);
        if (distance > beforeDistance) {
            beforeDistance = distance;
            left = vertices[i].point;
        }
        if (distance > 0.0 && distance < afterDistance) {
            afterDistance = distance;
            right = vertices[i].point;
        }
    }

    // Narrow the segment axis by axis, stepping only between the linear values where a rounded
    // channel changes: finer steps could not change the final 8-bit colour.
    double leftHue = hueOfLinear(left);
    for (int axis = 0; axis < 3; ++axis) {
        // Equal ends leave nothing to narrow, and would make t below a division by zero.
        if (left[axis] == right[axis])
            continue;
        // Plane i sits at channel value i + 0.5, so subtracting 0.5 turns a channel value into a
        // plane index. Rounding outwards below keeps the whole segment between the two planes: a
        // lower end at 100.2 becomes 99.7 and then plane 99.
        const double l = delinearizedUnrounded(left[axis]) - 0.5;
        const double r = delinearizedUnrounded(right[axis]) - 0.5;
        int lPlane, rPlane;
        if (left[axis] < right[axis]) {
            lPlane = static_cast<int>(std::floor(l));
            rPlane = static_cast<int>(std::ceil(r));
        } else {
            lPlane = static_cast<int>(std::ceil(l));
            rPlane = static_cast<int>(std::floor(r));
        }
        // Planes -1 to 255 are at most 256 apart, and eight halvings bring that down to 1.
        for (int step = 0; step < 8 && std::abs(rPlane - lPlane) > 1; ++step) {
            const int mPlane = static_cast<int>(std::floor((lPlane + rPlane) / 2.0));
            const double coordinate = vc.criticalPlanes[std::clamp(mPlane, 0, 254)];
            // Both ends have luminance y, and so does every point interpolated between them:
            // narrowing changes the hue but not the tone.
            const double t = (coordinate - left[axis]) / (right[axis] - left[axis]);
            Vec3 mid{};
            for (int i = 0; i < 3; ++i)
                mid[i] = left[i] + (right[i] - left[i]) * t;
            const double midHue = hueOfLinear(mid);
            // The target lies between left and mid, so mid becomes the new right end. Otherwise
            // left moves up, and its hue must move with it because the next test starts from
            // there.
            if (inCyclicOrder(leftHue, hueRadians, midHue)) {
                right = mid;
                rPlane = mPlane;
            } else {
                left = mid;
                leftHue = midHue;
                lPlane = mPlane;
            }
        }
    }
    return {(left[0] + right[0]) / 2.0, (left[1] + right[1]) / 2.0, (left[2] + right[2]) / 2.0};
}

// One row says which palette a role draws on and at what tone in each mode. The member pointers
// let a single loop fill the scheme; a role without a row is not set by it.
struct RoleTones
{
    QColor MaterialScheme::*role;
    TonalPalette MaterialPalettes::*palette;
    double light;
    double dark;
};

// Standard contrast leaves every role of this variant at its nominal tone.
constexpr RoleTones kRoleTones[] = {
    {&MaterialScheme::primary, &MaterialPalettes::primary, 40, 80},
    {&MaterialScheme::onPrimary, &MaterialPalettes::primary, 100, 20},
    {&MaterialScheme::primaryContainer, &MaterialPalettes::primary, 90, 30},
    {&MaterialScheme::onPrimaryContainer, &MaterialPalettes::primary, 30, 90},
    {&MaterialScheme::secondary, &MaterialPalettes::secondary, 40, 80},
    {&MaterialScheme::onSecondary, &MaterialPalettes::secondary, 100, 20},
    {&MaterialScheme::secondaryContainer, &MaterialPalettes::secondary, 90, 30},
    {&MaterialScheme::onSecondaryContainer, &MaterialPalettes::secondary, 30, 90},
    {&MaterialScheme::tertiary, &MaterialPalettes::tertiary, 40, 80},
    {&MaterialScheme::onTertiary, &MaterialPalettes::tertiary, 100, 20},
    {&MaterialScheme::tertiaryContainer, &MaterialPalettes::tertiary, 90, 30},
    {&MaterialScheme::onTertiaryContainer, &MaterialPalettes::tertiary, 30, 90},
    {&MaterialScheme::error, &MaterialPalettes::error, 40, 80},
    {&MaterialScheme::onError, &MaterialPalettes::error, 100, 20},
    {&MaterialScheme::errorContainer, &MaterialPalettes::error, 90, 30},
    {&MaterialScheme::onErrorContainer, &MaterialPalettes::error, 30, 90},
    {&MaterialScheme::surface, &MaterialPalettes::neutral, 98, 6},
    {&MaterialScheme::onSurface, &MaterialPalettes::neutral, 10, 90},
    {&MaterialScheme::background, &MaterialPalettes::neutral, 98, 6},
    {&MaterialScheme::onBackground, &MaterialPalettes::neutral, 10, 90},
    {&MaterialScheme::surfaceVariant, &MaterialPalettes::neutralVariant, 90, 30},
    {&MaterialScheme::onSurfaceVariant, &MaterialPalettes::neutralVariant, 30, 80},
    {&MaterialScheme::outline, &MaterialPalettes::neutralVariant, 50, 60},
    {&MaterialScheme::outlineVariant, &MaterialPalettes::neutralVariant, 80, 30},
    {&MaterialScheme::shadow, &MaterialPalettes::neutral, 0, 0},
    {&MaterialScheme::scrim, &MaterialPalettes::neutral, 0, 0},
    {&MaterialScheme::inverseSurface, &MaterialPalettes::neutral, 20, 90},
    {&MaterialScheme::inverseOnSurface, &MaterialPalettes::neutral, 95, 20},
    {&MaterialScheme::inversePrimary, &MaterialPalettes::primary, 80, 40},
    {&MaterialScheme::surfaceDim, &MaterialPalettes::neutral, 87, 6},
    {&MaterialScheme::surfaceBright, &MaterialPalettes::neutral, 98, 24},
    {&MaterialScheme::surfaceContainerLowest, &MaterialPalettes::neutral, 100, 4},
    {&MaterialScheme::surfaceContainerLow, &MaterialPalettes::neutral, 96, 10},
    {&MaterialScheme::surfaceContainer, &MaterialPalettes::neutral, 94, 12},
    {&MaterialScheme::surfaceContainerHigh, &MaterialPalettes::neutral, 92, 17},
    {&MaterialScheme::surfaceContainerHighest, &MaterialPalettes::neutral, 90, 22},
};

} // namespace

Cam16 Cam16::fromRgb(QRgb rgb)
{
    const ViewingConditions &vc = viewingConditions();
    const Vec3 linear{linearized(qRed(rgb)), linearized(qGreen(rgb)), linearized(qBlue(rgb))};
    const Vec3 scaled = multiply(vc.scaledFromLinRgb, linear);
    const double r = adapted(scaled[0]);
    const double g = adapted(scaled[1]);
    const double b = adapted(scaled[2]);
    // a and bb are the red-green and yellow-blue axes; their angle is the hue and their length
    // feeds the chroma. hueOfLinear() uses the same two formulas and must agree with them.
    const double a = (11.0 * r - 12.0 * g + b) / 11.0;
    const double bb = (r + g - 2.0 * b) / 9.0;
    const double u = (20.0 * r + 20.0 * g + 21.0 * b) / 20.0;
    const double p2 = (40.0 * r + 20.0 * g + b) / 20.0;

    // atan2(0, 0) is 0, and pow(0, x) is 0 for the positive exponents below, so black and
    // greys come out finite.
    Cam16 cam;
    cam.hue = sanitizeDegrees(std::atan2(bb, a) * 180.0 / kPi);
    const double achromatic = p2 * vc.nbb;
    // For white the quotient is 1, so J is 100.
    cam.j = 100.0 * std::pow(achromatic / vc.aw, vc.c * vc.z);
    const double eHue = 0.25 * (std::cos(cam.hue * kPi / 180.0 + 2.0) + 3.8);
    // The added 0.305 keeps the divisor above zero for black, where u is 0.
    const double t = (50000.0 / 13.0) * eHue * vc.nc * vc.ncb * std::hypot(a, bb) / (u + 0.305);
    const double alpha = std::pow(t, 0.9) * vc.chromaInner;
    cam.chroma = alpha * std::sqrt(cam.j / 100.0);
    return cam;
}

Hct Hct::fromRgb(QRgb rgb)
{
    const Cam16 cam = Cam16::fromRgb(rgb);
    // Tone comes from the luminance Y, not from CAM16's J, so it depends on neither hue nor the
    // viewing conditions.
    const double y = kYFromLinRgb[0] * linearized(qRed(rgb)) +
                     kYFromLinRgb[1] * linearized(qGreen(rgb)) +
                     kYFromLinRgb[2] * linearized(qBlue(rgb));
    return {cam.hue, cam.chroma, lstarFromY(y)};
}

QRgb Hct::solve(double hue, double chroma, double tone)
{
    // Without chroma, or at the black and white ends, hue has no visible effect and the result is
    // a plain grey. Tone 50 gives Y = 18.42 and the grey level 119.
    if (chroma < 1e-4 || tone < 1e-4 || tone > 99.9999 || !std::isfinite(hue) ||
        !std::isfinite(chroma)) {
        const double clampedTone = std::isfinite(tone) ? std::clamp(tone, 0.0, 100.0) : 0.0;
        const int grey = delinearized(yFromLstar(clampedTone));
        return qRgb(grey, grey, grey);
    }
    const double hueRadians = sanitizeDegrees(hue) / 180.0 * kPi;
    const double y = yFromLstar(tone);
    QRgb exact = 0;
    // When the requested chroma does not fit into sRGB, the boundary search keeps hue and tone and
    // gives up chroma.
    if (solveInGamut(hueRadians, chroma, y, &exact))
        return exact;
    return rgbFromLinear(solveOnGamutBoundary(hueRadians, y));
}

MaterialPalettes MaterialPalettes::fromSeed(QRgb seed)
{
    // Only the seed's hue is used below, so a pale and a vivid seed of the same hue give the same
    // palettes.
    const Hct hct = Hct::fromRgb(seed);
    MaterialPalettes p;
    p.primary = {hct.hue, 36.0};
    p.secondary = {hct.hue, 16.0};
    // The turned hue can pass 360 and has to wrap: 330 becomes 30.
    p.tertiary = {sanitizeDegrees(hct.hue + 60.0), 24.0};
    p.neutral = {hct.hue, 6.0};
    p.neutralVariant = {hct.hue, 8.0};
    // Independent of the seed, so errors look the same in every scheme.
    p.error = {25.0, 84.0};
    return p;
}

MaterialScheme MaterialScheme::fromSeed(QRgb seed, bool dark)
{
    const MaterialPalettes palettes = MaterialPalettes::fromSeed(seed);
    MaterialScheme scheme;
    // Light and dark share the palettes and differ only in the tone taken: primary uses 40 in
    // light mode and 80 in dark.
    for (const RoleTones &entry : kRoleTones)
        scheme.*entry.role =
            QColor((palettes.*entry.palette).tone(dark ? entry.dark : entry.light));
    return scheme;
}
