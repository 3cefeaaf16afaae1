#pragma once

// What the page benchmarks share: a page's layout and paint let through,
// a bare page's first paint, and the median of a run's figures.
#include "app/appwindow.h"
#include "app/page.h"
#include "app/pagestack.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWindow>

#include <algorithm>
#include <vector>

// Delivers what is posted, and what that posts in turn: a layout pass posts
// its parent's, and the last one the paint; one pass would leave the form
// unpainted.
inline void flushLayoutAndPaint()
{
    for (int pass = 0; pass < 16; ++pass)
        QCoreApplication::sendPostedEvents();
}

// Closes a measured page and lets the page below paint again, outside the
// next measure.
inline void closeMeasuredPage(Page *page)
{
    page->closePage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    flushLayoutAndPaint();
}

// The window the pages open in, shown, with the base page they open over;
// null when the window is not shown.
inline Page *showBenchWindow(AppWindow &window)
{
    window.resize(900, 1000);
    auto *base = new Page;
    window.pageStack()->push(base);
    window.show();
    QElapsedTimer clock;
    clock.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed())) {
        if (clock.elapsed() > 60000)
            return nullptr;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return base;
}

// A bare page's first paint over `base`, in milliseconds.
inline double barePageMs(Page *base)
{
    QElapsedTimer clock;
    clock.start();
    auto *bare = new Page;
    bare->setAutoFillBackground(true);
    base->openPage(bare);
    flushLayoutAndPaint();
    const double ms = clock.nsecsElapsed() / 1e6;
    closeMeasuredPage(bare);
    return ms;
}

inline double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
