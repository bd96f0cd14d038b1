#include "platform/toolkit/top_bar.h"

#include "platform/toolkit/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QSpacerItem>
#include <QToolButton>

TopBar::TopBar(QWidget *parent)
    : QFrame(parent), row_(new QHBoxLayout(this)), back_(new QToolButton(this)),
      title_(new QLabel(this)),
      middle_(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum)),
      actions_(new QWidget(this)), actionRow_(new QHBoxLayout(actions_))
{
    setObjectName(QStringLiteral("topBar"));
    setFrameShape(QFrame::NoFrame);
    row_->setContentsMargins(4, 4, 8, 4);
    row_->setSpacing(4);

    back_->setObjectName(QStringLiteral("topBarBack"));
    back_->setAutoRaise(true);
    back_->setIconSize(QSize(24, 24));
    drawBackArrow();
    back_->setFixedSize(40, 40);
    back_->hide();
    connect(back_, &QToolButton::clicked, this, &TopBar::backRequested);

    // The title is placed by hand (placeTitle) so that it is centred in the whole bar, not
    // in whatever room the back button and the actions leave between them.
    title_->setObjectName(QStringLiteral("topBarTitle"));
    title_->setAlignment(Qt::AlignCenter);
    title_->setTextFormat(Qt::PlainText);

    actionRow_->setContentsMargins(0, 0, 0, 0);
    actionRow_->setSpacing(2);

    row_->addWidget(back_);
    row_->addItem(middle_);
    row_->addWidget(actions_);
    setMinimumHeight(56);
    back_->installEventFilter(this);
    actions_->installEventFilter(this);
    title_->installEventFilter(this);
}

void TopBar::setTitle(const QString &title)
{
    fullTitle_ = title;
    title_->setText(title);
    placeTitle();
}

QString TopBar::title() const
{
    return fullTitle_;
}

void TopBar::setTitleWidget(QWidget *widget)
{
    if (titleWidget_)
        titleWidget_->deleteLater();
    else
        row_->removeItem(
            middle_); // the row keeps the spacer until the title widget takes its place
    titleWidget_ = widget;
    title_->hide();
    row_->insertWidget(row_->indexOf(actions_), widget, 1);
}

void TopBar::setBackVisible(bool visible)
{
    back_->setVisible(visible);
}

void TopBar::addActionWidget(QWidget *widget)
{
    actionRow_->addWidget(widget);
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
}

bool TopBar::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == title_) {
        // A new font (style sheet, theme) changes the width the title needs.
        if (type == QEvent::FontChange || type == QEvent::StyleChange)
            placeTitle();
    } else if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show ||
               type == QEvent::Hide) {
        placeTitle();
    }
    return QFrame::eventFilter(watched, event);
}

void TopBar::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    // The arrow is a picture in the text colour: a theme change needs it drawn again.
    if (event->type() == QEvent::PaletteChange)
        drawBackArrow();
}

void TopBar::drawBackArrow()
{
    back_->setIcon(
        MaterialIcon::icon(QStringLiteral("arrow_back"), palette().color(QPalette::WindowText)));
}

void TopBar::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    placeTitle();
}

void TopBar::placeTitle()
{
    if (titleWidget_)
        return;
    const QRect inside = contentsRect().marginsRemoved(row_->contentsMargins());
    const int gap = row_->spacing();
    int left = inside.left();
    if (!back_->isHidden())
        left = back_->geometry().right() + 1 + gap;
    int right = inside.right() + 1;
    if (!actions_->isHidden() && actions_->width() > 0)
        right = actions_->geometry().left() - gap;
    if (right <= left) {
        title_->setGeometry(left, inside.top(), 0, inside.height());
        return;
    }
    // Centred in the bar when it fits beside the buttons; otherwise as near the centre as
    // the room between them allows.
    const int centre = contentsRect().left() + contentsRect().width() / 2;
    // A title longer than the room (a long chip in German beside it) ends in "…" rather than
    // losing letters at both ends; the whole title is its tooltip then.
    title_->setText(fullTitle_);
    const int wanted = title_->sizeHint().width();
    if (wanted > right - left) {
        const int spare = wanted - title_->fontMetrics().horizontalAdvance(fullTitle_);
        title_->setText(title_->fontMetrics().elidedText(fullTitle_, Qt::ElideRight,
                                                         qMax(0, right - left - spare)));
        title_->setToolTip(fullTitle_);
    } else {
        title_->setToolTip(QString());
    }
    const int width = qMin(wanted, right - left);
    const int x = qBound(left, centre - width / 2, right - width);
    title_->setGeometry(x, inside.top(), width, inside.height());
}
