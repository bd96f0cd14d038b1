#include "platform/pdf/display_list_impl.h"
#include "platform/pdf/engine_context.h"

namespace tandrel::pdf {

using namespace detail;

DisplayList::Impl::Impl(fz_display_list *list, QPointF origin, QRectF bounds)
    : list(list), origin(origin), bounds(bounds)
{}

DisplayList::Impl::~Impl()
{
    // Display lists are reference counted under MuPDF's locks, so any thread may drop one.
    if (list)
        fz_drop_display_list(renderContext(), list);
}

DisplayList::DisplayList(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

DisplayList::~DisplayList() = default;

QRectF DisplayList::bounds() const
{
    return d->bounds;
}

double DisplayList::scanPixelsPerPoint(double pageArea) const
{
    double pixelsPerPoint = 0, area = 0;
    FzError err;
    largestImage(renderContext(), d->list, &pixelsPerPoint, &area, err);
    if (err.failed) {
        qCDebug(lcPdf) << "surveying the page's images failed:" << err.message;
        return 0;
    }
    return pageArea > 0 && area >= 0.5 * pageArea ? pixelsPerPoint : 0;
}

bool DisplayList::render(QImage &target, const QTransform &pageToImage,
                         const std::atomic<bool> *abort) const
{
    const bool grey = target.format() == QImage::Format_Grayscale8;
    if (target.isNull() || (target.format() != QImage::Format_ARGB32_Premultiplied && !grey))
        return false;
    if (abort && abort->load())
        return false;
    fz_context *ctx = renderContext();
    // MuPDF's page space has its origin wherever the page box starts; ours at the box corner.
    const QTransform fromMuPdf =
        QTransform::fromTranslate(-d->origin.x(), -d->origin.y()) * pageToImage;
    const fz_matrix ctm = {float(fromMuPdf.m11()), float(fromMuPdf.m12()), float(fromMuPdf.m21()),
                           float(fromMuPdf.m22()), float(fromMuPdf.dx()),  float(fromMuPdf.dy())};
    fz_cookie cookie = {};
    FzError err;
    bool drawn;
    {
        AbortWatch watch(abort, &cookie);
        // bits() detaches a shared image, so the pixels drawn are this image's own.
        drawn = drawList(ctx, d->list, target.bits(), target.width(), target.height(),
                         int(target.bytesPerLine()), ctm, &cookie, err, grey);
    }
    if (err.failed)
        qCDebug(lcPdf) << "render failed:" << err.message;
    return drawn && !cookie.abort && !(abort && abort->load());
}

} // namespace tandrel::pdf
