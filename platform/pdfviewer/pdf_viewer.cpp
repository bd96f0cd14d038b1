/*
 * Turns mouse, wheel, scroll bar and resize input into changes of the controller's view state, and
 * repaints when that state reports a change. The view state owns offset and zoom: the bars write
 * to it and are set from it, with syncingBars_ breaking the loop. Text selection runs through
 * callbacks: selectionSerial_ tells answers of an abandoned gesture apart, while selecting_ and
 * pendingEnd_ keep a drag to one request at a time. Painting goes from the pages up through tints,
 * selection and annotation frame to the caret. The controller may be null, so the input handlers
 * test it first.
 */
#include "platform/pdfviewer/pdf_viewer.h"

#include "platform/pdfviewer/pdf_viewer_caret.h"
#include "platform/pdfviewer/pdf_viewer_log.h"
#include "platform/pdfviewer/pdf_viewer_texts.h"
#include "platform/pdfviewer/selection_menu.h"
#include "platform/pdfviewer/viewer_popups.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

using tandrel::pdf::MarkupKind;
using tandrel::pdf::Quad;
using tandrel::pdfviewer::DocumentPosition;
using tandrel::pdfviewer::PageLayout;

namespace {
// In logical pixels, the unit the bars share with the view's scroll offset.
constexpr double KeyStep = 40.0;
constexpr double TintOutlineWidth = 2.0;
// Alpha 80 of 255 lets the text show through. Quads are filled one by one, so overlapping ones
// look darker where they meet.
const QColor SelectionColor(0, 120, 215, 80);
const QColor OutlineColor(0x21, 0x96, 0xF3);

// Maps all four corners, so a slanted quad keeps its shape. The order ul, ur, lr, ll walks round
// the edge; swapping the last two would make the outline cross itself. The result holds for the
// current offset and zoom, so don't keep it.
QPolygonF polygon(const PdfViewer *viewer, int page, const Quad &q)
{
    return QPolygonF({viewer->pageToViewport(page, q.ul), viewer->pageToViewport(page, q.ur),
                      viewer->pageToViewport(page, q.lr), viewer->pageToViewport(page, q.ll)});
}
} // namespace

// The controller's signals are connected before openFile, so a result reported during that call is
// still heard. With a null controller the widget is built but stops after its own connections.
PdfViewer::PdfViewer(const QString &file, PdfViewerController *controller, QWidget *parent)
    : QAbstractScrollArea(parent), controller_(controller),
      renderer_(new tandrel::pdfviewer::PageRenderer(controller, viewport())),
      menu_(new SelectionMenu(viewport())), popups_(new ViewerPopups(this)),
      caret_(new PdfViewerCaret(this))
{
    setObjectName(QStringLiteral("pdfViewer"));
    setFocusPolicy(Qt::StrongFocus);
    // The pages show no focus of their own: reached by Tab, the pane gets the ring.
    setProperty("wantsFocusRing", true);
    // A bar that came and went would change the viewport's width, and with it the view, whenever
    // the column began or ceased to fit.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Qt no longer clears the viewport before a paint, so paintEvent has to cover all of the
    // exposed area; the renderer gets a background colour for that.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(int(KeyStep));
    horizontalScrollBar()->setSingleStep(int(KeyStep));
    menu_->hide();
    viewport()->setMouseTracking(true); // the hand over links, notes' popups

    // The other coordinate comes from the view, not from the other bar: bars hold whole numbers,
    // and an x of 10.4 would turn into 10 at each vertical scroll.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!syncingBars_ && controller_)
            controller_->view().jumpToOffset(
                QPointF(controller_->view().scrollOffset().x(), value));
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!syncingBars_ && controller_)
            controller_->view().jumpToOffset(
                QPointF(value, controller_->view().scrollOffset().y()));
    });
    // The rest of the document is read once what the screen shows is drawn: reading it takes
    // the engine's allocation lock very often, and a tile drawn meanwhile would wait for it.
    connect(renderer_->scheduler(), &tandrel::pdfviewer::RenderScheduler::tileReady, this, [this] {
        // Tested at each finished tile, so firstPageShown can be called more than once for a
        // document.
        if (controller_ && !renderer_->scheduler()->visiblePending())
            controller_->firstPageShown();
    });
    connect(menu_, &SelectionMenu::copyRequested, this, [this] {
        QGuiApplication::clipboard()->setText(selection_.text());
        menu_->hide();
    });
    connect(menu_, &SelectionMenu::markupRequested, this, [this](MarkupKind kind) {
        // The flag is tested here as well as in the menu, so a request that comes after markups
        // were turned off adds nothing.
        if (controller_ && annotationsEnabled_ && !selection_.isEmpty()) {
            controller_->addMarkup(kind, selection_);
            Q_EMIT selectionMarked();
        }
        // Must be read before clearSelection, which hides the menu and so takes the focus away
        // from its buttons.
        const bool fromKeyboard = menu_->isAncestorOf(QApplication::focusWidget());
        clearSelection();
        if (fromKeyboard)
            setFocus(Qt::OtherFocusReason);
    });

    if (!controller_)
        return;
    connect(&controller_->view(), &PdfViewState::viewChanged, this, &PdfViewer::onViewChanged);
    connect(&controller_->view(), &PdfViewState::pageChanged, this, &PdfViewer::pageChanged);
    connect(controller_, &PdfViewerController::loadFailed, this, [this](const QString &error) {
        viewport()->update(); // shows why
        Q_EMIT loadFailed(error);
    });
    connect(controller_, &PdfViewerController::annotationAdded, this, &PdfViewer::annotationAdded);
    connect(controller_, &PdfViewerController::linksRead, popups_, &ViewerPopups::linksRead);
    connect(controller_, &PdfViewerController::documentLoaded, this, [this](int pages) {
        renderer_->documentLoaded();
        renderer_->scheduler()->setDocument(controller_->document());
        onViewChanged();
        // With no request pending, no tileReady would come to make this call.
        if (renderer_->scheduler()->pendingCount() == 0)
            controller_->firstPageShown(); // nothing to draw yet (no size): read on
        Q_EMIT documentLoaded(pages);
    });
    connect(controller_, &PdfViewerController::documentReplaced, this, [this] {
        renderer_->scheduler()->setDocument(controller_->document());
        // The viewer shares ownership of the selected annotation, so the object can outlive its
        // place in the document. It is let go here, before the repaint would frame it.
        if (selectedAnnotation_ && !selectedAnnotation_->isAttached()) {
            selectedAnnotation_.reset();
            Q_EMIT annotationDeselected();
        }
        onViewChanged();
    });
    connect(controller_, &PdfViewerController::annotationsChanged, this, [this] {
        if (selectedAnnotation_ && !selectedAnnotation_->isAttached()) {
            selectedAnnotation_.reset();
            Q_EMIT annotationDeselected();
        }
        // A note's popup shows what its annotation held when it opened: an edit or a removal
        // closes it (hovering the note again shows the new text).
        popups_->hideNote();
        scheduleRenders();
        viewport()->update();
    });

    // A controller that already shows this file is taken as it is. Its documentLoaded signal has
    // passed, so the scheduler gets the document here.
    if (controller_->isLoaded() && controller_->filePath() == file) {
        renderer_->scheduler()->setDocument(controller_->document());
    } else {
        // Set before openFile so that it already holds for this load; the firstPageShown calls
        // above are its counterpart.
        controller_->setReadAfterFirstPage(true);
        controller_->openFile(file);
    }
    // Comes after the scheduler has its document, because a view change caused by the size
    // schedules renders.
    controller_->view().setViewportSize(viewport()->size());
}

PdfViewer::~PdfViewer() = default;

void PdfViewer::setLinkOpener(std::shared_ptr<LinkOpener> opener)
{
    popups_->setLinkOpener(std::move(opener));
}

void PdfViewer::setAnnotationsEnabled(bool enabled)
{
    annotationsEnabled_ = enabled;
    menu_->setMarkupsEnabled(enabled);
}

QPointF PdfViewer::pageToViewport(int page, QPointF pagePoint) const
{
    // Without a controller this gives (0, 0), which can't be told from a real point at the
    // viewport's corner.
    return controller_ ? controller_->view().viewportPoint(page, pagePoint) : QPointF();
}

DocumentPosition PdfViewer::viewportToPage(QPointF viewportPoint) const
{
    return controller_ ? controller_->view().positionAtViewport(viewportPoint) : DocumentPosition{};
}

// --- view -----------------------------------------------------------------------------------

void PdfViewer::onViewChanged()
{
    popups_->hideAll(); // placed for the old view
    syncScrollBars();
    scheduleRenders();
    // The selection is kept in page points, so its place on screen is worked out anew after a
    // scroll or zoom; otherwise the menu would stay behind.
    if (menu_->isVisible())
        menu_->placeBeside(selectionBounds());
    viewport()->update();
}

void PdfViewer::syncScrollBars()
{
    if (!controller_)
        return;
    // Setting a range or value emits valueChanged. Without this guard the rounded value would go
    // back into the view, turning an offset of 100.4 into 100.
    syncingBars_ = true;
    const QPointF max = controller_->view().maxScrollOffset();
    const QPointF offset = controller_->view().scrollOffset();
    const QSize size = viewport()->size();
    // The range is set before the value, since setValue clamps to it: with an old maximum of 500,
    // an offset of 800 would stop at 500. Rounding up, a maximum of 512.3 gives 513, so the last
    // fraction stays within reach.
    verticalScrollBar()->setRange(0, int(std::ceil(max.y())));
    verticalScrollBar()->setPageStep(std::max(1, size.height()));
    verticalScrollBar()->setValue(int(std::lround(offset.y())));
    horizontalScrollBar()->setRange(0, int(std::ceil(max.x())));
    horizontalScrollBar()->setPageStep(std::max(1, size.width()));
    horizontalScrollBar()->setValue(int(std::lround(offset.x())));
    syncingBars_ = false;
}

void PdfViewer::scrollContentsBy(int, int)
{
    // The deltas are ignored and no pixels are moved: the repaint places everything from the
    // view's own offset.
    viewport()->update();
}

void PdfViewer::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (controller_)
        controller_->view().setViewportSize(viewport()->size());
}

bool PdfViewer::viewportEvent(QEvent *event)
{
    // The zero timer puts the request off until the screen change has been handled, when the pixel
    // ratio can be read anew. With this as context, the call is dropped if the viewer is destroyed
    // first.
    if (event->type() == QEvent::ScreenChangeInternal && controller_)
        QTimer::singleShot(0, this, &PdfViewer::scheduleRenders);
    return QAbstractScrollArea::viewportEvent(event);
}

void PdfViewer::scheduleRenders()
{
    renderer_->schedule();
    // The links of the pages in view are read with them.
    if (controller_ && controller_->isLoaded()) {
        const int first = viewportToPage(QPointF(0, 0)).page;
        const int last = viewportToPage(QPointF(0, viewport()->height())).page;
        // A negative first page is raised to 0; if the last one is negative too, the loop doesn't
        // run.
        for (int page = std::max(0, first); page <= last; ++page)
            controller_->links(page);
    }
}

// --- painting -------------------------------------------------------------------------------

QString PdfViewer::loadError() const
{
    // A loaded document hides any problem still recorded. The text is looked up at each call, so
    // it follows the current PdfViewerTexts.
    if (!controller_ || controller_->isLoaded() ||
        controller_->loadProblem() == tandrel::LoadProblem::None)
        return {};
    return PdfViewerTexts::current().loadProblem(controller_->loadProblem());
}

void PdfViewer::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    renderer_->paint(painter, event->rect(), palette().color(QPalette::Window).darker(112));
    const QString problem = loadError();
    if (!problem.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(viewport()->rect().adjusted(16, 16, -16, -16),
                         Qt::AlignCenter | Qt::TextWordWrap, problem);
    }
    // The error text above needs no document, but everything below maps page points to the
    // viewport.
    if (!controller_ || !controller_->isLoaded())
        return;

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    paintTints(painter, event->rect());
    painter.setBrush(SelectionColor);
    for (const PdfPageSelection &sel : std::as_const(selection_.pages))
        for (const Quad &q : sel.quads)
            painter.drawPolygon(polygon(this, sel.page, q));

    if (selectedAnnotation_) {
        const int page = selectedAnnotation_->pageIndex();
        const QRectF b = selectedAnnotation_->bounds();
        const QRectF r(pageToViewport(page, b.topLeft()), pageToViewport(page, b.bottomRight()));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(OutlineColor, 2));
        painter.drawRect(r.normalized().adjusted(-2, -2, 2, 2));
    }
    caret_->paint(painter);
}

// --- tints ---------------------------------------------------------------------------------

void PdfViewer::setTints(const QString &layer, const QVector<PageTint> &tints)
{
    // An empty list removes the layer, and repaints only if there was one.
    if (tints.isEmpty()) {
        if (tints_.remove(layer) > 0)
            viewport()->update();
        return;
    }
    // Grouped by page so that paintTints can look up the pages it needs. The finished table
    // replaces the layer as a whole; nothing is merged with earlier tints.
    QHash<int, QVector<PageTint>> byPage;
    for (const PageTint &tint : tints)
        byPage[tint.page].append(tint);
    tints_.insert(layer, std::move(byPage));
    viewport()->update();
}

QVector<PageTint> PdfViewer::tints(const QString &layer) const
{
    // Tints of one page keep their order, but the pages come in hash order, so the result may be
    // ordered differently from the list given to setTints. An unknown layer gives an empty list.
    QVector<PageTint> all;
    for (const QVector<PageTint> &page : tints_.value(layer))
        all += page;
    return all;
}

void PdfViewer::paintTints(QPainter &painter, const QRect &area) const
{
    if (tints_.isEmpty())
        return;
    // Only the pages under the repainted area are looked at, so a layer with thousands of
    // tints costs nothing for the pages off screen.
    const int first = viewportToPage(QPointF(0, area.top())).page;
    // QRect::bottom() is the last row inside the area: top 0 and height 600 give 599, so a page
    // starting at 600 isn't visited.
    const int last = viewportToPage(QPointF(0, area.bottom())).page;
    for (const QHash<int, QVector<PageTint>> &layer : tints_) {
        for (int page = first; page <= last; ++page) {
            const auto it = layer.constFind(page);
            if (it == layer.constEnd())
                continue;
            for (const PageTint &tint : *it) {
                const QRectF r(pageToViewport(page, tint.rect.topLeft()),
                               pageToViewport(page, tint.rect.bottomRight()));
                // For a frame alone, pass a transparent colour: a default-constructed QColor has
                // alpha 255 and passes this test.
                if (tint.color.alpha() > 0)
                    painter.fillRect(r.normalized(), tint.color);
                if (tint.outline.isValid()) {
                    // paintEvent has set no pen for the selection drawn next; without save and
                    // restore its polygons would get this outline.
                    painter.save();
                    painter.setBrush(Qt::NoBrush);
                    painter.setPen(QPen(tint.outline, TintOutlineWidth));
                    // Moved out by half the pen's width, so the 2 pixel frame covers 0 to 2 pixels
                    // outside the tint and hides none of it.
                    painter.drawRect(r.normalized().adjusted(-1, -1, 1, 1));
                    painter.restore();
                }
            }
        }
    }
}

// --- selection and annotations --------------------------------------------------------------

QRectF PdfViewer::selectionBounds() const
{
    // united() passes over a null rectangle, so the start value doesn't pull the bounds to (0, 0).
    // With nothing selected the result stays null.
    QRectF bounds;
    for (const PdfPageSelection &sel : selection_.pages)
        for (const Quad &q : sel.quads)
            bounds = bounds.united(polygon(this, sel.page, q).boundingRect());
    return bounds;
}

void PdfViewer::clearSelection()
{
    // Makes the answer of any running request stale. selecting_ is left alone on purpose: a
    // running drag request still comes back and resets it, and clearing it here would let a second
    // one start beside it.
    ++selectionSerial_;
    pendingEnd_.reset();
    finalizing_ = false;
    menu_->hide();
    // Read before the selection is emptied, so listeners hear of a change only when something was
    // selected.
    const bool had = !selection_.pages.isEmpty();
    selection_ = {};
    viewport()->update();
    if (had)
        Q_EMIT textSelectionChanged(QString());
}

void PdfViewer::requestSelection()
{
    // While a request runs, newer ends overwrite pendingEnd_. If the pointer passes A, B and C
    // while A is being answered, B is skipped and C is asked for next.
    if (!controller_ || selecting_ || !pendingEnd_)
        return;
    const DocumentPosition end = *pendingEnd_;
    // All state is set before the call, so an answer given inside selectText would find it right
    // too. The QPointer covers a viewer destroyed before the answer comes.
    pendingEnd_.reset();
    selecting_ = true;
    const quint64 serial = selectionSerial_;
    QPointer<PdfViewer> self(this);
    controller_->selectText(pressPosition_, end,
                            [self, serial](tandrel::Result<PdfTextSelection> selection) {
                                if (self)
                                    self->selectionArrived(serial, selection, false);
                            });
}

void PdfViewer::selectionArrived(quint64 serial, const tandrel::Result<PdfTextSelection> &selection,
                                 bool word)
{
    // Word requests never set selecting_, so their answers must not clear it while a drag request
    // is running.
    if (!word)
        selecting_ = false;
    // A stale answer is dropped, but a newer drag may have been held back by selecting_; it has to
    // be started here or its last position would never be asked for.
    if (serial != selectionSerial_) {
        if (!word)
            requestSelection(); // a newer drag is waiting
        return;
    }
    if (!selection)
        qCDebug(tandrel::pdfviewer::lcViewer) << "selection failed:" << selection.error();
    // A failure counts as an empty selection; when final, it hides the menu and reports empty
    // text.
    const PdfTextSelection result = selection.value_or(PdfTextSelection());
    if (word) {
        // If the button is released while a request runs, pendingEnd_ is set: the running answer
        // is shown as a preview and the next one, for the release point, becomes final through
        // finalizing_.
        applySelection(result, true);
    } else if (pendingEnd_) {
        applySelection(result, false);
        requestSelection();
    } else {
        applySelection(result, finalizing_);
    }
}

void PdfViewer::applySelection(const PdfTextSelection &selection, bool final)
{
    selection_ = selection;
    viewport()->update();
    // Previews during a drag stop here, so listeners and the menu aren't stirred at each mouse
    // move.
    if (!final)
        return;
    finalizing_ = false;
    Q_EMIT textSelectionChanged(selection_.text());
    showMenu();
}

void PdfViewer::showMenu()
{
    if (selection_.isEmpty()) {
        menu_->hide();
        return;
    }
    // Placed before it is shown, so it doesn't appear at its old position first.
    menu_->placeBeside(selectionBounds());
    menu_->show();
    menu_->raise();
}

std::shared_ptr<PdfViewerAnnotation> PdfViewer::annotationAt(const DocumentPosition &at) const
{
    if (!controller_)
        return nullptr;
    const auto list = controller_->annotations();
    // Searched from the end, so the later of two overlapping annotations wins.
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        const auto &a = *it;
        if (a->pageIndex() != at.page)
            continue;
        for (const Quad &q : a->quads())
            if (QPolygonF({q.ul, q.ur, q.lr, q.ll}).containsPoint(at.point, Qt::OddEvenFill))
                return a;
        // The bounds count only for annotations without quads, with 2 points of slack. A highlight
        // over two lines is therefore not hit in the gap between them.
        if (a->quads().isEmpty() && a->bounds().adjusted(-2, -2, 2, 2).contains(at.point))
            return a;
    }
    return nullptr;
}

void PdfViewer::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !controller_ || !controller_->isLoaded()) {
        event->ignore(); // other buttons belong to the parent (a panel's context menu)
        return;
    }
    setFocus(Qt::MouseFocusReason);
    popups_->linkPopup()->hide();
    pressed_ = true;
    dragging_ = false;
    // The press is kept twice: in viewport pixels to measure the drag distance, and in page points
    // so that the selection's start stays put if the view scrolls during the drag.
    pressPoint_ = event->position();
    pressPosition_ = viewportToPage(pressPoint_);
}

void PdfViewer::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // A click elsewhere (the other panel, a button, a dialog) closes the popups; the focus
    // moving onto a popup's own address button does not.
    QWidget *now = QApplication::focusWidget();
    if (!(now && isAncestorOf(now)))
        popups_->hideAll();
}

void PdfViewer::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressed_) {
        popups_->hover(event->position());
        return;
    }
    if (!dragging_) {
        // With a start distance of 10, a move of 6 across and 5 down counts as 11 and starts the
        // drag; less remains a click.
        if ((event->position() - pressPoint_).manhattanLength() < QApplication::startDragDistance())
            return;
        dragging_ = true;
        // Answers still due for an earlier selection or double-clicked word must not overwrite
        // this drag.
        ++selectionSerial_;
        menu_->hide();
        popups_->hideAll();
    }
    pendingEnd_ = viewportToPage(event->position());
    requestSelection();
}

void PdfViewer::mouseReleaseEvent(QMouseEvent *event)
{
    if (!pressed_ || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressed_ = false;
    if (dragging_) {
        dragging_ = false;
        // Replaces any waiting end. If a request is running, requestSelection returns at once and
        // selectionArrived sends this one later.
        pendingEnd_ = viewportToPage(event->position());
        finalizing_ = true;
        requestSelection();
        return;
    }
    // A click: follow the link under it, or select the annotation under it, or nothing. A
    // press that became a drag never gets here, so a selection never follows a link.
    clearSelection();
    // A link wins over an annotation beneath it, and following it leaves the selected annotation
    // as it was.
    if (popups_->click(event->position()))
        return;
    const auto hit = annotationAt(viewportToPage(event->position()));
    // Going from one annotation to another emits annotationSelected alone; annotationDeselected is
    // for a click that hits none.
    const bool had = selectedAnnotation_ != nullptr;
    selectedAnnotation_ = hit;
    viewport()->update();
    popups_->showNote(hit, event->position());
    if (hit)
        Q_EMIT annotationSelected(hit);
    else if (had)
        Q_EMIT annotationDeselected();
}

void PdfViewer::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !controller_ || !controller_->isLoaded())
        return;
    // Qt sends another release after a double click. With pressed_ false, mouseReleaseEvent
    // ignores it instead of treating it as a click and clearing the word.
    pressed_ = false;
    dragging_ = false;
    const quint64 serial = ++selectionSerial_;
    QPointer<PdfViewer> self(this);
    controller_->selectWord(viewportToPage(event->position()),
                            [self, serial](tandrel::Result<PdfTextSelection> selection) {
                                if (self)
                                    self->selectionArrived(serial, selection, true);
                            });
}

// --- keyboard and wheel ---------------------------------------------------------------------

void PdfViewer::wheelEvent(QWheelEvent *event)
{
    if (controller_ && (event->modifiers() & Qt::ControlModifier)) {
        // A usual wheel notch is 120 units. One notch scales by 1.2, half a notch (60) by about
        // 1.095, and equal steps in and out cancel unless the zoom limit cuts in.
        const double steps = event->angleDelta().y() / 120.0;
        if (steps != 0.0)
            controller_->view().setZoomLevel(controller_->view().zoomLevel() * std::pow(1.2, steps),
                                             event->position());
        // Accepted even with no vertical movement, so a Ctrl+wheel event neither scrolls the pages
        // nor reaches the parent.
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}
