#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class PdfViewerController;
class QToolButton;
class QWidget;

// The Undo and Redo buttons of a page and their keys (Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y), acting
// on the document `target` names when they are used: the active panel's in a comparison.
class UndoButtons : public QObject
{
    Q_OBJECT
public:
    UndoButtons(QWidget *page, std::function<PdfViewerController *()> target);

    QToolButton *undoButton() const { return undo_; }
    QToolButton *redoButton() const { return redo_; }
    // The buttons follow what `controller` can undo while it lives.
    void watch(PdfViewerController *controller);
    // Icons and tooltips in the page's palette and language, and which button is on.
    void refresh();

private:
    void undo();
    void redo();

    QPointer<QWidget> page_;
    std::function<PdfViewerController *()> target_;
    QToolButton *undo_;
    QToolButton *redo_;
};
