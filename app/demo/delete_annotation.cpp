#include "app/demo/delete_annotation.h"

DeleteAnnotation::DeleteAnnotation(std::shared_ptr<AnnotationRepository> repository)
    : repository_(std::move(repository))
{}

QFuture<Outcome<Nothing>> DeleteAnnotation::call(const DeleteAnnotationParams &params) const
{
    return repository_->deleteAnnotation(params.annotationId);
}
