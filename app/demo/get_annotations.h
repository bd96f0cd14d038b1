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

    // Hands the repository's answer to `done` unchanged.
    void call(const GetAnnotationsParams &params,
              tandrel::Completion<QList<PDFAnnotation>> done) const;
    void operator()(const GetAnnotationsParams &params,
                    tandrel::Completion<QList<PDFAnnotation>> done) const
    {
        call(params, std::move(done));
    }

private:
    std::shared_ptr<AnnotationRepository> repository_;
};
