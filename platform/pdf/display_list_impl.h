// Private to the engine: what a DisplayList holds.
#pragma once

#include "platform/pdf/fz_guard.h"
#include "platform/pdf/pdf_document.h"

namespace tandrel::pdf {

// Hidden: internal to the library, not exported from it.
struct __attribute__((visibility("hidden"))) DisplayList::Impl
{
    // Takes over the reference to `list`, which was made on another thread's context.
    Impl(fz_display_list *list, QPointF origin, QRectF bounds);
    ~Impl();
    fz_display_list *list;
    QPointF origin; // top-left of the visible page box in MuPDF's page space
    QRectF bounds;  // page points
};

} // namespace tandrel::pdf
