#pragma once

#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

// Process-wide registry of roles: lazily created single instances and factories, beside the
// platform services bound into it. It is the one place where the application looks up a
// service. A role is a type; registering one twice or looking up an unknown one is an error.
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

    // The role's object, built first where its lifetime asks for it; for a type that is no
    // role, the object bound to it. Throws when the type is neither.
    template <class T> std::shared_ptr<T> get()
    {
        const std::type_index key(typeid(T));
        if (!entries_.count(key) && !bindings_.count(key))
            throw ServiceRegistryError("Role not registered: " + roleName(typeid(T)));
        return find<T>();
    }

    // As get(), but nullptr instead of an error: for the platform services, which a binding
    // step that failed at start-up leaves out.
    template <class T> std::shared_ptr<T> find()
    {
        auto it = entries_.find(std::type_index(typeid(T)));
        if (it == entries_.end()) {
            auto bound = bindings_.find(std::type_index(typeid(T)));
            return bound == bindings_.end() ? nullptr : std::static_pointer_cast<T>(bound->second);
        }
        Entry &e = it->second;
        if (e.factory)
            return std::static_pointer_cast<T>(e.make(*this));
        if (!e.instance)
            e.instance = e.make(*this);
        return std::static_pointer_cast<T>(e.instance);
    }

    // Hands in an object made outside the application: a platform service bound at start-up
    // from the runner's plug-ins, or a test's stand-in. Binding again replaces it. Bindings
    // are not roles: they are not listed among them and cannot be registered over.
    template <class T> void bind(std::shared_ptr<T> service)
    {
        const std::type_index key(typeid(T));
        if (entries_.count(key))
            throw ServiceRegistryError("Cannot bind a registered role: " + roleName(typeid(T)));
        bindings_[key] = std::move(service);
    }

    template <class T> bool isRegistered() const
    {
        return entries_.count(std::type_index(typeid(T))) != 0;
    }

    // Roles in the order they were registered (their demangled type names).
    QStringList registeredRoles() const;

    // Drops every role and binding; only tests and the end of the run use it.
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
        if (bindings_.count(key))
            throw ServiceRegistryError("Role already bound: " + roleName(typeid(T)));
        entries_.emplace(key, Entry{[make = std::move(make)](ServiceRegistry &r) {
                                        return std::static_pointer_cast<void>(make(r));
                                    },
                                    factory, nullptr});
        order_.push_back(roleName(typeid(T)));
    }

    static std::string roleName(const std::type_info &type);

    std::unordered_map<std::type_index, Entry> entries_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> bindings_;
    std::vector<std::string> order_;
};
