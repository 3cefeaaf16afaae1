// The main screen's calendars: the calendar view's operations that the
// session code calls.

#include "calendar/maincalendar.h"

#include "calendar/calendaralign.h"
#include "calendar/calendarload.h"

void MainCalendar::reloadCalendar()
{
    if (idToiletteurSelected == kIdToiletteurAucun)
        return;
    if (visibleDates)
        dateDebutCharge = visibleDates->first();
    // Nothing is fetched yet: the veil lifts as a finished load would lift it.
    isLoadingList = false;
    isLoadingCalendar = false;
    redraw();
}

void MainCalendar::reloadPension()
{
    if (visibleDates)
        dateDebutCharge = visibleDates->first();
    isLoadingList = false;
    isLoadingCalendar = false;
    redraw();
}

void MainCalendar::onCalendarDateChanged(const CalendarViewChangedDetails &details,
                                         CalendarController *controller)
{
    if (idToiletteurSelected == kIdTous && controller)
        alignGroomerCalendars(listCalendarController, *controller, intervalleMinutes);
    visibleDates = details;
    reloadCalendar();
}

void MainCalendar::onPensionDateChanged(const CalendarViewChangedDetails &details)
{
    visibleDates = details;
    reloadPension();
}
