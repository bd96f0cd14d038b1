#pragma once

#include "app/demo/outcome.h"
#include "app/demo/pdf_annotation.h"

#include <QFuture>
#include <QList>
#include <QString>

// Entities in, entities out: the layer above the store. Its futures always finish
// with an Outcome; no operation throws, errors become the Failure side.
class AnnotationRepository
{
public:
    virtual ~AnnotationRepository() = default;

    virtual QFuture<Outcome<QList<PDFAnnotation>>> getAnnotations(const QString &pdfId) = 0;
    virtual QFuture<Outcome<Nothing>> saveAnnotation(const PDFAnnotation &annotation) = 0;
    virtual QFuture<Outcome<Nothing>> deleteAnnotation(const QString &annotationId) = 0;
};
