/*
 * Keeps annotations in a hash of lists keyed by document id. Each public method only queues its
 * work through later() and returns a future; get(), save() and remove() then run on the event
 * loop. A CacheException thrown there reaches the caller through the future, not as a throw from
 * the public call.
 */
#include "app/demo/in_memory_annotation_local_store.h"

#include "app/demo/annotations_log.h"
#include "app/demo/cache_exception.h"

#include <QPromise>
#include <QTimer>
#include <memory>

namespace {

// Runs `work` on a later turn of the event loop and settles the future with its
// result or the exception it threw. A store destroyed first cancels the future.
template <class T, class Work> QFuture<T> later(QObject *context, Work work)
{
    // QPromise cannot be copied, so the closure shares it by pointer. If the context dies first,
    // the timer drops the closure and with it the last reference, and the promise's destructor
    // cancels the future.
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    QTimer::singleShot(0, context, [promise, work = std::move(work)]() mutable {
        try {
            if constexpr (std::is_void_v<T>)
                work();
            else
                promise->addResult(work());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        // Needed after an exception as well as after a result, since the future counts as finished
        // only from here.
        promise->finish();
    });
    return future;
}

} // namespace

InMemoryAnnotationLocalStore::InMemoryAnnotationLocalStore(QObject *parent) : QObject(parent) {}

QFuture<QList<AnnotationRecord>> InMemoryAnnotationLocalStore::getAnnotations(const QString &pdfId)
{
    // The id is captured by copy because the caller's reference may be gone when the work runs.
    return later<QList<AnnotationRecord>>(this, [this, pdfId] { return get(pdfId); });
}

QFuture<void> InMemoryAnnotationLocalStore::saveAnnotation(const AnnotationRecord &record)
{
    return later<void>(this, [this, record] { save(record); });
}

QFuture<void> InMemoryAnnotationLocalStore::deleteAnnotation(const QString &id)
{
    return later<void>(this, [this, id] { remove(id); });
}

QList<AnnotationRecord> InMemoryAnnotationLocalStore::get(const QString &pdfId) const
{
    const auto it = records_.constFind(pdfId);
    if (it == records_.constEnd())
        return {};
    qCDebug(lcAnnotations).noquote() << QStringLiteral("Found %1 annotations").arg(it->size());
    return *it;
}

void InMemoryAnnotationLocalStore::save(const AnnotationRecord &record)
{
    qCDebug(lcAnnotations).noquote() << QStringLiteral("Saving annotation: ") + record.id();
    auto it = records_.find(record.pdfId());
    if (it != records_.end()) {
        // Ids are compared only within the same document's list. The throw comes before any
        // change, so a refused save leaves the store as it was.
        for (const AnnotationRecord &stored : std::as_const(*it))
            if (stored.id() == record.id())
                throw CacheException(QStringLiteral("Annotation already exists: ") + record.id());
        it->append(record);
    } else {
        // order_ and records_ gain a document id together and neither drops it, even when its list
        // becomes empty, so no id enters order_ twice.
        order_.append(record.pdfId());
        records_.insert(record.pdfId(), {record});
    }
    qCDebug(lcAnnotations).noquote() << QStringLiteral("Annotation saved: ") + record.id();
}

void InMemoryAnnotationLocalStore::remove(const QString &id)
{
    qCDebug(lcAnnotations).noquote() << QStringLiteral("Deleting annotation: ") + id;
    bool removed = false;
    for (const QString &pdfId : std::as_const(order_)) {
        // The key is present for every id in order_, so operator[] inserts nothing here.
        QList<AnnotationRecord> &list = records_[pdfId];
        if (list.removeIf([&id](const AnnotationRecord &r) { return r.id() == id; }) > 0) {
            removed = true;
            break;
        }
    }
    if (!removed)
        throw CacheException(QStringLiteral("Annotation not found: ") + id);
    qCDebug(lcAnnotations).noquote() << QStringLiteral("Annotation deleted: ") + id;
}
