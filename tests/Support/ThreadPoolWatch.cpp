#include "Support/ThreadPoolWatch.h"

#include <QSemaphore>
#include <QThreadPool>

#include <atomic>

bool runsWithoutThePool(const std::function<void()> &work)
{
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QSemaphore started;
    QSemaphore done;
    std::atomic<bool> gaveUp = false;
    pool->start([&] {
        started.release();
        gaveUp = !done.tryAcquire(1, 5000);
    });
    started.acquire();
    work();
    done.release();
    pool->waitForDone();
    pool->setMaxThreadCount(threads);
    return !gaveUp;
}
