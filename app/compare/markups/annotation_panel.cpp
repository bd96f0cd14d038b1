/*
 * Builds one list of cards from the annotations of up to two controllers and turns clicks and keys
 * on them into signals; it does not change an annotation itself. setDocuments() stores the
 * controllers, rows() flattens their annotations into Row values, and refresh() sets the header,
 * chooses between list and placeholder, and has buildRow() make the cards. refresh() must run
 * after construction and after setDocuments(), since nothing else here fills the panel. shown_
 * records what the cards were built from, so an unchanged list keeps its cards, and with them the
 * keyboard focus.
 */
#include "app/compare/markups/annotation_panel.h"

#include "app/compare/markups/markup_kinds.h"
#include "app/core/app_strings.h"
#include "platform/pdfviewer/pdf_viewer_annotation.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/toolkit/accessibility.h"
#include "platform/toolkit/elided_label.h"
#include "platform/toolkit/line_limited_label.h"
#include "platform/toolkit/material_icon.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

constexpr QRgb Blue = 0xFF2196F3;
constexpr QRgb Red = 0xFFF44336;
constexpr QRgb Grey = 0xFF9E9E9E;
constexpr int ColorBarWidth = 4;

// A raised card that reports a click anywhere but on its own buttons. With focus, Enter or
// Space open it, Delete asks to delete it and the arrows move to the card above or below.
class RowCard : public QFrame
{
public:
    explicit RowCard(QWidget *parent) : QFrame(parent)
    {
        Accessibility::setRole(this, QAccessible::ListItem);
        // Without a focus policy the card would take no focus, and keyPressEvent() would get no
        // keys.
        setFocusPolicy(Qt::StrongFocus);
    }
    std::function<void()> onClick;
    std::function<void()> onDelete;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Enter on the number pad arrives with KeypadModifier, so that one modifier is let
        // through. With Ctrl, Shift or Alt held the key goes to the base class and stays free for
        // shortcuts.
        if (event->modifiers() & ~Qt::KeypadModifier)
            return QFrame::keyPressEvent(event);
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (onClick)
                onClick();
            return;
        case Qt::Key_Delete:
            if (onDelete)
                onDelete();
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
            moveFocus(event->key() == Qt::Key_Down);
            return;
        default:
            QFrame::keyPressEvent(event);
        }
    }
    // Taking the press makes the release come here too.
    void mousePressEvent(QMouseEvent *event) override
    {
        // Other buttons leave the press ignored, so it passes on to the parent widget.
        event->setAccepted(event->button() == Qt::LeftButton);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A press that is dragged off the card and released outside it counts as cancelled.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            onClick)
            onClick();
        QFrame::mouseReleaseEvent(event);
    }

private:
    // Finds the nearest card in the wanted direction by vertical position, because the order of
    // children() need not match the order on screen. At the first or last card no target is found
    // and the focus stays where it is.
    void moveFocus(bool down)
    {
        RowCard *target = nullptr;
        for (QObject *sibling : parentWidget()->children()) {
            auto *card = dynamic_cast<RowCard *>(sibling);
            if (!card)
                continue;
            const bool after = card->y() > y();
            if (card == this || after != down)
                continue;
            // Keeps the closest candidate. With cards at y 8, 60 and 112, Down from 8 considers 60
            // and 112 and ends on 60; Up from 112 considers 8 and 60 and also ends on 60.
            if (!target || (down ? card->y() < target->y() : card->y() > target->y()))
                target = card;
        }
        // The scroll area is two levels above the list: the card's parent is the list widget,
        // whose parent is the viewport, whose parent is the QScrollArea. Another widget put in
        // between would make the cast fail, and the list would stop following the focus.
        if (target) {
            target->setFocus(Qt::TabFocusReason); // from the keyboard: with the focus ring
            // The list keeps the card in view.
            if (auto *scroll = qobject_cast<QScrollArea *>(
                    parentWidget()->parentWidget() ? parentWidget()->parentWidget()->parentWidget()
                                                   : nullptr))
                scroll->ensureWidgetVisible(target);
        }
    }
};

} // namespace

// list_ must stay declared before listLayout_ in the class, because members are initialised in
// that order and the layout is built on list_. The widgets made here without a parent get one when
// they join a layout or the scroll area.
AnnotationPanel::AnnotationPanel(QWidget *parent)
    : QFrame(parent), headerIcon_(new QLabel), header_(new QLabel), refresh_(new QToolButton),
      list_(new QWidget), listLayout_(new QVBoxLayout(list_)), placeholder_(new QWidget),
      placeholderIcon_(new QLabel), placeholderTitle_(new QLabel), placeholderHint_(new QLabel)
{
    setObjectName(QStringLiteral("annotationPanel"));
    setAttribute(Qt::WA_StyledBackground, true);

    auto *band = new QFrame(this);
    band->setObjectName(QStringLiteral("annotationPanelHeader"));
    band->setAttribute(Qt::WA_StyledBackground, true);
    band->setStyleSheet(QStringLiteral("QFrame#annotationPanelHeader {"
                                       " background-color: palette(alternate-base); }"));
    auto *bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(16, 10, 8, 10);
    bandRow->setSpacing(8);
    header_->setObjectName(QStringLiteral("annotationPanelTitle"));
    QFont bold = header_->font();
    bold.setBold(true);
    header_->setFont(bold);
    refresh_->setObjectName(QStringLiteral("refreshAnnotationsButton"));
    refresh_->setAutoRaise(true);
    connect(refresh_, &QToolButton::clicked, this, &AnnotationPanel::refreshRequested);
    bandRow->addWidget(headerIcon_);
    bandRow->addWidget(header_, 1);
    bandRow->addWidget(refresh_);

    list_->setObjectName(QStringLiteral("annotationRows"));
    listLayout_->setContentsMargins(8, 8, 8, 8);
    listLayout_->setSpacing(8);
    auto *scroll = new QScrollArea(this);
    scroll->setProperty("transparent", true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The list widget follows the viewport's width, so titles and subtitles are fitted to the
    // panel instead of running out sideways, where no scroll bar is offered.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list_);
    listArea_ = scroll;

    placeholder_->setObjectName(QStringLiteral("annotationPlaceholder"));
    placeholderIcon_->setAlignment(Qt::AlignCenter);
    placeholderTitle_->setObjectName(QStringLiteral("placeholderTitle"));
    placeholderTitle_->setFont(bold);
    placeholderTitle_->setAlignment(Qt::AlignCenter);
    placeholderHint_->setObjectName(QStringLiteral("placeholderHint"));
    placeholderHint_->setAlignment(Qt::AlignCenter);
    placeholderHint_->setWordWrap(true);
    const QString grey = QStringLiteral("color: %1;").arg(QColor::fromRgba(Grey).name());
    placeholderTitle_->setStyleSheet(grey);
    placeholderHint_->setStyleSheet(grey);
    auto *centre = new QVBoxLayout(placeholder_);
    centre->setContentsMargins(16, 16, 16, 16);
    centre->addStretch(1);
    centre->addWidget(placeholderIcon_);
    centre->addSpacing(12);
    centre->addWidget(placeholderTitle_);
    centre->addSpacing(4);
    centre->addWidget(placeholderHint_);
    centre->addStretch(1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(band);
    // Both widgets may fill the space below the band, but refresh() shows just one of them at a
    // time, and that one gets it all.
    column->addWidget(listArea_, 1);
    column->addWidget(placeholder_, 1);
}

void AnnotationPanel::setDocuments(PdfViewerController *first, const QString &firstName,
                                   PdfViewerController *second, const QString &secondName)
{
    // Only stores the values; the cards stay as they are until the next refresh(). The panel does
    // not own the controllers and rows() dereferences them, so a controller that goes away must
    // first be replaced here, by null if there is no other.
    first_ = first;
    second_ = second;
    firstName_ = firstName;
    secondName_ = secondName;
}

QList<AnnotationPanel::Row> AnnotationPanel::rows() const
{
    // With two annotations in the first controller and three in the second, rows 0 and 1 belong to
    // the first and rows 2 to 4 to the second. A null controller adds no rows, so one open
    // document is enough.
    QList<Row> out;
    const QList<QPair<PdfViewerController *, QString>> documents{{first_, firstName_},
                                                                 {second_, secondName_}};
    for (const auto &[controller, name] : documents) {
        if (!controller)
            continue;
        for (const auto &annotation : controller->annotations())
            out.append({annotation, controller, name, annotation->pageNumber()});
    }
    return out;
}

QString AnnotationPanel::title(const Row &row)
{
    const std::optional<QString> text = row.annotation->text();
    // A missing text and an empty one are treated alike: both fall back to page and kind, so a
    // card is not left without a title.
    if (text && !text->isEmpty())
        return *text;
    return AppStrings::pageLabel(row.page) + QStringLiteral(" - ") +
           MarkupKinds::shortKind(row.annotation->kind());
}

QString AnnotationPanel::subtitle(const Row &row)
{
    return MarkupKinds::spacedKind(row.annotation->kind()) + QStringLiteral(" • ") + row.document +
           QStringLiteral(" - ") + AppStrings::pageLabel(row.page);
}

void AnnotationPanel::refresh()
{
    // One snapshot serves the count, the visibility, the comparison and the cards, so they agree
    // with each other.
    const QList<Row> all = rows();
    const QColor onSurface = palette().color(QPalette::WindowText);
    // Everything from here to the comparison is set on each call, even if the rows turn out
    // unchanged, so that icons follow the current palette and screen scale and texts follow the
    // current language.
    headerIcon_->setPixmap(
        MaterialIcon::pixmap(QStringLiteral("bookmark"), onSurface, 20, devicePixelRatioF()));
    header_->setText(AppStrings::annotationsHeader(int(all.size())));
    listArea_->setAccessibleName(header_->text());
    refresh_->setVisible(!all.isEmpty());
    refresh_->setIcon(MaterialIcon::icon(QStringLiteral("refresh"), QColor::fromRgba(Blue)));
    refresh_->setToolTip(AppStrings::refreshTooltip());
    listArea_->setVisible(!all.isEmpty());
    placeholder_->setVisible(all.isEmpty());
    placeholderIcon_->setPixmap(MaterialIcon::pixmap(
        QStringLiteral("bookmark_border"), QColor::fromRgba(Grey), 64, devicePixelRatioF()));
    placeholderTitle_->setText(AppStrings::annotationPanelEmpty());
    placeholderHint_->setText(AppStrings::annotationPanelEmptyHint());

    // The rows are rebuilt only when what they show changed, not at every page change.
    QString shown = AppStrings::pageLabel(0);
    // Joins what a card displays into one key. The annotation's address is a sound identity here,
    // because the existing cards hold shared pointers that keep their annotations alive, so a new
    // one cannot reuse an address still in the key. Text and document go into one arg() call, so a
    // "%5" typed in a text is not taken for a placeholder. The leading page label makes a change
    // of its wording count as a change too.
    for (const Row &row : all)
        shown += QStringLiteral("|%1;%2;%3;%4;%5")
                     .arg(quintptr(row.annotation.get()))
                     .arg(row.annotation->color().rgba())
                     .arg(row.page)
                     .arg(row.annotation->text().value_or(QString()), row.document);
    // The key starts with a page label, so with a non-empty label the first call gets past this
    // even without annotations.
    if (shown == shown_)
        return;
    shown_ = shown;
    // takeAt() hands over the item, and deleting an item does not delete its widget, so both are
    // deleted. The stretch at the end has no widget, and deleting null does nothing.
    while (QLayoutItem *item = listLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < all.size(); ++i)
        listLayout_->addWidget(buildRow(all.at(i), i));
    // The stretch takes up the spare height, so a few cards stay at the top at their natural size.
    // The loop above removes it again at the next rebuild.
    listLayout_->addStretch(1);
}

QWidget *AnnotationPanel::buildRow(const Row &row, int index)
{
    const QColor color = row.annotation->color();
    auto *card = new RowCard(list_);
    card->setObjectName(QStringLiteral("annotationRow_%1").arg(index));
    card->setProperty("card", true);
    card->setProperty("elevated", true);
    card->setCursor(Qt::PointingHandCursor);
    // The callbacks hold their own copy of the row. Its shared pointer keeps the annotation alive
    // as long as the card, even if the controller has dropped it in the meantime.
    card->onClick = [this, row] { Q_EMIT navigateRequested(row); };
    card->onDelete = [this, row] { Q_EMIT deleteRequested(row); };
    card->setAccessibleName(AnnotationPanel::title(row) + QStringLiteral(", ") +
                            AnnotationPanel::subtitle(row));

    auto *bar = new QFrame(card);
    bar->setObjectName(QStringLiteral("colorBar"));
    bar->setFixedWidth(ColorBarWidth);
    // HexArgb keeps the alpha channel, so a translucent markup colour gives a translucent bar. The
    // selector by object name keeps the style on the bar itself.
    bar->setStyleSheet(QStringLiteral("QFrame#colorBar { background-color: %1; border: none;"
                                      " border-radius: 2px; }")
                           .arg(color.name(QColor::HexArgb)));

    auto *title = new LineLimitedLabel(TitleLines, card);
    title->setObjectName(QStringLiteral("rowTitle"));
    QFont semiBold = title->font();
    semiBold.setWeight(QFont::DemiBold);
    title->setFont(semiBold);
    // The class name is needed because the local variable hides the static method; the same holds
    // for the subtitle below.
    title->setFullText(AnnotationPanel::title(row));

    auto *icon = new QLabel(card);
    icon->setPixmap(
        MaterialIcon::pixmap(QStringLiteral("bookmark"), color, 14, devicePixelRatioF()));
    auto *subtitle = new ElidedLabel(card);
    subtitle->setObjectName(QStringLiteral("rowSubtitle"));
    subtitle->setProperty("secondary", true);
    QFont small = subtitle->font();
    // Scales the inherited size instead of fixing one: 10 points become 8.5.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    subtitle->setFont(small);
    subtitle->setText(AnnotationPanel::subtitle(row));
    auto *subtitleRow = new QHBoxLayout;
    subtitleRow->setSpacing(4);
    subtitleRow->addWidget(icon);
    subtitleRow->addWidget(subtitle, 1);

    auto *remove = new QToolButton(card);
    remove->setObjectName(QStringLiteral("deleteAnnotationButton"));
    remove->setAutoRaise(true);
    remove->setIcon(MaterialIcon::icon(QStringLiteral("delete_outline"), QColor::fromRgba(Red)));
    remove->setToolTip(AppStrings::deleteButton());
    // The button takes its own mouse press, so a click on the bin does not also reach the card and
    // ask for navigation.
    connect(remove, &QToolButton::clicked, this, [this, row] { Q_EMIT deleteRequested(row); });

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title);
    texts->addLayout(subtitleRow);
    auto *line = new QHBoxLayout(card);
    line->setContentsMargins(8, 8, 4, 8);
    line->setSpacing(10);
    line->addWidget(bar);
    // The texts take all spare width; the bar and the bin keep theirs.
    line->addLayout(texts, 1);
    line->addWidget(remove, 0, Qt::AlignVCenter);
    return card;
}
