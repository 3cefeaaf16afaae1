/*
 * Turns the salon settings and the current time into the hour range, the lower load date and the
 * slot length that the calendar is given. It also decides whether "Tous" falls back to a single
 * day from the platform and screen size.
 */
#include "mainscreen/calendarparam.h"

#include "util/utils.h"

#include <cmath>

HourRange calendarHourRange(const std::optional<ParamAppInfo> &paramApp)
{
    HourRange range;
    if (!paramApp)
        return range;
    if (const auto ouverture = strTimeFloatFormat(orEmpty(paramApp->hreOuverture)))
        range.debut = std::floor(*ouverture - 0.5);
    if (const auto fermeture = strTimeFloatFormat(orEmpty(paramApp->hreFermeture)))
        range.fin = std::ceil(*fermeture + 0.5);
    return range;
}

CalendarParam calendarParam(const std::optional<ParamAppInfo> &paramApp, bool tous,
                            double calendarEchelle, const QDateTime &now)
{
    const HourRange range = calendarHourRange(paramApp);
    CalendarParam param;
    param.heureDebutJour = range.debut;
    param.heureFinJour = range.fin;
    param.dateDebutCharge = now.addDays(tous ? -15 : -45);
    // With "Tous" the slot length stays empty, so calendarEchelle is ignored. Otherwise the scale
    // is truncated, so 15.7 gives 15.
    if (!tous)
        param.intervalleMinutes = int(std::trunc(calendarEchelle));
    return param;
}

bool tousShowsOneDay(OsKind os, const QSizeF &logicalScreenSize)
{
    return (os == OsKind::Android || os == OsKind::IOS) && !isTablet(logicalScreenSize);
}
