#pragma once

#include <QWidget>

// The strip between the workspace's two panels: dragged sideways it reports how far the
// pointer moved since the last report; a double click asks for equal panels.
class WorkspaceDivider : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Width = 8;

    explicit WorkspaceDivider(QWidget *parent = nullptr);

    QSize sizeHint() const override;

Q_SIGNALS:
    void dragStarted();
    // Pointer movement along x since the last report, in logical units (positive: right).
    void dragged(double dx);
    void dragEnded();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool pressed_ = false;
    bool dragging_ = false;
    // Global x: the divider itself moves while it is dragged.
    double lastX_ = 0;
};
