#include "platform/services/memory_preferences_store.h"

#include <QCoreApplication>
#include <QTimer>

std::optional<QVariant> MemoryPreferencesStore::value(const QString &key) const
{
    if (failReads)
        throw PreferencesError("reading the preferences failed");
    auto it = values.find(key);
    if (it == values.end())
        return std::nullopt;
    return *it;
}

void MemoryPreferencesStore::write(const QString &key, const std::optional<QVariant> &value,
                                   QObject *context, Done done)
{
    if (throwOnWrite)
        throw PreferencesError("writing the preferences failed");
    ++writeCount;
    const bool ok = !failWrites;
    if (ok) {
        if (value)
            values.insert(key, *value);
        else
            values.remove(key);
    }
    QTimer::singleShot(0, context ? context : QCoreApplication::instance(), [done = std::move(done), ok] {
        if (done)
            done(ok);
    });
}
