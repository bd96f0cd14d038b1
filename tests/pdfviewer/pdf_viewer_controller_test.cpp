// The controller alone: the page column, zoom and scroll requests, synchronous change
// notification, page reports and load failures.
#include "platform/pdfviewer/page_layout.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/pdfviewer/serial_queue.h"
#include "tests/common/test_wait.h"
#include "viewer_test_support.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using tandrel::pdfviewer::PageLayout;

class PdfViewerControllerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void layoutCentresNarrowPages_data();
    void layoutCentresNarrowPages();
    void zoomIsClampedAndUnchangedZoomNotifiesNothing();
    void listenersRunSynchronouslyForOwnRequests();
    void pageChangesFollowTheCentreLineOnChangeOnly();
    void offsetsStayInsideTheColumn();
    void zoomKeepsTheViewportCentre();
    void mixedPageSizesAreLaidOut();
    void listenerMayRemoveItselfWhileNotified();
    void badInputReportsLoadFailed_data();
    void badInputReportsLoadFailed();
    void partlyTruncatedFileNeverCrashes();
    void annotationsAreReadAfterTheFirstPageWhenAsked();
    void gateRunsHandedWorkAndHoldsTheRest();

private:
    QTemporaryDir dir_;
    QString tenPages_;
};

void PdfViewerControllerTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    tenPages_ = dir_.filePath("ten.pdf");
    QVERIFY(viewertest::writeFile(tenPages_, viewertest::numberedPages(10)));
}

void PdfViewerControllerTest::layoutCentresNarrowPages_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("narrowX");
    QTest::addColumn<double>("contentWidth");
    // Viewport 600 wide; pages 300 and 150 points wide.
    QTest::newRow("fit") << 1.0 << 2.0 << 150.0 << 600.0;
    QTest::newRow("half") << 0.5 << 1.0 << 225.0 << 600.0;
    QTest::newRow("wider than the viewport") << 2.0 << 4.0 << 300.0 << 1200.0;
}

void PdfViewerControllerTest::layoutCentresNarrowPages()
{
    QFETCH(double, zoom);
    QFETCH(double, scale);
    QFETCH(double, narrowX);
    QFETCH(double, contentWidth);
    PageLayout layout;
    layout.setPageSizes({QSizeF(300, 400), QSizeF(150, 100)});
    layout.setViewportWidth(600);
    layout.setZoom(zoom);
    QCOMPARE(layout.scale(), scale);
    QCOMPARE(layout.contentSize().width(), contentWidth);
    const QRectF wide = layout.pageRect(0);
    const QRectF narrow = layout.pageRect(1);
    QCOMPARE(wide.top(), PageLayout::Gap);
    QCOMPARE(narrow.top(), wide.bottom() + PageLayout::Gap);
    QCOMPARE(narrow.left(), narrowX);
    QCOMPARE(layout.contentSize().height(), narrow.bottom() + PageLayout::Gap);
    // The gap below a page belongs to that page; the top margin to the first.
    QCOMPARE(layout.pageAtY(0), 0);
    QCOMPARE(layout.pageAtY(wide.bottom() + PageLayout::Gap - 0.01), 0);
    QCOMPARE(layout.pageAtY(narrow.top()), 1);
    QCOMPARE(layout.pageAtY(1e9), 1);
    // Page points and content points are inverse mappings.
    const QPointF p(37.5, 12.25);
    QCOMPARE(layout.contentToPage(1, layout.pageToContent(1, p)), p);
}

void PdfViewerControllerTest::zoomIsClampedAndUnchangedZoomNotifiesNothing()
{
    PdfViewerController controller;
    controller.setViewportSize(QSizeF(612, 500));
    QCOMPARE(viewertest::load(controller, tenPages_), QString());
    int calls = 0;
    controller.addChangeListener([&] { ++calls; });

    controller.setZoomLevel(1.0);
    QCOMPARE(calls, 0);
    controller.setZoomLevel(2.0);
    QCOMPARE(calls, 1);
    QCOMPARE(controller.zoomLevel(), 2.0);
    QCOMPARE(controller.layout().scale(), 2.0);
    controller.setZoomLevel(5.0);
    QCOMPARE(controller.zoomLevel(), PdfViewerController::MaxZoom);
    controller.setZoomLevel(0.1);
    QCOMPARE(controller.zoomLevel(), PdfViewerController::MinZoom);
    const int before = calls;
    controller.setZoomLevel(0.25);
    controller.setZoomLevel(0.0);
    QCOMPARE(calls, before);
}

void PdfViewerControllerTest::listenersRunSynchronouslyForOwnRequests()
{
    PdfViewerController controller;
    controller.setViewportSize(QSizeF(612, 500));
    QCOMPARE(viewertest::load(controller, tenPages_), QString());
    QSignalSpy pages(&controller, &PdfViewerController::pageChanged);
    QVector<QPointF> seen;
    controller.addChangeListener([&] { seen.append(controller.scrollOffset()); });

    controller.jumpToPage(3);
    QCOMPARE(seen.size(), 1); // before the request returned
    QCOMPARE(controller.currentPage(), 3);
    QCOMPARE(pages.count(), 1);
    QCOMPARE(pages.first().first().toInt(), 3);
    const QRectF third = controller.layout().pageRect(2);
    QVERIFY(std::abs(seen.last().y() - third.top()) <= PageLayout::Gap);

    controller.jumpToOffset(0, 1234);
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen.last(), QPointF(0, 1234)); // already updated when the listener runs
    controller.jumpToOffset(0, 1234);
    QCOMPARE(seen.size(), 2); // no move, no notification

    controller.jumpToPage(5);
    controller.nextPage();
    QCOMPARE(controller.currentPage(), 6);
    controller.previousPage();
    controller.previousPage();
    QCOMPARE(controller.currentPage(), 4);
    controller.jumpToPage(10);
    const int atEnd = int(seen.size());
    controller.nextPage();
    QCOMPARE(seen.size(), atEnd);
    QCOMPARE(controller.currentPage(), 10);
}

void PdfViewerControllerTest::pageChangesFollowTheCentreLineOnChangeOnly()
{
    PdfViewerController controller;
    controller.setViewportSize(QSizeF(612, 400)); // scale 1: pages 792 high, slots 800
    QCOMPARE(viewertest::load(controller, tenPages_), QString());
    QSignalSpy pages(&controller, &PdfViewerController::pageChanged);
    controller.jumpToOffset(0, 500); // centre line at 700: page 1
    QCOMPARE(pages.count(), 0);
    controller.jumpToOffset(0, 700); // centre at 900: page 2
    QCOMPARE(pages.count(), 1);
    QCOMPARE(pages.last().first().toInt(), 2);
    controller.jumpToOffset(0, 900); // still page 2
    QCOMPARE(pages.count(), 1);
    controller.jumpToOffset(0, 3000); // centre 3200: the gap below page 4 (page 5 starts at 3208)
    QCOMPARE(controller.currentPage(), 4);
    QCOMPARE(pages.count(), 2);
}

void PdfViewerControllerTest::offsetsStayInsideTheColumn()
{
    PdfViewerController controller;
    controller.setViewportSize(QSizeF(612, 400));
    QCOMPARE(viewertest::load(controller, tenPages_), QString());
    controller.jumpToOffset(-50, 1e9);
    const QPointF max = controller.maxScrollOffset();
    QCOMPARE(max.x(), 0.0); // zoom 1: the widest page fills the width
    QCOMPARE(max.y(), controller.layout().contentSize().height() - 400);
    QCOMPARE(controller.scrollOffset(), QPointF(0, max.y()));
    QCOMPARE(controller.currentPage(), 10);
    controller.setZoomLevel(2.0);
    QCOMPARE(controller.maxScrollOffset().x(), 612.0);
}

void PdfViewerControllerTest::zoomKeepsTheViewportCentre()
{
    PdfViewerController controller;
    controller.setViewportSize(QSizeF(612, 400));
    QCOMPARE(viewertest::load(controller, tenPages_), QString());
    controller.jumpToOffset(0, 2000);
    const auto before = controller.positionAtViewport(QPointF(306, 200));
    controller.setZoomLevel(2.5);
    const auto after = controller.positionAtViewport(QPointF(306, 200));
    QCOMPARE(after.page, before.page);
    QVERIFY(std::abs(after.point.x() - before.point.x()) < 0.01);
    QVERIFY(std::abs(after.point.y() - before.point.y()) < 0.01);
    QCOMPARE(controller.currentPage(), before.page + 1);
}

void PdfViewerControllerTest::mixedPageSizesAreLaidOut()
{
    QVector<tandrel::pdf::testing::FixturePage> pages(4);
    pages[1].mediaBox = QSizeF(306, 200);
    pages[3].mediaBox = QSizeF(1224, 792); // the widest page sets the scale
    const QString path = dir_.filePath("mixed.pdf");
    QVERIFY(viewertest::writeFile(path, tandrel::pdf::testing::makePdf(pages)));
    PdfViewerController controller;
    controller.setViewportSize(QSizeF(612, 400));
    QCOMPARE(viewertest::load(controller, path), QString());
    TRY_COMPARE(controller.layout().pagePointSize(3), QSizeF(1224, 792));
    QCOMPARE(controller.layout().pagePointSize(1), QSizeF(306, 200));
    QCOMPARE(controller.layout().scale(), 0.5);
    const QRectF narrow = controller.layout().pageRect(1);
    QCOMPARE(narrow.left(), (612 - 153) / 2.0);
    controller.jumpToPage(4);
    QCOMPARE(controller.currentPage(), 4);
}

void PdfViewerControllerTest::listenerMayRemoveItselfWhileNotified()
{
    PdfViewerController controller;
    QCOMPARE(viewertest::load(controller, tenPages_), QString());
    int first = 0, second = 0;
    int handle = 0;
    handle = controller.addChangeListener([&] {
        ++first;
        controller.removeChangeListener(handle);
    });
    controller.addChangeListener([&] { ++second; });
    controller.jumpToPage(2);
    controller.jumpToPage(4);
    QCOMPARE(first, 1);
    QCOMPARE(second, 2);
}

void PdfViewerControllerTest::badInputReportsLoadFailed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray good = viewertest::numberedPages(3);
    QByteArray random(64 * 1024, '\0');
    QRandomGenerator rng(42);
    for (char &c : random)
        c = char(rng.bounded(256));
    // The viewer texts' words for each reason (English here: nothing was handed in).
    QTest::newRow("empty") << "empty.pdf" << QByteArray() << "the file is empty";
    QTest::newRow("random") << "random.pdf" << random << "the file is not a PDF document";
    QTest::newRow("truncated") << "truncated.pdf" << good.left(80) << "the file is damaged";
    QTest::newRow("missing") << "" << QByteArray() << "the file does not exist";
    QTest::newRow("directory") << "folder" << QByteArray() << "this is a folder, not a file";
    QTest::newRow("password") << "locked.pdf" << good << "the document is password-protected";
    QTest::newRow("unreadable") << "unreadable.pdf" << good << "the file cannot be read";
}

void PdfViewerControllerTest::badInputReportsLoadFailed()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString tag = QTest::currentDataTag();
    QString path = dir_.filePath(name.isEmpty() ? QStringLiteral("does-not-exist.pdf") : name);
    if (tag == QLatin1String("directory")) {
        QVERIFY(QDir(dir_.path()).mkpath(name));
    } else if (tag == QLatin1String("password")) {
        const QString plain = dir_.filePath("plain.pdf");
        QVERIFY(viewertest::writeFile(plain, bytes));
        if (!viewertest::qpdfAvailable())
            QSKIP("qpdf is not installed");
        QCOMPARE(
            QProcess::execute("qpdf", {"--encrypt", "user", "owner", "256", "--", plain, path}), 0);
    } else if (!name.isEmpty()) {
        QVERIFY(viewertest::writeFile(path, bytes));
    }
    if (tag == QLatin1String("unreadable")) {
        QFile::setPermissions(path, QFileDevice::Permissions());
        if (QFile(path).open(QIODevice::ReadOnly))
            QSKIP("running with permissions that read any file");
    }
    const QByteArray before = viewertest::readFile(path);

    PdfViewerController controller;
    QSignalSpy loaded(&controller, &PdfViewerController::documentLoaded);
    const QString error = viewertest::load(controller, path);
    QVERIFY2(!error.isEmpty(), "the load did not fail");
    QVERIFY(error != QLatin1String("timeout"));
    QCOMPARE(error, reason);
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(controller.pageCount(), 0);
    QVERIFY(!controller.isLoaded());
    QCOMPARE(viewertest::readFile(path), before); // opening never writes
    // A failed controller still answers requests.
    controller.jumpToPage(3);
    controller.setZoomLevel(2.0);
    QCOMPARE(controller.annotationCount(), 0);
    QString saveError;
    QVERIFY(viewertest::save(controller, &saveError).isEmpty());
    QVERIFY(!saveError.isEmpty());
}

void PdfViewerControllerTest::partlyTruncatedFileNeverCrashes()
{
    // The engine may repair what is left and show the pages it still finds.
    const QByteArray good = viewertest::numberedPages(3);
    const QString path = dir_.filePath("partly.pdf");
    QVERIFY(viewertest::writeFile(path, good.left(good.size() / 3)));
    PdfViewerController controller;
    controller.setViewportSize(QSizeF(600, 800));
    const QString error = viewertest::load(controller, path);
    QVERIFY(error != QLatin1String("timeout"));
    if (!error.isEmpty())
        return;
    QVERIFY(controller.pageCount() >= 1);
    for (int page = 1; page <= controller.pageCount(); ++page) {
        controller.jumpToPage(page);
        QFuture<PdfTextSelection> word = controller.selectWord({page - 1, QPointF(80, 90)});
        QVERIFY(testwait::until([&] { return word.isFinished(); }));
    }
    QString saveError;
    viewertest::save(controller, &saveError);
    QVERIFY(saveError != QLatin1String("timeout"));
}

void PdfViewerControllerTest::gateRunsHandedWorkAndHoldsTheRest()
{
    using tandrel::pdfviewer::SerialQueue;
    auto queue = SerialQueue::create();
    QMutex mutex;
    QStringList order;
    auto note = [&](const QString &name) {
        return [&mutex, &order, name] {
            QMutexLocker lock(&mutex);
            order << name;
        };
    };
    auto ran = [&] {
        QMutexLocker lock(&mutex);
        return order;
    };
    queue->post(note(QStringLiteral("before")));
    auto gate = queue->postGate();
    queue->post(note(QStringLiteral("behind")));
    gate->run(note(QStringLiteral("handed 1")));
    gate->run(note(QStringLiteral("handed 2")));
    TRY_COMPARE(ran().size(), 3);
    // Work handed to the gate ran in its place; what was posted behind it still waits.
    QCOMPARE(ran(), (QStringList{"before", "handed 1", "handed 2"}));
    gate->open();
    TRY_COMPARE(ran().size(), 4);
    QCOMPARE(ran().last(), QStringLiteral("behind"));

    // A gate opened before the queue reaches it holds nothing.
    auto passed = queue->postGate();
    passed->open();
    queue->post(note(QStringLiteral("after")));
    TRY_COMPARE(ran().size(), 5);
    QCOMPARE(ran().last(), QStringLiteral("after"));
}

QTEST_MAIN(PdfViewerControllerTest)
// With the first page first, nothing but page 1 is read until the viewer reports it shown;
// then the annotation collection and the other page sizes follow.
void PdfViewerControllerTest::annotationsAreReadAfterTheFirstPageWhenAsked()
{
    QVector<tandrel::pdf::testing::FixturePage> pages(3);
    pages[0].mediaBox = {612, 792};
    pages[2].mediaBox = {300, 400};
    auto doc = tandrel::pdf::PdfDocument::open(tandrel::pdf::testing::makePdf(pages));
    const tandrel::pdf::Quad quad{{72, 72}, {172, 72}, {72, 90}, {172, 90}};
    doc->addMarkup(2, tandrel::pdf::MarkupKind::Highlight, {quad}, Qt::yellow, {}, {});
    const QString path = dir_.filePath("marked.pdf");
    QVERIFY(viewertest::writeFile(path, doc->save()));

    PdfViewerController controller;
    controller.setReadAfterFirstPage(true);
    QVERIFY(viewertest::load(controller, path).isEmpty());
    // Anything the controller had queued would be answered before this later query.
    QFuture<PdfTextSelection> probe = controller.selectWord({0, QPointF(10, 10)});
    TRY_VERIFY(probe.isFinished());
    QCoreApplication::processEvents();
    QCOMPARE(controller.annotationCount(), 0);
    QCOMPARE(controller.layout().pagePointSize(2), QSizeF(612, 792)); // laid out like page 1

    controller.firstPageShown();
    QVERIFY(viewertest::waitForAnnotations(controller, 1));
    QCOMPARE(controller.annotationAt(0)->pageIndex(), 2);
    TRY_COMPARE(controller.layout().pagePointSize(2), QSizeF(300, 400));
}

#include "pdf_viewer_controller_test.moc"
