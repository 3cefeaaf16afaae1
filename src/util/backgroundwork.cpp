/*
 * Creates three named thread pools on first call, each a child of the application with its own
 * thread cap, registered to end with the application.
 */
#include "util/backgroundwork.h"

#include "util/applicationobjects.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

namespace {

QThreadPool *ownedPool(QPointer<QThreadPool> &pool, const QString &name, int threads)
{
    // QPointer turns null once the pool is deleted, so a later call makes a new pool instead of
    // returning a dangling one.
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(threads);
        pool->setObjectName(name);
        endWithApplication(pool);
    }
    return pool;
}

} // namespace

QThreadPool *backgroundPool()
{
    static QPointer<QThreadPool> pool;
    return ownedPool(pool, QStringLiteral("background work"), 2);
}

QThreadPool *helperPool()
{
    static QPointer<QThreadPool> pool;
    return ownedPool(pool, QStringLiteral("helper work"), 1);
}

void startBackgroundThread()
{
    // An idle thread takes this at once; otherwise it starts one.
    backgroundPool()->start([] {});
}

QThreadPool *readerPool()
{
    static QPointer<QThreadPool> pool;
    return ownedPool(pool, QStringLiteral("reader work"), 1);
}
