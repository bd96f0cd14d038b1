#pragma once

#include <QList>
#include <QRgb>
#include <QString>

// The kinds of annotation of the data layer. The declaration order fixes the index
// written into the stored form, so new kinds may only be appended.
enum class AnnotationType { highlight, underline, strikethrough, comment };

namespace AnnotationTypes {

// Every kind in index order.
QList<AnnotationType> all();

int index(AnnotationType type);
// The kind with `index`, or false when the index is outside 0..3.
bool fromIndex(int index, AnnotationType *type);
// The value name: "highlight", "underline", ...
QString name(AnnotationType type);
// "AnnotationType." followed by the value name.
QString toString(AnnotationType type);
// The label shown for a kind; the same in every interface language.
QString displayText(AnnotationType type);
// The colour the test generator gives annotations of a kind.
QRgb testColor(AnnotationType type);
// Ligature name of the kind's Material icon.
QString iconName(AnnotationType type);

} // namespace AnnotationTypes
