#pragma once

#include "app/core/local_date_time.h"
#include "app/demo/annotation_type.h"

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

// One annotation of the data layer: an immutable value that is replaced, never
// modified. Equality and hash cover all eight fields.
class PDFAnnotation
{
public:
    PDFAnnotation(QString id, QString pdfId, QString text, QColor color, int pageNumber,
                  AnnotationType type, LocalDateTime createdAt,
                  std::optional<LocalDateTime> updatedAt = std::nullopt);

    const QString &id() const { return id_; }
    const QString &pdfId() const { return pdfId_; }
    const QString &text() const { return text_; }
    const QColor &color() const { return color_; }
    int pageNumber() const { return pageNumber_; }
    AnnotationType type() const { return type_; }
    const LocalDateTime &createdAt() const { return createdAt_; }
    const std::optional<LocalDateTime> &updatedAt() const { return updatedAt_; }

    // The colour as unsigned 32-bit ARGB, each channel rounded from its 0..1 value
    // times 255. Equality and the hash compare colours in this form, so two QColors
    // that differ only below 8-bit precision count as the same colour.
    quint32 colorValue() const;

    // "PDFAnnotation(id: 1, text: Note, type: AnnotationType.underline, page: 1)"
    QString toString() const;

    friend bool operator==(const PDFAnnotation &a, const PDFAnnotation &b);
    friend bool operator!=(const PDFAnnotation &a, const PDFAnnotation &b) { return !(a == b); }

private:
    QString id_;
    QString pdfId_;
    QString text_;
    QColor color_;
    int pageNumber_;
    AnnotationType type_;
    LocalDateTime createdAt_;
    std::optional<LocalDateTime> updatedAt_;
};

// Packs a colour as alpha, red, green, blue from the most significant byte down.
quint32 argb32(const QColor &color);

size_t qHash(const PDFAnnotation &annotation, size_t seed = 0);

template <> struct std::hash<PDFAnnotation>
{
    size_t operator()(const PDFAnnotation &annotation) const noexcept { return qHash(annotation); }
};
