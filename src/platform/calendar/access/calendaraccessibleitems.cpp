#include "platform/calendar/access/calendaraccessibleitems.h"

#include "platform/calendar/calendardates.h"

#include <QStringList>

namespace {

QString dayName(const QDate &date)
{
    return CalendarDates::format(date, QStringLiteral("EEEE d MMMM"));
}

// The cell's marks are its entries, told by their number.
QString monthCellName(const QDate &date, qsizetype entries)
{
    const QString count = entries == 0 ? QStringLiteral("aucun rendez-vous")
                                       : QString::number(entries) + QStringLiteral(" rendez-vous");
    return dayName(date) + QStringLiteral(", ") + count;
}

QString timeOf(const QDateTime &t)
{
    return t.toString(QStringLiteral("HH:mm"));
}

class Collector
{
public:
    Collector(const CalendarDataSource *source)
        : m_source(source)
    {
    }

    template <typename HitTest>
    void add(const QString &key, const QString &name, const QRectF &rect, CalendarTarget target,
             qsizetype index, HitTest hitTest)
    {
        if (rect.width() < 1 || rect.height() < 1)
            return;
        const CalendarHit hit = hitTest(rect.center());
        if (hit.target != target)
            return;
        if (target == CalendarTarget::Entry && (hit.indices.isEmpty() || hit.indices.first() != index))
            return;
        items.append({key, name, rect, target});
    }

    // The subject, and on a line of its own what its colour tells.
    QString subject(qsizetype index) const
    {
        if (!m_source || index >= m_source->count())
            return {};
        const QString status = m_source->statusText(index);
        const QString subject = accessibleSubject(m_source->subject(index));
        return status.isEmpty() ? subject : subject + QLatin1Char('\n') + status;
    }

    QString entryKey(const CalendarEntryBox &box, int row = -1) const
    {
        return calendarEntryKey(calendarEntryId(m_source, box.index), box.date, row);
    }

    QList<CalendarAccessibleItem> items;

private:
    const CalendarDataSource *m_source;
};

void dayItems(Collector &c, const CalendarDayLayout &day, const CalendarScroll &s)
{
    const auto hit = [&day, &s](const QPointF &p) { return day.hitTest(p, s); };
    for (const CalendarEntryBox &box : day.allDayBoxes)
        c.add(c.entryKey(box), c.subject(box.index), box.rect.intersected(day.allDay),
              CalendarTarget::Entry, box.index, hit);
    for (const CalendarEntryBox &box : day.timed) {
        const QRectF r = box.rect.translated(day.body.left(), day.body.top() - s.y).intersected(day.body);
        c.add(c.entryKey(box), c.subject(box.index), r, CalendarTarget::Entry, box.index, hit);
    }
    for (int col = 0; col < day.dates.size(); ++col) {
        const QDate date = day.dates.at(col);
        const double x = day.body.left() + col * day.columnWidth;
        // Formatted once a day: a screen reader's walk asks for every cell.
        const QString name = dayName(date);
        c.add(calendarHeaderKey(date), name,
              QRectF(x, day.viewHeader.top(), day.columnWidth, day.viewHeader.height()), CalendarTarget::DayHeader,
              -1, hit);
        for (int slot = 0; slot < day.axis.slotCount(); ++slot) {
            const double y = slot * day.axis.slotExtent();
            const QRectF r = QRectF(x, day.body.top() - s.y + y, day.columnWidth, day.axis.slotExtent())
                                 .intersected(day.body);
            if (r.isEmpty())
                continue;
            const QDateTime at = day.dateTimeAt(col, y + day.axis.slotExtent() / 2);
            c.add(calendarCellKey(at), name + QLatin1Char(' ') + timeOf(at), r, CalendarTarget::TimeCell, -1, hit);
        }
    }
}

void monthItems(Collector &c, const CalendarMonthLayout &month, const CalendarScroll &s)
{
    const auto hit = [&month, &s](const QPointF &p) { return month.hitTest(p, s); };
    for (const CalendarMonthLayout::Cell &cell : month.cells) {
        if (cell.shown)
            c.add(calendarMonthCellKey(cell.date), monthCellName(cell.date, cell.indices.size()), cell.rect,
                  CalendarTarget::MonthCell, -1, hit);
    }
    for (const CalendarEntryBox &box : month.agendaBoxes) {
        const QRectF r = box.rect.translated(month.agendaRows.left(), month.agendaRows.top() - s.agenda)
                             .intersected(month.agendaRows);
        c.add(c.entryKey(box), c.subject(box.index), r, CalendarTarget::Entry, box.index, hit);
    }
}

void timelineItems(Collector &c, const CalendarTimelineLayout &t, const CalendarScroll &s)
{
    const auto hit = [&t, &s](const QPointF &p) { return t.hitTest(p, s); };
    for (const CalendarEntryBox &box : t.boxes) {
        const QRectF r = box.rect.translated(t.body.left() - s.x, t.body.top() - s.y).intersected(t.body);
        c.add(c.entryKey(box, box.resourceRow), c.subject(box.index), r, CalendarTarget::Entry,
              box.index, hit);
    }
    for (int d = 0; d < t.dates.size(); ++d) {
        const QDate date = t.dates.at(d);
        const double x = d * t.dayWidth;
        const QString name = dayName(date);
        c.add(calendarHeaderKey(date), name,
              QRectF(t.viewHeader.left() + x - s.x, t.viewHeader.top(), t.dayWidth, t.viewHeader.height())
                  .intersected(t.viewHeader),
              CalendarTarget::DayHeader, -1, hit);
        for (int row = 0; row < t.resources.size(); ++row) {
            for (int slot = 0; slot < t.axis.slotCount(); ++slot) {
                const double sx = x + slot * t.axis.slotExtent();
                const QRectF r = QRectF(t.body.left() + sx - s.x, t.body.top() + row * t.rowHeight - s.y,
                                        t.axis.slotExtent(), t.rowHeight)
                                     .intersected(t.body);
                if (r.isEmpty())
                    continue;
                const QDateTime at = t.dateTimeAt(sx + t.axis.slotExtent() / 2);
                c.add(calendarCellKey(at, row),
                      t.resources.at(row).displayName + QStringLiteral(", ") + name + QLatin1Char(' ') + timeOf(at), r,
                      CalendarTarget::TimeCell, -1, hit);
            }
        }
    }
}

} // namespace

QString accessibleSubject(const QString &subject)
{
    if (!subject.contains(QLatin1Char('\n')))
        return subject;
    QStringList kept;
    const QStringList lines = subject.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString text = line.trimmed();
        // A rule: the same mark again and again, no word in it.
        const bool rule = text.size() > 2 && text.count(text.front()) == text.size() && !text.front().isLetterOrNumber();
        if (!rule)
            kept << line;
    }
    return kept.join(QLatin1Char('\n'));
}

QString calendarEntryId(const CalendarDataSource *source, qsizetype index)
{
    return source && index >= 0 && index < source->count() ? source->entryId(index) : QString();
}

QString calendarEntryKey(const QString &entryId, const QDate &date, int row)
{
    // The id last: it may hold any character.
    QString key = QStringLiteral("e:") + date.toString(Qt::ISODate);
    if (row >= 0)
        key += QStringLiteral(":%1").arg(row);
    return key + QLatin1Char('/') + entryId;
}

QString calendarCellKey(const QDateTime &slotStart, int row)
{
    QString key = QStringLiteral("c:") + slotStart.toString(Qt::ISODate);
    if (row >= 0)
        key += QStringLiteral(":%1").arg(row);
    return key;
}

QString calendarMonthCellKey(const QDate &date)
{
    return QStringLiteral("m:") + date.toString(Qt::ISODate);
}

QString calendarHeaderKey(const QDate &date)
{
    return QStringLiteral("h:") + date.toString(Qt::ISODate);
}

QList<CalendarAccessibleItem> calendarAccessibleItems(CalendarView view, const CalendarDayLayout &day,
                                                      const CalendarMonthLayout &month,
                                                      const CalendarTimelineLayout &timeline,
                                                      const CalendarScroll &scroll,
                                                      const CalendarDataSource *source)
{
    Collector c(source);
    if (view == CalendarView::Month)
        monthItems(c, month, scroll);
    else if (view == CalendarView::TimelineDay)
        timelineItems(c, timeline, scroll);
    else
        dayItems(c, day, scroll);
    return c.items;
}
