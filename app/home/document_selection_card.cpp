/*
 * Shows one document slot as a card: an icon tile, a column of title, file name and problem text,
 * and a status icon. The constructor builds the frame and its fixed parts, and setContent() then
 * fills in the texts and derives the colours and the status icon from whether there is a name and
 * a problem. Dropped files are only passed on by signal, so the owner decides what happens to the
 * slot.
 */
#include "app/home/document_selection_card.h"

#include "app/core/app_strings.h"
#include "app/home/outside_files.h"
#include "platform/toolkit/elided_label.h"
#include "platform/toolkit/material_icon.h"
#include "platform/toolkit/text_contrast.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr QRgb kChecked = 0xFF4CAF50;
constexpr QRgb kProblem = 0xFFD32F2F;
constexpr QRgb kNameColour = 0xFF424242;
// Dark grey would vanish on the dark theme's card, so the name turns light there.
constexpr QRgb kNameColourOnDark = 0xFFE0E0E0;

} // namespace

DocumentSelectionCard::DocumentSelectionCard(const QString &icon, QColor accent, QWidget *parent)
    : TappableFrame(parent), icon_(icon), accent_(accent), tile_(new QLabel(this)),
      title_(new QLabel(this)), subtitle_(new ElidedLabel(this)), status_(new QLabel(this)),
      problem_(new QLabel(this))
{
    setProperty("card", true);
    setAcceptDrops(true);

    QColor tint = accent_;
    tint.setAlphaF(0.12f);
    tile_->setFixedSize(48, 48);
    tile_->setAlignment(Qt::AlignCenter);
    // The tint is the accent at 12 percent opacity, and only the HexArgb form carries that alpha
    // into the style sheet.
    tile_->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 8px;").arg(tint.name(QColor::HexArgb)));
    tile_->setPixmap(MaterialIcon::pixmap(icon_, accent_, 28, devicePixelRatioF()));

    title_->setObjectName(QStringLiteral("cardTitle"));
    title_->setTextFormat(Qt::PlainText);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    subtitle_->setObjectName(QStringLiteral("cardSubtitle"));
    status_->setObjectName(QStringLiteral("cardStatus"));
    status_->setFixedSize(28, 28);
    status_->setAlignment(Qt::AlignCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    problem_->setObjectName(QStringLiteral("cardProblem"));
    // Plain text keeps QLabel from reading markup characters in the message as rich text.
    problem_->setTextFormat(Qt::PlainText);
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(kProblem).name()));
    // A hidden widget takes no room in the layout, so the column closes up until there is a
    // problem to show.
    problem_->hide();
    texts->addWidget(problem_);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);
    row->addWidget(tile_);
    row->addLayout(texts, 1);
    row->addWidget(status_);
}

void DocumentSelectionCard::setContent(const QString &title, const std::optional<QString> &fileName,
                                       const QString &problem)
{
    filled_ = fileName.has_value();
    // A problem given without a file name is ignored, so an empty slot shows the hint and no
    // error.
    const bool failing = filled_ && !problem.isEmpty();
    problem_->setText(failing ? problem : QString());
    problem_->setVisible(failing);
    title_->setText(title);
    subtitle_->setText(filled_ ? *fileName : AppStrings::tapToSelectPdf());
    // Lightness runs from 0 to 255, and a window colour in the lower half counts as a dark theme.
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    const QColor nameColour(dark ? kNameColourOnDark : kNameColour);
    // The hint stays a faint grey, but one that can still be read on the card.
    const QColor hintColour = TextContrast::hintGrey(palette().color(QPalette::Base));
    subtitle_->setStyleSheet(
        QStringLiteral("color: %1;").arg((filled_ ? nameColour : hintColour).name()));
    status_->setPixmap(MaterialIcon::pixmap(failing   ? QStringLiteral("error")
                                            : filled_ ? QStringLiteral("check_circle")
                                                      : QStringLiteral("add_circle_outline"),
                                            failing   ? QColor(kProblem)
                                            : filled_ ? QColor(kChecked)
                                                      : hintColour,
                                            24, devicePixelRatioF()));

    // Qt does not apply style sheet rules again when a dynamic property changes, so the card is
    // unpolished and polished by hand, and only on a real change. Before the first change the
    // property is unset and reads as false, which already fits an empty slot.
    if (property("elevated").toBool() != filled_) {
        setProperty("elevated", filled_);
        style()->unpolish(this);
        style()->polish(this);
    }
}

QString DocumentSelectionCard::title() const
{
    return title_->text();
}

QString DocumentSelectionCard::problem() const
{
    return problem_->text();
}

QString DocumentSelectionCard::subtitle() const
{
    return subtitle_->text();
}

void DocumentSelectionCard::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt delivers the drop only to a widget that accepted the drag on entry, so leaving the event
    // alone refuses it.
    if (!OutsideFiles::droppedPdfs(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void DocumentSelectionCard::dropEvent(QDropEvent *event)
{
    // The files are read from the drop event itself; nothing is remembered from the drag.
    const QStringList files = OutsideFiles::droppedPdfs(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    Q_EMIT pdfsDropped(files);
}
