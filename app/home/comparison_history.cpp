/*
 * Edits the comparison history as a list of JSON texts and stores it under one preferences key.
 * decode(), withEntry(), withPlace() and withoutEntry() are pure list functions; load(), save()
 * and rewrite() wrap them in store access. Changes work on the raw texts, so an entry they don't
 * touch is written back exactly as it was read. Each change is a read, an edit and a write of the
 * whole list, and exceptions from the store end here as a log line.
 */
#include "app/home/comparison_history.h"

#include "app/home/home_log.h"
#include "platform/services/preferences_store.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

QString ComparisonHistory::key()
{
    return QStringLiteral("recent_comparisons");
}

QList<RecentComparison> ComparisonHistory::decode(const QStringList &texts)
{
    QList<RecentComparison> entries;
    entries.reserve(qMin<qsizetype>(texts.size(), maxEntries));
    for (const QString &text : texts) {
        // Texts past the cap are still parsed: twelve good ones give ten entries, but a bad
        // twelfth gives none.
        std::optional<RecentComparison> entry = RecentComparison::fromJson(text);
        if (!entry)
            return {};
        if (entries.size() < maxEntries)
            entries.append(std::move(*entry));
    }
    return entries;
}

namespace {

// Decides whether a stored text is for the same files in the same order; A with B does not match B
// with A. A text that is not an object, or lacks a path, matches nothing, so callers keep it.
bool samePair(const QString &text, const RecentComparison &entry)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isObject())
        return false;
    const QJsonObject o = doc.object();
    return o.value(QLatin1String("path1")) == QJsonValue(entry.path1) &&
           o.value(QLatin1String("path2")) == QJsonValue(entry.path2);
}

} // namespace

QStringList ComparisonHistory::withEntry(const QStringList &texts, const RecentComparison &entry)
{
    // The new entry goes first and counts towards the cap. With ten stored texts and no match, the
    // first nine stay and the last drops out; with one match among them, the other nine all stay.
    QStringList result{entry.toJson()};
    // Whatever lies past the cap falls off anyway, so the scan stops there.
    for (const QString &text : texts) {
        if (result.size() >= maxEntries)
            break;
        if (!samePair(text, entry))
            result.append(text);
    }
    return result;
}

QStringList ComparisonHistory::withPlace(const QStringList &texts, const QString &path1,
                                         const QString &path2, const ComparisonPlace &place)
{
    RecentComparison pair;
    pair.path1 = path1;
    pair.path2 = path2;
    QStringList result = texts;
    for (QString &text : result) {
        if (!samePair(text, pair))
            continue;
        std::optional<RecentComparison> entry = RecentComparison::fromJson(text);
        if (entry) {
            entry->place = place;
            text = entry->toJson();
        }
        // Stops at the first match, the newest, even if that text could not be decoded; it then
        // stays unchanged.
        break;
    }
    return result;
}

QStringList ComparisonHistory::withoutEntry(const QStringList &texts, const RecentComparison &entry)
{
    // Removes every match, not just the first, and applies no cap.
    QStringList result;
    for (const QString &text : texts)
        if (!samePair(text, entry))
            result.append(text);
    return result;
}

QList<RecentComparison> ComparisonHistory::load(PreferencesStore &store)
{
    try {
        // A missing key counts as an empty history, not as a failure.
        return decode(store.readStringList(key()).value_or(QStringList()));
    } catch (const std::exception &e) {
        qCDebug(lcHome) << "Reading the history failed:" << e.what();
        return {};
    }
}

void ComparisonHistory::save(PreferencesStore &store, const RecentComparison &entry,
                             QObject *context, std::function<void(bool)> done)
{
    try {
        const QStringList texts =
            withEntry(store.readStringList(key()).value_or(QStringList()), entry);
        // The callback copies entry and done because it may run after save() has returned.
        store.writeStringList(key(), texts, context, [entry, done](bool ok) {
            if (ok)
                qCDebug(lcHome).noquote()
                    << "Saved comparison to history: " + entry.name1 + " vs " + entry.name2;
            if (done)
                done(ok);
        });
    } catch (const std::exception &e) {
        qCDebug(lcHome) << "Saving the history failed:" << e.what();
        // Reported through a zero timer, so on this path done runs after save() has returned, and
        // not at all if the context is destroyed first.
        if (done)
            QTimer::singleShot(0, context, [done] { done(false); });
    }
}

// Shared by savePlace() and remove(). The change runs synchronously before the write begins, and
// its result is written even when it equals what was read.
void ComparisonHistory::rewrite(PreferencesStore &store,
                                const std::function<QStringList(const QStringList &)> &change,
                                QObject *context, std::function<void(bool)> done)
{
    try {
        const QStringList texts = change(store.readStringList(key()).value_or(QStringList()));
        store.writeStringList(key(), texts, context, [done](bool ok) {
            if (done)
                done(ok);
        });
    } catch (const std::exception &e) {
        qCDebug(lcHome) << "Rewriting the history failed:" << e.what();
        if (done)
            QTimer::singleShot(0, context, [done] { done(false); });
    }
}

void ComparisonHistory::savePlace(PreferencesStore &store, const QString &path1,
                                  const QString &path2, const ComparisonPlace &place,
                                  QObject *context, std::function<void(bool)> done)
{
    rewrite(
        store, [&](const QStringList &texts) { return withPlace(texts, path1, path2, place); },
        context, std::move(done));
}

void ComparisonHistory::remove(PreferencesStore &store, const RecentComparison &entry,
                               QObject *context, std::function<void(bool)> done)
{
    rewrite(
        store, [&](const QStringList &texts) { return withoutEntry(texts, entry); }, context,
        std::move(done));
}

void ComparisonHistory::clear(PreferencesStore &store, QObject *context, std::function<void()> done)
{
    try {
        // Drops the key itself instead of writing an empty list; load() gives an empty history
        // either way. The success flag is ignored, as done takes no result.
        store.remove(key(), context, [done](bool) {
            if (done)
                done();
        });
    } catch (const std::exception &e) {
        qCDebug(lcHome) << "Clearing the history failed:" << e.what();
        if (done)
            QTimer::singleShot(0, context, done);
    }
}
