#pragma once

#include "platform/pdf/pdf_document.h"
#include "platform/pdfviewer/page_layout.h"

#include <QLineF>
#include <QObject>
#include <QTimer>
#include <QVector>

#include <optional>
#include <tuple>

class PdfViewer;
class QKeyEvent;
class QPainter;

// Selecting text by keyboard: a caret in the page's text that the arrows move by character
// (with Ctrl by word, Up and Down by line, over page ends), Shift extending the selection from
// where it started. The selection is asked of the engine between two points, as a mouse drag
// asks it, so that what follows a selection is the same however it was made.
class PdfViewerCaret : public QObject
{
    Q_OBJECT
public:
    explicit PdfViewerCaret(PdfViewer *viewer);

    bool isOn() const { return on_; }
    // On: the caret stands before the first word of the page shown (once its words are in).
    void setOn(bool on);
    // Arrows with or without Shift and Ctrl while on; true when the key was taken.
    bool handleKey(QKeyEvent *event);
    void paint(QPainter &painter) const;

    // Where the caret stands; empty while off or before the page's words are in.
    std::optional<tandrel::pdfviewer::DocumentPosition> position() const;
    // The caret's line in viewport coordinates (a null line when it has no place).
    QLineF line() const;
    // The page's words as the caret knows them (empty until read).
    const QVector<tandrel::pdf::PageWord> &words() const { return words_; }

Q_SIGNALS:
    // The caret stands somewhere new (or has its first place).
    void moved();

private:
    enum class Place { First, Last, Keep };
    void loadPage(int page, Place place);
    void move(int key, bool byWord);
    void moveLine(bool down);
    // A caret place: the page, the word and the character it stands before.
    struct Spot
    {
        int page = 0;
        int word = 0;
        int offset = 0;
        bool operator<(const Spot &o) const
        {
            return std::tie(page, word, offset) < std::tie(o.page, o.word, o.offset);
        }
        bool operator==(const Spot &o) const = default;
    };
    // Where the selection starts from: its place and the points just after and just before it.
    struct Anchor
    {
        Spot spot;
        tandrel::pdfviewer::DocumentPosition forward;
        tandrel::pdfviewer::DocumentPosition backward;
    };
    void afterMove(bool extend, std::optional<Anchor> before);
    std::optional<Anchor> anchorHere() const;
    void keepInView();
    // The boundary before character `offset` of `word`; `lean` +1 moves the point a little
    // into the character after it, -1 into the one before, so that the engine, which takes
    // whole characters by their middles, takes the characters between two boundaries even
    // where the letters' widths are only estimated.
    QPointF pointAt(int word, int offset, int lean = 0) const;

    PdfViewer *viewer_;
    bool on_ = false;
    int page_ = -1;
    QVector<tandrel::pdf::PageWord> words_;
    int word_ = 0;
    int offset_ = 0; // before character offset_ of word_; its length: after the word
    quint64 serial_ = 0;
    std::optional<Anchor> anchor_;
    QTimer blink_;
    bool shown_ = true;
};
