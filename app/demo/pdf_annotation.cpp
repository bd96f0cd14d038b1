/*
 * Implements the annotation value: its packed colour, text form, equality and hash. Equality and
 * qHash() both take the colour from colorValue(), so equal annotations hash alike; a field added
 * to one must be considered in the other.
 */
#include "app/demo/pdf_annotation.h"

#include <QHashFunctions>
#include <cmath>

quint32 argb32(const QColor &color)
{
    // Converts colours held in another model, such as HSV, before the channels are read.
    const QColor rgb = color.toRgb();
    auto channel = [](float value) {
        // Clamping keeps a channel within its 8 bits, so it cannot spill into its neighbour: 1.2
        // becomes 255, and 0.5 gives 127.5, rounded to 128.
        return quint32(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return channel(rgb.alphaF()) << 24 | channel(rgb.redF()) << 16 | channel(rgb.greenF()) << 8 |
           channel(rgb.blueF());
}

PDFAnnotation::PDFAnnotation(QString id, QString pdfId, QString text, QColor color, int pageNumber,
                             AnnotationType type, LocalDateTime createdAt,
                             std::optional<LocalDateTime> updatedAt)
    : id_(std::move(id)), pdfId_(std::move(pdfId)), text_(std::move(text)),
      color_(std::move(color)), pageNumber_(pageNumber), type_(type),
      createdAt_(std::move(createdAt)), updatedAt_(std::move(updatedAt))
{}

quint32 PDFAnnotation::colorValue() const
{
    return argb32(color_);
}

QString PDFAnnotation::toString() const
{
    // One arg() call with all four strings substitutes in a single pass, so a "%3" inside the
    // user's text stays as typed.
    return QStringLiteral("PDFAnnotation(id: %1, text: %2, type: %3, page: %4)")
        .arg(id_, text_, AnnotationTypes::toString(type_), QString::number(pageNumber_));
}

bool operator==(const PDFAnnotation &a, const PDFAnnotation &b)
{
    return a.id_ == b.id_ && a.pdfId_ == b.pdfId_ && a.text_ == b.text_ &&
           a.colorValue() == b.colorValue() && a.pageNumber_ == b.pageNumber_ &&
           a.type_ == b.type_ && a.createdAt_ == b.createdAt_ && a.updatedAt_ == b.updatedAt_;
}

size_t qHash(const PDFAnnotation &annotation, size_t seed)
{
    const auto &updated = annotation.updatedAt();
    // The has_value() flag tells a missing update time from one whose hash happens to be 0.
    return qHashMulti(seed, annotation.id(), annotation.pdfId(), annotation.text(),
                      annotation.colorValue(), annotation.pageNumber(),
                      AnnotationTypes::index(annotation.type()), annotation.createdAt(),
                      updated.has_value(), updated ? qHash(*updated) : size_t(0));
}
