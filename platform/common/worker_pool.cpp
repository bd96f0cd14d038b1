/*
 * Keeps the pools made here in one shared list, so that a single routine at application exit can
 * empty and join them all.
 */
#include "platform/common/worker_pool.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThreadPool>

#include <vector>

namespace tandrel {

namespace {
std::vector<QThreadPool *> &pools()
{
    static std::vector<QThreadPool *> all;
    return all;
}

void stopPools()
{
    for (QThreadPool *pool : pools()) {
        pool->clear();
        pool->waitForDone();
    }
}
} // namespace

QThreadPool *makeProcessPool(int maxThreads)
{
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    // An empty list marks the first pool; the lock keeps two callers from both registering the
    // routine.
    if (pools().empty())
        qAddPostRoutine(stopPools);
    auto *pool = new QThreadPool;
    pool->setMaxThreadCount(maxThreads);
    pool->setExpiryTimeout(-1);
    pools().push_back(pool);
    return pool;
}

QThreadPool *backgroundPool()
{
    static QThreadPool *pool = makeProcessPool(4);
    return pool;
}

} // namespace tandrel
