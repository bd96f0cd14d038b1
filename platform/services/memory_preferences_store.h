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

protected:
    std::optional<QVariant> value(const QString &key) const override;
    void write(const QString &key, const std::optional<QVariant> &value, QObject *context,
               Done done) override;
};
