#pragma once

#include "app/demo/annotation_repository.h"

#include <memory>

struct DeleteAnnotationParams
{
    QString annotationId;
};

// Removes one annotation by its id.
class DeleteAnnotation
{
public:
    explicit DeleteAnnotation(std::shared_ptr<AnnotationRepository> repository);

    // Returns the repository's Outcome unchanged.
    QFuture<Outcome<Nothing>> call(const DeleteAnnotationParams &params) const;
    QFuture<Outcome<Nothing>> operator()(const DeleteAnnotationParams &params) const
    {
        return call(params);
    }

private:
    std::shared_ptr<AnnotationRepository> repository_;
};
