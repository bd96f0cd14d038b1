/*
 * Builds the home page once in the constructor and then drives it from state_: the handlers here
 * that change the selection or the recent list write state_ and call refresh(), which brings
 * texts, icons, visibility and tab order in line with it. A selection comes from the file chooser,
 * a drop or a history entry, and leads through openComparison() or viewDocument() to a page that
 * HomePages builds and the navigation stack shows. History writes finish through callbacks that
 * reload the list. Callbacks may therefore arrive late, and they check that the screen still
 * exists or is still shown before they touch it.
 */
#include "app/home/home_screen.h"

#include "app/compare/workspace/comparison_workspace.h"
#include "app/core/app_strings.h"
#include "app/home/comparison_history.h"
#include "app/home/document_selection_card.h"
#include "app/home/home_pages.h"
#include "app/home/outside_files.h"
#include "app/home/recent_comparisons_section.h"
#include "app/home/tappable_frame.h"
#include "app/settings/appearance_button.h"
#include "app/settings/language_menu.h"
#include "platform/pdfviewer/pdf_viewer_texts.h"
#include "platform/services/file_access.h"
#include "platform/services/file_chooser.h"
#include "platform/services/preferences_store.h"
#include "platform/toolkit/material_icon.h"
#include "platform/toolkit/message_overlay.h"
#include "platform/toolkit/navigation_stack.h"
#include "platform/toolkit/tab_order.h"
#include "platform/toolkit/text_styles.h"
#include "platform/toolkit/top_bar.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The two accents tell the document cards apart; the info and demo colours are fixed values that
// do not follow the theme, which is why they are applied once when those cards are built and not
// in refresh().
constexpr QRgb kFirstAccent = 0xFF2196F3;
constexpr QRgb kSecondAccent = 0xFF4CAF50;
constexpr QRgb kInfoBackground = 0xFFE3F2FD;
constexpr QRgb kInfoForeground = 0xFF0D47A1;
constexpr QRgb kDemoBackground = 0xFFE8F5E9;
constexpr QRgb kDemoTile = 0xFFC8E6C9;
constexpr QRgb kDemoForeground = 0xFF1B5E20;
// The cards keep their light backgrounds in the dark theme too, so their texts stay dark.
constexpr QRgb kCardText = 0xDD000000;

} // namespace

// Members are initialised in the order the header declares them, and two spots rely on it:
// services_ comes before the buttons that read its settings (the parameter has been moved from by
// then), and viewRow_ comes before the two view buttons that take it as parent. Moving these
// declarations would hand out uninitialised members.
HomeScreen::HomeScreen(Services services, HomePages *pages, QWidget *parent)
    : QWidget(parent), services_(std::move(services)), pages_(pages), topBar_(new TopBar(this)),
      appearanceButton_(new AppearanceButton(services_.settings.theme(), this)),
      languageMenu_(new LanguageMenu(services_.settings.locale(), this)),
      clearButton_(new QToolButton(this)), heading_(new QLabel(this)),
      subheading_(new QLabel(this)),
      firstCard_(
          new DocumentSelectionCard(QStringLiteral("picture_as_pdf"), QColor(kFirstAccent), this)),
      secondCard_(
          new DocumentSelectionCard(QStringLiteral("picture_as_pdf"), QColor(kSecondAccent), this)),
      compareButton_(new QPushButton(this)), viewRow_(new QWidget(this)),
      viewFirstButton_(new QPushButton(viewRow_)), viewSecondButton_(new QPushButton(viewRow_)),
      recentSection_(new RecentComparisonsSection(this))
{
    setObjectName(QStringLiteral("homeScreen"));
    setProperty("page", true);
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);

    topBar_->setObjectName(QStringLiteral("topBar"));
    appearanceButton_->setObjectName(QStringLiteral("appearanceButton"));
    languageMenu_->setObjectName(QStringLiteral("languageMenu"));
    clearButton_->setObjectName(QStringLiteral("clearSelectionButton"));
    clearButton_->setAutoRaise(true);
    topBar_->addActionWidget(appearanceButton_);
    topBar_->addActionWidget(languageMenu_);
    topBar_->addActionWidget(clearButton_);
    connect(clearButton_, &QToolButton::clicked, this, &HomeScreen::clearSelection);

    heading_->setObjectName(QStringLiteral("homeHeading"));
    heading_->setProperty("textStyle", QStringLiteral("headline"));
    heading_->setAlignment(Qt::AlignCenter);
    heading_->setWordWrap(true);
    subheading_->setObjectName(QStringLiteral("homeSubheading"));
    subheading_->setProperty("secondary", true);
    subheading_->setAlignment(Qt::AlignCenter);
    subheading_->setWordWrap(true);

    firstCard_->setObjectName(QStringLiteral("firstDocumentCard"));
    secondCard_->setObjectName(QStringLiteral("secondDocumentCard"));
    connect(firstCard_, &TappableFrame::tapped, this, &HomeScreen::pickFirstDocument);
    connect(secondCard_, &TappableFrame::tapped, this, &HomeScreen::pickSecondDocument);
    // The flag says which card received the drop. It matters for a single file only: two files
    // dropped on the second card still fill the first slot with the first file and the second slot
    // with the second.
    connect(firstCard_, &DocumentSelectionCard::pdfsDropped, this,
            [this](const QStringList &files) { dropFiles(true, files); });
    connect(secondCard_, &DocumentSelectionCard::pdfsDropped, this,
            [this](const QStringList &files) { dropFiles(false, files); });

    compareButton_->setObjectName(QStringLiteral("compareButton"));
    compareButton_->setMinimumHeight(52);
    QFont bold = compareButton_->font();
    bold.setBold(true);
    compareButton_->setFont(bold);
    connect(compareButton_, &QPushButton::clicked, this, &HomeScreen::startComparison);

    viewFirstButton_->setObjectName(QStringLiteral("viewFirstButton"));
    viewSecondButton_->setObjectName(QStringLiteral("viewSecondButton"));
    // Both view buttons sit in one row widget, so refresh() shows or hides them with a single
    // call. The equal stretch of 1 keeps them the same width.
    auto *viewLayout = new QHBoxLayout(viewRow_);
    viewLayout->setContentsMargins(0, 0, 0, 0);
    viewLayout->setSpacing(12);
    for (QPushButton *button : {viewFirstButton_, viewSecondButton_}) {
        button->setProperty("variant", QStringLiteral("outlined"));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        viewLayout->addWidget(button, 1);
    }
    // The title is taken at the tap, so a viewer opened after a language change
    // carries the new language's title.
    connect(viewFirstButton_, &QPushButton::clicked, this, [this] {
        // The slots are optionals and are dereferenced below, so the check has to come first even
        // though the row is hidden until both are filled.
        if (bothSelected())
            viewDocument(*state_.firstDocument, state_.firstDocumentName.value_or(QString()),
                         AppStrings::firstPdf());
    });
    connect(viewSecondButton_, &QPushButton::clicked, this, [this] {
        if (bothSelected())
            viewDocument(*state_.secondDocument, state_.secondDocumentName.value_or(QString()),
                         AppStrings::secondPdf());
    });

    recentSection_->setObjectName(QStringLiteral("recentComparisons"));
    connect(recentSection_, &RecentComparisonsSection::clearRequested, this,
            &HomeScreen::clearHistory);
    connect(recentSection_, &RecentComparisonsSection::entryTapped, this,
            &HomeScreen::reopenComparison);
    connect(recentSection_, &RecentComparisonsSection::removeRequested, this,
            &HomeScreen::removeFromHistory);

    // The info and demo cards need no members, because later updates touch just the labels inside
    // them. The object names set here must match the "#howItWorksCard" and "#demoCard" selectors
    // in the build methods, or the cards lose their background.
    auto *infoCard = new QFrame(this);
    infoCard->setObjectName(QStringLiteral("howItWorksCard"));
    buildInfoCard(infoCard);
    auto *demoCard = new TappableFrame(this);
    demoCard->setObjectName(QStringLiteral("demoCard"));
    buildDemoCard(demoCard);
    connect(demoCard, &TappableFrame::tapped, this, &HomeScreen::openAnnotationDemo);

    // Created without a parent because setWidget() below hands it to the scroll area. Adding the
    // cards to its layout also moves them from the screen to this widget, so they scroll with it.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(heading_);
    column->addWidget(subheading_);
    column->addSpacing(8);
    column->addWidget(firstCard_);
    column->addWidget(secondCard_);
    column->addSpacing(8);
    column->addWidget(compareButton_);
    column->addWidget(viewRow_);
    column->addSpacing(8);
    column->addWidget(recentSection_);
    column->addWidget(infoCard);
    column->addWidget(demoCard);
    // Takes up the spare height in a tall window, so the cards stay together at the top and are
    // not spread out.
    column->addStretch(1);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("homeScroll"));
    scroll->setProperty("transparent", true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(
        Qt::NoFocus); // Tab goes to the cards and buttons, not the invisible pane
    // The content follows the width of the viewport, which lets the word-wrapped labels break to
    // fit. This is what makes it possible to do without a horizontal scroll bar.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(topBar_);
    layout->addWidget(scroll, 1);

    // A language or theme change goes through the same refresh() as a change of state, so texts
    // and tinted icons are renewed without rebuilding the page.
    services_.settings.subscribeLocale(this, [this] { refresh(); });
    services_.settings.subscribeTheme(this, [this] { refresh(); });
    // Must come after buildInfoCard() and buildDemoCard(): refresh() writes to labels that are
    // null until those have run. The history is read later, from the event loop, so this first
    // pass shows the page without recent entries.
    refresh();
    loadRecentComparisons();
}

// Tells whether both slots hold a path, not whether the files can be opened. A chosen file with a
// problem still counts here.
bool HomeScreen::bothSelected() const
{
    return state_.firstDocument.has_value() && state_.secondDocument.has_value();
}

bool HomeScreen::fileExists(const QString &path) const
{
    // Without a file access (a test's screen) no file is taken for missing.
    return !services_.fileAccess || services_.fileAccess->exists(path);
}

// The guard for steps that run later than the action that started them, such as a chooser result
// or a history reload. The cast is needed because QPointer<QWidget> takes a non-const pointer;
// nothing is changed through it here.
bool HomeScreen::stillShown() const
{
    return NavigationStack::stillShown(QPointer<QWidget>(const_cast<HomeScreen *>(this)));
}

void HomeScreen::pickFirstDocument()
{
    pickDocument(Slot::first);
}

void HomeScreen::pickSecondDocument()
{
    pickDocument(Slot::second);
}

// The chooser answers through a callback, and the slot is written there and not before. A
// cancelled or failed choice therefore leaves the earlier selection in place.
void HomeScreen::pickDocument(Slot slot)
{
    // Becomes null when the screen is destroyed, so a chooser that answers after that finds
    // nothing to update. A plain captured "this" would dangle.
    QPointer<HomeScreen> self(this);
    // Shared by the two ways a choice can fail: an error reported in the result, and an exception
    // thrown while the chooser is being started.
    const auto fail = [self](const QString &error) {
        if (self && self->stillShown())
            MessageOverlay::show(self, AppStrings::errorSelectingPdf(error),
                                 QColor(MessageOverlay::Red), 3000);
    };
    const auto done = [self, slot, fail](const FileChooser::Result &result) {
        if (!self || !self->stillShown())
            return;
        // Tested before the empty list, since a failed result may carry no files either and would
        // otherwise pass silently as a cancelled choice.
        if (!result.error.isEmpty()) {
            fail(result.error);
            return;
        }
        if (result.files.isEmpty())
            return; // cancelled
        // One slot takes one file, so further files in the result are ignored.
        const PickedFile &file = result.files.first();
        State &s = self->state_;
        if (slot == Slot::first) {
            s.firstDocument = file.path;
            s.firstDocumentName = file.name;
        } else {
            s.secondDocument = file.path;
            s.secondDocumentName = file.name;
        }
        self->refresh();
        MessageOverlay::show(self,
                             slot == Slot::first ? AppStrings::firstPdfSelected(file.name)
                                                 : AppStrings::secondPdfSelected(file.name),
                             QColor(MessageOverlay::Green), 2000);
    };
    // Catches what is thrown during the call itself. The missing chooser is turned into an
    // exception so that it ends in the same message as a chooser that fails to start.
    try {
        const auto &chooser = services_.fileChooser;
        if (!chooser)
            throw std::runtime_error("no file chooser is available");
        chooser->pickFile(this, {QStringLiteral("pdf")}, done);
    } catch (const std::exception &e) {
        fail(QString::fromUtf8(e.what()));
    }
}

// Empties the selection and leaves the recent list alone. The refresh then hides the clear button
// and the view row and disables Compare, as they depend on both slots being filled.
void HomeScreen::clearSelection()
{
    state_.firstDocument.reset();
    state_.secondDocument.reset();
    state_.firstDocumentName.reset();
    state_.secondDocumentName.reset();
    refresh();
}

void HomeScreen::startComparison()
{
    // The Compare button is disabled in this case, but the method is public and dereferences both
    // slots below, so it checks for itself.
    if (!bothSelected()) {
        MessageOverlay::show(this, AppStrings::selectBothPdfs(), QColor(MessageOverlay::Orange),
                             4000);
        return;
    }
    const QString firstName = state_.firstDocumentName.value_or(QString());
    const QString secondName = state_.secondDocumentName.value_or(QString());
    // The history write is started before the page opens, so that the place reported on leaving
    // has an entry with the same two paths to go into.
    saveComparisonToHistory(firstName, secondName, *state_.firstDocument, *state_.secondDocument);
    openComparison(*state_.firstDocument, *state_.secondDocument, firstName, secondName);
}

// Common end of startComparison() and reopenComparison(). The first passes no place, so the page
// opens without one being restored; the second passes the place stored in the entry, if it has
// one.
void HomeScreen::openComparison(const QString &first, const QString &second,
                                const QString &firstName, const QString &secondName,
                                const std::optional<ComparisonPlace> &place)
{
    // Checked before the page is built, so no page is created that nothing would show or own.
    NavigationStack *stack = NavigationStack::of(this);
    if (!stack || !pages_)
        return;
    ComparisonWorkspace *page = pages_->comparison(first, second, firstName, secondName);
    if (place)
        page->restorePlace(*place);
    QPointer<HomeScreen> self(this);
    // Where the user leaves it goes into its history entry, also when the window closes.
    connect(page, &ComparisonWorkspace::leaving, QCoreApplication::instance(),
            [self, store = services_.preferences, first, second](const ComparisonPlace &here) {
                // The store is captured as a shared pointer and the paths as copies, and the
                // connection's context is the application object. Together they let the place be
                // written even when the home screen is already gone.
                if (!store)
                    return;
                // The application is the context here too, so the completion does not hang on this
                // screen's lifetime. The screen is needed for the reload alone, hence the check of
                // self inside.
                ComparisonHistory::savePlace(*store, first, second, here,
                                             QCoreApplication::instance(), [self](bool) {
                                                 if (self)
                                                     self->loadRecentComparisons();
                                             });
            });
    // The reload here may come in addition to the one after savePlace(). That does no harm, since
    // each reload replaces the list and does not add to it.
    stack->push(page, [self] {
        if (self)
            self->loadRecentComparisons();
    });
}

// Opens one file by itself and leaves both the selection and the history as they are. Without a
// navigation stack or page builder it does nothing.
void HomeScreen::viewDocument(const QString &file, const QString &fileName, const QString &title)
{
    NavigationStack *stack = NavigationStack::of(this);
    if (!stack || !pages_)
        return;
    stack->push(pages_->documentViewer(file, fileName, title));
}

void HomeScreen::openAnnotationDemo()
{
    NavigationStack *stack = NavigationStack::of(this);
    if (!stack || !pages_)
        return;
    stack->push(pages_->demonstration());
}

void HomeScreen::loadRecentComparisons()
{
    // Resumes after the current event like every other asynchronous step, so a
    // screen that is being pushed is on its stack by then.
    QTimer::singleShot(0, this, [this] {
        // The screen may have been left between the request and this moment. The list then stays
        // as last loaded, and a later call reads it again.
        if (!stillShown())
            return;
        QList<RecentComparison> entries;
        // Without a store the list stays empty, and refresh() hides the whole section.
        if (services_.preferences)
            entries = ComparisonHistory::load(*services_.preferences);
        state_.recentComparisons = entries;
        refresh();
    });
}

void HomeScreen::saveComparisonToHistory(const QString &firstName, const QString &secondName,
                                         const QString &firstPath, const QString &secondPath)
{
    // The values follow the member order of RecentComparison, paths before names, while the
    // parameters have names before paths. All of them are QString, so a mix-up would compile. No
    // place is given: a new entry has none until the comparison is left.
    const RecentComparison entry{
        firstPath, secondPath, firstName, secondName,
        RecentComparison::formatTimestamp(std::chrono::system_clock::now())};
    // The flag passed to the callback is not read; the list is loaded again either way, so it
    // shows what the store really holds.
    if (services_.preferences)
        ComparisonHistory::save(*services_.preferences, entry, this,
                                [this](bool) { loadRecentComparisons(); });
}

void HomeScreen::clearHistory()
{
    if (services_.preferences)
        ComparisonHistory::clear(*services_.preferences, this, [this] { loadRecentComparisons(); });
    else
        loadRecentComparisons();
}

void HomeScreen::reopenComparison(const RecentComparison &entry)
{
    // Both files are checked before anything is changed. If path1 exists and path2 does not, the
    // message names path2, the method returns, and the current selection stays as it was.
    for (const QString &path : {entry.path1, entry.path2}) {
        if (!fileExists(path)) {
            MessageOverlay::show(
                this, AppStrings::namedFileNoLongerExists(QDir::toNativeSeparators(path)),
                QColor(MessageOverlay::Red), 4000);
            return;
        }
    }
    state_.firstDocument = entry.path1;
    state_.secondDocument = entry.path2;
    state_.firstDocumentName = entry.name1;
    state_.secondDocumentName = entry.name2;
    refresh();
    // Calls openComparison() directly and not startComparison(), which would save a new entry
    // without a place. This way the stored place reaches the page.
    openComparison(entry.path1, entry.path2, entry.name1, entry.name2, entry.place);
}

void HomeScreen::removeFromHistory(const RecentComparison &entry)
{
    if (services_.preferences)
        ComparisonHistory::remove(*services_.preferences, entry, this,
                                  [this](bool) { loadRecentComparisons(); });
}

// Can be called at any time after construction and as often as needed, as it sets each value
// afresh from state_, the current language and the palette. Code that changes state_ has to call
// it, because nothing watches the state.
void HomeScreen::refresh()
{
    const bool both = bothSelected();
    // Read on each call and not kept, so that icons drawn after a theme change take the new
    // colours.
    const QColor onSurface = palette().color(QPalette::WindowText);

    topBar_->setTitle(AppStrings::appTitle());
    appearanceButton_->refresh();
    languageMenu_->refresh();
    clearButton_->setVisible(both);
    clearButton_->setToolTip(AppStrings::clearSelectionTooltip());
    clearButton_->setIcon(MaterialIcon::icon(QStringLiteral("clear_all"), onSurface));

    heading_->setText(AppStrings::homeHeading());
    subheading_->setText(AppStrings::homeSubheading());
    // A chosen file that opening would refuse says why on its card, before Compare is pressed.
    const auto problemOf = [](const std::optional<QString> &path) -> QString {
        // Both an empty slot and a file without a problem give an empty text, so the card gets a
        // message just when there is something to tell.
        if (!path)
            return {};
        const tandrel::LoadProblem problem = OutsideFiles::problem(*path);
        return problem == tandrel::LoadProblem::None
                   ? QString()
                   : PdfViewerTexts::current().loadProblem(problem);
    };
    firstCard_->setContent(AppStrings::firstPdf(), state_.firstDocumentName,
                           problemOf(state_.firstDocument));
    secondCard_->setContent(AppStrings::secondPdf(), state_.secondDocumentName,
                            problemOf(state_.secondDocument));

    compareButton_->setText(AppStrings::compareButton());
    compareButton_->setIcon(MaterialIcon::icon(
        QStringLiteral("compare_arrows"), palette().color(QPalette::HighlightedText),
        palette().color(QPalette::Disabled, QPalette::ButtonText)));
    compareButton_->setEnabled(both);

    viewRow_->setVisible(both);
    const QIcon viewIcon =
        MaterialIcon::icon(QStringLiteral("visibility"), palette().color(QPalette::Highlight));
    viewFirstButton_->setText(AppStrings::viewFirstButton());
    viewFirstButton_->setIcon(viewIcon);
    viewSecondButton_->setText(AppStrings::viewSecondButton());
    viewSecondButton_->setIcon(viewIcon);

    recentSection_->setVisible(!state_.recentComparisons.isEmpty());
    // The section gets the check as a function, so it can ask about each path without knowing the
    // file access service.
    recentSection_->setEntries(state_.recentComparisons,
                               [this](const QString &path) { return fileExists(path); });

    infoHeading_->setText(AppStrings::howItWorksHeading());
    // One label holds the three steps. It is set to plain text, where a newline starts a new line;
    // rich text would fold it into a space.
    infoText_->setText(AppStrings::howItWorksStep1() + QLatin1Char('\n') +
                       AppStrings::howItWorksStep2() + QLatin1Char('\n') +
                       AppStrings::howItWorksStep3());
    demoTitle_->setText(AppStrings::demoCardTitle());
    demoSubtitle_->setText(AppStrings::demoCardSubtitle());

    // Tab follows the screen: the top bar from its start to its end, then the page from top
    // to bottom. Again whenever the history's rows were made anew.
    if (const QList<QWidget *> stops = TabOrder::focusable({this}); stops != tabStops_) {
        // Chaining is skipped while the focusable widgets are the same as last time, which is the
        // usual case for a text or icon update. The remembered pointers are compared and not
        // dereferenced, as rows they point to may have been deleted.
        TabOrder::chain({this});
        tabStops_ = stops;
    }
}

// Creates the labels without heading or body text; refresh() fills those in, so a language change
// needs no rebuilding.
void HomeScreen::buildInfoCard(QWidget *card)
{
    card->setProperty("card", true);
    card->setAttribute(Qt::WA_StyledBackground);
    // The selector limits the background to the card itself; without it the labels inside would
    // inherit the rule. The result reads "#howItWorksCard { background: #e3f2fd; }".
    card->setStyleSheet(
        QStringLiteral("#howItWorksCard { background: %1; }").arg(QColor(kInfoBackground).name()));
    infoIcon_ = new QLabel(card);
    // The device pixel ratio is passed along so that the icon can be drawn sharp on high-density
    // screens.
    infoIcon_->setPixmap(MaterialIcon::pixmap(QStringLiteral("info"), QColor(kInfoForeground), 22,
                                              devicePixelRatioF()));
    infoHeading_ = makeBoldLabel(card);
    infoHeading_->setObjectName(QStringLiteral("howItWorksHeading"));
    infoHeading_->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(kInfoForeground).name()));
    infoText_ = new QLabel(card);
    infoText_->setObjectName(QStringLiteral("howItWorksText"));
    infoText_->setTextFormat(Qt::PlainText);
    infoText_->setWordWrap(true);
    infoText_->setStyleSheet(
        QStringLiteral("color: %1;").arg(QColor(kCardText).name(QColor::HexArgb)));

    auto *headingRow = new QHBoxLayout;
    headingRow->setSpacing(8);
    headingRow->addWidget(infoIcon_);
    headingRow->addWidget(infoHeading_, 1);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    column->addLayout(headingRow);
    column->addWidget(infoText_);
}

void HomeScreen::buildDemoCard(TappableFrame *card)
{
    card->setProperty("card", true);
    card->setStyleSheet(
        QStringLiteral("#demoCard { background: %1; }").arg(QColor(kDemoBackground).name()));
    auto *tile = new QLabel(card);
    // The icon of 28 is centred in the tile of 48, which leaves 10 on each side.
    tile->setFixedSize(48, 48);
    tile->setAlignment(Qt::AlignCenter);
    tile->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 12px;").arg(QColor(kDemoTile).name()));
    tile->setPixmap(MaterialIcon::pixmap(QStringLiteral("science"), QColor(kDemoForeground), 28,
                                         devicePixelRatioF()));
    demoTitle_ = makeBoldLabel(card);
    demoTitle_->setObjectName(QStringLiteral("demoTitle"));
    demoSubtitle_ = new QLabel(card);
    demoSubtitle_->setObjectName(QStringLiteral("demoSubtitle"));
    demoSubtitle_->setTextFormat(Qt::PlainText);
    demoSubtitle_->setWordWrap(true);
    QFont small = demoSubtitle_->font();
    // Scales the label's own font, so the subtitle keeps its proportion to the user's font size:
    // 10 points become 8.5.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    demoSubtitle_->setFont(small);
    const QString text = QStringLiteral("color: %1;").arg(QColor(kCardText).name(QColor::HexArgb));
    demoTitle_->setStyleSheet(text);
    demoSubtitle_->setStyleSheet(text);
    auto *arrow = new QLabel(card);
    arrow->setPixmap(MaterialIcon::pixmap(QStringLiteral("arrow_forward"), QColor(kDemoForeground),
                                          20, devicePixelRatioF()));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(demoTitle_);
    texts->addWidget(demoSubtitle_);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);
    row->addWidget(tile);
    // The texts take the spare width, which keeps the tile at the start of the row and the arrow
    // at its end.
    row->addLayout(texts, 1);
    row->addWidget(arrow);
}
