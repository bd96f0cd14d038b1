#include "app/shell/app_startup.h"
#include "platform/toolkit/accessibility.h"
#include "platform/toolkit/enter_activates.h"
#include "platform/toolkit/focus_ring.h"
#include "runner/app_delegate.h"
#include "runner/command_line.h"
#include "runner/compare_command.h"
#include "runner/main_app_window.h"
#include "runner/quit_on_signal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QList>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

void AppDelegate::apply(QApplication &app)
{
    app.setQuitOnLastWindowClosed(applicationShouldTerminateAfterLastWindowClosed());
}

namespace {

// Said instead of Qt's page of errors and abort when there is no display to show the window on:
// none is set, or the one set cannot be reached.
const char kNoDisplay[] = "tandrel: no display could be opened (check DISPLAY or WAYLAND_DISPLAY); "
                          "start it from a desktop session or under xvfb-run\n";

bool displaySet()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// While the application connects to the display, Qt's messages wait here: a fatal one (no
// platform could start) ends the program with the one line above; the others are passed on
// once the connection stands.
struct HeldMessage
{
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};
QtMessageHandler passOn = nullptr;
QList<HeldMessage> held;

void holdStartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fputs(kNoDisplay, stderr);
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    held.append({type, context.file, context.function, context.category, context.line, text});
}

void releaseStartupMessages()
{
    qInstallMessageHandler(passOn);
    for (const HeldMessage &m : std::as_const(held)) {
        const QMessageLogContext context(m.file.isNull() ? nullptr : m.file.constData(), m.line,
                                         m.function.isNull() ? nullptr : m.function.constData(),
                                         m.category.isNull() ? nullptr : m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
    held.clear();
}

} // namespace

int main(int argc, char *argv[])
{
    // `tandrel compare`, --help, --version and a mistyped option are answered before any
    // display is needed.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QTextStream out(stdout), err(stderr);
    if (CompareCommand::wanted(arguments)) {
        // Only what the comparison needs: no display is connected to, none has to exist.
        QCoreApplication app(argc, argv);
        return CompareCommand::run(arguments, out, err, isatty(STDERR_FILENO) == 1);
    }
    const CommandLine commandLine = CommandLine::read(arguments, out, err);
    if (!commandLine.run)
        return commandLine.exitStatus;

    if (!displaySet()) {
        std::fputs(kNoDisplay, stderr);
        return EXIT_FAILURE;
    }
    passOn = qInstallMessageHandler(holdStartupMessage);
    QApplication app(argc, argv);
    releaseStartupMessages();
    QApplication::setApplicationName(QStringLiteral("tandrel"));
    QApplication::setOrganizationName(QStringLiteral("tandrel"));
    QApplication::setDesktopFileName(QStringLiteral("tandrel"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tandrel/tandrel.svg")));
    AppDelegate::apply(app);
    // Ended by the session or Ctrl+C, the program still closes normally, so that the files it
    // keeps while running are removed.
    QuitOnSignal::install();
    FocusRing::install();
    EnterActivates::install();
    Accessibility::install();

    int status = 0;
    {
        MainAppWindow window;
        // The files to open (the desktop entry passes files with %F).
        window.setStartupFiles(commandLine.files);
        window.show();
        status = app.exec();
    }
    // The services go while the application still exists: the preferences store lets its
    // last writes (the window's geometry among them) reach the disk first.
    AppStartup::finish();
    return status;
}
