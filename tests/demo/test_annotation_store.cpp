/*
 * Checks the annotation data layer from the store up through the repository, the use cases and the
 * service registry. Many tests send the repository short text commands and compare the described
 * results. The store reports errors as exceptions, thrown or carried by a future, and the
 * repository turns them into failed results with a message. The in-memory store finishes its work
 * only as the event loop turns, so helpers wait for each answer. The logging test uses
 * process-wide hooks and file-level variables, and puts the hooks back before it compares.
 */
#include "annotation_test_support.h"

#include "app/demo/annotation_repository_impl.h"
#include "app/demo/annotation_state.h"
#include "app/demo/cache_exception.h"
#include "app/demo/in_memory_annotation_local_store.h"
#include "app/shell/demo_services.h"
#include "app/shell/service_registry.h"
#include "tests/common/test_wait.h"

#include <QLoggingCategory>
#include <QTest>
#include <stdexcept>

namespace {

// Takes the document first and the id second, the reverse of the PDFAnnotation constructor. Both
// are strings, so swapped arguments would still compile.
PDFAnnotation annotation(const QString &pdfId, const QString &id)
{
    return PDFAnnotation(id, pdfId, QStringLiteral("text ") + id, QColor::fromRgba(0xFFFFEB3B), 1,
                         AnnotationType::highlight, LocalDateTime::now());
}

// "ok", "ids:a,b" or "failed: <message>", so a whole run compares as one list.
template <class T> QString describe(const tandrel::Result<T> &result)
{
    // Checked before the value is read, since a failed result has only its error to show.
    if (!result)
        return QStringLiteral("failed: ") + result.error();
    // Decided at compile time, so the loop over value() is not compiled for a void result. An
    // empty list gives "ids:" with nothing after it.
    if constexpr (std::is_same_v<T, QList<PDFAnnotation>>) {
        QStringList ids;
        for (const PDFAnnotation &a : result.value())
            ids << a.id();
        return QStringLiteral("ids:") + ids.join(',');
    } else {
        return QStringLiteral("ok");
    }
}

// Runs "save <doc> <id>", "delete <id>" or "get <doc>" against the repository.
QString run(AnnotationRepository &repository, const QString &step)
{
    // "save A 1" splits into the command, document A and id 1, so names must not contain spaces. A
    // command other than save or delete is run as get and needs a second word.
    const QStringList words = step.split(' ');
    if (words[0] == QLatin1String("save"))
        return describe(awaitResult<void>(
            [&](auto done) { repository.saveAnnotation(annotation(words[1], words[2]), done); }));
    if (words[0] == QLatin1String("delete"))
        return describe(
            awaitResult<void>([&](auto done) { repository.deleteAnnotation(words[1], done); }));
    return describe(awaitResult<QList<PDFAnnotation>>(
        [&](auto done) { repository.getAnnotations(words[1], done); }));
}

// A store whose every operation fails with something other than a CacheException.
class BrokenStore : public AnnotationLocalStore
{
public:
    QFuture<QList<AnnotationRecord>> getAnnotations(const QString &) override
    {
        // Fails inside the future.
        return QtFuture::makeExceptionalFuture<QList<AnnotationRecord>>(
            std::make_exception_ptr(std::runtime_error("disk on fire")));
    }
    QFuture<void> saveAnnotation(const AnnotationRecord &) override
    {
        // Fails while being called.
        throw std::runtime_error("out of memory");
    }
    // An int is not a std::exception and has no text to report, which forces the repository's
    // fallback message.
    QFuture<void> deleteAnnotation(const QString &) override { throw 42; }
};

// At file level because a Qt message handler is a plain function with no place for test data. The
// logging test clears it before use.
QStringList capturedLines;

// The filter that was active before the test, kept so that it can be called first and later
// reinstalled.
QLoggingCategory::CategoryFilter previousFilter = nullptr;

// Turns the data layer's debug lines on whatever the environment's rules say.
void enableAnnotationLines(QLoggingCategory *category)
{
    // Runs the earlier filter first so that the setting below wins. installFilter calls the new
    // filter on existing categories before it returns, so during that pass this pointer is still
    // null and must be tested.
    if (previousFilter)
        previousFilter(category);
    // Compares the characters; `==` on two C strings would compare addresses.
    if (qstrcmp(category->categoryName(), "tandrel.annotations") == 0)
        category->setEnabled(QtDebugMsg, true);
}

// Keeps the lines of one category. Messages of other categories are dropped, not passed on, while
// this handler is installed.
void capture(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (QLatin1String(context.category) == QLatin1String("tandrel.annotations"))
        capturedLines << message;
}

} // namespace

class TestAnnotationStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The n-th result belongs to the n-th step, and each row runs on a new repository and store,
    // so ids can be reused between rows.
    void repositoryRuns_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("results");

        QTest::newRow("unknown document is an empty list")
            << QStringList{"get never", "save A 1", "get never"}
            << QStringList{"ids:", "ok", "ids:"};
        // The ids are saved as 3, 1, 2 so that a store sorting them would return 1, 2, 3 and fail.
        QTest::newRow("insertion order is kept")
            << QStringList{"save A 3", "save A 1", "save A 2", "get A"}
            << QStringList{"ok", "ok", "ok", "ids:3,1,2"};
        QTest::newRow("duplicate id in one document")
            << QStringList{"save A 1", "save A 1", "get A"}
            << QStringList{"ok", "failed: Annotation already exists: 1", "ids:1"};
        // Ids need to be unique only within one document; the duplicate check does not look across
        // documents.
        QTest::newRow("same id in two documents")
            << QStringList{"save A 1", "save B 1", "get A", "get B"}
            << QStringList{"ok", "ok", "ids:1", "ids:1"};
        QTest::newRow("unknown id")
            << QStringList{"save A 1", "delete 2", "get A"}
            << QStringList{"ok", "failed: Annotation not found: 2", "ids:1"};
        QTest::newRow("deleting twice")
            << QStringList{"save A 1", "delete 1", "delete 1"}
            << QStringList{"ok", "ok", "failed: Annotation not found: 1"};
        // The second save shows that a deleted id is free to be used again.
        QTest::newRow("deleting the only annotation leaves an empty document")
            << QStringList{"save A 1", "delete 1", "get A", "save A 1", "get A"}
            << QStringList{"ok", "ok", "ids:", "ok", "ids:1"};
        // B is saved to first although it sorts after A. The first delete takes id 1 from B,
        // leaving "ids:" there and "ids:1,2" in A; the second then finds A's copy and leaves
        // "ids:2".
        QTest::newRow("delete stops at the first document holding the id")
            << QStringList{"save B 1", "save A 1", "save A 2", "delete 1",
                           "get B",    "get A",    "delete 1", "get A"}
            << QStringList{"ok", "ok", "ok", "ok", "ids:", "ids:1,2", "ok", "ids:2"};
    }
    // Waits for each step before starting the next and goes on after a failed one, so a mismatch
    // shows the results of the whole run.
    void repositoryRuns()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, results);
        AnnotationRepositoryImpl repository(std::make_shared<InMemoryAnnotationLocalStore>());
        QStringList actual;
        for (const QString &step : steps)
            actual << run(repository, step);
        QCOMPARE(actual, results);
    }

    // Calls the store without the repository, where the error is still an exception and its text
    // still carries the "CacheException: " prefix.
    void storeThrowsCacheException()
    {
        InMemoryAnnotationLocalStore store;
        const AnnotationRecord record = AnnotationRecord::fromEntity(annotation("A", "1"));
        awaitFuture(store.saveAnnotation(record));
        QFuture<void> again = store.saveAnnotation(record);
        // The event loop has to turn first: waitForFinished blocks the thread without running it,
        // and the store finishes only from that loop. awaitFuture is not used because it would
        // rethrow outside the try block.
        QVERIFY(testwait::until([&] { return again.isFinished(); }));
        try {
            // Rethrows the exception held by the future; if there is none, the next line fails the
            // test.
            again.waitForFinished();
            QFAIL("a duplicate was accepted");
        } catch (const CacheException &e) {
            QCOMPARE(e.toString(), QStringLiteral("CacheException: Annotation already exists: 1"));
        }
    }

    // Issues four calls without waiting between them, so their results show whether the store
    // works through them in call order.
    void operationsFinishLaterInCallOrder()
    {
        InMemoryAnnotationLocalStore store;
        const AnnotationRecord record = AnnotationRecord::fromEntity(annotation("A", "1"));
        QFuture<void> save = store.saveAnnotation(record);
        QFuture<QList<AnnotationRecord>> get = store.getAnnotations("A");
        QFuture<void> remove = store.deleteAnnotation("1");
        QFuture<QList<AnnotationRecord>> getAfter = store.getAnnotations("A");
        // Nothing happens before the event loop turns, so a caller can show its
        // loading state first.
        QVERIFY(!save.isFinished());
        // The delete was already requested, yet this read still sees one record because it was
        // queued before the delete.
        QCOMPARE(awaitFuture(get).size(), 1);
        // The future is passed by copy and copies share one result, so it can be awaited a second
        // time.
        QCOMPARE(awaitFuture(get).first(), record);
        awaitFuture(remove);
        QVERIFY(awaitFuture(getAfter).isEmpty());
    }

    // The store's cache errors say their message without the exception's prefix; any other error
    // its text, whether it was thrown by the call or carried by the future.
    void otherErrorsBecomeFailuresWithTheirText()
    {
        AnnotationRepositoryImpl repository(std::make_shared<BrokenStore>());
        // Here the call returns normally and the future carries the error, whereas the save below
        // throws before there is a future. The repository must catch in both places.
        QCOMPARE(run(repository, "get A"), QStringLiteral("failed: disk on fire"));
        QCOMPARE(run(repository, "save A 1"), QStringLiteral("failed: out of memory"));
        QCOMPARE(run(repository, "delete 1"), QStringLiteral("failed: Unknown error"));
    }

    void useCasesForwardToTheRepository()
    {
        auto repository = std::make_shared<AnnotationRepositoryImpl>(
            std::make_shared<InMemoryAnnotationLocalStore>());
        SaveAnnotation save(repository);
        GetAnnotations get(repository);
        DeleteAnnotation remove(repository);
        // Each call of the lambda starts a new save with a newly stamped annotation. The second is
        // still refused, so duplicates are judged by id and not by equal content.
        const auto saved = [&] {
            return describe(
                awaitResult<void>([&](auto done) { save({annotation("A", "1")}, done); }));
        };
        const auto removed = [&] {
            return describe(awaitResult<void>([&](auto done) { remove({"1"}, done); }));
        };
        QCOMPARE(saved(), QStringLiteral("ok"));
        QCOMPARE(saved(), QStringLiteral("failed: Annotation already exists: 1"));
        QCOMPARE(describe(awaitResult<QList<PDFAnnotation>>([&](auto done) { get({"A"}, done); })),
                 QStringLiteral("ids:1"));
        QCOMPARE(removed(), QStringLiteral("ok"));
        QCOMPARE(removed(), QStringLiteral("failed: Annotation not found: 1"));
    }

    void writesTheDiagnosticLines()
    {
#ifdef QT_NO_DEBUG_OUTPUT
        // QSKIP returns from the test, so in such builds the hooks below are never installed.
        QSKIP("release builds write no diagnostic lines");
#endif
        // Set before the steps run, since a disabled debug category would never reach the handler.
        previousFilter = QLoggingCategory::installFilter(enableAnnotationLines);
        capturedLines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(capture);
        AnnotationRepositoryImpl repository(std::make_shared<InMemoryAnnotationLocalStore>());
        for (const char *step : {"get A", "save A 1", "save A 1", "get A", "delete 1", "delete 1"})
            run(repository, QString::fromLatin1(step));
        // Both hooks are restored before the comparison, because a failing QCOMPARE returns at
        // once and would leave them active for later tests.
        qInstallMessageHandler(previous);
        QLoggingCategory::installFilter(previousFilter);
        // Six steps give 17 lines. A successful save or delete writes four, a failed one only the
        // two that announce it. The first get finds no document and writes no "Found" line, while
        // the second does.
        QCOMPARE(capturedLines, (QStringList{
                                    "Repository: Getting annotations for PDF: A",
                                    "Repository: Retrieved 0 annotations",
                                    "Repository: Saving annotation: 1",
                                    "Saving annotation: 1",
                                    "Annotation saved: 1",
                                    "Repository: Annotation saved: 1",
                                    "Repository: Saving annotation: 1",
                                    "Saving annotation: 1",
                                    "Repository: Getting annotations for PDF: A",
                                    "Found 1 annotations",
                                    "Repository: Retrieved 1 annotations",
                                    "Repository: Deleting annotation: 1",
                                    "Deleting annotation: 1",
                                    "Annotation deleted: 1",
                                    "Repository: Annotation deleted: 1",
                                    "Repository: Deleting annotation: 1",
                                    "Deleting annotation: 1",
                                }));
    }

    void registryBuildsTheLayers()
    {
        ServiceRegistry registry;
        registerDemoServices(registry);
        // The roles are listed in the order of this literal, from the store up to the state, so
        // reordering the registrations fails the test.
        QCOMPARE(registry.registeredRoles(),
                 (QStringList{"AnnotationLocalStore", "AnnotationRepository", "SaveAnnotation",
                              "GetAnnotations", "DeleteAnnotation", "AnnotationState"}));
        // Repeated requests return the same use case and the same store, whereas the state below
        // is built anew for each request so that every screen gets its own.
        QCOMPARE(registry.get<SaveAnnotation>(), registry.get<SaveAnnotation>());
        QCOMPARE(registry.get<AnnotationLocalStore>(), registry.get<AnnotationLocalStore>());
        const auto first = registry.get<AnnotationState>();
        const auto second = registry.get<AnnotationState>();
        QVERIFY(first != second);
        // Both states reach the one store, so what one adds the other loads.
        QVERIFY(awaitResult<void>(
            [&](auto done) { first->addAnnotation(annotation("doc", "7"), done); }));
        // The second state starts with its own empty list and sees the annotation only after this
        // load.
        QVERIFY(awaitResult<void>([&](auto done) { second->loadAnnotations("doc", done); }));
        QCOMPARE(second->annotations().size(), 1);
        QCOMPARE(second->annotations().first().id(), QStringLiteral("7"));
    }
};

// Needs only a core application: the states and services run without widgets.
QTEST_GUILESS_MAIN(TestAnnotationStore)
#include "test_annotation_store.moc"
