/*
 * Words a failure through the viewer's current texts, adding nothing itself.
 */
#include "app/compare/workspace/failure_text.h"

#include "platform/pdfviewer/pdf_viewer_texts.h"

QString failureText(const std::exception_ptr &error)
{
    return PdfViewerTexts::current().failure(error);
}
