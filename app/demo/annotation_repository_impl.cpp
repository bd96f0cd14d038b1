#include "app/demo/annotation_repository_impl.h"

#include "app/demo/annotations_log.h"
#include "app/demo/cache_exception.h"

#include <exception>

namespace {

template <class T> Outcome<T> failureFrom(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const CacheException &e) {
        return Outcome<T>::failure(CacheFailure(e.message()));
    } catch (const std::exception &e) {
        return Outcome<T>::failure(UnexpectedFailure(QString::fromUtf8(e.what())));
    } catch (...) {
        return Outcome<T>::failure(UnexpectedFailure(QStringLiteral("Unknown error")));
    }
}

// Runs `start` (which calls the store) and maps its future with `onValue`. Whatever
// throws, whether the call itself or the store's future, ends on the Failure side.
template <class T, class Stored, class Start, class OnValue>
QFuture<Outcome<T>> guarded(Start start, OnValue onValue)
{
    try {
        return start().then(QtFuture::Launch::Sync,
                            [onValue = std::move(onValue)](QFuture<Stored> done) -> Outcome<T> {
                                try {
                                    done.waitForFinished(); // rethrows the store's error
                                    if (done.isCanceled())
                                        return Outcome<T>::failure(UnexpectedFailure(
                                            QStringLiteral("The operation was cancelled")));
                                    if constexpr (std::is_void_v<Stored>)
                                        return onValue();
                                    else
                                        return onValue(done.result());
                                } catch (...) {
                                    return failureFrom<T>(std::current_exception());
                                }
                            });
    } catch (...) {
        return QtFuture::makeReadyFuture(failureFrom<T>(std::current_exception()));
    }
}

} // namespace

AnnotationRepositoryImpl::AnnotationRepositoryImpl(std::shared_ptr<AnnotationLocalStore> store)
    : store_(std::move(store))
{}

QFuture<Outcome<QList<PDFAnnotation>>>
AnnotationRepositoryImpl::getAnnotations(const QString &pdfId)
{
    using Result = QList<PDFAnnotation>;
    qCDebug(lcAnnotations).noquote()
        << QStringLiteral("Repository: Getting annotations for PDF: ") + pdfId;
    return guarded<Result, QList<AnnotationRecord>>(
        [this, pdfId] { return store_->getAnnotations(pdfId); },
        [](const QList<AnnotationRecord> &records) {
            Result annotations;
            annotations.reserve(records.size());
            for (const AnnotationRecord &record : records)
                annotations.append(record.toEntity());
            qCDebug(lcAnnotations).noquote()
                << QStringLiteral("Repository: Retrieved %1 annotations").arg(annotations.size());
            return Outcome<Result>::value(annotations);
        });
}

QFuture<Outcome<Nothing>> AnnotationRepositoryImpl::saveAnnotation(const PDFAnnotation &annotation)
{
    const QString id = annotation.id();
    qCDebug(lcAnnotations).noquote() << QStringLiteral("Repository: Saving annotation: ") + id;
    return guarded<Nothing, void>(
        [this, annotation] {
            return store_->saveAnnotation(AnnotationRecord::fromEntity(annotation));
        },
        [id] {
            qCDebug(lcAnnotations).noquote()
                << QStringLiteral("Repository: Annotation saved: ") + id;
            return Outcome<Nothing>::value({});
        });
}

QFuture<Outcome<Nothing>> AnnotationRepositoryImpl::deleteAnnotation(const QString &annotationId)
{
    qCDebug(lcAnnotations).noquote()
        << QStringLiteral("Repository: Deleting annotation: ") + annotationId;
    return guarded<Nothing, void>(
        [this, annotationId] { return store_->deleteAnnotation(annotationId); },
        [annotationId] {
            qCDebug(lcAnnotations).noquote()
                << QStringLiteral("Repository: Annotation deleted: ") + annotationId;
            return Outcome<Nothing>::value({});
        });
}
