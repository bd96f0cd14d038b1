// The texts the viewer component shows: its selection menu, its loading state and why a
// document could not be shown. The component cannot reach the application's catalogue, so
// the application hands its translated texts in (at start-up and on a language change);
// until then the English defaults apply.
#pragma once

#include "platform/common/file_reader.h"
#include "platform/common/write_problem.h"

#include <QString>

#include <exception>

struct PdfViewerTexts
{
    QString copy = QStringLiteral("Copy");
    QString highlight = QStringLiteral("Highlight");
    QString underline = QStringLiteral("Underline");
    QString strikethrough = QStringLiteral("Strikethrough");
    // Shown on a page that is still being read or drawn.
    QString loading = QStringLiteral("Loading…");
    // The popup of an external link, over the address; and the line shown instead of a
    // clickable address when the link's kind is not opened from a document.
    QString linkTitle = QStringLiteral("Link to");
    QString linkOpenHint = QStringLiteral("Click the address to open it.");
    QString linkNotOpened = QStringLiteral("Addresses of this kind are not opened.");
    // A failure that carries no text of its own, inserted into the application's messages.
    QString unknownError = QStringLiteral("unknown error");
    // An operation's answer when the document it was asked of was closed before it came
    // (another file was opened in the viewer).
    QString documentClosed = QStringLiteral("the document was closed meanwhile");

    // One text per reason a document cannot be shown; empty entries fall back to English.
    QString fileMissing;
    QString fileIsFolder;
    QString fileUnreadable;
    QString fileEmpty;
    QString notPdf;
    QString damaged;
    QString passwordProtected;
    QString noPages;
    QString cannotOpen;

    QString loadProblem(tandrel::LoadProblem problem) const;

    // One text per reason a change could not be written; empty entries fall back to English.
    QString noDocument;
    QString noSuchPage;
    QString fileNotWritten;
    QString saveLostPages;
    QString saveLostMarkups;
    QString commentNotAdded;
    // A save refused because the file changed on disk and cannot be read now: %1 is the file's
    // name, %2 why it cannot be read (one of the load problems' texts).
    QString changedFileUnreadable = QStringLiteral(
        "%1 changed on disk and cannot be read now (%2). It was left as it is; your changes are "
        "not saved yet.");

    QString writeProblem(tandrel::WriteProblem problem) const;

    // The text of a failure for a message: the reason in these texts' language with the
    // engine's or the system's detail after it, an exception's own text, or unknownError.
    QString failure(const std::exception_ptr &error) const;

    // The texts every viewer of the process shows. UI thread only.
    static const PdfViewerTexts &current();
    static void setCurrent(const PdfViewerTexts &texts);
};
