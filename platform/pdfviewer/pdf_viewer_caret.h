#pragma once

#include "platform/pdf/pdf_document.h"
#include "platform/pdfviewer/page_layout.h"

#include <QLineF>
#include <QObject>
#include <QTimer>
#include <QVector>

#include <optional>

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
    void afterMove(bool extend, std::optional<tandrel::pdfviewer::DocumentPosition> before);
    void keepInView();
    QPointF pointAt(int word, int offset) const;

    PdfViewer *viewer_;
    bool on_ = false;
    int page_ = -1;
    QVector<tandrel::pdf::PageWord> words_;
    int word_ = 0;
    int offset_ = 0; // before character offset_ of word_; its length: after the word
    quint64 serial_ = 0;
    std::optional<tandrel::pdfviewer::DocumentPosition> anchor_;
    QTimer blink_;
    bool shown_ = true;
};
