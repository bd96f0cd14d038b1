#pragma once

#include "app/demo/annotation_record.h"

#include <QFuture>
#include <QList>
#include <QString>

// Where annotation records are kept, grouped by document id. Every operation is
// asynchronous; save and delete fail with a CacheException carried by the future.
class AnnotationLocalStore
{
public:
    virtual ~AnnotationLocalStore() = default;

    // The records of `pdfId` in insertion order (a copy), empty for an unknown id.
    virtual QFuture<QList<AnnotationRecord>> getAnnotations(const QString &pdfId) = 0;
    // Appends `record` to its document; fails when that document holds its id.
    virtual QFuture<void> saveAnnotation(const AnnotationRecord &record) = 0;
    // Removes the record with `id` from the first document holding it; fails when
    // no document does.
    virtual QFuture<void> deleteAnnotation(const QString &id) = 0;
};
