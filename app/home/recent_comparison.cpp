/*
 * Turns a history entry into JSON text and back under the same member names, so a name changed in
 * toJson() must change in fromJson() too, or stored entries read back with empty texts.
 */
#include "app/home/recent_comparison.h"

#include "app/core/local_date_time.h"
#include "app/core/ordered_json.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

QString RecentComparison::toJson() const
{
    OrderedJsonObject o;
    o.add("path1", path1)
        .add("path2", path2)
        .add("name1", name1)
        .add("name2", name2)
        .add("timestamp", timestamp);
    if (place)
        o.add("place", place->toJson());
    return QString::fromUtf8(o.toJson());
}

std::optional<RecentComparison> RecentComparison::fromJson(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    // The values fill the struct in its declaration order, so reordering its members would mix up
    // the texts without a compile error.
    return RecentComparison{o.value(QLatin1String("path1")).toString(),
                            o.value(QLatin1String("path2")).toString(),
                            o.value(QLatin1String("name1")).toString(),
                            o.value(QLatin1String("name2")).toString(),
                            o.value(QLatin1String("timestamp")).toString(),
                            ComparisonPlace::fromJson(o.value(QLatin1String("place")))};
}

QString RecentComparison::date() const
{
    // "2025-03-14T09:26:53.589" gives "2025-03-14"; a text without a "T" comes back whole.
    return timestamp.section(QLatin1Char('T'), 0, 0);
}

QString RecentComparison::formatTimestamp(std::chrono::system_clock::time_point time)
{
    return LocalDateTime::fromTimePoint(time).toIsoString();
}
