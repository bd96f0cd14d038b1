#include "platform/common/background_job.h"
#include "tests/common/test_wait.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

#include <atomic>
#include <memory>

using tandrel::BackgroundJob;
using tandrel::JobPriority;
using tandrel::JobRun;

class BackgroundJobTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A newer run and cancel() silence the run before, even for what it delivered already.
    void onlyTheCurrentRunDelivers()
    {
        BackgroundJob job(JobPriority::Background);
        QSemaphore release;
        QStringList arrived;
        job.start([&](JobRun &run) {
            run.deliver([&] { arrived << QStringLiteral("old, early"); });
            release.acquire();
            run.finish([&] { arrived << QStringLiteral("old, finished"); });
        });
        job.start([&](JobRun &run) {
            run.deliver([&] { arrived << QStringLiteral("new"); });
            run.finish([&] { arrived << QStringLiteral("new, finished"); });
        });
        QCOMPARE(job.generation(), quint64(2));
        QVERIFY(job.isRunning());
        release.release();
        QVERIFY(testwait::until([&] { return !job.isRunning(); }));
        testwait::settle();
        QCOMPARE(arrived, QStringList({QStringLiteral("new"), QStringLiteral("new, finished")}));

        job.start(
            [&](JobRun &run) { run.finish([&] { arrived << QStringLiteral("cancelled"); }); });
        job.cancel();
        QVERIFY(!job.isRunning());
        testwait::settle();
        QCOMPARE(arrived.size(), 2);
    }

    // The owner's end does not wait for its run: the run sees the cancel and what it holds
    // (here the flag it sets) outlives the job.
    void destroyingCancelsWithoutWaiting()
    {
        QSemaphore started, release;
        auto sawCancel = std::make_shared<std::atomic<bool>>(false);
        bool delivered = false;
        {
            BackgroundJob job(JobPriority::Background);
            job.start([&, sawCancel](JobRun &run) {
                started.release();
                release.acquire();
                *sawCancel = run.isCancelled() && run.cancelFlag()->load();
                run.finish([&] { delivered = true; });
            });
            started.acquire();
        } // would hang here if the job waited for its work
        release.release();
        testwait::settle();
        QVERIFY(*sawCancel);
        QVERIFY(!delivered);
    }

    // A run that returns without finish() no longer counts as running.
    void returningEndsTheRun()
    {
        BackgroundJob job(JobPriority::Interactive);
        job.start([](JobRun &) {});
        QVERIFY(testwait::until([&] { return !job.isRunning(); }));
    }

    // On a busy pool, what the user waits for is taken before queued background runs, and a
    // background run works at the lowest scheduling priority.
    void interactiveRunsGoFirst()
    {
        QThreadPool pool;
        pool.setMaxThreadCount(1);
        QSemaphore release;
        QStringList order;
        QThread::Priority backgroundPriority = QThread::InheritPriority;
        BackgroundJob blocker(JobPriority::Interactive, &pool);
        BackgroundJob background(JobPriority::Background, &pool);
        BackgroundJob interactive(JobPriority::Interactive, &pool);
        blocker.start([&](JobRun &) { release.acquire(); });
        background.start([&](JobRun &) {
            backgroundPriority = QThread::currentThread()->priority();
            order << QStringLiteral("background");
        });
        interactive.start([&](JobRun &) { order << QStringLiteral("interactive"); });
        release.release();
        pool.waitForDone();
        QCOMPARE(order, QStringList({QStringLiteral("interactive"), QStringLiteral("background")}));
        QCOMPARE(backgroundPriority, QThread::LowestPriority);
    }
};

QTEST_GUILESS_MAIN(BackgroundJobTest)
#include "background_job_test.moc"
