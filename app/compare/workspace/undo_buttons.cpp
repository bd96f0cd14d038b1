/*
 * Ties a page's two buttons and three key shortcuts to whichever document is current at the moment
 * of use. The target function is asked again on every undo, redo and refresh, so no controller is
 * stored here. The constructor sets neither icons nor tooltips nor the enabled state; that is done
 * by refresh(), which has to run once at the start and again when the target, palette or language
 * changes.
 */
#include "app/compare/workspace/undo_buttons.h"

#include "app/core/app_strings.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/toolkit/material_icon.h"
#include "platform/toolkit/tool_buttons.h"

#include <QKeySequence>
#include <QShortcut>
#include <QToolButton>

UndoButtons::UndoButtons(QWidget *page, std::function<PdfViewerController *()> target)
    : QObject(page), page_(page), target_(std::move(target)),
      undo_(makeIconButton(page, QStringLiteral("undoButton"))),
      redo_(makeIconButton(page, QStringLiteral("redoButton")))
{
    // Buttons and shortcuts end in the same two slots, but a shortcut does not pass through its
    // button, so it still reaches the controller while the button is disabled.
    connect(undo_, &QToolButton::clicked, this, &UndoButtons::undo);
    connect(redo_, &QToolButton::clicked, this, &UndoButtons::redo);
    auto add = [this, page](const QKeySequence &keys, void (UndoButtons::*action)()) {
        auto *shortcut = new QShortcut(keys, page);
        // Anywhere in the window while the page is shown; a text field with the focus keeps
        // the keys for its own text (Qt gives them to the focused editor first).
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_Z), &UndoButtons::undo);
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &UndoButtons::redo);
    add(QKeySequence(Qt::CTRL | Qt::Key_Y), &UndoButtons::redo);
}

void UndoButtons::watch(PdfViewerController *controller)
{
    // Calls for several controllers add up. The signal's sender does not matter: refresh() asks
    // the target function, so a change in the other panel just shows the current target's state
    // again.
    connect(controller, &PdfViewerController::undoStateChanged, this, &UndoButtons::refresh);
}

void UndoButtons::refresh()
{
    // The pointer is null once the page is destroyed, and a late signal would otherwise use its
    // palette.
    if (!page_)
        return;
    const QColor onSurface = page_->palette().color(QPalette::WindowText);
    const QColor disabled = page_->palette().color(QPalette::Disabled, QPalette::WindowText);
    undo_->setIcon(MaterialIcon::icon(QStringLiteral("undo"), onSurface, disabled));
    redo_->setIcon(MaterialIcon::icon(QStringLiteral("redo"), onSurface, disabled));
    const QString undoKeys = QKeySequence(Qt::CTRL | Qt::Key_Z).toString(QKeySequence::NativeText);
    const QString redoKeys =
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z).toString(QKeySequence::NativeText);
    undo_->setToolTip(QStringLiteral("%1 (%2)").arg(AppStrings::undoEdit(), undoKeys));
    redo_->setToolTip(QStringLiteral("%1 (%2)").arg(AppStrings::redoEdit(), redoKeys));
    undo_->setAccessibleName(AppStrings::undoEdit());
    redo_->setAccessibleName(AppStrings::redoEdit());
    // No target function, or one that returns null, turns both buttons off.
    PdfViewerController *c = target_ ? target_() : nullptr;
    undo_->setEnabled(c && c->canUndo());
    redo_->setEnabled(c && c->canRedo());
}

void UndoButtons::undo()
{
    if (PdfViewerController *c = target_ ? target_() : nullptr)
        c->undo();
}

void UndoButtons::redo()
{
    if (PdfViewerController *c = target_ ? target_() : nullptr)
        c->redo();
}
