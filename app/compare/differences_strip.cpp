/*
 * Draws one panel's differences as marks along a vertical bar, each at the height its place has in
 * the whole document, and turns a left click into a jump to the nearest mark. Painting and hit
 * testing both go through markY(), so a click is measured against the marks as drawn. Positions
 * are not stored: they are worked out anew from the viewer's layout, and the connected signals
 * only update visibility and schedule a repaint.
 */
#include "app/compare/differences_strip.h"

#include "app/compare/differences_list_model.h"
#include "app/compare/workspace_differences.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

DifferencesStrip::DifferencesStrip(WorkspaceDifferences *differences, PdfViewer *viewer,
                                   bool first, QWidget *parent)
    : QWidget(parent), differences_(differences), viewer_(viewer), first_(first)
{
    setObjectName(first ? QStringLiteral("firstDifferencesStrip")
                        : QStringLiteral("secondDifferencesStrip"));
    setFixedWidth(StripWidth);
    setCursor(Qt::PointingHandCursor);
    const auto follow = [this] {
        setVisible(differences_ && differences_->state().enabled);
        update();
    };
    connect(differences, &WorkspaceDifferences::changed, this, follow);
    connect(viewer->controller(), &PdfViewerController::documentLoaded, this, follow);
    follow();
}

// Top of the mark in strip pixels, or -1 when there is none, such as for a difference without a
// page on this side. Callers test for a negative value.
double DifferencesStrip::markY(int index) const
{
    if (!differences_ || !viewer_ || index < 0 || index >= differences_->count())
        return -1;
    const auto &layout = viewer_->controller()->view().layout();
    const double total = layout.contentSize().height();
    if (total <= 0)
        return -1;
    const auto &d = differences_->differences()[index];
    const auto &side = first_ ? d.first : d.second;
    if (side.page < 0 || side.page >= layout.pageCount())
        return -1;
    const double y = layout.pageToContent(side.page, side.at.topLeft()).y();
    // Scaling to the height less one mark keeps the last mark inside the strip: y 500 of 2000 with
    // 400 pixels available gives 100.
    return std::clamp(y / total, 0.0, 1.0) * (height() - MarkHeight);
}

// Measures to the middle of each mark. The strict comparison lets the lower index win a tie; -1
// means no difference has a mark here.
int DifferencesStrip::nearest(double y) const
{
    int best = -1;
    double distance = 0;
    for (int i = 0; differences_ && i < differences_->count(); ++i) {
        const double at = markY(i);
        if (at < 0)
            continue;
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
    const auto known = differences_->known();
    if (!known)
        return;
    // Many differences fall on the same pixel row: one mark per row and kind is enough.
    QVector<QRgb> drawn(height() + 1, 0);
    for (int i = 0; i < known->differences.size(); ++i) {
        const double y = markY(i);
        if (y < 0)
            continue;
        const QColor color = DifferencesListModel::kindColor(
            DifferencesListModel::rowKind(known->differences[i], *known));
        const int row = int(y);
        // Unused rows hold 0, which no colour matches because QColor::rgb() is always opaque.
        // Marks at 12.2 and 12.9 share row 12, so the second is skipped if its colour is the same.
        if (row < drawn.size() && drawn[row] == color.rgb())
            continue;
        if (row < drawn.size())
            drawn[row] = color.rgb();
        painter.fillRect(QRectF(2, y, width() - 4, MarkHeight), color);
    }
    // Framed last so that later marks cannot cover it; before the first step the index is -1 and
    // markY() rejects it.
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
