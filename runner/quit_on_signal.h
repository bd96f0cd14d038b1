#pragma once

// Turns SIGINT, SIGTERM and SIGHUP into a normal end of the event loop, so that the program
// cleans up as when its window closes (a signal's default action would skip that).
namespace QuitOnSignal {

// Call once, after the application object exists.
void install();

} // namespace QuitOnSignal
