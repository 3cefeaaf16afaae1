#pragma once

#include "platform/calendar/calendartypes.h"

#include <QColor>
#include <QFont>
#include <QString>

// Sizes are in logical pixels (1/96 inch), as the main screen gives them.
struct CalendarTextStyle
{
    QColor color = QColor(0x21, 0x21, 0x21);
    double size = 13;
    int weight = 400; // 100..900 as in CSS; 500 is medium
    bool italic = false;
    double letterSpacing = 0;
    // Digits of equal width. The stock sans fonts draw digits that way
    // already; Qt 6.4 has no way to ask a font for it.
    bool tabularFigures = false;

    QFont font() const;
    bool operator==(const CalendarTextStyle &) const = default;
};

// Day, week, work week and timeline. A slot height of -1 (or 0) fits the
// hours into the view; in the timeline it is the row height. A timeline slot
// width of -1 fits the days into the width, any other width below 1 gives 60,
// a positive one scrolls sideways.
struct CalendarTimeSlotSettings
{
    double firstHour = 0; // decimal hours: 7.5 is 07:30
    double lastHour = 24;
    int slotMinutes = 60;
    double slotHeight = -1;
    double timelineSlotWidth = -1;
    QString timeFormat = QStringLiteral("HH:mm"); // or "HH"
    double timeRulerSize = -1; // ruler width (timeline: height of the time row); -1 default
    CalendarTextStyle timeTextStyle = {QColor(0x75, 0x75, 0x75), 11, 400, false, 0, false};
    QString dayFormat = QStringLiteral("EEE"); // view header: "dim." ... "sam."
    QString dateFormat = QStringLiteral("d");
    int minimumEntryMinutes = 15; // shortest drawn length
    double timelineEntryHeight = -1; // -1 fills the row
    int numberOfDays = 1; // timeline only

    bool operator==(const CalendarTimeSlotSettings &) const = default;
};

enum class CalendarMonthEntryMode { Indicator, Entry };

struct CalendarMonthSettings
{
    int numberOfWeeks = 6;
    int entriesPerCell = 3;
    CalendarMonthEntryMode entryMode = CalendarMonthEntryMode::Indicator;
    QString dayFormat = QStringLiteral("EE");
    bool showLeadingAndTrailingDates = true;
    bool showAgenda = false; // entries of the selected day under the month
    Qt::Orientation navigationDirection = Qt::Horizontal;
    double agendaHeight = -1;     // -1: a third of the calendar
    double agendaItemHeight = -1; // -1: 50

    bool operator==(const CalendarMonthSettings &) const = default;
};

// The band above the calendar with the period's title.
struct CalendarHeaderSettings
{
    double height = 40;
    CalendarTextStyle textStyle = {QColor(0x21, 0x21, 0x21), 16, 500, false, 0, false};
    Qt::Alignment alignment = Qt::AlignLeft;
    bool showNavigationArrows = false;
    QColor background = Qt::white;

    bool operator==(const CalendarHeaderSettings &) const = default;
};

// The row of day names and dates above the day columns.
struct CalendarViewHeaderSettings
{
    double height = -1; // -1: 60 in day views, 30 in the month, 50 in the timeline
    CalendarTextStyle dayTextStyle = {QColor(0x61, 0x61, 0x61), 11, 400, false, 0, false};
    CalendarTextStyle dateTextStyle = {QColor(0x21, 0x21, 0x21), 15, 400, false, 0, false};
    QColor background = Qt::white;

    bool operator==(const CalendarViewHeaderSettings &) const = default;
};

struct CalendarSelectionDecoration
{
    QColor fill = Qt::transparent;
    QColor border = QColor(0x21, 0x96, 0xF3);
    double borderWidth = 1;
    double radius = 0;

    bool operator==(const CalendarSelectionDecoration &) const = default;
};

struct CalendarDecorations
{
    QColor todayHighlightColor = QColor(0x21, 0x96, 0xF3);
    CalendarSelectionDecoration selection;
    CalendarTextStyle entryTextStyle = {Qt::white, 12, 400, false, 0, false};
    QColor defaultEntryColor = QColor(0x21, 0x96, 0xF3);
    QColor gridColor = QColor(0xE0, 0xE0, 0xE0);
    QColor background = Qt::white;

    bool operator==(const CalendarDecorations &) const = default;
};

// Everything the layout needs besides the dates and the entries.
struct CalendarSettings
{
    CalendarTimeSlotSettings timeSlot;
    CalendarMonthSettings month;
    CalendarHeaderSettings header;
    CalendarViewHeaderSettings viewHeader;
    CalendarDecorations decorations;
    QList<int> hiddenWeekdays; // Monday 1 ... Sunday 7, left out of the work week only
    double resourcePanelWidth = 75;
    double allDayRowHeight = 24;
    bool allowEntryResize = false;

    bool operator==(const CalendarSettings &) const = default;
};
