/*
 * Shows one PDF between a top bar and a page bar and keeps both in step with the viewer. The
 * viewer's signals bring the page count and the current page into state_; refresh() redraws
 * everything from there, refreshPage() just the parts that follow the page. Buttons and shortcuts
 * act the other way, on the controller's view, and a new page number returns through the viewer's
 * signal. A stored place is loaded in the constructor, applied once by a timer, and replaced by
 * the current one in the destructor.
 */
#include "app/compare/workspace/document_viewer_screen.h"
#include "app/compare/workspace/document_places.h"
#include "platform/services/preferences_store.h"

#include "app/compare/reading/find_bar.h"
#include "app/compare/reading/outline_panel.h"
#include "app/compare/workspace/jump_to_page_dialog.h"
#include "app/compare/workspace/password_prompt.h"
#include "app/compare/workspace/scan_reading.h"
#include "app/compare/workspace/zoom_indicator.h"
#include "app/core/app_strings.h"
#include "app/settings/settings_scope.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/services/platform_services.h"
#include "platform/toolkit/material_icon.h"
#include "platform/toolkit/message_overlay.h"
#include "platform/toolkit/navigation_stack.h"
#include "platform/toolkit/tab_order.h"
#include "platform/toolkit/tool_buttons.h"
#include "platform/toolkit/top_bar.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>

namespace {

constexpr int CaretMessageMilliseconds = 2000;
constexpr int LoadErrorMilliseconds = 4000;
constexpr int InitialZoomDelayMilliseconds = 500;
// Zoom steps of 0.5 land exactly on the limits; the margin only absorbs rounding.
constexpr double Epsilon = 1e-9;

} // namespace

// Builds every widget first, then the layouts, then the connections. The closing refresh() uses
// the viewer, the outline, the zoom indicator and the navigation bar without null checks, so it
// has to stay after all of them are created.
DocumentViewerScreen::DocumentViewerScreen(const QString &file, const QString &fileName,
                                           const QString &title, CompareServices services,
                                           QWidget *parent)
    : QWidget(parent), services_(std::move(services)),
      controller_(std::make_unique<PdfViewerController>()), topBar_(new TopBar(this)), file_(file)
{
    setObjectName(QStringLiteral("documentViewerScreen"));
    setProperty("page", true);
    setAttribute(Qt::WA_StyledBackground, true);
    // A plain pointer for users of state(); controller_ stays the owner. The zoom and navigation
    // methods go through this pointer, so it must be set before they can run.
    state_.controller = controller_.get();
    // Scanned pages are read from their picture, so that find, selection and copy work there.
    controller_->setScanReading(scanReadingOptions(services_.preferences.get()));

    // Also creates outline_, which the body layout and the tab order below need.
    buildTopBar(fileName, title);
    viewer_ = new PdfViewer(file, controller_.get(), this);
    // This screen keeps no annotations: its selection menu offers Copy only.
    viewer_->setAnnotationsEnabled(false);
    viewer_->setLinkOpener(services_.linkOpener);
    navigationBar_ = buildNavigationBar();
    ZoomIndicator::addShortcuts(
        this, [this] { fitToScreen(); }, [this] { zoomIn(); }, [this] { zoomOut(); });
    findBar_ = new FindBar(services_.settings, this);
    findBar_->addViewer(viewer_);
    findBar_->installShortcut(this);
    NavigationStack::setFirstFocus(this, viewer_);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(outline_);
    // The stretch of 1 gives the spare width to the page, while the outline beside it has no
    // stretch.
    body->addWidget(viewer_, 1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topBar_);
    column->addWidget(findBar_);
    column->addLayout(body, 1);
    column->addWidget(navigationBar_);
    // Tab follows the screen: the top bar, the find bar, the contents, the page, the page bar.
    TabOrder::chain({topBar_, findBar_, outline_, viewer_, navigationBar_});
    connect(viewer_, &PdfViewer::caretModeChanged, this, [this](bool on) {
        MessageOverlay::show(this, on ? AppStrings::caretModeOn() : AppStrings::caretModeOff(),
                             QColor::fromRgba(MessageOverlay::Blue), CaretMessageMilliseconds);
    });

    // The count turns from 0 to a real number here, which is what makes the page counter and the
    // navigation bar appear in refresh().
    connect(viewer_, &PdfViewer::documentLoaded, this, [this](int pages) {
        state_.pageCount = pages;
        refresh();
    });
    connect(viewer_, &PdfViewer::pageChanged, this, [this](int page) {
        state_.currentPage = page;
        refreshPage(); // on most frames of a scroll: nothing else is rebuilt
    });
    connect(viewer_, &PdfViewer::textSelectionChanged, this, [](const QString &text) {
        // A cleared selection also arrives as a change, with empty text, and would print a bare
        // label.
        if (text.isEmpty())
            return;
        // Written in every build, unlike the diagnostic log.
        const QByteArray line =
            (QStringLiteral("Selected text: ") + text + QLatin1Char('\n')).toUtf8();
        std::fputs(line.constData(), stdout);
        // Standard output is usually buffered in blocks when it goes to a pipe or a file; flushing
        // makes the line readable there at once.
        std::fflush(stdout);
    });
    // A document that needs a password asks for it; other failures (and a cancelled prompt)
    // are reported as before.
    connect(PasswordPrompt::attach(viewer_, fileName), &PasswordPrompt::loadFailed, this,
            [this](const QString &error) {
                MessageOverlay::show(this, AppStrings::errorLoadingPdf(error),
                                     QColor::fromRgba(MessageOverlay::Red), LoadErrorMilliseconds);
            });

    // The viewer may settle on another zoom while it lays out the first pages.
    initialZoom_ = new QTimer(this);
    initialZoom_->setSingleShot(true);
    connect(initialZoom_, &QTimer::timeout, this, [this] {
        // When this check fails, neither the stored place nor the fit zoom is applied, and the
        // single-shot timer does not try again.
        if (!NavigationStack::stillShown(QPointer<QWidget>(this)))
            return;
        // A document read before opens where the reader left it.
        if (const std::optional<ViewPlace> place = std::exchange(place_, std::nullopt))
            place->applyTo(controller_->view());
        else
            controller_->view().setZoomLevel(FitZoom);
    });
    // The timeout is delivered by the event loop, not inside start(), so place_ can still be
    // filled after the timer is running.
    initialZoom_->start(InitialZoomDelayMilliseconds);
    if (const auto &store = services_.preferences)
        place_ = DocumentPlaces::load(*store, file_);

    // Button icons and tooltips are set in refresh() rather than where the widgets are built, so
    // one call serves both the first display and a change of language.
    services_.settings.subscribeLocale(this, [this] { refresh(); });
    refresh();
}

// Starting a running timer again drops the old delay and counts the new one from now. Once the
// timer has fired the call does nothing, so the initial zoom cannot be applied a second time over
// what the reader has chosen since.
void DocumentViewerScreen::setInitialZoomDelay(int milliseconds)
{
    if (initialZoom_->isActive())
        initialZoom_->start(milliseconds);
}

bool DocumentViewerScreen::initialZoomPending() const
{
    return initialZoom_->isActive();
}

// The order matters: the place is read from the view while the controller still exists, then the
// viewer is deleted by hand. Left to the QWidget base, the viewer would be destroyed after the
// members, and so after controller_.
DocumentViewerScreen::~DocumentViewerScreen()
{
    // A document that never loaded has no place of its own to keep; saving then would overwrite
    // the one stored by an earlier visit.
    if (controller_->view().pageCount() > 0) {
        if (const auto &store = services_.preferences)
            DocumentPlaces::save(*store, file_, ViewPlace::of(controller_->view()));
    }
    // The viewer goes before the controller it shows.
    delete viewer_;
    viewer_ = nullptr;
}

// Creates the top bar's widgets and their connections. The buttons made here get no icon or
// tooltip, and the page counter no text, until refresh() runs.
void DocumentViewerScreen::buildTopBar(const QString &fileName, const QString &title)
{
    topBar_->setBackVisible(true);
    connect(topBar_, &TopBar::backRequested, this, [this] {
        // Outside a navigation stack the back button has no effect.
        if (NavigationStack *stack = NavigationStack::of(this))
            stack->popPage(this);
    });

    auto *titles = new QWidget(topBar_);
    auto *lines = new QVBoxLayout(titles);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    titleLabel_ = new QLabel(title, titles);
    titleLabel_->setObjectName(QStringLiteral("viewerTitle"));
    // File names and titles are shown literally: with automatic detection, a name holding
    // something like <b> could be taken for markup.
    titleLabel_->setTextFormat(Qt::PlainText);
    QFont bold = titleLabel_->font();
    bold.setBold(true);
    titleLabel_->setFont(bold);
    fileNameLabel_ = new QLabel(fileName, titles);
    fileNameLabel_->setObjectName(QStringLiteral("viewerFileName"));
    fileNameLabel_->setTextFormat(Qt::PlainText);
    QFont small = fileNameLabel_->font();
    small.setBold(false);
    // Scaled from the label's own font, so it follows the application's text size: 10 points
    // become 8.5.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    fileNameLabel_->setFont(small);
    lines->addWidget(titleLabel_);
    lines->addWidget(fileNameLabel_);
    topBar_->setTitleWidget(titles);

    pageText_ = new QLabel(topBar_);
    pageText_->setObjectName(QStringLiteral("viewerPageText"));
    pageText_->setTextFormat(Qt::PlainText);
    pageText_->setFont(bold);
    zoomIn_ = makeIconButton(topBar_, QStringLiteral("zoomInButton"));
    zoomOut_ = makeIconButton(topBar_, QStringLiteral("zoomOutButton"));
    fit_ = makeIconButton(topBar_, QStringLiteral("fitToScreenButton"));
    // The outline list is open from the start; its button shows only when there is one.
    outline_ = new OutlinePanel(controller_.get(), true, this);
    topBar_->addActionWidget(outline_->toggleButton());
    // The indicator watches the same view that the zoom methods change; refresh() updates it after
    // each of them.
    zoomIndicator_ = new ZoomIndicator(&controller_->view(), topBar_);
    topBar_->addActionWidget(pageText_);
    topBar_->addActionWidget(zoomIndicator_);
    topBar_->addActionWidget(zoomIn_);
    topBar_->addActionWidget(zoomOut_);
    topBar_->addActionWidget(fit_);
    connect(zoomIn_, &QToolButton::clicked, this, &DocumentViewerScreen::zoomIn);
    connect(zoomOut_, &QToolButton::clicked, this, &DocumentViewerScreen::zoomOut);
    connect(fit_, &QToolButton::clicked, this, &DocumentViewerScreen::fitToScreen);
}

// Builds the page bar with its buttons wired to the navigation methods. The caller puts it into
// the layout, and refresh() hides it while there are no pages.
QWidget *DocumentViewerScreen::buildNavigationBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("viewerNavigationBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 8, 16, 8);
    first_ = makeRoundButton(bar, QStringLiteral("firstPageButton"), false);
    previous_ = makeRoundButton(bar, QStringLiteral("previousPageButton"), true);
    next_ = makeRoundButton(bar, QStringLiteral("nextPageButton"), true);
    last_ = makeRoundButton(bar, QStringLiteral("lastPageButton"), false);
    indicator_ = new QPushButton(bar);
    indicator_->setObjectName(QStringLiteral("pageIndicator"));
    indicator_->setProperty("variant", QStringLiteral("tonal"));
    indicator_->setCursor(Qt::PointingHandCursor);
    indicator_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // Five elements spread evenly.
    row->addStretch(1);
    // The buttons are of two classes, and a braced list in a range-for needs one element type,
    // hence the casts to QWidget. With the stretch before the loop and one after each element,
    // five elements get six equal gaps.
    for (QWidget *w : {static_cast<QWidget *>(first_), static_cast<QWidget *>(previous_),
                       static_cast<QWidget *>(indicator_), static_cast<QWidget *>(next_),
                       static_cast<QWidget *>(last_)}) {
        row->addWidget(w);
        row->addStretch(1);
    }
    connect(first_, &QToolButton::clicked, this, &DocumentViewerScreen::goToFirstPage);
    connect(previous_, &QToolButton::clicked, this, &DocumentViewerScreen::goToPreviousPage);
    connect(next_, &QToolButton::clicked, this, &DocumentViewerScreen::goToNextPage);
    connect(last_, &QToolButton::clicked, this, &DocumentViewerScreen::goToLastPage);
    connect(indicator_, &QPushButton::clicked, this, &DocumentViewerScreen::showJumpToPageDialog);
    return bar;
}

// Brings all texts, icons and visibility up to date from state_, the palette and the layout
// direction. It keeps nothing between calls, so it can run at any time after construction, as it
// does after loading, a zoom step or a change of language.
void DocumentViewerScreen::refresh()
{
    const State &s = state_;
    const bool loaded = s.pageCount > 0;
    const QColor icon = palette().color(QPalette::WindowText);
    const QColor onFilled = palette().color(QPalette::HighlightedText);
    const QColor disabled = palette().color(QPalette::Disabled, QPalette::WindowText);
    // A right-to-left layout mirrors the button row, so the first-page button stands at the right
    // end. The arrow pictures are swapped to keep pointing outwards; the buttons keep their
    // tooltips and actions.
    const bool rtl = layoutDirection() == Qt::RightToLeft;

    pageText_->setVisible(loaded);
    topBar_->backButton()->setToolTip(AppStrings::backTooltip());
    // Named as the page's title says: "First PDF: name.pdf".
    viewer_->setAccessibleName(titleLabel_->text() + QStringLiteral(": ") + fileNameLabel_->text());
    zoomIn_->setIcon(MaterialIcon::icon(QStringLiteral("zoom_in"), icon));
    zoomIn_->setToolTip(AppStrings::zoomInTooltip());
    zoomOut_->setIcon(MaterialIcon::icon(QStringLiteral("zoom_out"), icon));
    zoomOut_->setToolTip(AppStrings::zoomOutTooltip());
    fit_->setIcon(MaterialIcon::icon(QStringLiteral("fit_screen"), icon));
    fit_->setToolTip(AppStrings::fitToScreenTooltip());
    zoomIndicator_->refresh();
    outline_->refresh();

    navigationBar_->setVisible(s.pageCount >= 1);
    first_->setIcon(MaterialIcon::icon(
        rtl ? QStringLiteral("last_page") : QStringLiteral("first_page"), icon, disabled));
    // The two inner buttons take the highlighted-text colour for their icons, the outer two the
    // normal text colour.
    previous_->setIcon(
        MaterialIcon::icon(rtl ? QStringLiteral("chevron_right") : QStringLiteral("chevron_left"),
                           onFilled, disabled));
    next_->setIcon(
        MaterialIcon::icon(rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                           onFilled, disabled));
    last_->setIcon(MaterialIcon::icon(
        rtl ? QStringLiteral("first_page") : QStringLiteral("last_page"), icon, disabled));
    first_->setToolTip(AppStrings::firstPageTooltip());
    previous_->setToolTip(AppStrings::previousPageTooltip());
    next_->setToolTip(AppStrings::nextPageTooltip());
    last_->setToolTip(AppStrings::lastPageTooltip());
    refreshPage();
}

// Runs on page changes during scrolling, so it sets texts and enabled states and loads no icons.
void DocumentViewerScreen::refreshPage()
{
    const State &s = state_;
    pageText_->setText(s.pageCount > 0 ? AppStrings::pageCounter(s.currentPage, s.pageCount)
                                       : QString());
    // On page 1 of 3 just the forward pair is enabled, on page 3 of 3 just the back pair. Before
    // loading, page 1 of 0 fails both tests and all four buttons are off.
    const bool back = s.currentPage >= 2;
    const bool forward = s.currentPage < s.pageCount;
    first_->setEnabled(back);
    previous_->setEnabled(back);
    next_->setEnabled(forward);
    last_->setEnabled(forward);
    indicator_->setText(AppStrings::viewerPageIndicator(s.currentPage, s.pageCount));
}

// --- zoom -----------------------------------------------------------------------------------

void DocumentViewerScreen::zoomIn()
{
    const double zoom = state_.controller->view().zoomLevel() + ZoomStep;
    // A step that would pass the limit is not taken, rather than shortened: from 0.25 below
    // MaxZoom the sum lies 0.25 above it and the zoom stays. Within the margin, min() trims the
    // rounding excess so the view never gets more than MaxZoom from here.
    if (zoom <= MaxZoom + Epsilon)
        state_.controller->view().setZoomLevel(std::min(zoom, MaxZoom));
    refresh();
}

void DocumentViewerScreen::zoomOut()
{
    const double zoom = state_.controller->view().zoomLevel() - ZoomStep;
    // The mirror of zoomIn(): a step ending below MinZoom by more than the margin is skipped, and
    // max() removes a rounding shortfall.
    if (zoom >= MinZoom - Epsilon)
        state_.controller->view().setZoomLevel(std::max(zoom, MinZoom));
    refresh();
}

void DocumentViewerScreen::fitToScreen()
{
    state_.controller->view().setZoomLevel(FitZoom);
    refresh();
}

// --- navigation -----------------------------------------------------------------------------

void DocumentViewerScreen::goToFirstPage()
{
    // Before loading, the page count of 0 makes jumpToPage() ignore this.
    jumpToPage(1);
}

void DocumentViewerScreen::goToPreviousPage()
{
    // Checked here as well as by the button's enabled state, since the method is public.
    // state_.currentPage is not changed here; it follows when the viewer reports the new page.
    if (state_.currentPage > 1)
        state_.controller->view().previousPage();
}

void DocumentViewerScreen::goToNextPage()
{
    if (state_.currentPage < state_.pageCount)
        state_.controller->view().nextPage();
}

void DocumentViewerScreen::goToLastPage()
{
    // With nothing loaded this passes 0, which jumpToPage() refuses.
    jumpToPage(state_.pageCount);
}

void DocumentViewerScreen::jumpToPage(int page)
{
    // Pages count from 1: in a document of 10 pages, 1 to 10 are passed on, while 0, negative
    // numbers and 11 are silently ignored.
    if (page > 0 && state_.pageCount >= page)
        state_.controller->view().jumpToPage(page);
}

void DocumentViewerScreen::showJumpToPageDialog()
{
    // Keeps one dialog at a time. The pointer is a QPointer, so it becomes null by itself once a
    // closed dialog has been deleted.
    if (jumpDialog_)
        jumpDialog_->close();
    // The dialog keeps the callback, so the callback holds a guarded pointer and does nothing if
    // the screen is gone by then.
    QPointer<DocumentViewerScreen> self(this);
    jumpDialog_ = JumpToPageDialog::open(this, state_.pageCount, [self](int page) {
        if (self)
            self->jumpToPage(page);
    });
}
