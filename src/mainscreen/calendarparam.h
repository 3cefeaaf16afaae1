#pragma once

#include "model/paramAppInfo.h"
#include "platform/osinfo.h"

#include <QSizeF>

#include <QDateTime>

#include <optional>

// The hours the day and week views show: from half an hour before opening
// to half an hour after closing, on whole hours. Without salon settings, or
// when a time cannot be read, that end keeps 7 or 20.
struct HourRange
{
    double debut = 7;
    double fin = 20;

    bool operator==(const HourRange &) const = default;
};
HourRange calendarHourRange(const std::optional<ParamAppInfo> &paramApp);

// What setCalendarParam sets. The lower date bound goes 15 days back for all
// groomers and 45 for one; the slot length follows the scale preference for
// one groomer only.
struct CalendarParam
{
    double heureDebutJour = 7;
    double heureFinJour = 20;
    QDateTime dateDebutCharge;
    std::optional<int> intervalleMinutes; // nothing: unchanged
};
CalendarParam calendarParam(const std::optional<ParamAppInfo> &paramApp, bool tous,
                            double calendarEchelle, const QDateTime &now);

// "Tous" on a phone (Android or iOS, not a tablet) switches to the day view:
// side-by-side weeks do not fit there.
bool tousShowsOneDay(OsKind os, const QSizeF &logicalScreenSize);
