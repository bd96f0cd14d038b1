#pragma once

#include "platform/pdfviewer/pdf_viewer_controller.h"

#include <QColor>
#include <QString>
#include <QStringList>

// The three markup kinds as the workspace's dialogs name them ("Highlight", "Underline",
// "Strikethrough": fixed identifiers, shown untranslated in messages), their labels and
// colours, and the texts derived from a viewer annotation's kind identifier.
namespace MarkupKinds {

inline constexpr char Highlight[] = "Highlight";
inline constexpr char Underline[] = "Underline";
inline constexpr char Strikethrough[] = "Strikethrough";

// The three identifiers in the order the dialogs show them.
QStringList identifiers();
// The identifier's label in the current language.
QString label(const QString &identifier);
// The colour that tints the identifier's chip and preview in the save dialog.
QColor dialogColor(const QString &identifier);
// The controller's colour entry for new markups of that kind (Highlight for an unknown one).
PdfViewerController::MarkupSettings &settings(PdfViewerController &controller,
                                              const QString &identifier);

// The longest selection the save dialog shows unchanged, in UTF-16 code units.
inline constexpr int PreviewLimit = 150;
// `text`, or its first PreviewLimit units followed by "..."; a surrogate pair that would be
// split at the cut is left out whole.
QString preview(const QString &text);

// A viewer annotation's kind identifier with every "Annotation" removed ("Highlight").
QString shortKind(const QString &kind);
// The same with every "_" as a blank.
QString spacedKind(const QString &kind);

} // namespace MarkupKinds

namespace MarkupKinds {
// Style of a chip that is tinted with `color` while it is selected.
QString tintedChipStyle(const QColor &color);
} // namespace MarkupKinds
