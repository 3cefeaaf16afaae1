/*
 * Lays out the timeline view from a CalendarLayoutInput and answers geometry queries against that
 * layout. build places the header band, view header, corner, resource panel and body. It repeats
 * one CalendarTimeAxis for each visible date and gives each resource one row, then turns the
 * index's entries in the visible range into boxes, stacked in lanes within each row. xOf,
 * dateTimeAt, rowAt and slotRect map between absolute minutes, dates, rows and content
 * coordinates. hitTest turns a widget point into content coordinates by adding the scroll, then
 * uses those mappings. build must run first: the other methods read the dates, dayWidth,
 * contentWidth, rowHeight and boxes it sets.
 */
#include "platform/calendar/calendartimelinelayout.h"

#include "platform/calendar/calendardates.h"
#include "platform/calendar/calendarentryindex.h"
#include "platform/calendar/calendarlanes.h"

#include <QHash>
#include <QtMath>

void CalendarTimelineLayout::build(const CalendarLayoutInput &input)
{
    const CalendarSettings &s = *input.settings;
    const CalendarTimeSlotSettings &ts = s.timeSlot;
    const double width = input.size.width();
    const double height = input.size.height();
    *this = CalendarTimelineLayout();
    dates = input.dates;
    resources = input.resources;
    // At least one day, so the slot width and content width never divide by or multiply into zero
    // days, even when dates is empty.
    const int days = int(qMax<qsizetype>(1, dates.size()));

    header = CalendarHeaderGeometry::make(width, s.header);
    title = CalendarDates::title(input.view, input.dates, input.displayDate);
    // Negative sizes fall back to defaults: a 25 px time row, so the view header is 25 + 25 = 50
    // px unless set.
    const double timeRow = ts.timeRulerSize >= 0 ? ts.timeRulerSize : 25;
    dayRowHeight = 25;
    const double viewHeaderHeight = s.viewHeader.height >= 0 ? s.viewHeader.height : dayRowHeight + timeRow;
    // The panel is clamped into [0, width], so a negative or oversized setting never pushes the
    // body off the widget.
    const double panelWidth = qMin(qMax(0.0, s.resourcePanelWidth), width);
    const double top = header.band.bottom() + viewHeaderHeight;
    double viewportWidth = qMax(0.0, width - panelWidth);
    double viewportHeight = qMax(0.0, height - top);

    const int rows = int(resources.size());
    const double bar = input.scrollBarExtent;
    // Scroll bars take room, which may call for the other one: settle in two passes.
    for (int pass = 0; pass < 2; ++pass) {
        const double slotWidth = CalendarTimeAxis::timelineSlotWidth(ts.timelineSlotWidth, viewportWidth, days,
                                                                     ts.firstHour, ts.lastHour, ts.slotMinutes);
        axis = CalendarTimeAxis(ts.firstHour, ts.lastHour, ts.slotMinutes, slotWidth);
        dayWidth = axis.extent();
        contentWidth = dayWidth * days;
        // With no fixed slot height, rows share the viewport, but each is at least 20 px: 400 px
        // and 5 resources give 80 px rows; 30 resources give 20 px rows and a vertical scroll bar.
        rowHeight = ts.slotHeight > 0 ? ts.slotHeight : qMax(20.0, viewportHeight / qMax(1, rows));
        contentHeight = rowHeight * rows;
        // The half-pixel tolerance keeps rounding from raising a scroll bar when the content just
        // fits.
        horizontalScroll = contentWidth > viewportWidth + 0.5;
        // The rows scroll on until the last one clears what floats over the
        // calendar's foot, above the sideways scroll bar when there is one.
        scrollRoom = qMax(0.0, input.coveredBottom - (horizontalScroll ? bar : 0));
        // Example: 40 px covered at the foot and a 16 px bar below the rows leaves 24 px of extra
        // scroll room.
        verticalScroll = contentHeight + scrollRoom > viewportHeight + 0.5;
        // These sizes feed the second pass: a vertical bar narrows the width, which may then call
        // for the horizontal bar, and the reverse.
        viewportWidth = qMax(0.0, width - panelWidth - (verticalScroll ? bar : 0));
        viewportHeight = qMax(0.0, height - top - (horizontalScroll ? bar : 0));
    }
    viewHeader = QRectF(panelWidth, header.band.bottom(), viewportWidth, viewHeaderHeight);
    corner = QRectF(0, header.band.bottom(), panelWidth, viewHeaderHeight);
    resourcePanel = QRectF(0, top, panelWidth, viewportHeight);
    body = QRectF(panelWidth, top, viewportWidth, viewportHeight);

    // The viewports stay laid out even when there is nothing to place in them.
    if (!input.index || dates.isEmpty() || rows == 0 || !input.source)
        return;
    QHash<QString, int> rowOf;
    // Filled from the last row to the first, so a resource id that appears twice maps to its first
    // row.
    for (int r = rows - 1; r >= 0; --r)
        rowOf.insert(resources.at(r).id, r);

    const QList<CalendarEntryIndex::Item> items = input.index->itemsBetween(dates.first(), dates.last());
    QList<QList<CalendarSpan>> perRow(rows);
    for (const CalendarEntryIndex::Item &item : items) {
        double start = item.startMinute;
        double end = item.endMinute;
        // All-day items cover whole days: an item on Julian day D alone spans D×1440 up to
        // (D+1)×1440.
        if (item.allDay) {
            start = item.startDay * 1440.0;
            end = (item.endDay + 1) * 1440.0;
        }
        const double x0 = xOf(start);
        const double x1 = xOf(end);
        // Entries that shrink to under half a pixel are skipped. Both ends clamp to 0 or to
        // contentWidth when the entry lies wholly before or after the visible dates.
        if (x1 - x0 < 0.5)
            continue;
        const QStringList ids = input.source->resourceIds(item.index);
        for (const QString &id : ids) {
            const auto it = rowOf.constFind(id);
            if (it != rowOf.constEnd())
                perRow[it.value()].append({start, end, item.index});
        }
    }
    const double pad = 2;
    for (int r = 0; r < rows; ++r) {
        QList<CalendarSpan> &spans = perRow[r];
        // lanes is read in parallel with spans below, by the same position i, after this sort.
        CalendarLanes::sort(spans);
        const QList<CalendarLane> lanes = CalendarLanes::arrange(spans);
        for (qsizetype i = 0; i < spans.size(); ++i) {
            // Example: a 40 px row less 2 × 2 px padding leaves 36 px; three lanes make 12 px
            // each, and an entry is 11 px tall unless timelineEntryHeight is smaller.
            const double laneHeight = (rowHeight - 2 * pad) / lanes.at(i).laneCount;
            const double entryHeight =
                ts.timelineEntryHeight > 0 ? qMin(ts.timelineEntryHeight, laneHeight - 1) : laneHeight - 1;
            CalendarEntryBox box;
            box.index = spans.at(i).key;
            box.resourceRow = r;
            box.startMinute = spans.at(i).start;
            box.endMinute = spans.at(i).end;
            const double x0 = xOf(box.startMinute);
            const double x1 = xOf(box.endMinute);
            // The box's date is the Julian day its start minute falls on, even when the start lies
            // before the first visible date.
            box.date = QDate::fromJulianDay(qint64(qFloor(box.startMinute / 1440.0)));
            // A 1 px inset on each side keeps neighbouring boxes apart; width and height never
            // drop below 1 px.
            box.rect = QRectF(x0 + 1, r * rowHeight + pad + lanes.at(i).lane * laneHeight, qMax(1.0, x1 - x0 - 2),
                              qMax(1.0, entryHeight));
            boxes.append(box);
        }
    }
}

// Splits the minute into a Julian day and a minute of day. Example: dates start at day J, dayWidth
// 960, and the minute J+1 × 1440 + 600 gives 960 + axis.position(600). Days before the first date
// give 0; days after the last give contentWidth.
double CalendarTimelineLayout::xOf(double absoluteMinute) const
{
    if (dates.isEmpty())
        return 0;
    const qint64 jd0 = dates.first().toJulianDay();
    const double dayFloat = qFloor(absoluteMinute / 1440.0);
    const qint64 day = qint64(dayFloat) - jd0;
    if (day < 0)
        return 0;
    if (day >= dates.size())
        return contentWidth;
    const double minute = absoluteMinute - dayFloat * 1440.0;
    return day * dayWidth + axis.position(minute);
}

QDateTime CalendarTimelineLayout::dateTimeAt(double contentX) const
{
    // Points outside [0, contentWidth) are not on any day and give an invalid result.
    if (dates.isEmpty() || dayWidth <= 0 || contentX < 0 || contentX >= contentWidth)
        return {};
    // Example: dayWidth 960 and contentX 1000 give day 1 and 40 px into it. qBound guards the
    // right edge against rounding.
    const int day = qBound(0, int(contentX / dayWidth), int(dates.size()) - 1);
    const double minute = axis.slotStartAt(contentX - day * dayWidth);
    // The slot's start minute is rounded to whole milliseconds for the time of day.
    return QDateTime(dates.at(day), QTime::fromMSecsSinceStartOfDay(int(qRound(minute * 60000.0))));
}

int CalendarTimelineLayout::rowAt(double contentY) const
{
    // Negative y, and y past the last row, give -1.
    if (rowHeight <= 0 || contentY < 0)
        return -1;
    const int r = int(contentY / rowHeight);
    return r < resources.size() ? r : -1;
}

QRectF CalendarTimelineLayout::slotRect(const QDateTime &dateTime, int row) const
{
    if (!dateTime.isValid() || row < 0 || row >= resources.size())
        return {};
    // A date that is not among the visible dates, or a minute the axis has no slot for, gives an
    // empty rect.
    const int day = int(dates.indexOf(dateTime.date()));
    const std::optional<double> at = axis.slotPositionOf(CalendarTimeAxis::minuteOfDay(dateTime));
    if (day < 0 || !at)
        return {};
    const double x = day * dayWidth + *at;
    // The width is cut at the day's right edge, so the last slot never runs into the next day.
    return QRectF(x, row * rowHeight, qMin(axis.slotExtent(), (day + 1) * dayWidth - x), rowHeight);
}

// Tries the header band, then the view header, then the resource panel, then the body. Viewport
// points become content points by subtracting the viewport's origin and adding the scroll.
// Day-header hits report midnight of the day; resource-panel hits use only the vertical scroll.
CalendarHit CalendarTimelineLayout::hitTest(const QPointF &pos, const CalendarScroll &scroll) const
{
    CalendarHit hit = header.hit(pos);
    if (hit.target != CalendarTarget::None)
        return hit;
    if (viewHeader.contains(pos)) {
        const QDateTime at = dateTimeAt(pos.x() - viewHeader.left() + scroll.x);
        if (at.isValid()) {
            hit.target = CalendarTarget::DayHeader;
            hit.dateTime = QDateTime(at.date(), QTime(0, 0));
        }
        return hit;
    }
    if (resourcePanel.contains(pos)) {
        const int r = rowAt(pos.y() - resourcePanel.top() + scroll.y);
        if (r >= 0) {
            hit.target = CalendarTarget::ResourcePanel;
            hit.resourceRow = r;
        }
        return hit;
    }
    if (!body.contains(pos))
        return hit;
    const QPointF content(pos.x() - body.left() + scroll.x, pos.y() - body.top() + scroll.y);
    const int r = rowAt(content.y());
    const QDateTime at = dateTimeAt(content.x());
    if (r < 0 || !at.isValid())
        return hit;
    hit.resourceRow = r;
    hit.dateTime = at;
    // Only boxes of the hit row are tried. When hitEntryBox reports none, the point counts as a
    // time cell of that row.
    if (!hitEntryBox(boxes, content, [r](const CalendarEntryBox &b) { return b.resourceRow == r; }, hit))
        hit.target = CalendarTarget::TimeCell;
    return hit;
}
