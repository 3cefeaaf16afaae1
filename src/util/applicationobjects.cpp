/*
 * Keeps a static list of guarded pointers that one Qt post routine deletes last-first, then runs
 * the pending deferred deletions.
 */
#include "util/applicationobjects.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>

#include <utility>

namespace {
QList<QPointer<QObject>> &ending()
{
    static QList<QPointer<QObject>> objects;
    return objects;
}

void endAll()
{
    // Swapped out first, so a registration during the deletions leaves the walked list alone; a
    // pointer already nulled deletes nothing.
    const QList<QPointer<QObject>> objects = std::exchange(ending(), {});
    for (auto object = objects.crbegin(); object != objects.crend(); ++object)
        delete object->data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

void endWithApplication(QObject *object)
{
    // Qt forgets its post routines once run: one is added per application.
    if (ending().isEmpty())
        qAddPostRoutine(endAll);
    ending().append(object);
}
