#pragma once

#include "platform/calendar/calendartypes.h"

#include <QDate>
#include <QList>
#include <QString>

class QFontMetricsF;

// Which dates a view shows and how it moves. Weeks start on Sunday.
class CalendarDates
{
public:
    static QDate sundayOnOrBefore(QDate date);

    // Day: the date. Week: Sunday to Saturday around it. Work week: that week
    // without the hidden weekdays (Monday 1 ... Sunday 7). Month: 6 weeks from
    // the Sunday on or before the 1st (other week counts start at the date's
    // Sunday). Timeline: timelineDays days from the date.
    static QList<QDate> visibleDates(CalendarView view, QDate displayDate, const QList<int> &hiddenWeekdays,
                                     int timelineDays, int monthWeeks = 6);

    // The display date one period back (direction -1) or forward (+1).
    static QDate step(CalendarView view, QDate displayDate, int direction, int timelineDays, int monthWeeks = 6);

    // Date patterns: E, EE, EEE short day name ("dim."), EEEE full name,
    // EEEEE narrow; d, dd; M, MM, MMM ("mars", "janv."), MMMM; yy, yyyy.
    // Other letters are kept as they are; text between quotes is literal.
    static QString format(QDate date, const QString &pattern);

    // A day's name in a header `width` wide: the pattern's own ("dim."),
    // else its first letter ("D"), else none, the day's number standing
    // alone under it. Never wider than its day.
    static QString fittingDayName(QDate date, const QString &pattern, const QFontMetricsF &metrics, double width);

    // The header band's title: "mars 2024", "mars – avril 2024", "15 – 17 mars 2024".
    static QString title(CalendarView view, const QList<QDate> &dates, QDate displayDate);
};
