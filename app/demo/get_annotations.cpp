#include "app/demo/get_annotations.h"

GetAnnotations::GetAnnotations(std::shared_ptr<AnnotationRepository> repository)
    : repository_(std::move(repository))
{}

QFuture<Outcome<QList<PDFAnnotation>>>
GetAnnotations::call(const GetAnnotationsParams &params) const
{
    return repository_->getAnnotations(params.pdfId);
}
