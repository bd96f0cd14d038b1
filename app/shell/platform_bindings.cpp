/*
 * Turns a missing platform service into a printed line instead of a failed start-up. bindService
 * throws on a null pointer before the registry is touched, and guarded catches and reports it, so
 * a null is never stored as a binding from here.
 */
#include "app/shell/platform_bindings.h"

#include "app/shell/service_registry.h"
#include "platform/services/platform_services.h"

#include <stdexcept>

namespace {

template <class T>
void bindService(const std::shared_ptr<T> &service, const char *name, ServiceRegistry &registry)
{
    if (!service)
        throw std::runtime_error(std::string("the runner handed no ") + name);
    registry.bind<T>(service);
}

// Stops std::exception and its descendants, among them the ServiceRegistryError that bind() throws
// when the type is already a role; anything else thrown passes through.
template <class Step> void guarded(const char *name, std::FILE *out, Step step)
{
    try {
        step();
    } catch (const std::exception &e) {
        std::fprintf(out,
                     "`%s` threw an error: %s. The app may not function as expected until the "
                     "runner provides it (%s)\n",
                     name, e.what(), "runner/desktop_services.cpp");
        // `out` may be buffered, so without this the line could appear much later.
        std::fflush(out);
    }
}

} // namespace

void bindPlatformServices(const PlatformServices &platform, ServiceRegistry &registry,
                          std::FILE *out)
{
    guarded("file_chooser", out,
            [&] { bindService(platform.fileChooser, "file chooser", registry); });
    guarded("preferences", out,
            [&] { bindService(platform.preferences, "preferences", registry); });
    guarded("link_opener", out, [&] { bindService(platform.linkOpener, "link opener", registry); });
    guarded("file_access", out, [&] { bindService(platform.fileAccess, "file access", registry); });
}
