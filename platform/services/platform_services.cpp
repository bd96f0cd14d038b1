/*
 * Default implementations that forward to Qt's own desktop and system queries; as virtual methods
 * they can be replaced one by one.
 */
#include "platform/services/platform_services.h"

#include "platform/services/ini_preferences_store.h"

#include <QDesktopServices>
#include <QStandardPaths>
#include <QSysInfo>

QString StandardDirectories::documents() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString StandardDirectories::configuration() const
{
    // IniPreferencesStore::defaultPath() spells out this same folder on its own, so a change here
    // has to be made there too.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tandrel");
}

QString StandardDirectories::temporary() const
{
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

bool LinkOpener::open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

QString DeviceInformation::operatingSystem() const
{
    return QSysInfo::prettyProductName();
}

QString DeviceInformation::hostName() const
{
    return QSysInfo::machineHostName();
}

std::shared_ptr<PreferencesStore> PreferencesProvider::open()
{
    // Each call reads the file anew and returns a separate store with its own memory copy.
    return IniPreferencesStore::open(IniPreferencesStore::defaultPath());
}
