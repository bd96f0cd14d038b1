// tandrel-bench open FILE [--width PX] [--height PX] [--repeat N] [--timeout S] [--churn OTHER]
// From nothing to the first page on screen, as the user sees it: a PdfViewer (offscreen) is
// made for the file and the clock stops at the paint that shows page 1 fully rendered (the
// painted pixels match the engine's own rendering of page 1 at that size). Against
// `mutool draw` of page 1 at the same pixel width, in the same run. With --churn, OTHER (for
// example a damaged file) is first opened and closed 15 times, 200 ms each, and the CPU time
// the process spends in the 2 s after the last close is shown: work for closed documents
// must stop, and must not delay FILE's first page.
#include "bench_commands.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/render_cache.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QtMath>

#include <cstdio>
#include <optional>

namespace tandrel::bench {
namespace {

// Whether `shown` (a grab of the viewport) holds `reference` at `at`: nearly every pixel
// within a small difference, so a placeholder or a blurred stand-in does not count.
bool showsPage(const QImage &shown, const QImage &reference, QPoint at)
{
    const QImage a = shown.convertToFormat(QImage::Format_RGB32);
    const QImage b = reference.convertToFormat(QImage::Format_RGB32);
    const QRect area = QRect(at, b.size()).intersected(a.rect());
    if (area.width() < b.width() / 2 || area.height() < 16)
        return false;
    qint64 off = 0;
    qint64 count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *ref = reinterpret_cast<const QRgb *>(b.constScanLine(y - at.y()));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = row[x];
            const QRgb q = ref[x - at.x()];
            const int d =
                qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
            off += d > 96;
            ++count;
        }
    }
    return count > 0 && off * 200 < count; // fewer than 0.5 % of the pixels differ
}

struct Sample
{
    double loadedMs = -1; // documentLoaded
    double shownMs = -1;  // the paint that showed page 1
    QString error;
};

// Watches the viewport's paints; after each, checks the pixels of page 1.
class PaintProbe : public QObject
{
public:
    PaintProbe(PdfViewer *viewer, const QElapsedTimer &clock, const QImage &reference)
        : viewer_(viewer), clock_(clock), reference_(reference)
    {
        viewer->viewport()->installEventFilter(this);
    }
    std::optional<double> shownMs;
    std::function<void()> onShown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || grabbing_ || shownMs || checkQueued_)
            return QObject::eventFilter(watched, event);
        const double at = double(clock_.nsecsElapsed()) / 1e6;
        checkQueued_ = true;
        QTimer::singleShot(0, this, [this, at] { check(at); });
        return QObject::eventFilter(watched, event);
    }

private:
    void check(double paintedAt)
    {
        checkQueued_ = false;
        if (!viewer_ || shownMs || !viewer_->controller()->isLoaded())
            return;
        const QPointF topLeft = viewer_->pageToViewport(0, QPointF(0, 0));
        grabbing_ = true;
        const QImage shown = viewer_->viewport()->grab().toImage();
        grabbing_ = false;
        if (!showsPage(shown, reference_, topLeft.toPoint()))
            return;
        shownMs = paintedAt;
        if (onShown)
            onShown();
    }

    QPointer<PdfViewer> viewer_;
    const QElapsedTimer &clock_;
    QImage reference_;
    bool grabbing_ = false;
    bool checkQueued_ = false;
};

// Page 1 as the engine draws it at the viewer's scale, made once outside the timed runs.
QImage referencePage(const QString &file, QSize viewport, double *pageWidthPx, QString *error)
{
    PdfViewerController controller;
    PdfViewer viewer(file, &controller);
    viewer.resize(viewport);
    viewer.show();
    QEventLoop loop;
    QObject::connect(&viewer, &PdfViewer::documentLoaded, &loop, &QEventLoop::quit);
    QObject::connect(&viewer, &PdfViewer::loadFailed, &loop, [&](const QString &e) {
        *error = e;
        loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    if (!controller.isLoaded()) {
        if (error->isEmpty())
            *error = QStringLiteral("the document did not load");
        return {};
    }
    const QRectF rect = controller.view().layout().pageRect(0);
    const double scale = controller.view().layout().scale();
    *pageWidthPx = rect.width();
    QImage image(qCeil(rect.width()), qCeil(rect.height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const QTransform transform = QTransform::fromScale(scale, scale);
    const auto doc = controller.document();
    doc->contentsList(0)->render(image, transform);
    doc->annotationList(0)->render(image, transform);
    return image;
}

Sample openOnce(const QString &file, QSize viewport, const QImage &reference, int timeoutS)
{
    Sample sample;
    pdfviewer::RenderCache::instance().clear();
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    PdfViewerController controller;
    PdfViewer viewer(file, &controller);
    PaintProbe probe(&viewer, clock, reference);
    probe.onShown = [&loop] { loop.quit(); };
    QObject::connect(&viewer, &PdfViewer::documentLoaded, &loop,
                     [&] { sample.loadedMs = double(clock.nsecsElapsed()) / 1e6; });
    QObject::connect(&viewer, &PdfViewer::loadFailed, &loop, [&](const QString &e) {
        sample.error = e;
        loop.quit();
    });
    viewer.resize(viewport);
    viewer.show();
    QTimer::singleShot(timeoutS * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    if (probe.shownMs)
        sample.shownMs = *probe.shownMs;
    else if (sample.error.isEmpty())
        sample.error = QStringLiteral("page 1 was not shown within %1 s").arg(timeoutS);
    return sample;
}

void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Opens and closes `file` in a shown viewer again and again; then reports what the process
// still spends on it.
void churn(const QString &file, QSize viewport)
{
    for (int i = 0; i < 15; ++i) {
        PdfViewerController controller;
        PdfViewer viewer(file, &controller);
        viewer.resize(viewport);
        viewer.show();
        pause(200);
        controller.view().jumpToPage(std::min(controller.pageCount(), 2 + i));
        pause(50);
    }
    const double before = processCpuMilliseconds();
    pause(2000);
    std::fprintf(stderr, "after 15 open/close cycles of %s: %.0f ms CPU in the next 2 s\n",
                 qPrintable(file), processCpuMilliseconds() - before);
}

int runOpen(const QStringList &args)
{
    QString file;
    QSize viewport(1000, 1000);
    int repeat = 5;
    int timeoutS = 60;
    QString churnFile;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--width") && i + 1 < args.size())
            viewport.setWidth(qMax(64, args[++i].toInt()));
        else if (args[i] == QLatin1String("--height") && i + 1 < args.size())
            viewport.setHeight(qMax(64, args[++i].toInt()));
        else if (args[i] == QLatin1String("--repeat") && i + 1 < args.size())
            repeat = qMax(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--timeout") && i + 1 < args.size())
            timeoutS = qMax(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--churn") && i + 1 < args.size())
            churnFile = args[++i];
        else
            file = args[i];
    }
    if (file.isEmpty()) {
        std::fprintf(stderr, "usage: tandrel-bench open FILE [--width PX] [--height PX] "
                             "[--repeat N] [--timeout S] [--churn OTHER]\n");
        return 2;
    }
    QString error;
    double pageWidth = 0;
    const QImage reference = referencePage(file, viewport, &pageWidth, &error);
    if (reference.isNull()) {
        printResult(QStringLiteral("open: failed (%1)").arg(error));
        return 1;
    }
    if (!churnFile.isEmpty())
        churn(churnFile, viewport);
    double best = -1;
    double bestLoaded = -1;
    const double cpuBefore = processCpuMilliseconds();
    for (int i = 0; i < repeat; ++i) {
        const Sample s = openOnce(file, viewport, reference, timeoutS);
        if (!s.error.isEmpty()) {
            printResult(QStringLiteral("open: failed (%1)").arg(s.error));
            return 1;
        }
        std::fprintf(stderr, "run %d: loaded %.1f ms, page 1 shown %.1f ms\n", i + 1, s.loadedMs,
                     s.shownMs);
        if (best < 0 || s.shownMs < best) {
            best = s.shownMs;
            bestLoaded = s.loadedMs;
        }
    }
    const double cpu = (processCpuMilliseconds() - cpuBefore) / repeat;
    const int width = qMax(16, qRound(pageWidth));
    const ToolRun mutool = runTool(
        QStringLiteral("mutool"),
        {"draw", "-q", "-w", QString::number(width), "-F", "pam", "-o", "/dev/null", file, "1"},
        repeat);
    std::fprintf(stderr,
                 "viewer %dx%d, page 1 at %d px: ours %.1f ms (loaded at %.1f ms, %.1f ms CPU "
                 "per run on average), mutool %.1f ms (%.1f ms CPU)%s\n",
                 viewport.width(), viewport.height(), width, best, bestLoaded, cpu,
                 mutool.milliseconds, mutool.cpuMilliseconds,
                 mutool.ran ? "" : qPrintable(" (" + mutool.error + ")"));
    printResult(QStringLiteral("open: %1 ms (ratio %2 draw page 1)")
                    .arg(best, 0, 'f', 1)
                    .arg(ratioText(best, mutool, QStringLiteral("mutool"))));
    return 0;
}

const Registration registration("open", &runOpen);

} // namespace
} // namespace tandrel::bench
