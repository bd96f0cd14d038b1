/*
 * Shows the history as a heading with a clear button above a card of tappable rows. The
 * constructor builds the fixed frame, and setEntries supplies the texts and replaces the card's
 * contents. The section changes no history itself: taps and the clear button are passed on as
 * signals. The card's layout is the only record of the current rows.
 */
#include "app/home/recent_comparisons_section.h"

#include "app/core/app_strings.h"
#include "app/home/tappable_frame.h"
#include "platform/toolkit/elided_label.h"
#include "platform/toolkit/material_icon.h"
#include "platform/toolkit/text_contrast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr QRgb kBadge = 0xFF448AFF;

QWidget *makeRow(const RecentComparison &entry, QWidget *parent)
{
    auto *row = new TappableFrame(parent);
    // rows() tells rows from dividers by this name, so the two must change together.
    row->setObjectName(QStringLiteral("recentComparisonRow"));

    auto *badge = new QLabel(row);
    badge->setFixedSize(40, 40);
    badge->setAlignment(Qt::AlignCenter);
    // The radius is half of the fixed 40 pixel side, which makes the badge a circle.
    badge->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 20px;").arg(QColor(kBadge).name()));
    badge->setPixmap(
        MaterialIcon::pixmap(QStringLiteral("history"), Qt::white, 22, row->devicePixelRatioF()));

    auto *title = new ElidedLabel(row);
    title->setObjectName(QStringLiteral("recentComparisonTitle"));
    title->setText(AppStrings::recentComparisonTitle(entry.name1, entry.name2));
    QFont medium = title->font();
    medium.setWeight(QFont::Medium);
    title->setFont(medium);

    auto *subtitle = new QLabel(row);
    subtitle->setObjectName(QStringLiteral("recentComparisonSubtitle"));
    // The date comes from stored text, so it is shown literally and never read as markup.
    subtitle->setTextFormat(Qt::PlainText);
    subtitle->setText(AppStrings::lastOpened(entry.date()));
    QFont small = subtitle->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    subtitle->setFont(small);
    // The colour is worked out from the palette while the row is built and then fixed in the style
    // sheet; rows built by a later setEntries take up a changed palette.
    subtitle->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(TextContrast::hintGrey(row->palette().color(QPalette::Base)).name()));

    auto *arrow = new QLabel(row);
    arrow->setPixmap(MaterialIcon::pixmap(QStringLiteral("arrow_forward_ios"),
                                          row->palette().color(QPalette::WindowText), 16,
                                          row->devicePixelRatioF()));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title);
    texts->addWidget(subtitle);

    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setSpacing(16);
    layout->addWidget(badge);
    // The stretch gives the texts all spare width and keeps the arrow at the right edge.
    layout->addLayout(texts, 1);
    layout->addWidget(arrow);
    return row;
}

} // namespace

// list_ is installed on card_, so card_ must be declared before it in the class. The heading and
// button have no text until setEntries runs.
RecentComparisonsSection::RecentComparisonsSection(QWidget *parent)
    : QWidget(parent), heading_(new QLabel(this)), clear_(new QPushButton(this)),
      card_(new QFrame(this)), list_(new QVBoxLayout(card_))
{
    heading_->setProperty("textStyle", QStringLiteral("title"));
    heading_->setTextFormat(Qt::PlainText);
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    clear_->setObjectName(QStringLiteral("clearHistoryButton"));
    clear_->setProperty("variant", QStringLiteral("text"));
    connect(clear_, &QPushButton::clicked, this, &RecentComparisonsSection::clearRequested);

    card_->setObjectName(QStringLiteral("recentComparisonsCard"));
    card_->setProperty("card", true);
    list_->setContentsMargins(0, 4, 0, 4);
    list_->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->addWidget(heading_, 1);
    header->addWidget(clear_);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addLayout(header);
    column->addWidget(card_);
}

void RecentComparisonsSection::setEntries(const QList<RecentComparison> &entries)
{
    heading_->setText(AppStrings::recentComparisonsHeading());
    clear_->setText(AppStrings::clearHistory());

    // takeAt returns null once the layout is empty, which ends the loop. It releases only the
    // layout item, which the caller must delete; the widget stays a child of the card and would
    // remain visible if not hidden. Deletion is deferred because this may run from a signal sent
    // by one of these rows.
    while (QLayoutItem *item = list_->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Dividers go only between rows: three entries give five layout items, and an empty list
        // gives none.
        if (i > 0) {
            auto *divider = new QFrame(card_);
            divider->setFrameShape(QFrame::HLine);
            divider->setProperty("divider", true);
            divider->setFixedHeight(1);
            list_->addWidget(divider);
        }
        QWidget *row = makeRow(entries.at(i), card_);
        // The cast holds because makeRow always creates a TappableFrame. The lambda keeps its own
        // copy of the entry, so a tap works after the caller's list is gone.
        connect(static_cast<TappableFrame *>(row), &TappableFrame::tapped, this,
                [this, entry = entries.at(i)] { Q_EMIT entryTapped(entry); });
        list_->addWidget(row);
    }
}

// Reads the layout, not the card's children, since replaced rows remain children until their
// deferred deletion. The result follows the order of the entries.
QList<QWidget *> RecentComparisonsSection::rows() const
{
    QList<QWidget *> result;
    for (int i = 0; i < list_->count(); ++i)
        if (QWidget *w = list_->itemAt(i)->widget();
            w && w->objectName() == QLatin1String("recentComparisonRow"))
            result.append(w);
    return result;
}
