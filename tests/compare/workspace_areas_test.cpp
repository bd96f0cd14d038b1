// Changed areas in the workspace: found after the words, outlined in both panels, stepped
// through with the word differences in page order, stopped when switched off.
#include "app/compare/differences/differences_bar.h"
#include "app/compare/differences/overlay_view.h"
#include "app/compare/differences/workspace_differences.h"
#include "app/compare/workspace/comparison_workspace.h"
#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "app/shell/app_startup.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/services/memory_preferences_store.h"
#include "platform/toolkit/navigation_stack.h"
#include "tests/common/test_wait.h"
#include "tests/compare/suite_services.h"
#include "tests/compare/workspace_files.h"
#include "tests/pdfviewer/viewer_test_support.h"

#include <QAction>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <memory>

using namespace tandrel::pdf::testing;
using tandrel::diff::DifferenceKind;

namespace {

QStringList lines(int page)
{
    QStringList out;
    for (int l = 1; l <= 30; ++l)
        out.append(QStringLiteral("p%1l%2a p%1l%2b the and of").arg(page).arg(l));
    return out;
}

} // namespace

class WorkspaceAreasTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        AppStrings::init(AppLocalizations::load(QStringLiteral("en")));
        // The second: a box drawn on page 2, line 10 of page 3 changed, a white box over
        // line 20 of page 3 (baseline 792 - 83 - 19 × 14 = 443).
        QVector<FixturePage> first, second;
        for (int p = 1; p <= 4; ++p)
            first.append(textPage(lines(p)));
        second = first;
        second[1].graphics = "0 g 300 100 120 60 re f\n";
        QStringList changed = lines(3);
        changed[9].replace(QStringLiteral("p3l10b"), QStringLiteral("other"));
        second[2] = textPage(changed);
        second[2].graphics = "1 g 70 440 400 13.5 re f\n";
        firstFile_ = dir_.filePath(QStringLiteral("first.pdf"));
        secondFile_ = dir_.filePath(QStringLiteral("second.pdf"));
        QVERIFY(viewertest::writeFile(firstFile_, makePdf(first)));
        QVERIFY(viewertest::writeFile(secondFile_, makePdf(second)));
    }
    void init()
    {
        auto shown = workspacefiles::showWorkspace(firstFile_, secondFile_);
        stack_ = std::move(shown.stack);
        workspace_ = shown.workspace;
        QVERIFY(workspace_);
        workspace_->differences()->setFlashInterval(1);
    }
    void cleanup()
    {
        workspace_ = nullptr;
        stack_.reset();
    }

    void areasJoinTheWordsInPageOrderAndAreOutlined()
    {
        WorkspaceDifferences *differences = workspace_->differences();
        differences->setEnabled(true);
        // The words alone would already set the result, with the count still below 3, so the end
        // of the area comparison is waited for too.
        TRY_VERIFY(differences->result() && !differences->state().comparingAreas);
        QCOMPARE(differences->count(), 3);
        const QVector<DifferenceKind> kinds{DifferenceKind::ChangedArea, DifferenceKind::Changed,
                                            DifferenceKind::ChangedArea};
        for (int i = 0; i < kinds.size(); ++i)
            QCOMPARE(differences->differences()[i].kind, kinds[i]);
        // What lists and strips read holds them too, in the same order (a row is a step).
        QCOMPARE(differences->known()->differences.size(), qsizetype(3));
        QCOMPARE(differences->known()->differences[2].kind, DifferenceKind::ChangedArea);
        QCOMPARE(differences->known()->firstToSecondPage, differences->result()->firstToSecondPage);

        // Framed in both panels on the page each is on, in the frame's colour.
        const QString layer = QString::fromLatin1(WorkspaceDifferences::TintLayer);
        for (PdfViewer *viewer : {workspace_->firstViewer(), workspace_->secondViewer()}) {
            // The layer can hold word tints too, so frames are picked by their outline colour.
            // Their fill must be fully transparent to leave the page readable, and the pages count
            // from 0, so 1 and 2 are pages 2 and 3.
            QVector<int> framed;
            for (const PageTint &t : viewer->tints(layer)) {
                if (t.outline == QColor::fromRgba(WorkspaceDifferences::AreaOutline)) {
                    QCOMPARE(t.color.alpha(), 0);
                    framed.append(t.page);
                }
            }
            std::sort(framed.begin(), framed.end());
            QCOMPARE(framed, (QVector<int>{1, 2}));
        }
        // The white box hides line 20 of page 3: the area is where that line was.
        const QRectF hidden = differences->differences()[2].second.at;
        QVERIFY2(QRectF(72, 338, 100, 9).intersects(hidden) && hidden.height() < 20,
                 qPrintable(QStringLiteral("%1 %2").arg(hidden.top()).arg(hidden.height())));

        // F3 brings both panels to each in turn.
        PdfViewerController *a = workspace_->firstController();
        PdfViewerController *b = workspace_->secondController();
        // Three differences and four steps: page 2, twice page 3, then round to page 2 again. The
        // key goes to the first viewer only, yet both must move.
        for (int page : {2, 3, 3, 2}) {
            QTest::keyClick(workspace_->firstViewer(), Qt::Key_F3);
            QCOMPARE(a->view().currentPage(), page);
            QCOMPARE(b->view().currentPage(), page);
        }
    }

    // The words are done before the pictures: the chip keeps saying "so far" until the areas
    // are compared too, and "no differences" is never said while areas may still come.
    void theCountIsFinalOnlyOnceTheAreasAreDone()
    {
        WorkspaceDifferences *differences = workspace_->differences();
        QToolButton *chip = workspace_->differencesBar()->toggleButton();
        QStringList whileAreas;
        int settledSignals = 0;
        connect(differences, &WorkspaceDifferences::changed, chip, [&] {
            if (differences->result() && differences->state().comparingAreas)
                whileAreas.append(chip->text());
        });
        connect(differences, &WorkspaceDifferences::settledChanged, chip,
                [&] { ++settledSignals; });
        differences->setEnabled(true);
        TRY_VERIFY(differences->settled());
        QVERIFY(!whileAreas.isEmpty());
        for (const QString &text : whileAreas)
            QVERIFY2(text.contains(QStringLiteral("so far")) ||
                         text.startsWith(QStringLiteral("Comparing")),
                     qPrintable(text));
        QCOMPARE(chip->text(), QStringLiteral("3 differences"));
        QCOMPARE(settledSignals, 1);
        QCOMPARE(differences->percentDone(), 100);
    }

    // Switched off, the pictures stop; switched on again, the pairs left are compared and
    // the same areas result, none twice.
    void switchingOffStopsAndOnResumes()
    {
        WorkspaceDifferences *differences = workspace_->differences();
        differences->setEnabled(true);
        // Waits for the words alone, so the switch-off can come while areas are still being
        // compared.
        TRY_VERIFY(differences->result() != nullptr);
        differences->setEnabled(false);
        QVERIFY(!differences->state().comparingAreas);
        const int found = differences->count();
        // Gives a picture comparison that was already running time to finish; its outcome must not
        // be added after the switch-off.
        testwait::settle();
        QCOMPARE(differences->count(), found);
        differences->setEnabled(true);
        TRY_VERIFY(!differences->state().comparingAreas);
        QCOMPARE(differences->count(), 3);
    }

    // The overlay covers the second panel with the pair of the first panel's page: the box
    // only the second holds in blue, the text both hold in grey (none at all at strength 0).
    void overlayShowsThePairBlended()
    {
        OverlayView *overlay = workspace_->overlayView();
        workspace_->firstController()->view().jumpToPage(2);
        QVERIFY(!overlay->isVisible());
        overlay->toggleButton()->click();
        QVERIFY(overlay->isVisible());
        QCOMPARE(overlay->geometry(), workspace_->secondViewer()->rect());
        TRY_VERIFY(overlay->firstPage() == 1 && !overlay->picture().isNull());
        QCOMPARE(overlay->secondPage(), 1);
        const auto count = [](const QImage &picture) {
            int blue = 0, grey = 0, red = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const QRgb p = picture.pixel(x, y);
                    if (qBlue(p) - qRed(p) > 100)
                        ++blue;
                    else if (qRed(p) - qBlue(p) > 100)
                        ++red;
                    // Neutral only: the blue box's anti-aliased edge is bluish, not grey.
                    else if (qRed(p) < 200 && std::abs(qBlue(p) - qRed(p)) < 40)
                        ++grey;
                }
            }
            return std::array<int, 3>{red, grey, blue};
        };
        const auto [red, grey, blue] = count(overlay->picture());
        QCOMPARE(red, 0);
        QVERIFY(grey > 0);
        QVERIFY(blue > 0);
        const QImage before = overlay->picture();
        overlay->opacitySlider()->setValue(0);
        TRY_VERIFY(overlay->picture() != before);
        QCOMPARE(count(overlay->picture())[1], 0);

        // The header over it names both files while it is shown; Escape leaves it, also with
        // the panel below focused.
        auto *name = workspace_->findChild<QLabel *>(QStringLiteral("secondDocumentName"));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("first.pdf over second.pdf"));
        QTest::keyClick(overlay, Qt::Key_Escape);
        QVERIFY(!overlay->isVisible());
        QCOMPARE(name->text(), QStringLiteral("second.pdf"));
        overlay->toggleButton()->click();
        QVERIFY(overlay->isVisible());
        QTest::keyClick(workspace_->secondViewer(), Qt::Key_Escape);
        QVERIFY(!overlay->isVisible());
        QVERIFY(!overlay->toggleButton()->isChecked());

        // A narrow panel wraps the legend instead of cutting it off.
        overlay->toggleButton()->click();
        overlay->resize(260, overlay->height());
        auto *legend = overlay->findChild<QLabel *>(QStringLiteral("overlayLegend"));
        QVERIFY(legend->wordWrap());
        QVERIFY(legend->height() >= legend->heightForWidth(legend->width()));
        overlay->toggleButton()->click();
        QVERIFY(!overlay->isVisible());
    }

    // Words only, areas only or both, from the menu; the choice is remembered for the next
    // workspace. Words only compares no pictures.
    void theShownKindIsChosenAndRemembered()
    {
        WorkspaceDifferences *differences = workspace_->differences();
        differences->setEnabled(true);
        TRY_VERIFY(differences->result() && !differences->state().comparingAreas);
        workspace_->differencesBar()->showAreasAction()->trigger();
        // Checked without waiting: both kinds have been found already, so the choice only filters
        // them, to 2 areas here and 1 word below.
        QCOMPARE(differences->count(), 2);
        for (const tandrel::diff::Difference &d : differences->differences())
            QCOMPARE(d.kind, DifferenceKind::ChangedArea);
        workspace_->differencesBar()->showWordsAction()->trigger();
        QCOMPARE(differences->count(), 1);
        QCOMPARE(differences->differences()[0].kind, DifferenceKind::Changed);
        QVERIFY(workspace_->differencesBar()->showWordsAction()->isChecked());

        // Ends this workspace and starts another within one test. The preferences store from
        // initTestCase() outlives both, which is how the choice gets across.
        cleanup();
        init();
        QCOMPARE(workspace_->differences()->state().shown, WorkspaceDifferences::Shown::Words);
        workspace_->differences()->setEnabled(true);
        TRY_VERIFY(workspace_->differences()->result() != nullptr);
        QVERIFY(!workspace_->differences()->state().comparingAreas);
        QCOMPARE(workspace_->differences()->count(), 1);
        // Asking for both kinds starts the picture comparison that was left out, without switching
        // the differences off and on.
        workspace_->differences()->setShown(WorkspaceDifferences::Shown::Both);
        TRY_VERIFY(!workspace_->differences()->state().comparingAreas);
        QCOMPARE(workspace_->differences()->count(), 3);
    }

    // Only the words are waited for, so the page can be closed while areas are still being
    // compared.
    void closingWhileComparingAreasCancels()
    {
        workspace_->differences()->setEnabled(true);
        TRY_VERIFY(workspace_->differences()->result() != nullptr);
        // QPointer turns null when the workspace is destroyed, which can happen some time after
        // popPage(). The raw member does not, so it is cleared by hand afterwards.
        QPointer<ComparisonWorkspace> gone(workspace_);
        stack_->popPage(workspace_);
        TRY_VERIFY(gone.isNull());
        workspace_ = nullptr;
    }

private:
    QTemporaryDir dir_;
    QString firstFile_;
    QString secondFile_;
    std::unique_ptr<NavigationStack> stack_;
    ComparisonWorkspace *workspace_ = nullptr;
};

QTEST_MAIN(WorkspaceAreasTest)
#include "workspace_areas_test.moc"
