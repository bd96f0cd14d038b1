#pragma once

#include "app/demo/annotation_repository.h"

#include <memory>

struct GetAnnotationsParams
{
    QString pdfId;
};

// Reads the annotations of one document in the order they were saved.
class GetAnnotations
{
public:
    explicit GetAnnotations(std::shared_ptr<AnnotationRepository> repository);

    // Returns the repository's Outcome unchanged.
    QFuture<Outcome<QList<PDFAnnotation>>> call(const GetAnnotationsParams &params) const;
    QFuture<Outcome<QList<PDFAnnotation>>> operator()(const GetAnnotationsParams &params) const
    {
        return call(params);
    }

private:
    std::shared_ptr<AnnotationRepository> repository_;
};
