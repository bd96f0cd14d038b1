#pragma once

#include <QLabel>

#include <functional>

class PdfViewState;

// A viewer's zoom level as a percentage, kept current with every zoom change.
class ZoomIndicator : public QLabel
{
    Q_OBJECT
public:
    explicit ZoomIndicator(PdfViewState *view, QWidget *parent = nullptr);
    // Text and tooltip in the current language.
    void refresh();

    // Ctrl+0, Ctrl++ (and Ctrl+=) and Ctrl+- on `page` and its children run the page's own fit,
    // zoom in and zoom out.
    static void addShortcuts(QWidget *page, std::function<void()> fit, std::function<void()> zoomIn,
                             std::function<void()> zoomOut);

private:
    PdfViewState *view_;
    int shown_ = -1;
};
