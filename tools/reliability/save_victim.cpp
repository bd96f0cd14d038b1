// The process the killed-save campaign kills: it opens FILE in a viewer controller and then,
// round after round, adds a markup and saves the document over FILE (the controller's bytes
// written through the same atomic writer as Save Annotations), and writes a comment into FILE
// through the workspace's comment writer. After every completed write it records the file's
// bytes as VERSIONS/<n>.pdf (written beside and renamed, so a record is whole or absent) and
// prints "wrote <n>". A kill at any moment must leave FILE equal to the last recorded version
// or to a complete next version that starts with the first one (each save writes the bytes
// the document was opened from with one update).
#include "app/compare/workspace/comment_writer.h"
#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/services/file_access.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace {

// No deadline: a slow machine only makes the round longer; whoever runs the victim bounds it.
bool waitFor(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return true;
}

int version = 0;
QElapsedTimer sinceStart;

bool record(const QString &file, const QString &versions)
{
    const QByteArray bytes = FileAccess::readNow(file).bytes;
    const QString name = versions + QStringLiteral("/%1.pdf").arg(++version);
    QFile part(name + QStringLiteral(".part"));
    if (!part.open(QIODevice::WriteOnly) || part.write(bytes) != bytes.size())
        return false;
    part.close();
    if (!QFile::rename(name + QStringLiteral(".part"), name))
        return false;
    std::printf("wrote %d at %lld\n", version, sinceStart.elapsed());
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    sinceStart.start();
    if (argc != 4) {
        std::fprintf(stderr, "usage: tandrel-save-victim FILE VERSIONS ROUNDS\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString versions = QString::fromLocal8Bit(argv[2]);
    const int rounds = QString::fromLocal8Bit(argv[3]).toInt();
    AppStrings::init(AppLocalizations::load(QStringLiteral("en")));
    QDir().mkpath(versions);
    if (!record(file, versions))
        return 1;

    PdfViewerController controller;
    controller.view().setViewportSize(QSizeF(800, 1000));
    bool loaded = false;
    QString error;
    QObject::connect(&controller, &PdfViewerController::documentLoaded, [&] { loaded = true; });
    QObject::connect(&controller, &PdfViewerController::loadFailed,
                     [&](const QString &e) { error = e; });
    controller.openFile(file);
    if (!waitFor([&] { return loaded || !error.isEmpty(); }) || !loaded) {
        std::fprintf(stderr, "cannot open: %s\n", qPrintable(error));
        return 1;
    }
    int added = 0;
    QObject::connect(&controller, &PdfViewerController::annotationAdded, [&] { ++added; });
    QObject context;
    for (int round = 0; round < rounds; ++round) {
        const int page = round % controller.pageCount();
        const QSizeF size = controller.view().layout().pagePointSize(page);
        // Shared with the completion, which may come after a wait gave up.
        auto text = std::make_shared<std::optional<tandrel::Result<PdfTextSelection>>>();
        controller.selectText(
            {page, QPointF(0, 0)}, {page, QPointF(size.width(), size.height())},
            [text](tandrel::Result<PdfTextSelection> r) { *text = std::move(r); });
        waitFor([&] { return text->has_value(); });
        if (*text && **text && !(*text)->value().isEmpty()) {
            const int before = added;
            controller.addMarkup(tandrel::pdf::MarkupKind::Highlight, (*text)->value());
            waitFor([&] { return added > before; });
        }
        auto saved = std::make_shared<std::optional<tandrel::Result<QByteArray>>>();
        controller.saveDocument([saved](tandrel::Result<QByteArray> r) { *saved = std::move(r); });
        if (!waitFor([&] { return saved->has_value(); }))
            return 1;
        if (!**saved) {
            std::fprintf(stderr, "save: %s\n", qPrintable((*saved)->error()));
            return 1;
        }
        const QByteArray bytes = (*saved)->value();
        if (const QString e = FileAccess::writeNow(file, bytes); !e.isEmpty()) {
            std::fprintf(stderr, "save: %s\n", qPrintable(e));
            return 1;
        }
        if (!record(file, versions))
            return 1;

        auto commented = std::make_shared<std::optional<QString>>();
        CommentWriter::write(
            &controller, {page + 1, QPointF(60, 60)}, QStringLiteral("Comment %1").arg(round),
            QColor(0xFF, 0xEB, 0x3B), &FileAccess::writeNow, &context,
            [commented](tandrel::Result<void> written) { *commented = written.error(); });
        if (!waitFor([&] { return commented->has_value(); }) || !(*commented)->isEmpty()) {
            std::fprintf(stderr, "comment: %s\n",
                         qPrintable(commented->value_or(QStringLiteral("no answer"))));
            return 1;
        }
        if (!record(file, versions))
            return 1;
    }
    return 0;
}
