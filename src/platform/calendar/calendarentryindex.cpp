#include "platform/calendar/calendarentryindex.h"

#include "platform/calendar/calendardatasource.h"

#include <algorithm>

namespace {
constexpr qint64 shortSpanDays = 7;
}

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
    m_read = 0;
}

void CalendarEntryIndex::rebuild(const CalendarDataSource *source, int minimumMinutes)
{
    clear();
    append(source, minimumMinutes);
}

void CalendarEntryIndex::append(const CalendarDataSource *source, int minimumMinutes)
{
    if (!source)
        return;
    const qsizetype n = source->count();
    const qsizetype sorted = m_short.size();
    m_short.reserve(sorted + std::max<qsizetype>(0, n - m_read));
    for (qsizetype i = m_read; i < n; ++i) {
        const QDateTime start = source->startTime(i);
        if (!start.isValid())
            continue;
        QDateTime end = source->endTime(i);
        if (!end.isValid())
            end = start;
        Item item;
        item.index = i;
        item.allDay = source->isAllDay(i);
        item.startDay = start.date().toJulianDay();
        item.startMinute = item.startDay * 1440.0 + start.time().msecsSinceStartOfDay() / 60000.0;
        const qint64 endDay = end.date().toJulianDay();
        const double endMinute = endDay * 1440.0 + end.time().msecsSinceStartOfDay() / 60000.0;
        const bool endsAtMidnight = end.time().msecsSinceStartOfDay() == 0 && endMinute > item.startMinute;
        item.endDay = std::max(item.startDay, endsAtMidnight ? endDay - 1 : endDay);
        item.endMinute = std::max(endMinute, item.startMinute + std::max(0, minimumMinutes));
        if (item.endDay - item.startDay <= shortSpanDays)
            m_short.append(item);
        else
            m_long.append(item);
    }
    m_read = std::max(m_read, n);
    std::sort(m_short.begin() + sorted, m_short.end(), before);
    std::inplace_merge(m_short.begin(), m_short.begin() + sorted, m_short.end(), before);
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
    if (addedLong)
        std::sort(out.begin(), out.end(), before);
    return out;
}
