#pragma once

#include <QColor>
#include <QRectF>

// A tint the viewer draws over a page, for example a find hit or a changed word. It lives in
// the view only: it is never written into the document and never mixes with its annotations.
struct PageTint
{
    int page = 0;              // 0-based
    QRectF rect;               // page points, origin top-left of the visible page, y down
    QColor color;              // drawn with its own alpha
    QColor outline = QColor(); // a frame around the rect when valid; with a transparent
                               // `color`, the frame alone
};
