/*
 * Converts decimal hours to a minute range and maps minutes to pixels at one slot extent per slot;
 * the constructor and static helpers share one sanitizing step so they agree on range and slot
 * length.
 */
#include "platform/calendar/calendartimeaxis.h"

#include <QtMath>

namespace {
void sanitize(double &first, double &last, int &slot)
{
    first = qBound(0.0, first, 24.0) * 60.0;
    last = qBound(0.0, last, 24.0) * 60.0;
    // An empty or inverted range, such as 18 to 8, becomes the whole day.
    if (last <= first) {
        first = 0;
        last = 1440;
    }
    if (slot < 1)
        slot = 60;
}
} // namespace

CalendarTimeAxis::CalendarTimeAxis(double firstHour, double lastHour, int slotMinutes, double slotExtent)
    : m_slot(slotMinutes)
    , m_slotExtent(slotExtent > 0 ? slotExtent : 1)
{
    sanitize(firstHour, lastHour, m_slot);
    m_first = firstHour;
    m_last = lastHour;
}

double CalendarTimeAxis::fittedSlotExtent(double available, double firstHour, double lastHour, int slotMinutes)
{
    sanitize(firstHour, lastHour, slotMinutes);
    // Example: 600 pixels over 8 to 20 with 60 minute slots gives 600 * 60 / 720 = 50 pixels a
    // slot.
    return qMax(1.0, available) * slotMinutes / (lastHour - firstHour);
}

double CalendarTimeAxis::timelineSlotWidth(double setting, double available, int days, double firstHour,
                                           double lastHour, int slotMinutes)
{
    if (setting >= 1)
        return setting;
    if (setting == -1)
        return fittedSlotExtent(qMax(1.0, available) / qMax(1, days), firstHour, lastHour, slotMinutes);
    return 60;
}

double CalendarTimeAxis::minuteOfDay(const QDateTime &dateTime)
{
    return dateTime.time().msecsSinceStartOfDay() / 60000.0;
}

int CalendarTimeAxis::slotCount() const
{
    // The epsilon absorbs floating error so a whole number of slots isn't counted one over; a
    // trailing partial slot still counts.
    return int(qCeil((m_last - m_first) / m_slot - 1e-9));
}

double CalendarTimeAxis::position(double minute) const
{
    return (qBound(m_first, minute, m_last) - m_first) * pixelsPerMinute();
}

std::optional<double> CalendarTimeAxis::slotPositionOf(double minute) const
{
    if (minute < m_first || minute >= m_last)
        return std::nullopt;
    return qFloor((minute - m_first) / m_slot) * m_slotExtent;
}

double CalendarTimeAxis::slotStartAt(double pos) const
{
    const int count = slotCount();
    const int slot = qBound(0, int(qFloor(pos / m_slotExtent + 1e-9)), qMax(0, count - 1));
    return m_first + slot * m_slot;
}
