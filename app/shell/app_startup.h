#pragma once

#include <memory>

class AppRoot;
class PlatformPlugins;
class PreferencesStore;
class ServiceRegistry;
class QWidget;

// The application's start-up, run once the runner has registered the platform
// plug-ins.
namespace AppStartup {

// Registers the eleven roles, in order: the preferences store, the language and
// theme stores and settings, and the annotation data layer. Nothing is built yet.
void registerServices(ServiceRegistry &registry, std::shared_ptr<PreferencesStore> preferences);

// Binds the platform services, opens the preferences, fills the registry and puts
// the application root into `host`. When the preferences cannot be opened, `host`
// shows the reason in one line (also written to standard error) and nullptr is returned.
AppRoot *run(QWidget *host, PlatformPlugins &plugins);

} // namespace AppStartup
