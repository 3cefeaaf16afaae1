#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <functional>

// The completion handlers of the platform's asynchronous work (mail sends,
// picture transfers) run on the UI thread and never inside the call that
// started the work.

// `done`, dropped once `context` is destroyed (a closed page); a no-op when
// the caller wants no result.
template <typename Result>
std::function<void(const Result &)> guardedCallback(QObject *context, std::function<void(const Result &)> done)
{
    if (!done)
        return [](const Result &) {};
    if (!context)
        return done;
    return [guard = QPointer<QObject>(context), done = std::move(done)](const Result &result) {
        if (guard)
            done(result);
    };
}

// `done(result)` from the event loop, for work that ends before it starts.
template <typename Result>
void reportLater(std::function<void(const Result &)> done, Result result)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [done = std::move(done), result = std::move(result)] { done(result); }, Qt::QueuedConnection);
}
