/*
 * Drives the annotation screen through its widgets, finding controls by object name, clicking them
 * and reading back the visible page, counters and messages. Each test gets a new window with a
 * navigation stack and opens the screen over the real state and repository, backed by a store the
 * test class holds. Results arrive through the event loop: a check right after an action sees the
 * loading stage, and the TRY_ macros wait for the outcome. Interface texts are global, so the test
 * that changes the language sets English again at its end.
 */
#include "app/core/app_strings.h"
#include "app/demo/add_test_annotation_dialog.h"
#include "app/demo/annotation_card.h"
#include "app/demo/annotation_repository_impl.h"
#include "app/demo/annotation_state.h"
#include "app/demo/annotation_test_screen.h"
#include "app/demo/cache_exception.h"
#include "app/demo/in_memory_annotation_local_store.h"
#include "app/shell/app_services.h"
#include "platform/services/memory_preferences_store.h"
#include "platform/toolkit/accessibility.h"
#include "platform/toolkit/message_overlay.h"
#include "platform/toolkit/navigation_stack.h"
#include "platform/toolkit/top_bar.h"
#include "tests/common/accessible_walk.h"
#include "tests/common/test_wait.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The in-memory store, except that saves can be refused as the store refuses a
// duplicate id.
class RefusingStore : public InMemoryAnnotationLocalStore
{
public:
    // Read on each save, so a test can let the screen load normally and start refusing afterwards.
    bool refuseSaves = false;

    // Only saves are overridden; loads and deletes keep the in-memory behaviour. The refusal is a
    // future that is already finished with the exception, not a throw from the call.
    QFuture<void> saveAnnotation(const AnnotationRecord &record) override
    {
        if (!refuseSaves)
            return InMemoryAnnotationLocalStore::saveAnnotation(record);
        return QtFuture::makeExceptionalFuture(std::make_exception_ptr(
            CacheException(QStringLiteral("Annotation already exists: ") + record.id())));
    }
};

// Names the page now shown: loadingView, emptyView, listView or errorView in these tests. It takes
// the first stacked widget below the screen, so adding another one there could change what it
// reads.
QString bodyView(AnnotationTestScreen *screen)
{
    return screen->findChild<QStackedWidget *>()->currentWidget()->objectName();
}

// The label must exist: findChild returns null for an unknown name and the result is used
// directly.
QString text(QWidget *root, const char *name)
{
    return root->findChild<QLabel *>(name)->text();
}

// Looks up the tile first because the label name "count" is used in more than one tile; searching
// the whole screen could read the wrong number.
QString statCount(AnnotationTestScreen *screen, const char *tile)
{
    return screen->findChild<QWidget *>(tile)->findChild<QLabel *>("count")->text();
}

} // namespace

class TestAnnotationTestScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> window_;
    // A child of `window_`, which deletes it; set anew for each test.
    NavigationStack *stack_ = nullptr;

    // What the shell hands each opening of the screen: a new state over the one store.
    std::shared_ptr<AnnotationLocalStore> store_;

    // Each call builds a new state and repository over the same `store_`, so annotations carry
    // over between openings while loading flags and errors do not. The returned pointer is valid
    // only until the page leaves the stack.
    AnnotationTestScreen *openScreen(const SettingsScope &settings = {})
    {
        auto repository = std::make_shared<AnnotationRepositoryImpl>(store_);
        auto state =
            std::make_shared<AnnotationState>(std::make_shared<SaveAnnotation>(repository),
                                              std::make_shared<GetAnnotations>(repository),
                                              std::make_shared<DeleteAnnotation>(repository));
        auto *screen = new AnnotationTestScreen(state, settings);
        stack_->push(screen);
        return screen;
    }

    // Goes from the add button to the dialog's confirm click and returns without waiting for the
    // save, so callers wait for the outcome. A failed check in here returns only from this helper,
    // not from the calling test.
    void addThroughDialog(AnnotationTestScreen *screen, const QString &content, AnnotationType type)
    {
        screen->findChild<QPushButton *>("addAnnotationFab")->click();
        AddTestAnnotationDialog *dialog = screen->addDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        dialog->textField()->setPlainText(content);
        // Chip names are "chip_" plus the type's name, for example chip_comment.
        dialog->findChild<QPushButton *>(QStringLiteral("chip_") + AnnotationTypes::name(type))
            ->click();
        QCOMPARE(dialog->selectedType(), type);
        dialog->addButton()->click();
    }

    // Returns a reference, so the fallback for a screen without an overlay is static; a local one
    // would be gone on return.
    const MessageOverlay::Message &message(QWidget *screen)
    {
        static const MessageOverlay::Message none;
        MessageOverlay *overlay = MessageOverlay::of(screen);
        return overlay ? overlay->message() : none;
    }

private Q_SLOTS:
    // Runs once, before any widget exists, so that the pages find their texts already loaded.
    void initTestCase()
    {
        AppStrings::init(AppLocalizations::load(QStringLiteral("en")));
        Accessibility::install();
    }

    // Runs before each test function, giving it an empty store. A test that needs another store
    // replaces `store_` before it opens the screen.
    void init()
    {
        store_ = std::make_shared<InMemoryAnnotationLocalStore>();
        window_ = std::make_unique<QWidget>();
        window_->resize(600, 700);
        stack_ = new NavigationStack(window_.get());
        auto *layout = new QVBoxLayout(window_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(stack_);
        stack_->push(new QWidget); // the home page stays at the bottom
        // A widget counts as visible only if its window is shown, which the isVisible() checks
        // rely on.
        window_->show();
    }

    // Destroys the window with the stack and the pages in it, also after a failed test.
    void cleanup() { window_.reset(); }

    // Opening the screen starts the load by itself. The first checks run before the event loop
    // turns, so they see the loading page with reload disabled.
    void firstOpeningLoadsThenShowsTheEmptyView()
    {
        AnnotationTestScreen *screen = openScreen();
        auto *reload = screen->findChild<QToolButton *>("reloadButton");
        QCOMPARE(bodyView(screen), QStringLiteral("loadingView"));
        QCOMPARE(text(screen, "loadingText"), QStringLiteral("Loading annotations..."));
        QVERIFY(!reload->isEnabled());
        TRY_COMPARE(bodyView(screen), QStringLiteral("emptyView"));
        QVERIFY(reload->isEnabled());
        QCOMPARE(text(screen, "emptyText"), QStringLiteral("No annotations yet"));
        QCOMPARE(reload->toolTip(), QStringLiteral("Reload"));

        reload->click();
        QCOMPARE(bodyView(screen), QStringLiteral("loadingView"));
        TRY_COMPARE(bodyView(screen), QStringLiteral("emptyView"));
    }

    void floatingButtonStaysInTheBottomRightCorner()
    {
        AnnotationTestScreen *screen = openScreen();
        auto *fab = screen->findChild<QPushButton *>("addAnnotationFab");
        QCOMPARE(fab->text(), QStringLiteral("Add Annotation"));
        for (const QSize size : {QSize(600, 700), QSize(900, 500)}) {
            window_->resize(size);
            // Resizing may take effect later, so the window size is awaited before the button's
            // place is judged.
            TRY_COMPARE(screen->window()->size(), size);
            // QRect::right() is x + width - 1, which explains the extra 1. On a page 600 wide with
            // a margin of 16, the button's right edge is at 583.
            TRY_COMPARE(fab->geometry().right(), screen->width() - 1 - 16);
            QCOMPARE(fab->geometry().bottom(), screen->height() - 1 - 16);
            QVERIFY(fab->isVisible());
        }
    }

    void dialogStartsWithHighlightSelected()
    {
        AnnotationTestScreen *screen = openScreen();
        screen->openAddDialog();
        AddTestAnnotationDialog *dialog = screen->addDialog();
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->selectedType(), AnnotationType::highlight);
        QVERIFY(dialog->textField()->toPlainText().isEmpty());
        QCOMPARE(dialog->textField()->placeholderText(), QStringLiteral("Enter text here..."));
        // The chips are exclusive: choosing one releases the other.
        auto *comment = dialog->findChild<QPushButton *>("chip_comment");
        comment->click();
        // The second click must leave the chip selected: a chosen chip cannot be switched off by
        // clicking it again.
        comment->click();
        QCOMPARE(dialog->selectedType(), AnnotationType::comment);
        QVERIFY(!dialog->findChild<QPushButton *>("chip_highlight")->isChecked());
    }

    // Text made only of spaces, tabs and line breaks counts as empty. The dialog stays, a warning
    // appears and no annotation is added.
    void blankTextKeepsTheDialogOpen()
    {
        AnnotationTestScreen *screen = openScreen();
        TRY_COMPARE(bodyView(screen), QStringLiteral("emptyView"));
        addThroughDialog(screen, QStringLiteral("  \n\t "), AnnotationType::comment);
        QCOMPARE(message(screen).text, QStringLiteral("⚠️ Please enter some text"));
        QCOMPARE(message(screen).background, QColor(MessageOverlay::Orange));
        QCOMPARE(message(screen).milliseconds, 4000);
        // Gives a save that had been started by mistake time to finish; without this the
        // empty-list check could pass too early.
        testwait::settle();
        QVERIFY(screen->addDialog() && screen->addDialog()->isVisible());
        QVERIFY(screen->annotationState()->annotations().isEmpty());
        QCOMPARE(bodyView(screen), QStringLiteral("emptyView"));
    }

    // Of the three tiles read here, only the total counts an underline; the other two cover
    // highlights and comments.
    void addingAnUnderlineRaisesOnlyTheTotal()
    {
        AnnotationTestScreen *screen = openScreen();
        TRY_COMPARE(bodyView(screen), QStringLiteral("emptyView"));
        addThroughDialog(screen, QStringLiteral("  A note  "), AnnotationType::underline);
        TRY_COMPARE(bodyView(screen), QStringLiteral("listView"));
        // Awaited on its own, since the dialog may go away later than the list appears.
        TRY_VERIFY(!screen->addDialog());
        QCOMPARE(message(screen).text, QStringLiteral("✅ Underline added!"));
        QCOMPARE(message(screen).background, QColor(MessageOverlay::Green));
        QCOMPARE(statCount(screen, "statTotal"), QStringLiteral("1"));
        QCOMPARE(statCount(screen, "statHighlights"), QStringLiteral("0"));
        QCOMPARE(statCount(screen, "statComments"), QStringLiteral("0"));

        const auto cards = screen->findChildren<AnnotationCard *>();
        QCOMPARE(cards.size(), 1);
        // Refers to data reached through the card, so it is read before the next add changes the
        // list.
        const PDFAnnotation &saved = cards.first()->annotation();
        // The spaces around "  A note  " are trimmed before saving.
        QCOMPARE(saved.text(), QStringLiteral("A note"));
        QCOMPARE(saved.pdfId(), QStringLiteral("test-pdf-123"));
        QCOMPARE(saved.colorValue(), 0xFF2196F3u);
        QCOMPARE(saved.pageNumber(), 1);
        QVERIFY(!saved.updatedAt().has_value());
        QCOMPARE(text(cards.first(), "annotationSubtitle"), QStringLiteral("Page 1 • Underline"));

        // A comment raises two tiles: the total goes from 1 to 2 and comments from 0 to 1, while
        // highlights stay at 0.
        addThroughDialog(screen, QStringLiteral("Said"), AnnotationType::comment);
        TRY_COMPARE(statCount(screen, "statTotal"), QStringLiteral("2"));
        QCOMPARE(statCount(screen, "statComments"), QStringLiteral("1"));
        QCOMPARE(statCount(screen, "statHighlights"), QStringLiteral("0"));
    }

    void annotationsSurviveReopeningAndDeletingTheLastEmptiesTheList()
    {
        AnnotationTestScreen *screen = openScreen();
        TRY_COMPARE(bodyView(screen), QStringLiteral("emptyView"));
        addThroughDialog(screen, QStringLiteral("Keep me"), AnnotationType::highlight);
        TRY_COMPARE(bodyView(screen), QStringLiteral("listView"));
        TRY_VERIFY(!screen->addDialog());

        stack_->pop();
        // The new screen has a new state, so the card it shows can only have come from the shared
        // store.
        screen = openScreen();
        TRY_COMPARE(bodyView(screen), QStringLiteral("listView"));
        QCOMPARE(statCount(screen, "statHighlights"), QStringLiteral("1"));

        auto *card = screen->findChild<AnnotationCard *>();
        QVERIFY(card);
        auto *remove = card->findChild<QToolButton *>("deleteButton");
        QCOMPARE(remove->toolTip(), QStringLiteral("Delete"));
        remove->click();
        TRY_COMPARE(bodyView(screen), QStringLiteral("emptyView"));
        QCOMPARE(message(screen).text, QStringLiteral("✅ Annotation deleted"));
        QCOMPARE(message(screen).background, QColor(MessageOverlay::Green));
    }

    void refusedAddShowsTheErrorUntilRetry()
    {
        // Held under its own type as well, because `store_` has the base type and does not offer
        // `refuseSaves`. It must be assigned before openScreen, which hands `store_` to the
        // repository.
        auto store = std::make_shared<RefusingStore>();
        store_ = store;
        AnnotationTestScreen *screen = openScreen();
        TRY_COMPARE(bodyView(screen), QStringLiteral("emptyView"));
        store->refuseSaves = true;
        addThroughDialog(screen, QStringLiteral("Twice"), AnnotationType::highlight);
        TRY_COMPARE(bodyView(screen), QStringLiteral("errorView"));
        // Only the beginning is compared, as the message ends with an id the test did not choose.
        QVERIFY(message(screen).text.startsWith(
            QStringLiteral("❌ Failed: Annotation already exists: ")));
        QCOMPARE(message(screen).background, QColor(MessageOverlay::Red));
        QVERIFY(text(screen, "errorText")
                    .startsWith(QStringLiteral("Error: Annotation already exists: ")));
        // A refused save keeps the dialog open, unlike a successful one, so the user can try again
        // or cancel.
        QVERIFY(screen->addDialog() && screen->addDialog()->isVisible());

        screen->addDialog()->cancelButton()->click();
        TRY_VERIFY(!screen->addDialog());
        // Retry loads the list again. Loads are not refused and nothing was stored, so the error
        // gives way to the empty page.
        screen->findChild<QPushButton *>("retryButton")->click();
        TRY_COMPARE(bodyView(screen), QStringLiteral("emptyView"));
    }

    void languageChangeRelabelsThePage()
    {
        // Supplies a locale setting the screen can listen to; the other tests pass an empty
        // settings scope.
        const AppServices services(std::make_shared<MemoryPreferencesStore>());
        AnnotationTestScreen *screen = openScreen(services.settings());
        TRY_COMPARE(bodyView(screen), QStringLiteral("emptyView"));
        // The application root rebinds the texts before any page hears of the change.
        AppStrings::init(AppLocalizations::load(QStringLiteral("de")));
        services.settings().locale()->setLocale(QStringLiteral("de"));
        TRY_COMPARE(text(screen, "emptyText"), QStringLiteral("Noch keine Anmerkungen"));
        QCOMPARE(screen->findChild<QToolButton *>("reloadButton")->toolTip(),
                 QStringLiteral("Neu laden"));
        // The texts are shared by the whole process, and later tests expect English.
        AppStrings::init(AppLocalizations::load(QStringLiteral("en")));
    }

    void backButtonLeavesTheScreen()
    {
        AnnotationTestScreen *screen = openScreen();
        // The home page pushed in init() plus this screen.
        QCOMPARE(stack_->depth(), 2);
        // Becomes null when the screen is destroyed, so the test can see the deletion without
        // touching the dead object. That deletion may come after the pop, hence the wait below.
        const QPointer<AnnotationTestScreen> watched(screen);
        // Leaving while the first load is still running must not touch the dead page.
        screen->findChild<TopBar *>()->backButton()->click();
        QCOMPARE(stack_->depth(), 1);
        TRY_VERIFY(!watched);
        // Lets the answer of the unfinished load arrive now, while a wrong access to the destroyed
        // page would still fail this test.
        testwait::settle();
    }

    // What a screen reader stops at has a name, without the title's emoji: the list with a
    // card, and the add dialog.
    void everyControlHasAName()
    {
        AnnotationTestScreen *screen = openScreen();
        TRY_COMPARE(bodyView(screen), QStringLiteral("emptyView"));
        addThroughDialog(screen, QStringLiteral("a note"), AnnotationType::highlight);
        TRY_COMPARE(bodyView(screen), QStringLiteral("listView"));
        testwait::settle();
        // Collects all faults of the window before judging, so one failure message lists each of
        // them on its own line.
        QStringList faults = accessiblewalk::faults(window_.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        screen->findChild<QPushButton *>("addAnnotationFab")->click();
        QVERIFY(screen->addDialog() && screen->addDialog()->isVisible());
        testwait::settle();
        // The dialog is walked from its own root, separately from the page behind it.
        faults = accessiblewalk::faults(screen->addDialog());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        screen->addDialog()->reject();
    }
};

// Needs the full widget application, unlike the tests that use only values and services.
QTEST_MAIN(TestAnnotationTestScreen)
#include "test_annotation_test_screen.moc"
