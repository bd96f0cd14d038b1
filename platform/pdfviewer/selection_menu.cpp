/*
 * A small row of buttons that floats over its parent beside selected text and reports clicks as
 * signals, leaving the copying and marking to whoever is connected. The constructor builds the row
 * once. After that, placeBeside() refreshes the labels, measures the menu and moves it, but does
 * not show it.
 */
#include "platform/pdfviewer/selection_menu.h"

#include "platform/pdfviewer/pdf_viewer_texts.h"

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
    // Buttons appear from left to right in the order of these calls.
    auto make = [this, row](const QString &name) {
        auto *button = new QToolButton(this);
        button->setObjectName(name);
        button->setAutoRaise(true);
        // A click leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button);
        return button;
    };
    copy_ = make(QStringLiteral("copy"));
    highlight_ = make(QStringLiteral("highlight"));
    underline_ = make(QStringLiteral("underline"));
    strikethrough_ = make(QStringLiteral("strikethrough"));
    // Writes to all four buttons, so it has to come after they are made.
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

// Hidden buttons take no room in the layout, so the menu is resized to close the gap.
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

// `selection` is in the parent's coordinates. Labels come first because their length decides the
// size used below.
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
    // No room below, so it goes above. In an area 400 high, a menu of 30 and a selection from 350
    // to 380 give y = 386, which would end at 416; y becomes 350 - 6 - 30 = 314.
    if (y + size.height() > area->height())
        y = int(selection.top()) - spacing - size.height();
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires; a menu
    // larger than the area starts at its left or top edge.
    x = std::clamp(x, 0, std::max(0, area->width() - size.width()));
    y = std::clamp(y, 0, std::max(0, area->height() - size.height()));
    setGeometry(QRect(QPoint(x, y), size));
}
