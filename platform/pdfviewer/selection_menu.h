#pragma once

#include "platform/pdf/pdf_document.h"

#include <QFrame>

class QToolButton;

// The viewer's own menu beside a text selection: Copy, Highlight, Underline, Strikethrough,
// or Copy alone where the viewer adds no annotations. Its words are the viewer texts'.
class SelectionMenu : public QFrame
{
    Q_OBJECT
public:
    explicit SelectionMenu(QWidget *parent = nullptr);

    QToolButton *copyButton() const { return copy_; }
    QToolButton *markupButton(tandrel::pdf::MarkupKind kind) const;

    // Whether Highlight, Underline and Strikethrough are offered (they are by default).
    void setMarkupsEnabled(bool enabled);
    bool markupsEnabled() const { return markupsEnabled_; }
    // Takes the current viewer texts (done again each time the menu is placed).
    void retranslate();

    // Places the menu below `selection` (viewport coordinates), or above it when there is no
    // room below, inside the parent's area.
    void placeBeside(const QRectF &selection);
    // Opened by keyboard: its actions take focus (the first one now), the arrows move between
    // them and Escape gives the focus back to the viewer. Closed, they take none again, so a
    // click never moves the focus off the document.
    void focusFirst();

Q_SIGNALS:
    void copyRequested();
    void markupRequested(tandrel::pdf::MarkupKind kind);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QList<QToolButton *> shownButtons() const;

    QToolButton *copy_;
    QToolButton *highlight_;
    QToolButton *underline_;
    QToolButton *strikethrough_;
    bool markupsEnabled_ = true;
};
