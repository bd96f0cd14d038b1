/*
 * Reads come straight from the public map. A write changes that map at once and hands its outcome
 * to deliverToUi, where the pending bookkeeping settles the key before the caller's callback runs.
 */
#include "platform/services/memory_preferences_store.h"

#include "platform/common/deliver.h"

#include <QPointer>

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
    pending_.accept(values, key, value);
    const QPointer<QObject> store(&alive_);
    const QPointer<QObject> guard(context);
    // Both a null context and one that died leave the guard null. This flag tells them apart, so a
    // caller without a context still gets its answer.
    const bool hasContext = context != nullptr;
    tandrel::deliverToUi([this, store, guard, hasContext, key, value, ok, done = std::move(done)] {
        if (store)
            pending_.settle(values, key, value, ok);
        if (done && (guard || !hasContext))
            done(ok);
    });
}
