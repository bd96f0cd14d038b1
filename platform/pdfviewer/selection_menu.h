#pragma once

#include "platform/pdf/pdf_document.h"

#include <QFrame>

class QToolButton;

// The viewer's own menu beside a text selection: Copy, Highlight, Underline, Strikethrough.
class SelectionMenu : public QFrame
{
    Q_OBJECT
public:
    explicit SelectionMenu(QWidget *parent = nullptr);

    QToolButton *copyButton() const { return copy_; }
    QToolButton *markupButton(tandrel::pdf::MarkupKind kind) const;

    // Places the menu below `selection` (viewport coordinates), or above it when there is no
    // room below, inside the parent's area.
    void placeBeside(const QRectF &selection);

Q_SIGNALS:
    void copyRequested();
    void markupRequested(tandrel::pdf::MarkupKind kind);

private:
    QToolButton *copy_;
    QToolButton *highlight_;
    QToolButton *underline_;
    QToolButton *strikethrough_;
};
