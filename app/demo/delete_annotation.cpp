/*
 * Forwards a delete request to the shared repository, moving the completion along so that the
 * repository settles it.
 */
#include "app/demo/delete_annotation.h"

DeleteAnnotation::DeleteAnnotation(std::shared_ptr<AnnotationRepository> repository)
    : repository_(std::move(repository))
{}

void DeleteAnnotation::call(const DeleteAnnotationParams &params,
                            tandrel::Completion<void> done) const
{
    repository_->deleteAnnotation(params.annotationId, std::move(done));
}
