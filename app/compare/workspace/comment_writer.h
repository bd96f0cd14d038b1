#pragma once

#include "platform/common/result.h"
#include "platform/common/saved_file.h"

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>

class PdfViewState;
class PdfViewerController;
class QObject;

// Where a comment goes and how it is written into the file of a panel's document.
namespace CommentWriter {

inline constexpr double IconSize = 20.0;
inline constexpr double Margin = 10.0;
inline constexpr double FarMargin = 30.0;
// Without a click position the note goes to this corner.
inline constexpr double DefaultCorner = 50.0;

struct Target
{
    int page = 1;                 // 1-based
    std::optional<QPointF> point; // page points, as displayed; none without a click position
};

// The page under `viewportPoint` (the viewer's viewport, logical pixels) and the point on it;
// a click between pages, above the first or below the last lands on `currentPage`.
Target targetAt(const PdfViewState &view, std::optional<QPointF> viewportPoint, int currentPage);

// The note's top-left corner on a page of `pageSize` points: the point clamped to
// 10..W−30 and 10..H−30, or (50, 50) without a point. Empty when the page is too small to
// hold a note there (less than 40 points wide or high).
std::optional<QPointF> corner(QSizeF pageSize, std::optional<QPointF> point);

// Writes the note through the controller, so the viewer shows it at once and keeps its unsaved
// edits. `done` is answered as the controller answers (pdf_viewer_controller.h), once, on the
// UI thread, while `context` and the controller live; a failure's text is the user's. The
// page-range check and the placement run before anything is read or written.
void write(PdfViewerController *controller, const Target &target, const QString &text,
           const QColor &color, const tandrel::FileWriter &writeFile, QObject *context,
           tandrel::Completion<void> done);

} // namespace CommentWriter
