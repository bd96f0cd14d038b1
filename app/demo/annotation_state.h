#pragma once

#include "app/demo/delete_annotation.h"
#include "app/demo/get_annotations.h"
#include "app/demo/save_annotation.h"

#include <QList>
#include <QObject>
#include <memory>
#include <optional>

// The loaded annotations of one screen, a loading flag and the last failure. Each
// operation makes its change and then emits changed(); the screen rebuilds from it.
class AnnotationState : public QObject
{
    Q_OBJECT
public:
    AnnotationState(std::shared_ptr<SaveAnnotation> saveAnnotation,
                    std::shared_ptr<GetAnnotations> getAnnotations,
                    std::shared_ptr<DeleteAnnotation> deleteAnnotation, QObject *parent = nullptr);

    const QList<PDFAnnotation> &annotations() const { return annotations_; }
    bool isLoading() const { return isLoading_; }
    // The text of the last failure; cleared by the next success.
    const std::optional<QString> &errorMessage() const { return errorMessage_; }

    // Each operation changes the state, emits changed() and then hands its result to `done`
    // (when given), on the UI thread; a state that is gone answers nothing more.
    // Replaces the list with the annotations of `pdfId`; on a failure the list stays.
    void loadAnnotations(const QString &pdfId, tandrel::Completion<void> done = {});
    // Succeeds when the annotation was saved and appended.
    void addAnnotation(const PDFAnnotation &annotation, tandrel::Completion<void> done = {});
    // Succeeds when the annotation was deleted and dropped from the list.
    void deleteAnnotation(const QString &annotationId, tandrel::Completion<void> done = {});

Q_SIGNALS:
    void changed();

private:
    std::shared_ptr<SaveAnnotation> save_;
    std::shared_ptr<GetAnnotations> get_;
    std::shared_ptr<DeleteAnnotation> delete_;

    QList<PDFAnnotation> annotations_;
    bool isLoading_ = false;
    std::optional<QString> errorMessage_;
};
