#pragma once

class QApplication;

// Answers the application's lifecycle questions.
class AppDelegate
{
public:
    // Closing the main window ends the program.
    static bool applicationShouldTerminateAfterLastWindowClosed() { return true; }
    // Window state is restored only from data we wrote ourselves.
    static bool applicationSupportsSecureRestorableState() { return true; }

    static void apply(QApplication &app);
};
