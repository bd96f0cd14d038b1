/*
 * Checks the observable state behind the annotation list: its items, loading flag, error message
 * and change signal. A fixture joins that state to save, get and delete use cases over one shared
 * repository whose loads can be made to fail. The helpers run an operation until it has answered,
 * so the next line sees its final effect. Tests of in-between stages call the state directly and
 * look before the event loop turns.
 */
#include "annotation_test_support.h"

#include "app/demo/annotation_repository_impl.h"
#include "app/demo/annotation_state.h"
#include "app/demo/in_memory_annotation_local_store.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The creation time is the current time, so two calls with the same id need not be equal; the
// tests compare ids instead. The document is fixed to "doc", which the loads must ask for.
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
    // Read on each load, so a change takes effect from the next one. Saves and deletes ignore it.
    bool failLoads = false;

    // The failing branch answers inside the call, while the real repository answers through the
    // event loop. The state therefore has to handle a completion that arrives before its own
    // request has returned.
    void getAnnotations(const QString &pdfId,
                        tandrel::Completion<QList<PDFAnnotation>> done) override
    {
        if (failLoads)
            done(tandrel::Failure{"store offline"}); // at once, before the call returns
        else
            real_.getAnnotations(pdfId, std::move(done));
    }
    void saveAnnotation(const PDFAnnotation &a, tandrel::Completion<void> done) override
    {
        real_.saveAnnotation(a, std::move(done));
    }
    void deleteAnnotation(const QString &id, tandrel::Completion<void> done) override
    {
        real_.deleteAnnotation(id, std::move(done));
    }

private:
    // Owns a private store, so each fixture starts without annotations.
    AnnotationRepositoryImpl real_{std::make_shared<InMemoryAnnotationLocalStore>()};
};

struct Fixture
{
    // Must stay declared before `state`: members are initialised in declaration order, and the
    // three use cases receive this pointer.
    std::shared_ptr<FlakyRepository> repository = std::make_shared<FlakyRepository>();
    AnnotationState state{std::make_shared<SaveAnnotation>(repository),
                          std::make_shared<GetAnnotations>(repository),
                          std::make_shared<DeleteAnnotation>(repository)};
};

// Turns the event loop until the answer arrives; awaitResult also aborts the run if the completion
// is called more than once. `<void>` is spelled out because the result type cannot be deduced from
// the lambda.
tandrel::Result<void> add(Fixture &f, const PDFAnnotation &a)
{
    return awaitResult<void>([&](auto done) { f.state.addAnnotation(a, done); });
}

tandrel::Result<void> remove(Fixture &f, const QString &id)
{
    return awaitResult<void>([&](auto done) { f.state.deleteAnnotation(id, done); });
}

// Keeps the list's own order, so comparisons check order as well as content.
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
        // Saves through the repository, bypassing the state, so the item can reach the list only
        // by the load under test.
        QVERIFY(awaitResult<void>(
            [&](auto done) { f.repository->saveAnnotation(annotation("1"), done); }));
        QSignalSpy spy(&f.state, &AnnotationState::changed);
        std::optional<bool> loaded;
        f.state.loadAnnotations("doc", [&](tandrel::Result<void> r) { loaded = r.ok(); });
        // The first signal is sent within loadAnnotations itself; the event loop has not turned
        // yet. The second, counted below, comes with the result.
        QCOMPARE(spy.count(), 1);
        QVERIFY(f.state.isLoading());
        QVERIFY(testwait::until([&] { return loaded.has_value(); }));
        QVERIFY(*loaded);
        QCOMPARE(spy.count(), 2);
        QVERIFY(!f.state.isLoading());
        QCOMPARE(ids(f.state), QStringList{"1"});
        QVERIFY(!f.state.errorMessage().has_value());
    }

    void failedLoadKeepsTheListAndRetryClearsTheError()
    {
        Fixture f;
        QVERIFY(add(f, annotation("1")));
        f.repository->failLoads = true;
        QCOMPARE(
            awaitResult<void>([&](auto done) { f.state.loadAnnotations("doc", done); }).error(),
            QStringLiteral("store offline"));
        QVERIFY(!f.state.isLoading());
        QCOMPARE(f.state.errorMessage(), std::optional<QString>("store offline"));
        // The item added before the failure is still listed: a failed load sets the message
        // without emptying the list.
        QCOMPARE(ids(f.state), QStringList{"1"});

        f.repository->failLoads = false;
        std::optional<bool> retried;
        f.state.loadAnnotations("doc", [&](tandrel::Result<void> r) { retried = r.ok(); });
        QVERIFY(!f.state.errorMessage().has_value()); // cleared as the load starts
        QVERIFY(testwait::until([&] { return retried.has_value(); }));
        QVERIFY(*retried);
        QCOMPARE(ids(f.state), QStringList{"1"});
    }

    void addAndDeleteFailuresSetTheErrorUntilASuccess()
    {
        Fixture f;
        QSignalSpy spy(&f.state, &AnnotationState::changed);
        QVERIFY(add(f, annotation("1")));
        QCOMPARE(add(f, annotation("1")).error(), QStringLiteral("Annotation already exists: 1"));
        QCOMPARE(f.state.errorMessage(), std::optional<QString>("Annotation already exists: 1"));
        QCOMPARE(ids(f.state), QStringList{"1"});

        QVERIFY(add(f, annotation("2", AnnotationType::comment)));
        QVERIFY(!f.state.errorMessage().has_value());
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(ids(f.state), (QStringList{"1", "2"}));

        QCOMPARE(remove(f, "9").error(), QStringLiteral("Annotation not found: 9"));
        QCOMPARE(f.state.errorMessage(), std::optional<QString>("Annotation not found: 9"));
        // A success of the same kind clears the error left by the failed delete of "9".
        QVERIFY(remove(f, "1"));
        QVERIFY(!f.state.errorMessage().has_value());
        QCOMPARE(ids(f.state), QStringList{"2"});

        // Every operation notified exactly once; none touched the loading flag.
        QCOMPARE(spy.count(), 5);
        QVERIFY(!f.state.isLoading());
    }

    // Destroys the state between a request and its answer. The reset has to come before the event
    // loop turns, or the save would already have been answered.
    void destroyedStateIgnoresLateResults()
    {
        auto f = std::make_unique<Fixture>();
        bool answered = false;
        f->state.addAnnotation(annotation("1"), [&](tandrel::Result<void>) { answered = true; });
        // A second owner keeps the repository usable after the fixture is gone, so the store can
        // still be queried.
        auto repository = f->repository;
        f.reset();
        // The save still reaches the store, but nothing touches the dead state or answers for it.
        const auto stored = awaitResult<QList<PDFAnnotation>>(
            [&](auto done) { repository->getAnnotations("doc", done); });
        QVERIFY(stored);
        QCOMPARE(stored.value().size(), 1);
        // awaitResult has turned and settled the event loop by now, so a late completion would
        // already have set the flag.
        QVERIFY(!answered);
    }
};

QTEST_GUILESS_MAIN(TestAnnotationState)
#include "test_annotation_state.moc"
