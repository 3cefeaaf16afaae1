#pragma once

#include "util/backgroundwork.h"

#include <QSemaphore>
#include <QThreadPool>

// Holds every thread of backgroundPool() until open(): work handed to the
// background (runInBackground) waits there, as behind a slow decoding, and a
// test can act in the meantime. Opens, and waits for the pool, when it goes.
class BackgroundGate
{
public:
    BackgroundGate()
    {
        QThreadPool *pool = backgroundPool();
        m_threads = pool->maxThreadCount();
        for (int i = 0; i < m_threads; ++i)
            pool->start([this] {
                m_held.release();
                m_gate.acquire();
            });
        m_held.acquire(m_threads);
    }
    ~BackgroundGate()
    {
        open();
        backgroundPool()->waitForDone();
    }
    BackgroundGate(const BackgroundGate &) = delete;
    BackgroundGate &operator=(const BackgroundGate &) = delete;

    void open()
    {
        if (m_open)
            return;
        m_open = true;
        m_gate.release(m_threads);
    }

private:
    int m_threads = 0;
    bool m_open = false;
    QSemaphore m_held;
    QSemaphore m_gate;
};
