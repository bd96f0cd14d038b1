#pragma once

#include <QPushButton>

// The extended floating action button: an icon and a label that float over the
// bottom-right corner of their parent widget, above its other children, and follow
// it when it is resized.
class FloatingActionButton : public QPushButton
{
    Q_OBJECT
public:
    explicit FloatingActionButton(QWidget *parent);
    FloatingActionButton(const QIcon &icon, const QString &text, QWidget *parent);

    // Distance from the parent's right and bottom edges, in pixels.
    void setMargin(int margin);
    int margin() const { return margin_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void place();

    int margin_ = 16;
};
