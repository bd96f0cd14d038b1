/*
 * Holds the one language table that the whole process shares and turns text ids into texts through
 * it. Binding a table also rebuilds the PDF viewer's own set of texts, so the application and the
 * viewer change language together. A lookup made before a table is bound, or after it is unbound,
 * throws instead of returning an empty text.
 */
#include "app/core/app_strings.h"

#include "platform/pdfviewer/pdf_viewer_texts.h"

#include <utility>

namespace {

// Returned by reference because init() assigns through it; the static starts out null, which is
// the unbound state.
std::shared_ptr<const AppLocalizations> &boundTable()
{
    static std::shared_ptr<const AppLocalizations> table;
    return table;
}

// The viewer component shows the catalogue's texts in the bound language.
PdfViewerTexts viewerTexts()
{
    // Needs a bound table: with none, the first accessor throws. The result holds finished
    // strings, so it stays in the old language until init() runs again.
    PdfViewerTexts t;
    t.copy = AppStrings::viewerCopy();
    t.highlight = AppStrings::viewerHighlight();
    t.underline = AppStrings::viewerUnderline();
    t.strikethrough = AppStrings::viewerStrikethrough();
    t.loading = AppStrings::viewerLoading();
    t.unknownError = AppStrings::unknownError();
    t.linkTitle = AppStrings::viewerLinkTitle();
    t.linkOpenHint = AppStrings::viewerLinkOpenHint();
    t.linkNotOpened = AppStrings::viewerLinkNotOpened();
    t.fileMissing = AppStrings::loadProblemFileMissing();
    t.fileIsFolder = AppStrings::loadProblemFileIsFolder();
    t.fileUnreadable = AppStrings::loadProblemFileUnreadable();
    t.fileEmpty = AppStrings::loadProblemFileEmpty();
    t.notPdf = AppStrings::loadProblemNotPdf();
    t.damaged = AppStrings::loadProblemDamaged();
    t.passwordProtected = AppStrings::loadProblemPasswordProtected();
    t.noPages = AppStrings::loadProblemNoPages();
    t.cannotOpen = AppStrings::loadProblemCannotOpen();
    t.noDocument = AppStrings::writeProblemNoDocument();
    t.noSuchPage = AppStrings::writeProblemNoSuchPage();
    t.fileNotWritten = AppStrings::writeProblemFileNotWritten();
    t.saveLostPages = AppStrings::writeProblemSaveLostPages();
    t.saveLostMarkups = AppStrings::writeProblemSaveLostMarkups();
    t.commentNotAdded = AppStrings::writeProblemCommentNotAdded();
    t.documentClosed = AppStrings::writeProblemDocumentClosed();
    // The template itself: the viewer fills in the name and the reason.
    t.changedFileUnreadable =
        AppStrings::writeProblemChangedFileUnreadable(QStringLiteral("%1"), QStringLiteral("%2"));
    return t;
}

} // namespace

AppStringsError::AppStringsError()
    : std::logic_error("AppStrings not initialized. Call AppStrings.init(context) first.")
{}

void AppStrings::init(std::shared_ptr<const AppLocalizations> table)
{
    // Must come before viewerTexts(), whose accessors read this slot. The move leaves the
    // parameter empty, hence the next line tests the slot; a null table gives the viewer
    // default-constructed texts.
    boundTable() = std::move(table);
    PdfViewerTexts::setCurrent(boundTable() ? viewerTexts() : PdfViewerTexts());
}

bool AppStrings::isBound()
{
    return boundTable() != nullptr;
}

std::shared_ptr<const AppLocalizations> AppStrings::current()
{
    // The caller gets shared ownership, so its table outlives a later init().
    return boundTable();
}

QString AppStrings::lookup(TextId id)
{
    const auto &table = boundTable();
    if (!table)
        throw AppStringsError();
    return table->text(id);
}
