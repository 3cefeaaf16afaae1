#pragma once

// The views the calendar component shows. Weeks start on Sunday in all of them.
enum class CalendarView { Day, Week, WorkWeek, Month, TimelineDay };

// What a press landed on.
enum class CalendarTarget {
    None,          // the time ruler, a gap, an empty agenda: nothing is reported
    Entry,         // an entry (day columns, all-day panel, timeline row, month agenda)
    TimeCell,      // a slot of a day column or of a timeline row
    MonthCell,     // a day of the month grid
    DayHeader,     // a day of the view header
    AllDayPanel,   // the all-day panel above a day column, outside its entries
    Header,        // the header band with the period's title
    ResourcePanel, // a row name of the timeline's resource panel
};
