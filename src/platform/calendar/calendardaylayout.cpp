/*
 * Lays out the day, week and work-week views. build stacks the header band, the view header, the
 * all-day panel and the scrolled body beside the time ruler. It puts all-day entries into shared
 * rows and timed entries into side-by-side lanes in each column, then stores the rects that
 * hitTest, slotRect and dateTimeAt read later. All-day boxes are in widget coordinates. Timed
 * boxes are in body content coordinates (x from the body's left, y from the axis's first minute),
 * so hitTest adds the scroll before matching them.
 */
#include "platform/calendar/calendardaylayout.h"

#include "platform/calendar/calendardates.h"
#include "platform/calendar/calendarentryindex.h"
#include "platform/calendar/calendarlanes.h"

#include <QtMath>

namespace {
// One all-day entry's visible columns, c0 to c1 inclusive, and its row in the panel.
struct AllDayPlace
{
    qsizetype index;
    int c0;
    int c1;
    int row;
};

// All-day entries take rows across the columns they cover, first come first served.
QList<AllDayPlace> placeAllDay(const QList<CalendarEntryIndex::Item> &items, const QList<QDate> &dates, int *rows)
{
    QList<AllDayPlace> places;
    QList<int> rowEnds;
    // rowEnds holds each row's last used column; an entry takes the lowest row that ends before
    // its c0. For example, A on columns 0–2 takes row 0; then B on column 1 goes to row 1; then C
    // on columns 3–4 fits back in row 0.
    for (const CalendarEntryIndex::Item &item : items) {
        if (!item.allDay)
            continue;
        int c0 = -1, c1 = -1;
        // Columns are scanned rather than computed because the work week can skip days. An entry
        // that covers only hidden days finds no column and is skipped.
        for (int c = 0; c < dates.size(); ++c) {
            const qint64 jd = dates.at(c).toJulianDay();
            if (jd >= item.startDay && jd <= item.endDay) {
                if (c0 < 0)
                    c0 = c;
                c1 = c;
            }
        }
        if (c0 < 0)
            continue;
        int row = 0;
        while (row < rowEnds.size() && rowEnds.at(row) >= c0)
            ++row;
        if (row == rowEnds.size())
            rowEnds.append(c1);
        else
            rowEnds[row] = c1;
        places.append({item.index, c0, c1, row});
    }
    *rows = int(rowEnds.size());
    return places;
}
} // namespace

// Runs the same placement only to count rows, so the count is known without a full build.
int CalendarDayLayout::allDayRowCount(const CalendarEntryIndex &index, const QList<QDate> &dates)
{
    int rows = 0;
    if (!dates.isEmpty())
        placeAllDay(index.itemsBetween(dates.first(), dates.last()), dates, &rows);
    return rows;
}

void CalendarDayLayout::build(const CalendarLayoutInput &input)
{
    const CalendarSettings &s = *input.settings;
    const double width = input.size.width();
    const double height = input.size.height();
    *this = CalendarDayLayout();
    dates = input.dates;
    // n is at least 1, so no dates does not divide by zero; one column then takes the whole body
    // width.
    const int n = int(qMax<qsizetype>(1, dates.size()));

    header = CalendarHeaderGeometry::make(width, s.header);
    title = CalendarDates::title(input.view, input.dates, input.displayDate);
    // A negative setting means the default: 60 for the view header here, 50 for the ruler below.
    const double viewHeaderHeight = s.viewHeader.height >= 0 ? s.viewHeader.height : 60;
    viewHeader = QRectF(0, header.band.bottom(), width, viewHeaderHeight);
    const double rulerWidth = s.timeSlot.timeRulerSize >= 0 ? s.timeSlot.timeRulerSize : 50;

    QList<CalendarEntryIndex::Item> items;
    if (input.index && !dates.isEmpty())
        items = input.index->itemsBetween(dates.first(), dates.last());

    const QList<AllDayPlace> places = placeAllDay(items, dates, &allDayRows);
    // The panel may keep empty rows, up to the input's minimum.
    allDayRows = qMax(allDayRows, input.minimumAllDayRows);
    const double rowHeight = qMax(8.0, s.allDayRowHeight);
    allDay = QRectF(0, viewHeader.bottom(), width, allDayRows * rowHeight);

    const double bodyTop = allDay.bottom();
    const double bodyHeight = qMax(0.0, height - bodyTop);
    const CalendarTimeSlotSettings &ts = s.timeSlot;
    // A positive slot height is used as given; otherwise the slots are stretched to fill the
    // body's height.
    const double slotExtent = ts.slotHeight > 0
        ? ts.slotHeight
        : CalendarTimeAxis::fittedSlotExtent(bodyHeight, ts.firstHour, ts.lastHour, ts.slotMinutes);
    axis = CalendarTimeAxis(ts.firstHour, ts.lastHour, ts.slotMinutes, slotExtent);
    contentHeight = axis.extent();
    // The hours scroll on until the last one clears what floats over the
    // calendar's foot; fitted hours still fill the view until scrolled.
    scrollRoom = qMax(0.0, input.coveredBottom);
    // A half-pixel tolerance keeps rounding from turning on scrolling. Only when scrolling is on
    // does the scroll bar's width come out of the columns.
    verticalScroll = contentHeight + scrollRoom > bodyHeight + 0.5;
    const double bodyWidth = qMax(0.0, width - rulerWidth - (verticalScroll ? input.scrollBarExtent : 0));
    columnWidth = bodyWidth / n;
    body = QRectF(rulerWidth, bodyTop, bodyWidth, bodyHeight);
    ruler = QRectF(0, bodyTop, rulerWidth, bodyHeight);

    for (const AllDayPlace &p : places) {
        CalendarEntryBox box;
        box.index = p.index;
        box.column = p.c0;
        box.date = dates.at(p.c0);
        // For example, with columnWidth 100 and columns 1–2, x is the ruler width + 101 and the
        // width is 197. The 1-pixel inset and the 3-pixel gap keep neighbouring boxes apart.
        box.rect = QRectF(rulerWidth + p.c0 * columnWidth + 1, allDay.top() + p.row * rowHeight + 1,
                          qMax(1.0, (p.c1 - p.c0 + 1) * columnWidth - 3), rowHeight - 2);
        box.lastColumn = p.c1;
        allDayBoxes.append(box);
    }

    const double ppm = axis.pixelsPerMinute();
    for (int c = 0; c < dates.size(); ++c) {
        const qint64 jd = dates.at(c).toJulianDay();
        // Minutes are counted from Julian day zero, the same scale as the items' start and end, so
        // an entry running past midnight compares directly with each column.
        const double dayStart = jd * 1440.0;
        QList<CalendarSpan> spans;
        for (const CalendarEntryIndex::Item &item : items) {
            if (item.allDay || item.startDay > jd || item.endDay < jd)
                continue;
            // Each entry is clipped to this day's shown hours. An entry over midnight appears in
            // both columns; one wholly outside the hours ends with end <= start and is dropped.
            const double start = qMax(item.startMinute, dayStart + axis.firstMinute());
            const double end = qMin(item.endMinute, dayStart + axis.lastMinute());
            if (end <= start)
                continue;
            spans.append({start, end, item.index});
        }
        // Sorting comes first because lanes.at(i) is read as the lane of spans.at(i).
        CalendarLanes::sort(spans);
        const QList<CalendarLane> lanes = CalendarLanes::arrange(spans);
        for (qsizetype i = 0; i < spans.size(); ++i) {
            const CalendarSpan &sp = spans.at(i);
            // For example, a 120-pixel column with 3 lanes gives 40 pixels per lane: lane 1 starts
            // 41 pixels into the column and is 37 pixels wide.
            const double laneWidth = columnWidth / lanes.at(i).laneCount;
            CalendarEntryBox box;
            box.index = sp.key;
            box.column = c;
            box.date = dates.at(c);
            box.startMinute = sp.start;
            box.endMinute = sp.end;
            // y is measured from the first shown minute. With the first hour at 8, an entry at
            // 9:30 sits 90 minutes × ppm down.
            const double y = (sp.start - dayStart - axis.firstMinute()) * ppm;
            box.rect = QRectF(c * columnWidth + lanes.at(i).lane * laneWidth + 1, y, qMax(1.0, laneWidth - 3),
                              qMax(1.0, (sp.end - sp.start) * ppm - 1));
            timed.append(box);
        }
    }
}

int CalendarDayLayout::columnAt(double x) const
{
    // Points left of the first column or right of the last, a zero column width and no dates all
    // give -1.
    if (x < 0 || columnWidth <= 0 || dates.isEmpty())
        return -1;
    const int c = int(x / columnWidth);
    return c < dates.size() ? c : -1;
}

QRectF CalendarDayLayout::columnRect(int column) const
{
    return QRectF(column * columnWidth, 0, columnWidth, contentHeight);
}

QDateTime CalendarDayLayout::dateTimeAt(int column, double contentY) const
{
    if (column < 0 || column >= dates.size())
        return {};
    // The time is snapped to the start of the slot under contentY.
    const double minute = axis.slotStartAt(contentY);
    return QDateTime(dates.at(column), QTime::fromMSecsSinceStartOfDay(int(qRound(minute * 60000.0))));
}

QRectF CalendarDayLayout::slotRect(const QDateTime &dateTime) const
{
    if (!dateTime.isValid())
        return {};
    const int c = int(dates.indexOf(dateTime.date()));
    const std::optional<double> y = axis.slotPositionOf(CalendarTimeAxis::minuteOfDay(dateTime));
    if (c < 0 || !y)
        return {};
    // The height is cut so the last slot stays inside the content. A date that is not shown, or a
    // time outside the axis, gives an empty rect.
    return QRectF(c * columnWidth, *y, columnWidth, qMin(axis.slotExtent(), contentHeight - *y));
}

CalendarHit CalendarDayLayout::hitTest(const QPointF &pos, const CalendarScroll &scroll) const
{
    // Areas are tried top down: header band, view header, all-day panel, body. The first that
    // contains pos wins.
    CalendarHit hit = header.hit(pos);
    if (hit.target != CalendarTarget::None)
        return hit;
    if (viewHeader.contains(pos)) {
        // x is taken from the body's left, so a pointer over the ruler gives a negative x and no
        // day.
        const int c = columnAt(pos.x() - body.left());
        if (c >= 0) {
            hit.target = CalendarTarget::DayHeader;
            hit.dateTime = QDateTime(dates.at(c), QTime(0, 0));
        }
        return hit;
    }
    if (allDay.contains(pos)) {
        const int c = columnAt(pos.x() - body.left());
        if (c < 0)
            return hit;
        const QDate day = dates.at(c);
        // This collects every all-day entry on the day, including those that started in an earlier
        // column.
        QList<qsizetype> covering;
        for (const CalendarEntryBox &box : allDayBoxes) {
            if (box.column <= c && box.lastColumn >= c)
                covering.append(box.index);
        }
        hit.dateTime = QDateTime(day, QTime(0, 0));
        for (int i = 0; i < allDayBoxes.size(); ++i) {
            if (allDayBoxes.at(i).rect.contains(pos)) {
                hit.target = CalendarTarget::Entry;
                hit.boxNumber = -1;
                hit.indices.append(allDayBoxes.at(i).index);
                // The entry under the pointer comes first, then the day's other all-day entries.
                for (qsizetype idx : covering) {
                    if (idx != allDayBoxes.at(i).index)
                        hit.indices.append(idx);
                }
                return hit;
            }
        }
        // Empty space in the panel reports that day's entries with no entry chosen.
        hit.target = CalendarTarget::AllDayPanel;
        hit.indices = covering;
        return hit;
    }
    if (!body.contains(pos))
        return hit;
    // Switches to content coordinates by adding the scroll. The scroll room below the hours fails
    // the contentHeight check and hits nothing.
    const QPointF content(pos.x() - body.left(), pos.y() - body.top() + scroll.y);
    const int c = columnAt(content.x());
    if (c < 0 || content.y() >= contentHeight)
        return hit;
    hit.dateTime = dateTimeAt(c, content.y());
    // Only boxes in column c are matched. dateTime was already set, so an entry hit also carries
    // the slot start; with no box under the pointer, the hit becomes a time cell.
    if (!hitEntryBox(timed, content, [c](const CalendarEntryBox &b) { return b.column == c; }, hit))
        hit.target = CalendarTarget::TimeCell;
    return hit;
}
