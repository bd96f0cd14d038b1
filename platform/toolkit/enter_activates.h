#pragma once

// Return and Enter press the focused button, as Space does, anywhere in the application (Qt
// leaves them to push buttons in dialogs only). Buttons that already answer Return
// themselves (a dialog's default buttons) keep their own handling. A dialog that opens with
// the focus on one of its buttons (or on none) gives it to its default button, with the
// keyboard's focus ring, so that Enter answers with the default and never with the button
// that happened to come first.
namespace EnterActivates {

// Starts the application-wide handling; once is enough.
void install();

} // namespace EnterActivates
