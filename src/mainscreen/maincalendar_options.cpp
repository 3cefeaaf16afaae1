// The drawer's display options: DisplaySettings changes the preference and
// writes it at once; the screen redraws, and those that shape the entries
// build them again at once.

#include "mainscreen/maincalendar.h"

#include "util/langue.h"
#include "mainscreen/frame/displayoptions.h"
#include "mainscreen/frame/framerules.h"
#include "widgets/toast.h"

void MainCalendar::setCalendarEchelle(int minutes)
{
    m_display.setCalendarEchelle(minutes);
    m_calendarModel.setIntervalleMinutes(minutes);
    m_context.redraw();
    rebuildEntries();
}

void MainCalendar::stepCalendarFontSize(int direction)
{
    if (m_display.stepCalendarFontSize(direction))
        m_context.redraw();
}

void MainCalendar::stepCellHeight(int direction)
{
    if (m_display.stepCellHeight(direction))
        m_context.redraw();
}

void MainCalendar::setHauteurAutomatique()
{
    m_display.setHauteurAutomatique();
    m_calendarModel.setIntervalleMinutes(15);
    m_context.redraw();
    rebuildEntries();
}

void MainCalendar::setAjusterEcran()
{
    m_display.setAjusterEcran();
    m_context.redraw();
}

void MainCalendar::setInfoAbrege(bool value)
{
    m_display.setInfoAbrege(value);
    m_context.redraw();
    rebuildEntries();
}

void MainCalendar::setGroupRdvDay(bool value)
{
    m_display.setGroupRdvDay(value);
    m_context.redraw();
    rebuildEntries();
}

void MainCalendar::setGroupRdvWeek(bool value)
{
    m_display.setGroupRdvWeek(value);
    m_context.redraw();
    rebuildEntries();
}

void MainCalendar::rebuildEntries()
{
    // The texts, groups and the 30-minute lengthening are decided when the
    // entries are built: the calendar shown is loaded again, so that what it
    // shows follows the option at once, not at the next refresh.
    if (bottomIndex != 4 && showsCalendarArea(bottomIndex, moreIndex))
        reloadCalendar();
}

bool MainCalendar::setWeekdayHidden(int weekday, bool hide)
{
    if (weekday < 1 || weekday > 7)
        return false;
    if (!m_display.setWeekdayHidden(weekday, hide)) {
        textToast(this, kHideAllDaysRefused);
        m_context.redraw();
        return false;
    }
    m_navigation.chooseView(CalendarView::Week);
    if (nomToiletteurSelected != Langue::tous()) {
        if (calendar().calendarController->view() != CalendarView::Week)
            calendar().calendarController->setView(CalendarView::Week);
    } else {
        for (CalendarController *controller : std::as_const(calendar().listCalendarController)) {
            if (controller->view() != CalendarView::Week)
                controller->setView(CalendarView::Week);
            if (dateSelected.isValid())
                controller->setDisplayDate(dateSelected);
        }
    }
    m_context.redraw();
    return true;
}

void MainCalendar::setPensionNbDays(int days)
{
    m_display.setPensionNbDays(days);
    m_context.redraw();
}

void MainCalendar::setPensionCellEchelle(int minutes)
{
    m_display.setPensionCellEchelle(minutes);
    m_context.redraw();
}

void MainCalendar::stepPensionCellWidth(int direction)
{
    if (m_display.stepPensionCellWidth(direction))
        m_context.redraw();
}

void MainCalendar::resetPensionCellWidth()
{
    m_display.resetPensionCellWidth();
    m_context.redraw();
}

void MainCalendar::setMapApp(const QString &value)
{
    m_display.setMapApp(value);
    m_context.redraw();
}
