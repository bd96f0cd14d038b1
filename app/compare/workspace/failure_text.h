#pragma once

#include <QString>

#include <exception>

// The text form of a failure inserted into a message, in the user's language: the reason a
// change could not be written with the engine's or the system's detail after it, another
// exception's own text, or "unknown error" when the failure carries no text of its own.
QString failureText(const std::exception_ptr &error);
