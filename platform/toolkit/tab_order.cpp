#include "platform/toolkit/tab_order.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace {

bool takesTab(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) != 0 && !widget->isWindow();
}

void collect(QWidget *widget, QList<QWidget *> &out)
{
    if (takesTab(widget) && !out.contains(widget))
        out.append(widget);
    const auto *scrollArea = qobject_cast<QAbstractScrollArea *>(widget);
    for (QObject *child : widget->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow() || qobject_cast<QScrollBar *>(w))
            continue;
        // A scroll area's content is reached through its viewport; the viewport itself
        // and the scroll bars' containers are no stops of their own.
        if (scrollArea && w != scrollArea->viewport()) {
            if (w->objectName() == QLatin1String("qt_scrollarea_hcontainer") ||
                w->objectName() == QLatin1String("qt_scrollarea_vcontainer"))
                continue;
        }
        collect(w, out);
    }
}

} // namespace

QList<QWidget *> TabOrder::focusable(const QList<QWidget *> &regions)
{
    QList<QWidget *> out;
    for (QWidget *region : regions)
        if (region)
            collect(region, out);
    return out;
}

void TabOrder::chain(const QList<QWidget *> &regions)
{
    const QList<QWidget *> widgets = focusable(regions);
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets.at(i - 1), widgets.at(i));
}
