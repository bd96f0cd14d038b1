#include "annotation_test_support.h"

#include "app/demo/annotation_repository_impl.h"
#include "app/demo/annotation_state.h"
#include "app/demo/in_memory_annotation_local_store.h"

#include <QSignalSpy>
#include <QTest>

namespace {

PDFAnnotation annotation(const QString &id, AnnotationType type = AnnotationType::highlight)
{
    return PDFAnnotation(id, QStringLiteral("doc"), QStringLiteral("text"),
                         QColor::fromRgba(AnnotationTypes::testColor(type)), 1, type,
                         LocalDateTime::now());
}

// The real repository, except that loads can be made to fail.
class FlakyRepository : public AnnotationRepository
{
public:
    bool failLoads = false;

    QFuture<Outcome<QList<PDFAnnotation>>> getAnnotations(const QString &pdfId) override
    {
        if (failLoads)
            return QtFuture::makeReadyFuture(
                Outcome<QList<PDFAnnotation>>::failure(UnexpectedFailure("store offline")));
        return real_.getAnnotations(pdfId);
    }
    QFuture<Outcome<Nothing>> saveAnnotation(const PDFAnnotation &a) override
    {
        return real_.saveAnnotation(a);
    }
    QFuture<Outcome<Nothing>> deleteAnnotation(const QString &id) override
    {
        return real_.deleteAnnotation(id);
    }

private:
    AnnotationRepositoryImpl real_{std::make_shared<InMemoryAnnotationLocalStore>()};
};

struct Fixture
{
    std::shared_ptr<FlakyRepository> repository = std::make_shared<FlakyRepository>();
    AnnotationState state{std::make_shared<SaveAnnotation>(repository),
                          std::make_shared<GetAnnotations>(repository),
                          std::make_shared<DeleteAnnotation>(repository)};
};

QStringList ids(const AnnotationState &state)
{
    QStringList result;
    for (const PDFAnnotation &a : state.annotations())
        result << a.id();
    return result;
}

} // namespace

class TestAnnotationState : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsEmpty()
    {
        Fixture f;
        QVERIFY(f.state.annotations().isEmpty());
        QVERIFY(!f.state.isLoading());
        QVERIFY(!f.state.errorMessage().has_value());
    }

    void loadShowsLoadingThenTheList()
    {
        Fixture f;
        awaitResult(f.repository->saveAnnotation(annotation("1")));
        QSignalSpy spy(&f.state, &AnnotationState::changed);
        QFuture<void> load = f.state.loadAnnotations("doc");
        QCOMPARE(spy.count(), 1);
        QVERIFY(f.state.isLoading());
        awaitResult(load);
        QCOMPARE(spy.count(), 2);
        QVERIFY(!f.state.isLoading());
        QCOMPARE(ids(f.state), QStringList{"1"});
        QVERIFY(!f.state.errorMessage().has_value());
    }

    void failedLoadKeepsTheListAndRetryClearsTheError()
    {
        Fixture f;
        QVERIFY(awaitResult(f.state.addAnnotation(annotation("1"))));
        f.repository->failLoads = true;
        awaitResult(f.state.loadAnnotations("doc"));
        QVERIFY(!f.state.isLoading());
        QCOMPARE(f.state.errorMessage(), std::optional<QString>("store offline"));
        QCOMPARE(ids(f.state), QStringList{"1"});

        f.repository->failLoads = false;
        QFuture<void> retry = f.state.loadAnnotations("doc");
        QVERIFY(!f.state.errorMessage().has_value()); // cleared as the load starts
        awaitResult(retry);
        QCOMPARE(ids(f.state), QStringList{"1"});
    }

    void addAndDeleteFailuresSetTheErrorUntilASuccess()
    {
        Fixture f;
        QSignalSpy spy(&f.state, &AnnotationState::changed);
        QVERIFY(awaitResult(f.state.addAnnotation(annotation("1"))));
        QVERIFY(!awaitResult(f.state.addAnnotation(annotation("1"))));
        QCOMPARE(f.state.errorMessage(), std::optional<QString>("Annotation already exists: 1"));
        QCOMPARE(ids(f.state), QStringList{"1"});

        QVERIFY(awaitResult(f.state.addAnnotation(annotation("2", AnnotationType::comment))));
        QVERIFY(!f.state.errorMessage().has_value());
        QCOMPARE(ids(f.state), (QStringList{"1", "2"}));

        QVERIFY(!awaitResult(f.state.deleteAnnotation("9")));
        QCOMPARE(f.state.errorMessage(), std::optional<QString>("Annotation not found: 9"));
        QVERIFY(awaitResult(f.state.deleteAnnotation("1")));
        QVERIFY(!f.state.errorMessage().has_value());
        QCOMPARE(ids(f.state), QStringList{"2"});

        // Every operation notified exactly once; none touched the loading flag.
        QCOMPARE(spy.count(), 5);
        QVERIFY(!f.state.isLoading());
    }

    void destroyedStateIgnoresLateResults()
    {
        auto f = std::make_unique<Fixture>();
        QFuture<bool> pending = f->state.addAnnotation(annotation("1"));
        auto repository = f->repository;
        f.reset();
        // The save still reaches the store, but nothing touches the dead state.
        testwait::settle();
        QCOMPARE(awaitResult(repository->getAnnotations("doc"))
                     .fold([](const Failure &) { return -1; },
                           [](const QList<PDFAnnotation> &l) { return int(l.size()); }),
                 1);
        Q_UNUSED(pending);
    }
};

QTEST_GUILESS_MAIN(TestAnnotationState)
#include "test_annotation_state.moc"
