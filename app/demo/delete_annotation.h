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

    // Hands the repository's answer to `done` unchanged.
    void call(const DeleteAnnotationParams &params, tandrel::Completion<void> done) const;
    void operator()(const DeleteAnnotationParams &params, tandrel::Completion<void> done) const
    {
        call(params, std::move(done));
    }

private:
    std::shared_ptr<AnnotationRepository> repository_;
};
