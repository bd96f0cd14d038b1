/*
 * Maps each annotation kind to its index, names, test colour and icon. The switches list the four
 * kinds without a default, so a compiler can warn when a new kind is missing from one. A new kind
 * also has to go into all() and the upper bound in fromIndex(), where no such warning helps.
 */
#include "app/demo/annotation_type.h"

namespace AnnotationTypes {

QList<AnnotationType> all()
{
    return {AnnotationType::highlight, AnnotationType::underline, AnnotationType::strikethrough,
            AnnotationType::comment};
}

int index(AnnotationType type)
{
    return static_cast<int>(type);
}

bool fromIndex(int index, AnnotationType *type)
{
    // The bound is the last kind, so 3 gives comment while 4 and -1 are refused. On refusal *type
    // keeps its old value.
    if (index < 0 || index > static_cast<int>(AnnotationType::comment))
        return false;
    *type = static_cast<AnnotationType>(index);
    return true;
}

QString name(AnnotationType type)
{
    switch (type) {
    case AnnotationType::highlight:
        return QStringLiteral("highlight");
    case AnnotationType::underline:
        return QStringLiteral("underline");
    case AnnotationType::strikethrough:
        return QStringLiteral("strikethrough");
    case AnnotationType::comment:
        return QStringLiteral("comment");
    }
    // Reached only by a value outside the four kinds, such as an unchecked cast; toString() then
    // yields just its prefix.
    return {};
}

QString toString(AnnotationType type)
{
    return QStringLiteral("AnnotationType.") + name(type);
}

QString displayText(AnnotationType type)
{
    switch (type) {
    case AnnotationType::highlight:
        return QStringLiteral("Highlight");
    case AnnotationType::underline:
        return QStringLiteral("Underline");
    case AnnotationType::strikethrough:
        return QStringLiteral("Strikethrough");
    case AnnotationType::comment:
        return QStringLiteral("Comment");
    }
    return {};
}

QRgb testColor(AnnotationType type)
{
    switch (type) {
    case AnnotationType::highlight:
        // Colours are laid out as 0xAARRGGBB, and the leading FF makes them opaque.
        return 0xFFFFEB3B;
    case AnnotationType::underline:
        return 0xFF2196F3;
    case AnnotationType::strikethrough:
        return 0xFFF44336;
    case AnnotationType::comment:
        return 0xFFFF9800;
    }
    return 0xFF000000;
}

QString iconName(AnnotationType type)
{
    switch (type) {
    case AnnotationType::highlight:
        return QStringLiteral("highlight");
    case AnnotationType::underline:
        return QStringLiteral("format_underlined");
    case AnnotationType::strikethrough:
        return QStringLiteral("strikethrough_s");
    case AnnotationType::comment:
        return QStringLiteral("comment");
    }
    return {};
}

} // namespace AnnotationTypes
