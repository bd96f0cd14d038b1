#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// Icons drawn from the Material icon font by ligature name ("zoom_in", "sync", ...),
// crisp at any size and device pixel ratio.
namespace MaterialIcon {

// The font family of the icon glyphs; loads the font on first use.
QString family();
// True when the icon font could be loaded (it comes from a Debian package).
bool available();

QIcon icon(const QString &name, const QColor &color);
// An icon whose colour follows the widget palette's button text (normal, disabled).
QIcon icon(const QString &name, const QColor &color, const QColor &disabledColor);
QPixmap pixmap(const QString &name, const QColor &color, int size, qreal devicePixelRatio = 1.0);

} // namespace MaterialIcon
