#pragma once

#include "platform/calendar/calendardatasource.h"
#include "platform/calendar/calendarlayoutinput.h"

#include <QDate>
#include <QPainter>

#include <functional>

class CalendarDayLayout;
class CalendarMonthLayout;
class CalendarTimelineLayout;

// The owner paints each entry in the rectangle given, with the very object
// the data source handed in.
using CalendarEntryBuilder = std::function<void(QPainter &, const QRectF &, const CalendarEntryPtr &)>;

// Draws a laid-out view. Only the entries the layout placed are read from
// the source, so the cost follows what is visible.
class CalendarPainter
{
public:
    struct State
    {
        const CalendarSettings *settings = nullptr;
        const CalendarDataSource *source = nullptr;
        const CalendarEntryBuilder *builder = nullptr;
        QDate today;
        QDateTime selectedDate;
        int selectedRow = -1;
        CalendarScroll scroll;
        int previewBox = -1; // entry being resized
        QRectF previewRect;
    };

    explicit CalendarPainter(const State &state);

    void paintDay(QPainter &p, const CalendarDayLayout &layout) const;
    void paintMonth(QPainter &p, const CalendarMonthLayout &layout) const;
    void paintTimeline(QPainter &p, const CalendarTimelineLayout &layout) const;

    // What an entry looks like without a builder: its colour, its subject.
    // `narrowText` stands for the text when no word of it fits (its start time).
    static void paintDefaultEntry(QPainter &p, const QRectF &rect, const QColor &color, const QString &text,
                                  const QFont &font, const QColor &textColor, const QString &narrowText = {});
    // The keyboard's mark, over whatever the item shows: dark and white
    // lines, so that it reads on white cells and on coloured entries alike.
    static void paintKeyFocus(QPainter &p, const QRectF &rect);

private:
    void paintHeader(QPainter &p, const CalendarHeaderGeometry &header, const QString &title) const;
    void paintEntry(QPainter &p, qsizetype index, const QRectF &rect, const QRectF &clip) const;
    void paintSelection(QPainter &p, const QRectF &rect) const;
    void paintDateBadge(QPainter &p, const QRectF &rect, QDate date, const QString &text,
                        const CalendarTextStyle &style, bool dimmed) const;
    void paintArrow(QPainter &p, const QRectF &rect, int direction) const;

    State m;
    QFont m_entryFont; // made once per paint: a QFont per entry costs more than its text
};
