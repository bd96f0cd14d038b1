#pragma once

#include <QPointer>
#include <QWidget>

class QAction;
class QToolButton;
class WorkspaceDifferences;
class WorkspaceSync;

// The workspace top bar's comparison actions: the Differences switch with the count (or the
// progress while comparing) that, once on, opens and closes the list of differences; Previous
// and Next Difference and Hide Differences while it is on, and a menu of the rarer choices (how
// the scroll sync aligns the panels).
class DifferencesBar : public QWidget
{
    Q_OBJECT
public:
    DifferencesBar(WorkspaceDifferences *differences, WorkspaceSync *sync,
                   QWidget *parent = nullptr);

    QToolButton *toggleButton() const { return toggle_; }
    QToolButton *previousButton() const { return previous_; }
    QToolButton *nextButton() const { return next_; }
    QToolButton *hideButton() const { return hide_; }
    QAction *alignByPageAction() const { return byPage_; }
    QAction *alignByContentAction() const { return byContent_; }
    // The comparison written into the files; the workspace connects them.
    QAction *markDifferencesAction() const { return markDifferences_; }
    QAction *saveReviewedCopiesAction() const { return saveReviewedCopies_; }
    QAction *markupColorsAction() const { return markupColors_; }

    // Whether the list of differences is open (the switch's tooltip says what a click does).
    void setListShown(bool shown);
    // Which differences are shown: the words', the changed areas', both.
    QAction *showWordsAction() const { return showWords_; }
    QAction *showAreasAction() const { return showAreas_; }
    QAction *showBothAction() const { return showBoth_; }

    // Rebuilds texts, icons and enabled states from the differences and the sync.
    void refresh();

Q_SIGNALS:
    // The switch was clicked while the differences are shown: open or close their list.
    void listToggled();

private:
    // The workspace owns the differences and may drop them before this bar.
    QPointer<WorkspaceDifferences> differences_;
    WorkspaceSync *sync_;
    QToolButton *toggle_;
    QToolButton *previous_;
    QToolButton *next_;
    QToolButton *hide_;
    QToolButton *more_;
    QAction *byPage_;
    QAction *byContent_;
    bool listShown_ = false;
    QAction *markDifferences_;
    QAction *saveReviewedCopies_;
    QAction *markupColors_;
    QAction *showWords_;
    QAction *showAreas_;
    QAction *showBoth_;
};
