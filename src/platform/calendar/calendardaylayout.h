#pragma once

#include "platform/calendar/calendarlayoutinput.h"
#include "platform/calendar/calendartimeaxis.h"

// Day, week and work week: header band, view header, all-day panel, time
// ruler and one column per visible date, with the timed entries placed by
// start and end and overlapping ones side by side.
class CalendarDayLayout
{
public:
    void build(const CalendarLayoutInput &input);
    // The rows the all-day entries of those dates take, one under another.
    static int allDayRowCount(const CalendarEntryIndex &index, const QList<QDate> &dates);
    CalendarHit hitTest(const QPointF &pos, const CalendarScroll &scroll) const;

    // Content position of a date-time's slot, for the selection.
    QRectF slotRect(const QDateTime &dateTime) const;
    QDateTime dateTimeAt(int column, double contentY) const;
    int columnAt(double x) const;
    QRectF columnRect(int column) const; // in content coordinates

    CalendarHeaderGeometry header;
    QString title;
    QRectF viewHeader;
    QRectF allDay;
    QRectF ruler; // the viewport beside the body; its content scrolls with it
    QRectF body;  // the scrolled viewport of the day columns
    QList<QDate> dates;
    double columnWidth = 0;
    CalendarTimeAxis axis;
    double contentHeight = 0;
    double scrollRoom = 0; // below the hours, scrolled over to clear what floats on the calendar
    bool verticalScroll = false;
    QList<CalendarEntryBox> timed;
    QList<CalendarEntryBox> allDayBoxes;
    int allDayRows = 0; // at least the input's minimum
};
