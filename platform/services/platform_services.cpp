/*
 * Desktop defaults behind two overridable services: links go to QDesktopServices, preferences to
 * the INI store's default file.
 */
#include "platform/services/platform_services.h"

#include "platform/services/ini_preferences_store.h"

#include <QDesktopServices>

bool LinkOpener::open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

std::shared_ptr<PreferencesStore> PreferencesProvider::open()
{
    return IniPreferencesStore::open(IniPreferencesStore::defaultPath());
}
