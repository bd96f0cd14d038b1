/*
 * Maps the fixed markup identifiers to labels, colours and controller settings, and shortens texts
 * for display. The lookups treat an identifier they don't know as Highlight, so they return a
 * usable value for any string.
 */
#include "app/compare/markups/markup_kinds.h"

#include "app/core/app_strings.h"

namespace MarkupKinds {

QStringList identifiers()
{
    return {QLatin1String(Highlight), QLatin1String(Underline), QLatin1String(Strikethrough)};
}

QString label(const QString &identifier)
{
    if (identifier == QLatin1String(Underline))
        return AppStrings::markupUnderline();
    if (identifier == QLatin1String(Strikethrough))
        return AppStrings::markupStrikethrough();
    return AppStrings::markupHighlight();
}

QColor dialogColor(const QString &identifier)
{
    if (identifier == QLatin1String(Underline))
        return QColor::fromRgba(0xFF2196F3);
    if (identifier == QLatin1String(Strikethrough))
        return QColor::fromRgba(0xFFF44336);
    return QColor::fromRgba(0xFFFFEB3B);
}

// Returns a reference to the controller's own entry, so a change made through it reaches the
// controller.
PdfViewerController::MarkupSettings &settings(PdfViewerController &controller,
                                              const QString &identifier)
{
    if (identifier == QLatin1String(Underline))
        return controller.underline();
    if (identifier == QLatin1String(Strikethrough))
        return controller.strikethrough();
    return controller.highlight();
}

QString preview(const QString &text)
{
    if (text.size() <= PreviewLimit)
        return text;
    // The text is longer than the limit here, so at(cut) exists. If units 149 and 150 form a
    // surrogate pair, the cut moves to 149 and no half character is left before the dots.
    qsizetype cut = PreviewLimit;
    if (text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate())
        --cut;
    return text.left(cut) + QStringLiteral("...");
}

QString shortKind(const QString &kind)
{
    // remove() edits in place, hence the copy.
    QString out = kind;
    return out.remove(QStringLiteral("Annotation"));
}

QString spacedKind(const QString &kind)
{
    return shortKind(kind).replace(QLatin1Char('_'), QLatin1Char(' '));
}

} // namespace MarkupKinds

namespace MarkupKinds {

QString tintedChipStyle(const QColor &color)
{
    // Only the fill is translucent; the border keeps the full colour. For 0xFF2196F3 the fill
    // becomes "#592196f3".
    QColor fill = color;
    fill.setAlphaF(0.35f);
    return QStringLiteral("QPushButton:checked, QPushButton:checked:hover { background-color: %1;"
                          " border-color: %2; }")
        .arg(fill.name(QColor::HexArgb), color.name());
}

} // namespace MarkupKinds
