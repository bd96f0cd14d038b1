#pragma once

#include "app/settings/settings_scope.h"
#include "platform/common/saved_file.h"

#include <memory>

class FileChooser;
class LinkOpener;
class PreferencesStore;

// What the shell hands the comparison workspace and the document viewer. Each may be left out
// (a test's page): without settings the page does not follow language or theme changes, without
// preferences the choices it remembers start from their defaults and are not kept, without a
// link opener outside links are not opened, without a chooser no folder is asked for, without a
// writer no file is written (saves and comments fail and say so).
struct CompareServices
{
    SettingsScope settings;
    std::shared_ptr<PreferencesStore> preferences;
    std::shared_ptr<LinkOpener> linkOpener;
    std::shared_ptr<FileChooser> fileChooser;
    tandrel::FileWriter writeFile; // replaces a file atomically

    // writeFile, or one that refuses every write when none was given.
    tandrel::FileWriter writer() const
    {
        if (writeFile)
            return writeFile;
        return [](const QString &path, const tandrel::SavedFile &) {
            return path + QStringLiteral(": no file can be written here");
        };
    }
};
