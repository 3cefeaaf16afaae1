/*
 * Paints the day, month and timeline layouts from the State given to the constructor. Each view
 * paints its header band, then its view header, panels and grid lines, then the selection and the
 * entries. Scrolled areas are clipped and translated, so the layouts' content coordinates draw
 * directly. `paintEntry` draws every entry: it hands off to the builder callback when one is set,
 * else fills the box with the entry's color and draws its subject through `drawEntryText`. For a
 * timed entry it also passes the start time, which `drawEntryText` shows when even the subject's
 * first word does not fit.
 */
#include "platform/calendar/calendarpainter.h"

#include "platform/calendar/calendardates.h"
#include "platform/calendar/calendardaylayout.h"
#include "platform/calendar/calendarentrytext.h"
#include "platform/calendar/calendarmonthlayout.h"
#include "platform/calendar/calendartimelinelayout.h"

#include <QPainterPath>
#include <QtMath>

namespace {
QString timeLabel(double minute, const QString &format)
{
    // Clamped below 1440 so a label at the day's end is still a valid time. 1440 becomes
    // 23:59:59.4, which "HH:mm" shows as 23:59.
    return QTime::fromMSecsSinceStartOfDay(int(qRound(qMin(minute, 1439.99) * 60000.0))).toString(format);
}

void setStyle(QPainter &p, const CalendarTextStyle &style)
{
    p.setFont(style.font());
    p.setPen(style.color);
}

const QColor dimText(0x9E, 0x9E, 0x9E);
const QColor panelBackground(0xFA, 0xFA, 0xFA);
} // namespace

CalendarPainter::CalendarPainter(const State &state)
    : m(state)
    , m_entryFont(state.settings->decorations.entryTextStyle.font())
{
}

void CalendarPainter::paintDefaultEntry(QPainter &p, const QRectF &rect, const QColor &color, const QString &text,
                                        const QFont &font, const QColor &textColor, const QString &narrowText)
{
    p.fillRect(rect, color);
    // Boxes under 6 pixels either way, or without text, are only filled.
    if (rect.width() < 6 || rect.height() < 6 || text.isEmpty())
        return;
    p.setFont(font);
    p.setPen(textColor);
    // Text is inset 3 pixels on the left, 2 on the right and 1 at the top and bottom.
    drawEntryText(p, rect.adjusted(3, 1, -2, -1), text, narrowText);
}

void CalendarPainter::paintKeyFocus(QPainter &p, const QRectF &rect)
{
    // Boxes under 4 pixels get no focus mark.
    if (rect.width() < 4 || rect.height() < 4)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x21, 0x21, 0x21), 2));
    // A dark 2-pixel frame just inside the rect, with a white 1-pixel frame inside that.
    p.drawRect(rect.adjusted(1, 1, -1, -1));
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(rect.adjusted(2.5, 2.5, -2.5, -2.5));
    p.restore();
}

void CalendarPainter::paintEntry(QPainter &p, qsizetype index, const QRectF &rect, const QRectF &clip) const
{
    // Positions outside the source, or boxes wholly outside the clip, are skipped.
    if (!m.source || index < 0 || index >= m.source->count() || !rect.intersects(clip))
        return;
    // A builder draws in widget coordinates. The clip is set first, the rect is mapped through the
    // current transform, and then the transform is reset.
    if (m.builder && *m.builder) {
        p.save();
        p.setClipRect(clip.intersected(rect), Qt::IntersectClip);
        // The owner gets the rectangle in widget coordinates, as hit tests report them.
        const QRectF onScreen = p.transform().mapRect(rect);
        p.resetTransform();
        (*m.builder)(p, onScreen, m.source->entryAt(index));
        p.restore();
        return;
    }
    QColor color = m.source->color(index);
    if (!color.isValid())
        color = m.settings->decorations.defaultEntryColor;
    // All-day entries pass no start time, so they never fall back to a narrow label.
    const QString start = m.source->isAllDay(index) ? QString() : m.source->startTime(index).toString(u"HH:mm");
    // Text is laid out in the visible part of the box, so a box scrolled half out keeps its text
    // readable.
    paintDefaultEntry(p, rect.intersected(clip), color, m.source->subject(index), m_entryFont,
                      m.settings->decorations.entryTextStyle.color, start);
}

void CalendarPainter::paintSelection(QPainter &p, const QRectF &rect) const
{
    // A null rect means nothing is selected, for example when the selected time lies outside the
    // view.
    if (rect.isNull())
        return;
    const CalendarSelectionDecoration &d = m.settings->decorations.selection;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const double w = qMax(0.0, d.borderWidth);
    // The inset is half the border width, so the stroke stays inside the rect.
    const QRectF r = rect.adjusted(w / 2, w / 2, -w / 2, -w / 2);
    p.setBrush(d.fill.isValid() ? d.fill : Qt::transparent);
    // A border width of 0, or an invalid border color, draws the fill alone.
    p.setPen(w > 0 && d.border.isValid() ? QPen(d.border, w) : QPen(Qt::NoPen));
    p.drawRoundedRect(r, d.radius, d.radius);
    p.restore();
}

void CalendarPainter::paintArrow(QPainter &p, const QRectF &rect, int direction) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(m.settings->header.textStyle.color, 2);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    const QPointF c = rect.center();
    // A chevron a sixth of the shorter side in size; direction −1 points left and +1 right. In a
    // 48-pixel square, s is 8 and the points are (−4, −8), (4, 0) and (−4, 8) from the centre for
    // +1.
    const double s = qMin(rect.width(), rect.height()) / 6;
    p.drawPolyline(QPolygonF{c + QPointF(s * direction * -0.5, -s), c + QPointF(s * direction * 0.5, 0),
                             c + QPointF(s * direction * -0.5, s)});
    p.restore();
}

void CalendarPainter::paintHeader(QPainter &p, const CalendarHeaderGeometry &header, const QString &title) const
{
    if (header.band.height() <= 0)
        return;
    const CalendarHeaderSettings &h = m.settings->header;
    p.fillRect(header.band, h.background);
    setStyle(p, h.textStyle);
    // Only the horizontal part of the alignment is used, left when it has none. The title is
    // always centred vertically.
    const Qt::Alignment horizontal = h.alignment & Qt::AlignHorizontal_Mask;
    p.drawText(header.title, (horizontal ? horizontal : Qt::AlignLeft) | Qt::AlignVCenter, title);
    // Arrows are painted only when the header geometry laid them out.
    if (!header.back.isNull()) {
        paintArrow(p, header.back, -1);
        paintArrow(p, header.forward, 1);
    }
}

void CalendarPainter::paintDateBadge(QPainter &p, const QRectF &rect, QDate date, const QString &text,
                                     const CalendarTextStyle &style, bool dimmed) const
{
    setStyle(p, style);
    if (date == m.today) {
        // Today's circle is the text size × 2, at least 22, and no taller than the rect. A
        // 14-point style gives a 28-pixel circle with white text.
        const double d = qMin(rect.height(), qMax(style.size * 2.0, 22.0));
        const QRectF circle(rect.center().x() - d / 2, rect.center().y() - d / 2, d, d);
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(m.settings->decorations.todayHighlightColor);
        p.drawEllipse(circle);
        p.restore();
        p.setPen(Qt::white);
    } else if (dimmed) {
        p.setPen(dimText);
    }
    p.drawText(rect, Qt::AlignCenter, text);
}

void CalendarPainter::paintDay(QPainter &p, const CalendarDayLayout &L) const
{
    const CalendarSettings &s = *m.settings;
    const CalendarTimeSlotSettings &ts = s.timeSlot;
    const QColor grid = s.decorations.gridColor;
    paintHeader(p, L.header, L.title);

    // View header: day name over date.
    p.fillRect(L.viewHeader, s.viewHeader.background);
    for (int c = 0; c < L.dates.size(); ++c) {
        const QDate d = L.dates.at(c);
        const QRectF col(L.body.left() + c * L.columnWidth, L.viewHeader.top(), L.columnWidth, L.viewHeader.height());
        // The upper 42 percent of a column holds the day name; the rest holds the date badge.
        const QRectF upper(col.left(), col.top() + 2, col.width(), col.height() * 0.42);
        const QRectF lower(col.left(), upper.bottom(), col.width(), col.bottom() - upper.bottom() - 2);
        setStyle(p, s.viewHeader.dayTextStyle);
        if (d == m.today)
            p.setPen(s.decorations.todayHighlightColor);
        // Narrow days (a groomer's column of seven) get a shorter name, and
        // nothing of a day reaches its neighbour.
        p.save();
        // The clip is restored after each column, so it never narrows the rest of the painting.
        p.setClipRect(col, Qt::IntersectClip);
        const QString name = CalendarDates::fittingDayName(d, ts.dayFormat, QFontMetricsF(p.font(), p.device()),
                                                           col.width() - 2);
        p.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, name);
        paintDateBadge(p, lower, d, CalendarDates::format(d, ts.dateFormat), s.viewHeader.dateTextStyle, false);
        p.restore();
    }
    // A 1-pixel grid line closes the view header.
    p.fillRect(QRectF(0, L.viewHeader.bottom() - 1, L.viewHeader.width(), 1), grid);

    // All-day panel.
    if (L.allDay.height() > 0) {
        p.fillRect(L.allDay, panelBackground);
        for (const CalendarEntryBox &box : L.allDayBoxes)
            paintEntry(p, box.index, box.rect, L.allDay);
        p.fillRect(QRectF(0, L.allDay.bottom() - 1, L.allDay.width(), 1), grid);
    }

    // Time ruler.
    p.save();
    p.setClipRect(L.ruler);
    setStyle(p, ts.timeTextStyle);
    const QFontMetricsF fm(p.font());
    const int slotTotal = L.axis.slotCount();
    // Each label sits just under its line; small slots label every few lines.
    const int every = qMax(1, int(qCeil(fm.height() / qMax(1.0, L.axis.slotExtent()))));
    for (int k = 0; k < slotTotal; k += every) {
        const double y = L.body.top() + k * L.axis.slotExtent() - m.scroll.y;
        // Labels more than a slot above the ruler, or below it, are skipped. The ruler's clip
        // trims the rest.
        if (y < L.ruler.top() - L.axis.slotExtent() || y > L.ruler.bottom())
            continue;
        p.drawText(QRectF(0, y + 1, L.ruler.width() - 6, fm.height()), Qt::AlignRight | Qt::AlignTop,
                   timeLabel(L.axis.firstMinute() + k * L.axis.slotMinutes(), ts.timeFormat));
    }
    p.restore();

    // Day columns.
    p.save();
    p.setClipRect(L.body);
    // After this, layout content coordinates draw directly; `visible` is the scrolled window in
    // those coordinates.
    p.translate(L.body.left(), L.body.top() - m.scroll.y);
    const QRectF visible(0, m.scroll.y, L.body.width(), L.body.height());
    // `k` runs to `slotTotal` inclusive, so the closing line is drawn too, clamped to the content
    // height.
    for (int k = 0; k <= slotTotal; ++k) {
        const double y = qMin(k * L.axis.slotExtent(), L.contentHeight);
        if (y >= visible.top() - 1 && y <= visible.bottom() + 1)
            p.fillRect(QRectF(0, y, L.columnWidth * L.dates.size(), 1), grid);
    }
    for (int c = 0; c <= L.dates.size(); ++c)
        p.fillRect(QRectF(c * L.columnWidth, 0, 1, L.contentHeight), grid);
    // The selection is painted before the entries, so entries cover it.
    paintSelection(p, L.slotRect(m.selectedDate));
    for (int i = 0; i < L.timed.size(); ++i) {
        const CalendarEntryBox &box = L.timed.at(i);
        // The box at `previewBox` is drawn at the preview rect, with the same clip, instead of its
        // laid-out rect.
        const QRectF rect = i == m.previewBox ? m.previewRect : box.rect;
        paintEntry(p, box.index, rect, visible);
    }
    p.restore();
}

void CalendarPainter::paintMonth(QPainter &p, const CalendarMonthLayout &L) const
{
    const CalendarSettings &s = *m.settings;
    const CalendarMonthSettings &ms = s.month;
    const QColor grid = s.decorations.gridColor;
    paintHeader(p, L.header, L.title);

    p.fillRect(L.viewHeader, s.viewHeader.background);
    setStyle(p, s.viewHeader.dayTextStyle);
    const QFontMetricsF dayMetrics(p.font(), p.device());
    // Day names come from the first row's dates, at most 7.
    for (int c = 0; c < 7 && c < L.cells.size(); ++c) {
        const QRectF r(c * L.cellWidth, L.viewHeader.top(), L.cellWidth, L.viewHeader.height());
        p.drawText(r, Qt::AlignCenter,
                   CalendarDates::fittingDayName(L.cells.at(c).date, ms.dayFormat, dayMetrics, r.width() - 2));
    }

    for (const CalendarMonthLayout::Cell &cell : L.cells) {
        // Each cell draws its own top and left line, hidden cells included, so the grid stays
        // whole.
        p.fillRect(QRectF(cell.rect.left(), cell.rect.top(), cell.rect.width(), 1), grid);
        p.fillRect(QRectF(cell.rect.left(), cell.rect.top(), 1, cell.rect.height()), grid);
        if (!cell.shown)
            continue;
        // The badge band is the date size × 1.9, at least 24, and at most 45 percent of the cell
        // height.
        const double badge = qMin(cell.rect.height() * 0.45, qMax(24.0, s.viewHeader.dateTextStyle.size * 1.9));
        const QRectF number(cell.rect.left(), cell.rect.top() + 2, cell.rect.width(), badge);
        paintDateBadge(p, number, cell.date, QString::number(cell.date.day()), s.viewHeader.dateTextStyle,
                       !cell.inPeriod);
        // A negative `entriesPerCell` shows nothing; otherwise it is capped by the day's entries.
        const int shown = int(qMin<qsizetype>(qMax(0, ms.entriesPerCell), cell.indices.size()));
        if (ms.entryMode == CalendarMonthEntryMode::Indicator) {
            const double dot = 6, gap = 3;
            // Dots are centred as a row `shown` × 6 + (`shown` − 1) × 3 wide. Three dots make 24
            // pixels, starting 12 left of the centre.
            double x = cell.rect.center().x() - (shown * dot + (shown - 1) * gap) / 2;
            const double y = number.bottom() + 3;
            p.save();
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(Qt::NoPen);
            for (int i = 0; i < shown; ++i) {
                QColor color = m.source ? m.source->color(cell.indices.at(i)) : QColor();
                p.setBrush(color.isValid() ? color : s.decorations.defaultEntryColor);
                p.drawEllipse(QRectF(x, y, dot, dot));
                x += dot + gap;
            }
            p.restore();
        } else {
            // Bars share the room under the badge, each 4 to 18 pixels, drawn 1 pixel short to
            // leave a gap.
            const double h = qMax(4.0, qMin(18.0, (cell.rect.bottom() - number.bottom() - 2) / qMax(1, shown)));
            for (int i = 0; i < shown; ++i) {
                const QRectF r(cell.rect.left() + 2, number.bottom() + 1 + i * h, cell.rect.width() - 4, h - 1);
                paintEntry(p, cell.indices.at(i), r, cell.rect);
            }
        }
    }
    // The selection is drawn after every cell, so no later cell's grid lines cross its frame.
    for (const CalendarMonthLayout::Cell &cell : L.cells) {
        if (cell.shown && m.selectedDate.isValid() && cell.date == m.selectedDate.date())
            paintSelection(p, cell.rect.adjusted(1, 1, 0, 0));
    }

    if (L.agenda.height() > 0) {
        p.fillRect(L.agenda, panelBackground);
        p.fillRect(QRectF(0, L.agenda.top(), L.agenda.width(), 1), grid);
        if (L.agendaDay.isValid()) {
            // The date strip shows the agenda day's name in an 18-pixel band and, below it, a
            // 30-pixel date badge.
            const QRectF name(L.agendaDate.left(), L.agendaDate.top() + 6, L.agendaDate.width(), 18);
            setStyle(p, s.viewHeader.dayTextStyle);
            p.drawText(name, Qt::AlignCenter, CalendarDates::format(L.agendaDay, ms.dayFormat));
            paintDateBadge(p, QRectF(L.agendaDate.left(), name.bottom(), L.agendaDate.width(), 30), L.agendaDay,
                           QString::number(L.agendaDay.day()), s.viewHeader.dateTextStyle, false);
        }
        p.save();
        p.setClipRect(L.agendaRows);
        // The agenda rows scroll vertically alone, by `scroll.agenda`.
        p.translate(L.agendaRows.left(), L.agendaRows.top() - m.scroll.agenda);
        const QRectF visible(0, m.scroll.agenda, L.agendaRows.width(), L.agendaRows.height());
        for (const CalendarEntryBox &box : L.agendaBoxes)
            paintEntry(p, box.index, box.rect, visible);
        p.restore();
    }
}

void CalendarPainter::paintTimeline(QPainter &p, const CalendarTimelineLayout &L) const
{
    const CalendarSettings &s = *m.settings;
    const CalendarTimeSlotSettings &ts = s.timeSlot;
    const QColor grid = s.decorations.gridColor;
    paintHeader(p, L.header, L.title);
    p.fillRect(L.corner, s.viewHeader.background);
    const int slotTotal = L.axis.slotCount();

    // Days and slot times, scrolled sideways with the rows.
    p.save();
    p.setClipRect(L.viewHeader);
    p.fillRect(L.viewHeader, s.viewHeader.background);
    // The header is shifted by the sideways scroll only, so days and slot times stay over their
    // columns.
    p.translate(L.viewHeader.left() - m.scroll.x, L.viewHeader.top());
    // The day label row takes at most half the header; slot times take the rest.
    const double dayRow = qMin(L.dayRowHeight, L.viewHeader.height() / 2);
    for (int d = 0; d < L.dates.size(); ++d) {
        const double x = d * L.dayWidth;
        const QDate date = L.dates.at(d);
        setStyle(p, s.viewHeader.dayTextStyle);
        if (date == m.today)
            p.setPen(s.decorations.todayHighlightColor);
        const QString label = CalendarDates::format(date, ts.dayFormat) + QLatin1Char(' ')
            + CalendarDates::format(date, ts.dateFormat);
        p.drawText(QRectF(x + 6, 0, L.dayWidth - 8, dayRow), Qt::AlignLeft | Qt::AlignVCenter, label);
        setStyle(p, ts.timeTextStyle);
        const QFontMetricsF fm(p.font());
        // Each label's width is measured once from midnight's label, plus 4 pixels.
        const double labelWidth = fm.horizontalAdvance(timeLabel(0, ts.timeFormat)) + 4;
        // Slot times are spaced like the ruler's labels: every slot whose label would overlap the
        // previous one is skipped.
        const int every = qMax(1, int(qCeil(labelWidth / qMax(1.0, L.axis.slotExtent()))));
        for (int k = 0; k < slotTotal; k += every) {
            const double sx = x + k * L.axis.slotExtent();
            p.drawText(QRectF(sx + 2, dayRow, labelWidth, L.viewHeader.height() - dayRow),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       timeLabel(L.axis.firstMinute() + k * L.axis.slotMinutes(), ts.timeFormat));
        }
        // A darker line marks each day's start.
        p.fillRect(QRectF(x, 0, 1, L.viewHeader.height()), grid.darker(115));
    }
    p.restore();
    p.fillRect(QRectF(0, L.viewHeader.bottom() - 1, L.viewHeader.right(), 1), grid);

    // Resource panel.
    p.save();
    p.setClipRect(L.resourcePanel);
    p.fillRect(L.resourcePanel, panelBackground);
    // The resource panel scrolls vertically with the rows, but never sideways.
    p.translate(0, L.resourcePanel.top() - m.scroll.y);
    for (int r = 0; r < L.resources.size(); ++r) {
        const CalendarResource &res = L.resources.at(r);
        const QRectF row(0, r * L.rowHeight, L.resourcePanel.width(), L.rowHeight);
        // The avatar is the row height − 26, kept within 8 to 32. A 40-pixel row gets 14 and a
        // 60-pixel row gets 32.
        const double d = qMax(8.0, qMin(32.0, L.rowHeight - 26));
        // The circle and the 18 pixels for the name below it are centred in the row, at least 2
        // pixels from its top.
        const QRectF circle(row.center().x() - d / 2, row.top() + qMax(2.0, (L.rowHeight - d - 18) / 2), d, d);
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(res.color.isValid() ? res.color : s.decorations.defaultEntryColor);
        p.drawEllipse(circle);
        p.restore();
        CalendarTextStyle initial = s.decorations.entryTextStyle;
        // The initial is drawn at 45 percent of the circle's diameter, at least 8 points.
        initial.size = qMax(8.0, d * 0.45);
        setStyle(p, initial);
        p.drawText(circle, Qt::AlignCenter, res.displayName.left(1).toUpper());
        setStyle(p, s.viewHeader.dayTextStyle);
        const QRectF nameRect(2, circle.bottom() + 1, row.width() - 4, 16);
        p.drawText(nameRect, Qt::AlignHCenter | Qt::AlignTop,
                   QFontMetricsF(p.font()).elidedText(res.displayName, Qt::ElideRight, nameRect.width()));
        p.fillRect(QRectF(0, row.bottom() - 1, row.width(), 1), grid);
    }
    p.restore();
    // The divider runs from the corner's top through the resource panel.
    p.fillRect(QRectF(L.resourcePanel.right() - 1, L.corner.top(), 1, L.corner.height() + L.resourcePanel.height()),
               grid);

    // Rows.
    p.save();
    p.setClipRect(L.body);
    p.translate(L.body.left() - m.scroll.x, L.body.top() - m.scroll.y);
    // `visible` is the scrolled window in row content coordinates; entries and slot lines outside
    // it are skipped.
    const QRectF visible(m.scroll.x, m.scroll.y, L.body.width(), L.body.height());
    for (int d = 0; d < L.dates.size(); ++d) {
        for (int k = 0; k < slotTotal; ++k) {
            const double x = d * L.dayWidth + k * L.axis.slotExtent();
            if (x < visible.left() - 1 || x > visible.right() + 1)
                continue;
            // Each day's first slot line is drawn darker, matching the header's day lines.
            p.fillRect(QRectF(x, 0, 1, L.contentHeight), k == 0 ? grid.darker(115) : grid);
        }
    }
    for (int r = 1; r <= L.resources.size(); ++r)
        p.fillRect(QRectF(0, r * L.rowHeight - 1, L.contentWidth, 1), grid);
    // The selection covers the selected time in the selected resource's row and is painted under
    // the entries.
    paintSelection(p, L.slotRect(m.selectedDate, m.selectedRow));
    for (const CalendarEntryBox &box : L.boxes)
        paintEntry(p, box.index, box.rect, visible);
    p.restore();
}
