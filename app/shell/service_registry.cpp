/*
 * Holds the registry's untemplated part: the shared instance, the role list, the reset and the
 * type names.
 */
#include "app/shell/service_registry.h"

#include <QStringList>
#include <cxxabi.h>

ServiceRegistry &ServiceRegistry::instance()
{
    static ServiceRegistry registry;
    return registry;
}

QStringList ServiceRegistry::registeredRoles() const
{
    QStringList roles;
    for (const auto &name : order_)
        roles << QString::fromStdString(name);
    return roles;
}

void ServiceRegistry::clear()
{
    // Entries go before bindings, so instances held only here are destroyed while the platform
    // services are still bound.
    entries_.clear();
    bindings_.clear();
    order_.clear();
}

std::string ServiceRegistry::roleName(const std::type_info &type)
{
    int status = 0;
    char *demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangled buffer is malloc'd and the caller's to free; null is accepted.
    std::free(demangled);
    return name;
}
