/*
 * Remembers where single documents were left by keeping a list of JSON texts in the preferences.
 * Loading returns the place of the first entry whose path matches; saving reads the list, rebuilds
 * it with the new entry in front and writes it back whole. The functions on lists work on plain
 * values, while load() and save() alone touch the store and absorb its exceptions.
 */
#include "app/compare/workspace/document_places.h"

#include "platform/services/preferences_store.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

namespace DocumentPlaces {

namespace {
std::optional<QJsonObject> object(const QString &text)
{
    // Text that does not parse gives a null document, which is no object, so it also ends as
    // nullopt.
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    return doc.isObject() ? std::optional(doc.object()) : std::nullopt;
}

bool isFor(const QString &text, const QString &path)
{
    const std::optional<QJsonObject> o = object(text);
    return o && o->value(QLatin1String("path")) == QJsonValue(path);
}
} // namespace

QString key()
{
    return QStringLiteral("document_places");
}

std::optional<ViewPlace> find(const QStringList &texts, const QString &path)
{
    for (const QString &text : texts) {
        const std::optional<QJsonObject> o = object(text);
        if (o && o->value(QLatin1String("path")) == QJsonValue(path))
            return ViewPlace::fromJson(o->value(QLatin1String("place")));
    }
    return std::nullopt;
}

QStringList with(const QStringList &texts, const QString &path, const ViewPlace &place)
{
    // Seeding the list with the new entry makes the size check count it: with ten stored texts and
    // a new path, nine are kept and the oldest drops out.
    QStringList result{QString::fromUtf8(
        OrderedJsonObject().add("path", path).add("place", place.toJson()).toJson())};
    for (const QString &text : texts) {
        if (result.size() >= maxEntries)
            break;
        // Unreadable texts match no path, so they are carried over and take up room.
        if (!isFor(text, path))
            result.append(text);
    }
    return result;
}

std::optional<ViewPlace> load(PreferencesStore &store, const QString &path)
{
    try {
        return find(store.readStringList(key()).value_or(QStringList()), path);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

void save(PreferencesStore &store, const QString &path, const ViewPlace &place)
{
    try {
        store.writeStringList(
            key(), with(store.readStringList(key()).value_or(QStringList()), path, place),
            QCoreApplication::instance(), {});
    } catch (const std::exception &) {
        // Kept as it was.
    }
}

} // namespace DocumentPlaces
