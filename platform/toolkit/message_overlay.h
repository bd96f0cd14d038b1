#pragma once

#include <QColor>
#include <QFrame>
#include <QTimer>

class QLabel;

// The transient message at the bottom of a window: a text on a coloured
// background, an optional leading white icon, shown for a set time. A new
// message replaces the one shown.
class MessageOverlay : public QFrame
{
    Q_OBJECT
public:
    // Outcome colours shared by every page.
    static constexpr QRgb Green = 0xFF4CAF50;
    static constexpr QRgb Orange = 0xFFFF9800;
    static constexpr QRgb Red = 0xFFF44336;
    static constexpr QRgb Blue = 0xFF2196F3;
    static constexpr QRgb DarkRed = 0xFFD32F2F;

    struct Message
    {
        QString text;
        QColor background;
        int milliseconds = 0;
        QString icon; // Material icon ligature name, or empty
        bool spinner = false;
    };

    // Shows `message` in the window of `context`. Does nothing without a context.
    static void show(QWidget *context, const Message &message);
    static void show(QWidget *context, const QString &text, QColor background, int milliseconds,
                     const QString &icon = {});

    // The overlay of `context`'s window, or nullptr if it never showed a message.
    static MessageOverlay *of(const QWidget *context);

    const Message &message() const { return message_; }
    bool isActive() const { return isVisible() || timer_.isActive(); }
    void dismiss();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit MessageOverlay(QWidget *window);
    void present(const Message &message);
    void place();

    Message message_;
    QTimer timer_;
    QLabel *icon_;
    QLabel *text_;
    int spinnerStep_ = 0;
    QTimer spinnerTimer_;
};
