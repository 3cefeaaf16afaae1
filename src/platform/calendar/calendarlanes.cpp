/*
 * Lays out overlapping spans side by side. `sort` gives the order `arrange` requires. `arrange`
 * puts each span in the lowest lane whose last span ends by its start. A span starting at or after
 * its cluster's furthest end opens a new cluster. Closing a cluster gives each member the number
 * of lanes it used.
 */
#include "platform/calendar/calendarlanes.h"

#include <algorithm>

bool CalendarLanes::before(const CalendarSpan &a, const CalendarSpan &b)
{
    if (a.start != b.start)
        return a.start < b.start;
    if (a.end - a.start != b.end - b.start)
        return a.end - a.start > b.end - b.start;
    return a.key < b.key;
}

void CalendarLanes::sort(QList<CalendarSpan> &spans)
{
    std::sort(spans.begin(), spans.end(), before);
}

QList<CalendarLane> CalendarLanes::arrange(const QList<CalendarSpan> &spans)
{
    QList<CalendarLane> out(spans.size());
    QList<double> laneEnds;
    qsizetype clusterStart = 0;
    double clusterEnd = 0;
    auto closeCluster = [&](qsizetype upTo) {
        for (qsizetype j = clusterStart; j < upTo; ++j)
            out[j].laneCount = int(laneEnds.size());
        laneEnds.clear();
        clusterStart = upTo;
    };
    for (qsizetype i = 0; i < spans.size(); ++i) {
        const CalendarSpan &s = spans.at(i);
        // Spans 0–60, 30–90 and 90–120 get lanes 0, 1 and 0. The first two get a lane count of 2,
        // and the third, in a new cluster, a count of 1.
        if (i > clusterStart && s.start >= clusterEnd)
            closeCluster(i);
        int lane = 0;
        while (lane < laneEnds.size() && laneEnds.at(lane) > s.start)
            ++lane;
        if (lane == laneEnds.size())
            laneEnds.append(s.end);
        else
            laneEnds[lane] = s.end;
        out[i].lane = lane;
        clusterEnd = i == clusterStart ? s.end : std::max(clusterEnd, s.end);
    }
    closeCluster(spans.size());
    return out;
}
