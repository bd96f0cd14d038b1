// Helpers shared by the viewer suites: loading a controller, files in a temporary folder,
// and reading written PDFs back with qpdf, an independent reader.
#pragma once

#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "tests/pdf/pdf_fixture.h"

#include <QColor>
#include <QString>
#include <QVector>

namespace viewertest {

// Opens `path` in `controller` and waits; returns the error text on failure, empty on success.
QString load(PdfViewerController &controller, const QString &path);
// Waits until the annotation collection has been read (or changed) at least once.
bool waitForAnnotations(PdfViewerController &controller, int count);
QByteArray save(PdfViewerController &controller, QString *error = nullptr);

bool writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);

// Pages of plain A4-like pages with one word each ("Page1", "Page2", ...).
QByteArray numberedPages(int count, QSizeF size = {612, 792});

struct ReadBack
{
    int page = 0; // 0-based
    QString subtype;
    QColor color;
    QString contents;
};
bool qpdfAvailable();
// The file's annotations (markups and notes) as qpdf reads them; `ok` false if qpdf rejects it.
QVector<ReadBack> annotationsByQpdf(const QString &path, bool *ok);
// A copy of `plainPath` at `lockedPath` that opens only with `userPassword` (qpdf, 256-bit
// AES); false when qpdf is missing or fails.
bool writeLockedCopy(const QString &plainPath, const QString &lockedPath,
                     const QString &userPassword);
// `qpdf --check` passes.
bool qpdfCheck(const QString &path);

} // namespace viewertest
