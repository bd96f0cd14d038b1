// Takes one (damaged) PDF through a real viewer: opens it in a PdfViewer, shows and draws
// every page up to 50, selects the text of the first page with text, highlights it, saves the
// document to OUT and has qpdf check the result. The last line on standard output is one word:
//   saved      the file was saved and passes qpdf --check
//   qpdf-fail  the file was saved and qpdf --check rejects it
//   load-error the viewer showed a load error (the text follows on standard error)
//   no-save    the save reported an error (the text follows on standard error)
//   hang       one step took longer than its limit
// Exit status 0 for all of these; a crash or a sanitizer report ends the process otherwise.
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace {

constexpr int kMaxPages = 50;
// A step that takes the normal build 10 s is a hang. The sanitizers make the same work about
// three times slower, so a sanitizer build allows three times as long; the campaign reports
// the files that took over 10 s in all apart.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kStepLimitMs = 30000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kStepLimitMs = 30000;
#else
constexpr int kStepLimitMs = 10000;
#endif
#else
constexpr int kStepLimitMs = 10000;
#endif

bool waitFor(const std::function<bool()> &done, int limitMs = kStepLimitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

int finish(const char *word, const QString &detail = {})
{
    if (!detail.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(detail));
    std::printf("%s\n", word);
    std::fflush(stdout);
    return 0;
}

void drawPage(const std::shared_ptr<tandrel::pdf::PdfDocument> &doc, int page)
{
    const QSizeF size = doc->pageSize(page);
    constexpr double scale = 0.5;
    QImage image(std::clamp(int(size.width() * scale), 1, 2000),
                 std::clamp(int(size.height() * scale), 1, 2000),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    for (const auto &list : {doc->contentsList(page), doc->annotationList(page)})
        if (list)
            list->render(image, QTransform::fromScale(scale, scale));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: tandrel-viewer-mutation FILE OUT\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);

    auto *controller = new PdfViewerController(&app);
    PdfViewer viewer(file, controller);
    viewer.resize(800, 1000);
    viewer.show();
    bool loaded = false;
    QString loadError;
    QObject::connect(controller, &PdfViewerController::documentLoaded, [&] { loaded = true; });
    QObject::connect(controller, &PdfViewerController::loadFailed,
                     [&](const QString &e) { loadError = e; });
    if (!waitFor([&] { return loaded || !loadError.isEmpty(); }))
        return finish("hang", QStringLiteral("opening"));
    if (!loaded)
        return finish("load-error", loadError);

    // Every page shown in the viewer and drawn as its renderer draws it.
    const int pages = std::min(controller->pageCount(), kMaxPages);
    int textPage = -1;
    PdfTextSelection selection;
    for (int page = 0; page < pages; ++page) {
        controller->view().jumpToPage(page + 1);
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        try {
            drawPage(controller->document(), page);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "page %d not drawn: %s\n", page + 1, e.what());
        }
        if (timer.elapsed() > kStepLimitMs)
            return finish("hang", QStringLiteral("drawing page %1").arg(page + 1));
        if (textPage >= 0)
            continue;
        const QSizeF size = controller->view().layout().pagePointSize(page);
        auto all = std::make_shared<std::optional<tandrel::Result<PdfTextSelection>>>();
        controller->selectText({page, QPointF(0, 0)}, {page, QPointF(size.width(), size.height())},
                               [all](tandrel::Result<PdfTextSelection> r) { *all = std::move(r); });
        if (!waitFor([&] { return all->has_value(); }))
            return finish("hang", QStringLiteral("selecting text on page %1").arg(page + 1));
        if (!**all) {
            std::fprintf(stderr, "no text on page %d: %s\n", page + 1, qPrintable((*all)->error()));
        } else if (!(*all)->value().isEmpty()) {
            textPage = page;
            selection = (*all)->value();
        }
    }

    if (textPage >= 0) {
        int added = 0;
        QObject::connect(controller, &PdfViewerController::annotationAdded, [&] { ++added; });
        controller->addMarkup(tandrel::pdf::MarkupKind::Highlight, selection);
        // A markup the engine refuses is logged, not added; the save goes on without it.
        waitFor([&] { return added > 0; }, 3000);
    }

    auto saved = std::make_shared<std::optional<tandrel::Result<QByteArray>>>();
    controller->saveDocument([saved](tandrel::Result<QByteArray> r) { *saved = std::move(r); });
    if (!waitFor([&] { return saved->has_value(); }))
        return finish("hang", QStringLiteral("saving"));
    if (!**saved)
        return finish("no-save", (*saved)->error());
    const QByteArray bytes = (*saved)->value();
    QFile target(out);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        target.write(bytes) != bytes.size())
        return finish("no-save", target.errorString());
    target.close();
    QProcess qpdf;
    qpdf.setProcessChannelMode(QProcess::MergedChannels); // its errors go to standard error
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), out});
    if (!qpdf.waitForFinished(60000))
        return finish("hang", QStringLiteral("qpdf --check"));
    // qpdf exits 0 when clean, 3 with warnings only (a repaired input), 2 on errors.
    if (qpdf.exitCode() == 2) {
        std::fprintf(stderr, "%s", qpdf.readAllStandardOutput().constData());
        return finish("qpdf-fail");
    }
    return finish("saved");
}
