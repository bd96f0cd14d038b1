/*
 * Keeps the list, loading flag and error text in step with the results of the three operations.
 * Each one starts its call and finishes in a continuation that updates the fields, emits changed()
 * and only then calls `done`, so a caller's `done` finds listeners already informed. The
 * continuations hold a QPointer to the state, because it may be destroyed before the answer comes.
 */
#include "app/demo/annotation_state.h"

#include "app/demo/annotations_log.h"

#include <QPointer>

using tandrel::Completion;
using tandrel::Result;

AnnotationState::AnnotationState(std::shared_ptr<SaveAnnotation> saveAnnotation,
                                 std::shared_ptr<GetAnnotations> getAnnotations,
                                 std::shared_ptr<DeleteAnnotation> deleteAnnotation,
                                 QObject *parent)
    : QObject(parent), save_(std::move(saveAnnotation)), get_(std::move(getAnnotations)),
      delete_(std::move(deleteAnnotation))
{}

void AnnotationState::loadAnnotations(const QString &pdfId, Completion<void> done)
{
    // Set and announced before the call, so that listeners can show the loading phase. Only
    // loading uses this flag; adding and deleting leave it alone.
    isLoading_ = true;
    errorMessage_.reset();
    Q_EMIT changed();

    get_->call({pdfId}, [self = QPointer<AnnotationState>(this),
                         done = std::move(done)](Result<QList<PDFAnnotation>> result) {
        if (!self)
            return;
        if (result) {
            qCDebug(lcAnnotations).noquote()
                << QStringLiteral("Loaded %1 annotations").arg(result.value().size());
            self->annotations_ = std::move(result).value();
        } else {
            // The list keeps what was shown before the failed load.
            self->errorMessage_ = result.error();
        }
        self->isLoading_ = false;
        Q_EMIT self->changed();
        // The caller gets success or the error text only; the list itself is read from
        // annotations().
        if (done)
            done(result ? Result<void>() : Result<void>(tandrel::Failure{result.error()}));
    });
}

void AnnotationState::addAnnotation(const PDFAnnotation &annotation, Completion<void> done)
{
    qCDebug(lcAnnotations).noquote() << QStringLiteral("Saving new annotation: ") + annotation.id();
    save_->call({annotation}, [self = QPointer<AnnotationState>(this), annotation,
                               done = std::move(done)](Result<void> result) {
        if (!self)
            return;
        if (result) {
            // Appended only once the save has succeeded, so a refused annotation never appears in
            // the list and no reload is needed.
            self->annotations_.append(annotation);
            self->errorMessage_.reset();
        } else {
            // The list is left as it was, but AnnotationTestScreen tests the error first and so
            // shows its error view until a success or a new load clears it.
            self->errorMessage_ = result.error();
        }
        Q_EMIT self->changed();
        if (done)
            done(std::move(result));
    });
}

void AnnotationState::deleteAnnotation(const QString &annotationId, Completion<void> done)
{
    qCDebug(lcAnnotations).noquote() << QStringLiteral("Deleting annotation: ") + annotationId;
    delete_->call({annotationId}, [self = QPointer<AnnotationState>(this), annotationId,
                                   done = std::move(done)](Result<void> result) {
        if (!self)
            return;
        if (result) {
            // Drops every entry with this id; when the list holds none, it stays unchanged and the
            // deletion still counts as a success.
            self->annotations_.removeIf(
                [&annotationId](const PDFAnnotation &a) { return a.id() == annotationId; });
            self->errorMessage_.reset();
        } else {
            self->errorMessage_ = result.error();
        }
        Q_EMIT self->changed();
        if (done)
            done(std::move(result));
    });
}
