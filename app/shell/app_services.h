#pragma once

#include "app/shell/shell_pages.h"

#include <memory>

class FileChooser;
class PreferencesStore;
class ServiceRegistry;

// The application's services without its window: the roles start-up registers, over
// `preferences`, in a registry of their own, and the pages built from them. For the tools,
// benchmarks and tests that build pages themselves.
class AppServices
{
public:
    explicit AppServices(std::shared_ptr<PreferencesStore> preferences,
                         std::shared_ptr<FileChooser> fileChooser = nullptr);
    ~AppServices();

    ShellPages &pages() const { return *pages_; }
    SettingsScope settings() const { return pages_->settings(); }
    CompareServices compare() const { return pages_->compareServices(); }

private:
    std::unique_ptr<ServiceRegistry> registry_;
    std::unique_ptr<ShellPages> pages_;
};
