// The search state of a viewer: hits read in batches, stepping, interruption, and the
// password retry of the controller that it searches.
#include "platform/pdfviewer/find_controller.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "tests/common/test_wait.h"
#include "viewer_test_support.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace tandrel::pdf;
using namespace tandrel::pdf::testing;

class FindControllerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void findsEveryHitInBatches();
    void matchCaseToggle();
    void newQueryStopsTheRunningOne();
    void stepsWrapAndBringTheHitIntoView();
    void passwordRetryAfterAWrongOne();

private:
    QTemporaryDir dir_;
    QString path_;
};

void FindControllerTest::initTestCase()
{
    // 24 pages: "alpha" on every page, "Gamma" on every third, "beta" on the last.
    QVector<FixturePage> pages;
    for (int i = 0; i < 24; ++i) {
        QStringList lines{QStringLiteral("alpha page %1").arg(i + 1)};
        if (i % 3 == 0)
            lines << QStringLiteral("Gamma and gamma");
        if (i == 23)
            lines << QStringLiteral("beta at the end");
        pages << textPage(lines);
    }
    path_ = dir_.filePath(QStringLiteral("find.pdf"));
    QVERIFY(viewertest::writeFile(path_, makePdf(pages)));
}

void FindControllerTest::findsEveryHitInBatches()
{
    PdfViewerController viewer;
    QCOMPARE(viewertest::load(viewer, path_), QString());
    FindController find(&viewer);
    find.setBatchSize(5);
    QSignalSpy changed(&find, &FindController::changed);
    find.find(QStringLiteral("ALPHA"), {});
    QVERIFY(find.isSearching());
    TRY_VERIFY(!find.isSearching());
    QCOMPARE(find.hitCount(), 24);
    QCOMPARE(find.pagesSearched(), 24);
    QVERIFY(changed.count() >= 5); // one report per batch at least
    for (int i = 0; i < 24; ++i)
        QCOMPARE(find.hits()[i].page, i);
    QCOMPARE(find.currentIndex(), 0);

    // The tints: one per hit, the current one in its own colour.
    const QVector<PageTint> tints = find.tints(Qt::yellow, Qt::red);
    QCOMPARE(tints.size(), 24);
    QCOMPARE(tints[0].color, QColor(Qt::red));
    QCOMPARE(tints[1].color, QColor(Qt::yellow));

    find.clear();
    QCOMPARE(find.hitCount(), 0);
    QCOMPARE(find.currentIndex(), -1);
}

void FindControllerTest::matchCaseToggle()
{
    PdfViewerController viewer;
    QCOMPARE(viewertest::load(viewer, path_), QString());
    FindController find(&viewer);
    find.find(QStringLiteral("gamma"), {});
    TRY_VERIFY(!find.isSearching());
    QCOMPARE(find.hitCount(), 16);
    find.find(QStringLiteral("gamma"), {true, false});
    TRY_VERIFY(!find.isSearching());
    QCOMPARE(find.hitCount(), 8);
}

void FindControllerTest::newQueryStopsTheRunningOne()
{
    PdfViewerController viewer;
    QCOMPARE(viewertest::load(viewer, path_), QString());
    FindController find(&viewer);
    find.setBatchSize(1);
    // The second query starts from the first batch's report, while the first search has
    // its next batch under way: the interruption happens at the same point on any machine.
    bool interrupted = false;
    int hitsRightAfter = -1;
    QMetaObject::Connection once;
    once = connect(&find, &FindController::changed, this, [&] {
        if (interrupted || find.pagesSearched() < 1)
            return;
        interrupted = true;
        QObject::disconnect(once);
        QVERIFY(find.isSearching());
        find.find(QStringLiteral("beta"), {});
        hitsRightAfter = find.hitCount();
    });
    find.find(QStringLiteral("alpha"), {});
    TRY_VERIFY(interrupted);
    QCOMPARE(hitsRightAfter, 0);
    TRY_VERIFY(!find.isSearching());
    // Nothing of the first search arrives late.
    testwait::settle();
    QCOMPARE(find.hitCount(), 1);
    QCOMPARE(find.hits().first().page, 23);
}

void FindControllerTest::stepsWrapAndBringTheHitIntoView()
{
    PdfViewerController viewer;
    QCOMPARE(viewertest::load(viewer, path_), QString());
    viewer.view().setViewportSize({600, 400});
    FindController find(&viewer);
    find.find(QStringLiteral("gamma"), {true, false});
    TRY_VERIFY(!find.isSearching());
    QCOMPARE(find.currentIndex(), 0);
    find.previous();
    QCOMPARE(find.currentIndex(), 7);
    QCOMPARE(viewer.view().currentPage(), 22);
    find.next();
    QCOMPARE(find.currentIndex(), 0);
    QCOMPARE(viewer.view().currentPage(), 1);
    find.next();
    QCOMPARE(viewer.view().currentPage(), 4);
    // The hit lies inside the viewport.
    const FindHit &hit = find.hits()[1];
    const QPointF p = viewer.view().viewportPoint(hit.page, hit.rects.first().center());
    QVERIFY(p.y() > 0 && p.y() < 400);

    // A search started from a later page begins at the first hit from there on.
    find.find(QStringLiteral("alpha"), {});
    TRY_VERIFY(!find.isSearching());
    QCOMPARE(find.hits()[find.currentIndex()].page, 3);
}

void FindControllerTest::passwordRetryAfterAWrongOne()
{
    const QString locked = dir_.filePath(QStringLiteral("locked.pdf"));
    if (!viewertest::writeLockedCopy(path_, locked, QStringLiteral("sesam")))
        QSKIP("qpdf is needed to make a password-protected file");
    PdfViewerController viewer;
    QVERIFY(!viewertest::load(viewer, locked).isEmpty());
    QCOMPARE(viewer.loadProblem(), tandrel::LoadProblem::PasswordProtected);

    QSignalSpy loaded(&viewer, &PdfViewerController::documentLoaded);
    QSignalSpy failed(&viewer, &PdfViewerController::loadFailed);
    viewer.openWithPassword(QStringLiteral("wrong"));
    TRY_COMPARE(failed.count(), 1);
    QCOMPARE(viewer.loadProblem(), tandrel::LoadProblem::PasswordProtected);
    viewer.openWithPassword(QStringLiteral("sesam"));
    TRY_COMPARE(loaded.count(), 1);
    QCOMPARE(viewer.pageCount(), 24);
    QCOMPARE(viewer.loadProblem(), tandrel::LoadProblem::None);

    // The opened document is searched like any other.
    FindController find(&viewer);
    find.find(QStringLiteral("beta"), {});
    TRY_VERIFY(!find.isSearching());
    QCOMPARE(find.hitCount(), 1);
}

QTEST_MAIN(FindControllerTest)
#include "find_controller_test.moc"
