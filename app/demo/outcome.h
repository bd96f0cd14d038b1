#pragma once

#include "app/demo/failure.h"

#include <utility>
#include <variant>

// The value of an operation that has no result besides success.
struct Nothing
{
    friend bool operator==(Nothing, Nothing) { return true; }
};

// The result of a repository or use-case operation: either a Failure (left) or a
// value (right), never both. Callers handle both sides with fold().
template <class T> class Outcome
{
public:
    static Outcome failure(Failure failure) { return Outcome(std::move(failure)); }
    static Outcome value(T value) { return Outcome(std::in_place_index<1>, std::move(value)); }

    bool isFailure() const { return side_.index() == 0; }

    // Runs the handler of the side that is present and returns its result.
    template <class OnFailure, class OnValue>
    auto fold(OnFailure &&onFailure, OnValue &&onValue) const
    {
        if (side_.index() == 0)
            return std::forward<OnFailure>(onFailure)(std::get<0>(side_));
        return std::forward<OnValue>(onValue)(std::get<1>(side_));
    }

private:
    explicit Outcome(Failure failure) : side_(std::in_place_index<0>, std::move(failure)) {}
    Outcome(std::in_place_index_t<1>, T value) : side_(std::in_place_index<1>, std::move(value)) {}

    std::variant<Failure, T> side_;
};
