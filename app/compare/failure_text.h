#pragma once

#include <QString>

#include <exception>

// The text form of a failure inserted into a message: the exception's own text, or "unknown
// error" in the user's language when the failure carries no text of its own.
QString failureText(const std::exception_ptr &error);
