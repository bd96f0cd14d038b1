#pragma once

#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

struct PickedFile
{
    QString path; // full path
    QString name; // file name without folder
};

// The file chooser: picks one file with an extension filter. `done` receives the
// picked files (empty when the user cancelled) or, on failure, an error text.
class FileChooser
{
public:
    struct Result
    {
        QList<PickedFile> files;
        QString error; // set when choosing failed
    };
    using Done = std::function<void(const Result &)>;

    virtual ~FileChooser() = default;
    virtual void pickFile(QWidget *parent, const QStringList &extensions, Done done) = 0;
    // Picks a folder, starting in `start`, under the title `title`; `done` receives its path,
    // empty when the user cancelled. A chooser that has no folders answers empty.
    using FolderDone = std::function<void(const QString &folder)>;
    virtual void pickFolder(QWidget *parent, const QString &title, const QString &start,
                            FolderDone done)
    {
        (void)parent;
        (void)title;
        (void)start;
        done({});
    }
};

// The desktop's own dialog (through Qt's platform integration).
class DialogFileChooser : public FileChooser
{
public:
    void pickFile(QWidget *parent, const QStringList &extensions, Done done) override;
    void pickFolder(QWidget *parent, const QString &title, const QString &start,
                    FolderDone done) override;

    // Marks the pop-up lists of the dialog's completers (popup="true") for the style.
    static void markCompletionPopups(QWidget *dialog);
};
