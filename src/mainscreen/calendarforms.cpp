/*
 * Builds the CalendarSettings for the single calendar, the groomer columns and the boarding
 * timeline from one CalendarFormParams. The settings are layered: common sets the hours, slot
 * length, hidden weekdays and text styles, dayViews adds the day, week and month layout, and each
 * public function overrides the few fields that differ. Most sizes scale with the calendar font
 * size.
 */
#include "mainscreen/calendarforms.h"

namespace {

const QColor kDarkGrey(0x42, 0x42, 0x42);
const QColor kPurple(0x80, 0x00, 0x80);
const QColor kTeal(0x39, 0xC9, 0xBB);
constexpr int kMedium = 500;

// What the three forms share: the hours, hidden weekdays, the time labels,
// the view header's formats, the shortest entry and the entry text.
CalendarSettings common(const CalendarFormParams &p)
{
    const double f = p.calendarFontSize;
    CalendarSettings s;
    s.timeSlot.firstHour = p.heureDebutJour;
    s.timeSlot.lastHour = p.heureFinJour;
    s.timeSlot.slotMinutes = p.intervalleMinutes;
    s.timeSlot.timeTextStyle = {kDarkGrey, f, kMedium, false, 0, false};
    s.timeSlot.dayFormat = QStringLiteral("EEE");
    s.timeSlot.dateFormat = QStringLiteral("d");
    s.timeSlot.minimumEntryMinutes = 15;
    s.hiddenWeekdays = p.nonWorkingDays;
    s.decorations.entryTextStyle = {Qt::white, f + 0.5, kMedium, false, 0, true};
    return s;
}

// The single and groomer calendars: day, week, work week and month.
CalendarSettings dayViews(const CalendarFormParams &p)
{
    const double f = p.calendarFontSize;
    CalendarSettings s = common(p);
    s.timeSlot.timeFormat = QStringLiteral("HH:mm");
    // Scaled by the font size: with f at 12, the time ruler is 48 and the header 24.
    s.timeSlot.timeRulerSize = 4 * f;
    s.header.height = 2 * f;
    s.header.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    s.header.showNavigationArrows = false;
    s.viewHeader.dayTextStyle = {kTeal, f + 2, kMedium, false, 0, false};
    s.viewHeader.dateTextStyle = {kTeal, f, kMedium, false, 0, false};
    s.decorations.todayHighlightColor = kTeal;
    s.decorations.selection = {Qt::transparent, kTeal, 2, 4};
    s.month.showAgenda = true;
    s.month.numberOfWeeks = 6;
    s.month.entriesPerCell = 3;
    s.month.entryMode = CalendarMonthEntryMode::Indicator;
    s.month.dayFormat = QStringLiteral("EE");
    s.month.showLeadingAndTrailingDates = true;
    s.month.navigationDirection = Qt::Horizontal;
    s.month.agendaHeight = -1;
    s.month.agendaItemHeight = -1;
    return s;
}

} // namespace

CalendarSettings singleCalendarSettings(const CalendarFormParams &p)
{
    const double f = p.calendarFontSize;
    CalendarSettings s = dayViews(p);
    // With cellHeight 40 and f 12 this gives 40 * 12 / 10 = 48. A cellHeight of zero or less
    // passes -1.
    s.timeSlot.slotHeight = p.cellHeight > 0 ? p.cellHeight * f / 10 : -1;
    s.header.textStyle = {kPurple, f + 4, kMedium, true, 4, false};
    s.viewHeader.height = 5 * f;
    s.allowEntryResize = true;
    return s;
}

CalendarSettings groomerCalendarSettings(const CalendarFormParams &p)
{
    const double f = p.calendarFontSize;
    CalendarSettings s = dayViews(p);
    // Groomer columns always pass -1 and never allow entry resizing, unlike the single calendar.
    s.timeSlot.slotHeight = -1;
    s.header.textStyle = {kPurple, f, kMedium, true, 2, false};
    s.viewHeader.height = 4 * f;
    s.allowEntryResize = false;
    return s;
}

CalendarSettings boardingTimelineSettings(const CalendarFormParams &p)
{
    // Starts from common rather than dayViews, so no day-view header or month settings apply. The
    // slot length from intervalleMinutes is replaced by pensionCellEchelle.
    CalendarSettings s = common(p);
    s.timeSlot.slotMinutes = p.pensionCellEchelle;
    s.timeSlot.slotHeight = p.pensionCellHeight;
    s.timeSlot.timelineSlotWidth = p.pensionCellWidth;
    s.timeSlot.timeFormat = p.pensionCellTimeFormat;
    s.timeSlot.timelineEntryHeight = 200;
    s.timeSlot.numberOfDays = p.pensionNbDays;
    s.header.showNavigationArrows = true;
    s.resourcePanelWidth = 75;
    s.allowEntryResize = false;
    return s;
}

CalendarTextStyle groomerNameStyle(double calendarFontSize)
{
    // Weight 400 against the 500 of kMedium used elsewhere, at 4 above the calendar font size.
    return {kDarkGrey, calendarFontSize + 4, 400, false, 0, false};
}
