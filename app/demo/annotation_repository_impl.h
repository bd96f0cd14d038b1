#pragma once

#include "app/demo/annotation_local_store.h"
#include "app/demo/annotation_repository.h"

#include <memory>

// The repository over an AnnotationLocalStore: converts records to entities and
// back, and turns a CacheException into a CacheFailure and any other error into an
// UnexpectedFailure.
class AnnotationRepositoryImpl : public AnnotationRepository
{
public:
    explicit AnnotationRepositoryImpl(std::shared_ptr<AnnotationLocalStore> store);

    QFuture<Outcome<QList<PDFAnnotation>>> getAnnotations(const QString &pdfId) override;
    QFuture<Outcome<Nothing>> saveAnnotation(const PDFAnnotation &annotation) override;
    QFuture<Outcome<Nothing>> deleteAnnotation(const QString &annotationId) override;

private:
    std::shared_ptr<AnnotationLocalStore> store_;
};
