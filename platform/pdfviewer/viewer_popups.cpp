/*
 * Finds the link or note under the pointer and shows a small card for it over the pages. Hover and
 * click points arrive in viewport coordinates and are turned into a page and a point, which are
 * tested against the controller's links and annotations. An internal link jumps at once; an
 * external one fills the link card, and its address opens only after a second click, through
 * openLink(). linkUrl_ carries the address between those two clicks, while shownNote_ remembers
 * whose text the note card holds.
 */
#include "platform/pdfviewer/viewer_popups.h"

#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/pdf_viewer_texts.h"
#include "platform/services/platform_services.h"
#include "platform/toolkit/plain_text.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

using tandrel::pdf::PageLink;
using tandrel::pdf::Quad;
using tandrel::pdfviewer::DocumentPosition;

namespace {
constexpr int PopupWidth = 320;
constexpr int PopupGap = 12;
} // namespace

ViewerPopup::ViewerPopup(QWidget *parent)
    : QFrame(parent), title_(new QLabel(this)), address_(new QPushButton(this)),
      text_(new QLabel(this))
{
    setAutoFillBackground(true);
    setFrameShape(QFrame::StyledPanel);
    setProperty("card", true);
    setMaximumWidth(PopupWidth);
    setStyleSheet(QStringLiteral(
        "ViewerPopup { background: palette(base); border: 1px solid palette(mid);"
        " border-radius: 8px; }"
        "QPushButton { color: palette(link); text-decoration: underline; border: none;"
        " background: transparent; text-align: left; padding: 0; }"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(4);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    // Titles and texts can come from the document, so they are shown literally; a label left to
    // detect the format could render them as rich text.
    for (QLabel *label : {title_, text_}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    address_->setObjectName(QStringLiteral("popupAddress"));
    address_->setCursor(Qt::PointingHandCursor);
    address_->setFlat(true);
    column->addWidget(title_);
    column->addWidget(address_);
    column->addWidget(text_);
    connect(address_, &QPushButton::clicked, this, &ViewerPopup::addressClicked);
    hide();
}

// Fills all three parts at once and hides the empty ones, so nothing of the previous content
// remains and the card shrinks to what is left.
void ViewerPopup::setContent(const QString &title, const QString &address, const QString &text)
{
    title_->setText(title);
    title_->setVisible(!title.isEmpty());
    // A long address is shown whole, broken anywhere, so that the user sees where it leads.
    QString shown;
    // An address of 100 characters becomes lines of 48, 48 and 4, with no break after the last.
    for (qsizetype i = 0; i < address.size(); i += 48)
        shown += address.mid(i, 48) + (i + 48 < address.size() ? QStringLiteral("\n") : QString());
    // Kept apart from the button's text, which has line breaks and escaped mnemonics in it, so
    // that address() returns exactly what was set.
    fullAddress_ = address;
    address_->setText(PlainText::escapeMnemonic(shown));
    address_->setVisible(!address.isEmpty());
    PlainText::setToolTip(address_, address);
    text_->setText(text);
    text_->setVisible(!text.isEmpty());
    adjustSize();
}

// The card goes 12 pixels right of and below the anchor. If it would cross the right edge it is
// pushed left: in an area 800 wide, a card of 300 anchored at x 600 would end at 912, so it starts
// at 500. If it would cross the bottom it moves above the anchor. Neither coordinate goes below 0,
// so a card larger than the area keeps its top left corner visible.
void ViewerPopup::showAt(QPointF anchor)
{
    adjustSize();
    const QWidget *area = parentWidget();
    QPoint p = anchor.toPoint() + QPoint(PopupGap, PopupGap);
    if (p.x() + width() > area->width())
        p.setX(std::max(0, area->width() - width()));
    if (p.y() + height() > area->height())
        p.setY(std::max(0, anchor.toPoint().y() - PopupGap - height()));
    move(p);
    show();
    raise();
}

QString ViewerPopup::title() const
{
    return title_->text();
}

QString ViewerPopup::address() const
{
    return fullAddress_;
}

QString ViewerPopup::text() const
{
    return text_->text();
}

// --- behaviour ------------------------------------------------------------------------------

ViewerPopups::ViewerPopups(PdfViewer *viewer)
    : QObject(viewer), viewer_(viewer), link_(new ViewerPopup(viewer->viewport())),
      note_(new ViewerPopup(viewer->viewport()))
{
    link_->setObjectName(QStringLiteral("linkPopup"));
    note_->setObjectName(QStringLiteral("notePopup"));
    // Only the link card is connected; the note card is given an empty address, which hides its
    // button.
    connect(link_, &ViewerPopup::addressClicked, this, &ViewerPopups::openLink);
}

bool ViewerPopups::isOpenable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                             scheme == QLatin1String("mailto"));
}

// A link with neither an internal target nor an address is passed over, so a usable one beneath it
// can still be found.
std::optional<PageLink> ViewerPopups::linkAt(QPointF viewportPoint) const
{
    PdfViewerController *controller = viewer_->controller();
    if (!controller || !controller->isLoaded())
        return std::nullopt;
    const DocumentPosition at = viewer_->viewportToPage(viewportPoint);
    const QVector<PageLink> links = controller->links(at.page);
    // The last one drawn is on top.
    for (auto it = links.crbegin(); it != links.crend(); ++it)
        if (it->bounds.contains(at.point) && (it->isInternal() || !it->uri.isEmpty()))
            return *it;
    return std::nullopt;
}

// Searches from the last annotation back, skipping those on other pages and those whose text is
// missing or blank.
std::shared_ptr<PdfViewerAnnotation> ViewerPopups::noteAt(QPointF viewportPoint) const
{
    PdfViewerController *controller = viewer_->controller();
    if (!controller || !controller->isLoaded())
        return nullptr;
    const DocumentPosition at = viewer_->viewportToPage(viewportPoint);
    const auto list = controller->annotations();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        const auto &a = *it;
        if (a->pageIndex() != at.page || a->text().value_or(QString()).trimmed().isEmpty())
            continue;
        // Where there are quads they alone decide, so a point between two marked lines does not
        // count although it lies within the bounds.
        for (const Quad &q : a->quads())
            if (QPolygonF({q.ul, q.ur, q.lr, q.ll}).containsPoint(at.point, Qt::OddEvenFill))
                return a;
        // Without quads the bounds are used, widened by 2 on each side so that a very small or
        // thin annotation is easier to hit.
        if (a->quads().isEmpty() && a->bounds().adjusted(-2, -2, 2, 2).contains(at.point))
            return a;
    }
    return nullptr;
}

void ViewerPopups::hover(QPointF viewportPoint)
{
    // Stored first, because linksRead() repeats the hover at this point when links arrive without
    // a pointer move.
    lastHover_ = viewportPoint;
    const bool overLink = linkAt(viewportPoint).has_value();
    if (overLink)
        viewer_->viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewer_->viewport()->unsetCursor();
    const auto note = noteAt(viewportPoint);
    if (note) {
        // While the pointer stays on one note its card is left where it is instead of following
        // each move. A card that was hidden meanwhile, as click() does, is shown again.
        if (note != shownNote_.lock() || !note_->isVisible())
            showNote(note, viewportPoint);
    } else if (note_->isVisible()) {
        note_->hide();
        shownNote_.reset();
    }
}

void ViewerPopups::linksRead()
{
    // Once the pointer has left the viewport the stored point is out of date, and using it could
    // bring up a note's card.
    if (viewer_->viewport()->underMouse())
        hover(lastHover_);
}

bool ViewerPopups::click(QPointF viewportPoint)
{
    const std::optional<PageLink> link = linkAt(viewportPoint);
    // Hidden before the result is looked at, so a click beside any link also dismisses the card of
    // an earlier one.
    link_->hide();
    if (!link)
        return false;
    note_->hide();
    if (link->isInternal()) {
        // A link that names a page but no point passes an empty optional as its target point.
        viewer_->controller()->view().jumpToTarget(
            link->targetPage,
            link->hasTargetPoint ? std::optional<QPointF>(link->targetPoint) : std::nullopt);
        return true;
    }
    // An external address is only shown; it opens on a click on the address itself.
    const PdfViewerTexts &texts = PdfViewerTexts::current();
    // Strict parsing makes a malformed address invalid instead of repairing it, so isOpenable()
    // refuses it and the card only shows it.
    linkUrl_ = QUrl(link->uri, QUrl::StrictMode);
    const bool openable = isOpenable(linkUrl_);
    link_->setContent(texts.linkTitle, link->uri,
                      openable ? texts.linkOpenHint : texts.linkNotOpened);
    link_->addressButton()->setEnabled(openable);
    link_->showAt(viewportPoint);
    return true;
}

void ViewerPopups::openLink()
{
    link_->hide();
    // Checked again at the moment of opening, since the opener is optional and the decision should
    // not rest on the button's state alone.
    if (opener_ && isOpenable(linkUrl_))
        opener_->open(linkUrl_);
}

// Does nothing but hide the card when the annotation is null or its text is blank, so callers need
// not check first.
void ViewerPopups::showNote(const std::shared_ptr<PdfViewerAnnotation> &annotation, QPointF at)
{
    const QString text = annotation ? annotation->text().value_or(QString()) : QString();
    if (text.trimmed().isEmpty()) {
        note_->hide();
        return;
    }
    QString heading = annotation->author();
    if (annotation->modified().isValid()) {
        const QString date =
            QLocale().toString(annotation->modified().toLocalTime(), QLocale::ShortFormat);
        // The heading is author and date joined by a dot, or whichever of the two exists; with
        // neither it is empty and setContent() hides the line.
        heading = heading.isEmpty() ? date : heading + QStringLiteral(" · ") + date;
    }
    note_->setContent(heading, QString(), text);
    note_->showAt(at);
    // A weak reference, so the card does not keep a deleted annotation alive.
    shownNote_ = annotation;
}

void ViewerPopups::hideNote()
{
    note_->hide();
    shownNote_.reset();
}

void ViewerPopups::hideAll()
{
    link_->hide();
    note_->hide();
    shownNote_.reset();
}
