#pragma once

#include "app/compare/workspace/compare_services.h"
#include "app/compare/workspace/workspace_place.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class OutlinePanel;
class FindBar;
class PdfViewer;
class QTimer;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TopBar;
class ZoomIndicator;

// One PDF document on its own: a top bar with the title, the file name, the page counter and
// three zoom buttons, the viewer, and, once the document is loaded, a bar of first, previous,
// next and last page buttons around a page indicator that opens the "Jump to Page" dialog.
class DocumentViewerScreen : public QWidget
{
    Q_OBJECT
public:
    // The screen zooms as far as the viewer goes.
    static constexpr double MinZoom = PdfViewState::MinZoom;
    static constexpr double MaxZoom = PdfViewState::MaxZoom;
    static constexpr double ZoomStep = 0.5;
    static constexpr double FitZoom = 1.0;

    struct State
    {
        PdfViewerController *controller = nullptr; // owned by the screen
        int currentPage = 1;
        int pageCount = 0;
    };

    DocumentViewerScreen(const QString &file, const QString &fileName, const QString &title,
                         CompareServices services, QWidget *parent = nullptr);
    ~DocumentViewerScreen() override;

    const State &state() const { return state_; }
    PdfViewer *viewer() const { return viewer_; }
    FindBar *findBar() const { return findBar_; }

    void zoomIn();
    void zoomOut();
    void fitToScreen();
    void goToFirstPage();
    void goToPreviousPage();
    void goToNextPage();
    void goToLastPage();
    void showJumpToPageDialog();
    void jumpToPage(int page);

    OutlinePanel *outlinePanel() const { return outline_; }
    ZoomIndicator *zoomIndicator() const { return zoomIndicator_; }

    // The open "Jump to Page" dialog, if any.
    QDialog *jumpDialog() const { return jumpDialog_; }

    // Shortly after opening, the screen fits the page once more, as the viewer may settle on
    // another zoom while it lays out the first pages. Tests set the delay (0: the next turn).
    void setInitialZoomDelay(int milliseconds);
    bool initialZoomPending() const;

private:
    void refresh();
    void refreshPage(); // the counter, the indicator and the page buttons only
    void buildTopBar(const QString &fileName, const QString &title);
    QWidget *buildNavigationBar();

    CompareServices services_;
    std::unique_ptr<PdfViewerController> controller_;
    State state_;
    TopBar *topBar_;
    QLabel *titleLabel_ = nullptr;
    QLabel *fileNameLabel_ = nullptr;
    QLabel *pageText_ = nullptr;
    QToolButton *zoomIn_ = nullptr;
    QToolButton *zoomOut_ = nullptr;
    QToolButton *fit_ = nullptr;
    PdfViewer *viewer_ = nullptr;
    QWidget *navigationBar_ = nullptr;
    QToolButton *first_ = nullptr;
    QToolButton *previous_ = nullptr;
    QPushButton *indicator_ = nullptr;
    QToolButton *next_ = nullptr;
    QToolButton *last_ = nullptr;
    QPointer<QDialog> jumpDialog_;
    OutlinePanel *outline_ = nullptr;
    ZoomIndicator *zoomIndicator_ = nullptr;
    FindBar *findBar_ = nullptr;
    QTimer *initialZoom_ = nullptr;
    QString file_;
    std::optional<ViewPlace> place_; // where the reader left this file, until it is applied
};
