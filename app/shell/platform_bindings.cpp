#include "app/shell/platform_bindings.h"

#include "app/core/service_registry.h"
#include "platform/services/file_chooser.h"
#include "platform/services/platform_plugins.h"
#include "platform/services/platform_services.h"

#include <stdexcept>

namespace {

template <class T>
void bindPlugin(PlatformPlugins &plugins, const QString &name, ServiceRegistry &registry)
{
    std::shared_ptr<T> plugin = plugins.find<T>(name);
    if (!plugin)
        throw std::runtime_error("no native plug-in is registered under " + name.toStdString());
    registry.bind<T>(std::move(plugin));
}

template <class Step> void guarded(const char *package, std::FILE *out, Step step)
{
    try {
        step();
    } catch (const std::exception &e) {
        std::fprintf(out,
                     "`%s` threw an error: %s. The app may not function as expected until you "
                     "remove this plugin from %s\n",
                     package, e.what(), "runner/register_generated_plugins.cpp");
        std::fflush(out);
    }
}

} // namespace

void bindPlatformServices(PlatformPlugins &plugins, ServiceRegistry &registry, std::FILE *out)
{
    guarded("file_chooser", out,
            [&] { bindPlugin<FileChooser>(plugins, PluginNames::FileChooser, registry); });
    guarded("standard_directories", out, [&] {
        bindPlugin<StandardDirectories>(plugins, PluginNames::StandardDirectories, registry);
    });
    guarded("preferences", out,
            [&] { bindPlugin<PreferencesProvider>(plugins, PluginNames::Preferences, registry); });
    guarded("link_opener", out,
            [&] { bindPlugin<LinkOpener>(plugins, PluginNames::LinkOpener, registry); });
}
