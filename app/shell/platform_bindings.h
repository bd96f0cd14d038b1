#pragma once

#include <cstdio>

struct PlatformServices;
class ServiceRegistry;

// Binds the platform services the runner handed over (file chooser, preferences, link opener,
// file access) into `registry`, each in its own guarded step. A step that fails writes one line
// to `out`, binds nothing, and start-up goes on with the next.
void bindPlatformServices(const PlatformServices &platform, ServiceRegistry &registry,
                          std::FILE *out = stdout);
