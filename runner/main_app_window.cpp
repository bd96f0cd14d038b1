#include "runner/main_app_window.h"

#include "app/core/app_strings.h"
#include "app/shell/app_root.h"
#include "app/shell/app_startup.h"
#include "platform/services/platform_services.h"
#include "platform/services/preferences_store.h"
#include "runner/desktop_services.h"
#include "ui_main_app_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QTimer>

MainAppWindow::MainAppWindow(QWidget *parent) : QMainWindow(parent), ui_(new Ui::MainAppWindow)
{
    ui_->setupUi(this);
    connect(ui_->actionQuit, &QAction::triggered, qApp, &QApplication::quit);
    // Ctrl+Q and signals end the loop without closing the window first.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainAppWindow::saveWindowGeometry);
    awakeFromResource();
}

MainAppWindow::~MainAppWindow() = default;

QString MainAppWindow::geometryKey()
{
    return QStringLiteral("window_geometry");
}

void MainAppWindow::awakeFromResource()
{
    // The application's view becomes the window's content; the window keeps the size of its
    // resource whatever the view asks for.
    auto *host = new QWidget(this);
    host->setObjectName(QStringLiteral("applicationView"));
    const QSize size = geometry().size();
    delete ui_->contentHost;
    ui_->contentHost = host;
    setCentralWidget(host);
    // Centred on the screen, frame included: the resource's place (0,0) is that of the inside,
    // which would push the title bar above the screen.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        resize(size.boundedTo(available.size() - QSize(16, 48)).expandedTo(minimumSize()));
        move(available.x() + (available.width() - width()) / 2,
             available.y() + qMax(0, (available.height() - height()) / 2 - 16));
    } else {
        resize(size);
    }

    // The application starts on the event loop's first turn, after the platform services exist.
    QTimer::singleShot(0, this, [this, host, platform = desktopServices()] {
        if (AppRoot *root = AppStartup::run(host, platform)) {
            // The title changes with the interface language, and the menu with it.
            const auto retitle = [this](const QString &title) {
                setWindowTitle(title);
                ui_->actionQuit->setText(AppStrings::quitMenuItem());
            };
            retitle(root->title());
            connect(root, &AppRoot::titleChanged, this, retitle);
            restoreWindowGeometry(root->preferences());
            root->openFiles(startupFiles_);
        }
    });
}

void MainAppWindow::restoreWindowGeometry(std::shared_ptr<PreferencesStore> preferences)
{
    preferences_ = std::move(preferences);
    if (!preferences_)
        return;
    try {
        const std::optional<QString> saved = preferences_->readString(geometryKey());
        if (!saved)
            return;
        savedGeometry_ = QByteArray::fromBase64(saved->toLatin1());
        // Qt keeps a restored window on a screen that exists now, title bar included.
        if (!restoreGeometry(savedGeometry_))
            savedGeometry_.clear();
    } catch (const std::exception &) {
        // No size of the last run: the window keeps the resource's.
    }
}

void MainAppWindow::saveWindowGeometry()
{
    if (!preferences_)
        return;
    const QByteArray geometry = saveGeometry();
    if (geometry == savedGeometry_)
        return;
    savedGeometry_ = geometry;
    try {
        preferences_->writeString(geometryKey(), QString::fromLatin1(geometry.toBase64()), this,
                                  {});
    } catch (const std::exception &) {
        // The next start uses the resource's size.
    }
}

void MainAppWindow::closeEvent(QCloseEvent *event)
{
    saveWindowGeometry();
    QMainWindow::closeEvent(event);
}
