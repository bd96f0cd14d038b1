#pragma once

#include "app/demo/pdf_annotation.h"

#include <QByteArray>
#include <optional>

// The stored form of an annotation: the same eight fields as the entity, with the
// conversions to and from it and a JSON encoding whose member order is fixed.
class AnnotationRecord : public PDFAnnotation
{
public:
    using PDFAnnotation::PDFAnnotation;

    static AnnotationRecord fromEntity(const PDFAnnotation &annotation);
    PDFAnnotation toEntity() const;

    // {"id":…,"pdfId":…,"text":…,"color":…,"pageNumber":…,"type":…,"createdAt":…,
    //  "updatedAt":null} in exactly this order, compact.
    QByteArray toJson() const;
    // Reads an object written by toJson(); nullopt when a member is missing or of
    // the wrong kind, or the type index is unknown.
    static std::optional<AnnotationRecord> fromJson(const QByteArray &json);
};
