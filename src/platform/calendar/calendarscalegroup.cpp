/*
 * Holds calendars sharing one hour scale as guarded pointers, so destroyed members read as null
 * and are skipped; their needs are folded into maxima and one scroll is shared.
 */
#include "platform/calendar/calendarscalegroup.h"

#include "platform/calendar/calendarwidget.h"

void CalendarScaleGroup::add(CalendarWidget *calendar)
{
    if (calendar && !m_members.contains(calendar))
        m_members.append(calendar);
}

void CalendarScaleGroup::remove(CalendarWidget *calendar)
{
    m_members.removeAll(calendar);
}

int CalendarScaleGroup::allDayRowsBeside(const CalendarWidget *asking) const
{
    int rows = 0;
    for (const QPointer<CalendarWidget> &member : m_members) {
        if (member && member != asking)
            rows = qMax(rows, member->allDayRowsNeeded());
    }
    return rows;
}

double CalendarScaleGroup::coveredBottom() const
{
    double room = 0;
    for (const QPointer<CalendarWidget> &member : m_members) {
        if (member && member->isVisible())
            room = qMax(room, member->ownCoveredBottom());
    }
    return room;
}

void CalendarScaleGroup::setVerticalScroll(CalendarWidget *by, int y)
{
    // An unchanged value emits nothing, so members following each other's scroll stop after one
    // round.
    if (y == m_scroll)
        return;
    m_scroll = y;
    Q_EMIT scrolled(by);
}
