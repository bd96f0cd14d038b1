#pragma once

#include <memory>

class AppRoot;
class PreferencesStore;
class ServiceRegistry;
class QWidget;
struct PlatformServices;

// The application's start-up, run with the platform services the runner made.
namespace AppStartup {

// Registers the eleven roles, in order: the preferences store, the language and
// theme stores and settings, and the demonstration screen's data layer. Nothing is built yet.
void registerServices(ServiceRegistry &registry, std::shared_ptr<PreferencesStore> preferences);

// Binds the platform services into the application's registry, opens the preferences, fills
// the registry and puts the application root into `host`. When the preferences cannot be
// opened, `host` shows the reason in one line (also written to standard error) and nullptr is
// returned.
AppRoot *run(QWidget *host, const PlatformServices &platform);

// The end of the run: the services go while the application still exists, so the preferences
// store lets its last writes reach the disk first.
void finish();

} // namespace AppStartup
