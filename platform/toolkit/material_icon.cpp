/*
 * Draws icons as text in an icon font, through a QIcon engine that paints at whatever size is
 * asked for. The font is loaded once, on the first call of family(), which every glyph goes
 * through. icon() wraps a glyph name and two colours in a GlyphEngine, and pixmap() goes through
 * the same engine. Each engine keeps a small cache of its own drawn pixmaps.
 */
#include "platform/toolkit/material_icon.h"

#include <QFile>
#include <QFontDatabase>
#include <QIconEngine>
#include <QPainter>

namespace {

const char *const kFontFiles[] = {
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf",
    "/usr/share/fonts/opentype/material-design-icons-iconfont/MaterialIcons-Regular.otf",
};

QString loadFamily()
{
    for (const char *path : kFontFiles) {
        if (!QFile::exists(QString::fromLatin1(path)))
            continue;
        // A font that fails to load gives id -1, which has no families, so the loop goes on to the
        // next path.
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            return families.first();
    }
    // This name may match no installed font; available() checks for that.
    return QStringLiteral("Material Icons");
}

void paintGlyph(QPainter *painter, const QRect &rect, const QString &name, const QColor &color)
{
    QFont font(MaterialIcon::family());
    // An empty rectangle would give size 0, which QFont does not accept.
    font.setPixelSize(qMax(1, qMin(rect.width(), rect.height())));
    font.setStyleStrategy(QFont::PreferAntialias);
    painter->save();
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(rect, Qt::AlignCenter, name);
    painter->restore();
}

class GlyphEngine : public QIconEngine
{
public:
    GlyphEngine(QString name, QColor color, QColor disabled)
        : name_(std::move(name)), color_(color), disabled_(disabled)
    {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        paintGlyph(painter, rect, name_, mode == QIcon::Disabled ? disabled_ : color_);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // A tool bar repaints its buttons whenever something beside them changes (a page number
    // while scrolling): each glyph is drawn once per size, mode and pixel ratio.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        // State is ignored, and modes other than Disabled share one pixmap because they share a
        // colour.
        const bool disabled = mode == QIcon::Disabled;
        for (const Drawn &drawn : std::as_const(drawn_))
            if (drawn.size == size && drawn.scale == scale && drawn.disabled == disabled)
                return drawn.pixmap;
        // Size 24 at scale 2 gives 48 device pixels, while the painter still works in 24 logical
        // ones.
        QPixmap pm(size * scale);
        pm.setDevicePixelRatio(scale);
        pm.fill(Qt::transparent);
        {
            // The painter must end before the pixmap is copied into the cache, hence the block.
            QPainter p(&pm);
            paint(&p, QRect(QPoint(0, 0), size), mode, state);
        }
        // The oldest drawing goes first, however recently it was used.
        if (drawn_.size() >= MaxDrawn)
            drawn_.removeFirst();
        drawn_.append({size, scale, disabled, pm});
        return pm;
    }

    QIconEngine *clone() const override { return new GlyphEngine(name_, color_, disabled_); }
    QString key() const override { return QStringLiteral("material-glyph"); }

private:
    struct Drawn
    {
        QSize size;
        qreal scale = 1.0;
        bool disabled = false;
        QPixmap pixmap;
    };
    static constexpr qsizetype MaxDrawn = 8;

    QString name_;
    QColor color_;
    QColor disabled_;
    QList<Drawn> drawn_;
};

} // namespace

namespace MaterialIcon {

QString family()
{
    static const QString name = loadFamily();
    return name;
}

bool available()
{
    return QFontDatabase::families().contains(family());
}

QIcon icon(const QString &name, const QColor &color)
{
    QColor disabled = color;
    disabled.setAlphaF(0.38f);
    return icon(name, color, disabled);
}

QIcon icon(const QString &name, const QColor &color, const QColor &disabledColor)
{
    // QIcon takes ownership of the engine.
    return QIcon(new GlyphEngine(name, color, disabledColor));
}

QPixmap pixmap(const QString &name, const QColor &color, int size, qreal devicePixelRatio)
{
    return icon(name, color).pixmap(QSize(size, size), devicePixelRatio);
}

} // namespace MaterialIcon
