#pragma once

#include "app/demo/annotation_local_store.h"

#include <QHash>
#include <QObject>
#include <QStringList>

// The store kept in memory for the run. Each operation changes the map in one step
// on a later turn of the event loop, so operations never interleave.
class InMemoryAnnotationLocalStore : public QObject, public AnnotationLocalStore
{
    Q_OBJECT
public:
    explicit InMemoryAnnotationLocalStore(QObject *parent = nullptr);

    QFuture<QList<AnnotationRecord>> getAnnotations(const QString &pdfId) override;
    QFuture<void> saveAnnotation(const AnnotationRecord &record) override;
    QFuture<void> deleteAnnotation(const QString &id) override;

private:
    QList<AnnotationRecord> get(const QString &pdfId) const;
    void save(const AnnotationRecord &record);
    void remove(const QString &id);

    // Document ids in the order of their first save; deletion visits them this way.
    QStringList order_;
    QHash<QString, QList<AnnotationRecord>> records_;
};
