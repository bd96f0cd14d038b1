#include "platform/services/ini_preferences_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcPrefs, "tandrel.services")

IniPreferencesStore::IniPreferencesStore(QString path) : path_(std::move(path))
{
    writer_.setMaxThreadCount(1);
}

IniPreferencesStore::~IniPreferencesStore()
{
    // Let queued writes reach the disk before the process ends.
    writer_.waitForDone();
}

QString IniPreferencesStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tandrel/tandrel.conf");
}

std::shared_ptr<IniPreferencesStore> IniPreferencesStore::open(const QString &path)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        throw PreferencesError(
            QStringLiteral("%1: cannot create the folder").arg(path).toStdString());
    if (info.exists() && (!info.isFile() || !info.isReadable()))
        throw PreferencesError(
            QStringLiteral("%1: the file cannot be read").arg(path).toStdString());

    std::shared_ptr<IniPreferencesStore> store(new IniPreferencesStore(path));
    QSettings settings(path, QSettings::IniFormat);
    if (settings.status() == QSettings::AccessError)
        throw PreferencesError(
            QStringLiteral("%1: the file cannot be read").arg(path).toStdString());
    if (settings.status() == QSettings::FormatError)
        qCWarning(lcPrefs) << "preferences file has lines that are not settings:" << path;
    for (const QString &key : settings.allKeys())
        store->values_.insert(key, settings.value(key));
    return store;
}

std::optional<QVariant> IniPreferencesStore::value(const QString &key) const
{
    auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return *it;
}

void IniPreferencesStore::write(const QString &key, const std::optional<QVariant> &value,
                                QObject *context, Done done)
{
    QPointer<QObject> guard(context);
    const QString path = path_;
    // The store outlives every write: the registry keeps it for the whole run and
    // the destructor waits for the writer.
    auto *self = this;
    writer_.start([=, done = std::move(done)]() mutable {
        bool ok = false;
        {
            QSettings settings(path, QSettings::IniFormat);
            if (value)
                settings.setValue(key, *value);
            else
                settings.remove(key);
            settings.sync();
            ok = settings.status() == QSettings::NoError;
        }
        // Memory follows the disk even when the caller is gone; only `done` needs it.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, key, value, ok, guard, done = std::move(done)] {
                if (ok) {
                    if (value)
                        self->values_.insert(key, *value);
                    else
                        self->values_.remove(key);
                }
                if (guard && done)
                    done(ok);
            },
            Qt::QueuedConnection);
    });
}
