#pragma once

#include "platform/services/pending_values.h"
#include "platform/services/preferences_store.h"

#include <QMap>
#include <QObject>
#include <QThreadPool>
#include <QVariant>
#include <memory>

// Preferences in an INI file (by default ~/.config/tandrel/tandrel.conf). The file is read
// once when the store opens; afterwards reads answer from memory, which takes every write
// as soon as it is accepted. Writes reach the disk one after another, in the order they
// were accepted, on a worker thread; a write that fails there is undone in memory.
class IniPreferencesStore : public PreferencesStore
{
public:
    // Opens the store at `path`; throws PreferencesError with the path and the
    // reason when the file exists but cannot be read, or its folder cannot be made.
    static std::shared_ptr<IniPreferencesStore> open(const QString &path);
    static QString defaultPath();

    ~IniPreferencesStore() override;

    QString path() const { return path_; }

    // Writes `value` under `key` into the INI file at `path` (removes the key when it is
    // nothing); whether it reached the disk. Lines of the file that are not settings do
    // not make a write that reached the disk count as failed.
    static bool writeFile(const QString &path, const QString &key,
                          const std::optional<QVariant> &value);

protected:
    std::optional<QVariant> value(const QString &key) const override;
    void write(const QString &key, const std::optional<QVariant> &value, QObject *context,
               Done done) override;

private:
    explicit IniPreferencesStore(QString path);

    QString path_;
    QMap<QString, QVariant> values_;
    PendingValues pending_;
    QObject alive_; // results of writes that arrive after the store died are dropped
    QThreadPool writer_;
};
