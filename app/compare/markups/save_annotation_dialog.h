#pragma once

#include "platform/toolkit/material_dialog.h"

class LineLimitedLabel;
class MarkupKindChips;
class QFrame;
class QLabel;
class QPushButton;

// Confirms the remembered selection as a markup of a chosen kind: the source line, the kind
// chips and a preview of the text tinted in the kind's colour. Save emits saveRequested with
// the kind's identifier; the workspace ends the selection and closes the dialog.
class SaveAnnotationDialog : public MaterialDialog
{
    Q_OBJECT
public:
    SaveAnnotationDialog(const QString &document, int page, const QString &text,
                         QWidget *parent = nullptr);

    // "Highlight", "Underline" or "Strikethrough".
    QString kind() const { return kind_; }
    void setKind(const QString &kind);
    // The preview's whole text (before it is cut to six lines).
    QString previewText() const;

Q_SIGNALS:
    void saveRequested(const QString &kind);

private:
    void refresh();

    QString kind_;
    MarkupKindChips *chips_;
    QFrame *previewBox_;
    LineLimitedLabel *preview_;
};
