#pragma once

#include <QWidget>

class PdfViewerController;
class QLabel;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The collapsible side list of a document's outline (its table of contents): a click on an
// entry moves the viewer there, and the entry of the page shown is marked. A document without
// an outline shows neither the list nor its toggle button.
class OutlinePanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int PanelWidth = 220;

    OutlinePanel(PdfViewerController *controller, bool initiallyOpen, QWidget *parent = nullptr);

    // The button that opens and closes the list; the caller places it.
    QToolButton *toggleButton() const { return toggle_; }
    bool hasOutline() const;
    bool isOpen() const { return open_; }
    void setOpen(bool open);
    QTreeWidget *tree() const { return tree_; }
    // The entry marked for the current page, if any.
    QTreeWidgetItem *markedItem() const { return marked_; }

    // Texts, icons and visibility from the current state and language.
    void refresh();

private:
    void rebuild();
    void markCurrentPage();
    void activate(QTreeWidgetItem *item);

    PdfViewerController *controller_;
    QLabel *heading_;
    QTreeWidget *tree_;
    QToolButton *toggle_;
    QTreeWidgetItem *marked_ = nullptr;
    bool open_;
};
