#pragma once

#include "platform/services/preferences_store.h"

#include <QMap>
#include <QThreadPool>
#include <QVariant>
#include <memory>

// Preferences in an INI file (by default ~/.config/tandrel/tandrel.conf). The file
// is read once when the store opens; writes go to disk one after another on a
// worker thread and change the values in memory only once they are on disk.
class IniPreferencesStore : public PreferencesStore
{
public:
    // Opens the store at `path`; throws PreferencesError with the path and the
    // reason when the file exists but cannot be read, or its folder cannot be made.
    static std::shared_ptr<IniPreferencesStore> open(const QString &path);
    static QString defaultPath();

    ~IniPreferencesStore() override;

    QString path() const { return path_; }

protected:
    std::optional<QVariant> value(const QString &key) const override;
    void write(const QString &key, const std::optional<QVariant> &value, QObject *context,
               Done done) override;

private:
    explicit IniPreferencesStore(QString path);

    QString path_;
    QMap<QString, QVariant> values_;
    QThreadPool writer_;
};
