#pragma once

#include "platform/services/pending_values.h"
#include "platform/services/preferences_store.h"

#include <QMap>
#include <QObject>
#include <QVariant>

// Preferences kept in memory only, with failure injection for tests. It answers like the
// INI store: reads see every accepted write at once, each write settles on a later turn
// of the event loop, and a write that reports failure is undone then.
class MemoryPreferencesStore : public PreferencesStore
{
public:
    QMap<QString, QVariant> values;
    bool failReads = false;    // every read throws
    bool failWrites = false;   // every write reports failure
    bool throwOnWrite = false; // every write throws
    int writeCount = 0;

protected:
    std::optional<QVariant> value(const QString &key) const override;
    void write(const QString &key, const std::optional<QVariant> &value, QObject *context,
               Done done) override;

private:
    PendingValues pending_;
    QObject alive_;
};
