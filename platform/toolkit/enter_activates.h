#pragma once

// Return and Enter press the focused button, as Space does, anywhere in the application (Qt
// leaves them to push buttons in dialogs only). Buttons that already answer Return
// themselves (a dialog's default buttons) keep their own handling.
namespace EnterActivates {

// Starts the application-wide handling; once is enough.
void install();

} // namespace EnterActivates
