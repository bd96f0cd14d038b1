/*
 * Captures where a reader is in one or two documents, puts a view back there, and converts these
 * places to and from JSON. Reading is lenient: a value that is not an object gives nothing, while
 * a bad member falls back to its default and leaves the others intact.
 */
#include "app/compare/workspace/workspace_place.h"

#include "platform/pdfviewer/pdf_view_state.h"

#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace {
double number(const QJsonObject &o, const char *key, double fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    // No conversion between kinds: a zoom stored as the string "2" gives the fallback, not 2.
    return v.isDouble() && std::isfinite(v.toDouble()) ? v.toDouble() : fallback;
}

bool flag(const QJsonObject &o, const char *key, bool fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isBool() ? v.toBool() : fallback;
}
} // namespace

ViewPlace ViewPlace::of(const PdfViewState &view)
{
    const tandrel::pdfviewer::DocumentPosition at = view.positionAtViewport(QPointF(0, 0));
    return {at.page, at.point, view.zoomLevel()};
}

QPointF ViewPlace::prepare(PdfViewState &view) const
{
    // The zoom comes first, because the offset below has to be worked out at the new scale.
    view.setZoomLevel(zoom);
    // The document may have fewer pages than when the place was stored: page 9 of a 5-page
    // document becomes 4, and an empty document gives 0.
    const int last = std::max(0, view.pageCount() - 1);
    // The viewport point is relative to the current scroll position, so adding that gives an
    // absolute offset: scrolled to 300 with the point at 120, the target is 420.
    return view.scrollOffset() + view.viewportPoint(std::clamp(page, 0, last), point);
}

void ViewPlace::applyTo(PdfViewState &view) const
{
    view.jumpToOffset(prepare(view));
}

OrderedJsonObject ViewPlace::toJson() const
{
    return OrderedJsonObject()
        .add("page", qint64(page))
        .addNumber("x", point.x())
        .addNumber("y", point.y())
        .addNumber("zoom", zoom);
}

std::optional<ViewPlace> ViewPlace::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    ViewPlace place;
    // Clamped while still a double, since converting one outside the range of int is undefined. A
    // stored -3 gives 0 and 2.7 gives 2.
    place.page = std::max(0, int(std::clamp(number(o, "page", 0), 0.0, 1e9)));
    place.point = {number(o, "x", 0), number(o, "y", 0)};
    place.zoom = std::clamp(number(o, "zoom", 1.0), PdfViewState::MinZoom, PdfViewState::MaxZoom);
    return place;
}

OrderedJsonObject ComparisonPlace::toJson() const
{
    return OrderedJsonObject()
        .add("first", first.toJson())
        .add("second", second.toJson())
        .addBool("syncScroll", syncScroll)
        .addBool("syncZoom", syncZoom)
        .addBool("alignByContent", alignByContent)
        .addBool("differences", differences)
        .add("shown", shown);
}

std::optional<ComparisonPlace> ComparisonPlace::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    ComparisonPlace place;
    // An unusable place for one panel becomes the default place and does not discard the rest.
    place.first = ViewPlace::fromJson(o.value(QLatin1String("first"))).value_or(ViewPlace());
    place.second = ViewPlace::fromJson(o.value(QLatin1String("second"))).value_or(ViewPlace());
    place.syncScroll = flag(o, "syncScroll", true);
    place.syncZoom = flag(o, "syncZoom", true);
    place.alignByContent = flag(o, "alignByContent", false);
    place.differences = flag(o, "differences", false);
    const QString shown = o.value(QLatin1String("shown")).toString();
    // Other text, or none, leaves the default "both".
    if (shown == QLatin1String("words") || shown == QLatin1String("areas"))
        place.shown = shown;
    return place;
}
