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

PDFAnnotation annotation(const QString &pdfId, const QString &id)
{
    return PDFAnnotation(id, pdfId, QStringLiteral("text ") + id, QColor::fromRgba(0xFFFFEB3B), 1,
                         AnnotationType::highlight, LocalDateTime::now());
}

// "ok", "ids:a,b" or "<kind>: <message>", so a whole run compares as one list.
template <class T> QString describe(const Outcome<T> &outcome)
{
    return outcome.fold(
        [](const Failure &f) {
            return (f.kind() == Failure::Kind::Cache ? QStringLiteral("CacheFailure: ")
                                                     : QStringLiteral("UnexpectedFailure: ")) +
                   f.message();
        },
        [](const T &value) {
            if constexpr (std::is_same_v<T, QList<PDFAnnotation>>) {
                QStringList ids;
                for (const PDFAnnotation &a : value)
                    ids << a.id();
                return QStringLiteral("ids:") + ids.join(',');
            } else {
                return QStringLiteral("ok");
            }
        });
}

// Runs "save <doc> <id>", "delete <id>" or "get <doc>" against the repository.
QString run(AnnotationRepository &repository, const QString &step)
{
    const QStringList words = step.split(' ');
    if (words[0] == QLatin1String("save"))
        return describe(awaitResult(repository.saveAnnotation(annotation(words[1], words[2]))));
    if (words[0] == QLatin1String("delete"))
        return describe(awaitResult(repository.deleteAnnotation(words[1])));
    return describe(awaitResult(repository.getAnnotations(words[1])));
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
    QFuture<void> deleteAnnotation(const QString &) override { throw 42; }
};

QStringList capturedLines;

QLoggingCategory::CategoryFilter previousFilter = nullptr;

// Turns the data layer's debug lines on whatever the environment's rules say.
void enableAnnotationLines(QLoggingCategory *category)
{
    if (previousFilter)
        previousFilter(category);
    if (qstrcmp(category->categoryName(), "tandrel.annotations") == 0)
        category->setEnabled(QtDebugMsg, true);
}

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
    void repositoryRuns_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("results");

        QTest::newRow("unknown document is an empty list")
            << QStringList{"get never", "save A 1", "get never"}
            << QStringList{"ids:", "ok", "ids:"};
        QTest::newRow("insertion order is kept")
            << QStringList{"save A 3", "save A 1", "save A 2", "get A"}
            << QStringList{"ok", "ok", "ok", "ids:3,1,2"};
        QTest::newRow("duplicate id in one document")
            << QStringList{"save A 1", "save A 1", "get A"}
            << QStringList{"ok", "CacheFailure: Annotation already exists: 1", "ids:1"};
        QTest::newRow("same id in two documents")
            << QStringList{"save A 1", "save B 1", "get A", "get B"}
            << QStringList{"ok", "ok", "ids:1", "ids:1"};
        QTest::newRow("unknown id")
            << QStringList{"save A 1", "delete 2", "get A"}
            << QStringList{"ok", "CacheFailure: Annotation not found: 2", "ids:1"};
        QTest::newRow("deleting twice")
            << QStringList{"save A 1", "delete 1", "delete 1"}
            << QStringList{"ok", "ok", "CacheFailure: Annotation not found: 1"};
        QTest::newRow("deleting the only annotation leaves an empty document")
            << QStringList{"save A 1", "delete 1", "get A", "save A 1", "get A"}
            << QStringList{"ok", "ok", "ids:", "ok", "ids:1"};
        QTest::newRow("delete stops at the first document holding the id")
            << QStringList{"save B 1", "save A 1", "save A 2", "delete 1",
                           "get B",    "get A",    "delete 1", "get A"}
            << QStringList{"ok", "ok", "ok", "ok", "ids:", "ids:1,2", "ok", "ids:2"};
    }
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

    void storeThrowsCacheException()
    {
        InMemoryAnnotationLocalStore store;
        const AnnotationRecord record = AnnotationRecord::fromEntity(annotation("A", "1"));
        awaitResult(store.saveAnnotation(record));
        QFuture<void> again = store.saveAnnotation(record);
        QVERIFY(testwait::until([&] { return again.isFinished(); }));
        try {
            again.waitForFinished();
            QFAIL("a duplicate was accepted");
        } catch (const CacheException &e) {
            QCOMPARE(e.toString(), QStringLiteral("CacheException: Annotation already exists: 1"));
        }
    }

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
        QCOMPARE(awaitResult(get).size(), 1);
        QCOMPARE(awaitResult(get).first(), record);
        awaitResult(remove);
        QVERIFY(awaitResult(getAfter).isEmpty());
    }

    void otherErrorsBecomeUnexpectedFailures()
    {
        AnnotationRepositoryImpl repository(std::make_shared<BrokenStore>());
        QCOMPARE(run(repository, "get A"), QStringLiteral("UnexpectedFailure: disk on fire"));
        QCOMPARE(run(repository, "save A 1"), QStringLiteral("UnexpectedFailure: out of memory"));
        QCOMPARE(run(repository, "delete 1"), QStringLiteral("UnexpectedFailure: Unknown error"));
    }

    void useCasesForwardToTheRepository()
    {
        auto repository = std::make_shared<AnnotationRepositoryImpl>(
            std::make_shared<InMemoryAnnotationLocalStore>());
        SaveAnnotation save(repository);
        GetAnnotations get(repository);
        DeleteAnnotation remove(repository);
        QCOMPARE(describe(awaitResult(save({annotation("A", "1")}))), QStringLiteral("ok"));
        QCOMPARE(describe(awaitResult(save({annotation("A", "1")}))),
                 QStringLiteral("CacheFailure: Annotation already exists: 1"));
        QCOMPARE(describe(awaitResult(get({"A"}))), QStringLiteral("ids:1"));
        QCOMPARE(describe(awaitResult(remove({"1"}))), QStringLiteral("ok"));
        QCOMPARE(describe(awaitResult(remove({"1"}))),
                 QStringLiteral("CacheFailure: Annotation not found: 1"));
    }

    void writesTheDiagnosticLines()
    {
#ifdef QT_NO_DEBUG_OUTPUT
        QSKIP("release builds write no diagnostic lines");
#endif
        previousFilter = QLoggingCategory::installFilter(enableAnnotationLines);
        capturedLines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(capture);
        AnnotationRepositoryImpl repository(std::make_shared<InMemoryAnnotationLocalStore>());
        for (const char *step : {"get A", "save A 1", "save A 1", "get A", "delete 1", "delete 1"})
            run(repository, QString::fromLatin1(step));
        qInstallMessageHandler(previous);
        QLoggingCategory::installFilter(previousFilter);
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
        QCOMPARE(registry.registeredRoles(),
                 (QStringList{"AnnotationLocalStore", "AnnotationRepository", "SaveAnnotation",
                              "GetAnnotations", "DeleteAnnotation", "AnnotationState"}));
        QCOMPARE(registry.get<SaveAnnotation>(), registry.get<SaveAnnotation>());
        QCOMPARE(registry.get<AnnotationLocalStore>(), registry.get<AnnotationLocalStore>());
        const auto first = registry.get<AnnotationState>();
        const auto second = registry.get<AnnotationState>();
        QVERIFY(first != second);
        // Both states reach the one store, so what one adds the other loads.
        QVERIFY(awaitResult(first->addAnnotation(annotation("doc", "7"))));
        awaitResult(second->loadAnnotations("doc"));
        QCOMPARE(second->annotations().size(), 1);
        QCOMPARE(second->annotations().first().id(), QStringLiteral("7"));
    }
};

QTEST_GUILESS_MAIN(TestAnnotationStore)
#include "test_annotation_store.moc"
