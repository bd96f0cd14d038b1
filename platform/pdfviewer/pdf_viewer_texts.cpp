/*
 * Turns load problems, write problems and exceptions into the text the viewer shows. failure() is
 * the widest entry: it finds out the exception's type and passes known reasons on to loadProblem()
 * or writeProblem(), which use the translated entry or, if that is empty, the built-in English.
 * All of it reads one set of texts per process, which setCurrent() overwrites without a lock, so
 * it belongs to one thread.
 */
#include "platform/pdfviewer/pdf_viewer_texts.h"

#include "platform/pdf/pdf_document.h"
#include "platform/pdfviewer/document_session.h"

#include <QFileInfo>

using tandrel::LoadProblem;
using tandrel::WriteProblem;

namespace {
// Created on first use with the defaults from the header, so current() works before setCurrent()
// was ever called.
PdfViewerTexts &texts()
{
    static PdfViewerTexts current;
    return current;
}
} // namespace

QString PdfViewerTexts::loadProblem(LoadProblem problem) const
{
    const QString *text = nullptr;
    switch (problem) {
    case LoadProblem::None:
        return {};
    case LoadProblem::FileMissing:
        text = &fileMissing;
        break;
    case LoadProblem::FileIsFolder:
        text = &fileIsFolder;
        break;
    case LoadProblem::FileUnreadable:
        text = &fileUnreadable;
        break;
    case LoadProblem::FileEmpty:
        text = &fileEmpty;
        break;
    case LoadProblem::NotPdf:
        text = &notPdf;
        break;
    case LoadProblem::Damaged:
        text = &damaged;
        break;
    case LoadProblem::PasswordProtected:
        text = &passwordProtected;
        break;
    case LoadProblem::NoPages:
        text = &noPages;
        break;
    case LoadProblem::Other:
        text = &cannotOpen;
        break;
    }
    // The pointer is still null for a value none of the cases names; that and an empty entry both
    // fall back to English.
    if (text && !text->isEmpty())
        return *text;
    return QString::fromUtf8(tandrel::loadProblemText(problem));
}

QString PdfViewerTexts::writeProblem(WriteProblem problem) const
{
    const QString *text = nullptr;
    switch (problem) {
    case WriteProblem::None:
        return {};
    case WriteProblem::NoDocument:
        text = &noDocument;
        break;
    case WriteProblem::NoSuchPage:
        text = &noSuchPage;
        break;
    case WriteProblem::FileNotWritten:
        text = &fileNotWritten;
        break;
    case WriteProblem::SaveLostPages:
        text = &saveLostPages;
        break;
    case WriteProblem::SaveLostMarkups:
        text = &saveLostMarkups;
        break;
    case WriteProblem::CommentNotAdded:
        text = &commentNotAdded;
        break;
    }
    if (text && !text->isEmpty())
        return *text;
    return QString::fromUtf8(tandrel::writeProblemText(problem));
}

QString PdfViewerTexts::failure(const std::exception_ptr &error) const
{
    // Rethrowing is how the type is recovered. The pointer must not be null, and the first
    // matching handler wins, so the general ones stay last.
    try {
        std::rethrow_exception(error);
    } catch (const tandrel::pdfviewer::ChangedFileError &e) {
        // Both values go into one arg() call, so a file name that itself contains %2 is left as it
        // is.
        return changedFileUnreadable.arg(QFileInfo(e.path()).fileName(), loadProblem(e.cause()));
    } catch (const tandrel::pdf::PdfError &e) {
        if (e.writeProblem() == WriteProblem::None)
            return QString::fromUtf8(e.what());
        const QString reason = writeProblem(e.writeProblem());
        // With a detail the result reads "reason (detail)"; without one the empty brackets are
        // left off.
        return e.detail().isEmpty() ? reason : QStringLiteral("%1 (%2)").arg(reason, e.detail());
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return unknownError;
    }
}

const PdfViewerTexts &PdfViewerTexts::current()
{
    return texts();
}

void PdfViewerTexts::setCurrent(const PdfViewerTexts &value)
{
    // Assigns into the same object, so references from current() stay valid but show the new
    // texts.
    texts() = value;
}
