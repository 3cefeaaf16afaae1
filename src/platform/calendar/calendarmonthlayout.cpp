/*
 * Builds the month view's geometry and answers hit tests on it. `build` stacks the header band,
 * the day-name row, a grid of `dates.size() / 7` weeks and, when enabled, the agenda. It queries
 * the index once for the whole grid, then gives each cell the entries touching its day. `hitTest`
 * checks the header, then the cells, then the agenda rows in scrolled content coordinates.
 * `monthAgendaDay` chooses the listed day when the selection is not in the grid.
 */
#include "platform/calendar/calendarmonthlayout.h"

#include "platform/calendar/calendardates.h"
#include "platform/calendar/calendarentryindex.h"

#include <algorithm>

QDate monthAgendaDay(const QDate &selected, const QDate &displayDate, const QDate &today)
{
    // Without a display date, the selection is returned unchanged, valid or not.
    if (!displayDate.isValid())
        return selected;
    const auto inMonth = [&displayDate](const QDate &day) {
        return day.isValid() && day.year() == displayDate.year() && day.month() == displayDate.month();
    };
    if (inMonth(selected))
        return selected;
    if (inMonth(today))
        return today;
    return QDate(displayDate.year(), displayDate.month(), 1);
}

void CalendarMonthLayout::build(const CalendarLayoutInput &input)
{
    const CalendarSettings &s = *input.settings;
    const CalendarMonthSettings &ms = s.month;
    const double width = input.size.width();
    const double height = input.size.height();
    *this = CalendarMonthLayout();

    header = CalendarHeaderGeometry::make(width, s.header);
    title = CalendarDates::title(input.view, input.dates, input.displayDate);
    const double viewHeaderHeight = s.viewHeader.height >= 0 ? s.viewHeader.height : 30;
    viewHeader = QRectF(0, header.band.bottom(), width, viewHeaderHeight);

    const double below = qMax(0.0, height - viewHeader.bottom());
    double agendaHeight = 0;
    if (ms.showAgenda)
        agendaHeight = qMin(below, ms.agendaHeight >= 0 ? ms.agendaHeight : below / 3.0);
    grid = QRectF(0, viewHeader.bottom(), width, below - agendaHeight);
    // 42 dates give 6 weeks. With no dates there is still one week for the height, but no cells.
    weeks = int(qMax<qsizetype>(1, input.dates.size() / 7));
    cellWidth = width / 7.0;
    cellHeight = grid.height() / weeks;

    // One query covers the grid; each cell then filters the items by its Julian day.
    QList<CalendarEntryIndex::Item> items;
    if (input.index && !input.dates.isEmpty())
        items = input.index->itemsBetween(input.dates.first(), input.dates.last());

    const bool sixWeeks = input.dates.size() == 42;
    const int month = input.displayDate.isValid() ? input.displayDate.month() : 0;
    for (int i = 0; i < input.dates.size(); ++i) {
        Cell cell;
        cell.date = input.dates.at(i);
        cell.rect = QRectF((i % 7) * cellWidth, grid.top() + (i / 7) * cellHeight, cellWidth, cellHeight);
        // Only a 42-day grid marks other months' days as outside the period. An invalid display
        // date, month 0, marks none.
        cell.inPeriod = !sixWeeks || month == 0 || cell.date.month() == month;
        cell.shown = cell.inPeriod || ms.showLeadingAndTrailingDates;
        const qint64 jd = cell.date.toJulianDay();
        // Hidden cells get no entries, so hit tests and painting find none there.
        if (cell.shown) {
            for (const CalendarEntryIndex::Item &item : items) {
                if (item.startDay <= jd && item.endDay >= jd)
                    cell.indices.append(item.index);
            }
        }
        cells.append(cell);
    }

    if (agendaHeight > 0) {
        agenda = QRectF(0, grid.bottom(), width, agendaHeight);
        const double stripWidth = qMin(60.0, width / 4.0);
        agendaDate = QRectF(0, agenda.top(), stripWidth, agendaHeight);
        agendaRows = QRectF(stripWidth, agenda.top(), width - stripWidth, agendaHeight);
        // A height of 0 or less falls back to 50.
        agendaItemHeight = ms.agendaItemHeight > 0 ? ms.agendaItemHeight : 50;
        // The day framed in the grid is the day listed, a neighbouring
        // month's day included.
        const QDate selected = input.selectedDate.date();
        const bool selectedShown = std::any_of(cells.cbegin(), cells.cend(), [&selected](const Cell &cell) {
            return cell.shown && cell.date == selected;
        });
        // A day shown in the grid wins, even one of a neighbouring month. Otherwise
        // `monthAgendaDay` chooses, using today from the input or else the clock.
        agendaDay = selectedShown ? selected
                                  : monthAgendaDay(selected, input.displayDate,
                                                   input.today.isValid() ? input.today : QDate::currentDate());
        if (agendaDay.isValid() && input.index) {
            const QList<CalendarEntryIndex::Item> dayItems = input.index->itemsBetween(agendaDay, agendaDay);
            // Boxes stack from 4 pixels down, one item height apart, each 4 pixels shorter. Three
            // items of 50 give a content height of 4 + 150 = 154.
            double y = 4;
            for (const CalendarEntryIndex::Item &item : dayItems) {
                CalendarEntryBox box;
                box.index = item.index;
                box.date = agendaDay;
                box.startMinute = item.startMinute;
                box.endMinute = item.endMinute;
                box.rect = QRectF(4, y, qMax(1.0, agendaRows.width() - 8), agendaItemHeight - 4);
                agendaBoxes.append(box);
                y += agendaItemHeight;
            }
            agendaContentHeight = y;
        }
    }
}

int CalendarMonthLayout::cellAt(const QPointF &pos) const
{
    if (!grid.contains(pos) || cellWidth <= 0 || cellHeight <= 0)
        return -1;
    // The column is clamped so a point on the right edge stays in column 6. A row past the last
    // week is caught by the range check.
    const int col = qBound(0, int(pos.x() / cellWidth), 6);
    const int row = int((pos.y() - grid.top()) / cellHeight);
    const int i = row * 7 + col;
    return i >= 0 && i < cells.size() ? i : -1;
}

CalendarHit CalendarMonthLayout::hitTest(const QPointF &pos, const CalendarScroll &scroll) const
{
    CalendarHit hit = header.hit(pos);
    if (hit.target != CalendarTarget::None)
        return hit;
    const int i = cellAt(pos);
    if (i >= 0) {
        const Cell &cell = cells.at(i);
        if (!cell.shown)
            return hit;
        hit.target = CalendarTarget::MonthCell;
        hit.dateTime = QDateTime(cell.date, QTime(0, 0));
        hit.indices = cell.indices;
        return hit;
    }
    if (agendaRows.contains(pos)) {
        // Into agenda content coordinates: the viewport's origin is subtracted and the agenda's
        // scroll added.
        const QPointF content(pos.x() - agendaRows.left(), pos.y() - agendaRows.top() + scroll.agenda);
        for (int b = 0; b < agendaBoxes.size(); ++b) {
            if (agendaBoxes.at(b).rect.contains(content)) {
                hit.target = CalendarTarget::Entry;
                hit.indices.append(agendaBoxes.at(b).index);
                const double m = agendaBoxes.at(b).startMinute;
                // The absolute start minute is turned back into a date and time. 2460000 × 1440 +
                // 510 gives Julian day 2460000 at 08:30.
                const qint64 jd = qint64(m / 1440.0);
                hit.dateTime = QDateTime(QDate::fromJulianDay(jd),
                                         QTime::fromMSecsSinceStartOfDay(int(qRound((m - jd * 1440.0) * 60000.0))));
                return hit;
            }
        }
    }
    return hit;
}
