#pragma once

#include <QFrame>
#include <QPointer>

class DifferencesListModel;
class QLabel;
class QListView;
class QToolButton;
class WorkspaceDifferences;

// The side panel that lists the differences: a summary line with the counts, then one row per
// difference; a click or Enter on a row brings both panels to it, and the row of the current
// difference stays selected as F3 and Shift+F3 step. It follows the differences as they are
// found, and a model/view list keeps it light on thousands of rows.
class DifferencesPanel : public QFrame
{
    Q_OBJECT
public:
    explicit DifferencesPanel(WorkspaceDifferences *differences, QWidget *parent = nullptr);

    DifferencesListModel *model() const { return model_; }
    QListView *list() const { return list_; }
    QLabel *summaryLabel() const { return summary_; }

    // Rebuilds texts from the differences; the rows follow the list of differences.
    void refresh();

Q_SIGNALS:
    void closeRequested();

private:
    void followCurrent();

    QPointer<WorkspaceDifferences> differences_;
    DifferencesListModel *model_;
    QLabel *icon_;
    QLabel *title_;
    QToolButton *close_;
    QLabel *summary_;
    QListView *list_;
    QLabel *empty_;
    int shownCurrent_ = -1; // the row last scrolled to; -1 after a reset
};
