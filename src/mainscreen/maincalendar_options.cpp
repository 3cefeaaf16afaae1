// The drawer's display options: each changes the main screen's field, writes
// its preference at once and redraws; those that shape the entries build
// them again at once.

#include "mainscreen/maincalendar.h"

#include "util/langue.h"
#include "mainscreen/frame/displayoptions.h"
#include "mainscreen/frame/framerules.h"
#include "mainscreen/displaypreferences.h"
#include "platform/preferencestore.h"
#include "widgets/toast.h"

void MainCalendar::setCalendarEchelle(int minutes)
{
    calendarEchelle = minutes;
    intervalleMinutes = minutes;
    preferences().setDecimal(kPrefCalendarEchelle, calendarEchelle);
    m_context.redraw();
    rebuildEntries();
}

void MainCalendar::stepCalendarFontSize(int direction)
{
    const std::optional<double> size = calendarFontSizeStep(calendarFontSize, direction);
    if (!size)
        return;
    calendarFontSize = *size;
    preferences().setDecimal(kPrefCalendarFontSize, calendarFontSize);
    m_context.redraw();
}

void MainCalendar::stepCellHeight(int direction)
{
    const std::optional<double> height = cellHeightStep(cellHeight, direction);
    if (!height)
        return;
    cellHeight = *height;
    preferences().setDecimal(kPrefCellHeight, cellHeight);
    m_context.redraw();
}

void MainCalendar::setHauteurAutomatique()
{
    calendarEchelle = 15;
    intervalleMinutes = 15;
    cellHeight = 25;
    preferences().setDecimal(kPrefCalendarEchelle, calendarEchelle);
    preferences().setDecimal(kPrefCellHeight, cellHeight);
    m_context.redraw();
    rebuildEntries();
}

void MainCalendar::setAjusterEcran()
{
    cellHeight = -1;
    preferences().setDecimal(kPrefCalendarEchelle, calendarEchelle);
    preferences().setDecimal(kPrefCellHeight, cellHeight);
    m_context.redraw();
}

void MainCalendar::setInfoAbrege(bool value)
{
    infoAbrege = value;
    preferences().setFlag(kPrefInfoAbrege, value);
    m_context.redraw();
    rebuildEntries();
}

void MainCalendar::setGroupRdvDay(bool value)
{
    groupRdvDay = value;
    preferences().setFlag(kPrefGroupRdvDay, value);
    m_context.redraw();
    rebuildEntries();
}

void MainCalendar::setGroupRdvWeek(bool value)
{
    groupRdvWeek = value;
    preferences().setFlag(kPrefGroupRdvWeek, value);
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
    bool *flags[] = {&hideMonday, &hideTuesday, &hideWednesday, &hideThursday,
                     &hideFriday, &hideSaturday, &hideSunday};
    static const QString *keys[] = {&kPrefHideMonday, &kPrefHideTuesday, &kPrefHideWednesday,
                                    &kPrefHideThursday, &kPrefHideFriday, &kPrefHideSaturday,
                                    &kPrefHideSunday};
    if (weekday < 1 || weekday > 7)
        return false;
    const std::array<bool, 7> hidden = {hideMonday, hideTuesday, hideWednesday, hideThursday,
                                        hideFriday, hideSaturday, hideSunday};
    if (!canSetWeekdayHidden(hidden, weekday, hide)) {
        textToast(this, kHideAllDaysRefused);
        m_context.redraw();
        return false;
    }
    *flags[weekday - 1] = hide;
    preferences().setFlag(*keys[weekday - 1], hide);
    nonWorkingDays = withWeekday(nonWorkingDays, weekday, hide);
    m_navigation.chooseView(CalendarView::Week);
    if (nomToiletteurSelected != Langue::tous()) {
        if (calendarController->view() != CalendarView::Week)
            calendarController->setView(CalendarView::Week);
    } else {
        for (CalendarController *controller : std::as_const(listCalendarController)) {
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
    pensionNbDays = days;
    preferences().setInteger(kPrefPensionNbDays, days);
    m_context.redraw();
}

void MainCalendar::setPensionCellEchelle(int minutes)
{
    pensionCellEchelle = minutes;
    pensionCellTimeFormat = pensionTimeFormat(minutes);
    preferences().setInteger(kPrefPensionCellEchelle, minutes);
    preferences().setText(kPrefPensionCellTimeFormat, pensionCellTimeFormat);
    m_context.redraw();
}

void MainCalendar::stepPensionCellWidth(int direction)
{
    const std::optional<double> width = pensionCellWidthStep(pensionCellWidth, direction);
    if (!width)
        return;
    pensionCellWidth = *width;
    preferences().setDecimal(kPrefPensionCellWidth, pensionCellWidth);
    m_context.redraw();
}

void MainCalendar::resetPensionCellWidth()
{
    pensionCellWidth = -1;
    preferences().setDecimal(kPrefPensionCellWidth, pensionCellWidth);
    m_context.redraw();
}

void MainCalendar::setMapApp(const QString &value)
{
    mapApp = value;
    preferences().setText(kPrefMapApp, value);
    m_context.redraw();
}
