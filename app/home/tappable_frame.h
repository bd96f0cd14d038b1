#pragma once

#include <QFrame>

// A frame that reacts to a tap as a whole (mouse click, or Space/Enter with focus),
// for the cards and rows of the home screen. The arrows move between the rows of one list;
// Delete with focus is reported for the lists whose rows can be removed.
class TappableFrame : public QFrame
{
    Q_OBJECT
public:
    explicit TappableFrame(QWidget *parent = nullptr);

Q_SIGNALS:
    void tapped();
    void deletePressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Focus to the nearest frame above or below among the siblings in this column.
    bool moveFocus(bool down);

    bool pressed_ = false;
};
