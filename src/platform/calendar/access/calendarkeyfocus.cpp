/*
 * Keyboard focus moves over the calendar's three layouts: the day, week and work week columns of
 * slots, the month grid with its agenda list below, and the timeline's resource rows of slots
 * across days. A CalendarKeyFocus records what is focused (kind, date, slot minute, timeline row,
 * entry index), and the public functions pick the layout handler from the view. first picks a
 * starting focus from the selected time, settle re-fits a focus to a rebuilt layout and falls back
 * to first, and move returns a Step holding either a new focus or a period offset with a dateless
 * landing template. landAfter and afterPeriod turn such templates into a focus on the layout they
 * are given, and itemKey names a focus with the same key functions as the accessible items.
 */
#include "platform/calendar/access/calendarkeyfocus.h"

#include "platform/calendar/access/calendaraccessibleitems.h"

#include <QtMath>

#include <algorithm>

namespace CalendarKeys {

namespace {

// Day, Week and WorkWeek share CalendarDayLayout; in the dispatchers below, every view that is
// neither of these nor Month goes to the timeline.
bool isDayView(CalendarView v)
{
    return v == CalendarView::Day || v == CalendarView::Week || v == CalendarView::WorkWeek;
}

// A minute below zero means no slot (headers, month cells, all-day entries), and row -1 means no
// timeline row.
CalendarKeyFocus cell(CalendarTarget target, const QDate &date, double minute = -1, int row = -1)
{
    CalendarKeyFocus f;
    f.target = target;
    f.date = date;
    f.minute = minute;
    f.row = row;
    return f;
}

// index is the entry's position in the data source (the box's index field), not the box's number
// in the layout.
CalendarKeyFocus entryFocus(qsizetype index, const QDate &date, double minute, int row = -1)
{
    CalendarKeyFocus f = cell(CalendarTarget::Entry, date, minute, row);
    f.entry = index;
    return f;
}

// A Step that only sets a new focus; period, land and toLastDay keep their defaults.
Step stay(const CalendarKeyFocus &focus)
{
    Step s;
    s.focus = focus;
    return s;
}

// period is the direction, -1 or 1; land has a null date that landAfter fills in with the new
// layout's first date, or its last when toLastDay is set.
Step toPeriod(int period, const CalendarKeyFocus &land, bool toLastDay)
{
    Step s;
    s.period = period;
    s.land = land;
    s.toLastDay = toLastDay;
    return s;
}

// ---- Day, week and work week: columns of slots ------------------------------

struct DayGrid
{
    // Held by reference, so a DayGrid must not outlive the layout it reads.
    const CalendarDayLayout &L;

    int slotTotal() const { return L.axis.slotCount(); }
    // Minutes since midnight: with a first minute of 480 and 30-minute slots, slot 3 starts at
    // 570.
    double slotMinute(int k) const { return L.axis.firstMinute() + k * L.axis.slotMinutes(); }
    int slotOf(double minute) const
    {
        // The 1e-9 keeps a minute that lands on a slot boundary, stored a hair low, in that slot;
        // with first minute 480 and 30-minute slots, 599 gives 3, and anything before 480 is
        // clamped to 0. qMax keeps the upper bound at 0 or more when there are no slots.
        return qBound(0, int(qFloor((minute - L.axis.firstMinute()) / L.axis.slotMinutes() + 1e-9)),
                      qMax(0, slotTotal() - 1));
    }
    // Absolute minutes (Julian day times 1440), the scale the boxes' startMinute and endMinute are
    // compared on below.
    double dayStart(int column) const { return L.dates.at(column).toJulianDay() * 1440.0; }

    // The timed entries of a column over slot k, left to right.
    QList<int> covering(int column, int k) const
    {
        // The overlap test is half-open: an entry that ends exactly when the slot starts does not
        // cover it.
        const double from = dayStart(column) + slotMinute(k);
        const double to = from + L.axis.slotMinutes();
        QList<int> boxes;
        for (int i = 0; i < L.timed.size(); ++i) {
            const CalendarEntryBox &b = L.timed.at(i);
            if (b.column == column && b.startMinute < to && b.endMinute > from)
                boxes.append(i);
        }
        // Sorting by the left edge gives the lanes in drawn order, which Left and Right step
        // through.
        std::sort(boxes.begin(), boxes.end(),
                  [this](int a, int b) { return L.timed.at(a).rect.left() < L.timed.at(b).rect.left(); });
        return boxes;
    }

    // The all-day entries over a column, top to bottom.
    QList<int> allDay(int column) const
    {
        QList<int> boxes;
        for (int i = 0; i < L.allDayBoxes.size(); ++i) {
            const CalendarEntryBox &b = L.allDayBoxes.at(i);
            // An all-day box spans the columns from column to lastColumn inclusive.
            if (b.column <= column && b.lastColumn >= column)
                boxes.append(i);
        }
        std::sort(boxes.begin(), boxes.end(), [this](int a, int b) {
            return L.allDayBoxes.at(a).rect.top() < L.allDayBoxes.at(b).rect.top();
        });
        return boxes;
    }

    // An entry over slot k takes the focus, else the cell.
    CalendarKeyFocus land(int column, int k, bool lastLane = false) const
    {
        // The focus minute is the slot's start, not the entry's start, so Left and Right among
        // lanes stay on this slot.
        const QDate date = L.dates.at(column);
        const QList<int> over = covering(column, k);
        if (!over.isEmpty())
            return entryFocus(L.timed.at(lastLane ? over.last() : over.first()).index, date, slotMinute(k));
        return cell(CalendarTarget::TimeCell, date, slotMinute(k));
    }

    CalendarKeyFocus header(int column) const { return cell(CalendarTarget::DayHeader, L.dates.at(column)); }

    CalendarKeyFocus allDayFocus(int box, int column) const
    {
        return entryFocus(L.allDayBoxes.at(box).index, L.dates.at(column), -1);
    }

    // The box the focus stands on: a timed one (>= 0), an all-day one
    // (-2 - its number), or none (-1).
    int boxOf(const CalendarKeyFocus &f, int column) const
    {
        // Timed boxes are matched by entry and column, so an entry drawn in several columns is
        // found in the focused one; the first match wins.
        for (int i = 0; i < L.timed.size(); ++i) {
            const CalendarEntryBox &b = L.timed.at(i);
            if (b.index == f.entry && b.column == column)
                return i;
        }
        for (int i = 0; i < L.allDayBoxes.size(); ++i) {
            const CalendarEntryBox &b = L.allDayBoxes.at(i);
            // All-day boxes are encoded so box 0 gives -2 and box 3 gives -5; -2 - code decodes
            // them.
            if (b.index == f.entry && b.column <= column && b.lastColumn >= column)
                return -2 - i;
        }
        return -1;
    }

    // Above the first slot: the last all-day entry, else the header.
    CalendarKeyFocus aboveSlots(int column) const
    {
        // Used when Up leaves the first slot, so the focus climbs through the all-day row before
        // reaching the header.
        const QList<int> all = allDay(column);
        return all.isEmpty() ? header(column) : allDayFocus(all.last(), column);
    }
};

Step dayMove(const CalendarDayLayout &L, const CalendarKeyFocus &f, Move move)
{
    const DayGrid g{L};
    const int n = int(L.dates.size());
    // A focus whose date is not a shown column, or a layout without slots, cannot move.
    const int c = int(L.dates.indexOf(f.date));
    if (c < 0 || g.slotTotal() == 0)
        return stay(f);
    const int box = f.target == CalendarTarget::Entry ? g.boxOf(f, c) : -1;
    const bool timedEntry = box >= 0;
    const bool allDayEntry = box <= -2;
    // Headers and all-day entries have no minute and count as slot 0.
    const int k = f.minute >= 0 ? g.slotOf(f.minute) : 0;

    switch (move) {
    case Move::Home:
        // Home and End go to the first or last slot of the same column, whatever is focused.
        return stay(g.land(c, 0));
    case Move::End:
        return stay(g.land(c, g.slotTotal() - 1));
    case Move::Down: {
        if (f.target == CalendarTarget::DayHeader) {
            const QList<int> all = g.allDay(c);
            return stay(all.isEmpty() ? g.land(c, 0) : g.allDayFocus(all.first(), c));
        }
        if (allDayEntry) {
            const QList<int> all = g.allDay(c);
            // all is in top-to-bottom order, so at + 1 is the entry drawn below; past the last one
            // the focus enters slot 0.
            const int at = int(all.indexOf(-2 - box));
            return stay(at + 1 < all.size() ? g.allDayFocus(all.at(at + 1), c) : g.land(c, 0));
        }
        int next = k + 1;
        if (timedEntry) {
            // The first slot after the entry.
            const double end = L.timed.at(box).endMinute - g.dayStart(c);
            // With first minute 480 and 30-minute slots, an entry ending at 615 gives ceil(4.5) =
            // 5; one ending at exactly 630 gives 5 too, because the -1e-9 keeps an exact boundary
            // from rounding up to 6.
            next = int(qCeil((end - L.axis.firstMinute()) / L.axis.slotMinutes() - 1e-9));
        }
        // Past the last slot the focus stays put instead of changing day.
        return stay(next < g.slotTotal() ? g.land(c, next) : f);
    }
    case Move::Up: {
        if (f.target == CalendarTarget::DayHeader)
            return stay(f);
        if (allDayEntry) {
            const QList<int> all = g.allDay(c);
            const int at = int(all.indexOf(-2 - box));
            return stay(at > 0 ? g.allDayFocus(all.at(at - 1), c) : g.header(c));
        }
        int previous = k - 1;
        if (timedEntry)
            previous = g.slotOf(L.timed.at(box).startMinute - g.dayStart(c)) - 1;
        return stay(previous >= 0 ? g.land(c, previous) : g.aboveSlots(c));
    }
    case Move::Left:
    case Move::Right: {
        const int dir = move == Move::Right ? 1 : -1;
        if (timedEntry) {
            // Entries side by side come first.
            const QList<int> lanes = g.covering(c, k);
            const int at = int(lanes.indexOf(box));
            if (at >= 0 && at + dir >= 0 && at + dir < lanes.size())
                return stay(entryFocus(L.timed.at(lanes.at(at + dir)).index, f.date, f.minute));
        }
        int column = c + dir;
        // A multi-day all-day entry leaves from the edge of its span, so Right from one covering
        // columns 1 to 3 lands on column 4.
        if (allDayEntry && dir > 0)
            column = L.allDayBoxes.at(-2 - box).lastColumn + 1;
        else if (allDayEntry)
            column = L.allDayBoxes.at(-2 - box).column - 1;
        CalendarKeyFocus land;
        // The template keeps the kind of row and the slot minute; its date stays null until a
        // column or a new period supplies it.
        if (f.target == CalendarTarget::DayHeader || allDayEntry)
            land = cell(CalendarTarget::DayHeader, QDate());
        else
            land = cell(CalendarTarget::TimeCell, QDate(), g.slotMinute(k));
        if (column < 0 || column >= n)
            return toPeriod(dir, land, dir < 0);
        if (land.target == CalendarTarget::DayHeader) {
            if (allDayEntry) {
                // The same row of the next day, or its first all-day entry.
                const QList<int> all = g.allDay(column);
                const double top = L.allDayBoxes.at(-2 - box).rect.top();
                for (int other : all) {
                    // Same row means the same top edge within half a pixel.
                    if (qAbs(L.allDayBoxes.at(other).rect.top() - top) < 0.5)
                        return stay(g.allDayFocus(other, column));
                }
                if (!all.isEmpty())
                    return stay(g.allDayFocus(all.first(), column));
            }
            return stay(g.header(column));
        }
        // Arriving from the right takes the rightmost lane of the slot.
        return stay(g.land(column, k, dir < 0));
    }
    }
    return stay(f);
}

// Re-fits a focus to a rebuilt day layout; an invalid result tells settle to fall back to first.
CalendarKeyFocus daySettle(const CalendarDayLayout &L, const CalendarKeyFocus &f)
{
    const DayGrid g{L};
    const int c = int(L.dates.indexOf(f.date));
    if (c < 0 || g.slotTotal() == 0)
        return {};
    switch (f.target) {
    case CalendarTarget::DayHeader:
        return f;
    case CalendarTarget::TimeCell:
        // Re-landing lets an entry now over the slot take the focus.
        return g.land(c, g.slotOf(f.minute));
    case CalendarTarget::Entry: {
        const int box = g.boxOf(f, c);
        if (box >= 0 && f.minute >= 0) {
            // Still over the slot it was reached at? Else its own first slot.
            const QList<int> over = g.covering(c, g.slotOf(f.minute));
            if (over.contains(box))
                return f;
            // The entry moved away from the recorded slot, so the focus goes to the slot where the
            // entry starts.
            return entryFocus(f.entry, f.date, g.slotMinute(g.slotOf(L.timed.at(box).startMinute - g.dayStart(c))));
        }
        if (box >= 0)
            return entryFocus(f.entry, f.date, g.slotMinute(g.slotOf(L.timed.at(box).startMinute - g.dayStart(c))));
        // An all-day entry still over this column keeps the focus unchanged.
        if (box <= -2)
            return f;
        // The entry is gone: its slot, or the header if it was an all-day entry.
        return f.minute >= 0 ? g.land(c, g.slotOf(f.minute)) : g.header(c);
    }
    default:
        return {};
    }
}

CalendarKeyFocus dayFirst(const CalendarDayLayout &L, const QDateTime &selected)
{
    const DayGrid g{L};
    if (L.dates.isEmpty() || g.slotTotal() == 0)
        return {};
    int c = selected.isValid() ? int(L.dates.indexOf(selected.date())) : -1;
    int k = 0;
    if (c >= 0) {
        const double minute = CalendarTimeAxis::minuteOfDay(selected);
        // A selected time outside the axis keeps slot 0 of its column; a selected date that is not
        // shown starts at the first column.
        if (minute >= L.axis.firstMinute() && minute < L.axis.lastMinute())
            k = g.slotOf(minute);
    } else {
        c = 0;
    }
    return g.land(c, k);
}

QString dayKey(const CalendarDayLayout &L, const CalendarKeyFocus &f, const QString &entryId)
{
    const int c = int(L.dates.indexOf(f.date));
    if (c < 0)
        return {};
    switch (f.target) {
    case CalendarTarget::DayHeader:
        return calendarHeaderKey(f.date);
    case CalendarTarget::TimeCell:
        return calendarCellKey(f.date, f.minute);
    case CalendarTarget::Entry: {
        const int box = DayGrid{L}.boxOf(f, c);
        // Keys use the box's own date rather than the focus date, so they match the key the
        // accessible item was built with.
        if (box >= 0)
            return calendarEntryKey(entryId, L.timed.at(box).date);
        if (box <= -2)
            return calendarEntryKey(entryId, L.allDayBoxes.at(-2 - box).date);
        return {};
    }
    default:
        return {};
    }
}

// ---- Month: a grid of days, the agenda below -------------------------------

int monthCellOf(const CalendarMonthLayout &L, const QDate &date)
{
    // A cell that exists but is not shown counts as absent, the same as a date outside the grid.
    for (int i = 0; i < L.cells.size(); ++i) {
        if (L.cells.at(i).date == date)
            return L.cells.at(i).shown ? i : -1;
    }
    return -1;
}

int agendaBoxOf(const CalendarMonthLayout &L, qsizetype entry)
{
    for (int i = 0; i < L.agendaBoxes.size(); ++i) {
        if (L.agendaBoxes.at(i).index == entry)
            return i;
    }
    return -1;
}

CalendarKeyFocus agendaFocus(const CalendarMonthLayout &L, int box)
{
    // Agenda entries all belong to agendaDay, which becomes the focus date; they carry no minute.
    return entryFocus(L.agendaBoxes.at(box).index, L.agendaDay, -1);
}

CalendarKeyFocus monthFirst(const CalendarMonthLayout &L, const QDateTime &selected)
{
    // With no usable selection the first shown day inside the period is chosen; a grid with none
    // gives an invalid focus.
    if (selected.isValid() && monthCellOf(L, selected.date()) >= 0)
        return cell(CalendarTarget::MonthCell, selected.date());
    for (const CalendarMonthLayout::Cell &c : L.cells) {
        if (c.shown && c.inPeriod)
            return cell(CalendarTarget::MonthCell, c.date);
    }
    return {};
}

Step monthMove(const CalendarMonthLayout &L, const CalendarKeyFocus &f, Move move)
{
    // Inside the agenda only Up, Down, Home and End move; an entry not in the agenda stays.
    if (f.target == CalendarTarget::Entry) {
        const int box = agendaBoxOf(L, f.entry);
        if (box < 0)
            return stay(f);
        switch (move) {
        case Move::Up:
            if (box > 0)
                return stay(agendaFocus(L, box - 1));
            // Up from the first agenda entry returns to its day's cell, if that cell is shown.
            return stay(monthCellOf(L, L.agendaDay) >= 0 ? cell(CalendarTarget::MonthCell, L.agendaDay) : f);
        case Move::Down:
            return stay(box + 1 < L.agendaBoxes.size() ? agendaFocus(L, box + 1) : f);
        case Move::Home:
            return stay(agendaFocus(L, 0));
        case Move::End:
            return stay(agendaFocus(L, int(L.agendaBoxes.size()) - 1));
        default:
            return stay(f);
        }
    }
    const int i = monthCellOf(L, f.date);
    if (i < 0)
        return stay(f);
    QDate to;
    switch (move) {
    case Move::Left:
        to = f.date.addDays(-1);
        break;
    case Move::Right:
        to = f.date.addDays(1);
        break;
    case Move::Up:
        to = f.date.addDays(-7);
        break;
    case Move::Down:
        // From the last week into the agenda of the selected day.
        if (i + 7 >= L.cells.size() && !L.agendaBoxes.isEmpty())
            return stay(agendaFocus(L, 0));
        to = f.date.addDays(7);
        break;
    case Move::Home:
        // The row's first cell: i = 17 gives cell 14, and End gives cell 20, capped at the last
        // cell.
        to = L.cells.at(i - i % 7).date;
        break;
    case Move::End:
        to = L.cells.at(qMin(int(L.cells.size()) - 1, i - i % 7 + 6)).date;
        break;
    }
    // A hidden target cell is treated like one outside the grid.
    if (monthCellOf(L, to) >= 0)
        return stay(cell(CalendarTarget::MonthCell, to));
    if (move == Move::Home || move == Move::End)
        return stay(f);
    // The land keeps the target date, so monthSettle in landAfter lands on that day if the next
    // grid shows it, or on that grid's first day inside the period.
    return toPeriod(to < f.date ? -1 : 1, cell(CalendarTarget::MonthCell, to), false);
}

CalendarKeyFocus monthSettle(const CalendarMonthLayout &L, const CalendarKeyFocus &f, const QDateTime &selected)
{
    if (f.target == CalendarTarget::Entry) {
        const int box = agendaBoxOf(L, f.entry);
        // The date check drops a focus whose agenda now lists another day.
        if (box >= 0 && f.date == L.agendaDay)
            return agendaFocus(L, box);
        if (monthCellOf(L, f.date) >= 0)
            return cell(CalendarTarget::MonthCell, f.date);
        return monthFirst(L, selected);
    }
    if (f.target == CalendarTarget::MonthCell && monthCellOf(L, f.date) >= 0)
        return f;
    return monthFirst(L, selected);
}

QString monthKey(const CalendarMonthLayout &L, const CalendarKeyFocus &f, const QString &entryId)
{
    if (f.target == CalendarTarget::MonthCell)
        return calendarMonthCellKey(f.date);
    if (f.target == CalendarTarget::Entry && agendaBoxOf(L, f.entry) >= 0)
        return calendarEntryKey(entryId, L.agendaDay);
    return {};
}

// ---- Timeline: rows of slots running across the days ------------------------

struct TimelineGrid
{
    // Slots are numbered across all days, j = day * perDay + slot, so with 20 slots a day, j = 45
    // is slot 5 of the third day.
    const CalendarTimelineLayout &L;

    int perDay() const { return L.axis.slotCount(); }
    int count() const { return perDay() * int(L.dates.size()); }
    double startOf(int j) const
    {
        // Absolute minutes, on the same scale as the boxes' startMinute and endMinute.
        return L.dates.at(j / perDay()).toJulianDay() * 1440.0 + L.axis.firstMinute()
            + (j % perDay()) * L.axis.slotMinutes();
    }
    // The slot where a focus stands.
    int slotOf(const QDate &date, double minute) const
    {
        const int d = int(L.dates.indexOf(date));
        // -1 when the date is not shown or the axis has no slots; callers treat it as no position.
        if (d < 0 || perDay() == 0)
            return -1;
        const int k = qBound(0, int(qFloor((minute - L.axis.firstMinute()) / L.axis.slotMinutes() + 1e-9)),
                             perDay() - 1);
        return d * perDay() + k;
    }
    QList<int> covering(int row, int j) const
    {
        const double from = startOf(j);
        const double to = from + L.axis.slotMinutes();
        QList<int> boxes;
        for (int i = 0; i < L.boxes.size(); ++i) {
            const CalendarEntryBox &b = L.boxes.at(i);
            if (b.resourceRow == row && b.startMinute < to && b.endMinute > from)
                boxes.append(i);
        }
        std::sort(boxes.begin(), boxes.end(),
                  [this](int a, int b) { return L.boxes.at(a).rect.top() < L.boxes.at(b).rect.top(); });
        return boxes;
    }
    CalendarKeyFocus land(int row, int j, bool lastLane = false) const
    {
        const QDate date = L.dates.at(j / perDay());
        const double minute = L.axis.firstMinute() + (j % perDay()) * L.axis.slotMinutes();
        const QList<int> over = covering(row, j);
        if (!over.isEmpty())
            return entryFocus(L.boxes.at(lastLane ? over.last() : over.first()).index, date, minute, row);
        return cell(CalendarTarget::TimeCell, date, minute, row);
    }
    int boxOf(const CalendarKeyFocus &f) const
    {
        for (int i = 0; i < L.boxes.size(); ++i) {
            // Matched by entry and resource row, so the same entry in two rows is two boxes.
            if (L.boxes.at(i).index == f.entry && L.boxes.at(i).resourceRow == f.row)
                return i;
        }
        return -1;
    }
};

Step timelineMove(const CalendarTimelineLayout &L, const CalendarKeyFocus &f, Move move)
{
    const TimelineGrid g{L};
    const int j = g.slotOf(f.date, f.minute);
    const int rows = int(L.resources.size());
    // A focus without a slot or a valid row stays put.
    if (j < 0 || f.row < 0 || f.row >= rows)
        return stay(f);
    const int box = f.target == CalendarTarget::Entry ? g.boxOf(f) : -1;
    const int day = j / g.perDay();
    switch (move) {
    case Move::Home:
        // Home and End stay within the day the focus is on.
        return stay(g.land(f.row, day * g.perDay()));
    case Move::End:
        return stay(g.land(f.row, day * g.perDay() + g.perDay() - 1));
    case Move::Right: {
        int next = j + 1;
        if (box >= 0) {
            next = 0;
            // The first slot starting at or after the entry's end, which may be on a later day.
            while (next < g.count() && g.startOf(next) < L.boxes.at(box).endMinute)
                ++next;
        }
        if (next < g.count())
            return stay(g.land(f.row, next));
        // Past the last slot: the next period, at the first slot of the same row.
        return toPeriod(1, cell(CalendarTarget::TimeCell, QDate(), L.axis.firstMinute(), f.row), false);
    }
    case Move::Left: {
        int previous = j - 1;
        if (box >= 0) {
            previous = -1;
            while (previous + 1 < g.count() && g.startOf(previous + 1) <= L.boxes.at(box).startMinute)
                ++previous;
            --previous;
        }
        if (previous >= 0)
            return stay(g.land(f.row, previous, true));
        const double last = L.axis.firstMinute() + (g.perDay() - 1) * L.axis.slotMinutes();
        // The previous period is entered at the last slot of its last day, in the same row.
        return toPeriod(-1, cell(CalendarTarget::TimeCell, QDate(), last, f.row), true);
    }
    case Move::Up:
    case Move::Down: {
        const int dir = move == Move::Down ? 1 : -1;
        if (box >= 0) {
            // Entries stacked in the row come first.
            const QList<int> lanes = g.covering(f.row, j);
            const int at = int(lanes.indexOf(box));
            if (at >= 0 && at + dir >= 0 && at + dir < lanes.size()) {
                // Only the entry changes; date, minute and row are kept so the next Up or Down
                // uses the same lanes.
                CalendarKeyFocus next = f;
                next.entry = L.boxes.at(lanes.at(at + dir)).index;
                return stay(next);
            }
        }
        const int row = f.row + dir;
        // The first and last rows do not wrap or change period.
        if (row < 0 || row >= rows)
            return stay(f);
        return stay(g.land(row, j, dir < 0));
    }
    }
    return stay(f);
}

CalendarKeyFocus timelineFirst(const CalendarTimelineLayout &L, const QDateTime &selected, int selectedRow)
{
    const TimelineGrid g{L};
    if (L.resources.isEmpty() || g.count() == 0)
        return {};
    // An out-of-range selected row falls back to row 0, and a selected time not on the timeline to
    // its first slot.
    const int row = selectedRow >= 0 && selectedRow < L.resources.size() ? selectedRow : 0;
    int j = selected.isValid() ? g.slotOf(selected.date(), CalendarTimeAxis::minuteOfDay(selected)) : -1;
    if (j < 0)
        j = 0;
    return g.land(row, j);
}

CalendarKeyFocus timelineSettle(const CalendarTimelineLayout &L, const CalendarKeyFocus &f, const QDateTime &selected,
                                int selectedRow)
{
    const TimelineGrid g{L};
    const int j = g.slotOf(f.date, f.minute);
    // Positions no longer shown, and focus kinds the timeline does not use, restart from the
    // selection.
    if (j < 0 || f.row < 0 || f.row >= L.resources.size()
        || (f.target != CalendarTarget::TimeCell && f.target != CalendarTarget::Entry))
        return timelineFirst(L, selected, selectedRow);
    if (f.target == CalendarTarget::Entry) {
        const int box = g.boxOf(f);
        // An entry is kept only while it still covers the focus slot in its row; otherwise
        // whatever is now there takes the focus.
        if (box >= 0 && g.covering(f.row, j).contains(box))
            return f;
    }
    return g.land(f.row, j);
}

QString timelineKey(const CalendarTimelineLayout &L, const CalendarKeyFocus &f, const QString &entryId)
{
    if (f.target == CalendarTarget::TimeCell)
        return calendarCellKey(f.date, f.minute, f.row);
    if (f.target == CalendarTarget::Entry) {
        const int box = TimelineGrid{L}.boxOf(f);
        if (box >= 0)
            return calendarEntryKey(entryId, L.boxes.at(box).date, f.row);
    }
    return {};
}

} // namespace

CalendarKeyFocus first(const CalendarKeyLayouts &L, const QDateTime &selected, int selectedRow)
{
    if (isDayView(L.view))
        return dayFirst(*L.day, selected);
    if (L.view == CalendarView::Month)
        return monthFirst(*L.month, selected);
    // Every view other than the day views and Month uses the timeline, so the layout pointer for
    // the current view must be set.
    return timelineFirst(*L.timeline, selected, selectedRow);
}

CalendarKeyFocus settle(const CalendarKeyLayouts &L, const CalendarKeyFocus &focus, const QDateTime &selected,
                        int selectedRow)
{
    if (!focus.isValid())
        return first(L, selected, selectedRow);
    CalendarKeyFocus settled;
    if (isDayView(L.view))
        settled = focus.target == CalendarTarget::MonthCell ? CalendarKeyFocus() : daySettle(*L.day, focus);
    else if (L.view == CalendarView::Month)
        return monthSettle(*L.month, focus, selected);
    else
        return timelineSettle(*L.timeline, focus, selected, selectedRow);
    // Month and timeline settle already fall back to first; only the day branch needs it here.
    return settled.isValid() ? settled : first(L, selected, selectedRow);
}

Step move(const CalendarKeyLayouts &L, const CalendarKeyFocus &focus, Move move)
{
    if (isDayView(L.view))
        return dayMove(*L.day, focus, move);
    if (L.view == CalendarView::Month)
        return monthMove(*L.month, focus, move);
    return timelineMove(*L.timeline, focus, move);
}

CalendarKeyFocus landAfter(const CalendarKeyLayouts &L, const Step &step)
{
    CalendarKeyFocus place = step.land;
    if (L.view == CalendarView::Month)
        return monthSettle(*L.month, place, QDateTime());
    const QList<QDate> &dates = isDayView(L.view) ? L.day->dates : L.timeline->dates;
    if (dates.isEmpty())
        return {};
    // The row is passed as selectedRow so that a failed settle on the timeline restarts in the
    // same row.
    place.date = step.toLastDay ? dates.last() : dates.first();
    return settle(L, place, QDateTime(), place.row);
}

int dayIndexOf(const CalendarKeyLayouts &L, const CalendarKeyFocus &focus)
{
    if (isDayView(L.view))
        return int(L.day->dates.indexOf(focus.date));
    // Only the day views and TimelineDay give a day index; every other view gives -1, which
    // afterPeriod clamps to 0.
    if (L.view == CalendarView::TimelineDay)
        return int(L.timeline->dates.indexOf(focus.date));
    return -1;
}

CalendarKeyFocus afterPeriod(const CalendarKeyLayouts &L, const CalendarKeyFocus &before, int dayIndex)
{
    CalendarKeyFocus place = before;
    // Entries belong to the old period, so the focus keeps only its place: a minute below zero
    // marks an all-day entry.
    if (place.target == CalendarTarget::Entry && place.minute < 0)
        place.target = CalendarTarget::DayHeader; // an all-day entry: its day's header
    else if (place.target == CalendarTarget::Entry)
        place.target = CalendarTarget::TimeCell;
    place.entry = -1;
    if (L.view == CalendarView::Month) {
        place.target = CalendarTarget::MonthCell;
        // The old date is kept when the new grid shows it; otherwise monthSettle falls back to the
        // first day inside the period.
        return monthSettle(*L.month, place, QDateTime());
    }
    const QList<QDate> &dates = isDayView(L.view) ? L.day->dates : L.timeline->dates;
    if (dates.isEmpty())
        return {};
    // Keeps the column: Thursday at index 3 of one week lands on index 3 of the next; an index
    // past the end clamps to the last day.
    place.date = dates.at(qBound(0, dayIndex, int(dates.size()) - 1));
    return settle(L, place, QDateTime(), place.row);
}

QString itemKey(const CalendarKeyLayouts &L, const CalendarKeyFocus &focus)
{
    if (!focus.isValid())
        return {};
    // The id is looked up only for entries, so other keys do not depend on the source.
    const QString entryId =
        focus.target == CalendarTarget::Entry ? calendarEntryId(L.source, focus.entry) : QString();
    if (isDayView(L.view))
        return dayKey(*L.day, focus, entryId);
    if (L.view == CalendarView::Month)
        return monthKey(*L.month, focus, entryId);
    return timelineKey(*L.timeline, focus, entryId);
}

} // namespace CalendarKeys
