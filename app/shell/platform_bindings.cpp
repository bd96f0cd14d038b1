#include "app/shell/platform_bindings.h"

#include <stdexcept>

namespace Platform {
namespace {

struct Bindings
{
    std::shared_ptr<FileChooser> fileChooser;
    std::shared_ptr<StandardDirectories> directories;
    std::shared_ptr<PreferencesProvider> preferences;
    std::shared_ptr<LinkOpener> linkOpener;
    std::shared_ptr<FileAccess> fileAccess;
};

Bindings &bindings()
{
    static Bindings b;
    return b;
}

template <class T> std::shared_ptr<T> require(PlatformPlugins &plugins, const QString &name)
{
    std::shared_ptr<T> plugin = plugins.find<T>(name);
    if (!plugin)
        throw std::runtime_error("no native plug-in is registered under " + name.toStdString());
    return plugin;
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

std::shared_ptr<FileChooser> fileChooser() { return bindings().fileChooser; }
void setFileChooser(std::shared_ptr<FileChooser> chooser) { bindings().fileChooser = std::move(chooser); }

std::shared_ptr<StandardDirectories> standardDirectories() { return bindings().directories; }
void setStandardDirectories(std::shared_ptr<StandardDirectories> directories)
{
    bindings().directories = std::move(directories);
}

std::shared_ptr<PreferencesProvider> preferences() { return bindings().preferences; }
void setPreferences(std::shared_ptr<PreferencesProvider> provider) { bindings().preferences = std::move(provider); }

std::shared_ptr<LinkOpener> linkOpener() { return bindings().linkOpener; }
void setLinkOpener(std::shared_ptr<LinkOpener> opener) { bindings().linkOpener = std::move(opener); }

std::shared_ptr<FileAccess> fileAccess()
{
    if (!bindings().fileAccess)
        bindings().fileAccess = std::make_shared<FileAccess>();
    return bindings().fileAccess;
}
void setFileAccess(std::shared_ptr<FileAccess> access) { bindings().fileAccess = std::move(access); }

void bindPlatformServices(PlatformPlugins &plugins, std::FILE *out)
{
    guarded("file_chooser", out, [&] {
        setFileChooser(require<FileChooser>(plugins, PluginNames::FileChooser));
    });
    guarded("standard_directories", out, [&] {
        setStandardDirectories(require<StandardDirectories>(plugins, PluginNames::StandardDirectories));
    });
    guarded("preferences", out, [&] {
        setPreferences(require<PreferencesProvider>(plugins, PluginNames::Preferences));
    });
    guarded("link_opener", out, [&] {
        setLinkOpener(require<LinkOpener>(plugins, PluginNames::LinkOpener));
    });
}

} // namespace Platform
