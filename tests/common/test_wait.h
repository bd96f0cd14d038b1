#pragma once

#include "platform/common/worker_pool.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTest>
#include <QThreadPool>

// Waiting for work to finish. A wait has no deadline of its own: CTest's timeout bounds each
// suite, so a slow machine or a sanitizer build never fails a test that would pass, while a
// test that hangs still ends. (A day, not "forever": QTRY_* double the limit internally.)
namespace testwait {
inline constexpr int kUntilDone = 24 * 60 * 60 * 1000;

template <class Predicate> [[nodiscard]] bool until(Predicate predicate)
{
    return QTest::qWaitFor(predicate, kUntilDone);
}

// Lets the work already handed to the background pool (and Qt's global one) finish and
// delivers what it, and everything before it, posted to the UI thread; a few rounds, so that
// what those deliveries post in turn arrives too. For checking that nothing arrives late without
// sleeping. Work on a document's queue is settled with a hold on that queue instead.
inline void settle(int rounds = 4)
{
    for (int round = 0; round < rounds; ++round) {
        tandrel::backgroundPool()->waitForDone();
        QThreadPool::globalInstance()->waitForDone();
        bool reached = false;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&reached] { reached = true; }, Qt::QueuedConnection);
        while (!reached)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}
} // namespace testwait

#define TRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, testwait::kUntilDone)
#define TRY_VERIFY2(expr, message) QTRY_VERIFY2_WITH_TIMEOUT(expr, message, testwait::kUntilDone)
#define TRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, testwait::kUntilDone)
