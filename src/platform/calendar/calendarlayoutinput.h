#pragma once

#include "platform/calendar/calendardatasource.h"
#include "platform/calendar/calendarsettings.h"
#include "platform/calendar/calendartypes.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class CalendarEntryIndex;

// What a layout is built from. The layouts are plain geometry: they hold
// positions in the data source, never the entries.
struct CalendarLayoutInput
{
    CalendarView view = CalendarView::Week;
    QList<QDate> dates;
    QDate displayDate;
    QSizeF size;
    const CalendarSettings *settings = nullptr;
    const CalendarDataSource *source = nullptr;
    const CalendarEntryIndex *index = nullptr;
    QList<CalendarResource> resources;
    QDateTime selectedDate;
    QDate today; // the month agenda's day when none of the month is selected; invalid: the clock's
    double scrollBarExtent = 0; // room a scroll bar takes when one is needed
    int minimumAllDayRows = 0;  // day views: calendars side by side share their hour scale
    double coveredBottom = 0;   // what floats over the calendar's foot, from its top to the bottom
};

// How far the scrollable parts are scrolled.
struct CalendarScroll
{
    double x = 0;
    double y = 0;
    double agenda = 0;
};

// One entry placed on screen. Day columns, rows and the agenda use content
// coordinates of their scrolled area; the all-day panel uses the widget's.
struct CalendarEntryBox
{
    qsizetype index = 0;
    QRectF rect;
    QDate date;
    int column = -1;
    int lastColumn = -1; // all-day entries cover columns column..lastColumn
    int resourceRow = -1;
    double startMinute = 0; // absolute minutes as drawn (clipped, lengthened)
    double endMinute = 0;
};

// A layout's answer to "what is under this point".
struct CalendarHit
{
    CalendarTarget target = CalendarTarget::None;
    QDateTime dateTime;
    QList<qsizetype> indices;
    int resourceRow = -1;
    int navigation = 0; // -1 or +1 on the header's arrows
    int boxNumber = -1; // the entry box hit, for resizing
};

// An entry hit in a lane of boxes (a day column, a timeline row): the box
// under `content` among those `inLane` accepts, then every other entry of
// that lane overlapping it in time. False, `hit` untouched, when none is there.
template <typename InLane>
bool hitEntryBox(const QList<CalendarEntryBox> &boxes, const QPointF &content, InLane inLane,
                 CalendarHit &hit)
{
    for (int i = 0; i < boxes.size(); ++i) {
        const CalendarEntryBox &box = boxes.at(i);
        if (!inLane(box) || !box.rect.contains(content))
            continue;
        hit.target = CalendarTarget::Entry;
        hit.boxNumber = i;
        hit.indices.append(box.index);
        for (const CalendarEntryBox &other : boxes) {
            if (inLane(other) && other.index != box.index && other.startMinute < box.endMinute
                && other.endMinute > box.startMinute)
                hit.indices.append(other.index);
        }
        return true;
    }
    return false;
}

// The header band's arrows sit at its two ends, the title between them.
struct CalendarHeaderGeometry
{
    QRectF band;
    QRectF back;
    QRectF forward;
    QRectF title;

    static CalendarHeaderGeometry make(double width, const CalendarHeaderSettings &s)
    {
        CalendarHeaderGeometry g;
        g.band = QRectF(0, 0, width, qMax(0.0, s.height));
        g.title = g.band.adjusted(10, 0, -10, 0);
        if (s.showNavigationArrows && g.band.height() > 0) {
            const double w = qMin(g.band.height(), 48.0);
            g.back = QRectF(0, 0, w, g.band.height());
            g.forward = QRectF(width - w, 0, w, g.band.height());
            g.title = g.band.adjusted(w + 4, 0, -w - 4, 0);
        }
        return g;
    }

    CalendarHit hit(const QPointF &p) const
    {
        CalendarHit h;
        if (!band.contains(p))
            return h;
        h.target = CalendarTarget::Header;
        if (back.contains(p))
            h.navigation = -1;
        else if (forward.contains(p))
            h.navigation = 1;
        return h;
    }
};
