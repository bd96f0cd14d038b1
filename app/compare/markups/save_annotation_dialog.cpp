/*
 * Shows the selected text tinted in the colour of the markup kind to be saved, and reports the
 * kind when Save is clicked. kind_ is the single state behind the view: a chip click reaches
 * setKind(), which stores the kind, and refresh() then updates the chips and the preview box
 * together. The dialog neither creates the markup nor closes itself on Save.
 */
#include "app/compare/markups/save_annotation_dialog.h"

#include "app/compare/markups/markup_kind_chips.h"
#include "app/compare/markups/markup_kinds.h"
#include "app/core/app_strings.h"
#include "platform/toolkit/line_limited_label.h"
#include "platform/toolkit/text_styles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int PreviewLines = 6;

// The source line holds the file name: shown as written, never as markup.
QLabel *boldLabel(const QString &text, QWidget *parent)
{
    QLabel *label = makeBoldLabel(text, parent);
    label->setWordWrap(true);
    return label;
}
} // namespace

// Starts with Highlight. The preview frame and label are created without a parent and get one when
// they are added to their layouts. refresh() comes last because it uses chips_, which is set only
// in the body.
SaveAnnotationDialog::SaveAnnotationDialog(const QString &document, int page, const QString &text,
                                           QWidget *parent)
    : MaterialDialog(parent, QStringLiteral("saveAnnotationDialog"), AppStrings::saveAnnotation()),
      kind_(QLatin1String(MarkupKinds::Highlight)), previewBox_(new QFrame),
      preview_(new LineLimitedLabel(PreviewLines))
{
    setMinimumWidth(420);

    QVBoxLayout *column = scrollingBody();
    QWidget *content = column->parentWidget();
    QLabel *source = boldLabel(AppStrings::saveAnnotationSource(document, page), content);
    source->setObjectName(QStringLiteral("sourceLine"));
    column->addWidget(source);
    column->addWidget(boldLabel(AppStrings::typeLabel(), content));

    chips_ = new MarkupKindChips(MarkupKindChips::Look::Tinted, content);
    connect(chips_, &MarkupKindChips::kindChosen, this, &SaveAnnotationDialog::setKind);
    column->addWidget(chips_);

    previewBox_->setObjectName(QStringLiteral("previewBox"));
    preview_->setObjectName(QStringLiteral("preview"));
    // The text is shortened twice: here to PreviewLimit units, then by the label to PreviewLines
    // lines. previewText() returns the result of the first step.
    preview_->setFullText(MarkupKinds::preview(text));
    auto *box = new QVBoxLayout(previewBox_);
    box->setContentsMargins(12, 12, 12, 12);
    box->addWidget(preview_);
    column->addWidget(previewBox_);
    column->addStretch(1);

    scrollArea()->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);

    addCancelButton(AppStrings::cancel());
    QPushButton *save =
        addButton(QStringLiteral("saveButton"), AppStrings::save(), ButtonLook::Filled);
    setDefaultButton(save);
    connect(save, &QPushButton::clicked, this, [this] { Q_EMIT saveRequested(kind_); });
    refresh();
}

// The kind is stored unchecked and is what Save emits, so pass one of the MarkupKinds identifiers.
void SaveAnnotationDialog::setKind(const QString &kind)
{
    kind_ = kind;
    refresh();
}

QString SaveAnnotationDialog::previewText() const
{
    return preview_->fullText();
}

void SaveAnnotationDialog::refresh()
{
    chips_->setChecked(kind_);
    const QColor color = MarkupKinds::dialogColor(kind_);
    // A faint fill under a border in the full colour; Highlight gives "#26ffeb3b" and "#ffeb3b".
    QColor fill = color;
    fill.setAlphaF(0.15f);
    previewBox_->setStyleSheet(
        QStringLiteral("QFrame#previewBox { background-color: %1; border: 1px solid %2;"
                       " border-radius: 8px; }")
            .arg(fill.name(QColor::HexArgb), color.name()));
}
