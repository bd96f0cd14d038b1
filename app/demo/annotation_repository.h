#pragma once

#include "app/demo/pdf_annotation.h"
#include "platform/common/result.h"

#include <QList>
#include <QString>

// Entities in, entities out: the layer above the store. Every operation answers once through
// its completion, on the UI thread, with the value or the failure's text; none throws.
class AnnotationRepository
{
public:
    virtual ~AnnotationRepository() = default;

    virtual void getAnnotations(const QString &pdfId,
                                tandrel::Completion<QList<PDFAnnotation>> done) = 0;
    virtual void saveAnnotation(const PDFAnnotation &annotation,
                                tandrel::Completion<void> done) = 0;
    virtual void deleteAnnotation(const QString &annotationId, tandrel::Completion<void> done) = 0;
};
