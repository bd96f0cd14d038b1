/*
 * Paints a fixed-size button as a filled, antialiased circle and repaints it when its colour or
 * outline is set.
 */
#include "app/compare/color_swatch.h"

#include <QPainter>

ColorSwatch::ColorSwatch(const QColor &color, int diameter, QWidget *parent)
    : QAbstractButton(parent), color_(color), diameter_(diameter)
{
    setFixedSize(diameter, diameter);
    setCursor(Qt::PointingHandCursor);
}

void ColorSwatch::setColor(const QColor &color)
{
    if (color == color_)
        return;
    color_ = color;
    update();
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
    // A pen is centred on the path, so the circle shrinks by half the outline's width to keep the
    // stroke inside the widget: with diameter 40 and width 2 the inset is 1 and the ellipse 38
    // wide.
    const double inset = outline_.isValid() ? outlineWidth_ / 2.0 : 0.5;
    const QRectF circle = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setBrush(color_);
    if (outline_.isValid())
        painter.setPen(QPen(outline_, outlineWidth_));
    else
        painter.setPen(Qt::NoPen);
    painter.drawEllipse(circle);
}
