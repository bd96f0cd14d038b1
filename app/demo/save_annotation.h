#pragma once

#include "app/demo/annotation_repository.h"

#include <memory>

struct SaveAnnotationParams
{
    PDFAnnotation annotation;
};

// Stores one new annotation.
class SaveAnnotation
{
public:
    explicit SaveAnnotation(std::shared_ptr<AnnotationRepository> repository);

    // Returns the repository's Outcome unchanged.
    QFuture<Outcome<Nothing>> call(const SaveAnnotationParams &params) const;
    QFuture<Outcome<Nothing>> operator()(const SaveAnnotationParams &params) const
    {
        return call(params);
    }

private:
    std::shared_ptr<AnnotationRepository> repository_;
};
