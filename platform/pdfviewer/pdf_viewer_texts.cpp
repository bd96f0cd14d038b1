#include "platform/pdfviewer/pdf_viewer_texts.h"

using tandrel::LoadProblem;

namespace {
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
    if (text && !text->isEmpty())
        return *text;
    return QString::fromUtf8(tandrel::loadProblemText(problem));
}

const PdfViewerTexts &PdfViewerTexts::current()
{
    return texts();
}

void PdfViewerTexts::setCurrent(const PdfViewerTexts &value)
{
    texts() = value;
}
