#include "platform/pdfviewer/selection_menu.h"

#include <QHBoxLayout>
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
    auto make = [this, row](const QString &name, const QString &text) {
        auto *button = new QToolButton(this);
        button->setObjectName(name);
        button->setText(text);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button);
        return button;
    };
    copy_ = make(QStringLiteral("copy"), tr("Copy"));
    highlight_ = make(QStringLiteral("highlight"), tr("Highlight"));
    underline_ = make(QStringLiteral("underline"), tr("Underline"));
    strikethrough_ = make(QStringLiteral("strikethrough"), tr("Strikethrough"));
    connect(copy_, &QToolButton::clicked, this, &SelectionMenu::copyRequested);
    connect(highlight_, &QToolButton::clicked, this,
            [this] { Q_EMIT markupRequested(MarkupKind::Highlight); });
    connect(underline_, &QToolButton::clicked, this,
            [this] { Q_EMIT markupRequested(MarkupKind::Underline); });
    connect(strikethrough_, &QToolButton::clicked, this,
            [this] { Q_EMIT markupRequested(MarkupKind::StrikeOut); });
    adjustSize();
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

void SelectionMenu::placeBeside(const QRectF &selection)
{
    adjustSize();
    const QWidget *area = parentWidget();
    if (!area)
        return;
    constexpr int spacing = 6;
    const QSize size = sizeHint();
    int x = int(selection.left());
    int y = int(selection.bottom()) + spacing;
    if (y + size.height() > area->height())
        y = int(selection.top()) - spacing - size.height();
    x = std::clamp(x, 0, std::max(0, area->width() - size.width()));
    y = std::clamp(y, 0, std::max(0, area->height() - size.height()));
    setGeometry(QRect(QPoint(x, y), size));
}
