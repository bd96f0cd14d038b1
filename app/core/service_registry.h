#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>
#include <QStringList>

// Process-wide registry of roles: lazily created single instances and factories.
// A role is a type; registering one twice or looking up an unknown one is an error.
class ServiceRegistryError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

class ServiceRegistry
{
public:
    template <class T> using Maker = std::function<std::shared_ptr<T>(ServiceRegistry &)>;

    // The registry the running application uses.
    static ServiceRegistry &instance();

    template <class T> void registerSingle(Maker<T> make) { add<T>(std::move(make), false); }
    template <class T> void registerFactory(Maker<T> make) { add<T>(std::move(make), true); }

    template <class T> std::shared_ptr<T> get()
    {
        auto it = entries_.find(std::type_index(typeid(T)));
        if (it == entries_.end())
            throw ServiceRegistryError("Role not registered: " + roleName(typeid(T)));
        Entry &e = it->second;
        if (e.factory)
            return std::static_pointer_cast<T>(e.make(*this));
        if (!e.instance)
            e.instance = e.make(*this);
        return std::static_pointer_cast<T>(e.instance);
    }

    template <class T> bool isRegistered() const
    {
        return entries_.count(std::type_index(typeid(T))) != 0;
    }

    // Roles in the order they were registered (their demangled type names).
    QStringList registeredRoles() const;

    // Drops every role; only tests and start-up failures use it.
    void clear();

private:
    struct Entry
    {
        std::function<std::shared_ptr<void>(ServiceRegistry &)> make;
        bool factory = false;
        std::shared_ptr<void> instance;
    };

    template <class T> void add(Maker<T> make, bool factory)
    {
        const std::type_index key(typeid(T));
        if (entries_.count(key))
            throw ServiceRegistryError("Role already registered: " + roleName(typeid(T)));
        entries_.emplace(key, Entry{[make = std::move(make)](ServiceRegistry &r) {
                                        return std::static_pointer_cast<void>(make(r));
                                    },
                                    factory, nullptr});
        order_.push_back(roleName(typeid(T)));
    }

    static std::string roleName(const std::type_info &type);

    std::unordered_map<std::type_index, Entry> entries_;
    std::vector<std::string> order_;
};
