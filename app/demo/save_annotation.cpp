/*
 * Forwards a new annotation to the shared repository, moving the completion along with it.
 */
#include "app/demo/save_annotation.h"

SaveAnnotation::SaveAnnotation(std::shared_ptr<AnnotationRepository> repository)
    : repository_(std::move(repository))
{}

void SaveAnnotation::call(const SaveAnnotationParams &params, tandrel::Completion<void> done) const
{
    repository_->saveAnnotation(params.annotation, std::move(done));
}
