#pragma once

#include "app/demo/annotation_local_store.h"
#include "app/demo/annotation_repository.h"

#include <QObject>
#include <memory>

// The repository over an AnnotationLocalStore: converts records to entities and back, and
// turns what the store throws into a failure: a CacheException with its message, any other
// error with its text. A repository that is gone answers nothing more.
class AnnotationRepositoryImpl : public AnnotationRepository
{
public:
    explicit AnnotationRepositoryImpl(std::shared_ptr<AnnotationLocalStore> store);
    ~AnnotationRepositoryImpl() override;

    void getAnnotations(const QString &pdfId,
                        tandrel::Completion<QList<PDFAnnotation>> done) override;
    void saveAnnotation(const PDFAnnotation &annotation, tandrel::Completion<void> done) override;
    void deleteAnnotation(const QString &annotationId, tandrel::Completion<void> done) override;

private:
    std::shared_ptr<AnnotationLocalStore> store_;
    // The store's answers come back on this object's thread while the repository lives.
    std::unique_ptr<QObject> context_;
};
