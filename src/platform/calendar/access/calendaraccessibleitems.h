#pragma once

#include "platform/calendar/calendardaylayout.h"
#include "platform/calendar/calendarmonthlayout.h"
#include "platform/calendar/calendartimelinelayout.h"

#include <QList>
#include <QRectF>
#include <QString>

// What the calendar offers to screen readers and to tests from outside the
// program: each visible entry (named by its subject), day header and cell,
// where it is drawn. A press at the centre of an item's rectangle reaches
// that very item: items whose centre something else covers are left out.
struct CalendarAccessibleItem
{
    QString key;  // stable while the item is shown: "e:", "h:", "c:" or "m:" and what it stands for
    QString name; // the subject, or the day (and time, and row) in French
    QRectF rect;  // the visible part, in widget coordinates
    CalendarTarget target = CalendarTarget::None;
};

// An entry's subject as a screen reader says it: the lines that only draw
// a rule ("==========") left out.
QString accessibleSubject(const QString &subject);

// The items' keys: an entry's piece on a day (and timeline row) by what the
// entry stands for (CalendarDataSource::entryId), not its position, which a
// reload gives to another entry; a time cell by its slot's start (and row),
// a month day, a day header.
QString calendarEntryKey(const QString &entryId, const QDate &date, int row = -1);
// The id of the entry at a source's position, "" for none.
QString calendarEntryId(const CalendarDataSource *source, qsizetype index);
QString calendarCellKey(const QDateTime &slotStart, int row = -1);
QString calendarCellKey(const QDate &date, double slotMinute, int row = -1);
QString calendarMonthCellKey(const QDate &date);
QString calendarHeaderKey(const QDate &date);

QList<CalendarAccessibleItem> calendarAccessibleItems(CalendarView view, const CalendarDayLayout &day,
                                                      const CalendarMonthLayout &month,
                                                      const CalendarTimelineLayout &timeline,
                                                      const CalendarScroll &scroll,
                                                      const CalendarDataSource *source);
