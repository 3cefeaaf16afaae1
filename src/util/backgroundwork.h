#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <type_traits>
#include <utility>

// The threads that decode and build off the UI thread. Not Qt's global pool:
// the raster painter splits large fills over that one and waits for them on
// the UI thread, so a long decoding there would stall a repaint. Two
// threads: a superseded load still finishing does not hold up the next one.
// Created on first use, owned by the application, which waits for it when it
// goes.
QThreadPool *backgroundPool();

// One more thread, for a work on backgroundPool() that hands part of its
// own work to another thread while it goes on (and does that part itself
// when the thread is not free in time): a superseded load's work, helped
// or not, never takes the thread of the next load's. One only: each thread
// that allocates keeps a heap of its own, and a year's memory spread over
// more of them is reused less when the next year comes.
QThreadPool *helperPool();

// Has backgroundPool() start a thread now, if it has none, for a work that
// will come soon: it then waits for it instead of being started for it.
void startBackgroundThread();

// One more again, for the second half of a large reply, read while a thread
// of backgroundPool() reads the first and helperPool() builds from it. Its
// own thread, so that each half's memory comes back to the same heap at the
// next load.
QThreadPool *readerPool();

// Runs `work` on backgroundPool() and then `done(result)` on the thread of
// `context`. When `context` is destroyed first, `done` never runs and the
// result is dropped whenever the work ends: nobody waits for it. `work`
// must hold its own copies of what it reads (or what nobody changes
// meanwhile) and never touch a widget or the context.
template <typename Work, typename Done>
void runInBackground(QObject *context, Work work, Done done)
{
    using Result = std::invoke_result_t<Work &>;
    // Not a child of `context`: `done` may close what owns the context while
    // the watcher is still delivering its signal.
    auto *watcher = new QFutureWatcher<Result>;
    QObject::connect(context, &QObject::destroyed, watcher, &QObject::deleteLater);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, done = std::move(done)]() mutable {
                         watcher->deleteLater();
                         done(watcher->future().takeResult());
                     });
    watcher->setFuture(QtConcurrent::run(backgroundPool(), std::move(work)));
}

// Drops `value` on backgroundPool(). A year of calendar entries and records
// takes tens of milliseconds to free: the UI thread does not spend them.
// What the UI thread still holds elsewhere stays alive there.
template <typename T>
void releaseInBackground(T value)
{
    backgroundPool()->start([held = std::move(value)]() mutable { held = T(); });
}
