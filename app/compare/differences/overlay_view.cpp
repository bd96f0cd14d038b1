/*
 * Covers the second viewer with one blended picture of the first viewer's page and its partner.
 * Showing the view, moving the slider, changing the page, resizing and a finished comparison all
 * lead to request, which collects pages, size and opacity and lets the job draw and blend them.
 * The job's last step stores the picture with its page numbers and asks for a repaint; until then
 * the previous picture stays. Escape is caught here and, through an event filter, in the viewer
 * below.
 */
#include "app/compare/differences/overlay_view.h"

#include "app/compare/differences/workspace_differences.h"
#include "app/core/app_strings.h"
#include "app/settings/locale_settings.h"
#include "app/settings/settings_scope.h"
#include "platform/diff/visual_comparison.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/toolkit/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {
constexpr int DefaultOpacity = 35; // percent: the unchanged content light, the changes clear
constexpr int Margin = 8;
} // namespace

OverlayView::OverlayView(PdfViewer *first, PdfViewer *second, WorkspaceDifferences *differences,
                         const SettingsScope &settings)
    : QWidget(second), first_(first), second_(second), differences_(differences),
      header_(new QWidget(this)), legend_(new QLabel(header_)), opacityLabel_(new QLabel(header_)),
      opacity_(new QSlider(Qt::Horizontal, header_)), button_(new QToolButton),
      job_(tandrel::JobPriority::Interactive)
{
    // The button sits in the workspace's top bar, which takes it over.
    button_->setObjectName(QStringLiteral("overlayButton"));
    button_->setAutoRaise(true);
    button_->setCheckable(true);
    button_->setIconSize(QSize(24, 24));
    connect(button_, &QToolButton::toggled, this, &OverlayView::setShown);
    setObjectName(QStringLiteral("overlayView"));
    setAutoFillBackground(true);
    header_->setObjectName(QStringLiteral("overlayHeader"));
    legend_->setObjectName(QStringLiteral("overlayLegend"));
    opacity_->setObjectName(QStringLiteral("overlayOpacity"));
    opacity_->setRange(0, 100);
    opacity_->setValue(DefaultOpacity);
    opacity_->setFixedWidth(140);
    // A narrow panel (the list of differences open beside it) wraps the legend instead of
    // cutting it off.
    legend_->setWordWrap(true);
    setFocusPolicy(Qt::StrongFocus);
    auto *row = new QHBoxLayout(header_);
    row->setContentsMargins(Margin, Margin / 2, Margin, Margin / 2);
    row->addWidget(legend_, 1);
    row->addWidget(opacityLabel_);
    row->addWidget(opacity_);
    connect(opacity_, &QSlider::valueChanged, this, &OverlayView::request);
    connect(&first->controller()->view(), &PdfViewState::pageChanged, this, &OverlayView::request);
    if (differences)
        connect(differences, &WorkspaceDifferences::compared, this, &OverlayView::request);
    // The filter brings the viewer's resizes, which this view has to copy, and its key presses.
    second->installEventFilter(this);
    // Hidden explicitly, because showing the parent would otherwise show this child with it.
    hide();
    settings.subscribeLocale(this, [this] { refresh(); });
    settings.subscribeTheme(this, [this] { refresh(); });
    refresh();
}

// Once the top bar has taken the button over, its parent deletes it. Only a button that nobody
// took is deleted here.
OverlayView::~OverlayView()
{
    if (button_ && !button_->parent())
        delete button_;
}

void OverlayView::setShown(bool shown)
{
    // This also ends the round trip with the button: setChecked below emits toggled, which calls
    // back here with the state already reached.
    if (shown == isShown())
        return;
    if (shown) {
        // Resizes of the viewer are followed only while the overlay is shown, so the size has to
        // be caught up with now.
        setGeometry(parentWidget()->rect());
        show();
        raise();
        // Escape leaves it: the keys come here while it is shown.
        setFocus(Qt::OtherFocusReason);
        // Comes after show(), as a request made while hidden returns at once.
        request();
    } else {
        job_.cancel();
        // Asked before hiding, since a hidden widget loses the focus. The focus goes back to the
        // viewer only if it was here, so it is not taken from another widget.
        const bool hadFocus = hasFocus();
        hide();
        if (hadFocus && second_)
            second_->setFocus(Qt::OtherFocusReason);
    }
    button_->setChecked(shown);
    Q_EMIT shownChanged(shown);
}

void OverlayView::refresh()
{
    button_->setChecked(isShown());
    button_->setToolTip(AppStrings::overlayTooltip());
    button_->setIcon(MaterialIcon::icon(QStringLiteral("layers"),
                                        button_->palette().color(QPalette::WindowText)));
    legend_->setText(AppStrings::overlayLegend());
    opacityLabel_->setText(AppStrings::overlaySameOpacity());
    opacity_->setToolTip(AppStrings::overlaySameOpacity());
    // Texts in another language can wrap into a different number of lines, which changes the
    // header's height.
    placeHeader();
}

bool OverlayView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == second_ && event->type() == QEvent::Resize && isShown())
        setGeometry(second_->rect());
    // The panel below keeps the focus when it was clicked: Escape there leaves the overlay too.
    if (watched == second_ && event->type() == QEvent::KeyPress && isShown() &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        setShown(false);
        // The viewer itself does not get to see this Escape.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void OverlayView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        setShown(false);
        return;
    }
    QWidget::keyPressEvent(event);
}

// No layout holds the header, so it is placed by hand. The height is asked for the actual width,
// as the wrapped legend needs more lines in a narrow panel.
void OverlayView::placeHeader()
{
    QLayout *row = header_->layout();
    const int height = row && row->hasHeightForWidth() ? row->totalHeightForWidth(width())
                                                       : header_->sizeHint().height();
    header_->setGeometry(0, 0, width(), height);
}

void OverlayView::resizeEvent(QResizeEvent *)
{
    placeHeader();
    // The picture is drawn for the room it has, so a new size needs a new one.
    request();
}

void OverlayView::request()
{
    if (!isShown() || !first_ || !second_)
        return;
    const auto a = first_->controller()->document();
    const auto b = second_->controller()->document();
    if (!a || !b)
        return;
    // The view counts pages from 1, the document from 0.
    const int firstPage = std::clamp(first_->controller()->view().currentPage() - 1, 0,
                                     std::max(0, a->pageCount() - 1));
    // Without the workspace's differences the page with the same number is taken, at most the last
    // one: index 9 in a document of 7 pages gives 6.
    const int secondPage = differences_ ? differences_->pairedPage(firstPage, b->pageCount())
                                        : std::min(firstPage, b->pageCount() - 1);
    const QSize room = rect().adjusted(Margin, header_->height() + Margin, -Margin, -Margin).size();
    const double ratio = devicePixelRatioF();
    const double opacity = opacity_->value() / 100.0;
    // A newer request cancels the one before, which stops its page being drawn.
    job_.start([this, a, b, firstPage, secondPage, room, ratio, opacity](tandrel::JobRun &run) {
        // Pages, room, ratio and opacity were copied into the job, so it does not read the widgets
        // while it draws.
        try {
            const QSizeF sa = a->pageSize(firstPage), sb = b->pageSize(secondPage);
            // One box that holds both pages gives them a common scale. Pages of 600 by 800 and 500
            // by 900 make a box of 600 by 900; in a room of 600 by 450 the scale is 0.5, and 1.0
            // at a device ratio of 2.
            const QSizeF both(std::max(sa.width(), sb.width()), std::max(sa.height(), sb.height()));
            if (both.isEmpty() || room.isEmpty())
                return;
            const double scale =
                std::min(room.width() / both.width(), room.height() / both.height()) * ratio;
            const QImage pa =
                tandrel::diff::renderPageContents(*a, firstPage, scale, run.cancelFlag());
            // When the first page gives no picture the second is not drawn at all, and the check
            // below ends the job.
            const QImage pb = pa.isNull() ? QImage()
                                          : tandrel::diff::renderPageContents(*b, secondPage, scale,
                                                                              run.cancelFlag());
            if (pa.isNull() || pb.isNull() || run.isCancelled())
                return;
            QImage picture = tandrel::diff::overlayPictures(pa, pb, opacity);
            // With the ratio set, painting gets the logical size back: 1200 pixels at a ratio of 2
            // are 600 wide.
            picture.setDevicePixelRatio(ratio);
            // Picture and page numbers are replaced together, so the getters describe the picture
            // on screen and not the one being drawn.
            run.finish([this, firstPage, secondPage, picture = std::move(picture)] {
                picture_ = picture;
                shownFirst_ = firstPage;
                shownSecond_ = secondPage;
                update();
                Q_EMIT pictureReady();
            });
        } catch (const std::exception &) {
            // A document closed meanwhile: nothing to show.
        }
    });
}

void OverlayView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (picture_.isNull())
        return;
    // The logical size is needed here to centre the picture across the width; downwards it starts
    // right below the header.
    const QSizeF size = picture_.deviceIndependentSize();
    const double top = header_->height() + Margin;
    const QPointF at((width() - size.width()) / 2, top);
    painter.drawImage(at, picture_);
}
