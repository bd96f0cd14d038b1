#pragma once

#include "app/home/recent_comparison.h"

#include <QList>
#include <QStringList>
#include <functional>

class PreferencesStore;
class QObject;

// The history of comparisons in the preferences: under "recent_comparisons" a list
// of JSON texts, newest first, at most ten. Every failure is silent: a failed read
// gives the empty history, a failed write leaves what was stored before.
class ComparisonHistory
{
public:
    static constexpr int maxEntries = 10;
    static QString key();

    // The entries of `texts` in order, or the empty list as soon as one text is not
    // a JSON object. Only the first `maxEntries` entries are returned: more are never
    // written, and a hand-edited list of thousands would otherwise become thousands of rows.
    static QList<RecentComparison> decode(const QStringList &texts);

    // `texts` with `entry` encoded at its head, without the texts of the same ordered
    // pair of paths, cut to `maxEntries`. Texts that are not objects stay.
    static QStringList withEntry(const QStringList &texts, const RecentComparison &entry);

    // The stored history, empty when absent or unreadable.
    static QList<RecentComparison> load(PreferencesStore &store);
    // Writes `entry` at the head of the stored history; `done(saved)` runs on
    // `context` once the write finished (at once with false when it could not start).
    static void save(PreferencesStore &store, const RecentComparison &entry, QObject *context,
                     std::function<void(bool saved)> done);
    // Removes the stored history; `done` runs whether or not that worked.
    static void clear(PreferencesStore &store, QObject *context, std::function<void()> done);
};
