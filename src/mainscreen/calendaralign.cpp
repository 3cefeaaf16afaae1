/*
 * Copies the changed column's dates into every other groomer column, skipping null controllers,
 * the changed column itself and any column already on its display date.
 */
#include "mainscreen/calendaralign.h"

void alignGroomerCalendars(const QList<CalendarController *> &listCalendarController,
                           const CalendarController &changed, int slotMinutes)
{
    for (CalendarController *controller : listCalendarController) {
        if (!controller || controller == &changed
            || controller->displayDate() == changed.displayDate())
            continue;
        // An invalid display date is not copied, but the selected date may still follow.
        if (changed.displayDate().isValid())
            controller->setDisplayDate(changed.displayDate());
        if (!CalendarController::isSameTimeSlot(controller->selectedDate(), changed.selectedDate(),
                                                slotMinutes))
            controller->setSelectedDate(changed.selectedDate());
    }
}
