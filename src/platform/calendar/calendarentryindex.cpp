/*
 * Indexes a data source's entries by the days they touch, keeping positions rather than entries.
 * `read` turns one position into an Item of Julian days and absolute minutes. `append` reads only
 * the positions past `m_read`, sorts the new entries spanning at most a week and merges them into
 * `m_short`, and adds the rest to `m_long`. `update` takes a changed position out and puts it
 * back, finding it through `m_startOf`. `itemsBetween` answers date ranges from both lists.
 */
#include "platform/calendar/calendarentryindex.h"

#include "platform/calendar/calendardatasource.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// An entry whose last day is at most this many days after its first goes into the sorted short
// list. `itemsBetween` relies on this bound when it starts its search.
constexpr qint64 shortSpanDays = 7;
}

// A strict order for distinct positions: earlier start first, then the longer entry, then the
// lower source position. `m_short` must stay sorted by it for the binary searches.
bool CalendarEntryIndex::before(const Item &a, const Item &b)
{
    if (a.startMinute != b.startMinute)
        return a.startMinute < b.startMinute;
    const double la = a.endMinute - a.startMinute;
    const double lb = b.endMinute - b.startMinute;
    if (la != lb)
        return la > lb;
    return a.index < b.index;
}

void CalendarEntryIndex::clear()
{
    m_short.clear();
    m_long.clear();
    m_startOf.clear();
    // Resetting `m_read` makes the next `append` read the source from position 0.
    m_read = 0;
}

void CalendarEntryIndex::rebuild(const CalendarDataSource *source, int minimumMinutes)
{
    clear();
    append(source, minimumMinutes);
}

std::optional<CalendarEntryIndex::Item> CalendarEntryIndex::read(const CalendarDataSource *source, qsizetype i,
                                                                 int minimumMinutes)
{
    const QDateTime start = source->startTime(i);
    // An entry without a valid start is left out; its `m_startOf` slot stays NaN.
    if (!start.isValid())
        return std::nullopt;
    QDateTime end = source->endTime(i);
    if (!end.isValid())
        end = start;
    Item item;
    item.index = i;
    item.allDay = source->isAllDay(i);
    item.startDay = start.date().toJulianDay();
    // Absolute minutes since the Julian epoch: Julian day 2460000 at 08:30 gives 2460000 × 1440 +
    // 510.
    item.startMinute = item.startDay * 1440.0 + start.time().msecsSinceStartOfDay() / 60000.0;
    const qint64 endDay = end.date().toJulianDay();
    const double endMinute = endDay * 1440.0 + end.time().msecsSinceStartOfDay() / 60000.0;
    // An end exactly at midnight, after the start, does not touch its own day. 22:00 Monday to
    // 00:00 Tuesday ends on Monday. The max keeps `endDay` at or after `startDay` when the end
    // lies before the start.
    const bool endsAtMidnight = end.time().msecsSinceStartOfDay() == 0 && endMinute > item.startMinute;
    item.endDay = std::max(item.startDay, endsAtMidnight ? endDay - 1 : endDay);
    // Only `endMinute` is lengthened to the shortest drawn length, and a negative minimum counts
    // as 0. `endDay` keeps the real end.
    item.endMinute = std::max(endMinute, item.startMinute + std::max(0, minimumMinutes));
    return item;
}

void CalendarEntryIndex::append(const CalendarDataSource *source, int minimumMinutes)
{
    if (!source)
        return;
    const qsizetype n = source->count();
    const qsizetype sorted = m_short.size();
    m_short.reserve(sorted + std::max<qsizetype>(0, n - m_read));
    // New slots start as NaN. Taking the max with `m_read` keeps the slots already held when the
    // source has shrunk.
    m_startOf.resize(std::max(m_read, n), std::numeric_limits<double>::quiet_NaN());
    for (qsizetype i = m_read; i < n; ++i) {
        const std::optional<Item> item = read(source, i, minimumMinutes);
        if (!item)
            continue;
        m_startOf[i] = item->startMinute;
        if (item->endDay - item->startDay <= shortSpanDays)
            m_short.append(*item);
        else
            m_long.append(*item);
    }
    // `m_read` never decreases, so positions already read are never read twice by `append`.
    m_read = std::max(m_read, n);
    // Only the new tail is sorted, then merged with the sorted prefix of `sorted` items. The sort
    // costs the new entries alone.
    std::sort(m_short.begin() + sorted, m_short.end(), before);
    std::inplace_merge(m_short.begin(), m_short.begin() + sorted, m_short.end(), before);
}

void CalendarEntryIndex::update(const CalendarDataSource *source, const QList<qsizetype> &positions,
                                int minimumMinutes)
{
    if (!source)
        return;
    for (const qsizetype i : positions) {
        // Positions not yet read are skipped; a later `append` picks them up.
        if (i < 0 || i >= m_read)
            continue;
        // The old item must go first, because `remove` finds it by the start minute still held in
        // `m_startOf`.
        remove(i);
        const std::optional<Item> item = read(source, i, minimumMinutes);
        m_startOf[i] = item ? item->startMinute : std::numeric_limits<double>::quiet_NaN();
        if (item)
            insert(*item);
    }
}

void CalendarEntryIndex::insert(const Item &item)
{
    if (item.endDay - item.startDay > shortSpanDays) {
        m_long.append(item);
        return;
    }
    m_short.insert(std::upper_bound(m_short.cbegin(), m_short.cend(), item, before) - m_short.cbegin(), item);
}

void CalendarEntryIndex::remove(qsizetype index)
{
    const double start = m_startOf.at(index);
    if (std::isnan(start))
        return;
    // A binary search reaches the first item with the recorded start minute. The run of equal
    // starts is then scanned for this position. A position not found there is removed from
    // `m_long`.
    const auto byStart = [](const Item &item, double m) { return item.startMinute < m; };
    for (auto it = std::lower_bound(m_short.cbegin(), m_short.cend(), start, byStart);
         it != m_short.cend() && it->startMinute == start; ++it) {
        if (it->index == index) {
            m_short.erase(it);
            return;
        }
    }
    m_long.removeIf([index](const Item &item) { return item.index == index; });
}

QList<CalendarEntryIndex::Item> CalendarEntryIndex::itemsBetween(QDate first, QDate last) const
{
    QList<Item> out;
    if (!first.isValid() || !last.isValid())
        return out;
    const qint64 a = first.toJulianDay();
    const qint64 b = last.toJulianDay();
    // m_short is sorted by start minute, hence by start day.
    const double from = (a - shortSpanDays) * 1440.0;
    auto it = std::lower_bound(m_short.cbegin(), m_short.cend(), from,
                               [](const Item &item, double m) { return item.startMinute < m; });
    for (; it != m_short.cend() && it->startDay <= b; ++it) {
        if (it->endDay >= a)
            out.append(*it);
    }
    bool addedLong = false;
    for (const Item &item : m_long) {
        if (item.startDay <= b && item.endDay >= a) {
            out.append(item);
            addedLong = true;
        }
    }
    // Long items were appended after the sorted short ones, so the list is only re-sorted when one
    // was added.
    if (addedLong)
        std::sort(out.begin(), out.end(), before);
    return out;
}
