#include "platform/toolkit/focus_ring.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>

namespace {

// Follows focus changes through an application-wide event filter and keeps one ring next to
// the widget that has keyboard focus. The ring lives among that widget's siblings, so it
// moves and clips with them; it dies with them too, and is made again for the next one.
class FocusTracker : public QObject
{
public:
    explicit FocusTracker(QObject *parent) : QObject(parent) {}

    QPointer<FocusRing> ring;

    void follow(QWidget *widget)
    {
        QWidget *host = hostFor(widget);
        if (!ring || ring->target() != widget || ring->parentWidget() != host) {
            release();
            ring = new FocusRing(widget, host);
        }
        place();
    }

    static QRect ringRect(const QWidget *target, const QWidget *host)
    {
        const int margin = FocusRing::Offset + FocusRing::Width;
        return QRect(target->mapTo(host, QPoint(0, 0)), target->size())
            .adjusted(-margin, -margin, margin, margin);
    }

    // The nearest ancestor the ring fits in, so that a tight row of buttons does not cut it;
    // it stays inside a scrolled page, so that it scrolls and clips with the page.
    static QWidget *hostFor(QWidget *target)
    {
        QWidget *host = target->parentWidget();
        while (!host->isWindow() && !host->rect().contains(ringRect(target, host))) {
            QWidget *up = host->parentWidget();
            if (qobject_cast<QAbstractScrollArea *>(up) ||
                (up && qobject_cast<QAbstractScrollArea *>(up->parentWidget())))
                break; // the page inside a scroll area, or its viewport
            host = up;
        }
        return host;
    }

    void place()
    {
        QWidget *target = ring ? ring->target() : nullptr;
        if (!target || !target->isVisible() || !ring->parentWidget() ||
            !ring->parentWidget()->isAncestorOf(target)) {
            release();
            return;
        }
        ring->setGeometry(ringRect(target, ring->parentWidget()));
        ring->raise();
        ring->show();
        ring->update();
    }

    // Whether moving `widget` moves the target within the ring's host.
    bool carriesTarget(const QWidget *widget) const
    {
        QWidget *target = ring ? ring->target() : nullptr;
        if (!target)
            return false;
        return widget == target ||
               (widget->isAncestorOf(target) && ring->parentWidget()->isAncestorOf(widget));
    }

    // Focus and visibility events arrive while Qt walks the ring's siblings (hiding a page
    // hides its children one by one): deleting a sibling there would pull the list from under
    // that walk, so the ring is only hidden now and deleted on a later turn.
    void release()
    {
        if (FocusRing *old = ring.data()) {
            ring = nullptr;
            old->hide();
            old->deleteLater();
        }
    }

    static bool wantsRing(const QWidget *widget)
    {
        if (!widget || widget->isWindow() || !widget->parentWidget())
            return false;
        // A pane that shows no focus of its own asks for the ring by this property.
        if (widget->property(FocusRing::WantedProperty).toBool())
            return true;
        // These draw their own focus (an outline in the primary colour) or are whole panes.
        if (qobject_cast<const QLineEdit *>(widget) ||
            qobject_cast<const QAbstractSpinBox *>(widget) ||
            qobject_cast<const QAbstractScrollArea *>(widget))
            return false;
        return qobject_cast<const QAbstractButton *>(widget) ||
               qobject_cast<const QComboBox *>(widget) || qobject_cast<const QFrame *>(widget);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        QWidget *target = ring ? ring->target() : nullptr;
        switch (event->type()) {
        case QEvent::FocusIn:
            switch (static_cast<QFocusEvent *>(event)->reason()) {
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
            case Qt::ShortcutFocusReason:
                if (wantsRing(widget))
                    follow(widget);
                else
                    release();
                break;
            case Qt::ActiveWindowFocusReason:
            case Qt::PopupFocusReason:
                // Focus comes back to where it was: so does the ring.
                if (widget == target)
                    place();
                else
                    release();
                break;
            default:
                release();
                break;
            }
            break;
        case QEvent::FocusOut:
            if (widget == target) {
                const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
                if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                    ring->hide();
                else
                    release();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (carriesTarget(widget))
                place();
            break;
        case QEvent::Show:
            if (widget == target)
                place();
            break;
        case QEvent::Hide:
        case QEvent::ParentChange:
            if (widget == target)
                release();
            break;
        default:
            break;
        }
        return false;
    }
};

QPointer<FocusTracker> theTracker;

} // namespace

FocusRing::FocusRing(QWidget *target, QWidget *host) : QWidget(host), target_(target)
{
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void FocusRing::install()
{
    if (theTracker || !qApp)
        return;
    theTracker = new FocusTracker(qApp);
    qApp->installEventFilter(theTracker);
}

QWidget *FocusRing::ringed()
{
    if (!theTracker || !theTracker->ring || !theTracker->ring->isVisible())
        return nullptr;
    return theTracker->ring->target();
}

void FocusRing::paintEvent(QPaintEvent *)
{
    if (!target_)
        return;
    // Rounded like the widget: chips 8 px, cards and menus 12 px, buttons fully round ends.
    qreal radius = target_->height() / 2.0;
    if (target_->property("chip").toBool())
        radius = 8;
    else if (!qobject_cast<QAbstractButton *>(target_.data()))
        radius = qMin<qreal>(radius, 12);
    radius += Offset + Width / 2.0;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(target_->palette().color(QPalette::Highlight), Width));
    painter.setBrush(Qt::NoBrush);
    const qreal inset = Width / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius, radius);
}
