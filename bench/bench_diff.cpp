// tandrel-bench diff A.pdf B.pdf [--list] [--whole] [--window N] [--copies] [--reopen N]
// [--ours-only] [--export OUTA OUTB]: the comparison engine the workspace uses, from the files to
// the list of differences, against pdftotext + GNU diff (one word per line) and against mutool
// reading the text of both files (the cost of reading alone). It compares in windows as the
// workspace does (of N pages with --window N); --whole reads everything and aligns once, --copies
// reads the text from read-only copies of the documents (reopened every N pages with --reopen N);
// --ours-only leaves out the other tools. --export marks the differences as the workspace's
// "Mark differences in both files" does, in viewer controllers showing copies OUTA and OUTB of
// the files, and saves them as Save Annotations does (prepared, then written atomically). With
// --visual, the visual comparison instead (see bench_diff_visual.cpp).
#include "bench_commands.h"

#include "app/compare/differences/difference_review.h"
#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "platform/diff/compare_documents.h"
#include "platform/diff/difference_markups.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/services/file_access.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace tandrel::bench {

namespace {

// Backslashes are doubled first: done second, that step would also double the ones added before
// quotes. For example, a"b becomes "a\"b".
QString quoted(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// Makes a path a single shell word. Nothing can be escaped inside single quotes, so each quote in
// the path closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
QString shellQuoted(const QString &path)
{
    QString out = path;
    out.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

void list(const diff::ComparisonResult &result)
{
    for (const diff::Difference &d : result.differences) {
        const QString a = QStringLiteral("a:%1").arg(d.first.page + 1);
        const QString b = QStringLiteral("b:%1").arg(d.second.page + 1);
        QString line;
        switch (d.kind) {
        case diff::DifferenceKind::Deleted:
            line = QStringLiteral("deleted %1 %2").arg(a, quoted(d.first.text));
            break;
        case diff::DifferenceKind::Inserted:
            line = QStringLiteral("inserted %1 %2").arg(b, quoted(d.second.text));
            break;
        case diff::DifferenceKind::Changed:
            line = QStringLiteral("changed %1 %2 -> %3 %4")
                       .arg(a, quoted(d.first.text), b, quoted(d.second.text));
            break;
        case diff::DifferenceKind::ChangedArea: // the visual comparison's; see --visual
            continue;
        case diff::DifferenceKind::FormatChanged:
            line = QStringLiteral("formatting %1 %2 (%3)")
                       .arg(a, quoted(d.first.text),
                            diff::describeFormatChange(d.first.format, d.second.format));
            break;
        }
        std::printf("%s\n", line.toUtf8().constData());
    }
    std::fflush(stdout);
}

// Runs the event loop until `done` holds or ten minutes passed.
bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 600000) {
        // The nested loop delivers the signals and callbacks that `done` depends on; the 1 ms
        // timer ends it so that the condition is looked at again.
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Asked once more, so a condition met during the last turn counts even if the time has run
    // out.
    return done();
}

// What `exportMarkups` hands back; an empty `error` means success. `error` has to stay the first
// member, because the early returns write `{message}` and rely on it filling that field, with the
// times and the count left at zero.
struct Export
{
    QString error;
    // Covers copying the files, loading the copies and reading them through.
    double openMs = 0;
    double markMs = 0; // planning and adding the markups in both controllers
    double saveMs = 0; // preparing and writing both files
    int markups = 0;
};

// Copies the files, opens the copies in controllers (as the panels have them open), then marks
// and saves through the controllers' annotation path.
Export exportMarkups(const diff::ComparisonResult &result, const QString (&files)[2],
                     const QString (&outs)[2])
{
    Export out;
    AppStrings::init(AppLocalizations::load(QStringLiteral("en")));
    QElapsedTimer timer;
    timer.start();
    PdfViewerController controllers[2];
    int loaded = 0;
    for (int i = 0; i < 2; ++i) {
        const FileAccess::ReadResult source = FileAccess::readNow(files[i]);
        if (!source.error.isEmpty())
            return {source.error};
        if (QString e = FileAccess::writeNow(outs[i], source.bytes); !e.isEmpty())
            return {e};
        controllers[i].view().setViewportSize(QSizeF(1000, 800));
        QObject::connect(&controllers[i], &PdfViewerController::documentLoaded, [&] { ++loaded; });
        QObject::connect(&controllers[i], &PdfViewerController::loadFailed,
                         [&](const QString &e) { out.error = e; });
        controllers[i].openFile(outs[i]);
    }
    if (!waitFor([&] { return loaded == 2 || !out.error.isEmpty(); }) || loaded != 2)
        return {out.error.isEmpty() ? QStringLiteral("cannot open the copies") : out.error};
    waitFor([&] { return controllers[0].isFullyRead() && controllers[1].isFullyRead(); });
    out.openMs = double(timer.nsecsElapsed()) / 1e6;

    timer.restart();
    const diff::DifferenceMarkups markups =
        diff::planDifferenceMarkups(result, DifferenceReview::markupStyle({}));
    out.markups = markups.count();
    int done = 0, failed = 0;
    const auto added = [&](Result<PdfViewerController::AddedAnnotations> result) {
        ++done;
        if (result)
            failed += result.value().failed;
        else
            out.error = result.error();
    };
    controllers[0].addAnnotations(markups.first, added);
    controllers[1].addAnnotations(markups.second, added);
    waitFor([&] { return done == 2; });
    out.markMs = double(timer.nsecsElapsed()) / 1e6;
    if (!out.error.isEmpty())
        return {out.error};
    if (failed > 0)
        return {QStringLiteral("%1 markups not added").arg(failed)};

    timer.restart();
    int written = 0;
    for (PdfViewerController &c : controllers) {
        c.writeSave(nullptr, &FileAccess::writeNow,
                    [&](Result<PdfViewerController::SaveOutcome> saved) {
                        if (!saved)
                            out.error = saved.error();
                        ++written;
                    });
    }
    waitFor([&] { return written == 2; });
    out.saveMs = double(timer.nsecsElapsed()) / 1e6;
    return out;
}

} // namespace

int runVisualDiff(const QStringList &args); // bench_diff_visual.cpp

// Up to three pages of `document` without words of their own, drawn as the comparison draws
// them for reading, each read by our Tesseract instance (already loaded, as on a comparison's
// second page) and by the tesseract command with the same languages, resolution and one thread.
// Our reading of a scanned page (drawn at the resolution the comparison draws it, then read
// by the worker's engine, whose models stay loaded as a worker's do) against the tesseract
// command on the same page images with the same language, all pages in one process so that
// its start and its model load are shared by them.
static void reportScans(pdf::PdfDocument &document, int scansRead)
{
    const QStringList languages = {QStringLiteral("eng")};
    QTemporaryDir folder;
    QStringList images;
    double ours = 0, drawing = 0;
    int dpi = 0;
    bool warmed = false;
    for (int page = 0; page < document.pageCount() && images.size() < 5; ++page) {
        // The comparison handed the document what it read; a page with words of its own is
        // no scan.
        const QVector<pdf::PageWord> words = document.pageWords(page);
        if (!words.isEmpty() && !words.first().fromImage)
            continue;
        if (!warmed) { // loads the models, as the worker did before its first page
            const ocr::ReadingPicture first = ocr::drawForReading(document, page, 300);
            (void)ocr::readImageWords(first.grey, first.dpi, languages);
            warmed = true;
        }
        QElapsedTimer timer;
        timer.start();
        const ocr::ReadingPicture picture = ocr::drawForReading(document, page, 300);
        drawing += double(timer.nsecsElapsed()) / 1e6;
        (void)ocr::readImageWords(picture.grey, picture.dpi, languages);
        ours += double(timer.nsecsElapsed()) / 1e6;
        dpi = picture.dpi;
        const QString file = folder.filePath(QStringLiteral("page%1.png").arg(page));
        if (picture.grey.isNull() || !picture.grey.save(file))
            return;
        images.append(file);
    }
    if (images.isEmpty()) {
        printResult(QStringLiteral("ocr: %1 scanned pages read").arg(scansRead));
        return;
    }
    const QString list = folder.filePath(QStringLiteral("pages.txt"));
    QFile listFile(list);
    if (!listFile.open(QIODevice::WriteOnly))
        return;
    listFile.write(images.join(QLatin1Char('\n')).toUtf8() + '\n');
    listFile.close();
    const ToolRun command = runTool(
        QStringLiteral("bash"),
        {"-c", QStringLiteral("OMP_THREAD_LIMIT=1 tesseract %1 - -l eng --dpi %2 > /dev/null 2>&1")
                   .arg(shellQuoted(list))
                   .arg(dpi)},
        1);
    const double perPage = ours / images.size();
    std::fprintf(stderr, "ocr: %.0f ms of each page's %.0f ms drawing it at %d dpi\n",
                 drawing / images.size(), perPage, dpi);
    const double theirs = command.milliseconds / images.size();
    printResult(QStringLiteral("ocr: %1 scanned pages read; %2 ms per page drawn and read, the "
                               "tesseract command %3 ms (ratio %4, %5 pages of the first document)")
                    .arg(scansRead)
                    .arg(perPage, 0, 'f', 0)
                    .arg(command.ran ? QString::number(theirs, 'f', 0) : command.error)
                    .arg(command.ran && theirs > 0 ? QString::number(perPage / theirs, 'f', 2)
                                                   : QStringLiteral("n/a"))
                    .arg(images.size()));
}

static int runDiff(const QStringList &args)
{
    if (args.contains(QLatin1String("--visual")))
        return runVisualDiff(args);
    QStringList files, exports;
    bool listing = false, whole = false, oursOnly = false;
    diff::WindowOptions options;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == QLatin1String("--list"))
            listing = true;
        else if (arg == QLatin1String("--whole"))
            whole = true;
        else if (arg == QLatin1String("--ours-only"))
            oursOnly = true;
        else if (arg == QLatin1String("--no-ocr"))
            options.readScans = false;
        else if (arg == QLatin1String("--copies"))
            options.firstFromCopy = options.secondFromCopy = true;
        else if (arg == QLatin1String("--window") && i + 1 < args.size())
            options.windowPages = std::max(1, args[++i].toInt());
        else if (arg == QLatin1String("--export") && i + 2 < args.size())
            exports = {args[++i], args[++i]};
        else if (arg == QLatin1String("--reopen") && i + 1 < args.size())
            options.reopenEvery = std::max(0, args[++i].toInt());
        else
            files.append(arg);
    }
    if (files.size() != 2) {
        std::fprintf(stderr, "usage: tandrel-bench diff A.pdf B.pdf [--list] [--whole] "
                             "[--window N] [--copies] [--reopen N] [--ours-only] [--no-ocr] "
                             "[--export OUTA OUTB]\n");
        return 2;
    }

    // What was read of scans before is not read again: a figure of the reading needs a cache
    // of its own.
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    const double rssBefore = currentRssMiB();
    QElapsedTimer timer;
    timer.start();
    const double cpuBefore = processCpuMilliseconds();
    std::optional<diff::ComparisonResult> result;
    double rssOpen = 0, rssAfter = 0;
    std::atomic<int> scansRead{0};
    options.scans.languages = {QStringLiteral("eng")};
    options.scanProgress = [&](int read, int) { scansRead = std::max(scansRead.load(), read); };
    std::shared_ptr<pdf::PdfDocument> firstDocument;
    try {
        const auto first = firstDocument = pdf::PdfDocument::openFile(files[0]);
        const auto second = pdf::PdfDocument::openFile(files[1]);
        rssOpen = currentRssMiB();
        result = whole ? diff::compareDocuments(*first, *second)
                       : diff::compareDocumentsInWindows(*first, *second, options);
        rssAfter = currentRssMiB();
    } catch (const std::exception &e) {
        printResult(QStringLiteral("diff: failed (%1)").arg(QString::fromUtf8(e.what())));
        return 1;
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const double cpu = processCpuMilliseconds() - cpuBefore;
    const double peak = peakRssMiB();
    if (listing)
        list(*result);
    if (!exports.isEmpty()) {
        const Export e = exportMarkups(*result, {files[0], files[1]}, {exports[0], exports[1]});
        if (!e.error.isEmpty()) {
            printResult(QStringLiteral("diff: export failed (%1)").arg(e.error));
            return 1;
        }
        std::fprintf(stderr,
                     "export: %d markups marked in %.0f ms and saved in %.0f ms: %.0f ms, %.2f× "
                     "the comparison's %.0f ms (copies opened in %.0f ms)\n",
                     e.markups, e.markMs, e.saveMs, e.markMs + e.saveMs,
                     ms > 0 ? (e.markMs + e.saveMs) / ms : 0.0, ms, e.openMs);
    }

    const QString a = shellQuoted(files[0]), b = shellQuoted(files[1]);
    // GNU diff exits with 1 when the files differ.
    const QString words = QStringLiteral("tr -s '[:space:]' '\\n'");
    const ToolRun poppler =
        oursOnly
            ? ToolRun{}
            : runTool(QStringLiteral("bash"),
                      {"-c", QStringLiteral(
                                 "set -o pipefail; t=$(mktemp -d) && pdftotext %1 - | %3 > $t/a && "
                                 "pdftotext %2 - | %3 > $t/b && { diff $t/a $t/b > /dev/null; "
                                 "s=$?; rm -r $t; [ $s -le 1 ]; }")
                                 .arg(a, b, words)},
                      1);
    const ToolRun mutool =
        oursOnly ? ToolRun{}
                 : runTool(QStringLiteral("bash"),
                           {"-c", QStringLiteral("mutool draw -q -F txt -o /dev/null %1 && "
                                                 "mutool draw -q -F txt -o /dev/null %2")
                                      .arg(a, b)},
                           1);

    std::fprintf(stderr,
                 "ours %.0f ms (%.0f ms CPU), %d + %d words; pdftotext+diff %.0f ms (%.0f ms "
                 "CPU)%s; mutool text %.0f ms (%.0f ms CPU)%s\n",
                 ms, cpu, result->firstWordCount, result->secondWordCount, poppler.milliseconds,
                 poppler.cpuMilliseconds,
                 poppler.ran ? "" : qPrintable(QStringLiteral(" (") + poppler.error + ")"),
                 mutool.milliseconds, mutool.cpuMilliseconds,
                 mutool.ran ? "" : qPrintable(QStringLiteral(" (") + mutool.error + ")"));
    std::fprintf(stderr,
                 "memory: %.0f MiB before, %.0f MiB with both documents open, peak %.0f MiB "
                 "(+%.0f MiB for the comparison), %.0f MiB with its result\n",
                 rssBefore, rssOpen, peak, peak - rssOpen, rssAfter);
    if (options.readScans && !whole && scansRead > 0 && !oursOnly)
        reportScans(*firstDocument, scansRead);
    const auto ratio = [](double ours, const ToolRun &theirs) {
        return theirs.ran && theirs.milliseconds > 0
                   ? QString::number(ours / theirs.milliseconds, 'f', 2)
                   : QStringLiteral("n/a");
    };
    printResult(QStringLiteral("diff: %1 ms for %2 + %3 pages, %4 differences (ratio %5 vs "
                               "pdftotext+diff, %6 vs mutool text)")
                    .arg(ms, 0, 'f', 0)
                    .arg(result->firstPageCount)
                    .arg(result->secondPageCount)
                    .arg(result->differences.size())
                    .arg(ratio(ms, poppler), ratio(ms, mutool)));
    return 0;
}

// The constructor runs during static initialisation, so linking this file in is enough to add the
// sub-command.
static const Registration registration("diff", &runDiff);

} // namespace tandrel::bench
