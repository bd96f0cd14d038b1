/*
 * Shows a PDF's outline as a tree beside the viewer, marks the entry for the page shown and jumps
 * to an entry's target when it is chosen. A change of outline runs rebuild(), which replaces the
 * items, marks the current page again and refreshes the panel and its toggle button. A page change
 * runs only markCurrentPage(). The target of each entry is stored in its item's data roles, so the
 * outline itself is not needed after the build.
 */
#include "app/compare/reading/outline_panel.h"

#include "app/core/app_strings.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/toolkit/material_icon.h"
#include "platform/toolkit/plain_text.h"

#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

using tandrel::pdf::OutlineEntry;

namespace {

enum Role { PageRole = Qt::UserRole, PointRole, HasPointRole };

// Builds the items away from the tree, so that the tree takes them in one insertion instead of
// one model update per entry (a book's outline has hundreds); `open` collects the items to expand
// once they are in the tree.
QList<QTreeWidgetItem *> makeItems(const QVector<OutlineEntry> &entries, const QBrush &unreachable,
                                   QList<QTreeWidgetItem *> &open)
{
    QList<QTreeWidgetItem *> items;
    items.reserve(entries.size());
    for (const OutlineEntry &entry : entries) {
        auto *item = new QTreeWidgetItem;
        item->setText(0, entry.title);
        item->setToolTip(0, PlainText::toolTip(entry.uri.isEmpty() ? entry.title : entry.uri));
        // A negative page means the entry has no target in this document; such an entry is greyed
        // here, never marked and ignored by activate().
        item->setData(0, PageRole, entry.targetPage);
        item->setData(0, PointRole, entry.targetPoint);
        item->setData(0, HasPointRole, entry.hasTargetPoint);
        if (entry.targetPage < 0)
            item->setForeground(0, unreachable);
        // The recursion attaches the children while the item is still outside the tree, so the
        // whole branch is inserted with its top entry.
        item->addChildren(makeItems(entry.children, unreachable, open));
        if (entry.open && !entry.children.isEmpty())
            open.append(item);
        items.append(item);
    }
    return items;
}

} // namespace

OutlinePanel::OutlinePanel(PdfViewerController *controller, bool initiallyOpen, QWidget *parent)
    : QWidget(parent), controller_(controller), heading_(new QLabel(this)),
      tree_(new QTreeWidget(this)), toggle_(new QToolButton), open_(initiallyOpen)
{
    setObjectName(QStringLiteral("outlinePanel"));
    setFixedWidth(PanelWidth);
    toggle_->setObjectName(QStringLiteral("outlineToggle"));
    toggle_->setAutoRaise(true);
    toggle_->setIconSize(QSize(24, 24));
    toggle_->setCheckable(true);
    heading_->setObjectName(QStringLiteral("outlineHeading"));
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    tree_->setObjectName(QStringLiteral("outlineTree"));
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    tree_->setUniformRowHeights(true);
    tree_->setFrameShape(QFrame::NoFrame);
    tree_->setTextElideMode(Qt::ElideRight);
    tree_->header()->setStretchLastSection(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 4, 8);
    column->setSpacing(6);
    column->addWidget(heading_);
    column->addWidget(tree_, 1);

    // Uses clicked and not toggled, because refresh() calls setChecked(), which emits toggled but
    // not clicked.
    connect(toggle_, &QToolButton::clicked, this, [this] { setOpen(!open_); });
    connect(tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { activate(item); });
    // Covers activation from the keyboard. Where a mouse click also activates, both signals arrive
    // and the same jump is simply repeated. Setting the current item in markCurrentPage() sends
    // neither, so marking never causes a jump.
    connect(tree_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { activate(item); });
    connect(controller_, &PdfViewerController::outlineChanged, this, &OutlinePanel::rebuild);
    connect(&controller_->view(), &PdfViewState::pageChanged, this, &OutlinePanel::markCurrentPage);
    rebuild();
}

bool OutlinePanel::hasOutline() const
{
    return tree_->topLevelItemCount() > 0;
}

void OutlinePanel::setOpen(bool open)
{
    open_ = open;
    refresh();
}

void OutlinePanel::rebuild()
{
    // Painting is held back until the new items are in, expanded and marked, so that the steps
    // between are not drawn.
    tree_->setUpdatesEnabled(false);
    tree_->clear();
    // clear() has deleted the marked item. Without this reset markCurrentPage() would compare
    // with, and write to, a dangling pointer.
    marked_ = nullptr;
    QList<QTreeWidgetItem *> open;
    tree_->addTopLevelItems(makeItems(
        controller_->outline(), tree_->palette().brush(QPalette::Disabled, QPalette::Text), open));
    // setExpanded() has no effect on an item outside a tree, so it has to follow the insertion.
    for (QTreeWidgetItem *item : open)
        item->setExpanded(true);
    markCurrentPage();
    tree_->setUpdatesEnabled(true);
    refresh();
}

// The view counts pages from 1 and the entries from 0, hence the subtraction. Marking uses a bold
// font as well as the current item, so the entry stays recognisable when the user selects another.
void OutlinePanel::markCurrentPage()
{
    // The last entry, in reading order, that starts on or before the page shown.
    const int page = controller_->view().currentPage() - 1;
    QTreeWidgetItem *found = nullptr;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        const int target = (*it)->data(0, PageRole).toInt();
        // The highest target page up to the current one wins, and >= lets a later entry win a tie.
        // With targets 0, 4, 4, 9 and page 6, the second 4 is chosen.
        if (target >= 0 && target <= page && (!found || target >= found->data(0, PageRole).toInt()))
            found = *it;
    }
    // While the same entry applies, the user's own selection and scroll position in the tree are
    // left alone.
    if (found == marked_)
        return;
    if (marked_) {
        QFont plain = marked_->font(0);
        plain.setBold(false);
        marked_->setFont(0, plain);
    }
    marked_ = found;
    if (marked_) {
        QFont bold = marked_->font(0);
        bold.setBold(true);
        marked_->setFont(0, bold);
        tree_->setCurrentItem(marked_);
        tree_->scrollToItem(marked_);
    } else {
        // Before the first entry's page nothing is marked, and the selection is cleared too.
        tree_->setCurrentItem(nullptr);
    }
}

void OutlinePanel::activate(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const int page = item->data(0, PageRole).toInt();
    if (page < 0)
        return; // an entry that leads outside the document is only shown
    const bool hasPoint = item->data(0, HasPointRole).toBool();
    // Without a stored point only the page is passed on; PointRole is read only when HasPointRole
    // is true.
    controller_->view().jumpToTarget(
        page,
        hasPoint ? std::optional<QPointF>(item->data(0, PointRole).toPointF()) : std::nullopt);
}

void OutlinePanel::refresh()
{
    const bool available = hasOutline();
    heading_->setText(AppStrings::outlineTitle());
    // Without an outline both the panel and the button are hidden, but open_ is kept, so an
    // outline that arrives later appears as the user last chose.
    setVisible(available && open_);
    toggle_->setVisible(available);
    toggle_->setChecked(open_);
    toggle_->setIcon(
        MaterialIcon::icon(QStringLiteral("toc"), palette().color(QPalette::WindowText)));
    toggle_->setToolTip(open_ ? AppStrings::hideOutlineTooltip()
                              : AppStrings::showOutlineTooltip());
}
