#pragma once

#include <QFuture>
#include <QTest>

#include "tests/common/test_wait.h"

// Waits for an asynchronous data-layer operation; fails the test if it never ends.
template <class T> T awaitResult(QFuture<T> future)
{
    if (!testwait::until([&] { return future.isFinished(); }))
        qFatal("operation did not finish");
    if constexpr (!std::is_void_v<T>)
        return future.result();
}
