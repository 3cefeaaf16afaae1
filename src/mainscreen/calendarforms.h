#pragma once

#include "platform/calendar/calendarsettings.h"

#include <QList>
#include <QString>

// What the main screen hands the calendar view for each of its three forms:
// the single calendar of one groomer, the calendar of one groomer column
// under "Tous", and the boarding timeline. Sizes derive from the font size
// preference F so that the calendars grow with their text.
struct CalendarFormParams
{
    double calendarFontSize = 10.0; // F
    double cellHeight = 35.0;       // 0 or less fits the day's hours into the view
    double heureDebutJour = 7.5;
    double heureFinJour = 20.0;
    int intervalleMinutes = 15;
    QList<int> nonWorkingDays;
    int pensionCellEchelle = 60;
    double pensionCellHeight = -1;
    double pensionCellWidth = -1;
    QString pensionCellTimeFormat = QStringLiteral("HH");
    int pensionNbDays = 1;
};

CalendarSettings singleCalendarSettings(const CalendarFormParams &params);
CalendarSettings groomerCalendarSettings(const CalendarFormParams &params);
CalendarSettings boardingTimelineSettings(const CalendarFormParams &params);

// The groomer's name above its column: dark grey, F + 4.
CalendarTextStyle groomerNameStyle(double calendarFontSize);
