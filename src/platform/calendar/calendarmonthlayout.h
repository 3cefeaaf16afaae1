#pragma once

#include "platform/calendar/calendarlayoutinput.h"

// The day of the month shown (that of `displayDate`) that the month view
// selects and lists when it comes to that month, so that an empty agenda
// means a free day: the selected day when it is in that month, else today
// when today is, else the month's first day. The agenda lists the selected
// day itself while the grid shows it.
QDate monthAgendaDay(const QDate &selected, const QDate &displayDate, const QDate &today);

// The month: header band, day names, a grid of weeks whose cells show their
// first entries as indicators (or small bars), and under it, when asked, the
// agenda of the selected day.
class CalendarMonthLayout
{
public:
    struct Cell
    {
        QDate date;
        QRectF rect;
        bool inPeriod = true; // false for the neighbouring months' days
        bool shown = true;
        QList<qsizetype> indices; // the day's entries, stable order
    };

    void build(const CalendarLayoutInput &input);
    CalendarHit hitTest(const QPointF &pos, const CalendarScroll &scroll) const;
    int cellAt(const QPointF &pos) const;

    CalendarHeaderGeometry header;
    QString title;
    QRectF viewHeader;
    QRectF grid;
    QList<Cell> cells;
    double cellWidth = 0;
    double cellHeight = 0;
    int weeks = 6;

    QRectF agenda;       // whole agenda area (date strip + rows)
    QRectF agendaDate;   // the selected day's name and number
    QRectF agendaRows;   // the scrolled viewport of the rows
    QDate agendaDay;
    double agendaItemHeight = 50;
    double agendaContentHeight = 0;
    QList<CalendarEntryBox> agendaBoxes; // content coordinates of agendaRows
};
