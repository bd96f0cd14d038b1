#pragma once

#include <QPointer>
#include <QWidget>

class QAction;
class QToolButton;
class WorkspaceDifferences;
class WorkspaceSync;

// The workspace top bar's comparison actions: the Differences switch with the count (or the
// progress while comparing), Previous and Next Difference while it is on, and a menu of the
// rarer choices (how the scroll sync aligns the panels).
class DifferencesBar : public QWidget
{
    Q_OBJECT
public:
    DifferencesBar(WorkspaceDifferences *differences, WorkspaceSync *sync,
                   QWidget *parent = nullptr);

    QToolButton *toggleButton() const { return toggle_; }
    QToolButton *previousButton() const { return previous_; }
    QToolButton *nextButton() const { return next_; }
    QAction *alignByPageAction() const { return byPage_; }
    QAction *alignByContentAction() const { return byContent_; }
    // Which differences are shown: the words', the changed areas', both.
    QAction *showWordsAction() const { return showWords_; }
    QAction *showAreasAction() const { return showAreas_; }
    QAction *showBothAction() const { return showBoth_; }

    // Rebuilds texts, icons and enabled states from the differences and the sync.
    void refresh();

private:
    // The workspace owns the differences and may drop them before this bar.
    QPointer<WorkspaceDifferences> differences_;
    WorkspaceSync *sync_;
    QToolButton *toggle_;
    QToolButton *previous_;
    QToolButton *next_;
    QToolButton *more_;
    QAction *byPage_;
    QAction *byContent_;
    QAction *showWords_;
    QAction *showAreas_;
    QAction *showBoth_;
};
