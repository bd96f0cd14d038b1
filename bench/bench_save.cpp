// tandrel-bench save FILE OUT
// Save Annotations as the workspace does it: FILE is copied to OUT and opened in a viewer
// controller; 20 markups over text on pages spread through the document and one comment (the
// workspace's comment writer) are added; then the controller's document is saved and written
// over OUT atomically. The save is compared with copying the file (read it, write it through
// the same atomic writer).
#include "app/compare/workspace/comment_writer.h"
#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "bench_commands.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/services/file_access.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace tandrel::bench {
namespace {

constexpr int Markups = 20;

// Runs the event loop until `done` holds or a minute passed.
bool waitUntil(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 60000) {
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

int runSave(const QStringList &args)
{
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: tandrel-bench save FILE OUT\n");
        return 2;
    }
    const QString file = args[0];
    const QString out = args[1];
    AppStrings::init(AppLocalizations::load(QStringLiteral("en"))); // the comment's author
    const FileAccess::ReadResult source = FileAccess::readNow(file);
    if (!source.error.isEmpty()) {
        printResult(source.error);
        return 1;
    }
    if (const QString error = FileAccess::writeNow(out, source.bytes); !error.isEmpty()) {
        printResult(error);
        return 1;
    }

    PdfViewerController controller;
    controller.view().setViewportSize(QSizeF(1000, 800));
    bool loaded = false;
    QString loadError;
    QObject::connect(&controller, &PdfViewerController::documentLoaded, [&] { loaded = true; });
    QObject::connect(&controller, &PdfViewerController::loadFailed,
                     [&](const QString &e) { loadError = e; });
    controller.openFile(out);
    if (!waitUntil([&] { return loaded || !loadError.isEmpty(); }) || !loaded) {
        printResult(QStringLiteral("cannot open: ") + loadError);
        return 1;
    }
    const int pages = controller.pageCount();

    // Markups: the first line of text on pages spread evenly through the document.
    QElapsedTimer timer;
    timer.start();
    int added = 0;
    QObject::connect(&controller, &PdfViewerController::annotationAdded, [&] { ++added; });
    int requested = 0;
    for (int i = 0; i < Markups; ++i) {
        const int page = int(qint64(i) * pages / Markups);
        const QSizeF size = controller.view().layout().pagePointSize(page);
        std::optional<tandrel::Result<PdfTextSelection>> all;
        controller.selectText({page, QPointF(0, 0)}, {page, QPointF(size.width(), size.height())},
                              [&](tandrel::Result<PdfTextSelection> r) { all = std::move(r); });
        if (!waitUntil([&] { return all.has_value(); }) || !*all)
            continue;
        PdfTextSelection selection = all->value();
        if (selection.isEmpty() || selection.pages.first().quads.isEmpty())
            continue;
        PdfPageSelection &first = selection.pages.first();
        first.quads = {first.quads.first()};
        selection.pages = {first};
        controller.addMarkup(i % 3 == 0   ? pdf::MarkupKind::Highlight
                             : i % 3 == 1 ? pdf::MarkupKind::Underline
                                          : pdf::MarkupKind::StrikeOut,
                             selection);
        ++requested;
    }
    waitUntil([&] { return added >= requested; });
    const double markupMs = double(timer.nsecsElapsed()) / 1e6;

    // Three comments through the workspace's writer (it writes OUT itself), the markups still
    // unsaved: the first, and the best of three as for the save and the copy.
    QObject context;
    double firstCommentMs = 0, commentMs = 0;
    for (int round = 0; round < 3; ++round) {
        // Times end where the answer reaches the UI thread, not where the waiting loop notices.
        std::optional<QString> commented;
        double roundMs = 0;
        timer.restart();
        CommentWriter::write(&controller, {1 + round, QPointF(100, 100)},
                             QStringLiteral("Benchmark comment %1").arg(round + 1),
                             QColor(0xFF, 0xEB, 0x3B), &FileAccess::writeNow, &context,
                             [&](tandrel::Result<void> written) {
                                 roundMs = double(timer.nsecsElapsed()) / 1e6;
                                 commented = written.error();
                             });
        waitUntil([&] { return commented.has_value(); });
        const QString commentError = commented.value_or(QStringLiteral("no answer"));
        if (!commentError.isEmpty()) {
            printResult(QStringLiteral("comment failed: ") + commentError);
            return 1;
        }
        if (round == 0)
            firstCommentMs = commentMs = roundMs;
        commentMs = qMin(commentMs, roundMs);
    }

    // The save as Save Annotations makes it, on the document's queue: the document's bytes
    // (the original with one update), then the atomic write; best of three, as the copy below
    // (the document stays open on its bytes, so saving it again writes the same update). The
    // writer notes when it is called: what comes before is the bytes, the rest the write.
    double bytesMs = 0, saveMs = 0;
    qint64 savedSize = 0;
    for (int round = 0; round < 3; ++round) {
        timer.restart();
        double roundBytesMs = 0;
        const auto write = [&](const QString &path, const SavedFile &bytes) {
            roundBytesMs = double(timer.nsecsElapsed()) / 1e6;
            savedSize = bytes.size();
            return FileAccess::writeNow(path, bytes);
        };
        std::optional<tandrel::Result<PdfViewerController::SaveOutcome>> saved;
        double roundMs = 0;
        controller.writeSave(nullptr, write,
                             [&](tandrel::Result<PdfViewerController::SaveOutcome> r) {
                                 roundMs = double(timer.nsecsElapsed()) / 1e6;
                                 saved = std::move(r);
                             });
        waitUntil([&] { return saved.has_value(); });
        if (!saved || !*saved) {
            printResult(QStringLiteral("save failed: ") +
                        (saved ? saved->error() : QStringLiteral("no answer")));
            return 1;
        }
        if (round == 0 || roundMs < saveMs) {
            saveMs = roundMs;
            bytesMs = roundBytesMs;
        }
    }

    // Where the bytes' time goes, measured again beside the save: the engine writing the
    // update with the file's bytes around it and reading the update back; and, for comparison,
    // what reopening the whole saved file would cost (the save no longer does).
    timer.restart();
    const QByteArray again = controller.document()->save();
    const double engineMs = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    pdf::PdfDocument::open(again)->checkNewestUpdate();
    const double readBackMs = double(timer.nsecsElapsed()) / 1e6;

    // Copying the file the same way, best of three.
    ToolRun copy;
    const QString copyPath = out + QStringLiteral(".copy");
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        const FileAccess::ReadResult r = FileAccess::readNow(file);
        FileAccess::writeNow(copyPath, r.bytes);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        copy.milliseconds = copy.ran ? qMin(copy.milliseconds, ms) : ms;
        copy.ran = true;
    }
    QFile::remove(copyPath);

    std::fprintf(
        stderr,
        "%d pages, %lld bytes -> %lld bytes; %d of %d markups added in %.1f ms, comment "
        "%.1f ms (best of three; the first %.1f ms, %.2f and %.2f times the copy), save %.1f ms "
        "(the bytes %.1f ms, then the write %.1f ms), copy %.1f ms\n"
        "stages, measured beside: the engine's update and its read-back %.1f ms; reopening "
        "the whole file (not done) %.1f ms\n",
        pages, qint64(source.bytes.size()), savedSize, added, Markups, markupMs, commentMs,
        firstCommentMs, copy.milliseconds > 0 ? commentMs / copy.milliseconds : 0.0,
        copy.milliseconds > 0 ? firstCommentMs / copy.milliseconds : 0.0, saveMs, bytesMs,
        saveMs - bytesMs, copy.milliseconds, engineMs, readBackMs);
    printResult(QStringLiteral("save: %1 ms (ratio %2 vs copying the file)")
                    .arg(saveMs, 0, 'f', 1)
                    .arg(copy.milliseconds > 0 ? saveMs / copy.milliseconds : 0.0, 0, 'f', 2));
    return 0;
}

const Registration registration("save", &runSave);

} // namespace
} // namespace tandrel::bench
