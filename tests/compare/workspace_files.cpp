/*
 * Prepares what the workspace suites run on and reads back what they leave on disk. One group
 * writes or copies PDFs into a test's temporary directory, another shows a workspace and drives
 * its controllers, and the last parses qpdf's JSON. The calls that start asynchronous work wait
 * for it here, so a caller gets a finished result. A failed step comes back as false, null or an
 * empty list, which the test has to check.
 */
#include "tests/compare/workspace_files.h"
#include "tests/compare/suite_services.h"

#include "app/compare/workspace/comparison_workspace.h"
#include "app/compare/workspace/workspace_saving.h"
#include "app/compare/workspace/workspace_sync.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/toolkit/navigation_stack.h"
#include "tests/common/test_wait.h"
#include "tests/pdfviewer/viewer_test_support.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace workspacefiles {

QString numbered(const QTemporaryDir &dir, const QString &name, int pages)
{
    const QString path = dir.filePath(name + QStringLiteral(".pdf"));
    viewertest::writeFile(path, viewertest::numberedPages(pages));
    return path;
}

QString copy(const QTemporaryDir &dir, const QString &path, const QString &name)
{
    const QString target = dir.filePath(name + QStringLiteral(".pdf"));
    // QFile::copy refuses to overwrite, so a target left by an earlier call goes first.
    QFile::remove(target);
    QFile::copy(path, target);
    // The copy takes over the source's permissions; a read-only source would otherwise give a file
    // that cannot be saved into.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target;
}

ShownWorkspace showWorkspace(const QString &first, const QString &second)
{
    ShownWorkspace shown;
    shown.stack = std::make_unique<NavigationStack>();
    shown.stack->push(new QWidget);
    shown.stack->resize(1280, 800);
    shown.stack->show();
    auto *workspace =
        new ComparisonWorkspace(first, second, QStringLiteral("first.pdf"),
                                QStringLiteral("second.pdf"), suiteServices().compare());
    shown.stack->push(workspace);
    // A reference, so each poll below sees the current counts.
    const WorkspaceSync::State &s = workspace->sync()->state();
    // On a timeout the workspace stays null, while the stack still owns the widget.
    if (testwait::until([&] { return s.firstPageCount > 0 && s.secondPageCount > 0; }))
        shown.workspace = workspace;
    return shown;
}

bool toolAvailable(const QString &name)
{
    return !QStandardPaths::findExecutable(name).isEmpty();
}

bool addMarkup(PdfViewerController &controller, tandrel::pdf::MarkupKind kind, int page)
{
    // numberedPages puts "PageN" at 72 points from the left, its baseline 100 from the top.
    const auto word = testwait::await<PdfTextSelection>([&](auto done) {
        // 13 points into the word and 8 above its baseline.
        controller.selectWord({page, QPointF(85, 92)}, done);
    });
    if (!word.ok() || word.value().isEmpty())
        return false;
    // wait() counts only signals that arrive while it runs, so this relies on the markup being
    // added later, from the event loop.
    QSignalSpy added(&controller, &PdfViewerController::annotationAdded);
    controller.addMarkup(kind, word.value());
    return added.wait(testwait::kUntilDone);
}

bool saveAll(ComparisonWorkspace *workspace)
{
    // Empty means still running, which keeps a failed save apart from an unfinished one.
    std::optional<bool> result;
    workspace->saving()->saveAnnotatedDocuments([&result](bool ok) { result = ok; });
    return testwait::until([&] { return result.has_value(); }) && *result;
}

QVector<Note> notesByQpdf(const QString &path)
{
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"),
               {QStringLiteral("--json=2"), QStringLiteral("--json-key=pages"),
                QStringLiteral("--json-key=qpdf"), path});
    // Also false when qpdf could not be started.
    if (!qpdf.waitForFinished(-1) || qpdf.exitCode() != 0)
        return {};
    const QJsonObject root = QJsonDocument::fromJson(qpdf.readAllStandardOutput()).object();
    // Element 0 is the header; element 1 maps the object names to the objects.
    const QJsonObject objects = root.value("qpdf").toArray().at(1).toObject();
    // Follows one reference: "12 0 R" is looked up as "obj:12 0 R". A direct value passes through
    // unchanged.
    auto value = [&](const QJsonValue &ref) {
        static const QRegularExpression reference(QStringLiteral("^\\d+ \\d+ R$"));
        return ref.isString() && reference.match(ref.toString()).hasMatch()
                   ? objects.value("obj:" + ref.toString()).toObject().value("value")
                   : ref;
    };
    // Strings carry a type prefix: "u:note" gives "note", while a "b:" string stays as hex digits.
    auto text = [&](const QJsonValue &v) {
        const QString s = value(v).toString();
        return s.startsWith("u:") || s.startsWith("b:") ? s.mid(2) : s;
    };
    QVector<Note> notes;
    for (const QJsonValue &pageRef : root.value("pages").toArray()) {
        const QJsonObject page = value(pageRef.toObject().value("object")).toObject();
        for (const QJsonValue &ref : value(page.value("/Annots")).toArray()) {
            const QJsonObject a = value(ref).toObject();
            if (a.value("/Subtype").toString() != QStringLiteral("/Text"))
                continue;
            Note note;
            note.contents = text(a.value("/Contents"));
            note.author = text(a.value("/T"));
            note.subject = text(a.value("/Subj"));
            // Drops the slash of the PDF name: "/Comment" becomes "Comment".
            note.icon = a.value("/Name").toString().mid(1);
            note.modified = text(a.value("/M"));
            for (const QJsonValue &c : value(a.value("/C")).toArray())
                note.color.append(value(c).toDouble());
            notes.append(note);
        }
    }
    return notes;
}

} // namespace workspacefiles
