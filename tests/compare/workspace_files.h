// Helpers for the workspace annotation suites: fixture files, markups through a controller,
// saving through the workspace, and reading notes back with qpdf.
#pragma once

#include "platform/pdf/pdf_document.h"

#include <QString>
#include <QVector>

#include <memory>

class ComparisonWorkspace;
class NavigationStack;
class PdfViewerController;
class QTemporaryDir;

namespace workspacefiles {

// A PDF of `pages` numbered pages ("Page1" ...) written to `name`.pdf in `dir`.
QString numbered(const QTemporaryDir &dir, const QString &name, int pages);
// A copy of `path` named `name`.pdf.
QString copy(const QTemporaryDir &dir, const QString &path, const QString &name);
bool toolAvailable(const QString &name);

// The workspace the differences suites look at: a stack of its own (1280 × 800, shown) with a
// blank home page under the workspace of `first` and `second` (named "first.pdf" and
// "second.pdf"), once both panels have loaded their pages. Null when they did not.
struct ShownWorkspace
{
    std::unique_ptr<NavigationStack> stack;
    ComparisonWorkspace *workspace = nullptr; // owned by the stack
};
ShownWorkspace showWorkspace(const QString &first, const QString &second);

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
