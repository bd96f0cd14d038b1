#pragma once

#include <QMainWindow>
#include <QStringList>
#include <memory>

namespace Ui {
class MainAppWindow;
}
class PreferencesStore;

// The main window, built from its Designer resource. Once built it puts the
// application's view into itself, takes the resource's size (or the size and place it had
// when it last closed), makes the platform services and then lets the application start.
class MainAppWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainAppWindow(QWidget *parent = nullptr);
    ~MainAppWindow() override;

    // Files to open once the application has started (the command line's arguments).
    void setStartupFiles(const QStringList &files) { startupFiles_ = files; }

    // The preferences key of the window's size and place.
    static QString geometryKey();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void awakeFromResource();
    void restoreWindowGeometry(std::shared_ptr<PreferencesStore> preferences);
    void saveWindowGeometry();

    std::unique_ptr<Ui::MainAppWindow> ui_;
    std::shared_ptr<PreferencesStore> preferences_;
    QByteArray savedGeometry_;
    QStringList startupFiles_;
};
