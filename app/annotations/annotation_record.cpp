/*
 * Converts annotation records to and from a compact JSON object with a fixed member order, and
 * maps them to and from the PDFAnnotation entity. On the way out, strings are escaped through Qt
 * and the object is joined by hand; on the way in, Qt parses the bytes and each needed member is
 * checked for type and range before a record is built. A failed check gives nullopt, so a caller
 * gets a complete record or none.
 */
#include "app/annotations/annotation_record.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// QJsonObject sorts its keys, so the object is written member by member; each
// string goes through QJsonDocument for its escaping.
QByteArray jsonString(const QString &text)
{
    // For a"b the array is ["a\"b"], and dropping the first and last byte leaves the quoted,
    // escaped string.
    QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

class OrderedObjectWriter
{
public:
    // The key is copied without escaping, so it must be a plain literal, and encodedValue must
    // already be JSON. The empty buffer marks the first member: adding id as "a" and then type as
    // 0 finishes as {"id":"a","type":0}.
    void add(const char *key, const QByteArray &encodedValue)
    {
        out_ += out_.isEmpty() ? "{" : ",";
        out_ += '"';
        out_ += key;
        out_ += "\":";
        out_ += encodedValue;
    }
    QByteArray finish() const { return out_.isEmpty() ? QByteArray("{}") : out_ + '}'; }

private:
    QByteArray out_;
};

} // namespace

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

QByteArray AnnotationRecord::toJson() const
{
    OrderedObjectWriter writer;
    writer.add("id", jsonString(id()));
    writer.add("pdfId", jsonString(pdfId()));
    writer.add("text", jsonString(text()));
    writer.add("color", QByteArray::number(colorValue()));
    writer.add("pageNumber", QByteArray::number(pageNumber()));
    writer.add("type", QByteArray::number(AnnotationTypes::index(type())));
    writer.add("createdAt", jsonString(createdAt().toIsoString()));
    // No operation of the program sets an update time.
    writer.add("updatedAt", "null");
    return writer.finish();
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
    // A missing key reads as an undefined value, which fails these tests just as a wrong type
    // does.
    if (!id.isString() || !pdfId.isString() || !text.isString() || !color.isDouble() ||
        !page.isDouble() || !type.isDouble() || !created.isString())
        return std::nullopt;
    // Opaque red, 0xFFFF0000, is 4294901760 and does not fit an int, so the range is checked as a
    // double before the cast to quint32.
    const double colorNumber = color.toDouble();
    if (colorNumber < 0 || colorNumber > 4294967295.0)
        return std::nullopt;
    AnnotationType kind;
    // A fractional type such as 1.5 turns into -1 here instead of being rounded to a neighbouring
    // kind.
    if (!AnnotationTypes::fromIndex(type.toInt(-1), &kind))
        return std::nullopt;
    const LocalDateTime createdAt = LocalDateTime::fromIsoString(created.toString());
    if (!createdAt.isValid())
        return std::nullopt;
    std::optional<LocalDateTime> updatedAt;
    const QJsonValue updated = object.value(QLatin1String("updatedAt"));
    // An absent or null update time leaves the optional empty, but a string that does not parse
    // rejects the whole record.
    if (updated.isString()) {
        updatedAt = LocalDateTime::fromIsoString(updated.toString());
        if (!updatedAt->isValid())
            return std::nullopt;
    }
    return AnnotationRecord(id.toString(), pdfId.toString(), text.toString(),
                            QColor::fromRgba(QRgb(quint32(colorNumber))), page.toInt(), kind,
                            createdAt, updatedAt);
}
