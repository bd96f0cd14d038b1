#pragma once

#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

class FindController;
class SettingsScope;
class PdfViewer;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;

// The find bar of a screen: one query for one or more viewers (the workspace searches both
// documents), each viewer with its own hits and count. Enter and Shift+Enter step through
// the hits, Escape closes the bar and removes the tints. Hidden until open() (Ctrl+F).
class FindBar : public QWidget
{
    Q_OBJECT
public:
    // Follows the interface language of `settings` (the dotted and dotless i), when given.
    explicit FindBar(const SettingsScope &settings, QWidget *parent = nullptr);
    ~FindBar() override;

    // Searches `viewer` too; `title` names its count when the bar searches several viewers.
    void addViewer(PdfViewer *viewer, const QString &title = {});
    // Installs Ctrl+F on `screen` to open the bar.
    void installShortcut(QWidget *screen);
    // The time from the last keystroke to the search; 0 searches at once.
    void setTypingDelay(int milliseconds);

    void open();
    void close();
    void findNext();
    void findPrevious();

    QLineEdit *field() const { return field_; }
    QToolButton *matchCaseButton() const { return matchCase_; }
    FindController *finder(int index) const;
    // The count as shown, one line per viewer.
    QString countText() const;

    // Drawn over every hit, and over the current one.
    static QColor hitColor();
    static QColor currentHitColor();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Target
    {
        QPointer<PdfViewer> viewer;
        FindController *finder = nullptr;
        QString title;
    };
    void search();
    void refresh();
    QString countOf(const Target &target) const;

    QLineEdit *field_;
    QToolButton *matchCase_;
    QToolButton *previous_;
    QToolButton *next_;
    QToolButton *close_;
    QLabel *count_;
    QTimer *typing_;
    QVector<Target> targets_;
};
