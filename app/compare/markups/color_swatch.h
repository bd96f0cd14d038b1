#pragma once

#include <QAbstractButton>
#include <QColor>

// A filled circle in one colour, tappable, with an optional outline; the colour dialogs'
// swatches and their current-colour circle. A screen reader calls it by its colour's name
// (nameOf) and describes it by its code.
class ColorSwatch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ColorSwatch(const QColor &color, int diameter = 40, QWidget *parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor &color);
    // No outline while invalid.
    void setOutline(const QColor &color, int width = 2);
    QColor outline() const { return outline_; }

    QSize sizeHint() const override;

    // The plain name of the colour nearest `color` ("Red", "Light blue", "Grey"), in the
    // interface's language.
    static QString nameOf(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor color_;
    QColor outline_;
    int outlineWidth_ = 2;
    int diameter_;
};
