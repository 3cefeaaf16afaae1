#pragma once

#include "platform/calendar/calendardatasource.h"
#include "platform/calendar/calendartypes.h"

#include <QDateTime>
#include <QList>

#include <optional>

// What a tap or a long press reports.
struct CalendarTapDetails
{
    CalendarTarget target = CalendarTarget::None;
    // A time cell, or an entry in a day column or a timeline row: the start of
    // the slot under the pointer. A day header, a month cell or the all-day
    // panel: that day at 00:00. An agenda row: the entry's start. Invalid on
    // the header band and the resource panel.
    QDateTime dateTime;
    // The very objects the data source handed in. On an entry, the entry under
    // the pointer comes first, then the others that overlap it in time; on a
    // month cell or the all-day panel, that day's entries. Stable order: by
    // start, the longer first, then by position in the source.
    QList<CalendarEntryPtr> entries;
    // The timeline row under the pointer, if any.
    std::optional<CalendarResource> resource;

    bool isEntry() const { return target == CalendarTarget::Entry; }
    CalendarEntryPtr firstEntry() const { return entries.isEmpty() ? nullptr : entries.first(); }
};

// The visible dates changed: first show, navigation, view, display date or
// hidden weekdays. Each date at 00:00, in order.
struct CalendarViewChangedDetails
{
    QList<QDateTime> visibleDates;

    QDateTime first() const { return visibleDates.isEmpty() ? QDateTime() : visibleDates.first(); }
    QDateTime last() const { return visibleDates.isEmpty() ? QDateTime() : visibleDates.last(); }
};

// The user let go of an entry's edge. The entry is drawn back at its own
// times; start and end are what the drag proposed.
struct CalendarResizeEndDetails
{
    CalendarEntryPtr entry;
    QDateTime start;
    QDateTime end;
    std::optional<CalendarResource> resource;
};
