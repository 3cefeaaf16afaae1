#pragma once

#include <QtGlobal>

// Tells the system that the freshly reserved block [data, data + size) will be
// filled whole: on Linux its aligned 2 MB stretches may then come as huge
// pages, one fault each instead of 512. A year's reply copied into fresh
// pages held the UI thread over a hundred milliseconds of faults alone.
// Only advice: elsewhere, or where the system declines, nothing changes.
void adviseFilledWhole(void *data, qsizetype size);
