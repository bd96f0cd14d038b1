/*
 * Shows file and folder dialogs without blocking and reports the choice through a callback. Both
 * pick functions build a window-modal dialog that deletes itself on closing, connect its chosen
 * and rejected signals, then open it and return; the answer normally comes later, from the event
 * loop. Cancelling is reported too, with an empty result or path.
 */
#include "platform/services/file_chooser.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>

void DialogFileChooser::markCompletionPopups(QWidget *dialog)
{
    // The completion list is a window of its own: the style gives it a solid background.
    for (QCompleter *completer : dialog->findChildren<QCompleter *>())
        if (QAbstractItemView *popup = completer->popup())
            popup->setProperty("popup", true);
}

void DialogFileChooser::pickFile(QWidget *parent, const QStringList &extensions, Done done)
{
    QStringList patterns;
    for (const QString &ext : extensions)
        patterns << QStringLiteral("*.") + ext;
    auto *dialog = new QFileDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // The extensions pdf and PDF give the filter "PDF (*.pdf *.PDF)".
    dialog->setNameFilter(QStringLiteral("PDF (%1)").arg(patterns.join(QLatin1Char(' '))));
    dialog->setWindowModality(Qt::WindowModal);
    // Exactly one answer reaches `done`, whether a file was chosen or not.
    auto answered = std::make_shared<bool>(false);
    // Each handler holds its own copies of what it captures, so the flag sits behind a shared
    // pointer for one handler to see what the other has set.
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [done, answered](const QString &path) {
                         *answered = true;
                         done(Result{{PickedFile{path, QFileInfo(path).fileName()}}, {}});
                     });
    QObject::connect(dialog, &QFileDialog::rejected, dialog, [done, answered] {
        if (!*answered) {
            *answered = true;
            done(Result{});
        }
    });
    dialog->open();
    markCompletionPopups(dialog); // Qt's own dialog has made its widgets by now
}

void DialogFileChooser::pickFolder(QWidget *parent, const QString &title, const QString &start,
                                   FolderDone done)
{
    auto *dialog = new QFileDialog(parent, title, start);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    // Takes effect only together with the Directory mode set above.
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setWindowModality(Qt::WindowModal);
    auto answered = std::make_shared<bool>(false);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [done, answered](const QString &path) {
                         *answered = true;
                         done(path);
                     });
    QObject::connect(dialog, &QFileDialog::rejected, dialog, [done, answered] {
        if (!*answered) {
            *answered = true;
            // An empty path tells the caller that no folder was chosen.
            done({});
        }
    });
    dialog->open();
    // Comes after open() for the same reason as in pickFile(): the search finds only completers
    // that already exist.
    markCompletionPopups(dialog);
}
