#include "util/backgroundwork.h"

#include "util/applicationobjects.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

QThreadPool *backgroundPool()
{
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(2);
        pool->setObjectName(QStringLiteral("background work"));
        endWithApplication(pool);
    }
    return pool;
}
