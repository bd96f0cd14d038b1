/*
 * Shows one annotation as a row with a tinted icon tile, a title over a subtitle, and a delete
 * button. The title is cut to fit its label, so elideTitle() runs once at the end of construction
 * and again on every resize. The card deletes nothing itself: it emits deleteRequested() with the
 * annotation's id.
 */
#include "app/demo/annotation_card.h"

#include "app/core/app_strings.h"
#include "platform/toolkit/line_limited_label.h"
#include "platform/toolkit/material_icon.h"
#include "platform/toolkit/plain_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr QRgb deleteColor = 0xFFF44336;
constexpr int maxTitleLines = 2;

} // namespace

AnnotationCard::AnnotationCard(const PDFAnnotation &annotation, QWidget *parent)
    : QFrame(parent), annotation_(annotation), tile_(new QLabel(this)), title_(new QLabel(this)),
      subtitle_(new QLabel(this)), delete_(new QToolButton(this))
{
    setObjectName(QStringLiteral("annotationCard"));
    setProperty("card", true);

    const QColor color = annotation.color();
    QColor tint = color;
    tint.setAlphaF(0.2f);
    tile_->setObjectName(QStringLiteral("kindTile"));
    tile_->setFixedSize(40, 40);
    tile_->setAlignment(Qt::AlignCenter);
    // HexArgb keeps the alpha in the name: 0.2 becomes 33, so a colour ffeb3b is written as
    // #33ffeb3b. Without it the tile would be opaque and the icon, drawn in the same colour, would
    // vanish.
    tile_->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 8px;").arg(tint.name(QColor::HexArgb)));
    tile_->setPixmap(MaterialIcon::pixmap(AnnotationTypes::iconName(annotation.type()), color, 24,
                                          devicePixelRatioF()));

    title_->setObjectName(QStringLiteral("annotationTitle"));
    PlainText::makePlain(title_);
    // Holds the full text, which the title may show only in part.
    PlainText::setToolTip(title_, annotation.text());
    title_->setMinimumWidth(40);
    // Ignored keeps the text's own width out of the layout, so a long title cannot widen the card
    // and the label takes whatever space is left, down to 40 pixels.
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    subtitle_->setObjectName(QStringLiteral("annotationSubtitle"));
    subtitle_->setProperty("secondary", true);
    subtitle_->setText(AppStrings::testCardSubtitle(
        annotation.pageNumber(), AnnotationTypes::displayText(annotation.type())));

    delete_->setObjectName(QStringLiteral("deleteButton"));
    delete_->setIcon(MaterialIcon::icon(QStringLiteral("delete"), QColor::fromRgba(deleteColor)));
    delete_->setToolTip(AppStrings::deleteButton());
    delete_->setAutoRaise(true);
    connect(delete_, &QToolButton::clicked, this,
            [this] { Q_EMIT deleteRequested(annotation_.id()); });

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 8, 8);
    row->setSpacing(16);
    row->addWidget(tile_);
    row->addLayout(texts, 1);
    row->addWidget(delete_);
    // The layout may not have sized the label yet, so this result is provisional until
    // resizeEvent() repeats it.
    elideTitle();
}

void AnnotationCard::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    elideTitle();
}

void AnnotationCard::elideTitle()
{
    // Starts from the annotation's text, not from what the label shows, so words cut at a narrow
    // width return when the card widens.
    title_->setText(LineLimitedLabel::elided(annotation_.text(), title_->font(), title_->width(),
                                             maxTitleLines));
}
