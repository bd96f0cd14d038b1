#include "app/demo/annotation_state.h"

#include "app/demo/annotations_log.h"

AnnotationState::AnnotationState(std::shared_ptr<SaveAnnotation> saveAnnotation,
                                 std::shared_ptr<GetAnnotations> getAnnotations,
                                 std::shared_ptr<DeleteAnnotation> deleteAnnotation,
                                 QObject *parent)
    : QObject(parent), save_(std::move(saveAnnotation)), get_(std::move(getAnnotations)),
      delete_(std::move(deleteAnnotation))
{}

QFuture<void> AnnotationState::loadAnnotations(const QString &pdfId)
{
    isLoading_ = true;
    errorMessage_.reset();
    Q_EMIT changed();

    return get_->call({pdfId}).then(this, [this](const Outcome<QList<PDFAnnotation>> &outcome) {
        outcome.fold(
            [this](const Failure &failure) {
                // The list keeps what was shown before the failed load.
                errorMessage_ = failure.message();
            },
            [this](const QList<PDFAnnotation> &annotations) {
                qCDebug(lcAnnotations).noquote()
                    << QStringLiteral("Loaded %1 annotations").arg(annotations.size());
                annotations_ = annotations;
            });
        isLoading_ = false;
        Q_EMIT changed();
    });
}

QFuture<bool> AnnotationState::addAnnotation(const PDFAnnotation &annotation)
{
    qCDebug(lcAnnotations).noquote() << QStringLiteral("Saving new annotation: ") + annotation.id();
    return save_->call({annotation})
        .then(this, [this, annotation](const Outcome<Nothing> &outcome) {
            const bool saved = outcome.fold(
                [this](const Failure &failure) {
                    errorMessage_ = failure.message();
                    return false;
                },
                [this, &annotation](Nothing) {
                    annotations_.append(annotation);
                    errorMessage_.reset();
                    return true;
                });
            Q_EMIT changed();
            return saved;
        });
}

QFuture<bool> AnnotationState::deleteAnnotation(const QString &annotationId)
{
    qCDebug(lcAnnotations).noquote() << QStringLiteral("Deleting annotation: ") + annotationId;
    return delete_->call({annotationId})
        .then(this, [this, annotationId](const Outcome<Nothing> &outcome) {
            const bool deleted = outcome.fold(
                [this](const Failure &failure) {
                    errorMessage_ = failure.message();
                    return false;
                },
                [this, &annotationId](Nothing) {
                    annotations_.removeIf(
                        [&annotationId](const PDFAnnotation &a) { return a.id() == annotationId; });
                    errorMessage_.reset();
                    return true;
                });
            Q_EMIT changed();
            return deleted;
        });
}
