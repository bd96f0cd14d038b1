#pragma once

#include <QMainWindow>
#include <memory>

namespace Ui {
class MainAppWindow;
}

// The main window, built from its Designer resource. Once built it puts the
// application's view into itself, keeps the resource's size, registers the platform
// plug-ins and then lets the application start.
class MainAppWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainAppWindow(QWidget *parent = nullptr);
    ~MainAppWindow() override;

private:
    void awakeFromResource();

    std::unique_ptr<Ui::MainAppWindow> ui_;
};
