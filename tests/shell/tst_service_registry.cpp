/*
 * Checks a registry that finds shared objects by their C++ type, using three small structs that
 * depend on one another: State needs Repository, and Repository needs Store. Builders receive the
 * registry and fetch what they need from it, so asking for the last link builds the chain behind
 * it. Registered roles and bound instances are told apart throughout. Each test has a registry of
 * its own, so no state passes between them.
 */
#include "app/shell/service_registry.h"

#include <QtTest>

namespace {
struct Store
{
    int id;
};
struct Repository
{
    std::shared_ptr<Store> store;
};
struct State
{
    std::shared_ptr<Repository> repository;
};
} // namespace

class TestServiceRegistry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void singlesAreBuiltLazilyOnceWithTheirChain()
    {
        ServiceRegistry registry;
        // Captured by reference, so it shows how often the Store builder has run at any point.
        int built = 0;
        registry.registerSingle<Store>([&](ServiceRegistry &) {
            ++built;
            return std::make_shared<Store>(Store{7});
        });
        registry.registerSingle<Repository>([](ServiceRegistry &r) {
            return std::make_shared<Repository>(Repository{r.get<Store>()});
        });
        registry.registerFactory<State>(
            [](ServiceRegistry &r) { return std::make_shared<State>(State{r.get<Repository>()}); });
        QCOMPARE(built, 0); // nothing is constructed during registration

        // This call runs the State builder, which asks for Repository, which asks for Store. The
        // second call runs the State builder alone and finds the Repository already made, so built
        // ends at 1.
        const auto first = registry.get<State>();
        const auto second = registry.get<State>();
        QVERIFY(first != second);                        // a factory builds anew
        QCOMPARE(first->repository, second->repository); // singles are shared
        QCOMPARE(registry.get<Store>()->id, 7);
        QCOMPARE(built, 1);
    }

    void registeringTwiceAndUnknownRolesAreErrors()
    {
        ServiceRegistry registry;
        registry.registerSingle<Store>([](ServiceRegistry &) { return std::make_shared<Store>(); });
        QVERIFY_THROWS_EXCEPTION(ServiceRegistryError,
                                 registry.registerSingle<Store>(
                                     [](ServiceRegistry &) { return std::make_shared<Store>(); }));
        // The type itself is the key: a role registered as a single cannot be registered as a
        // factory either.
        QVERIFY_THROWS_EXCEPTION(ServiceRegistryError,
                                 registry.registerFactory<Store>(
                                     [](ServiceRegistry &) { return std::make_shared<Store>(); }));
        QVERIFY_THROWS_EXCEPTION(ServiceRegistryError, registry.get<Repository>());
        // The two refused registrations and the failed lookup leave the list as it was, with Store
        // alone.
        QCOMPARE(registry.registeredRoles().size(), 1);
    }

    // Platform services come in from outside: a test may hand in its own, and a binding
    // step that failed at start-up leaves one out without breaking the application.
    void boundServicesAreReplaceableAndStayApartFromRoles()
    {
        ServiceRegistry registry;
        // The two lookups differ on a missing type: find() answers null, get() throws.
        QVERIFY(!registry.find<Store>());
        QVERIFY_THROWS_EXCEPTION(ServiceRegistryError, registry.get<Store>());

        const auto first = std::make_shared<Store>(Store{1});
        const auto second = std::make_shared<Store>(Store{2});
        registry.bind<Store>(first);
        QCOMPARE(registry.get<Store>(), first);
        // Binding again replaces the instance, unlike registering a role again, which throws.
        registry.bind<Store>(second);
        QCOMPARE(registry.find<Store>(), second);
        QVERIFY(registry.registeredRoles().isEmpty());

        // A role's single instance is never replaced, and a bound type is no role.
        QVERIFY_THROWS_EXCEPTION(ServiceRegistryError,
                                 registry.registerSingle<Store>(
                                     [](ServiceRegistry &) { return std::make_shared<Store>(); }));
        // A builder's get() reaches bound instances as well as roles. The builder runs at the
        // first request for Repository, so it receives the Store bound at that time, the second
        // one.
        registry.registerSingle<Repository>([](ServiceRegistry &r) {
            return std::make_shared<Repository>(Repository{r.get<Store>()});
        });
        QCOMPARE(registry.get<Repository>()->store, second);
        // The refusal works both ways: a bound type cannot become a role, and a role cannot be
        // bound over.
        QVERIFY_THROWS_EXCEPTION(ServiceRegistryError,
                                 registry.bind<Repository>(std::make_shared<Repository>()));

        // Empties bindings and roles alike, including the Repository instance already built.
        registry.clear();
        QVERIFY(!registry.find<Store>());
        QVERIFY(!registry.find<Repository>());
    }
};

// The registry needs no widgets, so a QCoreApplication is enough and no display is required.
QTEST_GUILESS_MAIN(TestServiceRegistry)
#include "tst_service_registry.moc"
