/*
 * Builds a modal dialog as one column: a heading row, a body that takes the content, and a button
 * row. The constructor joins the three rows, and later calls fill them in place. Content goes
 * straight into the body or into a scroll area made on first request. Buttons are created through
 * one helper, and the default is chosen separately, before ask() shows the dialog and focuses it.
 */
#include "platform/toolkit/material_dialog.h"

#include "platform/toolkit/material_icon.h"
#include "platform/toolkit/plain_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int FrameMargin = 24;
constexpr int FrameSpacing = 16;
constexpr int ScrollingBodySpacing = 12;
} // namespace

MaterialDialog::MaterialDialog(QWidget *parent, const QString &objectName, const QString &title)
    : QDialog(parent), column_(new QVBoxLayout(this)), headingRow_(new QHBoxLayout),
      heading_(PlainText::label(title, this)), body_(new QVBoxLayout), buttonRow_(new QHBoxLayout)
{
    setObjectName(objectName);
    setModal(true);
    setWindowTitle(title);
    heading_->setProperty("textStyle", QStringLiteral("headline"));
    headingRow_->addWidget(heading_, 1);
    // The stretch goes in first: buttons appended after it sit at the right edge, leading ones are
    // inserted before it.
    buttonRow_->addStretch(1);
    setFrame(QMargins(FrameMargin, FrameMargin, FrameMargin, FrameMargin), FrameSpacing);
    column_->addLayout(headingRow_);
    column_->addLayout(body_);
    column_->addLayout(buttonRow_);
}

void MaterialDialog::setTitle(const QString &title)
{
    setWindowTitle(title);
    heading_->setText(title);
    // The scroll area took its accessible name from the old title, so it has to follow.
    if (scroll_)
        scroll_->setAccessibleName(title);
}

void MaterialDialog::setHeadingIcon(const QString &glyph, const QColor &color, int size,
                                    int spacing)
{
    // Made on the first call and reused afterwards, so a second call swaps the picture instead of
    // adding another label.
    if (!headingIcon_) {
        headingIcon_ = new QLabel(this);
        headingRow_->insertWidget(0, headingIcon_);
    }
    headingIcon_->setPixmap(MaterialIcon::pixmap(glyph, color, size, devicePixelRatioF()));
    headingRow_->setSpacing(spacing);
}

void MaterialDialog::setFrame(const QMargins &margins, int spacing)
{
    column_->setContentsMargins(margins);
    column_->setSpacing(spacing);
}

void MaterialDialog::useStyleFrame(int spacing)
{
    // Drops the margins set by the constructor, so the style's own apply again.
    column_->unsetContentsMargins();
    column_->setSpacing(spacing);
}

QVBoxLayout *MaterialDialog::scrollingBody()
{
    // A repeated call returns the same column; the cast holds because the content's layout is the
    // QVBoxLayout made below.
    if (scroll_)
        return static_cast<QVBoxLayout *>(scroll_->widget()->layout());
    scroll_ = new QScrollArea(this);
    scroll_->setAccessibleName(windowTitle());
    scroll_->setProperty("transparent", true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(ScrollingBodySpacing);
    scroll_->setWidget(content);
    body_->addWidget(scroll_);
    // The other rows have no stretch, so spare height goes to the scrolling body.
    column_->setStretchFactor(body_, 1);
    return column;
}

QPushButton *MaterialDialog::makeButton(const QString &objectName, const QString &text,
                                        ButtonLook look)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(objectName);
    if (look == ButtonLook::Text)
        button->setProperty("variant", QStringLiteral("text"));
    // Qt turns this on for push buttons in a dialog, where Enter could then press one that is not
    // the default.
    button->setAutoDefault(false);
    return button;
}

QPushButton *MaterialDialog::addButton(const QString &objectName, const QString &text,
                                       ButtonLook look)
{
    QPushButton *button = makeButton(objectName, text, look);
    buttonRow_->addWidget(button);
    return button;
}

QPushButton *MaterialDialog::addLeadingButton(const QString &objectName, const QString &text,
                                              ButtonLook look)
{
    QPushButton *button = makeButton(objectName, text, look);
    // The count is also the stretch's index: with two leading buttons at 0 and 1, the third goes
    // in at 2 and pushes the stretch to 3.
    buttonRow_->insertWidget(leadingButtons_++, button);
    return button;
}

QPushButton *MaterialDialog::addCancelButton(const QString &text, ButtonLook look,
                                             const QString &objectName)
{
    QPushButton *button = addButton(objectName, text, look);
    connect(button, &QPushButton::clicked, this, &QDialog::reject);
    return button;
}

void MaterialDialog::setDefaultButton(QPushButton *button)
{
    // The old default is cleared first; passing null leaves the dialog without one.
    if (default_)
        default_->setDefault(false);
    default_ = button;
    if (button)
        button->setDefault(true);
}

void MaterialDialog::ask()
{
    // Returns at once without waiting for the answer, which arrives through the dialog's signals.
    open();
    if (default_)
        default_->setFocus(Qt::OtherFocusReason);
}
