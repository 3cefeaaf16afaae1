#pragma once

#include "platform/calendar/calendarcontroller.h"

#include <QList>

// onCalendarDateChanged under "Tous": every groomer column shows the period
// of the column that changed. A column already on that display date is left
// alone; the selected date follows unless both fall in the same slot.
void alignGroomerCalendars(const QList<CalendarController *> &listCalendarController,
                           const CalendarController &changed, int slotMinutes);
