/*
 * Shows one AnnotationState as a page with four exchangeable views: loading, error, list and
 * empty. The constructor builds all the views without their texts, and refresh() then fills in and
 * selects the one that fits the state. User actions do not touch the views directly; they call the
 * state, whose changed() signal leads back to refresh(). Answers to adding and deleting only close
 * the dialog and show messages. They arrive later, so they hold the page and the dialog through
 * QPointer.
 */
#include "app/demo/annotation_test_screen.h"

#include "app/core/app_strings.h"
#include "app/demo/add_test_annotation_dialog.h"
#include "app/demo/annotation_card.h"
#include "app/demo/annotation_state.h"
#include "app/demo/annotations_log.h"
#include "app/demo/statistics_card.h"
#include "app/settings/settings_scope.h"
#include "platform/toolkit/floating_action_button.h"
#include "platform/toolkit/material_icon.h"
#include "platform/toolkit/message_overlay.h"
#include "platform/toolkit/navigation_stack.h"
#include "platform/toolkit/plain_text.h"
#include "platform/toolkit/top_bar.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr QRgb errorRed = 0xFFF44336;
constexpr QRgb grey = 0xFF9E9E9E;
constexpr int messageMilliseconds = 4000;

QLabel *centredLabel(QWidget *parent, const QString &objectName)
{
    // The error text carries the store's message, which may hold a file path: never markup.
    QLabel *label = PlainText::label(QString(), parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

QString colorRule(QRgb color)
{
    // name() yields #rrggbb without the alpha, so 0xFF9E9E9E becomes "color: #9e9e9e;".
    return QStringLiteral("color: %1;").arg(QColor::fromRgba(color).name());
}

// A page area that centres its content column.
QWidget *centredColumn(QWidget *parent, const QString &objectName, QVBoxLayout **column)
{
    // Only the stretch above the content is added here. The caller adds its widgets and then a
    // second stretch below them; without that one the content would sink to the bottom.
    auto *view = new QWidget(parent);
    view->setObjectName(objectName);
    *column = new QVBoxLayout(view);
    (*column)->setContentsMargins(32, 32, 32, 32);
    (*column)->setSpacing(16);
    (*column)->addStretch(1);
    return view;
}

} // namespace

AnnotationTestScreen::AnnotationTestScreen(std::shared_ptr<AnnotationState> annotations,
                                           const SettingsScope &settings, QWidget *parent)
    : QWidget(parent), topBar_(new TopBar(this)), reload_(new QToolButton(this)),
      body_(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("annotationTestScreen"));
    setProperty("page", true);
    // A plain QWidget subclass does not paint a style sheet background unless this attribute is
    // set.
    setAttribute(Qt::WA_StyledBackground, true);

    topBar_->setBackVisible(true);
    reload_->setObjectName(QStringLiteral("reloadButton"));
    reload_->setAutoRaise(true);
    reload_->setIconSize(QSize(24, 24));
    topBar_->addActionWidget(reload_);
    connect(topBar_, &TopBar::backRequested, this, [this] {
        // The page may stand outside a navigation stack; going back then does nothing.
        if (NavigationStack *stack = NavigationStack::of(this))
            stack->popPage(this);
    });
    connect(reload_, &QToolButton::clicked, this, &AnnotationTestScreen::reload);

    // All four views must exist before the first refresh(), which uses their widgets without a
    // null check.
    buildLoadingView();
    buildErrorView();
    buildListView();
    buildEmptyView();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topBar_);
    column->addWidget(body_, 1);

    // Kept out of the layout so that it can float. It is created after body_, and later siblings
    // are stacked above earlier ones.
    fab_ = new FloatingActionButton(QIcon(), QString(), this);
    fab_->setObjectName(QStringLiteral("addAnnotationFab"));
    connect(fab_, &QPushButton::clicked, this, &AnnotationTestScreen::openAddDialog);

    // Texts follow the language while the page is shown, icon colours the palette, which the
    // theme replaces.
    settings.subscribeLocale(this, [this] { refresh(); });
    settings.subscribeTheme(this, [this] { refresh(); });

    // refresh() dereferences the state without a check, so no refresh may run before this
    // assignment.
    state_.annotations = std::move(annotations);
    connect(state_.annotations.get(), &AnnotationState::changed, this,
            &AnnotationTestScreen::refresh);
    // Fills the bar and button texts. A fresh state is not loading yet, so this picks the empty
    // view, but loadAnnotations() emits changed() before it returns and the loading view replaces
    // it before control is back in the event loop.
    refresh();
    // Not awaited: the loading view shows until the state reports the result.
    state_.annotations->loadAnnotations(state_.pdfId);
}

AnnotationTestScreen::~AnnotationTestScreen()
{
    // The state may outlive this page in a pending continuation; it must not call
    // back into a half-destroyed page.
    if (state_.annotations)
        state_.annotations->disconnect(this);
}

void AnnotationTestScreen::buildLoadingView()
{
    QVBoxLayout *column;
    loadingView_ = centredColumn(body_, QStringLiteral("loadingView"), &column);
    auto *progress = new QProgressBar(loadingView_);
    progress->setObjectName(QStringLiteral("loadingIndicator"));
    // An equal minimum and maximum of 0 turns the bar into a busy indicator without a percentage.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedWidth(160);
    loadingText_ = centredLabel(loadingView_, QStringLiteral("loadingText"));
    column->addWidget(progress, 0, Qt::AlignHCenter);
    column->addWidget(loadingText_);
    column->addStretch(1);
    body_->addWidget(loadingView_);
}

void AnnotationTestScreen::buildErrorView()
{
    QVBoxLayout *column;
    errorView_ = centredColumn(body_, QStringLiteral("errorView"), &column);
    errorIcon_ = centredLabel(errorView_, QStringLiteral("errorIcon"));
    errorText_ = centredLabel(errorView_, QStringLiteral("errorText"));
    errorText_->setStyleSheet(colorRule(errorRed));
    // Lets the user select the failure text and copy it.
    errorText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    retry_ = new QPushButton(errorView_);
    retry_->setObjectName(QStringLiteral("retryButton"));
    connect(retry_, &QPushButton::clicked, this, &AnnotationTestScreen::reload);
    column->addWidget(errorIcon_);
    column->addWidget(errorText_);
    column->addWidget(retry_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    body_->addWidget(errorView_);
}

void AnnotationTestScreen::buildListView()
{
    listView_ = new QWidget(body_);
    listView_->setObjectName(QStringLiteral("listView"));
    auto *column = new QVBoxLayout(listView_);
    column->setContentsMargins(16, 16, 16, 0);
    column->setSpacing(8);
    statistics_ = new StatisticsCard(listView_);
    column->addWidget(statistics_);

    auto *scroll = new QScrollArea(listView_);
    scroll->setObjectName(QStringLiteral("annotationList"));
    scroll->setAccessibleName(AppStrings::testListName());
    scroll->setProperty("transparent", true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The card widget takes the viewport's width, which is why the horizontal bar can stay off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *cards = new QWidget(scroll);
    cardColumn_ = new QVBoxLayout(cards);
    // Room at the end so the floating button never hides the last card.
    cardColumn_->setContentsMargins(0, 0, 0, 88);
    cardColumn_->setSpacing(8);
    // Takes up the spare height so that a few cards stay at the top. rebuildCards() relies on this
    // being the last item of the column.
    cardColumn_->addStretch(1);
    scroll->setWidget(cards);
    column->addWidget(scroll, 1);
    body_->addWidget(listView_);
}

void AnnotationTestScreen::buildEmptyView()
{
    QVBoxLayout *column;
    emptyView_ = centredColumn(body_, QStringLiteral("emptyView"), &column);
    emptyIcon_ = centredLabel(emptyView_, QStringLiteral("emptyIcon"));
    emptyText_ = centredLabel(emptyView_, QStringLiteral("emptyText"));
    emptyHint_ = centredLabel(emptyView_, QStringLiteral("emptyHint"));
    QFont larger = emptyText_->font();
    larger.setPointSizeF(larger.pointSizeF() * 1.3);
    emptyText_->setFont(larger);
    emptyText_->setStyleSheet(colorRule(grey));
    emptyHint_->setStyleSheet(colorRule(grey));
    emptyAdd_ = new QPushButton(emptyView_);
    emptyAdd_->setObjectName(QStringLiteral("emptyAddButton"));
    connect(emptyAdd_, &QPushButton::clicked, this, &AnnotationTestScreen::openAddDialog);
    column->addWidget(emptyIcon_);
    column->addWidget(emptyText_);
    column->addWidget(emptyHint_);
    column->addWidget(emptyAdd_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    body_->addWidget(emptyView_);
}

// Brings the page in line with the state, the language and the palette, and may be called at any
// time after construction. The views are tested in a fixed order: loading, error, list, empty. A
// failed deletion with three annotations loaded therefore shows the error view, not the three
// cards.
void AnnotationTestScreen::refresh()
{
    const AnnotationState &state = *state_.annotations;
    // The pixmaps are drawn for the screen's pixel ratio; the buttons take a QIcon and need no
    // ratio here.
    const qreal dpr = devicePixelRatioF();
    // Retry and the empty view's button are filled buttons: content in onPrimary.
    const QColor onFilled = palette().color(QPalette::HighlightedText);

    topBar_->setTitle(AppStrings::testScreenTitle());
    topBar_->backButton()->setToolTip(AppStrings::backTooltip());
    reload_->setIcon(MaterialIcon::icon(QStringLiteral("refresh"), palette().buttonText().color()));
    reload_->setToolTip(AppStrings::reloadTooltip());
    // Prevents a second load from this button while one is running.
    reload_->setEnabled(!state.isLoading());
    fab_->setIcon(MaterialIcon::icon(QStringLiteral("add"), palette().buttonText().color()));
    fab_->setText(AppStrings::addAnnotationButton());

    if (state.isLoading()) {
        loadingText_->setText(AppStrings::loadingAnnotations());
        body_->setCurrentWidget(loadingView_);
    } else if (state.errorMessage()) {
        errorIcon_->setPixmap(
            MaterialIcon::pixmap(QStringLiteral("error"), QColor::fromRgba(errorRed), 64, dpr));
        errorText_->setText(AppStrings::testErrorText(*state.errorMessage()));
        retry_->setIcon(MaterialIcon::icon(QStringLiteral("refresh"), onFilled));
        retry_->setText(AppStrings::retryButton());
        body_->setCurrentWidget(errorView_);
    } else if (!state.annotations().isEmpty()) {
        // Counts and cards are rebuilt from the same list in one go, so they cannot disagree.
        statistics_->setAnnotations(state.annotations());
        rebuildCards();
        body_->setCurrentWidget(listView_);
    } else {
        emptyIcon_->setPixmap(
            MaterialIcon::pixmap(QStringLiteral("inbox"), QColor::fromRgba(grey), 64, dpr));
        emptyText_->setText(AppStrings::testListEmpty());
        emptyHint_->setText(AppStrings::testListEmptyHint());
        emptyAdd_->setIcon(MaterialIcon::icon(QStringLiteral("add"), onFilled));
        emptyAdd_->setText(AppStrings::addTestAnnotation());
        body_->setCurrentWidget(emptyView_);
    }
}

void AnnotationTestScreen::rebuildCards()
{
    // The stretch at the end stays; every card before it is replaced.
    while (cardColumn_->count() > 1) {
        // takeAt() hands the layout item to the caller. Deleting the item further down does not
        // delete its widget, so the card needs its own deleteLater().
        QLayoutItem *item = cardColumn_->takeAt(0);
        if (QWidget *card = item->widget()) {
            // The card lives on as a child until the event loop deletes it; hidden, it does not
            // show among the new cards in the meantime.
            card->hide();
            // A card may be rebuilt away from inside its own button's click.
            card->deleteLater();
        }
        delete item;
    }
    int position = 0;
    for (const PDFAnnotation &annotation : state_.annotations->annotations()) {
        auto *card = new AnnotationCard(annotation, cardColumn_->parentWidget());
        connect(card, &AnnotationCard::deleteRequested, this,
                &AnnotationTestScreen::deleteAnnotation);
        // Inserting at 0, 1, 2 and so on keeps the order of the list and pushes the stretch along:
        // after three cards it sits at index 3.
        cardColumn_->insertWidget(position++, card);
    }
}

void AnnotationTestScreen::reload()
{
    state_.annotations->loadAnnotations(state_.pdfId);
}

AddTestAnnotationDialog *AnnotationTestScreen::addDialog() const
{
    // Null before the first opening and again once the closed dialog has been deleted, since the
    // QPointer clears itself.
    return state_.dialog;
}

void AnnotationTestScreen::openAddDialog()
{
    // At most one dialog is open at a time; a further request leaves the present one as it is.
    if (state_.dialog)
        return;
    auto *dialog = new AddTestAnnotationDialog(this);
    // Deletion on close is what clears state_.dialog, and so what allows the next opening.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Capturing the bare pointer is enough: the dialog is the sender, so the connection ends with
    // it.
    connect(dialog, &AddTestAnnotationDialog::addRequested, this,
            [this, dialog] { submitDialog(dialog); });
    state_.dialog = dialog;
    // open() returns at once, unlike exec(); the input comes back through addRequested.
    dialog->open();
}

void AnnotationTestScreen::submitDialog(AddTestAnnotationDialog *dialog)
{
    // Text of blanks only counts as empty. The early return leaves the dialog open for another
    // try.
    const QString text = dialog->text().trimmed();
    if (text.isEmpty()) {
        MessageOverlay::show(this, AppStrings::enterSomeText(), QColor(MessageOverlay::Orange),
                             messageMilliseconds);
        return;
    }
    // Read now and captured by value, because the dialog may be closed before the save is
    // answered.
    const AnnotationType type = dialog->selectedType();
    // Ids are the creation time in milliseconds; two adds within one millisecond take the
    // next free one, so the second never replaces the first.
    static qint64 lastId = 0;
    // Ids also keep rising when the clock is set back: with lastId at 5000 and a clock at 4000 the
    // next id is 5001. The counter is static, so pages opened one after another share it.
    lastId = std::max(QDateTime::currentMSecsSinceEpoch(), lastId + 1);
    const PDFAnnotation annotation(QString::number(lastId), state_.pdfId, text,
                                   QColor::fromRgba(AnnotationTypes::testColor(type)), 1, type,
                                   LocalDateTime::now());
    qCDebug(lcAnnotations).noquote() << QStringLiteral("Creating test annotation: ") + text;

    // The answer can come after the page or the dialog is gone, so neither is captured as a bare
    // pointer. The state's own check covers only the state.
    const QPointer<AnnotationTestScreen> self(this);
    const QPointer<AddTestAnnotationDialog> shownDialog(dialog);
    state_.annotations->addAnnotation(
        annotation, [self, shownDialog, type](const tandrel::Result<void> &saved) {
            if (!NavigationStack::stillShown(QPointer<QWidget>(self)))
                return;
            // The state has emitted changed() by now, so the body already shows the new card or
            // the error view when the message appears.
            if (saved) {
                // The user may have closed the dialog while the save was running; the success
                // message is shown all the same.
                if (shownDialog)
                    shownDialog->accept();
                MessageOverlay::show(
                    self, AppStrings::testAnnotationAdded(AnnotationTypes::displayText(type)),
                    QColor(MessageOverlay::Green), messageMilliseconds);
            } else {
                // The dialog stays open; behind it the body shows the error view.
                MessageOverlay::show(self, AppStrings::testAnnotationAddFailed(saved.error()),
                                     QColor(MessageOverlay::Red), messageMilliseconds);
            }
        });
}

void AnnotationTestScreen::deleteAnnotation(const QString &annotationId)
{
    const QPointer<AnnotationTestScreen> self(this);
    // The id comes from a card's signal. On success the state drops the entry and emits changed(),
    // which replaces the cards, before this answer runs; it therefore uses nothing of the card.
    state_.annotations->deleteAnnotation(
        annotationId, [self](const tandrel::Result<void> &deleted) {
            // A failure shows only through the error view the
            // state change brings.
            if (deleted && NavigationStack::stillShown(QPointer<QWidget>(self)))
                MessageOverlay::show(self, AppStrings::testAnnotationDeleted(),
                                     QColor(MessageOverlay::Green), messageMilliseconds);
        });
}
