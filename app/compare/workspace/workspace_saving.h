#pragma once

#include "platform/pdfviewer/pdf_viewer_controller.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>
#include <memory>

// "Save Annotations" and "Clear Annotations" of the workspace, and the guard that asks before
// unsaved markups would be dropped by leaving it (back, closing the window, quitting).
class WorkspaceSaving : public QObject
{
    Q_OBJECT
public:
    static constexpr int SavingMessageMilliseconds = 2000;
    static constexpr int SavedMessageMilliseconds = 3000;
    static constexpr int ErrorMessageMilliseconds = 3000;
    static constexpr int ClearedMessageMilliseconds = 4000;
    static constexpr QRgb DefaultMessageColor = 0xFF323232;

    // One panel: its controller, the file it shows and the name the clear dialog gives it.
    struct Document
    {
        PdfViewerController *controller = nullptr;
        QString file;
        QString name;
    };

    // `page` is the workspace: messages and dialogs appear over it, and leaving it (or closing
    // its window) asks first. `write` replaces a file atomically; `refresh` rebuilds the page
    // after clearing.
    WorkspaceSaving(QWidget *page, Document first, Document second, tandrel::FileWriter write,
                    std::function<void()> refresh);
    ~WorkspaceSaving() override;

    // Writes both documents over their files in one transaction on their queues
    // (tandrel::pdfviewer::saveDocuments(): the order of its steps and what a failure leaves
    // behind are told there). An edit or a comment made during the save runs after it. A save
    // asked for while one runs follows it. `done(ok)` runs afterwards while this object lives.
    void saveAnnotatedDocuments(std::function<void(bool ok)> done = {});

    // Opens the ClearAnnotationsDialog.
    void clearAnnotations();
    // Remove every annotation of one controller or both; return the counts taken before.
    int clearFirst();
    int clearSecond();
    int clearBoth();

    // Markups added, recoloured or removed in either panel and not yet written.
    bool hasUnsavedChanges() const;
    // Runs `leave` at once when nothing is unsaved; otherwise asks Save / Discard / Cancel.
    void requestLeave(std::function<void()> leave);
    // The prompt while it is open (tests press its buttons).
    QDialog *leavePrompt() const { return prompt_; }
    bool isSaving() const { return saving_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startSave(std::function<void(bool)> done);
    void finishSave(bool ok, const QString &error);
    void cleared(int count, const QString &message);
    bool stillShown() const;

    QWidget *page_;
    Document first_;
    Document second_;
    tandrel::FileWriter write_;
    std::function<void()> refresh_;
    std::deque<std::function<void(bool)>> waitingSaves_;
    // The revisions the last writes of each file saved.
    quint64 firstSaved_ = 0;
    quint64 secondSaved_ = 0;
    bool saving_ = false;
    bool closeAllowed_ = false;
    std::function<void(bool)> saveDone_;
    QPointer<QDialog> prompt_;
    QPointer<QWidget> watchedWindow_;
};
