/*
 * Turns the store's futures into single answers to a completion. Each operation gives guarded()
 * two functions: one that starts the store call at once, and one that maps the stored result when
 * the future finishes. Errors from either stage go through failureFrom(). Pending answers hang on
 * context_, so destroying the repository drops them.
 */
#include "app/demo/annotation_repository_impl.h"

#include "app/demo/annotations_log.h"
#include "app/demo/cache_exception.h"

#include <QFutureWatcher>
#include <exception>

using tandrel::Completion;
using tandrel::Failure;
using tandrel::Result;

namespace {

// Rethrows the error to pick its text by type. The pointer must not be null; both callers pass
// current_exception() from inside a handler. Handlers are tried in order, so the specific
// CacheException stands first.
Failure failureFrom(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const CacheException &e) {
        return {e.message()};
    } catch (const std::exception &e) {
        return {QString::fromUtf8(e.what())};
    } catch (...) {
        return {QStringLiteral("Unknown error")};
    }
}

// Runs `start` (which calls the store) and hands what its future ends with, mapped by
// `onValue`, to `done` on `context`'s thread. Whatever throws, whether the call itself or the
// store's future, ends as a failure.
template <class T, class Stored, class Start, class OnValue>
void guarded(QObject *context, Start start, OnValue onValue, Completion<T> done)
{
    QFuture<Stored> future;
    try {
        // The store may throw before it returns a future; without this try the exception would
        // reach the repository's caller.
        future = start();
    } catch (...) {
        tandrel::complete<T>(QPointer<QObject>(context), std::move(done),
                             failureFrom(std::current_exception()));
        // `done` has been moved away and there is no future to watch, so nothing below may run.
        return;
    }
    // As a child of `context` the watcher dies with it, and a completion still waiting is then
    // dropped without a call.
    auto *watcher = new QFutureWatcher<Stored>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, onValue = std::move(onValue), done = std::move(done)] {
                         // Deferred because this runs inside the watcher's own signal; the watcher
                         // is still needed for future() below.
                         watcher->deleteLater();
                         const auto answer = [&]() -> Result<T> {
                             QFuture<Stored> finished = watcher->future();
                             try {
                                 // Has to come before the isCanceled() test: a future that ended
                                 // with an exception counts as cancelled too, and its message
                                 // would be lost.
                                 finished.waitForFinished(); // rethrows the store's error
                                 if (finished.isCanceled())
                                     return Failure{QStringLiteral("The operation was cancelled")};
                                 // A void future has no result to pass on, so onValue takes no
                                 // argument in that case.
                                 if constexpr (std::is_void_v<Stored>)
                                     return onValue();
                                 else
                                     return onValue(finished.result());
                             } catch (...) {
                                 return failureFrom(std::current_exception());
                             }
                         };
                         // `done` runs outside the try above, so an exception of its own is not
                         // reported back to it as a store failure. Without a `done`, onValue is
                         // not run either.
                         if (done)
                             done(answer());
                     });
    // Set only after the connection is made, so that the finished signal of an already completed
    // future is not missed.
    watcher->setFuture(future);
}

} // namespace

AnnotationRepositoryImpl::AnnotationRepositoryImpl(std::shared_ptr<AnnotationLocalStore> store)
    : store_(std::move(store)), context_(std::make_unique<QObject>())
{}

// Members go in reverse order of declaration: context_ and its watchers first, then this
// repository's share of the store.
AnnotationRepositoryImpl::~AnnotationRepositoryImpl() = default;

void AnnotationRepositoryImpl::getAnnotations(const QString &pdfId,
                                              Completion<QList<PDFAnnotation>> done)
{
    using Annotations = QList<PDFAnnotation>;
    qCDebug(lcAnnotations).noquote()
        << QStringLiteral("Repository: Getting annotations for PDF: ") + pdfId;
    // The first function runs before guarded() returns, so its `this` is not used later; the
    // mapping runs later and captures nothing.
    guarded<Annotations, QList<AnnotationRecord>>(
        context_.get(), [this, pdfId] { return store_->getAnnotations(pdfId); },
        [](const QList<AnnotationRecord> &records) -> Result<Annotations> {
            Annotations annotations;
            annotations.reserve(records.size());
            for (const AnnotationRecord &record : records)
                annotations.append(record.toEntity());
            qCDebug(lcAnnotations).noquote()
                << QStringLiteral("Repository: Retrieved %1 annotations").arg(annotations.size());
            return annotations;
        },
        std::move(done));
}

void AnnotationRepositoryImpl::saveAnnotation(const PDFAnnotation &annotation,
                                              Completion<void> done)
{
    // A copy for the mapping below, which runs after the caller's annotation may be gone.
    const QString id = annotation.id();
    qCDebug(lcAnnotations).noquote() << QStringLiteral("Repository: Saving annotation: ") + id;
    guarded<void, void>(
        context_.get(),
        [this, annotation] {
            return store_->saveAnnotation(AnnotationRecord::fromEntity(annotation));
        },
        [id]() -> Result<void> {
            qCDebug(lcAnnotations).noquote()
                << QStringLiteral("Repository: Annotation saved: ") + id;
            return {};
        },
        std::move(done));
}

void AnnotationRepositoryImpl::deleteAnnotation(const QString &annotationId, Completion<void> done)
{
    qCDebug(lcAnnotations).noquote()
        << QStringLiteral("Repository: Deleting annotation: ") + annotationId;
    guarded<void, void>(
        context_.get(), [this, annotationId] { return store_->deleteAnnotation(annotationId); },
        [annotationId]() -> Result<void> {
            qCDebug(lcAnnotations).noquote()
                << QStringLiteral("Repository: Annotation deleted: ") + annotationId;
            return {};
        },
        std::move(done));
}
