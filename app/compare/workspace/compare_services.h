#pragma once

#include "app/settings/settings_scope.h"

#include <memory>

class FileChooser;
class LinkOpener;
class PreferencesStore;

// What the shell hands the comparison workspace and the document viewer. Each may be left out
// (a test's page): without settings the page does not follow language or theme changes, without
// preferences the choices it remembers start from their defaults and are not kept, without a
// link opener outside links are not opened, without a chooser no folder is asked for.
struct CompareServices
{
    SettingsScope settings;
    std::shared_ptr<PreferencesStore> preferences;
    std::shared_ptr<LinkOpener> linkOpener;
    std::shared_ptr<FileChooser> fileChooser;
};
