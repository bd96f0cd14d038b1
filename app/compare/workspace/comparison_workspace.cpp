/*
 * Builds the page that shows two documents side by side and keeps its widgets in step with the
 * state. Each document has a controller, a viewer and a panel, and WorkspaceSync links the two
 * views and holds which panel is active, the page numbers and the width factors. User actions
 * change that state or state_, and refresh() then carries it into the widgets, while
 * refreshPages() does so for page changes alone. The constructor's order matters because later
 * parts take pointers made by earlier ones, and the destructor takes the page down in an order of
 * its own.
 */
#include "app/compare/workspace/comparison_workspace.h"
#include "app/compare/workspace/undo_buttons.h"

#include "app/compare/differences/difference_hover.h"
#include "app/compare/differences/differences_bar.h"
#include "app/compare/differences/differences_panel.h"
#include "app/compare/differences/differences_strip.h"
#include "app/compare/differences/workspace_differences.h"
#include "app/compare/reading/find_bar.h"
#include "app/compare/reading/outline_panel.h"
#include "app/compare/workspace/jump_to_page_dialog.h"
#include "app/compare/workspace/password_prompt.h"
#include "app/compare/workspace/scan_reading.h"
#include "app/compare/workspace/workspace_comments.h"
#include "app/compare/workspace/workspace_divider.h"
#include "app/compare/workspace/workspace_panel.h"
#include "app/compare/workspace/workspace_saving.h"
#include "app/compare/workspace/workspace_sync.h"
#include "app/compare/workspace/zoom_indicator.h"
#include "app/core/app_strings.h"
#include "app/settings/appearance_button.h"
#include "app/settings/settings_scope.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/pdf_viewer_annotation.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/services/platform_services.h"
#include "platform/toolkit/accessibility.h"
#include "platform/toolkit/elided_label.h"
#include "platform/toolkit/floating_action_button.h"
#include "platform/toolkit/material_icon.h"
#include "platform/toolkit/message_overlay.h"
#include "platform/toolkit/navigation_stack.h"
#include "platform/toolkit/tab_order.h"
#include "platform/toolkit/tool_buttons.h"
#include "platform/toolkit/top_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr QRgb FirstAccent = 0xFF2196F3;  // blue: first document, zoom sync on
constexpr QRgb SecondAccent = 0xFF4CAF50; // green: second document, scroll sync on
constexpr QRgb SwitchedOff = 0xFF9E9E9E;
constexpr QRgb InactiveBorder = 0xFFE0E0E0;
constexpr QRgb SaveColor = 0xFF4CAF50;
constexpr QRgb ClearColor = 0xFFF44336;
constexpr QRgb PaletteColor = 0xFFFF6E40;
constexpr QRgb EditButtonColor = 0xFF2196F3;
constexpr QRgb SaveButtonColor = 0xFFFF9800;
constexpr int HeaderIconSize = 20;

// QColor::name() gives #rrggbb without the alpha, so 0xFF2196F3 becomes #2196f3 and the button is
// opaque whatever alpha the constant carries.
QString fabStyle(QRgb background)
{
    return QStringLiteral("QPushButton { background-color: %1; color: white; border: none;"
                          " border-radius: 16px; padding: 0 20px; font-weight: bold; }")
        .arg(QColor::fromRgba(background).name());
}

} // namespace

// sync_ takes the addresses of both controllers' views. Members are initialised in the order the
// class declares them, not in the order of this list, so the controllers have to be declared
// before sync_.
ComparisonWorkspace::ComparisonWorkspace(const QString &firstFile, const QString &secondFile,
                                         const QString &firstName, const QString &secondName,
                                         CompareServices services, QWidget *parent)
    : QWidget(parent), firstFile_(firstFile), secondFile_(secondFile), firstName_(firstName),
      secondName_(secondName), services_(std::move(services)),
      firstController_(std::make_unique<PdfViewerController>()),
      secondController_(std::make_unique<PdfViewerController>()),
      sync_(std::make_unique<WorkspaceSync>(&firstController_->view(), &secondController_->view())),
      topBar_(new TopBar(this))
{
    setObjectName(QStringLiteral("comparisonWorkspace"));
    setProperty("page", true);
    // A QWidget subclass paints a stylesheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground, true);
    // The listeners are in place before the first build and before either document loads.
    sync_->attach();
    // Scanned pages are read from their picture, so that find, selection and markups work there.
    for (PdfViewerController *controller : {firstController_.get(), secondController_.get()})
        controller->setScanReading(scanReadingOptions(services_.preferences.get()));
    // Has to exist before buildTopBar(), which uses saving_ as the receiver of its connections.
    // writer() returns a function that refuses every write when the services hold none, so saving_
    // and comments_ are never handed an empty one.
    saving_ = new WorkspaceSaving(this, {firstController_.get(), firstFile_, firstName_},
                                  {secondController_.get(), secondFile_, secondName_},
                                  services_.writer(), [this] { refresh(); });
    comments_ = new WorkspaceComments(this, services_.writer());

    buildTopBar();
    // buildHeader() also makes firstOutline_ and secondOutline_, which setOutlinePanel takes
    // further down, so the header is built before the panels.
    header_ = buildHeader();

    panelsRow_ = new QWidget(this);
    panelsRow_->setObjectName(QStringLiteral("panelsRow"));
    firstViewer_ = new PdfViewer(firstFile_, firstController_.get());
    secondViewer_ = new PdfViewer(secondFile_, secondController_.get());
    firstViewer_->setObjectName(QStringLiteral("firstViewer"));
    secondViewer_->setObjectName(QStringLiteral("secondViewer"));
    firstPanel_ = new WorkspacePanel(firstViewer_, panelsRow_);
    firstPanel_->setObjectName(QStringLiteral("firstPanel"));
    secondPanel_ = new WorkspacePanel(secondViewer_, panelsRow_);
    secondPanel_->setObjectName(QStringLiteral("secondPanel"));
    firstPanel_->setOutlinePanel(firstOutline_);
    secondPanel_->setOutlinePanel(secondOutline_);
    for (PdfViewer *viewer : {firstViewer_, secondViewer_})
        viewer->setLinkOpener(services_.linkOpener);
    NavigationStack::setFirstFocus(this, firstViewer_);
    // The shortcuts go through sync_, as the zoom buttons of the top bar do, so that keyboard and
    // mouse follow the same zoom rules.
    ZoomIndicator::addShortcuts(
        this, [this] { sync_->fitToScreen(); }, [this] { sync_->zoomIn(); },
        [this] { sync_->zoomOut(); });
    divider_ = new WorkspaceDivider(panelsRow_);
    auto *panels = new QHBoxLayout(panelsRow_);
    panels->setContentsMargins(0, 0, 0, 0);
    panels->setSpacing(0);
    // Equal shares until refresh() sets the stretches from the width factors. It addresses them by
    // index, so the panels have to stay items 0 and 2 of this layout with the divider as item 1; a
    // widget added between them would shift the second panel's share onto something else.
    panels->addWidget(firstPanel_, 100);
    panels->addWidget(divider_);
    panels->addWidget(secondPanel_, 100);

    auto *mainColumn = new QWidget(this);
    auto *column = new QVBoxLayout(mainColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header_);
    findBar_ = new FindBar(services_.settings, mainColumn);
    findBar_->addViewer(firstViewer_, firstName_);
    findBar_->addViewer(secondViewer_, secondName_);
    findBar_->installShortcut(this);
    column->addWidget(findBar_);
    column->addWidget(panelsRow_, 1);
    PasswordPrompt::attach(firstViewer_, firstName_);
    PasswordPrompt::attach(secondViewer_, secondName_);

    annotationPanel_ = new AnnotationPanel(this);
    annotationPanel_->setFixedWidth(AnnotationPanelWidth);
    annotationPanel_->setProperty("card", true);

    body_ = new QHBoxLayout;
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(0);
    // Only the main column stretches. The annotation panel keeps its fixed width, so opening it
    // narrows both documents and leaves their proportion to each other alone.
    body_->addWidget(mainColumn, 1);
    body_->addWidget(annotationPanel_);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(topBar_);
    page->addLayout(body_, 1);
    bottomBar_ = buildBottomBar();
    page->addWidget(bottomBar_);

    // The floating buttons sit over the panels' bottom corner, clear of the bottom bar.
    editButton_ = new FloatingActionButton(panelsRow_);
    editButton_->setObjectName(QStringLiteral("edit_annotation"));
    editButton_->setStyleSheet(fabStyle(EditButtonColor));
    saveButton_ = new FloatingActionButton(panelsRow_);
    saveButton_->setObjectName(QStringLiteral("save_text_annotation"));
    saveButton_->setStyleSheet(fabStyle(SaveButtonColor));

    // Comes after both viewers and panels are made, since connectPanel reads the viewer from its
    // panel. The flag ties each handler to its document for good.
    connectPanel(firstPanel_, true);
    connectPanel(secondPanel_, false);
    buildDifferences();
    connectAnnotations();
    connect(divider_, &WorkspaceDivider::dragStarted, sync_.get(),
            [this] { sync_->setDividerDragging(true); });
    // The drag is bracketed: dragStarted sets the dragging flag in sync_, each dragged resizes the
    // panels, and dragEnded clears the flag. A new way of ending a drag has to emit dragEnded too,
    // or sync_ goes on treating the divider as held.
    connect(divider_, &WorkspaceDivider::dragged, sync_.get(), &WorkspaceSync::resizePanels);
    connect(divider_, &WorkspaceDivider::dragEnded, sync_.get(),
            [this] { sync_->setDividerDragging(false); });
    connect(divider_, &WorkspaceDivider::doubleClicked, this, &ComparisonWorkspace::equalizePanels);
    connect(sync_.get(), &WorkspaceSync::changed, this, &ComparisonWorkspace::refresh);
    // Page changes take the short way: refreshPages() sets the counters, the arrows' enabled state
    // and the indicator, without making icons anew or walking the tab order.
    connect(sync_.get(), &WorkspaceSync::pagesChanged, this, &ComparisonWorkspace::refreshPages);

    services_.settings.subscribeLocale(this, [this] { refresh(); });
    services_.settings.subscribeTheme(this, [this] { refresh(); });
    // The buttons have had no icons, texts or tooltips until now; this first call supplies them.
    // It uses nearly every widget made above without a null check, so anything new that refresh()
    // touches has to be created before this line.
    refresh();
}

ComparisonWorkspace::~ComparisonWorkspace()
{
    // Sent before anything is taken down, so that place() can still read the viewers, the
    // controllers and the sync state, and receivers still meet a whole workspace.
    if (const std::optional<ComparisonPlace> here = place())
        Q_EMIT leaving(*here);
    // A comparison in progress stops before the documents go; the bar that shows it goes
    // first, since it reads the differences whenever the workspace is rebuilt.
    delete differencesBar_;
    // Deleting a child takes it out of its parent's list, so ~QWidget does not delete it a second
    // time. The pointer is cleared because refresh() tests it before use.
    differencesBar_ = nullptr;
    delete differencesPanel_;
    differencesPanel_ = nullptr;
    delete differenceHover_;
    differenceHover_ = nullptr;
    delete differences_;
    differences_ = nullptr;
    // The viewers go before the controllers they show, and the listeners before those.
    delete firstViewer_;
    delete secondViewer_;
    firstViewer_ = secondViewer_ = nullptr;
    // The controllers are members and go right after this body, while the remaining child widgets
    // go only in ~QWidget. The outline lists and zoom indicators, which were given a controller or
    // its view, are therefore destroyed after it, and their destructors must not use it.
    sync_->detach();
}

// Makes the top bar's buttons bare; refresh() gives them icons and tooltips, so that a change of
// language or theme reaches them. The order of the list passed to addActionWidget, not the order
// of creation, is the order in which they are added to the bar.
void ComparisonWorkspace::buildTopBar()
{
    topBar_->setObjectName(QStringLiteral("topBar"));
    topBar_->setBackVisible(true);
    connect(topBar_, &TopBar::backRequested, this, [this] {
        // Unsaved markups are offered for saving first.
        saving_->requestLeave([self = QPointer<ComparisonWorkspace>(this)] {
            if (NavigationStack *stack = self ? NavigationStack::of(self) : nullptr)
                stack->popPage(self);
        });
    });

    syncScroll_ = makeIconButton(topBar_, QStringLiteral("syncScrollButton"));
    syncZoom_ = makeIconButton(topBar_, QStringLiteral("syncZoomButton"));
    zoomIn_ = makeIconButton(topBar_, QStringLiteral("zoomInButton"));
    zoomOut_ = makeIconButton(topBar_, QStringLiteral("zoomOutButton"));
    fit_ = makeIconButton(topBar_, QStringLiteral("fitToScreenButton"));
    appearance_ = new AppearanceButton(services_.settings.theme(), topBar_);
    appearance_->setObjectName(QStringLiteral("appearanceButton"));
    saveAnnotations_ = makeIconButton(topBar_, QStringLiteral("saveAnnotationsButton"));
    clearAnnotations_ = makeIconButton(topBar_, QStringLiteral("clearAnnotationsButton"));
    annotationColors_ = makeIconButton(topBar_, QStringLiteral("annotationColorsButton"));
    savedAnnotations_ = makeIconButton(topBar_, QStringLiteral("savedAnnotationsButton"));
    // Undo and redo act on the active panel's document.
    undoButtons_ = new UndoButtons(this, [this]() -> PdfViewerController * {
        // Looks up the active panel at each call. A controller fixed here would leave undo on the
        // first document after the user has moved to the second. Both controllers are watched
        // below, since either can become the active one.
        return sync_->state().firstPanelActive ? firstController_.get() : secondController_.get();
    });
    undoButtons_->watch(firstController_.get());
    undoButtons_->watch(secondController_.get());
    for (QWidget *w :
         {static_cast<QWidget *>(undoButtons_->undoButton()),
          static_cast<QWidget *>(undoButtons_->redoButton()), static_cast<QWidget *>(syncScroll_),
          static_cast<QWidget *>(syncZoom_), static_cast<QWidget *>(zoomIn_),
          static_cast<QWidget *>(zoomOut_), static_cast<QWidget *>(fit_),
          static_cast<QWidget *>(appearance_), static_cast<QWidget *>(saveAnnotations_),
          static_cast<QWidget *>(clearAnnotations_), static_cast<QWidget *>(annotationColors_),
          static_cast<QWidget *>(savedAnnotations_)})
        topBar_->addActionWidget(w);

    connect(syncScroll_, &QToolButton::clicked, this, &ComparisonWorkspace::toggleSyncScroll);
    connect(syncZoom_, &QToolButton::clicked, this, &ComparisonWorkspace::toggleSyncZoom);
    connect(zoomIn_, &QToolButton::clicked, sync_.get(), &WorkspaceSync::zoomIn);
    connect(zoomOut_, &QToolButton::clicked, sync_.get(), &WorkspaceSync::zoomOut);
    connect(fit_, &QToolButton::clicked, sync_.get(), &WorkspaceSync::fitToScreen);
    connect(saveAnnotations_, &QToolButton::clicked, saving_,
            [this] { saving_->saveAnnotatedDocuments(); });
    connect(clearAnnotations_, &QToolButton::clicked, saving_, &WorkspaceSaving::clearAnnotations);
    connect(savedAnnotations_, &QToolButton::clicked, this,
            &ComparisonWorkspace::toggleAnnotationPanel);
}

QWidget *ComparisonWorkspace::buildHeader()
{
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("workspaceHeader"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(12);
    // Builds one half of the header for either document. The widget pointers come in as references
    // to the members, so each call fills in its own set, and the prefix yields object names such
    // as firstPageText and secondPageText.
    auto half = [this, header, row](const QString &prefix, QLabel *&icon, QLabel *&name,
                                    QLabel *&pages, OutlinePanel *&outline, ZoomIndicator *&zoom,
                                    PdfViewerController *controller) {
        auto *box = new QWidget(header);
        // Ignored leaves the size hint out of the layout, so the two halves, each with stretch 1,
        // get the same width even when one file name is much longer. The name label then elides
        // what does not fit.
        box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto *line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(6);
        icon = new QLabel(box);
        icon->setObjectName(prefix + QStringLiteral("DocumentIcon"));
        name = new ElidedLabel(box);
        name->setObjectName(prefix + QStringLiteral("DocumentName"));
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        pages = new QLabel(box);
        pages->setObjectName(prefix + QStringLiteral("PageText"));
        pages->setProperty("secondary", true);
        // The outline list starts closed beside the panel; its panel takes it later.
        outline = new OutlinePanel(controller, false, this);
        outline->setObjectName(prefix + QStringLiteral("OutlinePanel"));
        zoom = new ZoomIndicator(&controller->view(), box);
        zoom->setObjectName(prefix + QStringLiteral("ZoomIndicator"));
        // The toggle button belongs to the outline panel but stands here in the header, so it
        // remains in reach while the list itself is closed.
        line->addWidget(outline->toggleButton());
        line->addWidget(icon);
        line->addWidget(name, 1);
        line->addWidget(pages);
        line->addWidget(zoom);
        row->addWidget(box, 1);
    };
    half(QStringLiteral("first"), firstIcon_, firstNameLabel_, firstPageText_, firstOutline_,
         firstZoom_, firstController_.get());
    half(QStringLiteral("second"), secondIcon_, secondNameLabel_, secondPageText_, secondOutline_,
         secondZoom_, secondController_.get());
    // The names do not depend on the language, so they are set once here and not in refresh().
    firstNameLabel_->setText(firstName_);
    secondNameLabel_->setText(secondName_);
    return header;
}

QWidget *ComparisonWorkspace::buildBottomBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("workspaceBottomBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 8, 16, 8);
    // Made in the order they stand, which is the order a screen reader lists them in.
    previous_ = makeRoundButton(bar, QStringLiteral("previousPageButton"));
    indicator_ = new QPushButton(bar);
    indicator_->setObjectName(QStringLiteral("pageIndicator"));
    indicator_->setCursor(Qt::PointingHandCursor);
    // The pill keeps the look of a label (the theme's text colour, not a button's on-primary).
    indicator_->setStyleSheet(QStringLiteral("QPushButton { background: palette(alternate-base);"
                                             " color: palette(window-text);"
                                             " border: none; border-radius: 16px;"
                                             " padding: 8px 16px; font-weight: bold; }"));
    next_ = makeRoundButton(bar, QStringLiteral("nextPageButton"));
    // Three elements spread evenly.
    row->addStretch(1);
    // The four stretches of 1 divide the free width equally: 400 spare pixels put 100 before,
    // between and after the three elements. A widget added to this row needs a stretch of its own
    // to keep the gaps even.
    row->addWidget(previous_);
    row->addStretch(1);
    row->addWidget(indicator_);
    row->addStretch(1);
    row->addWidget(next_);
    row->addStretch(1);
    connect(previous_, &QToolButton::clicked, sync_.get(), &WorkspaceSync::goToPreviousPage);
    connect(next_, &QToolButton::clicked, sync_.get(), &WorkspaceSync::goToNextPage);
    connect(indicator_, &QPushButton::clicked, this, &ComparisonWorkspace::showJumpToPageDialog);
    return bar;
}

// Wires one panel to the workspace. Handlers capture first by value and use it to tell the
// documents apart, so the same code serves both panels; it must be called once for each, as a
// second call would double every connection.
void ComparisonWorkspace::connectPanel(WorkspacePanel *panel, bool first)
{
    PdfViewer *viewer = panel->viewer();
    connect(panel, &WorkspacePanel::clicked, this,
            [this, first] { sync_->setFirstPanelActive(first); });
    connect(panel, &WorkspacePanel::secondaryReleased, this,
            [this, first](QPointF position, QPointF globalPosition) {
                // The position is in the panel's coordinates and is stored before the rebuild,
                // while the menu needs the global one. The menu opens last, so that the panel it
                // belongs to is already active behind it.
                state_.contextMenuOnFirst = first;
                state_.contextMenuPosition = position;
                // setFirstPanelActive rebuilds the page.
                if (sync_->state().firstPanelActive == first)
                    refresh();
                else
                    sync_->setFirstPanelActive(first);
                comments_->openCommentMenu(first, globalPosition.toPoint());
            });
    connect(viewer, &PdfViewer::textSelectionChanged, this,
            [this, first](const QString &text) { rememberSelection(first, text); });
    connect(viewer, &PdfViewer::annotationAdded, this, &ComparisonWorkspace::handleAnnotationAdded);
    // Marked from the viewer's own menu: the remembered selection is used up, as after Save in
    // the dialog, so the button does not offer it for a second markup.
    connect(viewer, &PdfViewer::selectionMarked, this, [this, first] {
        // Text remembered from the other panel stays: marking a selection in this document does
        // not use up one made there, and the Save button goes on offering it.
        if (state_.selectedText && selectionInFirst_ == first)
            forgetSelection();
    });
    connect(viewer, &PdfViewer::annotationSelected, this,
            [this, viewer](std::shared_ptr<PdfViewerAnnotation> annotation) {
                // The controller is kept along with the annotation, because the annotation alone
                // does not tell which of the two documents it was selected in; the deselect
                // handler below relies on it.
                rememberSelectedAnnotation(viewer->controller(), std::move(annotation));
            });
    // The Edit Annotation button goes with its annotation's selection.
    connect(viewer, &PdfViewer::annotationDeselected, this, [this, viewer] {
        // By the time this viewer reports the deselection, an annotation of the other document may
        // already be the remembered one. Comparing controllers keeps a late signal from hiding the
        // Edit button for that new selection.
        if (state_.selectedAnnotationController == viewer->controller())
            rememberSelectedAnnotation(nullptr, nullptr);
    });
    // By keyboard, the comment menu opens at the caret.
    connect(viewer, &PdfViewer::contextMenuRequested, this, [panel, viewer](QPointF at) {
        // The caret's point is relative to the viewport, but secondaryReleased carries panel
        // coordinates. With the viewport's corner at (3, 3) in the panel, a caret at (30, 40)
        // becomes (33, 43). Emitting the panel's own signal sends the keyboard through the same
        // handler as the mouse, so both store the position and activate the panel.
        const QPointF inPanel = viewer->viewport()->mapTo(panel, at);
        Q_EMIT panel->secondaryReleased(inPanel, panel->mapToGlobal(inPanel));
    });
    connect(viewer, &PdfViewer::caretModeChanged, this, [this](bool on) {
        MessageOverlay::show(this, on ? AppStrings::caretModeOn() : AppStrings::caretModeOff(),
                             QColor::fromRgba(MessageOverlay::Blue), ToggleMessageMilliseconds);
    });
    // Delete on the markup selected in this panel asks, as its card's bin does.
    auto *remove = new QShortcut(QKeySequence(QKeySequence::Delete), viewer);
    // WidgetShortcut fires only while the viewer itself has the focus. With a window-wide context
    // the shortcuts of the two viewers would be ambiguous to Qt, and Delete would no longer be
    // left to the find bar's text field.
    remove->setContext(Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, [this, viewer, first] {
        const std::shared_ptr<PdfViewerAnnotation> annotation = viewer->selectedAnnotation();
        // The shared pointer keeps an annotation alive even after the controller's list has
        // dropped it, so being non-null does not prove that there is still something to delete.
        if (!annotation || !viewer->controller()->annotations().contains(annotation))
            return;
        confirmDeleteAnnotation({annotation, viewer->controller(), first ? firstName_ : secondName_,
                                 annotation->pageNumber()});
    });
}

// --- operations -----------------------------------------------------------------------------

void ComparisonWorkspace::toggleSyncScroll()
{
    // The result is the state after the toggle, so the message, its colour and its icon describe
    // what holds now and not what was clicked away.
    const bool on = sync_->toggleSyncScroll();
    MessageOverlay::show(
        this, on ? AppStrings::syncScrollOnMessage() : AppStrings::syncScrollOffMessage(),
        QColor::fromRgba(on ? MessageOverlay::Green : MessageOverlay::Orange),
        ToggleMessageMilliseconds, on ? QStringLiteral("check_circle") : QStringLiteral("cancel"));
}

void ComparisonWorkspace::toggleSyncZoom()
{
    const bool on = sync_->toggleSyncZoom();
    MessageOverlay::show(
        this, on ? AppStrings::syncZoomOnMessage() : AppStrings::syncZoomOffMessage(),
        QColor::fromRgba(on ? MessageOverlay::Blue : MessageOverlay::Orange),
        ToggleMessageMilliseconds, on ? QStringLiteral("check_circle") : QStringLiteral("cancel"));
}

void ComparisonWorkspace::toggleAnnotationPanel()
{
    state_.showAnnotationPanel = !state_.showAnnotationPanel;
    // The annotation panel and the differences list are not shown together. Opening this one
    // closes the other; closing it does not bring the other back.
    if (state_.showAnnotationPanel)
        state_.showDifferencesList = false;
    refresh();
}

void ComparisonWorkspace::showJumpToPageDialog()
{
    // For the active panel; the other follows by the sync rules, as after any page jump.
    const WorkspaceSync::State &s = sync_->state();
    const bool first = s.firstPanelActive;
    const int pages = first ? s.firstPageCount : s.secondPageCount;
    // Without pages there is no valid number to ask for, as before a document has loaded.
    if (pages <= 0)
        return;
    // A dialog left open may have been made for the other panel, with that document's page count,
    // so it is closed before a new one replaces it.
    if (jumpDialog_)
        jumpDialog_->close();
    // The view is chosen when the dialog opens, so a later change of the active panel does not
    // redirect the jump. The answer comes later, and the QPointer turns it into nothing if the
    // view has been destroyed meanwhile.
    QPointer<PdfViewState> view(first ? &firstController_->view() : &secondController_->view());
    jumpDialog_ = JumpToPageDialog::open(this, pages, [view](int page) {
        if (view)
            view->jumpToPage(page);
    });
}

void ComparisonWorkspace::equalizePanels()
{
    sync_->equalizePanels();
    MessageOverlay::show(this, AppStrings::panelsEqualized(),
                         QColor::fromRgba(MessageOverlay::Green), EqualizedMessageMilliseconds);
}

// --- rebuild --------------------------------------------------------------------------------

void ComparisonWorkspace::refreshPages()
{
    // Sets texts and enabled states only. Whether the two page counters are visible is decided in
    // refresh(), so a document that has just received its first pages needs the full rebuild as
    // well.
    const WorkspaceSync::State &s = sync_->state();
    firstPageText_->setText(AppStrings::pageCounter(s.firstCurrentPage, s.firstPageCount));
    secondPageText_->setText(AppStrings::pageCounter(s.secondCurrentPage, s.secondPageCount));
    previous_->setEnabled(sync_->canGoToPreviousPage());
    next_->setEnabled(sync_->canGoToNextPage());
    indicator_->setText(AppStrings::comparisonPageIndicator(s.firstCurrentPage, s.secondCurrentPage,
                                                            sync_->smallerPageCount()));
}

// Carries the sync state and state_ into widgets that already exist, so it can run at any time
// after construction and any number of times. Texts, icons and colours are set again on each run
// because this is also the handler for language and theme changes. Code that alters either state
// calls it afterwards in place of updating single widgets.
void ComparisonWorkspace::refresh()
{
    const WorkspaceSync::State &s = sync_->state();
    const QColor onSurface = palette().color(QPalette::WindowText);
    const QColor onFilled = palette().color(QPalette::HighlightedText);
    const QColor disabled = palette().color(QPalette::Disabled, QPalette::WindowText);
    // Qt mirrors the bottom row in a right-to-left layout, which puts the previous button on the
    // right. Its chevron is swapped below so that it still points outwards; the icons themselves
    // are not mirrored by the layout.
    const bool rtl = layoutDirection() == Qt::RightToLeft;

    topBar_->setTitle(AppStrings::comparisonTitle());
    topBar_->backButton()->setToolTip(AppStrings::backTooltip());
    // Screen readers name each panel after its document, and read the divider as a slider
    // whose value is the first panel's share of the width.
    firstViewer_->setAccessibleName(AppStrings::firstPanelName(firstName_));
    secondViewer_->setAccessibleName(AppStrings::secondPanelName(secondName_));
    divider_->setAccessibleName(AppStrings::panelDividerName());
    // One test covers both strips, so they have to be created and cleared together.
    if (firstStrip_) {
        firstStrip_->setAccessibleName(AppStrings::firstStripName());
        secondStrip_->setAccessibleName(AppStrings::secondStripName());
    }
    {
        const double firstWeight = WorkspaceSync::weight(s.firstWidthFactor);
        const double total = firstWeight + WorkspaceSync::weight(s.secondWidthFactor);
        // Weights of 150 and 50 give qRound(100.0 * 150 / 200) = 75. The value must lie in 0 to
        // 100, and a total of 0 is read as an even split, which also avoids dividing by it.
        Accessibility::setValue(divider_, total > 0 ? qRound(100.0 * firstWeight / total) : 50, 0,
                                100);
    }
    syncScroll_->setIcon(MaterialIcon::icon(
        s.syncScrollEnabled ? QStringLiteral("sync") : QStringLiteral("sync_disabled"),
        QColor::fromRgba(s.syncScrollEnabled ? SecondAccent : SwitchedOff)));
    syncScroll_->setToolTip(s.syncScrollEnabled ? AppStrings::syncScrollOnTooltip()
                                                : AppStrings::syncScrollOffTooltip());
    syncZoom_->setIcon(
        MaterialIcon::icon(s.syncZoomEnabled ? QStringLiteral("link") : QStringLiteral("link_off"),
                           QColor::fromRgba(s.syncZoomEnabled ? FirstAccent : SwitchedOff)));
    syncZoom_->setToolTip(s.syncZoomEnabled ? AppStrings::syncZoomOnTooltip()
                                            : AppStrings::syncZoomOffTooltip());
    zoomIn_->setIcon(MaterialIcon::icon(QStringLiteral("zoom_in"), onSurface));
    zoomIn_->setToolTip(AppStrings::zoomInTooltip());
    zoomOut_->setIcon(MaterialIcon::icon(QStringLiteral("zoom_out"), onSurface));
    zoomOut_->setToolTip(AppStrings::zoomOutTooltip());
    fit_->setIcon(MaterialIcon::icon(QStringLiteral("fit_screen"), onSurface));
    fit_->setToolTip(AppStrings::fitToScreenTooltip());
    appearance_->refresh();
    if (differencesBar_)
        differencesBar_->refresh();
    // QColor made from a QRgb ignores the alpha and is opaque. That matches QColor::fromRgba here
    // only because these constants have an alpha of 0xFF; a translucent colour would need
    // fromRgba.
    saveAnnotations_->setIcon(MaterialIcon::icon(QStringLiteral("save"), QColor(SaveColor)));
    saveAnnotations_->setToolTip(AppStrings::saveAnnotations());
    clearAnnotations_->setIcon(MaterialIcon::icon(QStringLiteral("clear_all"), QColor(ClearColor)));
    clearAnnotations_->setToolTip(AppStrings::clearAnnotations());
    annotationColors_->setIcon(MaterialIcon::icon(QStringLiteral("palette"), QColor(PaletteColor)));
    annotationColors_->setToolTip(AppStrings::annotationColorSelection());
    savedAnnotations_->setIcon(MaterialIcon::icon(QStringLiteral("bookmark"), onSurface));
    savedAnnotations_->setToolTip(AppStrings::savedAnnotations());
    undoButtons_->refresh();

    // Header: the page text only once the document has pages.
    firstIcon_->setPixmap(MaterialIcon::pixmap(QStringLiteral("picture_as_pdf"),
                                               QColor(FirstAccent), HeaderIconSize,
                                               devicePixelRatioF()));
    // A label shows a pixmap as it is given, so the icon is made for the current device pixel
    // ratio: 20 logical pixels at a ratio of 2 cover 40 on the screen.
    secondIcon_->setPixmap(MaterialIcon::pixmap(QStringLiteral("picture_as_pdf"),
                                                QColor(SecondAccent), HeaderIconSize,
                                                devicePixelRatioF()));
    firstPageText_->setVisible(s.firstPageCount > 0);
    secondPageText_->setVisible(s.secondPageCount > 0);
    for (OutlinePanel *outline : {firstOutline_, secondOutline_})
        outline->refresh();
    firstZoom_->refresh();
    secondZoom_->refresh();

    // Panels: weights from the width factors, borders from the active panel.
    auto *panels = static_cast<QHBoxLayout *>(panelsRow_->layout());
    // The stretches alone carry the split, so a resized window keeps the proportion between the
    // documents without further code.
    panels->setStretch(0, WorkspaceSync::weight(s.firstWidthFactor));
    panels->setStretch(2, WorkspaceSync::weight(s.secondWidthFactor));
    firstPanel_->setBorderColor(
        QColor::fromRgba(s.firstPanelActive ? FirstAccent : InactiveBorder));
    secondPanel_->setBorderColor(
        QColor::fromRgba(s.firstPanelActive ? InactiveBorder : SecondAccent));
    annotationPanel_->setVisible(state_.showAnnotationPanel);
    if (differencesPanel_) {
        differencesPanel_->setVisible(state_.showDifferencesList);
        differencesBar_->setListShown(state_.showDifferencesList);
        if (state_.showDifferencesList)
            differencesPanel_->refresh();
    }
    // The side lists are refilled only while they are shown. Showing one by setVisible alone could
    // bring up old rows; set its flag in state_ and call refresh(), as toggleAnnotationPanel()
    // does.
    if (state_.showAnnotationPanel)
        annotationPanel_->refresh();

    // Bottom bar.
    previous_->setIcon(
        MaterialIcon::icon(rtl ? QStringLiteral("chevron_right") : QStringLiteral("chevron_left"),
                           onFilled, disabled));
    next_->setIcon(
        MaterialIcon::icon(rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                           onFilled, disabled));
    previous_->setToolTip(AppStrings::previousPageTooltip());
    next_->setToolTip(AppStrings::nextPageTooltip());
    refreshPages();

    // Floating button: an annotation selected wins over selected text.
    const bool editing = state_.selectedAnnotation != nullptr;
    // At most one of the two buttons is visible, which matters because they serve the same corner.
    // If text is remembered and an annotation is then selected, Edit shows; once the annotation is
    // deselected, Save returns as long as the text is still remembered.
    const bool saving = !editing && state_.selectedText.has_value();
    editButton_->setVisible(editing);
    saveButton_->setVisible(saving);
    if (editing) {
        editButton_->setIcon(MaterialIcon::icon(QStringLiteral("edit"), Qt::white));
        editButton_->setText(AppStrings::editAnnotation());
        editButton_->setToolTip(AppStrings::editAnnotation());
    }
    if (saving) {
        saveButton_->setIcon(MaterialIcon::icon(QStringLiteral("bookmark_add"), Qt::white));
        saveButton_->setText(AppStrings::save());
        saveButton_->setToolTip(AppStrings::saveAnnotation());
    }

    // Tab follows the screen: the top bar from its start to its end, the header (and the
    // find bar when it shows), the first panel, the second, the floating buttons over them,
    // the side panel, the bottom bar. Again at each rebuild, since the side panel's rows are
    // made anew.
    const QList<QWidget *> regions{topBar_,     header_,          findBar_,          firstOutline_,
                                   firstPanel_, secondOutline_,   secondPanel_,      editButton_,
                                   saveButton_, annotationPanel_, differencesPanel_, bottomBar_};
    // The chain is rebuilt only when the list of focusable widgets differs from the last one, for
    // example after the find bar opens or a side panel gets new rows. A refresh that changes only
    // texts or icons leaves the tab order untouched. A new region of the page has to be entered in
    // the list above, at its place on the screen, to be part of the chain.
    if (const QList<QWidget *> stops = TabOrder::focusable(regions); stops != tabStops_) {
        TabOrder::chain(regions);
        tabStops_ = stops;
    }
}
