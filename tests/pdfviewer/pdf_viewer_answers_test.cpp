// How the controller answers the operations a caller waits for: each completion is called
// once, on the UI thread; with the documentClosed failure when another document was opened
// before the answer came; with noDocument (writes) or nothing found (reads) without a
// document; and never once the controller is gone.
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/pdfviewer/pdf_viewer_texts.h"
#include "platform/pdfviewer/save_transaction.h"
#include "tests/common/test_wait.h"
#include "viewer_test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>

namespace {

// What the completions of one operation were handed, whatever its value type.
struct Seen
{
    // Counted rather than flagged, so a completion called twice can be told from one called once.
    int calls = 0;
    // Starts as true and can only drop to false, so it means something only together with calls >
    // 0.
    bool onUiThread = true;
    bool ok = false;
    QString error;
};

// Makes a completion that notes how it was called and drops the value, which lets one Seen serve
// all result types, void included. It shares ownership of `seen`, so a late call still finds it
// alive. T cannot be deduced from the argument, so callers name it.
template <class T> tandrel::Completion<T> into(const std::shared_ptr<Seen> &seen)
{
    return [seen](tandrel::Result<T> result) {
        ++seen->calls;
        // Combined with the earlier state, so one call on another thread is remembered even if a
        // later one is right.
        seen->onUiThread =
            seen->onUiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        seen->ok = result.ok();
        seen->error = result.error();
    };
}

QString writeTo(const QString &path, const tandrel::SavedFile &bytes)
{
    return viewertest::writeFile(path, bytes.joined()) ? QString() : QStringLiteral("not written");
}

// Starts `operation` on `controller` (`other` is the second document of a two-document save).
void start(const QString &operation, PdfViewerController &controller, PdfViewerController &other,
           const QString &copyPath, QObject *context, const std::shared_ptr<Seen> &seen)
{
    using tandrel::pdf::AnnotationInfo;
    using tandrel::pdf::AnnotationRequest;
    using tandrel::pdf::PageWord;
    // One request serves both writeCopy and addAnnotations; the other operations ignore it.
    AnnotationRequest note;
    note.note = true;
    note.at = QPointF(50, 50);
    note.color = Qt::yellow;
    note.contents = QStringLiteral("note");
    // Maps the row's name to one call and returns without waiting, so the tests decide what
    // happens before the answer. A name that matches nothing fails the test instead of passing
    // with no call made.
    if (operation == "selectText")
        controller.selectText({0, QPointF(0, 0)}, {0, QPointF(612, 792)},
                              into<PdfTextSelection>(seen));
    else if (operation == "selectWord")
        controller.selectWord({0, QPointF(80, 90)}, into<PdfTextSelection>(seen));
    else if (operation == "pageWords")
        controller.pageWords(0, into<QVector<PageWord>>(seen));
    else if (operation == "saveDocument")
        controller.saveDocument(into<QByteArray>(seen));
    else if (operation == "writeSave")
        controller.writeSave(nullptr, &writeTo, into<PdfViewerController::SaveOutcome>(seen));
    else if (operation == "writeCopy")
        controller.writeCopy({note}, copyPath, &writeTo, into<void>(seen));
    else if (operation == "addTextNote")
        controller.addTextNote(0, QPointF(50, 50), {QStringLiteral("note"), {}, {}, Qt::yellow},
                               &writeTo, into<AnnotationInfo>(seen));
    else if (operation == "addAnnotations")
        controller.addAnnotations({note}, into<PdfViewerController::AddedAnnotations>(seen));
    else if (operation == "saveDocuments")
        tandrel::pdfviewer::saveDocuments(controller, other, &writeTo, context,
                                          into<tandrel::pdfviewer::SaveResult>(seen));
    else
        QFAIL("no such operation");
}

const QStringList ControllerOperations{"selectText", "selectWord", "pageWords",   "saveDocument",
                                       "writeSave",  "writeCopy",  "addTextNote", "addAnnotations"};

// Everything posted on the controller's queue so far has run, and what it handed to the UI
// thread was delivered.
bool settle(PdfViewerController &controller)
{
    // Shared with the queued function, so it stays valid even if the wait gives up first; atomic
    // because it is set from the queue and polled here.
    auto reached = std::make_shared<std::atomic<bool>>(false);
    controller.holdQueue()->run([reached] { *reached = true; });
    if (!testwait::until([&] { return reached->load(); }))
        return false;
    // Reaching the mark shows that the queue got this far; answers it posted to the UI thread
    // still need the event loop to run.
    testwait::settle();
    return true;
}

} // namespace

class PdfViewerAnswersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void answersOnceOnTheUiThread_data();
    void answersOnceOnTheUiThread();
    void anotherDocumentOpenedMeanwhileIsAFailure_data();
    void anotherDocumentOpenedMeanwhileIsAFailure();
    void withoutADocumentWritesFailAndReadsFindNothing_data();
    void withoutADocumentWritesFailAndReadsFindNothing();
    void noAnswerOnceTheControllerIsGone_data();
    void noAnswerOnceTheControllerIsGone();

private:
    // Kept apart from init(), so that a test can also use the controllers with no document open.
    bool openBoth();

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<PdfViewerController> first_;
    std::unique_ptr<PdfViewerController> second_;
    QString firstFile_;
    QString secondFile_;
    QString copyFile_;
};

void PdfViewerAnswersTest::init()
{
    // The controllers go before the folder is replaced, so none still has a file open or queued
    // work on it when the files are deleted.
    second_.reset();
    first_.reset();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    firstFile_ = dir_->filePath("first.pdf");
    secondFile_ = dir_->filePath("second.pdf");
    copyFile_ = dir_->filePath("copy.pdf");
    // Different page counts tell the files apart: pageCount() is 2 for the first and 3 for the
    // second.
    QVERIFY(viewertest::writeFile(firstFile_, viewertest::numberedPages(2)));
    QVERIFY(viewertest::writeFile(secondFile_, viewertest::numberedPages(3)));
    first_ = std::make_unique<PdfViewerController>();
    second_ = std::make_unique<PdfViewerController>();
}

bool PdfViewerAnswersTest::openBoth()
{
    // load() returns an error text, so empty means opened. The annotations are waited for too, so
    // that loading them is not still under way when an operation starts.
    return viewertest::load(*first_, firstFile_).isEmpty() &&
           viewertest::load(*second_, secondFile_).isEmpty() &&
           viewertest::waitForAnnotations(*first_, 0) &&
           viewertest::waitForAnnotations(*second_, 0);
}

void PdfViewerAnswersTest::answersOnceOnTheUiThread_data()
{
    QTest::addColumn<QString>("operation");
    // saveDocuments is added here because it takes two controllers; the tests for a single
    // controller use the plain list.
    for (const QString &operation : ControllerOperations + QStringList{"saveDocuments"})
        QTest::newRow(qPrintable(operation)) << operation;
}

void PdfViewerAnswersTest::answersOnceOnTheUiThread()
{
    QFETCH(QString, operation);
    QVERIFY(openBoth());
    QObject context;
    auto seen = std::make_shared<Seen>();
    start(operation, *first_, *second_, copyFile_, &context, seen);
    // A caller may rely on its own code after the call running before the completion does.
    QCOMPARE(seen->calls, 0); // never from within the call
    QVERIFY(testwait::until([&] { return seen->calls > 0; }));
    QVERIFY2(seen->ok, qPrintable(seen->error));
    QVERIFY(seen->onUiThread);
    // Nothing else arrives later, also not once both queues went on.
    QVERIFY(settle(*first_) && settle(*second_));
    QCOMPARE(seen->calls, 1);
}

void PdfViewerAnswersTest::anotherDocumentOpenedMeanwhileIsAFailure_data()
{
    answersOnceOnTheUiThread_data();
}

// The answer comes after the viewer went on to another file: it says so, in the viewer texts'
// words, whatever the work came to (the writes did reach the first file).
void PdfViewerAnswersTest::anotherDocumentOpenedMeanwhileIsAFailure()
{
    QFETCH(QString, operation);
    QVERIFY(openBoth());
    QObject context;
    auto seen = std::make_shared<Seen>();
    {
        // While the hold lives, the queued operation cannot run, so openFile certainly comes
        // before the answer. Without it a fast operation could finish first and succeed. The hold
        // ends with this block and lets the queue go on.
        const auto hold = first_->holdQueue();
        start(operation, *first_, *second_, copyFile_, &context, seen);
        first_->openFile(secondFile_);
    }
    QVERIFY(testwait::until([&] { return seen->calls > 0; }));
    QVERIFY(!seen->ok);
    QCOMPARE(seen->error, PdfViewerTexts::current().documentClosed);
    QVERIFY(seen->onUiThread);
    // The count goes from 2 to 3, so the failed answer did not keep the new file from opening.
    TRY_COMPARE(first_->pageCount(), 3); // the other file is shown
    QVERIFY(settle(*first_) && settle(*second_));
    QCOMPARE(seen->calls, 1);
}

void PdfViewerAnswersTest::withoutADocumentWritesFailAndReadsFindNothing_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("read");
    // The first three operations are reads and expect success with nothing found; the remaining
    // ones are writes and expect the NoDocument text.
    for (const QString &operation : ControllerOperations)
        QTest::newRow(qPrintable(operation))
            << operation
            << QStringList{"selectText", "selectWord", "pageWords"}.contains(operation);
}

void PdfViewerAnswersTest::withoutADocumentWritesFailAndReadsFindNothing()
{
    QFETCH(QString, operation);
    QFETCH(bool, read);
    QObject context;
    auto seen = std::make_shared<Seen>();
    // openBoth() is left out on purpose: the controllers are as init() made them.
    start(operation, *first_, *second_, copyFile_, &context, seen);
    QCOMPARE(seen->calls, 0);
    QVERIFY(testwait::until([&] { return seen->calls > 0; }));
    QVERIFY(seen->onUiThread);
    if (read) {
        QVERIFY2(seen->ok, qPrintable(seen->error));
    } else {
        QVERIFY(!seen->ok);
        QCOMPARE(seen->error,
                 PdfViewerTexts::current().writeProblem(tandrel::WriteProblem::NoDocument));
    }
    QVERIFY(settle(*first_));
    QCOMPARE(seen->calls, 1);
    // writeCopy is given this path and a working writer, so a file here would mean that it wrote
    // without a document.
    QVERIFY(!QFile::exists(copyFile_));
}

void PdfViewerAnswersTest::noAnswerOnceTheControllerIsGone_data()
{
    QTest::addColumn<QString>("operation");
    for (const QString &operation : ControllerOperations)
        QTest::newRow(qPrintable(operation)) << operation;
}

void PdfViewerAnswersTest::noAnswerOnceTheControllerIsGone()
{
    QFETCH(QString, operation);
    QVERIFY(openBoth());
    QObject context;
    auto seen = std::make_shared<Seen>();
    // Order on the queue: this hold, the operation, then the second hold. The operation therefore
    // cannot start until `before` is released.
    auto before = first_->holdQueue();
    start(operation, *first_, *second_, copyFile_, &context, seen);
    // A stop behind the operation: reached once the operation ran.
    auto reached = std::make_shared<std::atomic<bool>>(false);
    auto behind = first_->holdQueue();
    behind->run([reached] { *reached = true; });
    // The controller is destroyed while its operation is still waiting, and the release after it
    // lets the operation run with nobody left to answer. Swapping these two lines would allow an
    // answer before the end.
    first_.reset();
    before.reset();
    // The mark lies behind the operation, so once it is set the operation has run and a count of 0
    // is not just an answer that has yet to come.
    QVERIFY(testwait::until([&] { return reached->load(); }));
    behind.reset();
    testwait::settle();
    QCOMPARE(seen->calls, 0);
}

QTEST_MAIN(PdfViewerAnswersTest)
#include "pdf_viewer_answers_test.moc"
