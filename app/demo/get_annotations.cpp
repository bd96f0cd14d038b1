/*
 * Forwards a read request for one document id to the shared repository, moving the completion
 * along with it.
 */
#include "app/demo/get_annotations.h"

GetAnnotations::GetAnnotations(std::shared_ptr<AnnotationRepository> repository)
    : repository_(std::move(repository))
{}

void GetAnnotations::call(const GetAnnotationsParams &params,
                          tandrel::Completion<QList<PDFAnnotation>> done) const
{
    repository_->getAnnotations(params.pdfId, std::move(done));
}
