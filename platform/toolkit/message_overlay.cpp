/*
 * Keeps one message strip per window and reuses it. The static show() asks of() for the overlay of
 * the context's window, creates one if there is none, and hands the message to present(), which
 * fills the two labels, positions the strip and starts the timer. The timeout ends in dismiss(),
 * which only hides the widget, so the next message finds it again. An event filter on the window
 * keeps the strip in place while it is visible.
 */
#include "platform/toolkit/message_overlay.h"

#include "platform/toolkit/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

MessageOverlay::MessageOverlay(QWidget *window)
    : QFrame(window), icon_(new QLabel(this)), text_(new QLabel(this))
{
    // of() finds the overlay by this name and the style sheet in present() selects by it, so the
    // three must change together; otherwise each message would create another overlay.
    setObjectName(QStringLiteral("messageOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    row->addWidget(icon_);
    row->addWidget(text_, 1);
    text_->setWordWrap(true);
    text_->setTextFormat(Qt::PlainText); // file names and error texts, never markup
    text_->setObjectName(QStringLiteral("messageText"));
    icon_->setObjectName(QStringLiteral("messageIcon"));
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &MessageOverlay::dismiss);
    spinnerTimer_.setInterval(80);
    connect(&spinnerTimer_, &QTimer::timeout, this, [this] {
        // The step runs 0 to 7 and the four glyphs stand twice in the table, so one turn takes 4 ×
        // 80 = 320 ms.
        spinnerStep_ = (spinnerStep_ + 1) % 8;
        static const char *frames[] = {"◐", "◓", "◑", "◒", "◐", "◓", "◑", "◒"};
        icon_->setText(QString::fromUtf8(frames[spinnerStep_]));
    });
    // The overlay is in no layout of the window, so it must watch the window's resizes to follow
    // its bottom edge.
    window->installEventFilter(this);
    hide();
}

MessageOverlay *MessageOverlay::of(const QWidget *context)
{
    if (!context)
        return nullptr;
    QWidget *window = context->window();
    // Direct children only: a dialog parented to this window may have an overlay of its own, which
    // a recursive search could return instead.
    return window->findChild<MessageOverlay *>(QStringLiteral("messageOverlay"),
                                               Qt::FindDirectChildrenOnly);
}

namespace {
// A text that opens with its own mark (✅, ❌, ⚠️ ...) needs no icon beside it: the mark
// would show twice.
bool startsWithMark(const QString &text)
{
    static const QStringList marks{QStringLiteral("✅"), QStringLiteral("❌"), QStringLiteral("⚠"),
                                   QStringLiteral("✔"), QStringLiteral("✖")};
    const QString start = text.trimmed();
    return std::any_of(marks.cbegin(), marks.cend(),
                       [&](const QString &mark) { return start.startsWith(mark); });
}
} // namespace

void MessageOverlay::show(QWidget *context, const QString &text, QColor background,
                          int milliseconds, const QString &icon)
{
    show(context, Message{text, background, milliseconds, icon, false});
}

void MessageOverlay::show(QWidget *context, const Message &message)
{
    if (!context)
        return;
    MessageOverlay *overlay = of(context);
    if (!overlay)
        overlay = new MessageOverlay(context->window());
    overlay->present(message);
}

void MessageOverlay::present(const Message &message)
{
    message_ = message;
    text_->setText(message.text);
    setStyleSheet(
        QStringLiteral("#messageOverlay { background: %1; border-radius: 8px; }"
                       "#messageOverlay QLabel { color: white; background: transparent; }")
            .arg(message.background.name(QColor::HexArgb)));
    // Stopped before the icon is chosen, or the timer of a replaced spinner message would write
    // its frames over the new icon.
    spinnerTimer_.stop();
    if (message.spinner) {
        icon_->setPixmap({});
        icon_->setText(QStringLiteral("◐"));
        icon_->show();
        spinnerTimer_.start();
    } else if (!message.icon.isEmpty() && !startsWithMark(message.text)) {
        icon_->setPixmap(MaterialIcon::pixmap(message.icon, Qt::white, 20, devicePixelRatioF()));
        icon_->show();
    } else {
        icon_->hide();
    }
    place();
    // Qualified because the static show() overloads hide the inherited one.
    QFrame::show();
    raise();
    // Starting a running timer restarts it, so a replacing message gets its full time.
    timer_.start(message.milliseconds);
}

void MessageOverlay::dismiss()
{
    timer_.stop();
    spinnerTimer_.stop();
    hide();
}

void MessageOverlay::place()
{
    QWidget *window = parentWidget();
    const int margin = 16;
    // A window 500 wide gives 500 - 32 = 468; one 1000 wide is capped at 640, which puts the strip
    // at x = 180.
    const int width = qMin(window->width() - 2 * margin, 640);
    adjustSize();
    // The text wraps, so the height depends on the width just chosen; the size hint serves when
    // the layout reports no such height.
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry((window->width() - width) / 2, window->height() - height - margin, width, height);
}

bool MessageOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    return QFrame::eventFilter(watched, event);
}
