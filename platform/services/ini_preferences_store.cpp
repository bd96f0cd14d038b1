#include "platform/services/ini_preferences_store.h"

#include "platform/common/deliver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>

#include <sys/stat.h>

Q_LOGGING_CATEGORY(lcPrefs, "tandrel.services")

namespace {

// What identifies one version of a file on disk: a rewrite replaces the file (a new inode)
// or at least changes its modification time.
struct FileVersion
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    off_t size = 0;

    static FileVersion of(const QString &path)
    {
        FileVersion version;
        struct stat info;
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            return version;
        version.exists = true;
        version.device = info.st_dev;
        version.inode = info.st_ino;
        version.modified = info.st_mtim;
        version.size = info.st_size;
        return version;
    }

    bool operator==(const FileVersion &other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec && size == other.size;
    }
};

} // namespace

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

bool IniPreferencesStore::writeFile(const QString &path, const QString &key,
                                    const std::optional<QVariant> &value)
{
    const FileVersion before = FileVersion::of(path);
    QSettings settings(path, QSettings::IniFormat);
    if (value)
        settings.setValue(key, *value);
    else
        settings.remove(key);
    settings.sync();
    switch (settings.status()) {
    case QSettings::NoError:
        return true;
    case QSettings::FormatError: {
        // QSettings keeps the first complaint only, so a line that is not a setting hides
        // whether the write itself failed; the file on disk tells. (It still writes the
        // file, dropping the lines it could not read.)
        qCDebug(lcPrefs) << "preferences file had lines that are not settings:" << path;
        const FileVersion after = FileVersion::of(path);
        return after.exists && !(after == before);
    }
    case QSettings::AccessError:
        break;
    }
    return false;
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
    pending_.accept(values_, key, value);
    const QPointer<QObject> store(&alive_);
    const QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    const QString path = path_;
    // The single writer thread keeps the writes in the order they were accepted.
    writer_.start([=, this, done = std::move(done)]() mutable {
        const bool ok = writeFile(path, key, value);
        if (!QCoreApplication::instance())
            return; // the last writes while the process ends: nobody is left to tell
        tandrel::deliverToUi(
            [this, store, guard, hasContext, key, value, ok, done = std::move(done)] {
                if (store)
                    pending_.settle(values_, key, value, ok);
                if (done && (guard || !hasContext))
                    done(ok);
            });
    });
}
