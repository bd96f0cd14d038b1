// The viewer's keyboard: scrolling, the caret (F7) and selecting by keyboard, the selection's
// menu by the Menu key or Shift+F10.
#include "platform/pdfviewer/pdf_viewer.h"

#include "platform/pdfviewer/pdf_viewer_caret.h"
#include "platform/pdfviewer/pdf_viewer_log.h"
#include "platform/pdfviewer/selection_menu.h"
#include "platform/pdfviewer/viewer_popups.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPointer>

#include <algorithm>

using tandrel::pdfviewer::DocumentPosition;

namespace {
// The distance of one arrow key press, and also the strip that stays in view when scrolling by a
// page.
constexpr double KeyStep = 40.0;
} // namespace

void PdfViewer::setCaretMode(bool on)
{
    // Setting the mode it already has emits nothing, so caretModeChanged always means a real
    // change.
    if (on == caret_->isOn())
        return;
    caret_->setOn(on);
    Q_EMIT caretModeChanged(on);
}

bool PdfViewer::caretMode() const
{
    return caret_->isOn();
}

// The selection arrives later through the callback; until then selection_ keeps its old value.
void PdfViewer::selectBetween(DocumentPosition from, DocumentPosition to)
{
    if (!controller_)
        return;
    menu_->hide();
    pendingEnd_.reset();
    finalizing_ = false;
    const quint64 serial = ++selectionSerial_;
    QPointer<PdfViewer> self(this);
    controller_->selectText(from, to, [self, serial](tandrel::Result<PdfTextSelection> selection) {
        // Each call takes a new serial, so when call 8 follows call 7 before its answer, the
        // answer to 7 is dropped. The QPointer covers a viewer destroyed in the meantime.
        if (!self || serial != self->selectionSerial_)
            return;
        if (!selection)
            qCDebug(tandrel::pdfviewer::lcViewer) << "selection failed:" << selection.error();
        // A failure becomes an empty selection: the old one disappears and listeners are told with
        // an empty text.
        const PdfTextSelection result = selection.value_or(PdfTextSelection());
        self->selection_ = result;
        self->viewport()->update();
        Q_EMIT self->textSelectionChanged(result.text());
    });
}

void PdfViewer::openSelectionMenu()
{
    if (selection_.isEmpty())
        return;
    showMenu();
    menu_->focusFirst();
}

// The order of the checks decides who gets a key. F7, Select All and the menu keys come first,
// then the caret, and only what it declines can copy, scroll or reach the base class.
void PdfViewer::keyPressEvent(QKeyEvent *event)
{
    if (!controller_) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_F7 && event->modifiers() == Qt::NoModifier) {
        setCaretMode(!caretMode());
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::SelectAll) && controller_->isLoaded()) {
        // The text of the page at the caret, else of the page shown.
        const auto at = caret_->position();
        // currentPage() counts from 1 and positions count from 0, so the third page is page 2
        // here.
        const int page = at ? at->page : controller_->view().currentPage() - 1;
        const QSizeF size = controller_->view().layout().pagePointSize(page);
        // Spans the page from corner to corner: on a page of 600 by 800 points, from (0, 0) to
        // (600, 800).
        selectBetween({page, QPointF(0, 0)}, {page, QPointF(size.width(), size.height())});
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Menu ||
        (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        if (!selection_.isEmpty()) {
            openSelectionMenu();
        } else {
            // Without a selection the request is placed at the end of the caret's line, or in the
            // middle of the viewport when that line is null.
            const QLineF caret = caret_->line();
            Q_EMIT contextMenuRequested(caret.isNull() ? QRectF(viewport()->rect()).center()
                                                       : caret.p2());
        }
        event->accept();
        return;
    }
    if (caret_->handleKey(event))
        return;
    if (event->matches(QKeySequence::Copy) && !selection_.isEmpty()) {
        QGuiApplication::clipboard()->setText(selection_.text());
        event->accept();
        return;
    }
    QPointF offset = controller_->view().scrollOffset();
    // A viewport 600 high moves by 560, so 40 of the old view remains. One only 70 high still
    // moves by 40 rather than 30.
    const double page = std::max(KeyStep, viewport()->height() - KeyStep);
    switch (event->key()) {
    case Qt::Key_Up:
        offset.ry() -= KeyStep;
        break;
    case Qt::Key_Down:
        offset.ry() += KeyStep;
        break;
    case Qt::Key_Left:
        offset.rx() -= KeyStep;
        break;
    case Qt::Key_Right:
        offset.rx() += KeyStep;
        break;
    case Qt::Key_PageUp:
        offset.ry() -= page;
        break;
    case Qt::Key_PageDown:
    case Qt::Key_Space:
        offset.ry() += page;
        break;
    case Qt::Key_Home:
        offset.ry() = 0;
        break;
    case Qt::Key_End:
        offset.ry() = controller_->view().maxScrollOffset().y();
        break;
    case Qt::Key_Escape:
        // Tested before the selection is cleared, so with both present the first Escape drops the
        // selection and the next one leaves caret mode.
        if (selection_.isEmpty() && caretMode())
            setCaretMode(false);
        clearSelection();
        popups_->hideAll();
        return;
    // Returns without the jump below, leaving keys that mean nothing here to the base class.
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    controller_->view().jumpToOffset(offset);
    event->accept();
}
