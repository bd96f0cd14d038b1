#pragma once

#include <QHash>
#include <QMap>
#include <QVariant>
#include <optional>

// The memory copy of a preferences store whose writes reach storage later, one after
// another in the order they were accepted. Reads see every accepted write at once. When
// the last write of a key still on its way settles, the key holds the last value that
// reached storage: a failed write is undone, unless a later write of the same key (which
// carries it forward) is still pending.
class PendingValues
{
public:
    // `values` takes the new value (or loses the key) now.
    void accept(QMap<QString, QVariant> &values, const QString &key,
                const std::optional<QVariant> &value);
    // The write of `value` under `key` reached storage (`ok`) or failed.
    void settle(QMap<QString, QVariant> &values, const QString &key,
                const std::optional<QVariant> &value, bool ok);

private:
    struct Pending
    {
        int count = 0;
        std::optional<QVariant> stored; // what storage holds under the key
    };
    QHash<QString, Pending> pending_;
};
