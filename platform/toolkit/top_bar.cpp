#include "platform/toolkit/top_bar.h"

#include "platform/toolkit/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QToolButton>

TopBar::TopBar(QWidget *parent)
    : QFrame(parent), row_(new QHBoxLayout(this)), back_(new QToolButton(this)),
      title_(new QLabel(this)), actions_(new QWidget(this)), actionRow_(new QHBoxLayout(actions_)),
      leftBalance_(new QWidget(this))
{
    setObjectName(QStringLiteral("topBar"));
    setFrameShape(QFrame::NoFrame);
    row_->setContentsMargins(4, 4, 8, 4);
    leftBalance_->setFixedWidth(0);
    row_->setSpacing(4);

    back_->setObjectName(QStringLiteral("topBarBack"));
    back_->setAutoRaise(true);
    back_->setIconSize(QSize(24, 24));
    back_->setIcon(MaterialIcon::icon(QStringLiteral("arrow_back"), palette().color(QPalette::WindowText)));
    back_->setFixedSize(40, 40);
    back_->hide();
    connect(back_, &QToolButton::clicked, this, &TopBar::backRequested);

    title_->setObjectName(QStringLiteral("topBarTitle"));
    title_->setAlignment(Qt::AlignCenter);
    title_->setTextFormat(Qt::PlainText);

    actionRow_->setContentsMargins(0, 0, 0, 0);
    actionRow_->setSpacing(2);

    row_->addWidget(back_);
    row_->addWidget(leftBalance_);
    row_->addWidget(title_, 1);
    row_->addWidget(actions_);
    setMinimumHeight(56);
}

void TopBar::setTitle(const QString &title)
{
    title_->setText(title);
}

QString TopBar::title() const
{
    return title_->text();
}

void TopBar::setTitleWidget(QWidget *widget)
{
    if (titleWidget_)
        titleWidget_->deleteLater();
    titleWidget_ = widget;
    title_->hide();
    leftBalance_->hide();
    row_->insertWidget(row_->indexOf(title_), widget, 1);
}

void TopBar::setBackVisible(bool visible)
{
    back_->setVisible(visible);
}

void TopBar::addActionWidget(QWidget *widget)
{
    actionRow_->addWidget(widget);
    // Keep the title centred in the bar, not between back button and actions.
    leftBalance_->setFixedWidth(qMax(0, actions_->sizeHint().width() - (back_->isVisible() ? 44 : 0)));
}

void TopBar::clearActions()
{
    while (QLayoutItem *item = actionRow_->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    leftBalance_->setFixedWidth(0);
}
