// Rendering in the viewer: pages of extreme sizes at every zoom and pixel ratio stay within the
// pixel budget of one render request, end up sharp on screen and keep the cache within its
// bound; a slow page shows that it is loading; closing a viewer withdraws its renders; a
// stretched stand-in looks as the painter's own stretch would.
#include "platform/pdf/pdf_document.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/render_cache.h"
#include "platform/pdfviewer/stand_in_stretch.h"
#include "platform/pdfviewer/tile_grid.h"
#include "tests/common/test_wait.h"
#include "viewer_test_support.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using tandrel::pdfviewer::RenderCache;
using tandrel::pdfviewer::TileGrid;

namespace {

// A one-page PDF whose content stream is `content`.
QByteArray onePage(QSizeF size, const QByteArray &content, const QByteArray &resources = {})
{
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(size.width()) + " " +
            QByteArray::number(size.height()) + "] /Resources << " + resources +
            " >> /Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
            "\nendstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 5\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf +=
        "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// A fine grid of lines and a few squares at every scale of the page: a stretched stand-in
// differs from it at once.
QByteArray gridPage(QSizeF size)
{
    QByteArray content = "0 0 0 rg\n";
    const double side = std::max(size.width(), size.height());
    for (double step = side / 64; step >= 2; step /= 8) {
        const double width = step / 6;
        for (double x = step / 2; x < size.width(); x += step)
            content += QByteArray::number(x) + " 0 " + QByteArray::number(width) + " " +
                       QByteArray::number(size.height()) + " re f\n";
        for (double y = step / 2; y < size.height(); y += step)
            content += "0 " + QByteArray::number(y) + " " + QByteArray::number(size.width()) + " " +
                       QByteArray::number(width) + " re f\n";
    }
    content += "0 0 0.8 rg 0 0 " + QByteArray::number(std::min(size.width(), size.height()) / 3) +
               " 2 re f\n";
    return content;
}

// A page that takes many seconds to draw at a large scale: thousands of translucent fills of
// the whole page.
QByteArray slowPage()
{
    QByteArray content;
    for (int i = 0; i < 5000; ++i)
        content += "/A gs " + QByteArray::number(i % 7 / 7.0) + " g 0 0 612 792 re f\n";
    return onePage({612, 792}, content, "/ExtGState << /A << /ca 0.5 >> >>");
}

struct Shown
{
    PdfViewerController controller;
    std::unique_ptr<PdfViewer> viewer;
};

std::unique_ptr<Shown> show(const QString &path, QSize size = {600, 800})
{
    auto s = std::make_unique<Shown>();
    s->viewer = std::make_unique<PdfViewer>(path, &s->controller);
    QSignalSpy loaded(s->viewer.get(), &PdfViewer::documentLoaded);
    s->viewer->resize(size);
    s->viewer->show();
    if (!loaded.wait(testwait::kUntilDone))
        return nullptr;
    return s;
}

// The viewport as painted onto a device of its pixel ratio.
QImage paintedViewport(PdfViewer &viewer, double dpr)
{
    QImage image(viewer.viewport()->size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    viewer.viewport()->render(&image);
    return image;
}

} // namespace

class PdfViewerRenderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void tilesCoverThePageWithinTheBudget_data();
    void tilesCoverThePageWithinTheBudget();
    void extremePagesBecomeSharpWithinTheBudget_data();
    void extremePagesBecomeSharpWithinTheBudget();
    void slowPageShowsThatItIsLoading();
    void closingAViewerWithdrawsItsRenders();
    void droppedImagesAreDrawnIntoAgainWithinABound();
    void standInStretchesLikeThePainter_data();
    void standInStretchesLikeThePainter();

private:
    QTemporaryDir dir_;
};

void PdfViewerRenderTest::initTestCase()
{
    QVERIFY(dir_.isValid());
}

void PdfViewerRenderTest::tilesCoverThePageWithinTheBudget_data()
{
    QTest::addColumn<QSizeF>("points");
    QTest::addColumn<double>("scale");
    QTest::newRow("A4 at 1 px/pt") << QSizeF(595, 842) << 1.0;
    QTest::newRow("A4 at 8 px/pt") << QSizeF(595, 842) << 8.0;
    QTest::newRow("tall at 48 px/pt") << QSizeF(100, 14400) << 48.0;
    QTest::newRow("wide at 0.1 px/pt") << QSizeF(14400, 100) << 0.1;
    QTest::newRow("poster at 0.33 px/pt") << QSizeF(14400, 14400) << 0.333;
    QTest::newRow("tiny at 0.01 px/pt") << QSizeF(10, 10) << 0.01;
    QTest::newRow("a line of one pixel") << QSizeF(0.001, 14400) << 300.0;
}

void PdfViewerRenderTest::tilesCoverThePageWithinTheBudget()
{
    QFETCH(QSizeF, points);
    QFETCH(double, scale);
    const TileGrid grid(points, scale);
    QVERIFY(!grid.isEmpty());
    qint64 area = 0;
    QRect united;
    for (int i = 0; i < grid.count(); ++i) {
        const QRect r = grid.tileRect(i);
        QVERIFY(qint64(r.width()) * r.height() <= TileGrid::MaxPixels);
        area += qint64(r.width()) * r.height();
        united = united.united(r);
    }
    const QSize full = grid.fullSize();
    QCOMPARE(united, QRect(QPoint(0, 0), full));
    QCOMPARE(area, qint64(full.width()) * full.height()); // no overlap, no gap
    const QVector<int> all = grid.tilesIn(QRectF(-5, -5, full.width() + 10, full.height() + 10));
    QCOMPARE(all.size(), grid.count());

    const TileGrid preview(points, TileGrid::previewScale(points));
    if (preview.count() == 1) {
        const QSize p = preview.fullSize();
        QVERIFY(qint64(p.width()) * p.height() <= TileGrid::MaxPixels);
    }
}

void PdfViewerRenderTest::extremePagesBecomeSharpWithinTheBudget_data()
{
    QTest::addColumn<QSizeF>("points");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("dpr");
    const QList<QPair<const char *, QSizeF>> pages = {{"tall", {100, 14400}},
                                                      {"wide", {14400, 100}},
                                                      {"200 inches square", {14400, 14400}},
                                                      {"tiny", {10, 10}}};
    for (const auto &[name, size] : pages)
        for (double zoom : {0.25, 1.0, 3.0})
            for (double dpr : {1.0, 2.0})
                QTest::addRow("%s, zoom %.2f, ratio %.0f", name, zoom, dpr) << size << zoom << dpr;
}

void PdfViewerRenderTest::extremePagesBecomeSharpWithinTheBudget()
{
    QFETCH(QSizeF, points);
    QFETCH(double, zoom);
    QFETCH(double, dpr);
    const QByteArray bytes = onePage(points, gridPage(points));
    const QString path =
        dir_.filePath(QStringLiteral("page-%1x%2.pdf").arg(points.width()).arg(points.height()));
    QVERIFY(viewertest::writeFile(path, bytes));
    auto shown = show(path);
    QVERIFY(shown);
    PdfViewer &viewer = *shown->viewer;
    PdfViewerController &controller = shown->controller;
    viewer.pageRenderer()->setPixelRatioOverride(dpr);
    controller.view().setZoomLevel(zoom);
    // The middle of the page in the middle of the view.
    const QRectF page = controller.view().layout().pageRect(0);
    controller.view().jumpToOffset(
        page.center() - QPointF(viewer.viewport()->width(), viewer.viewport()->height()) / 2);
    TRY_COMPARE(viewer.pendingRenders(), 0);
    QVERIFY(viewer.pageRenderer()->scheduler()->largestRequestPixels() > 0);
    QVERIFY(viewer.pageRenderer()->scheduler()->largestRequestPixels() <= TileGrid::MaxPixels);
    const RenderCache &cache = RenderCache::instance();
    QVERIFY(cache.usedBytes() <= cache.budget());
    QVERIFY(cache.budget() <= RenderCache::CeilingBytes);

    // What the viewport shows equals the engine's own drawing of the page at that scale.
    const QImage shownImage = paintedViewport(viewer, dpr);
    const double scale = controller.view().layout().scale() * dpr;
    const QPointF topLeft = viewer.pageToViewport(0, QPointF(0, 0)) * dpr;
    const QPoint origin(int(std::lround(topLeft.x())), int(std::lround(topLeft.y())));
    QImage expected(shownImage.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    const auto document = tandrel::pdf::PdfDocument::open(bytes);
    QVERIFY(document->contentsList(0)->render(
        expected,
        QTransform::fromScale(scale, scale) * QTransform::fromTranslate(origin.x(), origin.y())));
    const QRect pageRect = QRect(origin, QSize(int(std::ceil(points.width() * scale - 1e-6)),
                                               int(std::ceil(points.height() * scale - 1e-6))))
                               .intersected(shownImage.rect());
    QVERIFY(!pageRect.isEmpty());
    qint64 differing = 0;
    for (int y = pageRect.top(); y <= pageRect.bottom(); ++y)
        for (int x = pageRect.left(); x <= pageRect.right(); ++x)
            if (std::abs(qGray(shownImage.pixel(x, y)) - qGray(expected.pixel(x, y))) > 48)
                ++differing;
    const qint64 total = qint64(pageRect.width()) * pageRect.height();
    QVERIFY2(differing * 200 <= total,
             qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(differing).arg(total)));
    QVERIFY(!viewer.pageRenderer()->loadingIndicatorShown());
}

void PdfViewerRenderTest::slowPageShowsThatItIsLoading()
{
    const QString path = dir_.filePath(QStringLiteral("slow.pdf"));
    QVERIFY(viewertest::writeFile(path, slowPage()));
    auto shown = show(path);
    QVERIFY(shown);
    PdfViewer &viewer = *shown->viewer;
    viewer.pageRenderer()->setLoadingIndicatorDelay(0);
    shown->controller.view().setZoomLevel(3.0);
    TRY_VERIFY(viewer.pageRenderer()->loadingIndicatorShown());
    // The arc is drawn: grey pixels on the blank page, and they move on their own.
    const QImage first = paintedViewport(viewer, 1.0);
    bool grey = false;
    for (int y = 0; y < first.height() && !grey; ++y)
        for (int x = 0; x < first.width() && !grey; ++x)
            grey = qGray(first.pixel(x, y)) < 200 && qGray(first.pixel(x, y)) > 60;
    QVERIFY(grey);
    TRY_VERIFY(paintedViewport(viewer, 1.0) != first);
}

void PdfViewerRenderTest::closingAViewerWithdrawsItsRenders()
{
    const QString slow = dir_.filePath(QStringLiteral("slow-closed.pdf"));
    QVERIFY(viewertest::writeFile(slow, slowPage()));
    const QString light = dir_.filePath(QStringLiteral("light.pdf"));
    QVERIFY(viewertest::writeFile(light, viewertest::numberedPages(3)));

    auto first = show(slow);
    QVERIFY(first);
    first->controller.view().setZoomLevel(3.0);
    TRY_VERIFY(first->viewer->pendingRenders() > 1);
    TRY_VERIFY(first->viewer->pageRenderer()->scheduler()->startedCount() > 0);
    first.reset();

    // Without withdrawal the workers would first draw the slow tiles, for minutes.
    auto next = show(light);
    QVERIFY(next);
    TRY_COMPARE(next->viewer->pendingRenders(), 0);
    const QImage image = paintedViewport(*next->viewer, 1.0);
    const QPointF word = next->viewer->pageToViewport(0, QPointF(150, 150));
    QVERIFY(image.rect().contains(word.toPoint()));
}

void PdfViewerRenderTest::droppedImagesAreDrawnIntoAgainWithinABound()
{
    RenderCache::instance().clear();
    QCOMPARE(RenderCache::recycledBytes(), 0);
    const QSize tile(TileGrid::MaxSide, TileGrid::MaxSide);
    const uchar *first = nullptr;
    {
        QImage image = RenderCache::allocate(tile);
        image.fill(Qt::red);
        first = image.constBits();
        // An image over 2 MiB whose bytes end inside a page: every byte is its own.
        QImage odd = RenderCache::allocate(QSize(984, 697));
        odd.fill(Qt::blue);
        QCOMPARE(odd.pixel(983, 696), QColor(Qt::blue).rgb());
    }
    RenderCache::instance().clear(); // the odd one goes back to the system
    {
        QImage image = RenderCache::allocate(tile);
        first = image.constBits();
    }
    QCOMPARE(RenderCache::recycledBytes(), qint64(tile.width()) * tile.height() * 4);
    {
        // Another size does not take it; the same size does.
        const QImage other = RenderCache::allocate(QSize(100, 100));
        QVERIFY(other.constBits() != first);
        const QImage again = RenderCache::allocate(tile);
        QCOMPARE(again.constBits(), first);
        QCOMPARE(again.size(), tile);
    }
    {
        // A long scroll drops far more than may wait.
        QList<QImage> many;
        for (int i = 0; i < 12; ++i)
            many.append(RenderCache::allocate(tile));
    }
    QVERIFY(RenderCache::recycledBytes() <= 24LL * 1024 * 1024);
    QVERIFY(RenderCache::recycledBytes() >= 20LL * 1024 * 1024);
    RenderCache::instance().clear();
    QCOMPARE(RenderCache::recycledBytes(), 0);
}

void PdfViewerRenderTest::standInStretchesLikeThePainter_data()
{
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<QRect>("target");
    QTest::addColumn<QRectF>("source");
    QTest::addColumn<int>("format");
    const int rgb = QImage::Format_RGB32;
    QTest::newRow("magnified 10.8 times, fractional source")
        << QSize(431, 609) << QRect(7, 3, 1556, 1654) << QRectF(12.25, 40.5, 144.1, 153.2) << rgb;
    QTest::newRow("taller than one strip, shrunk")
        << QSize(900, 1200) << QRect(0, 0, 300, 400) << QRectF(0, 0, 900, 1200) << rgb;
    QTest::newRow("one row") << QSize(50, 50) << QRect(10, 10, 200, 1) << QRectF(0, 20, 50, 0.5)
                             << rgb;
    QTest::newRow("premultiplied") << QSize(64, 80) << QRect(0, 5, 333, 257) << QRectF(3, 4, 40, 50)
                                   << int(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("not 32 bits: the painter's stretch")
        << QSize(64, 80) << QRect(0, 0, 200, 300) << QRectF(0, 0, 64, 80)
        << int(QImage::Format_RGB16);
}

void PdfViewerRenderTest::standInStretchesLikeThePainter()
{
    QFETCH(QSize, imageSize);
    QFETCH(QRect, target);
    QFETCH(QRectF, source);
    QFETCH(int, format);
    // Every pixel of the stand-in differs from its neighbours, so that a row or column off
    // by one shows.
    QImage image(imageSize, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 13) % 256));
    image = image.convertToFormat(QImage::Format(format));

    const QSize canvas = target.size() + QSize(target.x() + 5, target.y() + 5);
    QImage expected(canvas, QImage::Format_RGB32);
    expected.fill(Qt::black);
    {
        QPainter painter(&expected);
        painter.drawImage(QRectF(target), image, source);
    }
    QImage actual(canvas, QImage::Format_RGB32);
    actual.fill(Qt::black);
    QImage strip;
    {
        QPainter painter(&actual);
        tandrel::pdfviewer::drawStretched(painter, target, image, source, strip);
        // The strip is kept: a second stretch through it gives the same.
        tandrel::pdfviewer::drawStretched(painter, target, image, source, strip);
    }
    // Sampling may pick a neighbouring source pixel where a pixel's centre meets a boundary
    // (the painter counts in fixed point), so a pixel may equal one the painter drew next to it.
    // Outside the target nothing may change, and a seam between strips or a shifted row
    // would differ over whole rows.
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const QRgb pixel = actual.pixel(x, y);
            if (pixel == expected.pixel(x, y))
                continue;
            QVERIFY2(target.contains(x, y),
                     qPrintable(QStringLiteral("changed outside at %1,%2").arg(x).arg(y)));
            bool nearby = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const QPoint other(x + dx, y + dy);
                    nearby = nearby || (target.contains(other) && expected.pixel(other) == pixel);
                }
            }
            QVERIFY2(nearby, qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(PdfViewerRenderTest)
#include "pdf_viewer_render_test.moc"
