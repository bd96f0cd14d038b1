/*
 * Converts annotations between entity, stored record and JSON, keeping no state between calls. The
 * entity conversions copy the eight fields one to one. The JSON reader checks kinds and ranges
 * first and builds the record last, so bad input gives nullopt and not a half-filled record.
 */
#include "app/demo/annotation_record.h"

#include "app/core/ordered_json.h"

#include <QJsonDocument>
#include <QJsonObject>

AnnotationRecord AnnotationRecord::fromEntity(const PDFAnnotation &annotation)
{
    return AnnotationRecord(annotation.id(), annotation.pdfId(), annotation.text(),
                            annotation.color(), annotation.pageNumber(), annotation.type(),
                            annotation.createdAt(), annotation.updatedAt());
}

PDFAnnotation AnnotationRecord::toEntity() const
{
    return PDFAnnotation(id(), pdfId(), text(), color(), pageNumber(), type(), createdAt(),
                         updatedAt());
}

// The colour is written as a 64-bit number because an opaque ARGB value does not fit a signed
// 32-bit int: 0xFFF44336 is 4294198070.
QByteArray AnnotationRecord::toJson() const
{
    // No operation of the program sets an update time.
    return OrderedJsonObject()
        .add("id", id())
        .add("pdfId", pdfId())
        .add("text", text())
        .add("color", qint64(colorValue()))
        .add("pageNumber", pageNumber())
        .add("type", AnnotationTypes::index(type()))
        .add("createdAt", createdAt().toIsoString())
        .addNull("updatedAt")
        .toJson();
}

std::optional<AnnotationRecord> AnnotationRecord::fromJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue id = object.value(QLatin1String("id"));
    const QJsonValue pdfId = object.value(QLatin1String("pdfId"));
    const QJsonValue text = object.value(QLatin1String("text"));
    const QJsonValue color = object.value(QLatin1String("color"));
    const QJsonValue page = object.value(QLatin1String("pageNumber"));
    const QJsonValue type = object.value(QLatin1String("type"));
    const QJsonValue created = object.value(QLatin1String("createdAt"));
    // value() returns an undefined value for an absent member, which fails these kind tests too,
    // so one check covers both missing and mistyped members.
    if (!id.isString() || !pdfId.isString() || !text.isString() || !color.isDouble() ||
        !page.isDouble() || !type.isDouble() || !created.isString())
        return std::nullopt;
    const double colorNumber = color.toDouble();
    // Must precede the cast to quint32 below: converting a double outside that type's range is
    // undefined. The upper bound is 0xFFFFFFFF.
    if (colorNumber < 0 || colorNumber > 4294967295.0)
        return std::nullopt;
    AnnotationType kind;
    // toInt() falls back to -1 for a number that is not whole, so 1.5 reaches fromIndex() as -1,
    // not as 1.
    if (!AnnotationTypes::fromIndex(type.toInt(-1), &kind))
        return std::nullopt;
    const LocalDateTime createdAt = LocalDateTime::fromIsoString(created.toString());
    if (!createdAt.isValid())
        return std::nullopt;
    std::optional<LocalDateTime> updatedAt;
    const QJsonValue updated = object.value(QLatin1String("updatedAt"));
    // Null, as toJson() writes it, or an absent member leaves the time empty; a string must parse
    // or the whole record is refused.
    if (updated.isString()) {
        updatedAt = LocalDateTime::fromIsoString(updated.toString());
        if (!updatedAt->isValid())
            return std::nullopt;
    }
    return AnnotationRecord(id.toString(), pdfId.toString(), text.toString(),
                            QColor::fromRgba(QRgb(quint32(colorNumber))), page.toInt(), kind,
                            createdAt, updatedAt);
}
