#pragma once

#include "platform/common/result.h"
#include "tests/common/test_wait.h"

#include <QFuture>
#include <QTest>
#include <optional>

// Starts an asynchronous data-layer operation with `start`, which hands it the completion, and
// waits for its one answer; fails the test if it never comes.
template <class T, class Start> tandrel::Result<T> awaitResult(Start start)
{
    std::optional<tandrel::Result<T>> answer;
    int answers = 0;
    start([&](tandrel::Result<T> result) {
        ++answers;
        answer.emplace(std::move(result));
    });
    if (!testwait::until([&] { return answer.has_value(); }))
        qFatal("operation did not finish");
    testwait::settle();
    if (answers != 1)
        qFatal("operation answered %d times", answers);
    return std::move(*answer);
}

// Waits for a store operation's future; fails the test if it never finishes.
template <class T> T awaitFuture(QFuture<T> future)
{
    if (!testwait::until([&] { return future.isFinished(); }))
        qFatal("operation did not finish");
    if constexpr (!std::is_void_v<T>)
        return future.result();
}
