#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class ComparisonWorkspace;
class PdfViewerController;
#include <QDialog>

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

    explicit WorkspaceSaving(ComparisonWorkspace *workspace);
    ~WorkspaceSaving() override;

    // Asks both controllers for their documents and writes them over the two files: both
    // documents first, then the writes, first file before second. When both panels show one
    // file, the second document is asked for only after the first was written, so it is built
    // on top of the first's markups. `done(ok)` runs afterwards while the workspace lives.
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
    void finishSave(bool ok, const QString &error);
    void cleared(int count, const QString &message);
    bool stillShown() const;

    ComparisonWorkspace *workspace_;
    quint64 firstSaved_ = 0;
    quint64 secondSaved_ = 0;
    bool saving_ = false;
    bool closeAllowed_ = false;
    std::function<void(bool)> saveDone_;
    QPointer<QDialog> prompt_;
    QPointer<QWidget> watchedWindow_;
};
