#pragma once

#include "platform/common/result.h"
#include "platform/common/worker_pool.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <memory>
#include <optional>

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

// The answer an operation hands its completion (tandrel::Completion<T>), kept for the test:
//   testwait::Answer<QByteArray> saved;
//   controller.saveDocument(saved.completion());
//   QVERIFY(saved.wait());
// The completion may outlive the Answer (it then writes into nothing anyone reads).
template <class T> class Answer
{
public:
    tandrel::Completion<T> completion() const
    {
        return [state = state_](tandrel::Result<T> result) {
            ++state->calls;
            state->onUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            state->result.emplace(std::move(result));
        };
    }
    [[nodiscard]] bool wait() const
    {
        return until([this] { return arrived(); });
    }
    bool arrived() const { return state_->calls > 0; }
    // How often the completion was called, and whether the last call came on the UI thread.
    int calls() const { return state_->calls; }
    bool onUiThread() const { return state_->onUiThread; }
    // Only once arrived().
    const tandrel::Result<T> &result() const { return *state_->result; }
    bool ok() const { return arrived() && result().ok(); }
    QString error() const { return arrived() ? result().error() : QStringLiteral("no answer"); }

private:
    struct State
    {
        int calls = 0;
        bool onUiThread = false;
        std::optional<tandrel::Result<T>> result;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Starts an operation with `start(completion)` and waits for its answer.
template <class T, class Start> tandrel::Result<T> await(Start start)
{
    Answer<T> answer;
    start(answer.completion());
    if (!answer.wait())
        return tandrel::Failure{QStringLiteral("no answer")};
    return answer.result();
}
} // namespace testwait

#define TRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, testwait::kUntilDone)
#define TRY_VERIFY2(expr, message) QTRY_VERIFY2_WITH_TIMEOUT(expr, message, testwait::kUntilDone)
#define TRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, testwait::kUntilDone)
