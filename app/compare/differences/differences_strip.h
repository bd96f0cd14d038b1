#pragma once

#include "platform/diff/comparison_result.h"

#include <QColor>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include <memory>

class PdfViewer;
class WorkspaceDifferences;

// A thin strip beside a panel's vertical scroll bar that marks where the differences are in
// the whole document, in their tint colours (the current one wider); a click brings both
// panels to the difference nearest to it. Shown while the differences are.
class DifferencesStrip : public QWidget
{
    Q_OBJECT
public:
    static constexpr int StripWidth = 10;
    static constexpr int MarkHeight = 3;

    DifferencesStrip(WorkspaceDifferences *differences, PdfViewer *viewer, bool first,
                     QWidget *parent = nullptr);

    // Where difference `index` is drawn (its top), in this widget's coordinates; -1 when the
    // document is not laid out yet.
    double markY(int index) const;
    // The difference whose mark is nearest to `y`; -1 when there is none.
    int nearest(double y) const;

    QSize sizeHint() const override { return {StripWidth, 0}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    struct Mark
    {
        double at = -1; // share of the document's height; -1 where it has no place yet
        QColor color;
    };
    // The marks of the differences known now, worked out again only when they or the layout
    // changed (not at every scroll).
    const QVector<Mark> &marks() const;

    QPointer<WorkspaceDifferences> differences_;
    QPointer<PdfViewer> viewer_;
    bool first_;
    mutable std::shared_ptr<const tandrel::diff::ComparisonResult> marked_;
    mutable double markedHeight_ = -1;
    mutable QVector<Mark> marks_;
};
