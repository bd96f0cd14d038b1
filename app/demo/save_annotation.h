/*
 * Wraps saving as a callable object: the call operator and call() take the same path, which ends
 * in the shared repository.
 */
#pragma once

#include "app/demo/annotation_repository.h"

#include <memory>

struct SaveAnnotationParams
{
    // Held by value, so the request carries its own complete annotation.
    PDFAnnotation annotation;
};

// Stores one new annotation.
class SaveAnnotation
{
public:
    explicit SaveAnnotation(std::shared_ptr<AnnotationRepository> repository);

    // Hands the repository's answer to `done` unchanged.
    void call(const SaveAnnotationParams &params, tandrel::Completion<void> done) const;
    void operator()(const SaveAnnotationParams &params, tandrel::Completion<void> done) const
    {
        call(params, std::move(done));
    }

private:
    std::shared_ptr<AnnotationRepository> repository_;
};
