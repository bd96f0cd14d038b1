/*
 * Shows a popup that explains the difference under the pointer in either of two viewers. An event
 * filter on both viewports turns moves and clicks into pointAt, which maps the position to a page
 * point, looks it up in boxes indexed by side and page, and fills that side's popup. The index is
 * rebuilt lazily when the comparison result changes. The viewers, popups and differences are held
 * by guarded pointers, since they can be destroyed before this object.
 */
#include "app/compare/differences/difference_hover.h"

#include "app/compare/differences/differences_list_model.h"
#include "app/compare/differences/workspace_differences.h"
#include "app/core/app_strings.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/viewer_popups.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

using tandrel::diff::ComparisonResult;
using tandrel::diff::Difference;
using tandrel::diff::DifferenceBox;
using tandrel::diff::DifferenceKind;

DifferenceHover::DifferenceHover(WorkspaceDifferences *differences, PdfViewer *first,
                                 PdfViewer *second, QObject *parent)
    : QObject(parent), differences_(differences), first_(first), second_(second),
      firstPopup_(new ViewerPopup(first->viewport())),
      secondPopup_(new ViewerPopup(second->viewport()))
{
    for (bool isFirst : {true, false}) {
        PdfViewer *viewer = isFirst ? first : second;
        popup(isFirst)->setObjectName(QStringLiteral("differencePopup"));
        // The filter watches the viewport rather than the viewer, because a scroll area receives
        // its mouse events there.
        viewer->viewport()->installEventFilter(this);
        // The popup belongs to the words under the pointer, not to a place on the screen.
        for (QScrollBar *bar : {viewer->verticalScrollBar(), viewer->horizontalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, this, &DifferenceHover::hide);
    }
    // Turning the switch off moves no pointer, so a popup still open has to be closed from here.
    connect(differences, &WorkspaceDifferences::changed, this, [this] {
        if (!differences_->state().enabled)
            hide();
    });
}

ViewerPopup *DifferenceHover::popup(bool first) const
{
    return first ? firstPopup_.data() : secondPopup_.data();
}

void DifferenceHover::index()
{
    // Comparing pointers is enough to notice a new result. indexed_ shares ownership, so the old
    // result stays alive and its address cannot be reused by a new one while it is held.
    const auto known = differences_ ? differences_->known() : nullptr;
    if (known == indexed_)
        return;
    indexed_ = known;
    for (auto &side : boxes_)
        side.clear();
    if (!known)
        return;
    // The stored number is the position in known->differences, so it has meaning only together
    // with indexed_. A difference with several boxes is entered once for each.
    for (int i = 0; i < known->differences.size(); ++i) {
        const Difference &d = known->differences[i];
        for (const DifferenceBox &box : d.first.boxes)
            boxes_[0][box.page].append({box.rect, i});
        for (const DifferenceBox &box : d.second.boxes)
            boxes_[1][box.page].append({box.rect, i});
    }
}

std::optional<int> DifferenceHover::differenceAt(bool first, int page, QPointF pagePoint)
{
    index();
    const auto it = boxes_[first ? 0 : 1].constFind(page);
    if (it == boxes_[first ? 0 : 1].constEnd())
        return std::nullopt;
    // Boxes are kept in the order of the differences, so where two overlap the one with the lower
    // number wins.
    for (const auto &[rect, difference] : *it)
        if (rect.contains(pagePoint))
            return difference;
    return std::nullopt;
}

// The index must be valid for this result. `first` names the side under the pointer, and the text
// quoted comes from the opposite side: for "ten" changed to "12", the first side tells of "12" and
// the second of "ten".
QPair<QString, QString> DifferenceHover::explanation(const ComparisonResult &result, int index,
                                                     bool first)
{
    // Words read from a scan's picture may be misread: the popup says where they come from.
    auto [title, text] = explainWords(result, index, first);
    const Difference &d = result.differences[index];
    if (d.first.fromImage || d.second.fromImage)
        text = text.isEmpty() ? AppStrings::differenceReadFromImage()
                              : text + QLatin1Char('\n') + AppStrings::differenceReadFromImage();
    return {title, text};
}

QPair<QString, QString> DifferenceHover::explainWords(const ComparisonResult &result, int index,
                                                      bool first)
{
    const Difference &d = result.differences[index];
    const QString title = DifferencesListModel::kindText(DifferencesListModel::rowKind(d, result));
    const QString other =
        DifferencesListModel::shortened(first ? d.second.text : d.first.text, PopupTextLength);
    switch (d.kind) {
    case DifferenceKind::Changed:
        return {title, first ? AppStrings::differenceNow(other) : AppStrings::differenceWas(other)};
    // "Deleted" over "deleted" would say one thing twice; a whole page is worth its title.
    case DifferenceKind::Deleted:
        return {title == AppStrings::differenceDeleted() ? QString() : title,
                AppStrings::differenceDeletedNote()};
    case DifferenceKind::Inserted:
        return {title == AppStrings::differenceInserted() ? QString() : title,
                AppStrings::differenceInsertedNote()};
    // The words are the same on both sides: what changed is how they are set.
    case DifferenceKind::FormatChanged:
        return {title, DifferencesListModel::formatChange(d)};
    default:
        // A kind without words of its own says what the other side has, if anything.
        return {title, other.isEmpty() ? QString()
                       : first         ? AppStrings::differenceNow(other)
                                       : AppStrings::differenceWas(other)};
    }
}

// Brings one side's popup in line with the pointer: hidden when nothing applies, left alone when
// it already explains this difference, and otherwise refilled and moved.
void DifferenceHover::pointAt(bool first, QPointF viewportPoint)
{
    PdfViewer *viewer = first ? first_.data() : second_.data();
    ViewerPopup *shown = popup(first);
    if (!shown)
        return;
    std::optional<int> at;
    if (viewer && differences_ && differences_->state().enabled &&
        viewer->controller()->isLoaded()) {
        const auto position = viewer->viewportToPage(viewportPoint);
        at = differenceAt(first, position.page, position.point);
    }
    // A note's own popup keeps the place over an annotation.
    const bool note = viewer && viewer->popups()->notePopup()->isVisible();
    if (!at || note) {
        shown->hide();
        shown_[first ? 0 : 1].reset();
        return;
    }
    // While the pointer stays within one difference the popup keeps its place instead of following
    // each move. The visibility test lets it come back if something else has hidden it.
    if (shown_[first ? 0 : 1] == at && shown->isVisible())
        return;
    // indexed_ is set here: `at` has a value only if differenceAt ran index() and found a box of
    // that result.
    const auto [title, text] = explanation(*indexed_, *at, first);
    shown->setContent(title, QString(), text);
    shown->showAt(viewportPoint);
    shown_[first ? 0 : 1] = at;
}

void DifferenceHover::hide()
{
    for (bool first : {true, false}) {
        if (ViewerPopup *shown = popup(first))
            shown->hide();
        shown_[first ? 0 : 1].reset();
    }
}

// Only observes: events go on to the base filter, so selecting, scrolling and clicking in the
// viewer work as before.
bool DifferenceHover::eventFilter(QObject *watched, QEvent *event)
{
    const bool first = first_ && watched == first_->viewport();
    if (!first && !(second_ && watched == second_->viewport()))
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->buttons() == Qt::NoButton)
            pointAt(first, mouse->position());
        else
            hide(); // a selection is being dragged
        break;
    }
    case QEvent::MouseButtonPress:
        pressed_ = static_cast<QMouseEvent *>(event)->position();
        break;
    case QEvent::MouseButtonRelease: {
        // A click on a tinted word explains it too (where there is no pointer to hover).
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A press at (100, 100) released at (104, 103) has moved 7, under Qt's default drag
        // distance of 10, and counts as a click. A longer movement is a selection and explains
        // nothing.
        if (mouse->button() == Qt::LeftButton &&
            (mouse->position() - pressed_).manhattanLength() < QApplication::startDragDistance())
            pointAt(first, mouse->position());
        break;
    }
    case QEvent::Leave:
    case QEvent::Wheel:
        if (ViewerPopup *shown = popup(first))
            shown->hide();
        // Forgetting the difference along with hiding the popup keeps shown_ in step with what is
        // on screen.
        shown_[first ? 0 : 1].reset();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
