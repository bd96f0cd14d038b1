#pragma once

#include "platform/services/file_access.h"
#include "platform/services/file_chooser.h"
#include "platform/services/preferences_store.h"

#include <QString>
#include <QUrl>
#include <memory>

// Opens a link in the desktop's browser or mail program.
class LinkOpener
{
public:
    virtual ~LinkOpener() = default;
    virtual bool open(const QUrl &url);
};

// Opens the process-wide preferences store.
class PreferencesProvider
{
public:
    virtual ~PreferencesProvider() = default;
    // Throws PreferencesError with the file's path and the reason.
    virtual std::shared_ptr<PreferencesStore> open();
};

// The platform services the runner hands the application at start-up, each behind its
// interface so that tests hand in their own. Start-up binds each one into the application's
// registry; one left empty is reported in one line and left out.
struct PlatformServices
{
    std::shared_ptr<FileChooser> fileChooser;
    std::shared_ptr<PreferencesProvider> preferences;
    std::shared_ptr<LinkOpener> linkOpener;
    std::shared_ptr<FileAccess> fileAccess;
};
