/*
 * Draws a button as a filled circle and gives it a spoken name worked out from its colour. The
 * constructor and setColor() both refresh that name and the code in the description, so what is
 * spoken stays in step with what is painted.
 */
#include "app/compare/markups/color_swatch.h"

#include "app/core/app_strings.h"

#include <QPainter>

ColorSwatch::ColorSwatch(const QColor &color, int diameter, QWidget *parent)
    : QAbstractButton(parent), color_(color), diameter_(diameter)
{
    setFixedSize(diameter, diameter);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(nameOf(color_));
    setAccessibleDescription(color_.isValid() ? color_.name() : QString());
}

void ColorSwatch::setColor(const QColor &color)
{
    if (color == color_)
        return;
    color_ = color;
    setAccessibleName(nameOf(color_));
    setAccessibleDescription(color_.isValid() ? color_.name() : QString());
    update();
}

QString ColorSwatch::nameOf(const QColor &color)
{
    if (!color.isValid())
        return AppStrings::colorNameNone();
    float hue = 0, saturation = 0, lightness = 0;
    // Lightness is tested before hue and saturation because HSL saturation can be high even next
    // to black: #000001 is fully saturated and would otherwise be called blue. A colour without a
    // hue reports a negative one and ends up as grey.
    color.toHsl().getHslF(&hue, &saturation, &lightness);
    if (lightness < 0.12f)
        return AppStrings::colorNameBlack();
    if (lightness > 0.93f)
        return AppStrings::colorNameWhite();
    if (hue < 0 || saturation < 0.15f)
        return AppStrings::colorNameGrey();
    // Hue bands in degrees, each up to the start of the next.
    struct Band
    {
        float upTo;
        QString (*name)();
    };
    static const Band bands[] = {
        {10, &AppStrings::colorNameRed},        {40, &AppStrings::colorNameOrange},
        {70, &AppStrings::colorNameYellow},     {165, &AppStrings::colorNameGreen},
        {200, &AppStrings::colorNameLightBlue}, {250, &AppStrings::colorNameBlue},
        {290, &AppStrings::colorNamePurple},    {345, &AppStrings::colorNamePink},
        {361, &AppStrings::colorNameRed}};
    const float degrees = hue * 360;
    // The first band whose end lies above the hue wins, so the table must stay in ascending order.
    // #2196F3 has a hue near 207, passes 200 and stops at 250: blue. Red stands at both ends
    // because hues wrap around at 360.
    for (const Band &band : bands)
        if (degrees < band.upTo)
            return band.name();
    return AppStrings::colorNameRed();
}

void ColorSwatch::setOutline(const QColor &color, int width)
{
    outline_ = color;
    outlineWidth_ = width;
    update();
}

QSize ColorSwatch::sizeHint() const
{
    return {diameter_, diameter_};
}

void ColorSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so half its width is kept free: a 2 pixel outline needs an
    // inset of 1, or the widget's edge would cut it off.
    const double inset = outline_.isValid() ? outlineWidth_ / 2.0 : 0.5;
    const QRectF circle = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setBrush(color_);
    if (outline_.isValid())
        painter.setPen(QPen(outline_, outlineWidth_));
    else
        painter.setPen(Qt::NoPen);
    painter.drawEllipse(circle);
}
