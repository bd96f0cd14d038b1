#include "platform/toolkit/tab_order.h"

#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLayout>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace {

bool takesTab(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) != 0 && !widget->isWindow();
}

// The items of `layout` in the order they stand on the screen: a box in its direction, a
// grid or a form by row, then column; any other layout in its own order (a flow or a stack).
QList<QLayoutItem *> itemsOnScreen(QLayout *layout)
{
    QList<QLayoutItem *> items;
    for (int i = 0; i < layout->count(); ++i)
        items.append(layout->itemAt(i));
    if (auto *box = qobject_cast<QBoxLayout *>(layout)) {
        // Left to right is mirrored in a right-to-left interface already, as reading is.
        if (box->direction() == QBoxLayout::RightToLeft ||
            box->direction() == QBoxLayout::BottomToTop)
            std::reverse(items.begin(), items.end());
    } else if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        QList<QPair<QPoint, QLayoutItem *>> placed;
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            placed.append({QPoint(column, row), grid->itemAt(i)});
        }
        std::stable_sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) {
            return a.first.y() != b.first.y() ? a.first.y() < b.first.y()
                                              : a.first.x() < b.first.x();
        });
        items.clear();
        for (const auto &p : placed)
            items.append(p.second);
    } else if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        items.clear();
        for (int row = 0; row < form->rowCount(); ++row)
            for (auto role :
                 {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
                if (QLayoutItem *item = form->itemAt(row, role))
                    items.append(item);
    }
    return items;
}

void placedByLayout(QLayout *layout, QList<QWidget *> &out)
{
    for (QLayoutItem *item : itemsOnScreen(layout)) {
        if (QWidget *w = item->widget())
            out.append(w);
        else if (QLayout *inner = item->layout())
            placedByLayout(inner, out);
    }
}

// The child widgets of `widget` in the order they stand on the screen: those its layout
// places in the layout's order, then those placed by hand by their place, top to bottom
// and in reading order (in the order they were made while they have no place yet).
QList<QWidget *> childrenOnScreen(QWidget *widget)
{
    QList<QWidget *> ordered;
    if (QLayout *layout = widget->layout())
        placedByLayout(layout, ordered);
    ordered.erase(std::remove_if(ordered.begin(), ordered.end(),
                                 [widget](QWidget *w) { return w->parentWidget() != widget; }),
                  ordered.end());
    QList<QWidget *> byHand;
    for (QObject *child : widget->children())
        if (auto *w = qobject_cast<QWidget *>(child); w && !ordered.contains(w))
            byHand.append(w);
    const bool rtl = widget->layoutDirection() == Qt::RightToLeft;
    std::stable_sort(byHand.begin(), byHand.end(), [rtl](const QWidget *a, const QWidget *b) {
        if (a->y() != b->y())
            return a->y() < b->y();
        return rtl ? a->x() > b->x() : a->x() < b->x();
    });
    return ordered + byHand;
}

void collect(QWidget *widget, QList<QWidget *> &out)
{
    if (takesTab(widget) && !out.contains(widget))
        out.append(widget);
    const auto *scrollArea = qobject_cast<QAbstractScrollArea *>(widget);
    for (QWidget *w : childrenOnScreen(widget)) {
        if (w->isWindow() || qobject_cast<QScrollBar *>(w))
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
