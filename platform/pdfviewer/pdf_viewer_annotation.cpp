/*
 * Holds the values of one annotation and tells the controller when a setter changes its colour or
 * text. Values read from the document come in through update(), which fills the fields directly
 * and makes no such call.
 */
#include "platform/pdfviewer/pdf_viewer_annotation.h"

#include "platform/pdfviewer/pdf_viewer_controller.h"

#include <utility>

PdfViewerAnnotation::PdfViewerAnnotation(PdfViewerController *controller, int key,
                                         const tandrel::pdf::AnnotationInfo &info)
    : controller_(controller), key_(key)
{
    update(info);
}

void PdfViewerAnnotation::update(const tandrel::pdf::AnnotationInfo &info)
{
    page_ = info.page;
    subtype_ = info.subtype;
    color_ = info.color;
    bounds_ = info.bounds;
    quads_ = info.quads;
    author_ = info.author;
    subject_ = info.subject;
    uniqueName_ = info.uniqueName;
    modified_ = info.modified;
    // Empty contents become no text at all, which compares unequal to the empty string setText can
    // store.
    if (info.contents.isEmpty())
        text_.reset();
    else
        text_ = info.contents;
}

QString PdfViewerAnnotation::kindForSubtype(const QString &subtype)
{
    if (subtype == QLatin1String("StrikeOut"))
        return QStringLiteral("StrikethroughAnnotation");
    return subtype + QLatin1String("Annotation");
}

QString PdfViewerAnnotation::kind() const
{
    return kindForSubtype(subtype_);
}

void PdfViewerAnnotation::setColor(const QColor &color)
{
    if (color == color_)
        return;
    // The new value is stored first, so the controller finds it in the object and gets the old one
    // beside it. After detach() only the object changes.
    const QColor before = std::exchange(color_, color);
    if (controller_)
        controller_->annotationColorChanged(this, before);
}

void PdfViewerAnnotation::setText(const std::optional<QString> &text)
{
    if (text == text_)
        return;
    const std::optional<QString> before = std::exchange(text_, text);
    if (controller_)
        controller_->annotationTextChanged(this, before);
}
