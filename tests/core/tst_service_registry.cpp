/*
 * Checks a service registry with a chain of three small types, where State needs a Repository and
 * that needs a Store. Each builder gets the registry and asks it for its own dependency, so one
 * request for the outermost type builds the whole chain.
 */
#include "app/core/service_registry.h"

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
        int built = 0;
        // Counting inside the builder shows when it runs as well as how often: 0 after
        // registration, and still 1 after two States and a direct request for the Store.
        registry.registerSingle<Store>([&](ServiceRegistry &) {
            ++built;
            return std::make_shared<Store>(Store{7});
        });
        registry.registerSingle<Repository>([](ServiceRegistry &r) {
            return std::make_shared<Repository>(Repository{r.get<Store>()});
        });
        registry.registerFactory<State>([](ServiceRegistry &r) {
            return std::make_shared<State>(State{r.get<Repository>()});
        });
        QCOMPARE(built, 0); // nothing is constructed during registration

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
        QVERIFY_THROWS_EXCEPTION(ServiceRegistryError, registry.registerSingle<Store>(
            [](ServiceRegistry &) { return std::make_shared<Store>(); }));
        // Singles and factories share one set of roles, so a type registered as one cannot be
        // added as the other.
        QVERIFY_THROWS_EXCEPTION(ServiceRegistryError, registry.registerFactory<Store>(
            [](ServiceRegistry &) { return std::make_shared<Store>(); }));
        QVERIFY_THROWS_EXCEPTION(ServiceRegistryError, registry.get<Repository>());
        // The refused registrations and the failed lookup leave no entry behind.
        QCOMPARE(registry.registeredRoles().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestServiceRegistry)
#include "tst_service_registry.moc"
