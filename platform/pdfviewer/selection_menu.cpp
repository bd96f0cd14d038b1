/*
 * Builds a row of four buttons and turns their clicks into signals, while key presses on them go
 * through the event filter, which moves the focus along the row. The buttons take no focus until
 * focusFirst() lets them, and hiding the menu takes it away again. setMarkupsEnabled() decides
 * which buttons show, and the arrow keys and the first focus follow that. Placement measures the
 * menu with its current words, then keeps it within the parent.
 */
#include "platform/pdfviewer/selection_menu.h"

#include "platform/pdfviewer/pdf_viewer_texts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>

using tandrel::pdf::MarkupKind;

SelectionMenu::SelectionMenu(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pdfSelectionMenu"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    auto make = [this, row](const QString &name) {
        auto *button = new QToolButton(this);
        button->setObjectName(name);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->installEventFilter(this);
        row->addWidget(button);
        return button;
    };
    copy_ = make(QStringLiteral("copy"));
    highlight_ = make(QStringLiteral("highlight"));
    underline_ = make(QStringLiteral("underline"));
    strikethrough_ = make(QStringLiteral("strikethrough"));
    retranslate();
    connect(copy_, &QToolButton::clicked, this, &SelectionMenu::copyRequested);
    connect(highlight_, &QToolButton::clicked, this,
            [this] { Q_EMIT markupRequested(MarkupKind::Highlight); });
    connect(underline_, &QToolButton::clicked, this,
            [this] { Q_EMIT markupRequested(MarkupKind::Underline); });
    connect(strikethrough_, &QToolButton::clicked, this,
            [this] { Q_EMIT markupRequested(MarkupKind::StrikeOut); });
    adjustSize();
}

QList<QToolButton *> SelectionMenu::shownButtons() const
{
    QList<QToolButton *> shown;
    for (QToolButton *button : {copy_, highlight_, underline_, strikethrough_})
        if (button->isVisibleTo(this))
            shown.append(button);
    return shown;
}

void SelectionMenu::focusFirst()
{
    const QList<QToolButton *> buttons = shownButtons();
    for (QToolButton *button : buttons)
        button->setFocusPolicy(Qt::TabFocus);
    // The markups first where they are offered: Copy is also Ctrl+C.
    QToolButton *first = markupsEnabled_ ? highlight_ : copy_;
    if (first->isVisibleTo(this))
        first->setFocus(Qt::TabFocusReason);
}

bool SelectionMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const QList<QToolButton *> buttons = shownButtons();
    const int at = int(buttons.indexOf(static_cast<QToolButton *>(watched)));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        if (at < 0)
            return false;
        // Right goes forward in a left-to-right layout and backward in a right-to-left one, where
        // the row is mirrored; Left does the opposite.
        const int step = (key->key() == Qt::Key_Right) != rtl ? 1 : -1;
        // Adding the size before the remainder keeps the index from going negative: with four
        // buttons, a step of -1 from 0 gives (0 - 1 + 4) % 4 = 3.
        buttons.at((at + step + buttons.size()) % buttons.size())->setFocus(Qt::TabFocusReason);
        return true;
    }
    case Qt::Key_Escape:
        hide();
        // The parent is the area the menu is placed in; the focus goes to the widget above that,
        // if there is one.
        if (parentWidget() && parentWidget()->parentWidget())
            parentWidget()->parentWidget()->setFocus(Qt::OtherFocusReason);
        return true;
    default:
        return false;
    }
}

void SelectionMenu::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    for (QToolButton *button : {copy_, highlight_, underline_, strikethrough_})
        button->setFocusPolicy(Qt::NoFocus);
}

QToolButton *SelectionMenu::markupButton(MarkupKind kind) const
{
    switch (kind) {
    case MarkupKind::Highlight:
        return highlight_;
    case MarkupKind::Underline:
        return underline_;
    case MarkupKind::StrikeOut:
        return strikethrough_;
    }
    return highlight_;
}

void SelectionMenu::setMarkupsEnabled(bool enabled)
{
    markupsEnabled_ = enabled;
    for (QToolButton *button : {highlight_, underline_, strikethrough_})
        button->setVisible(enabled);
    adjustSize();
}

void SelectionMenu::retranslate()
{
    const PdfViewerTexts &texts = PdfViewerTexts::current();
    copy_->setText(texts.copy);
    highlight_->setText(texts.highlight);
    underline_->setText(texts.underline);
    strikethrough_->setText(texts.strikethrough);
}

void SelectionMenu::placeBeside(const QRectF &selection)
{
    retranslate();
    adjustSize();
    const QWidget *area = parentWidget();
    if (!area)
        return;
    constexpr int spacing = 6;
    const QSize size = sizeHint();
    int x = int(selection.left());
    int y = int(selection.bottom()) + spacing;
    // In an area 600 high, a menu 30 high under a selection from 560 to 580 would start at 586 and
    // end at 616, so it goes above, to 560 - 6 - 30 = 524.
    if (y + size.height() > area->height())
        y = int(selection.top()) - spacing - size.height();
    // The inner max keeps the upper bound at 0 or more when the menu is larger than the area;
    // std::clamp needs its bounds in order.
    x = std::clamp(x, 0, std::max(0, area->width() - size.width()));
    y = std::clamp(y, 0, std::max(0, area->height() - size.height()));
    setGeometry(QRect(QPoint(x, y), size));
}
