#pragma once

#include "platform/services/preferences_store.h"

#include <QMap>
#include <QVariant>

// Preferences kept in memory only, with failure injection for tests.
class MemoryPreferencesStore : public PreferencesStore
{
public:
    QMap<QString, QVariant> values;
    bool failReads = false;   // every read throws
    bool failWrites = false;  // every write reports failure
    bool throwOnWrite = false; // every write throws
    int writeCount = 0;

    std::optional<QString> readString(const QString &key) const override;
    std::optional<QStringList> readStringList(const QString &key) const override;
    void writeString(const QString &key, const QString &value, QObject *context,
                     Done done) override;
    void writeStringList(const QString &key, const QStringList &value, QObject *context,
                         Done done) override;
    void remove(const QString &key, QObject *context, Done done) override;

private:
    void write(const QString &key, const std::optional<QVariant> &value, QObject *context,
               Done done);
};
