#pragma once

#include <QFuture>
#include <QTest>

// Waits for an asynchronous data-layer operation; fails the test if it never ends.
template <class T> T awaitResult(QFuture<T> future)
{
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 5000))
        qFatal("operation did not finish");
    if constexpr (!std::is_void_v<T>)
        return future.result();
}
