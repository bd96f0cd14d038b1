/*
 * Turns arrow keys into moves of a caret among a page's words and asks the viewer for the
 * selection between two of its places. The place is kept as page_, word_ and offset_, and points
 * on the page are worked out from these when needed. A key passes through handleKey to move or
 * moveLine, then to afterMove, which extends or drops the selection, scrolls and repaints. Words
 * arrive asynchronously through loadPage, and the old ones stay in use until then.
 */
#include "platform/pdfviewer/pdf_viewer_caret.h"

#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/pdf_viewer_log.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>

using tandrel::pdf::PageWord;
using tandrel::pdfviewer::DocumentPosition;

namespace {
constexpr int BlinkMilliseconds = 530;
constexpr double CaretWidth = 2.0;
constexpr double ViewMargin = 24.0;
// How far a selection's end point leans into a letter, in average letter widths.
constexpr double Lean = 0.35;

// Where the boundary before character `offset` lies along a word, as a share of the word's
// width: by the advances of a Helvetica-like face. The engine gives a word's box, not its
// letters'; most text is set in such a face, and elsewhere the caret is off by a fraction of
// a letter at most.
double boundaryShare(const QString &text, int offset)
{
    static const QFontMetricsF metrics(QFont(QStringLiteral("Helvetica"), 100));
    const double whole = metrics.horizontalAdvance(text);
    // Text without width ends here, before the division below. The two ends of a word give exactly
    // 0 and 1, so the caret there sits on the box's edges whatever the face.
    if (whole <= 0 || offset <= 0)
        return 0.0;
    if (offset >= text.size())
        return 1.0;
    return metrics.horizontalAdvance(text.left(offset)) / whole;
}
} // namespace

PdfViewerCaret::PdfViewerCaret(PdfViewer *viewer) : QObject(viewer), viewer_(viewer)
{
    blink_.setInterval(BlinkMilliseconds);
    connect(&blink_, &QTimer::timeout, this, [this] {
        shown_ = !shown_;
        viewer_->viewport()->update();
    });
}

void PdfViewerCaret::setOn(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    anchor_.reset();
    shown_ = true;
    if (on) {
        const PdfViewerController *controller = viewer_->controller();
        loadPage(controller ? controller->view().currentPage() - 1 : 0, Place::First);
        blink_.start();
    } else {
        blink_.stop();
        // Outdates a page read still under way, so its answer is dropped even if the caret is on
        // again by then.
        ++serial_;
        words_.clear();
        page_ = -1;
    }
    viewer_->viewport()->update();
}

void PdfViewerCaret::loadPage(int page, Place place)
{
    PdfViewerController *controller = viewer_->controller();
    if (!controller || page < 0 || page >= controller->view().pageCount())
        return;
    // Only the latest request counts: when two page reads overlap, the earlier answer no longer
    // matches serial_ and is ignored.
    const quint64 serial = ++serial_;
    QPointer<PdfViewerCaret> self(this);
    controller->pageWords(page, [self, serial, page,
                                 place](tandrel::Result<QVector<PageWord>> read) {
        if (!self || serial != self->serial_ || !self->on_)
            return;
        if (!read)
            qCDebug(tandrel::pdfviewer::lcViewer) << "words for the caret failed:" << read.error();
        // A failed read gives an empty list and is then treated like a page without text.
        const QVector<PageWord> words = read.value_or(QVector<PageWord>());
        // A page without text keeps the caret where it was.
        if (words.isEmpty() && !self->words_.isEmpty())
            return;
        self->page_ = page;
        self->words_ = words;
        if (place == Place::Last && !words.isEmpty()) {
            self->word_ = int(words.size()) - 1;
            self->offset_ = int(words.last().text.size());
        } else if (place == Place::First || self->word_ >= words.size()) {
            self->word_ = 0;
            self->offset_ = 0;
        }
        self->keepInView();
        self->viewer_->viewport()->update();
        Q_EMIT self->moved();
    });
}

bool PdfViewerCaret::handleKey(QKeyEvent *event)
{
    if (!on_)
        return false;
    const int key = event->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    // Arrow keys may carry the keypad modifier, which must not make them look like another
    // shortcut. With Alt or Meta held the key is left to others.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods & ~(Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    event->accept();
    if (words_.isEmpty())
        return true; // the words are on their way
    // Taken before the move changes word_ and offset_, because a selection begun by this key
    // starts where the caret stood.
    const std::optional<Anchor> before = anchorHere();
    if (key == Qt::Key_Up || key == Qt::Key_Down)
        moveLine(key == Qt::Key_Down);
    else
        move(key, mods & Qt::ControlModifier);
    afterMove(mods & Qt::ShiftModifier, before);
    return true;
}

void PdfViewerCaret::move(int key, bool byWord)
{
    const bool rtl = viewer_->layoutDirection() == Qt::RightToLeft;
    // In a right-to-left layout Left goes forward. The widget's direction decides, not that of the
    // text.
    const bool forward = (key == Qt::Key_Right) != rtl;
    const int length = int(words_.at(word_).text.size());
    // By word the caret goes to a word's end going forward and to its start going back, so
    // that Shift selects whole words, as a double click does.
    if (forward) {
        // The end of a word and the start of the next are separate stops. With the words "to" and
        // "be", Right from word 0, offset 2 gives word 1, offset 0, while Ctrl+Right gives word 1,
        // offset 2.
        if (offset_ < length) {
            offset_ = byWord ? length : offset_ + 1;
        } else if (word_ + 1 < words_.size()) {
            ++word_;
            offset_ = byWord ? int(words_.at(word_).text.size()) : 0;
        } else {
            // The caret stands still until the other page's words are in; after the last page
            // loadPage returns without asking.
            loadPage(page_ + 1, Place::First);
        }
    } else {
        if (offset_ > 0) {
            offset_ = byWord ? 0 : offset_ - 1;
        } else if (word_ > 0) {
            --word_;
            offset_ = byWord ? 0 : int(words_.at(word_).text.size());
        } else {
            loadPage(page_ - 1, Place::Last);
        }
    }
}

void PdfViewerCaret::moveLine(bool down)
{
    const QPointF at = pointAt(word_, offset_);
    const QRectF box = words_.at(word_).box;
    const double half = box.height() / 2;
    // The nearest line beyond this one, then the word on it nearest to the caret's x.
    std::optional<double> lineY;
    for (const PageWord &w : std::as_const(words_)) {
        const double y = w.box.center().y();
        // Half the word's height keeps words of the same line out. With the caret at y 100 in a
        // box 12 high, Down skips a centre at 103 and, of 114 and 128, takes 114.
        if (down ? y > at.y() + half : y < at.y() - half) {
            if (!lineY || (down ? y < *lineY : y > *lineY))
                lineY = y;
        }
    }
    if (!lineY) {
        // The caret's x is not carried over a page end: Down lands before the first word, Up after
        // the last.
        loadPage(page_ + (down ? 1 : -1), down ? Place::First : Place::Last);
        return;
    }
    int best = -1;
    double bestDistance = 0;
    for (int i = 0; i < words_.size(); ++i) {
        const QRectF b = words_.at(i).box;
        if (std::abs(b.center().y() - *lineY) > b.height() / 2)
            continue;
        const double distance = at.x() < b.left()    ? b.left() - at.x()
                                : at.x() > b.right() ? at.x() - b.right()
                                                     : 0.0;
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    if (best < 0)
        return;
    word_ = best;
    const PageWord &w = words_.at(best);
    const int length = int(w.text.size());
    // Beside the word the share falls below 0 or above 1, and the nearest boundary is then its
    // start or end. For a box from 100 to 140 and x at 150 it is 1.25, so the caret goes behind
    // the last letter.
    const double share = w.box.width() > 0 ? (at.x() - w.box.left()) / w.box.width() : 0.0;
    offset_ = 0;
    for (int i = 1; i <= length; ++i)
        if (std::abs(boundaryShare(w.text, i) - share) <
            std::abs(boundaryShare(w.text, offset_) - share))
            offset_ = i;
}

std::optional<PdfViewerCaret::Anchor> PdfViewerCaret::anchorHere() const
{
    if (!on_ || words_.isEmpty() || page_ < 0)
        return std::nullopt;
    // The points are stored with the place because words_ is replaced when the caret changes page,
    // and the anchor's could not be worked out afterwards.
    return Anchor{{page_, word_, offset_},
                  {page_, pointAt(word_, offset_, +1)},
                  {page_, pointAt(word_, offset_, -1)}};
}

void PdfViewerCaret::afterMove(bool extend, std::optional<Anchor> before)
{
    shown_ = true;
    // Restarting the timer keeps the caret visible for a full interval after each key.
    blink_.start();
    if (extend) {
        // The first Shift move sets the anchor and later ones keep it, so the selection can shrink
        // and turn round the same place.
        if (!anchor_)
            anchor_ = before;
        const std::optional<Anchor> now = anchorHere();
        // Both points lean into the range. From offset 1 to 3 in letters of equal width they lie
        // at 1.35 and 2.65 letters, which encloses the middles 1.5 and 2.5 of just the two letters
        // between.
        if (anchor_ && now) {
            if (anchor_->spot == now->spot)
                viewer_->clearSelection();
            else if (anchor_->spot < now->spot)
                viewer_->selectBetween(anchor_->forward, now->backward);
            else
                viewer_->selectBetween(now->forward, anchor_->backward);
        }
    } else {
        anchor_.reset();
        if (!viewer_->selection().isEmpty())
            viewer_->clearSelection();
    }
    keepInView();
    viewer_->viewport()->update();
    Q_EMIT moved();
}

QPointF PdfViewerCaret::pointAt(int word, int offset, int lean) const
{
    const PageWord &w = words_.at(word);
    // The average width is enough for the lean: a word 40 wide with 4 letters gives 10, so the
    // point moves by 3.5. `word` must be a valid index; callers first make sure that words_ is not
    // empty.
    const double letter = w.text.isEmpty() ? 0.0 : w.box.width() / w.text.size();
    return {w.box.left() + w.box.width() * boundaryShare(w.text, offset) + lean * Lean * letter,
            w.box.center().y()};
}

std::optional<DocumentPosition> PdfViewerCaret::position() const
{
    if (!on_ || words_.isEmpty() || page_ < 0)
        return std::nullopt;
    return DocumentPosition{page_, pointAt(word_, offset_)};
}

QLineF PdfViewerCaret::line() const
{
    const auto at = position();
    if (!at)
        return {};
    // Converted on each call and never stored, so the line follows scrolling and zoom.
    const QRectF box = words_.at(word_).box;
    return {viewer_->pageToViewport(page_, QPointF(at->point.x(), box.top())),
            viewer_->pageToViewport(page_, QPointF(at->point.x(), box.bottom()))};
}

void PdfViewerCaret::keepInView()
{
    const QLineF l = line();
    PdfViewerController *controller = viewer_->controller();
    if (l.isNull() || !controller)
        return;
    const QRectF area = QRectF(viewer_->viewport()->rect())
                            .adjusted(ViewMargin, ViewMargin, -ViewMargin, -ViewMargin);
    // Scrolls just as far as needed to bring the caret inside the margin. In a viewport 600 high
    // the area ends at 576, so a caret whose bottom is at 590 gives a shift of 14.
    QPointF shift;
    const QRectF caret = QRectF(l.p1(), l.p2()).normalized();
    if (caret.top() < area.top())
        shift.ry() = caret.top() - area.top();
    else if (caret.bottom() > area.bottom())
        shift.ry() = caret.bottom() - area.bottom();
    if (caret.left() < area.left())
        shift.rx() = caret.left() - area.left();
    else if (caret.right() > area.right())
        shift.rx() = caret.right() - area.right();
    if (!shift.isNull())
        controller->view().jumpToOffset(controller->view().scrollOffset() + shift);
}

void PdfViewerCaret::paint(QPainter &painter) const
{
    if (!shown_)
        return;
    const QLineF l = line();
    if (l.isNull())
        return;
    // Black with a light edge: seen on paper of any colour.
    painter.save();
    // The light line is 4 wide and drawn first; the black one, 2 wide, leaves 1 of it showing on
    // either side.
    painter.setPen(QPen(QColor(255, 255, 255, 200), CaretWidth + 2));
    painter.drawLine(l);
    painter.setPen(QPen(Qt::black, CaretWidth));
    painter.drawLine(l);
    painter.restore();
}
