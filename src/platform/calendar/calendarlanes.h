#pragma once

#include <QList>

// One entry along a day column or a timeline row, in minutes.
struct CalendarSpan
{
    double start = 0;
    double end = 0;
    qsizetype key = 0; // position in the data source: ties keep source order
};

struct CalendarLane
{
    int lane = 0;
    int laneCount = 1;
};

// Entries that overlap share their room side by side: each cluster of
// overlapping entries gets as many lanes as it needs at its busiest.
class CalendarLanes
{
public:
    // The stable order: by start, the longer first, then by key.
    static void sort(QList<CalendarSpan> &spans);
    static bool before(const CalendarSpan &a, const CalendarSpan &b);
    // Spans must be sorted; the result is parallel to them.
    static QList<CalendarLane> arrange(const QList<CalendarSpan> &spans);
};
