#pragma once

#include "platform/pdfviewer/page_renderer.h"
#include "platform/pdfviewer/page_tint.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QMap>
#include <QPointer>

#include <memory>
#include <optional>

class LinkOpener;
class PdfViewerCaret;
class SelectionMenu;
class ViewerPopups;

// The PDF viewer: the document's pages in one continuous vertical column, bound to a
// controller that holds the document and its annotations, and to its view state (zoom,
// scroll position, current page). Text is selected with the
// mouse (drag, or double-click a word) or by keyboard (F7 puts a caret in the text, Shift with
// the arrows selects, Ctrl+A selects the page's text); its menu beside the selection (the Menu
// key or Shift+F10 open it by keyboard) copies it or adds a highlight, underline or
// strikethrough. A click on an annotation selects it. Mouse buttons
// other than the left one are left to the parent widget (for example a context menu).
class PdfViewer : public QAbstractScrollArea
{
    Q_OBJECT
public:
    // Starts loading `file` into `controller` (which the caller owns and keeps alive longer).
    PdfViewer(const QString &file, PdfViewerController *controller, QWidget *parent = nullptr);
    ~PdfViewer() override;

    PdfViewerController *controller() const { return controller_; }

    PdfTextSelection selection() const { return selection_; }
    std::shared_ptr<PdfViewerAnnotation> selectedAnnotation() const { return selectedAnnotation_; }
    void clearSelection();
    // The text between two points, asked of the engine as a mouse drag asks it; reported by
    // textSelectionChanged like the mouse's, without opening the menu.
    void selectBetween(tandrel::pdfviewer::DocumentPosition from,
                       tandrel::pdfviewer::DocumentPosition to);
    // Opens the selection's menu with the focus on its first action (for the keyboard).
    void openSelectionMenu();

    // Caret navigation (F7): a caret in the text moved by the keyboard.
    void setCaretMode(bool on);
    bool caretMode() const;
    PdfViewerCaret *caret() const { return caret_; }
    SelectionMenu *selectionMenu() const { return menu_; }

    // Viewport coordinates (logical pixels) ↔ page points.
    QPointF pageToViewport(int page, QPointF pagePoint) const;
    tandrel::pdfviewer::DocumentPosition viewportToPage(QPointF viewportPoint) const;

    // Why the document could not be shown, in the current language; empty while it loads or
    // once it is shown.
    QString loadError() const;

    // Renders still queued or running for this viewer.
    int pendingRenders() const { return renderer_->scheduler()->pendingCount(); }
    // What draws the pages: pixel ratio, loading indicator and the render queue.
    tandrel::pdfviewer::PageRenderer *pageRenderer() const { return renderer_; }
    // Whether an image of `page` (0-based) is still being read or drawn: a page that takes
    // long shows that it is loading.
    bool isPageLoading(int page) const { return renderer_->scheduler()->isLoading(page); }

    // A viewer without annotation support offers Copy only beside a selection. On by default.
    void setAnnotationsEnabled(bool enabled);
    bool annotationsEnabled() const { return annotationsEnabled_; }

    // Tints drawn over the pages, in named layers (for example "find" and "differences"):
    // setting a layer replaces what it held, an empty list removes it. Layers are drawn in the
    // order of their names, under the selection.
    void setTints(const QString &layer, const QVector<PageTint> &tints);
    void clearTints(const QString &layer) { setTints(layer, {}); }
    QVector<PageTint> tints(const QString &layer) const;

    // Opens the addresses of external links, after a click on the address the link's popup
    // shows. Without one, addresses are shown and never opened.
    void setLinkOpener(std::shared_ptr<LinkOpener> opener);
    ViewerPopups *popups() const { return popups_; }

Q_SIGNALS:
    void documentLoaded(int pageCount);
    void pageChanged(int pageNumber);
    // Empty when the selection was cleared.
    void textSelectionChanged(const QString &text);
    // The selection was marked up from the viewer's own menu (just before it is cleared).
    void selectionMarked();
    void annotationAdded(std::shared_ptr<PdfViewerAnnotation> annotation);
    void annotationSelected(std::shared_ptr<PdfViewerAnnotation> annotation);
    // The selected annotation is no longer selected: a click beside it, or it went from the
    // document (deleted, cleared, replaced by a reload that no longer has it).
    void annotationDeselected();
    void loadFailed(const QString &error);
    void caretModeChanged(bool on);
    // The Menu key or Shift+F10 with no text selected: the parent's context menu, at the
    // caret (else the middle of the view), in viewport coordinates.
    void contextMenuRequested(QPointF viewportPosition);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;

private:
    void onViewChanged();
    void syncScrollBars();
    void scheduleRenders();
    void requestSelection();
    void selectionArrived(quint64 serial, const tandrel::Result<PdfTextSelection> &selection,
                          bool word);
    void applySelection(const PdfTextSelection &selection, bool final);
    void showMenu();
    std::shared_ptr<PdfViewerAnnotation>
    annotationAt(const tandrel::pdfviewer::DocumentPosition &at) const;
    QRectF selectionBounds() const;
    void paintTints(QPainter &painter, const QRect &area) const;

    QPointer<PdfViewerController> controller_;
    tandrel::pdfviewer::PageRenderer *renderer_;
    SelectionMenu *menu_;
    ViewerPopups *popups_;
    PdfViewerCaret *caret_;
    bool keyboardSelection_ = false; // the selection running was asked by the keyboard
    bool syncingBars_ = false;
    bool annotationsEnabled_ = true;
    // layer name → page → tints on that page
    QMap<QString, QHash<int, QVector<PageTint>>> tints_;

    PdfTextSelection selection_;
    std::shared_ptr<PdfViewerAnnotation> selectedAnnotation_;
    QPointF pressPoint_;
    tandrel::pdfviewer::DocumentPosition pressPosition_;
    std::optional<tandrel::pdfviewer::DocumentPosition> pendingEnd_;
    bool pressed_ = false;
    bool dragging_ = false;
    bool selecting_ = false;  // a selection query is running
    bool finalizing_ = false; // the drag ended; report once the last query is back
    quint64 selectionSerial_ = 0;
};
