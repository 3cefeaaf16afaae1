#pragma once

#include "platform/calendar/calendarlayoutinput.h"
#include "platform/calendar/calendartimeaxis.h"

// The timeline: header band, a view header with the days and the slot times,
// the resource panel on the left and one row per resource, time running
// sideways across the days. An entry goes in every row whose id is among its
// resource ids; an entry that matches no row is not shown.
class CalendarTimelineLayout
{
public:
    void build(const CalendarLayoutInput &input);
    CalendarHit hitTest(const QPointF &pos, const CalendarScroll &scroll) const;

    // Content x of an absolute minute (Julian day × 1440 + minute of day).
    double xOf(double absoluteMinute) const;
    QDateTime dateTimeAt(double contentX) const;
    int rowAt(double contentY) const;
    QRectF slotRect(const QDateTime &dateTime, int row) const; // content coordinates

    CalendarHeaderGeometry header;
    QString title;
    QRectF viewHeader;     // viewport of the day and time labels (scrolls sideways)
    QRectF corner;         // above the resource panel
    QRectF resourcePanel;  // viewport of the row names (scrolls up and down)
    QRectF body;           // viewport of the rows
    double dayRowHeight = 0; // upper part of the view header: the days
    QList<QDate> dates;
    CalendarTimeAxis axis; // one day; slot extent = slot width
    double dayWidth = 0;
    double rowHeight = 0;
    double contentWidth = 0;
    double contentHeight = 0;
    double scrollRoom = 0; // below the rows, scrolled over to clear what floats on the calendar
    bool horizontalScroll = false;
    bool verticalScroll = false;
    QList<CalendarResource> resources;
    QList<CalendarEntryBox> boxes; // content coordinates of body
};
