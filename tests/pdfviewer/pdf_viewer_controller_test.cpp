// The controller alone: the page boxes it lays out in its view, load failures, reading after
// the first page, and its queue's gate. The view's own behaviour is in pdf_view_state_test.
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

// Runs a PdfViewerController without a widget: each test writes a file, loads it through
// viewertest::load, which gives back an empty string or the reason of the failure, and then looks
// at layout, annotations or saving. Results can arrive after the load has returned, so the tests
// wait for those that do. The gate test uses a SerialQueue directly, with no controller. The tests
// share only the temporary folder, where each uses file names of its own.
class PdfViewerControllerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void mixedPageSizesAreLaidOut();
    void badInputReportsLoadFailed_data();
    void badInputReportsLoadFailed();
    void partlyTruncatedFileNeverCrashes();
    void annotationsAreReadAfterTheFirstPageWhenAsked();
    void gateRunsHandedWorkAndHoldsTheRest();

private:
    QTemporaryDir dir_;
};

void PdfViewerControllerTest::initTestCase()
{
    QVERIFY(dir_.isValid());
}

// The widest page, 1224 points, fills the 612 pixel viewport, so the scale is 612 / 1224 = 0.5.
// The 306 point page is then 153 pixels wide and is centred with its left edge at (612 - 153) / 2
// = 229.5.
void PdfViewerControllerTest::mixedPageSizesAreLaidOut()
{
    QVector<tandrel::pdf::testing::FixturePage> pages(4);
    pages[1].mediaBox = QSizeF(306, 200);
    pages[3].mediaBox = QSizeF(1224, 792); // the widest page sets the scale
    const QString path = dir_.filePath("mixed.pdf");
    QVERIFY(viewertest::writeFile(path, tandrel::pdf::testing::makePdf(pages)));
    PdfViewerController controller;
    controller.view().setViewportSize(QSizeF(612, 400));
    QCOMPARE(viewertest::load(controller, path), QString());
    // The sizes of later pages may come in after the load is reported, hence the wait. The values
    // derived from them are compared only afterwards.
    TRY_COMPARE(controller.view().layout().pagePointSize(3), QSizeF(1224, 792));
    QCOMPARE(controller.view().layout().pagePointSize(1), QSizeF(306, 200));
    QCOMPARE(controller.view().layout().scale(), 0.5);
    const QRectF narrow = controller.view().layout().pageRect(1);
    QCOMPARE(narrow.left(), (612 - 153) / 2.0);
    // jumpToPage and currentPage count from 1, while the layout's functions count from 0: page 4
    // here is index 3 above.
    controller.view().jumpToPage(4);
    QCOMPARE(controller.view().currentPage(), 4);
}

void PdfViewerControllerTest::badInputReportsLoadFailed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray good = viewertest::numberedPages(3);
    QByteArray random(64 * 1024, '\0');
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator rng(42);
    for (char &c : random)
        c = char(rng.bounded(256));
    // The viewer texts' words for each reason (English here: nothing was handed in).
    QTest::newRow("empty") << "empty.pdf" << QByteArray() << "the file is empty";
    QTest::newRow("random") << "random.pdf" << random << "the file is not a PDF document";
    // The first 80 bytes still hold the PDF header, so the expected reason is damage and not, as
    // for the random bytes, a file of another kind.
    QTest::newRow("truncated") << "truncated.pdf" << good.left(80) << "the file is damaged";
    // The empty name marks the row for which no file is written.
    QTest::newRow("missing") << "" << QByteArray() << "the file does not exist";
    QTest::newRow("directory") << "folder" << QByteArray() << "this is a folder, not a file";
    QTest::newRow("password") << "locked.pdf" << good << "the document is password-protected";
    QTest::newRow("unreadable") << "unreadable.pdf" << good << "the file cannot be read";
}

// Prepares the path as the row's tag demands, then expects one reason, no document, an unchanged
// file and a controller that can still be used.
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
        // The arguments are user password, owner password and key length; "--" ends the encryption
        // options. Opening without the user password has to fail.
        QCOMPARE(
            QProcess::execute("qpdf", {"--encrypt", "user", "owner", "256", "--", plain, path}), 0);
    } else if (!name.isEmpty()) {
        QVERIFY(viewertest::writeFile(path, bytes));
    }
    if (tag == QLatin1String("unreadable")) {
        // Removes every permission. Some accounts, such as root, can read the file even so; then
        // the case cannot be set up and the row is skipped.
        QFile::setPermissions(path, QFileDevice::Permissions());
        if (QFile(path).open(QIODevice::ReadOnly))
            QSKIP("running with permissions that read any file");
    }
    // Taken after the permissions are changed, so both readings of the file happen under the same
    // conditions.
    const QByteArray before = viewertest::readFile(path);

    PdfViewerController controller;
    QSignalSpy loaded(&controller, &PdfViewerController::documentLoaded);
    const QString error = viewertest::load(controller, path);
    QVERIFY2(!error.isEmpty(), "the load did not fail");
    // "timeout" means that no answer came. It is checked apart from the reason so that a hang is
    // not taken for a reported failure.
    QVERIFY(error != QLatin1String("timeout"));
    QCOMPARE(error, reason);
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(controller.pageCount(), 0);
    QVERIFY(!controller.isLoaded());
    QCOMPARE(viewertest::readFile(path), before); // opening never writes
    // A failed controller still answers requests.
    controller.view().jumpToPage(3);
    // Page 3 and the zoom go to a view with no pages; neither may crash.
    controller.view().setZoomLevel(2.0);
    QCOMPARE(controller.annotationCount(), 0);
    QString saveError;
    // A save without a document must give no bytes and also say why.
    QVERIFY(viewertest::save(controller, &saveError).isEmpty());
    QVERIFY(!saveError.isEmpty());
}

void PdfViewerControllerTest::partlyTruncatedFileNeverCrashes()
{
    // The engine may repair what is left and show the pages it still finds.
    const QByteArray good = viewertest::numberedPages(3);
    const QString path = dir_.filePath("partly.pdf");
    // Keeps the first third of the bytes. Both a reported error and a repaired document are
    // accepted; a crash or a missing answer is not.
    QVERIFY(viewertest::writeFile(path, good.left(good.size() / 3)));
    PdfViewerController controller;
    controller.view().setViewportSize(QSizeF(600, 800));
    const QString error = viewertest::load(controller, path);
    QVERIFY(error != QLatin1String("timeout"));
    if (!error.isEmpty())
        return;
    QVERIFY(controller.pageCount() >= 1);
    for (int page = 1; page <= controller.pageCount(); ++page) {
        controller.view().jumpToPage(page);
        testwait::Answer<PdfTextSelection> word;
        // selectWord counts pages from 0, the loop from 1. Only the arrival of an answer matters,
        // whether or not there is a word at that point.
        controller.selectWord({page - 1, QPointF(80, 90)}, word.completion());
        QVERIFY(word.wait());
    }
    QString saveError;
    // The saved bytes are ignored, and an error is allowed: the save only has to come to an end.
    viewertest::save(controller, &saveError);
    QVERIFY(saveError != QLatin1String("timeout"));
}

// Shows the order a gate imposes: work posted earlier, then work handed to the gate, and work
// posted behind it only once the gate is opened.
void PdfViewerControllerTest::gateRunsHandedWorkAndHoldsTheRest()
{
    using tandrel::pdfviewer::SerialQueue;
    auto queue = SerialQueue::create();
    // Guards the list, which the queued work appends to while the test reads it.
    QMutex mutex;
    QStringList order;
    auto note = [&](const QString &name) {
        // The name is captured by value because the work runs after note() has returned, when its
        // parameter may no longer exist.
        return [&mutex, &order, name] {
            QMutexLocker lock(&mutex);
            order << name;
        };
    };
    auto ran = [&] {
        // The copy is made while the lock is held, so the caller compares a list that no longer
        // changes.
        QMutexLocker lock(&mutex);
        return order;
    };
    queue->post(note(QStringLiteral("before")));
    auto gate = queue->postGate();
    // Posted before the two handed pieces, yet it has to run after them: the place in the queue
    // decides, not the time of the call.
    queue->post(note(QStringLiteral("behind")));
    gate->run(note(QStringLiteral("handed 1")));
    gate->run(note(QStringLiteral("handed 2")));
    // Waits for exactly three entries. Had "behind" slipped past the gate, the count or the order
    // below would be wrong.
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

// Can stand before the last test's definition, since the class above already declares it.
QTEST_MAIN(PdfViewerControllerTest)
// With the first page first, nothing but page 1 is read until the viewer reports it shown;
// then the annotation collection and the other page sizes follow.
void PdfViewerControllerTest::annotationsAreReadAfterTheFirstPageWhenAsked()
{
    // Page 3 gets a size of its own and the only annotation, so both show whether anything beyond
    // page 1 has been read.
    QVector<tandrel::pdf::testing::FixturePage> pages(3);
    pages[0].mediaBox = {612, 792};
    pages[2].mediaBox = {300, 400};
    auto doc = tandrel::pdf::PdfDocument::open(tandrel::pdf::testing::makePdf(pages));
    const tandrel::pdf::Quad quad{{72, 72}, {172, 72}, {72, 90}, {172, 90}};
    doc->addMarkup(2, tandrel::pdf::MarkupKind::Highlight, {quad}, Qt::yellow, {}, {});
    const QString path = dir_.filePath("marked.pdf");
    QVERIFY(viewertest::writeFile(path, doc->save()));

    PdfViewerController controller;
    // Set before the load, so that it already applies when the first page is read.
    controller.setReadAfterFirstPage(true);
    QVERIFY(viewertest::load(controller, path).isEmpty());
    // Anything the controller had queued would be answered before this later query.
    testwait::Answer<PdfTextSelection> probe;
    controller.selectWord({0, QPointF(10, 10)}, probe.completion());
    QVERIFY(probe.wait());
    // Delivers what is already waiting in this thread's event queue, so that an annotation list
    // read too early would show in the count.
    QCoreApplication::processEvents();
    QCOMPARE(controller.annotationCount(), 0);
    // Until its own size is read, the third page borrows 612 x 792 from page 1; at the end it must
    // have its real 300 x 400.
    QCOMPARE(controller.view().layout().pagePointSize(2), QSizeF(612, 792)); // laid out like page 1

    controller.firstPageShown();
    // The reading starts only with firstPageShown(), and the annotations and page sizes may arrive
    // separately, so each is waited for.
    QVERIFY(viewertest::waitForAnnotations(controller, 1));
    QCOMPARE(controller.annotationAt(0)->pageIndex(), 2);
    TRY_COMPARE(controller.view().layout().pagePointSize(2), QSizeF(300, 400));
}

#include "pdf_viewer_controller_test.moc"
