#pragma once

#include <cstdio>

class PlatformPlugins;
class ServiceRegistry;

// Binds the four platform services the application uses (file chooser, standard directories,
// preferences, link opener) from the plug-ins the runner registered into `registry`, each in
// its own guarded step. A step that fails writes one line to `out`, binds nothing, and
// start-up goes on with the next.
void bindPlatformServices(PlatformPlugins &plugins, ServiceRegistry &registry,
                          std::FILE *out = stdout);
