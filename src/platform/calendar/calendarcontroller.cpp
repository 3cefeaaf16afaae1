/*
 * Holds one calendar's view, display date and selected date, and emits a change signal only when a
 * value really changes. backward and forward move the display date by one period through
 * CalendarDates::step, using the timeline day count and month week count that the calendar stored
 * here.
 */
#include "platform/calendar/calendarcontroller.h"

#include "platform/calendar/calendardates.h"

CalendarController::CalendarController(QObject *parent)
    : QObject(parent)
{
}

void CalendarController::setView(CalendarView view)
{
    // The first setView always emits, even for the default Week, so listeners hear the chosen view
    // once.
    const bool changed = !m_hasView || view != m_view;
    m_hasView = true;
    if (!changed)
        return;
    m_view = view;
    Q_EMIT viewChanged(view);
}

void CalendarController::setDisplayDate(const QDateTime &date)
{
    if (date == m_displayDate && date.isValid() == m_displayDate.isValid())
        return;
    m_displayDate = date;
    Q_EMIT displayDateChanged(date);
}

void CalendarController::setSelectedDate(const QDateTime &date)
{
    if (date == m_selectedDate && date.isValid() == m_selectedDate.isValid())
        return;
    m_selectedDate = date;
    Q_EMIT selectedDateChanged(date);
}

void CalendarController::backward()
{
    move(-1);
}

void CalendarController::forward()
{
    move(1);
}

void CalendarController::move(int direction)
{
    // The time of day is kept across the move; only the date steps.
    const QDateTime from = m_displayDate.isValid() ? m_displayDate : QDateTime::currentDateTime();
    const QDate to = CalendarDates::step(m_view, from.date(), direction, m_timelineDays, m_monthWeeks);
    setDisplayDate(QDateTime(to, from.time()));
}

bool CalendarController::isSameTimeSlot(const QDateTime &a, const QDateTime &b, int slotMinutes)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    if (a.date() != b.date())
        return false;
    const int slot = qMax(1, slotMinutes);
    // Compares whole minutes divided by the slot length. With 30-minute slots, 09:40 gives 580/30
    // = 19 and 09:55 gives 595/30 = 19, so they match; 10:00 gives 20, so it does not.
    return a.time().msecsSinceStartOfDay() / 60000 / slot == b.time().msecsSinceStartOfDay() / 60000 / slot;
}
