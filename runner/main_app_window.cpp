#include "runner/main_app_window.h"

#include "app/core/app_root.h"
#include "app/core/app_startup.h"
#include "platform/services/platform_plugins.h"
#include "runner/register_generated_plugins.h"
#include "ui_main_app_window.h"

#include <QApplication>
#include <QTimer>

MainAppWindow::MainAppWindow(QWidget *parent) : QMainWindow(parent), ui_(new Ui::MainAppWindow)
{
    ui_->setupUi(this);
    connect(ui_->actionQuit, &QAction::triggered, qApp, &QApplication::quit);
    awakeFromResource();
}

MainAppWindow::~MainAppWindow() = default;

void MainAppWindow::awakeFromResource()
{
    // The application's view becomes the window's content; the window keeps the
    // position and size of its resource whatever the view asks for.
    auto *host = new QWidget(this);
    host->setObjectName(QStringLiteral("applicationView"));
    const QRect frame = geometry();
    delete ui_->contentHost;
    ui_->contentHost = host;
    setCentralWidget(host);
    setGeometry(frame);

    RegisterGeneratedPlugins(PlatformPlugins::instance());

    // The application starts on the event loop's first turn, after the plug-ins exist.
    QTimer::singleShot(0, this, [this, host] {
        if (AppRoot *root = AppStartup::run(host, PlatformPlugins::instance())) {
            setWindowTitle(root->title());
            connect(root, &AppRoot::titleChanged, this, &QWidget::setWindowTitle);
        }
    });
}
