#pragma once

#include "app/compare/workspace/workspace_place.h"

#include <QString>
#include <chrono>
#include <optional>

// One entry of the history of comparisons: the two files and their display names,
// and the local time the entry was written.
struct RecentComparison
{
    QString path1;
    QString path2;
    QString name1;
    QString name2;
    QString timestamp;
    // Where the user left the comparison; none in entries written before it was kept, or
    // before the comparison was left.
    std::optional<ComparisonPlace> place;

    // Compact JSON with the members in the order path1, path2, name1, name2, timestamp, and
    // place when there is one.
    QString toJson() const;
    // The entry a stored text encodes; nothing when the text is not a JSON object.
    // A missing member or one that is not a text reads as an empty text; a place that is not
    // an object as none.
    static std::optional<RecentComparison> fromJson(const QString &text);

    // The date part of the timestamp (before its first "T").
    QString date() const;

    // Local time as "2025-03-14T09:26:53.589", with three more digits of
    // microseconds only when they are not zero ("2025-03-14T09:26:53.589412").
    static QString formatTimestamp(std::chrono::system_clock::time_point time);

    bool operator==(const RecentComparison &) const = default;
};
