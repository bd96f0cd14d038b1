/*
 * Flows the visible items into rows. The height query and the real placement share arrange, so
 * both break rows at the same items. The layout owns its items and deletes them with itself.
 */
#include "platform/toolkit/chip_wrap_layout.h"

#include <QWidget>

ChipWrapLayout::ChipWrapLayout(QWidget *parent, int spacing) : QLayout(parent), gap_(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

ChipWrapLayout::~ChipWrapLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void ChipWrapLayout::addItem(QLayoutItem *item)
{
    items_.append(item);
}

QLayoutItem *ChipWrapLayout::takeAt(int index)
{
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int ChipWrapLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize ChipWrapLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem *item : items_)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void ChipWrapLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int ChipWrapLayout::arrange(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    for (QLayoutItem *item : items_) {
        // Hidden chips take neither width nor a gap.
        if (item->widget() && item->widget()->isHidden())
            continue;
        const QSize hint = item->sizeHint();
        // The first test keeps an item wider than the row from leaving an empty row above it.
        // QRect::right() is one less than the true edge, hence the + 1: in a width of 100 with gap
        // 8, two chips of 46 end at exactly 100 and fit, while two of 47 wrap.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + gap_;
            rowHeight = 0;
        }
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + gap_;
        rowHeight = qMax(rowHeight, hint.height());
    }
    // Measured from the top of rect, so the top margin is already in y.
    return y + rowHeight - rect.y() + contentsMargins().bottom();
}
