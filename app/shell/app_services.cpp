/*
 * Fills a registry of its own with the start-up services, file access and, when one is given, a
 * file chooser, then builds the pages from it.
 */
#include "app/shell/app_services.h"

#include "app/shell/app_startup.h"
#include "app/shell/service_registry.h"
#include "platform/services/file_access.h"
#include "platform/services/file_chooser.h"
#include "platform/services/preferences_store.h"

AppServices::AppServices(std::shared_ptr<PreferencesStore> preferences,
                         std::shared_ptr<FileChooser> fileChooser)
    : registry_(std::make_unique<ServiceRegistry>())
{
    AppStartup::registerServices(*registry_, std::move(preferences));
    registry_->bind<FileAccess>(std::make_shared<FileAccess>());
    if (fileChooser)
        registry_->bind<FileChooser>(std::move(fileChooser));
    pages_ = std::make_unique<ShellPages>(*registry_);
}

// Defined here because unique_ptr needs the complete ServiceRegistry to delete it.
AppServices::~AppServices() = default;
