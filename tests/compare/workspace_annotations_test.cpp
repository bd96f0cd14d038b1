// Markups and the annotation panel of the comparison workspace: the remembered selection and
// the text it gives new markups, the save dialog's preview and message, the colour dialog's
// targets, the panel's rows, navigation and deletion, and recolouring a selected annotation
// so that the saved file carries the new colour.
#include "app/compare/markups/annotation_color_dialog.h"
#include "app/compare/markups/annotation_panel.h"
#include "app/compare/markups/color_swatch.h"
#include "app/compare/markups/edit_annotation_dialog.h"
#include "app/compare/markups/save_annotation_dialog.h"
#include "app/compare/workspace/comparison_workspace.h"
#include "app/compare/workspace/workspace_sync.h"
#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "app/shell/app_startup.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/services/memory_preferences_store.h"
#include "platform/toolkit/message_overlay.h"
#include "platform/toolkit/navigation_stack.h"
#include "tests/common/test_wait.h"
#include "tests/compare/suite_services.h"
#include "tests/pdfviewer/viewer_test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using tandrel::pdf::MarkupKind;
using tandrel::pdf::testing::FixturePage;

namespace {
// Word positions in the coordinates passed to the PDF fixture. wordsPdf() places the text with
// them and addMarkup() aims at the same constants, so moving a word here moves its selection with
// it.
const QPointF AlphaAt(72, 700), BetaAt(72, 600);

// The pages are alike, so the same word can be marked on page index 0, 1 or 2. open() waits for
// exactly three pages, so a change of the count here must be made there too.
QByteArray wordsPdf()
{
    QVector<FixturePage> pages(3);
    for (FixturePage &page : pages)
        page.words = {{"Alpha", AlphaAt, 12}, {"Beta", BetaAt, 12}};
    return tandrel::pdf::testing::makePdf(pages);
}

// Compares red, green and blue with a tolerance of one and ignores alpha. A PDF stores colour
// components as fractions from 0 to 1, so 138 goes out as about 0.541 and, after rounding, can
// come back one off.
bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 &&
           std::abs(a.blue() - b.blue()) <= 1;
}
} // namespace

// Each test, and each row of a data-driven one, runs between init() and cleanup() on a new stack,
// and calls open() to get a workspace over two new files. Most tests emit the viewers' signals
// themselves instead of selecting with the mouse, then drive the real buttons and dialogs by
// object name. What outlives a test is the temporary directory, the file counter in open(), the
// services and the loaded strings, which init() sets back to English.
class WorkspaceAnnotationsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void theLaterSelectionIsTheOneSaved();
    void previewIsCutAt150Units_data();
    void previewIsCutAt150Units();
    void saveNamesTheUntranslatedKind_data();
    void saveNamesTheUntranslatedKind();
    void addedMarkupsTakeTheRememberedText();
    void colourDialogWritesTheChosenTargets_data();
    void colourDialogWritesTheChosenTargets();
    void panelListsBothDocumentsInOrder();
    void deletingAsksFirst();
    void tappingARowShowsItsPage();
    void editRecoloursInPlaceAndTheSavedFileKeepsIt();
    void editOfAnotherKindStartsYellowAndCancelEndsIt();
    void buttonsGoWithTheSelectionTheyStandFor();
    void editingADeletedMarkupFailsAndSaysSo();

private:
    // The helpers report failure through their return value. A QVERIFY inside one would return
    // only from the helper and let the test run on, so callers wrap the call in QVERIFY.
    bool open();
    // The page is a zero-based index, while pageNumber(), the sync state and the texts on screen
    // count from 1: index 2 is "Page 3".
    std::shared_ptr<PdfViewerAnnotation> addMarkup(PdfViewerController *controller, MarkupKind kind,
                                                   QPointF word, int page = 0);
    // Waits for a descendant of the workspace with this class and object name to be visible, and
    // gives null if that does not happen in time. It needs a workspace, so open() must come first.
    template <class T> T *dialog(const char *name) const
    {
        T *found = nullptr;
        const bool shown = testwait::until([&] {
            found = workspace_->findChild<T *>(QLatin1String(name));
            return found && found->isVisible();
        });
        // At a time-out found may still point to a hidden dialog, so the result depends on shown
        // and not on the pointer.
        return shown ? found : nullptr;
    }
    // Looks once, without waiting, through all descendants; both the class and the name must
    // match, otherwise the result is null. Use dialog() for what appears later.
    template <class T> T *part(QObject *in, const QString &name) const
    {
        return in->findChild<T *>(name);
    }
    MessageOverlay::Message message() const;

    // One directory for the whole run, removed with its files when the test object is destroyed.
    QTemporaryDir dir_;
    std::unique_ptr<NavigationStack> stack_;
    // Set by open() and handed to the stack; cleanup() clears it and never deletes it directly.
    ComparisonWorkspace *workspace_ = nullptr;
};

void WorkspaceAnnotationsTest::initTestCase()
{
    // A failure here ends the run before any test, since every open() writes its files into this
    // directory.
    QVERIFY(dir_.isValid());
}

void WorkspaceAnnotationsTest::init()
{
    // Loaded anew for each test because saveNamesTheUntranslatedKind() switches the language, and
    // the other tests compare English texts.
    AppStrings::init(AppLocalizations::load(QStringLiteral("en")));
    stack_ = std::make_unique<NavigationStack>();
    stack_->push(new QWidget);
    stack_->resize(1200, 800);
    // A widget counts as visible only when its parents up to the window are shown too, and
    // dialog() waits for visible ones.
    stack_->show();
}

void WorkspaceAnnotationsTest::cleanup()
{
    // Cleared before the stack goes, so no pointer to a destroyed workspace is left for the next
    // test.
    workspace_ = nullptr;
    stack_.reset();
}

bool WorkspaceAnnotationsTest::open()
{
    // Each test writes into its own files: some save into them.
    static int serial = 0;
    // Counts on across tests and data rows, because the directory is shared: the first call writes
    // first1.pdf and second1.pdf, the next first2.pdf and second2.pdf.
    ++serial;
    const QString first = dir_.filePath(QStringLiteral("first%1.pdf").arg(serial));
    const QString second = dir_.filePath(QStringLiteral("second%1.pdf").arg(serial));
    if (!viewertest::writeFile(first, wordsPdf()) || !viewertest::writeFile(second, wordsPdf()))
        return false;
    // The display names stay the same whatever number the file has, so tests can expect texts such
    // as "From: second.pdf (Page 2)".
    workspace_ = new ComparisonWorkspace(first, second, QStringLiteral("first.pdf"),
                                         QStringLiteral("second.pdf"), suiteServices().compare());
    stack_->push(workspace_);
    // Tests jump to pages and select words straight away, so this succeeds only when both
    // controllers are ready and the shared sync state holds the page counts of both panels.
    return viewertest::waitForAnnotations(*workspace_->firstController(), 0) &&
           viewertest::waitForAnnotations(*workspace_->secondController(), 0) &&
           testwait::until([this] {
               return workspace_->sync()->state().firstPageCount == 3 &&
                      workspace_->sync()->state().secondPageCount == 3;
           });
}

// Adds a markup the way a viewer would: selects the word at a point, passes that selection to the
// controller and waits for the annotation it announces. Null means that either the selection or
// the markup did not come about.
std::shared_ptr<PdfViewerAnnotation>
WorkspaceAnnotationsTest::addMarkup(PdfViewerController *controller, MarkupKind kind, QPointF word,
                                    int page)
{
    // A default page has the same geometry as those of wordsPdf(), which sets nothing but the
    // words.
    FixturePage geometry;
    // The offset moves the point off the word's own position, 8 to the right and 4 up, as y grows
    // downwards on the displayed page. That puts it inside the word and not on its edge.
    const QPointF at = tandrel::pdf::testing::displayedPoint(geometry, word) + QPointF(8, -4);
    // selectWord() answers through a callback; await turns that into a result the next lines can
    // check.
    const auto selection = testwait::await<PdfTextSelection>([&](auto done) {
        controller->selectWord({page, at}, done);
    });
    if (!selection.ok())
        return nullptr;
    // The spy must be connected before the call. Its wait() counts only signals that arrive while
    // it runs, so this relies on annotationAdded coming later from the event loop and not from
    // within addMarkup().
    QSignalSpy added(controller, &PdfViewerController::annotationAdded);
    controller->addMarkup(kind, selection.value());
    if (!added.wait(testwait::kUntilDone))
        return nullptr;
    // The first argument of the first signal. It shares ownership of the announced object, which
    // lets tests compare identity and keep reading it after the controller has removed it.
    return added.first().first().value<std::shared_ptr<PdfViewerAnnotation>>();
}

// Without an overlay the result is a default message, so a comparison fails with a readable
// difference instead of crashing.
MessageOverlay::Message WorkspaceAnnotationsTest::message() const
{
    MessageOverlay *overlay = MessageOverlay::of(stack_.get());
    return overlay ? overlay->message() : MessageOverlay::Message{};
}

void WorkspaceAnnotationsTest::theLaterSelectionIsTheOneSaved()
{
    QVERIFY(open());
    // The second panel on its own page 2, the first on page 1.
    workspace_->toggleSyncScroll();
    // Scrolling together is switched off first, so that this jump moves the second panel alone.
    workspace_->secondController()->view().jumpToPage(2);
    // The selection signal carries only text, so the page has to come from the panel's state. That
    // state must have reached page 2 before the selection is emitted.
    TRY_COMPARE(workspace_->sync()->state().secondCurrentPage, 2);
    QCOMPARE(workspace_->sync()->state().firstCurrentPage, 1);

    Q_EMIT workspace_->firstViewer()->textSelectionChanged(QStringLiteral("Alpha"));
    // Replaces "Alpha" although it comes from the other panel: there is one remembered selection
    // for the workspace, not one per viewer.
    Q_EMIT workspace_->secondViewer()->textSelectionChanged(QStringLiteral("Beta"));
    Q_EMIT workspace_->firstViewer()->textSelectionChanged(QString()); // cleared: kept
    part<QPushButton>(workspace_, QStringLiteral("save_text_annotation"))->click();
    auto *save = dialog<SaveAnnotationDialog>("saveAnnotationDialog");
    QVERIFY(save);
    // Name and page both belong to the panel of the later selection; the first panel would have
    // given "first.pdf (Page 1)".
    QCOMPARE(part<QLabel>(save, QStringLiteral("sourceLine"))->text(),
             QStringLiteral("From: second.pdf (Page 2)"));
    QCOMPARE(save->previewText(), QStringLiteral("Beta"));
    QCOMPARE(save->kind(), QStringLiteral("Highlight"));
    QVERIFY(part<QPushButton>(save, QStringLiteral("chip_Highlight"))->isChecked());
}

void WorkspaceAnnotationsTest::previewIsCutAt150Units_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("preview");
    const QString emoji = QStringLiteral("\U0001F600"); // two UTF-16 units
    QTest::newRow("149") << QString(149, 'a') << QString(149, 'a');
    QTest::newRow("150") << QString(150, 'a') << QString(150, 'a');
    QTest::newRow("151") << QString(151, 'a') << QString(150, 'a') + "...";
    // 149 letters and an emoji make 151 units. A cut at 150 would keep half of the surrogate pair,
    // so the whole emoji goes and 149 letters remain before the dots.
    QTest::newRow("emoji across the cut") << QString(149, 'a') + emoji << QString(149, 'a') + "...";
    // 148 letters and the emoji fill exactly 150 units, so the emoji stays whole and only the "b"
    // is cut.
    QTest::newRow("emoji ends at the cut")
        << QString(148, 'a') + emoji + "b" << QString(148, 'a') + emoji + "...";
    // 75 emoji of two units each are exactly 150 units, so nothing is cut. The limit counts UTF-16
    // units, not visible characters.
    QTest::newRow("emoji of 150 units") << emoji.repeated(75) << emoji.repeated(75);
}

void WorkspaceAnnotationsTest::previewIsCutAt150Units()
{
    QFETCH(QString, selected);
    QFETCH(QString, preview);
    QVERIFY(open());
    Q_EMIT workspace_->firstViewer()->textSelectionChanged(selected);
    workspace_->openSaveAnnotationDialog();
    auto *save = dialog<SaveAnnotationDialog>("saveAnnotationDialog");
    QVERIFY(save);
    QCOMPARE(save->previewText(), preview);
}

void WorkspaceAnnotationsTest::saveNamesTheUntranslatedKind_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("chipLabel");
    QTest::addColumn<QString>("expected");
    QTest::newRow("en") << "en"
                        << "Underline"
                        << "Underline saved!";
    // The chip is translated but the message keeps the English kind inside a translated sentence.
    QTest::newRow("de") << "de"
                        << "Unterstreichen"
                        << "Underline gespeichert!";
    QTest::newRow("tr") << "tr"
                        << "Alt Çizgi"
                        << "Underline kaydedildi!";
}

void WorkspaceAnnotationsTest::saveNamesTheUntranslatedKind()
{
    QFETCH(QString, language);
    QFETCH(QString, chipLabel);
    QFETCH(QString, expected);
    // Replaces the English strings from init(), and comes before open() so that the workspace is
    // built in the row's language.
    AppStrings::init(AppLocalizations::load(language));
    QVERIFY(open());
    auto *button = part<QPushButton>(workspace_, QStringLiteral("save_text_annotation"));
    // Opening without a remembered selection does nothing.
    workspace_->openSaveAnnotationDialog();
    QVERIFY(!workspace_->findChild<SaveAnnotationDialog *>());
    Q_EMIT workspace_->firstViewer()->textSelectionChanged(QStringLiteral("Alpha"));

    // Cancel keeps the selection and the button.
    button->click();
    auto *save = dialog<SaveAnnotationDialog>("saveAnnotationDialog");
    QVERIFY(save);
    part<QPushButton>(save, QStringLiteral("cancelButton"))->click();
    // The closed dialog disappears from the workspace some time after the click, so its absence is
    // polled for.
    TRY_VERIFY(!workspace_->findChild<SaveAnnotationDialog *>());
    QVERIFY(workspace_->state().selectedText.has_value());
    // isVisibleTo() asks whether the button would show if the workspace did, so the answer does
    // not depend on the workspace being on screen.
    QVERIFY(button->isVisibleTo(workspace_));

    button->click();
    // Looked up again because each opening makes a new dialog; the pointer from before the cancel
    // is no longer valid.
    save = dialog<SaveAnnotationDialog>("saveAnnotationDialog");
    QVERIFY(save);
    auto *chip = part<QPushButton>(save, QStringLiteral("chip_Underline"));
    QCOMPARE(chip->text(), chipLabel);
    chip->click();
    // kind() is the language-independent name, the same in all three rows, whatever the chip's
    // label says.
    QCOMPARE(save->kind(), QStringLiteral("Underline"));
    QVERIFY(!part<QPushButton>(save, QStringLiteral("chip_Highlight"))->isChecked());
    part<QPushButton>(save, QStringLiteral("saveButton"))->click();
    TRY_VERIFY(!workspace_->findChild<SaveAnnotationDialog *>());
    QCOMPARE(message().text, expected);
    QCOMPARE(message().background, QColor::fromRgba(MessageOverlay::Green));
    QCOMPARE(message().milliseconds, 2000);
    QCOMPARE(message().icon, QStringLiteral("check_circle"));
    // Text, document name and page describe one selection and are cleared together.
    QVERIFY(!workspace_->state().selectedText && !workspace_->state().selectedTextDocumentName &&
            !workspace_->state().selectedTextPage);
    QVERIFY(!button->isVisibleTo(workspace_));
    // Save records nothing itself.
    QCOMPARE(workspace_->firstController()->annotationCount(), 0);
}

void WorkspaceAnnotationsTest::addedMarkupsTakeTheRememberedText()
{
    QVERIFY(open());
    // Selected in the second viewer while the markup below goes into the first, to show that the
    // remembered text is not tied to a panel.
    Q_EMIT workspace_->secondViewer()->textSelectionChanged(QStringLiteral("Alpha"));
    // Either panel's markup takes the one remembered selection.
    const auto first = addMarkup(workspace_->firstController(), MarkupKind::Highlight, AlphaAt);
    QVERIFY(first);
    QCOMPARE(first->text(), std::optional<QString>(QStringLiteral("Alpha")));

    workspace_->openSaveAnnotationDialog();
    auto *save = dialog<SaveAnnotationDialog>("saveAnnotationDialog");
    QVERIFY(save);
    // Saving forgets the selection, so the next markup has nothing to take.
    part<QPushButton>(save, QStringLiteral("saveButton"))->click();
    const auto later = addMarkup(workspace_->secondController(), MarkupKind::Underline, BetaAt);
    QVERIFY(later);
    // No text at all, which is not the same as an empty string.
    QCOMPARE(later->text(), std::nullopt);
    // The earlier markup holds its own text and does not lose it when the selection is forgotten.
    QCOMPARE(first->text(), std::optional<QString>(QStringLiteral("Alpha")));
}

void WorkspaceAnnotationsTest::colourDialogWritesTheChosenTargets_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("firstChanges");
    QTest::addColumn<bool>("secondChanges");
    QTest::newRow("first") << "First" << true << false;
    QTest::newRow("second") << "Second" << false << true;
    QTest::newRow("both") << "Both" << true << true;
}

void WorkspaceAnnotationsTest::colourDialogWritesTheChosenTargets()
{
    QFETCH(QString, target);
    QFETCH(bool, firstChanges);
    QFETCH(bool, secondChanges);
    QVERIFY(open());
    PdfViewerController *first = workspace_->firstController();
    PdfViewerController *second = workspace_->secondController();
    // Gives the two viewers different underline colours, so a circle reading the wrong viewer
    // would be noticed.
    second->underline().color = QColor(1, 2, 3);
    const QColor firstUnderline = first->underline().color;
    const QColor secondUnderline = second->underline().color;
    // Kept to show at the end that choosing a colour for Underline leaves Highlight alone.
    const QColor highlight = first->highlight().color;

    part<QToolButton>(workspace_, QStringLiteral("annotationColorsButton"))->click();
    auto *colors = dialog<AnnotationColorDialog>("annotationColorDialog");
    QVERIFY(colors);
    QCOMPARE(colors->target(), QStringLiteral("Both"));
    QCOMPARE(part<QPushButton>(colors, QStringLiteral("target_First"))->text(),
             QStringLiteral("first.pdf"));
    QCOMPARE(part<QPushButton>(colors, QStringLiteral("target_Second"))->text(),
             QStringLiteral("second.pdf"));
    QCOMPARE(part<QPushButton>(colors, QStringLiteral("target_Both"))->text(),
             QStringLiteral("Both"));
    // Object names use the fixed words First, Second and Both, while the first two buttons show
    // the file names.
    part<QPushButton>(colors, QStringLiteral("target_") + target)->click();
    part<QPushButton>(colors, QStringLiteral("chip_Underline"))->click();
    QVERIFY(part<QPushButton>(colors, QStringLiteral("target_") + target)->isChecked());
    // The circle shows the second viewer's colour only for "Second".
    QCOMPARE(part<ColorSwatch>(colors, QStringLiteral("currentColor"))->color(),
             target == QLatin1String("Second") ? secondUnderline : firstUnderline);

    // The tenth swatch is the first one's red.
    auto *tenth = part<ColorSwatch>(colors, QStringLiteral("swatch_9"));
    QCOMPARE(tenth->color(), QColor::fromRgba(0xFFFF5252));
    // A click on a swatch both applies the colour and closes the dialog; there is no separate save
    // step.
    tenth->click();
    TRY_VERIFY(!workspace_->findChild<AnnotationColorDialog *>());
    // QColor(0xFF5252) is opaque, since this constructor ignores the alpha bits, so it equals the
    // swatch's fromRgba(0xFFFF5252). A viewer that was not targeted must keep its earlier colour.
    QCOMPARE(first->underline().color, firstChanges ? QColor(0xFF5252) : firstUnderline);
    QCOMPARE(second->underline().color, secondChanges ? QColor(0xFF5252) : secondUnderline);
    QCOMPARE(first->highlight().color, highlight);

    // Each opening starts again at Highlight and Both.
    workspace_->openAnnotationColorDialog();
    colors = dialog<AnnotationColorDialog>("annotationColorDialog");
    QVERIFY(colors);
    QCOMPARE(colors->kind(), QStringLiteral("Highlight"));
    QCOMPARE(colors->target(), QStringLiteral("Both"));
    QCOMPARE(part<ColorSwatch>(colors, QStringLiteral("currentColor"))->color(), highlight);
    part<QPushButton>(colors, QStringLiteral("cancelButton"))->click();
    TRY_VERIFY(!workspace_->findChild<AnnotationColorDialog *>());
    QCOMPARE(first->highlight().color, highlight);
}

void WorkspaceAnnotationsTest::panelListsBothDocumentsInOrder()
{
    QVERIFY(open());
    // Opened while there are no markups, so the later checks also show that the open panel follows
    // additions without a refresh.
    workspace_->toggleAnnotationPanel();
    AnnotationPanel *panel = workspace_->annotationPanel();
    QCOMPARE(part<QLabel>(panel, QStringLiteral("annotationPanelTitle"))->text(),
             QStringLiteral("Annotations (0)"));
    QVERIFY(
        !part<QToolButton>(panel, QStringLiteral("refreshAnnotationsButton"))->isVisibleTo(panel));
    QVERIFY(part<QWidget>(panel, QStringLiteral("annotationPlaceholder"))->isVisibleTo(panel));
    QCOMPARE(part<QLabel>(panel, QStringLiteral("placeholderHint"))->text(),
             QStringLiteral("Select text in PDF, right click\nand add annotation"));

    Q_EMIT workspace_->secondViewer()->textSelectionChanged(QStringLiteral("Alpha"));
    // The second document's markup is added first on purpose: the rows must follow document order,
    // not the order of adding.
    QVERIFY(addMarkup(workspace_->secondController(), MarkupKind::Underline, AlphaAt));
    QVERIFY(addMarkup(workspace_->firstController(), MarkupKind::Highlight, AlphaAt));
    workspace_->openSaveAnnotationDialog();
    auto *save = dialog<SaveAnnotationDialog>("saveAnnotationDialog");
    QVERIFY(save);
    // Forgets "Alpha", so the strikethrough added next has no text and its row must fall back to a
    // title made of page and kind.
    part<QPushButton>(save, QStringLiteral("saveButton"))->click();
    QVERIFY(addMarkup(workspace_->firstController(), MarkupKind::StrikeOut, BetaAt, 2));

    QCOMPARE(part<QLabel>(panel, QStringLiteral("annotationPanelTitle"))->text(),
             QStringLiteral("Annotations (3)"));
    QVERIFY(
        part<QToolButton>(panel, QStringLiteral("refreshAnnotationsButton"))->isVisibleTo(panel));
    QVERIFY(!part<QWidget>(panel, QStringLiteral("annotationPlaceholder"))->isVisibleTo(panel));
    // The middle title is the fallback: page index 2 and no text give "Page 3 - Strikethrough".
    // The other two show the remembered text.
    const QStringList titles{QStringLiteral("Alpha"), QStringLiteral("Page 3 - Strikethrough"),
                             QStringLiteral("Alpha")};
    const QStringList subtitles{QStringLiteral("Highlight • first.pdf - Page 1"),
                                QStringLiteral("Strikethrough • first.pdf - Page 3"),
                                QStringLiteral("Underline • second.pdf - Page 1")};
    const QList<AnnotationPanel::Row> rows = panel->rows();
    QCOMPARE(rows.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QWidget *row = part<QWidget>(panel, QStringLiteral("annotationRow_%1").arg(i));
        QVERIFY(row);
        QCOMPARE(part<QLabel>(row, QStringLiteral("rowSubtitle"))->text(), subtitles.at(i));
        QCOMPARE(AnnotationPanel::title(rows.at(i)), titles.at(i));
    }
    // Each row carries the controller of its own document, here the second one for the last row.
    QCOMPARE(rows.at(2).controller, workspace_->secondController());
    // name() gives "#rrggbb" and mid(1) drops the "#", so the check looks for the bare hex digits
    // in the style sheet.
    QVERIFY(part<QWidget>(panel, QStringLiteral("annotationRow_0"))
                ->findChild<QFrame *>(QStringLiteral("colorBar"))
                ->styleSheet()
                .contains(workspace_->firstController()->highlight().color.name().mid(1)));
}

void WorkspaceAnnotationsTest::deletingAsksFirst()
{
    QVERIFY(open());
    QVERIFY(addMarkup(workspace_->firstController(), MarkupKind::Highlight, AlphaAt));
    QVERIFY(addMarkup(workspace_->secondController(), MarkupKind::Underline, BetaAt));
    workspace_->toggleAnnotationPanel();
    AnnotationPanel *panel = workspace_->annotationPanel();
    // Clicks the delete button of one row and waits for the question; null means it never
    // appeared. The row itself must exist.
    auto deleteRow = [&](int index) {
        part<QWidget>(panel, QStringLiteral("annotationRow_%1").arg(index))
            ->findChild<QToolButton *>(QStringLiteral("deleteAnnotationButton"))
            ->click();
        return dialog<QDialog>("deleteAnnotationDialog");
    };

    // Row 0 is the first document's highlight and row 1 the second document's underline.
    QDialog *ask = deleteRow(1);
    QVERIFY(ask);
    QCOMPARE(
        part<QLabel>(ask, QStringLiteral("deleteQuestion"))->text(),
        QStringLiteral("Are you sure you want to delete this UnderlineAnnotation annotation?"));
    part<QPushButton>(ask, QStringLiteral("cancelButton"))->click();
    TRY_VERIFY(!workspace_->findChild<QDialog *>(QStringLiteral("deleteAnnotationDialog")));
    // Cancelling must leave the markup in place; the same row is then deleted for real.
    QCOMPARE(workspace_->secondController()->annotationCount(), 1);

    ask = deleteRow(1);
    QVERIFY(ask);
    part<QPushButton>(ask, QStringLiteral("deleteButton"))->click();
    TRY_VERIFY(!workspace_->findChild<QDialog *>(QStringLiteral("deleteAnnotationDialog")));
    QCOMPARE(workspace_->secondController()->annotationCount(), 0);
    // The other document keeps its markup, so the deletion went to the controller of the clicked
    // row.
    QCOMPARE(workspace_->firstController()->annotationCount(), 1);
    QCOMPARE(part<QLabel>(panel, QStringLiteral("annotationPanelTitle"))->text(),
             QStringLiteral("Annotations (1)"));
    QVERIFY(!part<QWidget>(panel, QStringLiteral("annotationRow_1")));
    QCOMPARE(message().text, QStringLiteral("✅ Annotation deleted!"));
    QCOMPARE(message().milliseconds, 2000);
}

void WorkspaceAnnotationsTest::tappingARowShowsItsPage()
{
    QVERIFY(open());
    // With scrolling together switched off, only the second panel may move, which the check of the
    // first panel's page relies on.
    workspace_->toggleSyncScroll();
    QVERIFY(addMarkup(workspace_->secondController(), MarkupKind::Highlight, AlphaAt, 2));
    workspace_->toggleAnnotationPanel();
    QWidget *row = part<QWidget>(workspace_->annotationPanel(), QStringLiteral("annotationRow_0"));
    QVERIFY(row);
    // A click on the row's text reaches the row.
    QWidget *title = part<QWidget>(row, QStringLiteral("rowTitle"));
    // A real mouse event on the label, not a call on the row, because the point is that the label
    // lets the click through.
    QTest::mouseClick(title, Qt::LeftButton, {}, title->rect().center());
    TRY_COMPARE(workspace_->sync()->state().secondCurrentPage, 3);
    QCOMPARE(workspace_->sync()->state().firstCurrentPage, 1);
    QCOMPARE(message().text, QStringLiteral("📄 Navigated to page 3"));
    QCOMPARE(message().background, QColor::fromRgba(MessageOverlay::Blue));
    QCOMPARE(message().milliseconds, 1000);
}

void WorkspaceAnnotationsTest::editRecoloursInPlaceAndTheSavedFileKeepsIt()
{
    QVERIFY(open());
    PdfViewerController *controller = workspace_->secondController();
    // Gives the markup its text, and stays remembered during the edit, which is why the Save
    // button can return afterwards.
    Q_EMIT workspace_->firstViewer()->textSelectionChanged(QStringLiteral("Beta"));
    const auto highlight = addMarkup(controller, MarkupKind::Highlight, BetaAt, 1);
    QVERIFY(highlight);
    const QColor start = highlight->color();
    workspace_->toggleAnnotationPanel();

    Q_EMIT workspace_->secondViewer()->annotationSelected(highlight);
    auto *edit = part<QPushButton>(workspace_, QStringLiteral("edit_annotation"));
    QVERIFY(edit->isVisibleTo(workspace_));
    edit->click();
    // The local variable hides the method of the same name, hence the this->.
    auto *dialog = this->dialog<EditAnnotationDialog>("editAnnotationDialog");
    QVERIFY(dialog);
    QCOMPARE(dialog->color(), start);
    auto *blue = part<ColorSwatch>(dialog, QStringLiteral("swatch_2"));
    blue->click();
    // A black outline marks the chosen swatch.
    QCOMPARE(blue->outline(), QColor(Qt::black));
    part<QPushButton>(dialog, QStringLiteral("saveButton"))->click();
    TRY_VERIFY(!workspace_->findChild<EditAnnotationDialog *>());

    // Same object, same place in the list, new colour; the Save button is back.
    QCOMPARE(controller->annotationCount(), 1);
    // Comparing shared pointers compares addresses, so this proves that the annotation was
    // recoloured and not replaced by a new one.
    QCOMPARE(controller->annotationAt(0), highlight);
    QCOMPARE(highlight->color(), QColor::fromRgba(0xFF448AFF));
    QCOMPARE(highlight->text(), std::optional<QString>(QStringLiteral("Beta")));
    QCOMPARE(highlight->pageNumber(), 2);
    QVERIFY(!workspace_->state().selectedAnnotation);
    QVERIFY(!edit->isVisibleTo(workspace_));
    QVERIFY(part<QPushButton>(workspace_, QStringLiteral("save_text_annotation"))
                ->isVisibleTo(workspace_));
    QCOMPARE(message().text, QStringLiteral("✅ Annotation edited!"));
    QCOMPARE(message().milliseconds, 4000);
    // The panel's bar must follow the edit too. The digits are in lower case, as QColor::name()
    // writes them.
    QVERIFY(part<QWidget>(workspace_->annotationPanel(), QStringLiteral("annotationRow_0"))
                ->findChild<QFrame *>(QStringLiteral("colorBar"))
                ->styleSheet()
                .contains(QStringLiteral("448aff")));

    // The saved file carries the new colour.
    QString error;
    const QByteArray bytes = viewertest::save(*controller, &error);
    QVERIFY2(!bytes.isEmpty(), qPrintable(error));
    auto reread = tandrel::pdf::PdfDocument::open(bytes);
    // Index 1 is the page reported as 2 above. A single entry shows that recolouring did not add a
    // second annotation to the file.
    const QVector<tandrel::pdf::AnnotationInfo> list = reread->annotations(1);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().subtype, QStringLiteral("Highlight"));
    QVERIFY(near(list.first().color, QColor::fromRgba(0xFF448AFF)));
    QCOMPARE(list.first().contents, QStringLiteral("Beta"));
}

void WorkspaceAnnotationsTest::editOfAnotherKindStartsYellowAndCancelEndsIt()
{
    QVERIFY(open());
    Q_EMIT workspace_->firstViewer()->textSelectionChanged(QStringLiteral("Alpha"));
    tandrel::pdf::AnnotationInfo note;
    // In PDF a "Text" annotation is a sticky note, not a markup of selected words.
    note.subtype = QStringLiteral("Text");
    note.color = QColor(Qt::red);
    // Built by hand and never added to the controller; the workspace learns of it only through the
    // signal below.
    auto annotation =
        std::make_shared<PdfViewerAnnotation>(workspace_->firstController(), 1000, note);
    Q_EMIT workspace_->firstViewer()->annotationSelected(annotation);
    workspace_->openEditAnnotationDialog();
    auto *dialog = this->dialog<EditAnnotationDialog>("editAnnotationDialog");
    QVERIFY(dialog);
    // The dialog starts at yellow even though the note is red.
    QCOMPARE(dialog->color(), QColor::fromRgba(0xFFFFEB3B));
    for (ColorSwatch *swatch : dialog->findChildren<ColorSwatch *>())
        QVERIFY(swatch->outline() != QColor(Qt::black));
    // Escape keeps the selected annotation; Cancel ends it.
    dialog->reject();
    TRY_VERIFY(!workspace_->findChild<EditAnnotationDialog *>());
    QVERIFY(workspace_->state().selectedAnnotation);

    workspace_->openEditAnnotationDialog();
    dialog = this->dialog<EditAnnotationDialog>("editAnnotationDialog");
    QVERIFY(dialog);
    part<QPushButton>(dialog, QStringLiteral("cancelButton"))->click();
    TRY_VERIFY(!workspace_->findChild<EditAnnotationDialog *>());
    QVERIFY(!workspace_->state().selectedAnnotation);
    // The yellow the dialog started with must not be written to the note when the dialog is
    // cancelled.
    QCOMPARE(annotation->color(), QColor(Qt::red));
    QVERIFY(part<QPushButton>(workspace_, QStringLiteral("save_text_annotation"))
                ->isVisibleTo(workspace_));
}

// The Save Annotation button goes when its selection goes (marked, Escape), not when the
// other panel's does; the Edit Annotation button goes when its markup is deselected or deleted.
void WorkspaceAnnotationsTest::buttonsGoWithTheSelectionTheyStandFor()
{
    QVERIFY(open());
    auto *save = part<QPushButton>(workspace_, QStringLiteral("save_text_annotation"));
    auto *edit = part<QPushButton>(workspace_, QStringLiteral("edit_annotation"));
    // A selection cleared in a viewer keeps the button; a markup made from it in its panel
    // uses it up, so the button offers no second markup of the same words.
    Q_EMIT workspace_->firstViewer()->textSelectionChanged(QStringLiteral("Alpha"));
    QVERIFY(save->isVisibleTo(workspace_));
    Q_EMIT workspace_->firstViewer()->textSelectionChanged(QString());
    QVERIFY(save->isVisibleTo(workspace_));
    // This goes through the controller and does not use up the selection; the viewer's
    // selectionMarked does, and it is emitted by hand below.
    QVERIFY(addMarkup(workspace_->firstController(), MarkupKind::Highlight, AlphaAt, 0));
    QVERIFY(save->isVisibleTo(workspace_));
    // "Alpha" was selected in the first panel, so the same signal from the second must not clear
    // it.
    Q_EMIT workspace_->secondViewer()->selectionMarked();
    QVERIFY(save->isVisibleTo(workspace_));
    Q_EMIT workspace_->firstViewer()->selectionMarked();
    QVERIFY(!save->isVisibleTo(workspace_));
    QVERIFY(!workspace_->state().selectedText && !workspace_->state().selectedTextPage);

    PdfViewerController *controller = workspace_->secondController();
    const auto highlight = addMarkup(controller, MarkupKind::Highlight, BetaAt, 1);
    QVERIFY(highlight);
    Q_EMIT workspace_->secondViewer()->annotationSelected(highlight);
    QVERIFY(edit->isVisibleTo(workspace_));
    // A click beside it in the other panel leaves it; in its own panel it ends it.
    Q_EMIT workspace_->firstViewer()->annotationDeselected();
    QVERIFY(edit->isVisibleTo(workspace_));
    Q_EMIT workspace_->secondViewer()->annotationDeselected();
    QVERIFY(!edit->isVisibleTo(workspace_));

    // Selected again because the deselection above ended it, and the removal needs a selected
    // markup to act on.
    Q_EMIT workspace_->secondViewer()->annotationSelected(highlight);
    QVERIFY(edit->isVisibleTo(workspace_));
    controller->removeAnnotation(highlight);
    // The button reacts to the controller's removal some time after the call, so it is polled for.
    TRY_VERIFY(!edit->isVisibleTo(workspace_));
    QVERIFY(!workspace_->state().selectedAnnotation);
}

void WorkspaceAnnotationsTest::editingADeletedMarkupFailsAndSaysSo()
{
    QVERIFY(open());
    PdfViewerController *controller = workspace_->secondController();
    const auto highlight = addMarkup(controller, MarkupKind::Highlight, BetaAt, 1);
    QVERIFY(highlight);
    const QColor start = highlight->color();
    Q_EMIT workspace_->secondViewer()->annotationSelected(highlight);
    workspace_->openEditAnnotationDialog();
    auto *dialog = this->dialog<EditAnnotationDialog>("editAnnotationDialog");
    QVERIFY(dialog);
    // Removes the markup while its dialog is open. The local shared pointer keeps the object
    // alive, so its colour can still be read at the end.
    controller->removeAnnotation(highlight);
    // The removal must be complete before Save is clicked, or the edit might still find the
    // markup.
    TRY_COMPARE(controller->annotationCount(), 0);
    part<ColorSwatch>(dialog, QStringLiteral("swatch_2"))->click();
    part<QPushButton>(dialog, QStringLiteral("saveButton"))->click();
    TRY_VERIFY(!workspace_->findChild<EditAnnotationDialog *>());
    QCOMPARE(message().text,
             QStringLiteral("This annotation no longer exists; nothing was changed"));
    QCOMPARE(message().background, QColor::fromRgba(MessageOverlay::Red));
    // The detached object must keep its colour too, and the failed edit must not bring the markup
    // back into the list.
    QCOMPARE(highlight->color(), start);
    QCOMPARE(controller->annotationCount(), 0);
}

// Supplies main() with an application object for the widgets. The include after it is needed
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(WorkspaceAnnotationsTest)
#include "workspace_annotations_test.moc"
