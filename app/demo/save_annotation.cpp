#include "app/demo/save_annotation.h"

SaveAnnotation::SaveAnnotation(std::shared_ptr<AnnotationRepository> repository)
    : repository_(std::move(repository))
{}

QFuture<Outcome<Nothing>> SaveAnnotation::call(const SaveAnnotationParams &params) const
{
    return repository_->saveAnnotation(params.annotation);
}
