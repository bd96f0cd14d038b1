#pragma once

#include "platform/common/background_job.h"

#include <QPointer>
#include <QToolButton>
#include <QWidget>

class PdfViewer;
class QLabel;
class QSlider;
class SettingsScope;
class WorkspaceDifferences;

// The overlay view: laid over the second panel, it shows the page of the first panel and the
// page of the second paired with it as one picture (only in the first in red, only in the
// second in blue, the same in grey at the strength of the slider), the whole page fitted in.
// It follows the first panel's page. The pages are drawn and blended by a background job; a
// newer request cancels the one before.
class OverlayView : public QWidget
{
    Q_OBJECT
public:
    OverlayView(PdfViewer *first, PdfViewer *second, WorkspaceDifferences *differences,
                const SettingsScope &settings);
    ~OverlayView() override;

    void setShown(bool shown);
    void toggle() { setShown(isHidden()); }
    bool isShown() const { return !isHidden(); }
    QSlider *opacitySlider() const { return opacity_; }
    // The top bar's switch for this view (checked while shown).
    QToolButton *toggleButton() const { return button_; }
    // The pages of the picture shown (0-based), -1 before the first.
    int firstPage() const { return shownFirst_; }
    int secondPage() const { return shownSecond_; }
    const QImage &picture() const { return picture_; }
    void refresh();

Q_SIGNALS:
    void pictureReady();
    // Shown or hidden (the panel's header names both files while shown).
    void shownChanged(bool shown);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void request();
    void placeHeader();

    QPointer<PdfViewer> first_;
    QPointer<PdfViewer> second_;
    QPointer<WorkspaceDifferences> differences_;
    QWidget *header_;
    QLabel *legend_;
    QLabel *opacityLabel_;
    QSlider *opacity_;
    QPointer<QToolButton> button_;
    QImage picture_;
    int shownFirst_ = -1;
    int shownSecond_ = -1;
    tandrel::BackgroundJob job_;
};
