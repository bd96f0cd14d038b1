#include "runner/app_delegate.h"
#include "runner/main_app_window.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>

void AppDelegate::apply(QApplication &app)
{
    app.setQuitOnLastWindowClosed(applicationShouldTerminateAfterLastWindowClosed());
}

namespace {

// Without any display Qt prints a page of errors and aborts; one clear line is better.
bool displayAvailable()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char *argv[])
{
    if (!displayAvailable()) {
        std::fputs("tandrel: no display found (DISPLAY and WAYLAND_DISPLAY are unset); start it "
                   "from a desktop session or under xvfb-run\n",
                   stderr);
        return EXIT_FAILURE;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tandrel"));
    QApplication::setOrganizationName(QStringLiteral("tandrel"));
    QApplication::setDesktopFileName(QStringLiteral("tandrel"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tandrel/tandrel.svg")));
    AppDelegate::apply(app);

    MainAppWindow window;
    window.show();
    return app.exec();
}
