// The workspace's markup and annotation-panel operations: the remembered selection, the text
// of added markups, the save, colour, edit and delete dialogs, and navigation from the panel.
#include "app/compare/markups/annotation_color_dialog.h"
#include "app/compare/markups/edit_annotation_dialog.h"
#include "app/compare/markups/save_annotation_dialog.h"
#include "app/compare/workspace/comparison_workspace.h"
#include "app/compare/workspace/workspace_sync.h"
#include "app/core/app_strings.h"
#include "platform/pdfviewer/pdf_viewer_annotation.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/toolkit/floating_action_button.h"
#include "platform/toolkit/material_dialog.h"
#include "platform/toolkit/message_overlay.h"
#include "platform/toolkit/plain_text.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr QRgb DeleteColor = 0xFFF44336;
constexpr int EditFailedMessageMilliseconds = 3000;

QString editFailedText(PdfViewerController::EditFailure failure, int count)
{
    using Failure = PdfViewerController::EditFailure;
    switch (failure) {
    case Failure::Markup:
        return AppStrings::markupNotAddedError();
    case Failure::Recolour:
        return AppStrings::markupNotRecolouredError();
    case Failure::Retext:
        return AppStrings::markupTextNotChangedError();
    case Failure::Delete:
        return AppStrings::markupNotDeletedError();
    case Failure::Replay:
        break;
    }
    return AppStrings::editsNotReplayedError(count);
}
} // namespace

void ComparisonWorkspace::connectAnnotations()
{
    annotationPanel_->setDocuments(firstController_.get(), firstName_, secondController_.get(),
                                   secondName_);
    connect(annotationPanel_, &AnnotationPanel::refreshRequested, this,
            &ComparisonWorkspace::refresh);
    connect(annotationPanel_, &AnnotationPanel::navigateRequested, this,
            &ComparisonWorkspace::navigateToAnnotation);
    connect(annotationPanel_, &AnnotationPanel::deleteRequested, this,
            &ComparisonWorkspace::confirmDeleteAnnotation);
    // The list follows the collections also when the viewer changes them on its own (the
    // file's annotations arriving after the pages, a reload after an outside write).
    for (PdfViewerController *controller : {firstController_.get(), secondController_.get()}) {
        connect(controller, &PdfViewerController::annotationsChanged, annotationPanel_, [this] {
            if (state_.showAnnotationPanel)
                annotationPanel_->refresh();
        });
        // A selected annotation deleted from the list or cleared takes its Edit button along.
        connect(controller, &PdfViewerController::annotationsChanged, this, [this] {
            if (state_.selectedAnnotation && !state_.selectedAnnotation->isAttached())
                rememberSelectedAnnotation(nullptr, nullptr);
        });
        // The log alone would leave the user believing the edit is in the document.
        connect(controller, &PdfViewerController::editFailed, this,
                [this](PdfViewerController::EditFailure failure, int count) {
                    MessageOverlay::show(this, editFailedText(failure, count),
                                         QColor::fromRgba(MessageOverlay::Red),
                                         EditFailedMessageMilliseconds);
                });
    }
    // A markup is created with the remembered selection's text, in the same step as the
    // markup itself: set afterwards, a save in between would write it without.
    for (PdfViewerController *controller : {firstController_.get(), secondController_.get()})
        controller->setMarkupTextSource([this] { return state_.selectedText.value_or(QString()); });
    connect(saveButton_, &QPushButton::clicked, this,
            &ComparisonWorkspace::openSaveAnnotationDialog);
    connect(editButton_, &QPushButton::clicked, this,
            &ComparisonWorkspace::openEditAnnotationDialog);
    connect(annotationColors_, &QToolButton::clicked, this,
            &ComparisonWorkspace::openAnnotationColorDialog);
}

void ComparisonWorkspace::rememberSelection(bool first, const QString &text)
{
    // A selection cleared in a viewer (Escape, a click beside it) leaves the remembered one and
    // its Save Annotation button: the user may still save it. A markup made from it ends it
    // (see connectPanel).
    if (text.isEmpty())
        return;
    selectionInFirst_ = first;
    state_.selectedText = text;
    state_.selectedTextDocumentName = first ? firstName_ : secondName_;
    state_.selectedTextPage =
        first ? sync_->state().firstCurrentPage : sync_->state().secondCurrentPage;
    refresh();
}

void ComparisonWorkspace::forgetSelection()
{
    state_.selectedText.reset();
    state_.selectedTextDocumentName.reset();
    state_.selectedTextPage.reset();
    refresh();
}

void ComparisonWorkspace::handleAnnotationAdded(
    const std::shared_ptr<PdfViewerAnnotation> &annotation)
{
    // The markup came with the remembered selection's text (see connectAnnotations).
    if (!annotation)
        return;
    refresh();
}

void ComparisonWorkspace::openSaveAnnotationDialog()
{
    if (!state_.selectedText || !state_.selectedTextDocumentName || !state_.selectedTextPage)
        return;
    auto *dialog = new SaveAnnotationDialog(*state_.selectedTextDocumentName,
                                            *state_.selectedTextPage, *state_.selectedText, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(
        dialog, &SaveAnnotationDialog::saveRequested, this, [this, dialog](const QString &kind) {
            forgetSelection();
            dialog->accept();
            MessageOverlay::show(this, AppStrings::markupSaved(kind),
                                 QColor::fromRgba(MessageOverlay::Green),
                                 MarkupSavedMessageMilliseconds, QStringLiteral("check_circle"));
        });
    dialog->open();
}

void ComparisonWorkspace::openAnnotationColorDialog()
{
    auto *dialog = new AnnotationColorDialog(firstController_.get(), secondController_.get(),
                                             firstName_, secondName_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void ComparisonWorkspace::rememberSelectedAnnotation(
    PdfViewerController *controller, std::shared_ptr<PdfViewerAnnotation> annotation)
{
    state_.selectedAnnotation = std::move(annotation);
    state_.selectedAnnotationController = controller;
    refresh();
}

void ComparisonWorkspace::navigateToAnnotation(const AnnotationPanel::Row &row)
{
    if (!row.controller)
        return;
    row.controller->view().jumpToPage(row.page);
    MessageOverlay::show(this, AppStrings::navigatedToPage(row.page),
                         QColor::fromRgba(MessageOverlay::Blue), NavigatedMessageMilliseconds);
}

void ComparisonWorkspace::confirmDeleteAnnotation(const AnnotationPanel::Row &row)
{
    auto *dialog = new MaterialDialog(this, QStringLiteral("deleteAnnotationDialog"),
                                      AppStrings::deleteAnnotationTitle());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // On a card, as the workspace's other questions are.
    dialog->setProperty("card", true);
    dialog->setMinimumWidth(380);
    // The kind is the PDF's own /Subtype: shown as written, never as markup.
    QLabel *question =
        PlainText::label(AppStrings::deleteAnnotationQuestion(row.annotation->kind()), dialog);
    question->setObjectName(QStringLiteral("deleteQuestion"));
    question->setWordWrap(true);
    dialog->body()->addWidget(question);
    dialog->addCancelButton(AppStrings::cancel());
    QPushButton *remove =
        dialog->addButton(QStringLiteral("deleteButton"), AppStrings::deleteButton(),
                          MaterialDialog::ButtonLook::Filled);
    remove->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; }")
                              .arg(QColor::fromRgba(DeleteColor).name()));
    dialog->setDefaultButton(remove);

    connect(remove, &QPushButton::clicked, this, [this, dialog, row] {
        if (row.controller)
            row.controller->removeAnnotation(row.annotation);
        dialog->accept();
        refresh();
        MessageOverlay::show(this, AppStrings::annotationDeleted(),
                             QColor::fromRgba(MessageOverlay::Green), DeletedMessageMilliseconds);
    });
    dialog->ask();
}

void ComparisonWorkspace::openEditAnnotationDialog()
{
    if (!state_.selectedAnnotation || !state_.selectedAnnotationController)
        return;
    auto *dialog = new EditAnnotationDialog(
        EditAnnotationDialog::startingColor(state_.selectedAnnotation.get()), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto endEdit = [this] {
        state_.selectedAnnotation.reset();
        state_.selectedAnnotationController = nullptr;
        refresh();
    };
    connect(dialog, &EditAnnotationDialog::cancelRequested, this, [dialog, endEdit] {
        endEdit();
        dialog->reject();
    });
    connect(dialog, &EditAnnotationDialog::saveRequested, this,
            [this, dialog, endEdit](const QColor &color) {
                const auto annotation = state_.selectedAnnotation;
                endEdit();
                dialog->accept();
                // Deleted while the dialog was open: nothing was edited, and the user hears so.
                if (!annotation || !annotation->isAttached()) {
                    MessageOverlay::show(this, AppStrings::annotationGoneError(),
                                         QColor::fromRgba(MessageOverlay::Red),
                                         EditFailedMessageMilliseconds);
                    return;
                }
                annotation->setColor(color);
                MessageOverlay::show(this, AppStrings::annotationEdited(),
                                     QColor::fromRgba(MessageOverlay::Green),
                                     EditedMessageMilliseconds);
            });
    dialog->open();
}
