#pragma once

#include "platform/calendar/calendartypes.h"

#include <QDateTime>
#include <QObject>

// One per calendar: the view, the display date (the date the visible period
// is built around), the selected date, and the moves by one period. Setting
// a value to what it already is emits nothing. A calendar handed another
// controller keeps what it shows and the new controller takes that over.
class CalendarController : public QObject
{
    Q_OBJECT

public:
    explicit CalendarController(QObject *parent = nullptr);

    CalendarView view() const { return m_view; }
    void setView(CalendarView view);
    bool hasView() const { return m_hasView; }

    // Invalid until set or until a calendar shows it.
    QDateTime displayDate() const { return m_displayDate; }
    void setDisplayDate(const QDateTime &date);

    QDateTime selectedDate() const { return m_selectedDate; }
    void setSelectedDate(const QDateTime &date);

    // Day ±1 day, week and work week ±7 days, month ±1 month, timeline ±the
    // days it shows. Without a display date, from today.
    void backward();
    void forward();

    // Set by the calendar that shows this controller, for the moves above.
    int timelineDays() const { return m_timelineDays; }
    void setTimelineDays(int days) { m_timelineDays = qMax(1, days); }
    int monthWeeks() const { return m_monthWeeks; }
    void setMonthWeeks(int weeks) { m_monthWeeks = qBound(1, weeks, 6); }

    // Same day and the same slot of slotMinutes counted from midnight (1:
    // the same minute). Two invalid date-times count as the same slot.
    static bool isSameTimeSlot(const QDateTime &a, const QDateTime &b, int slotMinutes = 1);

Q_SIGNALS:
    void viewChanged(CalendarView view);
    void displayDateChanged(const QDateTime &date);
    void selectedDateChanged(const QDateTime &date);

private:
    void move(int direction);

    CalendarView m_view = CalendarView::Week;
    bool m_hasView = false;
    QDateTime m_displayDate;
    QDateTime m_selectedDate;
    int m_timelineDays = 1;
    int m_monthWeeks = 6;
};
