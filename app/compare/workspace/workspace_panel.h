#pragma once

#include <QColor>
#include <QFrame>

class OutlinePanel;
class PdfViewer;

// One document panel of the workspace: the viewer inside a coloured border. It watches the
// viewer's clicks without taking them, so selection and the viewer's own gestures still work.
class WorkspacePanel : public QFrame
{
    Q_OBJECT
public:
    static constexpr int BorderWidth = 2;

    WorkspacePanel(PdfViewer *viewer, QWidget *parent = nullptr);

    PdfViewer *viewer() const { return viewer_; }
    // Places the document's outline list beside the viewer (the panel takes it).
    void setOutlinePanel(OutlinePanel *outline);
    OutlinePanel *outlinePanel() const { return outline_; }
    // Places a strip beside the viewer's vertical scroll bar (the panel takes it).
    void setOverviewStrip(QWidget *strip);
    void setBorderColor(const QColor &color);
    QColor borderColor() const { return border_; }

Q_SIGNALS:
    // A primary-button press anywhere in the panel.
    void clicked();
    // The secondary button released at `position` (relative to the panel) and `globalPosition`.
    void secondaryReleased(QPointF position, QPointF globalPosition);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    PdfViewer *viewer_;
    OutlinePanel *outline_ = nullptr;
    QColor border_;
};
