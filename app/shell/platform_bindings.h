#pragma once

#include "platform/services/file_access.h"
#include "platform/services/file_chooser.h"
#include "platform/services/platform_plugins.h"

#include <cstdio>
#include <memory>

// The application's side of the platform services. Start-up binds them to the
// plug-ins the runner registered; tests set their own.
namespace Platform {

std::shared_ptr<FileChooser> fileChooser();
void setFileChooser(std::shared_ptr<FileChooser> chooser);

std::shared_ptr<StandardDirectories> standardDirectories();
void setStandardDirectories(std::shared_ptr<StandardDirectories> directories);

std::shared_ptr<PreferencesProvider> preferences();
void setPreferences(std::shared_ptr<PreferencesProvider> provider);

std::shared_ptr<LinkOpener> linkOpener();
void setLinkOpener(std::shared_ptr<LinkOpener> opener);

// Reading, writing and testing files; a plain local implementation unless a test set one.
std::shared_ptr<FileAccess> fileAccess();
void setFileAccess(std::shared_ptr<FileAccess> access);

// Binds the four services (file chooser, standard directories, preferences, link
// opener) from `plugins`, each in its own guarded step. A step that fails writes
// one line to `out` and start-up goes on with the next.
void bindPlatformServices(PlatformPlugins &plugins, std::FILE *out = stdout);

} // namespace Platform
