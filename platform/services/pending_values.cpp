/*
 * Tracks, for each key with writes under way, how many there are and what storage last held, so
 * that a failed write can be rolled back. Every accept needs one matching settle, in the same
 * order.
 */
#include "platform/services/pending_values.h"

namespace {

std::optional<QVariant> lookup(const QMap<QString, QVariant> &values, const QString &key)
{
    const auto it = values.constFind(key);
    return it == values.constEnd() ? std::nullopt : std::optional<QVariant>(*it);
}

void assign(QMap<QString, QVariant> &values, const QString &key,
            const std::optional<QVariant> &value)
{
    if (value)
        values.insert(key, *value);
    else
        values.remove(key);
}

} // namespace

void PendingValues::accept(QMap<QString, QVariant> &values, const QString &key,
                           const std::optional<QVariant> &value)
{
    Pending &pending = pending_[key];
    // With nothing on its way, memory and storage agree on the key.
    if (pending.count == 0)
        pending.stored = lookup(values, key);
    ++pending.count;
    assign(values, key, value);
}

void PendingValues::settle(QMap<QString, QVariant> &values, const QString &key,
                           const std::optional<QVariant> &value, bool ok)
{
    const auto it = pending_.find(key);
    if (it == pending_.end())
        return;
    if (ok)
        it->stored = value;
    // Say storage holds A and writes of B and C are accepted. If B succeeds, B is recorded while
    // memory still shows C; if C then fails, the count reaches 0 and B is put back.
    if (--it->count > 0)
        return;
    assign(values, key, it->stored);
    pending_.erase(it);
}
