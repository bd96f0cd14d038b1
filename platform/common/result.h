// The one shape in which a document operation reports back: it takes one Completion, which is
// called once, on the UI thread, with a Result: the value, or a failure with its text already
// translated for the user. Operations that only succeed or fail use Result<void>.
#pragma once

#include "platform/common/deliver.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace tandrel {

// What went wrong, in words the user can read (translated where it is made).
struct Failure
{
    QString message;
};

template <class T> class Result
{
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : failure_(std::move(failure.message)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    const T &value() const & { return *value_; }
    T &value() & { return *value_; }
    T &&value() && { return std::move(*value_); }
    // The value, or `fallback` when it failed.
    template <class U> T value_or(U &&fallback) const &
    {
        return value_ ? *value_ : T(std::forward<U>(fallback));
    }
    // Empty when ok().
    const QString &error() const { return failure_; }

private:
    std::optional<T> value_;
    QString failure_;
};

template <> class Result<void>
{
public:
    Result() = default;
    Result(Failure failure) : ok_(false), failure_(std::move(failure.message)) {}

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok(); }
    const QString &error() const { return failure_; }

private:
    bool ok_ = true;
    QString failure_;
};

template <class T> using Completion = std::function<void(Result<T>)>;

// Hands `result` to `done` on a later turn of the UI event loop, only while `receiver` lives.
// Callable from any thread; an empty `done` is allowed and does nothing.
template <class T, class Receiver>
void complete(QPointer<Receiver> receiver, Completion<T> done, Result<T> result)
{
    if (!done)
        return;
    deliverTo(std::move(receiver), [done = std::move(done), result = std::move(result)](
                                       Receiver *) mutable { done(std::move(result)); });
}

} // namespace tandrel
