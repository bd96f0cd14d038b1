/*
 * Draws each difference that has a place as a mark at its share of the document's height, and
 * turns a click into a jump to the nearest mark. The private marks() works out shares and colours
 * and keeps them until the result or the content height changes. markY scales a share to the
 * strip's present height, so resizing the strip needs no new marks, and nearest and the outline of
 * the current difference build on it.
 */
#include "app/compare/differences/differences_strip.h"

#include "app/compare/differences/differences_list_model.h"
#include "app/compare/differences/workspace_differences.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"

#include "platform/toolkit/accessibility.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

// The viewer and the differences must not be null here, as their signals are connected at once.
DifferencesStrip::DifferencesStrip(WorkspaceDifferences *differences, PdfViewer *viewer, bool first,
                                   QWidget *parent)
    : QWidget(parent), differences_(differences), viewer_(viewer), first_(first)
{
    setObjectName(first ? QStringLiteral("firstDifferencesStrip")
                        : QStringLiteral("secondDifferencesStrip"));
    setFixedWidth(StripWidth);
    setCursor(Qt::PointingHandCursor);
    // A picture of where the differences are; the workspace names it.
    Accessibility::setRole(this, QAccessible::Graphic);
    const auto follow = [this] {
        setVisible(differences_ && differences_->state().enabled);
        update();
    };
    connect(differences, &WorkspaceDifferences::changed, this, follow);
    connect(viewer->controller(), &PdfViewerController::documentLoaded, this, follow);
    // The document's height changes with the layout (zoom, width): the scroll range says so.
    connect(viewer->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            qOverload<>(&QWidget::update));
    follow();
}

const QVector<DifferencesStrip::Mark> &DifferencesStrip::marks() const
{
    const auto known = differences_ ? differences_->known() : nullptr;
    const auto &layout = viewer_->controller()->view().layout();
    const double total = layout.contentSize().height();
    // Comparing pointers is enough to notice a new result: marked_ keeps the old one alive, so a
    // new one cannot come to lie at the same address.
    if (known == marked_ && total == markedHeight_)
        return marks_;
    marked_ = known;
    markedHeight_ = total;
    marks_.clear();
    if (!known)
        return marks_;
    marks_.reserve(known->differences.size());
    for (const tandrel::diff::Difference &d : known->differences) {
        const tandrel::diff::DifferenceSide &side = first_ ? d.first : d.second;
        Mark mark;
        // A page the layout does not have keeps the share -1. Its mark is still appended, so mark
        // i stays difference i. A difference at 3000 in a content height of 12000 gets the share
        // 0.25.
        if (total > 0 && side.page >= 0 && side.page < layout.pageCount())
            mark.at = std::clamp(layout.pageToContent(side.page, side.at.topLeft()).y() / total,
                                 0.0, 1.0);
        mark.color = DifferencesListModel::kindColor(DifferencesListModel::rowKind(d, *known));
        marks_.append(mark);
    }
    return marks_;
}

double DifferencesStrip::markY(int index) const
{
    if (!differences_ || !viewer_)
        return -1;
    const QVector<Mark> &all = marks();
    if (index < 0 || index >= all.size() || all[index].at < 0)
        return -1;
    // Taking off the mark's own height keeps the last one inside the strip: at a height of 403 the
    // share 1.0 gives 400, and the mark covers 400 to 403.
    return all[index].at * (height() - MarkHeight);
}

int DifferencesStrip::nearest(double y) const
{
    int best = -1;
    double distance = 0;
    const int count = differences_ && viewer_ ? int(marks().size()) : 0;
    for (int i = 0; i < count; ++i) {
        const double at = markY(i);
        if (at < 0)
            continue;
        // Measured to the middle of the mark. Of two marks equally far away the one with the lower
        // index wins, since only a smaller distance replaces it.
        const double d = std::abs(at + MarkHeight / 2.0 - y);
        if (best < 0 || d < distance) {
            best = i;
            distance = d;
        }
    }
    return best;
}

void DifferencesStrip::paintEvent(QPaintEvent *)
{
    if (!differences_ || !differences_->state().enabled)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::AlternateBase));
    // Many differences fall on the same pixel row: one mark per row and colour is enough.
    const QVector<Mark> &all = marks();
    // Holds the colour last painted on each pixel row. Zero cannot match a mark, because rgb()
    // reports full opacity. The extra entry keeps the clamp below valid when the height is zero,
    // and the clamp catches the negative y of a strip lower than a mark.
    QVector<QRgb> drawn(height() + 1, 0);
    for (const Mark &mark : all) {
        if (mark.at < 0)
            continue;
        const double y = mark.at * (height() - MarkHeight);
        const int row = std::clamp(int(y), 0, int(drawn.size()) - 1);
        if (drawn[row] == mark.color.rgb())
            continue;
        drawn[row] = mark.color.rgb();
        painter.fillRect(QRectF(2, y, width() - 4, MarkHeight), mark.color);
    }
    // Painted last so that no other mark covers the outline. An index of -1 gives y -1 and draws
    // nothing.
    const int current = differences_->state().current;
    const double y = markY(current);
    if (y >= 0) {
        painter.setPen(QPen(QColor::fromRgba(WorkspaceDifferences::CurrentOutline), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(1, y - 1, width() - 2, MarkHeight + 2));
    }
}

void DifferencesStrip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !differences_) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int index = nearest(event->position().y());
    if (index >= 0)
        differences_->goTo(index);
}
