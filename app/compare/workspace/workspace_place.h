#pragma once

#include "app/core/ordered_json.h"

#include <QJsonValue>
#include <QPointF>
#include <QString>

#include <optional>

class PdfViewState;

// Where a reader was in one document: the page (0-based), the page point at the view's top
// left corner (page points as displayed), and the zoom.
struct ViewPlace
{
    int page = 0;
    QPointF point;
    double zoom = 1.0;

    static ViewPlace of(const PdfViewState &view);
    // Sets the zoom; the offset that brings the place to the view's top left corner (the
    // view's pages laid out), for the caller to move to.
    QPointF prepare(PdfViewState &view) const;
    // Both at once, for a view that follows no other.
    void applyTo(PdfViewState &view) const;

    // {"page":0,"x":0,"y":120.5,"zoom":1.5}
    OrderedJsonObject toJson() const;
    // Nothing when `value` is not an object; members that are missing or not numbers keep
    // their defaults, and the numbers are brought into range.
    static std::optional<ViewPlace> fromJson(const QJsonValue &value);

    bool operator==(const ViewPlace &) const = default;
};

// Where a reader left a comparison: each panel's place, the sync switches and alignment, and
// the differences with the kinds shown ("words", "areas" or "both").
struct ComparisonPlace
{
    ViewPlace first;
    ViewPlace second;
    bool syncScroll = true;
    bool syncZoom = true;
    bool alignByContent = false;
    bool differences = false;
    QString shown = QStringLiteral("both");

    // Members in the order first, second, syncScroll, syncZoom, alignByContent, differences,
    // shown.
    OrderedJsonObject toJson() const;
    static std::optional<ComparisonPlace> fromJson(const QJsonValue &value);

    bool operator==(const ComparisonPlace &) const = default;
};
