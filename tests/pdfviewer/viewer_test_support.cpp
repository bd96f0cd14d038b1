/*
 * Lets tests drive a PdfViewerController step by step and check the files it writes with qpdf, a
 * reader independent of the engine under test. Loading and saving start an asynchronous call, wait
 * for its answer and hand back an error text that is empty on success. The qpdf helpers run the
 * command line tool and block until it ends. annotationsByQpdf turns its JSON into plain records
 * that tests can compare.
 */
#include "viewer_test_support.h"
#include "tests/common/test_wait.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

namespace viewertest {

QString load(PdfViewerController &controller, const QString &path)
{
    // Both spies are attached before openFile, so an early signal is not missed.
    QSignalSpy loaded(&controller, &PdfViewerController::documentLoaded);
    QSignalSpy failed(&controller, &PdfViewerController::loadFailed);
    controller.openFile(path);
    if (!testwait::until([&] { return loaded.count() + failed.count() > 0; }))
        return QStringLiteral("timeout");
    if (!failed.isEmpty())
        return failed.first().first().toString();
    return {};
}

bool waitForAnnotations(PdfViewerController &controller, int count)
{
    return testwait::until([&] { return controller.annotationCount() == count; });
}

QByteArray save(PdfViewerController &controller, QString *error)
{
    testwait::Answer<QByteArray> saved;
    controller.saveDocument(saved.completion());
    // A timeout and a failed save both return empty bytes; only the error text tells them apart.
    if (!saved.wait()) {
        if (error)
            *error = QStringLiteral("timeout");
        return {};
    }
    if (error)
        *error = saved.result().error();
    return saved.result().value_or(QByteArray());
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Truncating leaves no tail of a longer earlier file, and comparing sizes catches a short
    // write.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray numberedPages(int count, QSizeF size)
{
    QVector<tandrel::pdf::testing::FixturePage> pages;
    for (int i = 0; i < count; ++i) {
        tandrel::pdf::testing::FixturePage page;
        page.mediaBox = size;
        // Numbered from 1, with the baseline 100 below the top edge: on a page 792 high the first
        // reads "Page1" at y 692.
        page.words.append(
            {QStringLiteral("Page%1").arg(i + 1), QPointF(72, size.height() - 100), 24});
        pages.append(page);
    }
    return tandrel::pdf::testing::makePdf(pages);
}

bool qpdfAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty();
}

bool writeLockedCopy(const QString &plainPath, const QString &lockedPath,
                     const QString &userPassword)
{
    if (!qpdfAvailable())
        return false;
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"),
               {QStringLiteral("--encrypt"), userPassword, QStringLiteral("owner-only-secret"),
                QStringLiteral("256"), QStringLiteral("--"), plainPath, lockedPath});
    // -1 waits without a time limit. The result is also false when the program could not be
    // started.
    return qpdf.waitForFinished(-1) && qpdf.exitStatus() == QProcess::NormalExit &&
           qpdf.exitCode() == 0;
}

bool qpdfCheck(const QString &path)
{
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    // qpdf exits with 3 for mere warnings, so a file that it reads with warnings fails too.
    return qpdf.waitForFinished(-1) && qpdf.exitStatus() == QProcess::NormalExit &&
           qpdf.exitCode() == 0;
}

QVector<ReadBack> annotationsByQpdf(const QString &path, bool *ok)
{
    *ok = false;
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"),
               {QStringLiteral("--json=2"), QStringLiteral("--json-key=pages"),
                QStringLiteral("--json-key=qpdf"), path});
    if (!qpdf.waitForFinished(-1) || qpdf.exitCode() != 0)
        return {};
    const QJsonObject root = QJsonDocument::fromJson(qpdf.readAllStandardOutput()).object();
    // Element 0 is a header; element 1 maps keys such as "obj:12 0 R" to the objects.
    const QJsonObject objects = root.value("qpdf").toArray().at(1).toObject();
    // Follows one reference and returns direct values unchanged. Text cannot be mistaken for a
    // reference, since qpdf puts "u:" or "b:" in front of strings.
    auto value = [&](const QJsonValue &ref) {
        static const QRegularExpression reference(QStringLiteral("^\\d+ \\d+ R$"));
        return ref.isString() && reference.match(ref.toString()).hasMatch()
                   ? objects.value("obj:" + ref.toString()).toObject().value("value")
                   : ref;
    };
    QVector<ReadBack> result;
    const QJsonArray pages = root.value("pages").toArray();
    for (int i = 0; i < pages.size(); ++i) {
        const QJsonObject page = value(pages[i].toObject().value("object")).toObject();
        const QJsonArray annots = value(page.value("/Annots")).toArray();
        for (const QJsonValue &ref : annots) {
            const QJsonObject a = value(ref).toObject();
            const QString subtype = a.value("/Subtype").toString().mid(1);
            // Links, form fields and the popup windows belonging to other annotations are left out
            // of the result.
            if (subtype == "Link" || subtype == "Popup" || subtype == "Widget")
                continue;
            ReadBack r{i, subtype, {}, {}};
            // Three numbers are RGB. Other lengths, such as one for grey or none at all, leave the
            // colour invalid.
            const QJsonArray c = value(a.value("/C")).toArray();
            if (c.size() == 3)
                r.color = QColor::fromRgbF(float(c[0].toDouble()), float(c[1].toDouble()),
                                           float(c[2].toDouble()));
            QString contents = value(a.value("/Contents")).toString();
            if (contents.startsWith("u:"))
                contents = contents.mid(2);
            r.contents = contents;
            result.append(r);
        }
    }
    *ok = true;
    return result;
}

} // namespace viewertest
