#include "app/compare/workspace/zoom_indicator.h"

#include "app/core/app_strings.h"
#include "platform/pdfviewer/pdf_view_state.h"

#include <QShortcut>

#include <cmath>

ZoomIndicator::ZoomIndicator(PdfViewState *view, QWidget *parent) : QLabel(parent), view_(view)
{
    setObjectName(QStringLiteral("zoomIndicator"));
    setTextFormat(Qt::PlainText);
    setProperty("secondary", true);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(view_, &PdfViewState::viewChanged, this, [this] {
        // Scrolling notifies as often as zooming: only a new percentage is written.
        if (int(std::lround(view_->zoomLevel() * 100)) != shown_)
            refresh();
    });
    refresh();
}

void ZoomIndicator::refresh()
{
    shown_ = int(std::lround(view_->zoomLevel() * 100));
    setText(AppStrings::zoomPercent(shown_));
    setToolTip(AppStrings::zoomLevelTooltip());
}

void ZoomIndicator::addShortcuts(QWidget *page, std::function<void()> fit,
                                 std::function<void()> zoomIn, std::function<void()> zoomOut)
{
    auto add = [page](const QKeySequence &keys, std::function<void()> action) {
        auto *shortcut = new QShortcut(keys, page);
        // Anywhere in the window while the page is shown (a hidden page's shortcut is off), so
        // the keys work before anything inside the page has the focus.
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, page, action);
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_0), fit);
    add(QKeySequence(Qt::CTRL | Qt::Key_Plus), zoomIn);
    add(QKeySequence(Qt::CTRL | Qt::Key_Equal), zoomIn);
    add(QKeySequence(Qt::CTRL | Qt::Key_Minus), zoomOut);
}
