#pragma once

#include "platform/common/saved_file.h"
#include "platform/diff/difference_markups.h"
#include "platform/diff/reviewed_copies.h"

#include <QColor>
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class FileChooser;
class PdfViewerController;
class PreferencesStore;
class QWidget;
class WorkspaceDifferences;

// The comparison written into the documents: "Mark differences in both files" adds one markup
// per difference to both panels' documents through their controllers, as unsaved edits that
// Save Annotations writes (or leaving discards); "Save reviewed copies" writes NAME-reviewed.pdf
// copies of both files with those markups and leaves the files themselves alone. Both wait for
// a comparison to finish, starting it when nobody has yet.
class DifferenceReview : public QObject
{
    Q_OBJECT
public:
    // More markups than this are added only after the user agreed.
    static constexpr int AskAbove = 500;
    static constexpr int AddedMessageMilliseconds = 5000;
    static constexpr int CopiesMessageMilliseconds = 4000;
    // The chip beside the differences switch shows the progress after this.
    static constexpr int ComparingMessageMilliseconds = 3000;
    // What saveReviewedCopiesTo() reports when the user chose not to write.
    static inline const QString Cancelled = QStringLiteral("cancelled");

    // Where the colours are kept in the preferences (as #rrggbb).
    static inline const QString DeletedColorKey = QStringLiteral("differenceMarkups/deletedColor");
    static inline const QString ChangedColorKey = QStringLiteral("differenceMarkups/changedColor");
    static inline const QString InsertedColorKey =
        QStringLiteral("differenceMarkups/insertedColor");

    struct Colors
    {
        QColor deleted = QColor::fromRgba(tandrel::diff::DifferenceMarkupStyle::DefaultDeleted);
        QColor changed = QColor::fromRgba(tandrel::diff::DifferenceMarkupStyle::DefaultChanged);
        QColor inserted = QColor::fromRgba(tandrel::diff::DifferenceMarkupStyle::DefaultInserted);
    };

    // `page` shows the messages and dialogs. The colours are kept in `preferences` when given;
    // `chooser` asks for the folder of the reviewed copies.
    DifferenceReview(QWidget *page, WorkspaceDifferences *differences, PdfViewerController *first,
                     PdfViewerController *second, std::shared_ptr<PreferencesStore> preferences,
                     std::shared_ptr<FileChooser> chooser, tandrel::FileWriter write,
                     QObject *parent = nullptr);

    // The style of the markups in the current language, with `colors`.
    static tandrel::diff::DifferenceMarkupStyle markupStyle(const Colors &colors);
    // "report.pdf" → "report-reviewed.pdf" (the folder dropped).
    static QString reviewedName(const QString &file);

    const Colors &colors() const { return colors_; }
    // Kept in the preferences, when there are any.
    void setColors(const Colors &colors);

    // Adds the markups (asking first above AskAbove); `done(added)` runs once they are in the
    // documents' collections, with 0 when nothing was added (cancelled, nothing to mark). A
    // request while one is on its way is ignored.
    void markDifferences(std::function<void(int added)> done = {});
    // Asks for a folder (the first file's by default), then saveReviewedCopiesTo().
    void saveReviewedCopies();
    // Writes both copies into `folder`. A copy never goes over either open file; a file already
    // there is replaced only when the user says so in the question, which also offers free
    // names. `done(error)` with an empty error on success, `Cancelled` when nothing was written
    // by choice.
    void saveReviewedCopiesTo(const QString &folder,
                              std::function<void(const QString &error)> done = {});
    // The colours dialog.
    void chooseColors();

    // The question shown before adding many markups or replacing files, while it is open
    // (tests answer it).
    QDialog *prompt() const { return prompt_; }

private:
    // Runs `action` once the comparison finished (at once when it has), or `failed` when it
    // failed (the workspace shows why).
    void whenCompared(std::function<void()> action, std::function<void()> failed = {});
    QDialog *askBeforeReplacing(const tandrel::diff::ReviewedCopyPlan &plan,
                                const tandrel::diff::ReviewedCopyPlan &free,
                                std::function<void()> replace, std::function<void()> rename);
    // Without `replaceAgreed`, a file at either path (come since the plan) is left alone and
    // nothing is written.
    void writeReviewedCopies(const QString &firstPath, const QString &secondPath,
                             bool replaceAgreed, std::function<void(const QString &error)> done);
    void addMarkups(const tandrel::diff::DifferenceMarkups &markups, std::function<void(int)> done);

    QWidget *page_;
    QPointer<WorkspaceDifferences> differences_;
    QPointer<PdfViewerController> first_;
    QPointer<PdfViewerController> second_;
    std::shared_ptr<PreferencesStore> preferences_;
    std::shared_ptr<FileChooser> chooser_;
    tandrel::FileWriter write_;
    Colors colors_;
    QPointer<QDialog> prompt_;
    bool marking_ = false; // from the request until the markups are in (or not added)
};
