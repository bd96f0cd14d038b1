#pragma once

#include "app/compare/markups/annotation_panel.h"
#include "app/compare/workspace/compare_services.h"
#include "app/compare/workspace/workspace_place.h"

#include <QDialog>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class AppearanceButton;
class FindBar;
class DifferencesBar;
class DifferenceHover;
class DifferencesPanel;
class DifferencesStrip;
class QHBoxLayout;
class OverlayView;
class FloatingActionButton;
class PdfViewer;
class PdfViewerAnnotation;
class PdfViewerController;
class QLabel;
class QPushButton;
class QToolButton;
class UndoButtons;
class TopBar;
class WorkspaceDivider;
class WorkspacePanel;
class WorkspaceComments;
class WorkspaceDifferences;
class DifferenceReview;
class WorkspaceSaving;
class WorkspaceSync;
class OutlinePanel;
class ZoomIndicator;

// Two PDF documents side by side: a top bar of synchronisation, zoom and annotation
// actions, a header with both names, the two panels with a divider that resizes them, and a
// bottom bar that pages through both. The panels follow each other through WorkspaceSync.
class ComparisonWorkspace : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ToggleMessageMilliseconds = 2000;
    static constexpr int EqualizedMessageMilliseconds = 1000;
    static constexpr int AnnotationPanelWidth = 300;
    static constexpr int MarkupSavedMessageMilliseconds = 2000;
    static constexpr int NavigatedMessageMilliseconds = 1000;
    static constexpr int DeletedMessageMilliseconds = 2000;
    static constexpr int EditedMessageMilliseconds = 4000;

    // The fields beside the ones WorkspaceSync holds (pages, switches, panels).
    struct State
    {
        std::optional<QString> selectedText;
        std::optional<QString> selectedTextDocumentName;
        std::optional<int> selectedTextPage;
        std::shared_ptr<PdfViewerAnnotation> selectedAnnotation;
        PdfViewerController *selectedAnnotationController = nullptr;
        bool showAnnotationPanel = false;
        bool showDifferencesList = false; // shares the annotation panel's place
        bool contextMenuOnFirst = true;
        std::optional<QPointF> contextMenuPosition; // relative to the panel
    };

    ComparisonWorkspace(const QString &firstFile, const QString &secondFile,
                        const QString &firstName, const QString &secondName,
                        CompareServices services, QWidget *parent = nullptr);
    // Removes the synchronisation listeners before the controllers go.
    ~ComparisonWorkspace() override;

    QString firstFile() const { return firstFile_; }
    QString secondFile() const { return secondFile_; }
    QString firstName() const { return firstName_; }
    QString secondName() const { return secondName_; }

    const State &state() const { return state_; }
    WorkspaceSync *sync() const { return sync_.get(); }
    PdfViewerController *firstController() const { return firstController_.get(); }
    PdfViewerController *secondController() const { return secondController_.get(); }
    FindBar *findBar() const { return findBar_; }
    PdfViewer *firstViewer() const { return firstViewer_; }
    PdfViewer *secondViewer() const { return secondViewer_; }
    WorkspacePanel *firstPanel() const { return firstPanel_; }
    WorkspacePanel *secondPanel() const { return secondPanel_; }
    WorkspaceDivider *divider() const { return divider_; }
    OutlinePanel *outlinePanel(bool first) const { return first ? firstOutline_ : secondOutline_; }
    ZoomIndicator *zoomIndicator(bool first) const { return first ? firstZoom_ : secondZoom_; }

    void toggleSyncScroll();
    void toggleSyncZoom();
    void toggleAnnotationPanel();
    void toggleDifferencesList();
    void equalizePanels();
    // "Jump to Page" for the active panel; the open dialog, if any.
    void showJumpToPageDialog();
    QDialog *jumpDialog() const { return jumpDialog_; }
    WorkspaceSaving *saving() const { return saving_; }
    WorkspaceComments *comments() const { return comments_; }
    WorkspaceDifferences *differences() const { return differences_; }
    DifferencesBar *differencesBar() const { return differencesBar_; }
    DifferencesPanel *differencesPanel() const { return differencesPanel_; }
    DifferenceHover *differenceHover() const { return differenceHover_; }
    DifferencesStrip *differencesStrip(bool first) const
    {
        return first ? firstStrip_ : secondStrip_;
    }
    DifferenceReview *differenceReview() const { return review_; }
    OverlayView *overlayView() const { return overlay_; }
    // Rebuilds the page from its state.
    void refresh();
    // Only what shows the current pages: the counters, the indicator, the page buttons.
    void refreshPages();

    // Markups and the annotation panel (comparison_workspace_annotations.cpp).
    void rememberSelection(bool first, const QString &text);
    void forgetSelection(); // the remembered selection is used up
    void handleAnnotationAdded(const std::shared_ptr<PdfViewerAnnotation> &annotation);
    void openSaveAnnotationDialog();
    void openAnnotationColorDialog();
    void rememberSelectedAnnotation(PdfViewerController *controller,
                                    std::shared_ptr<PdfViewerAnnotation> annotation);
    void navigateToAnnotation(const AnnotationPanel::Row &row);
    void confirmDeleteAnnotation(const AnnotationPanel::Row &row);
    void openEditAnnotationDialog();
    AnnotationPanel *annotationPanel() const { return annotationPanel_; }

    // Where the user is (comparison_workspace_place.cpp); none before both documents loaded.
    std::optional<ComparisonPlace> place() const;
    // Goes back there: the switches at once, the panels once both documents are laid out.
    void restorePlace(const ComparisonPlace &place);

Q_SIGNALS:
    // The page is closing with both documents loaded: where the user left it.
    void leaving(const ComparisonPlace &place);

private:
    void applyPlace();
    void connectAnnotations();
    void buildTopBar();
    QWidget *buildHeader();
    QWidget *buildBottomBar();
    void connectPanel(WorkspacePanel *panel, bool first);
    void buildDifferences();

    QString firstFile_;
    QString secondFile_;
    QString firstName_;
    QString secondName_;
    CompareServices services_;

    // Declared before sync_, so the listeners are gone before the controllers.
    std::unique_ptr<PdfViewerController> firstController_;
    std::unique_ptr<PdfViewerController> secondController_;
    std::unique_ptr<WorkspaceSync> sync_;
    State state_;
    bool selectionInFirst_ = false; // which panel made the remembered selection

    TopBar *topBar_;
    QToolButton *syncScroll_ = nullptr;
    QToolButton *syncZoom_ = nullptr;
    QToolButton *zoomIn_ = nullptr;
    QToolButton *zoomOut_ = nullptr;
    QToolButton *fit_ = nullptr;
    AppearanceButton *appearance_ = nullptr;
    QToolButton *saveAnnotations_ = nullptr;
    QToolButton *clearAnnotations_ = nullptr;
    QToolButton *annotationColors_ = nullptr;
    QToolButton *savedAnnotations_ = nullptr;
    UndoButtons *undoButtons_ = nullptr;
    std::optional<ComparisonPlace> pendingPlace_; // to restore once both documents are in
    OverlayView *overlay_ = nullptr;              // over the second panel, owned by it

    QLabel *firstIcon_ = nullptr;
    QLabel *firstNameLabel_ = nullptr;
    QLabel *firstPageText_ = nullptr;
    QLabel *secondIcon_ = nullptr;
    QLabel *secondNameLabel_ = nullptr;
    QLabel *secondPageText_ = nullptr;
    OutlinePanel *firstOutline_ = nullptr;
    OutlinePanel *secondOutline_ = nullptr;
    ZoomIndicator *firstZoom_ = nullptr;
    ZoomIndicator *secondZoom_ = nullptr;

    QWidget *header_ = nullptr;
    QList<QWidget *> tabStops_; // as last chained
    QWidget *bottomBar_ = nullptr;
    QWidget *panelsRow_ = nullptr;
    FindBar *findBar_ = nullptr;
    PdfViewer *firstViewer_ = nullptr;
    PdfViewer *secondViewer_ = nullptr;
    WorkspacePanel *firstPanel_ = nullptr;
    WorkspacePanel *secondPanel_ = nullptr;
    WorkspaceDivider *divider_ = nullptr;
    AnnotationPanel *annotationPanel_ = nullptr;

    QToolButton *previous_ = nullptr;
    QPushButton *indicator_ = nullptr;
    QPointer<QDialog> jumpDialog_;
    QToolButton *next_ = nullptr;
    FloatingActionButton *editButton_ = nullptr;
    FloatingActionButton *saveButton_ = nullptr;
    WorkspaceSaving *saving_ = nullptr;
    WorkspaceComments *comments_ = nullptr;
    WorkspaceDifferences *differences_ = nullptr;
    DifferencesBar *differencesBar_ = nullptr;
    DifferencesPanel *differencesPanel_ = nullptr;
    DifferenceHover *differenceHover_ = nullptr;
    DifferencesStrip *firstStrip_ = nullptr;
    DifferencesStrip *secondStrip_ = nullptr;
    QHBoxLayout *body_ = nullptr;
    DifferenceReview *review_ = nullptr;
};
