#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

// The median and the worst of several runs, in milliseconds.
struct BenchTiming
{
    double median = 0;
    double worst = 0;
};

// `runs` calls timed. The result is freed after the clock stops: freeing
// belongs to whoever drops it later.
template <typename Run>
BenchTiming timeRuns(int runs, Run run)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const auto result = run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

// The median time of `runs` calls, in milliseconds.
template <typename Run>
double medianMs(int runs, Run run)
{
    return timeRuns(runs, run).median;
}
