#pragma once

#include "platform/calendar/calendardaylayout.h"
#include "platform/calendar/calendarmonthlayout.h"
#include "platform/calendar/calendartimelinelayout.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// Where the keyboard stands in the calendar: an entry, a time cell, a month
// day or a day header. It is kept as a place (day, minute of the slot, row)
// so that it outlives a new layout: an entry that went leaves its slot.
struct CalendarKeyFocus
{
    CalendarTarget target = CalendarTarget::None;
    QDate date;           // the day column, month day or timeline day where it stands
    double minute = -1;   // the slot's start, minute of the day (time cells; an entry: the slot it was reached at)
    int row = -1;         // timeline row
    qsizetype entry = -1; // an entry's position in the data source

    bool isValid() const { return target != CalendarTarget::None; }
    bool operator==(const CalendarKeyFocus &o) const
    {
        return target == o.target && date == o.date && minute == o.minute && row == o.row && entry == o.entry;
    }
};

// The laid-out view the keys move over.
struct CalendarKeyLayouts
{
    CalendarView view = CalendarView::Week;
    const CalendarDayLayout *day = nullptr;
    const CalendarMonthLayout *month = nullptr;
    const CalendarTimelineLayout *timeline = nullptr;
    const CalendarDataSource *source = nullptr; // the entries' ids, for their items' keys
};

// How the arrows, Home and End move the focus: by slot and by day in the day
// views (overlapping entries side by side first, then the next day), by day
// and by week in the month (down from its last week into the agenda), by slot
// and by row in the timeline. Past the first or last day shown the move asks
// for the previous or next period, and lands there once it is laid out.
namespace CalendarKeys {

enum class Move { Up, Down, Left, Right, Home, End };

struct Step
{
    CalendarKeyFocus focus; // where the focus goes in this layout
    int period = 0;         // or: -1 / +1 period first, then landAfter()
    CalendarKeyFocus land;  // its kind, slot and row; in the month, its date
    bool toLastDay = false; // day views and timeline: the last day shown, else the first
};

// Where the focus starts: the selected slot or day when shown, else the
// first day shown.
CalendarKeyFocus first(const CalendarKeyLayouts &L, const QDateTime &selected, int selectedRow);
// The same place in a new layout.
CalendarKeyFocus settle(const CalendarKeyLayouts &L, const CalendarKeyFocus &focus, const QDateTime &selected,
                        int selectedRow);
Step move(const CalendarKeyLayouts &L, const CalendarKeyFocus &focus, Move move);
CalendarKeyFocus landAfter(const CalendarKeyLayouts &L, const Step &step);
// Page Up and Page Down: the same day of the period by its place in the
// days shown, once the period moved; in the month, the focus's date, which
// the caller moved by a month.
CalendarKeyFocus afterPeriod(const CalendarKeyLayouts &L, const CalendarKeyFocus &before, int dayIndex);
// The visible day index of the focus before a period moves.
int dayIndexOf(const CalendarKeyLayouts &L, const CalendarKeyFocus &focus);

// The key of the focus's accessible item (calendaraccessibleitems.h).
QString itemKey(const CalendarKeyLayouts &L, const CalendarKeyFocus &focus);

} // namespace CalendarKeys
