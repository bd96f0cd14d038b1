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

    // `texts` with the newest entry of the ordered pair path1, path2 given `place`, in its
    // position and with its timestamp; unchanged when no entry has that pair.
    static QStringList withPlace(const QStringList &texts, const QString &path1,
                                 const QString &path2, const ComparisonPlace &place);
    // `texts` without the entries of `entry`'s ordered pair of paths.
    static QStringList withoutEntry(const QStringList &texts, const RecentComparison &entry);

    // The stored history, empty when absent or unreadable.
    static QList<RecentComparison> load(PreferencesStore &store);
    // Writes `entry` at the head of the stored history; `done(saved)` runs on
    // `context` once the write finished (at once with false when it could not start).
    static void save(PreferencesStore &store, const RecentComparison &entry, QObject *context,
                     std::function<void(bool saved)> done);
    // Stores where the user left a comparison (withPlace()); `done(saved)` as for save().
    static void savePlace(PreferencesStore &store, const QString &path1, const QString &path2,
                          const ComparisonPlace &place, QObject *context,
                          std::function<void(bool saved)> done);
    // Removes the entries of `entry`'s pair; `done(saved)` as for save().
    static void remove(PreferencesStore &store, const RecentComparison &entry, QObject *context,
                       std::function<void(bool saved)> done);
    // Removes the stored history; `done` runs whether or not that worked.
    static void clear(PreferencesStore &store, QObject *context, std::function<void()> done);

private:
    static void rewrite(PreferencesStore &store,
                        const std::function<QStringList(const QStringList &)> &change,
                        QObject *context, std::function<void(bool saved)> done);
};
