#pragma once

#include <QPointer>
#include <QWidget>

// The visible keyboard focus: a ring around the button, chip, card or menu that received
// focus from the keyboard (Tab, Backtab, a shortcut), drawn just outside it in the
// palette's highlight colour. A click moves focus without a ring, as Material does. Text
// fields and scroll areas show focus themselves and get no ring.
class FocusRing : public QWidget
{
    Q_OBJECT
public:
    // Starts following the keyboard focus in the whole application; once is enough.
    static void install();
    // The widget ringed now, or nullptr when no ring shows.
    static QWidget *ringed();

    static constexpr int Offset = 2; // gap between the widget and the ring
    static constexpr int Width = 2;
    // Set true on a widget the ring would otherwise pass over (a scroll area that draws no
    // focus itself, such as a document pane).
    static constexpr const char *WantedProperty = "wantsFocusRing";

    // Rings `target`, a descendant of `host`, the ring's parent.
    FocusRing(QWidget *target, QWidget *host);
    QWidget *target() const { return target_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QWidget> target_;
};
