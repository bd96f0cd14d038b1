// Helpers for the workspace annotation suites: fixture files, markups through a controller,
// saving through the workspace, and reading notes back with qpdf.
#pragma once

#include "platform/pdf/pdf_document.h"

#include <QString>
#include <QVector>

class ComparisonWorkspace;
class PdfViewerController;
class QTemporaryDir;

namespace workspacefiles {

// A PDF of `pages` numbered pages ("Page1" ...) written to `name`.pdf in `dir`.
QString numbered(const QTemporaryDir &dir, const QString &name, int pages);
// A copy of `path` named `name`.pdf.
QString copy(const QTemporaryDir &dir, const QString &path, const QString &name);
bool toolAvailable(const QString &name);

// Highlights (or underlines...) the word "PageN" of 0-based `page`; waits until added.
bool addMarkup(PdfViewerController &controller, tandrel::pdf::MarkupKind kind, int page);
// Runs Save Annotations and waits; true when it succeeded.
bool saveAll(ComparisonWorkspace *workspace);

struct Note
{
    QString contents;
    QString author;
    QString subject;
    QString icon;
    QString modified;
    QVector<double> color;
};
// The Text annotations of the file as qpdf reads them; empty when qpdf is missing.
QVector<Note> notesByQpdf(const QString &path);

} // namespace workspacefiles
