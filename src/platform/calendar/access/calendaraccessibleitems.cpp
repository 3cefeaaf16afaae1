/*
 * Lists what the calendar offers to accessibility in its current view: entries, day headers, time
 * cells and month cells. Each item has a text key, a spoken name, a rect in widget coordinates and
 * a target kind. Each view's builder walks its layout, moves rects by the scroll offsets and clips
 * them to the visible area. Collector keeps an item only when the view's own hit test at the
 * rect's centre lands on that same item, so clipped-away and covered items are left out. Keys
 * carry the Julian day, the rounded minute and the row, and an entry's key adds its id. The same
 * spot therefore keeps its key from one build to the next.
 */
#include "platform/calendar/access/calendaraccessibleitems.h"

#include "platform/calendar/calendardates.h"

#include <QStringList>
#include <QStringTokenizer>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

QString dayName(const QDate &date)
{
    // The pattern gives the weekday, the day number and the month name.
    return CalendarDates::format(date, QStringLiteral("EEEE d MMMM"));
}

// The day and the number of its appointments.
QString monthCellName(const QDate &date, qsizetype appointments)
{
    // Example: 0 gives "aucun rendez-vous", and 3 gives "3 rendez-vous".
    const QString count = appointments == 0 ? QStringLiteral("aucun rendez-vous")
                                            : QString::number(appointments) + QStringLiteral(" rendez-vous");
    return dayName(date) + QStringLiteral(", ") + count;
}

// "HH:mm" of a minute of the day. Written out, not through QDateTime: a
// walk's items are made again after each reload, and a local date-time
// looks its time zone up.
QString timeOf(double minute)
{
    // The minute is rounded, and a negative one is clamped to 0. Example: 545.4 rounds to 545,
    // which gives hour 9 and minute 5, so "09:05".
    const int m = qMax(0, int(qRound(minute)));
    const int h = m / 60;
    const QChar text[] = {QChar(u'0' + h / 10 % 10), QChar(u'0' + h % 10), QLatin1Char(':'),
                          QChar(u'0' + m % 60 / 10), QChar(u'0' + m % 10)};
    return QString(text, 5);
}

class Collector
{
public:
    Collector(const CalendarDataSource *source)
        : m_source(source)
    {
    }

    // Whether the item is offered: shown, and its centre its own. Its key
    // and name are made only then.
    template <typename HitTest>
    bool offers(const QRectF &rect, CalendarTarget target, qsizetype index, HitTest hitTest) const
    {
        // A rect clipped down to less than a pixel in either direction is not on view.
        if (rect.width() < 1 || rect.height() < 1)
            return false;
        const CalendarHit hit = hitTest(rect.center());
        if (hit.target != target)
            return false;
        // An entry needs its own index first among the hits at its centre, so an entry covered
        // there by another is skipped. Other kinds need only the target to match.
        return target != CalendarTarget::Entry || (!hit.indices.isEmpty() && hit.indices.first() == index);
    }

    template <typename HitTest>
    void addEntry(const CalendarEntryBox &box, const QRectF &rect, HitTest hitTest, int row = -1)
    {
        // The entry's key is built from its id, date and row, and its name is its subject plus any
        // status line.
        if (offers(rect, CalendarTarget::Entry, box.index, hitTest))
            items.append({calendarEntryKey(calendarEntryId(m_source, box.index), box.date, row), subject(box.index),
                          rect, CalendarTarget::Entry});
    }

    template <typename HitTest, typename Key, typename Name>
    void add(const QRectF &rect, CalendarTarget target, HitTest hitTest, Key key, Name name)
    {
        // The key and name callables run only for offered items, so cells out of view are never
        // formatted.
        if (offers(rect, target, -1, hitTest))
            items.append({key(), name(), rect, target});
    }

    // The appointments among a day's entries: its blocks and notes are
    // drawn there too.
    qsizetype appointments(const QList<qsizetype> &indices) const
    {
        if (!m_source)
            return 0;
        // Indices at or past the source's count are not counted.
        return std::count_if(indices.cbegin(), indices.cend(), [this](qsizetype i) {
            return i < m_source->count() && m_source->isAppointment(i);
        });
    }

    QList<CalendarAccessibleItem> items;

private:
    // The subject, and on a line of its own what its colour tells.
    QString subject(qsizetype index) const
    {
        // A missing source or an index out of range gives an empty name.
        if (!m_source || index >= m_source->count())
            return {};
        const QString status = m_source->statusText(index);
        const QString subject = accessibleSubject(m_source->subject(index));
        return status.isEmpty() ? subject : subject + QLatin1Char('\n') + status;
    }

    const CalendarDataSource *m_source;
};

void dayItems(Collector &c, const CalendarDayLayout &day, const CalendarScroll &s)
{
    const auto hit = [&day, &s](const QPointF &p) { return day.hitTest(p, s); };
    for (const CalendarEntryBox &box : day.allDayBoxes)
        c.addEntry(box, box.rect.intersected(day.allDay), hit);
    for (const CalendarEntryBox &box : day.timed)
        c.addEntry(box, box.rect.translated(day.body.left(), day.body.top() - s.y).intersected(day.body), hit);
    for (int col = 0; col < day.dates.size(); ++col) {
        const QDate date = day.dates.at(col);
        const double x = day.body.left() + col * day.columnWidth;
        // Formatted once a day: a screen reader's walk asks for every cell.
        const QString name = dayName(date);
        c.add(QRectF(x, day.viewHeader.top(), day.columnWidth, day.viewHeader.height()), CalendarTarget::DayHeader,
              hit, [&] { return calendarHeaderKey(date); }, [&] { return name; });
        for (int slot = 0; slot < day.axis.slotCount(); ++slot) {
            // The slot's offset from the top of the day, before scrolling.
            const double y = slot * day.axis.slotExtent();
            const QRectF r = QRectF(x, day.body.top() - s.y + y, day.columnWidth, day.axis.slotExtent())
                                 .intersected(day.body);
            // Slots scrolled wholly out of the body are skipped.
            if (r.isEmpty())
                continue;
            // The slot's minute is read at its middle. Example: an extent of 20 and slot 3 give y
            // 60, and slotStartAt is asked about 70.
            const double minute = day.axis.slotStartAt(y + day.axis.slotExtent() / 2);
            c.add(r, CalendarTarget::TimeCell, hit, [&] { return calendarCellKey(date, minute); },
                  [&] { return name + QLatin1Char(' ') + timeOf(minute); });
        }
    }
}

void monthItems(Collector &c, const CalendarMonthLayout &month, const CalendarScroll &s)
{
    const auto hit = [&month, &s](const QPointF &p) { return month.hitTest(p, s); };
    for (const CalendarMonthLayout::Cell &cell : month.cells) {
        // Cells not shown in the month grid offer nothing.
        if (cell.shown)
            c.add(cell.rect, CalendarTarget::MonthCell, hit, [&] { return calendarMonthCellKey(cell.date); },
                  [&] { return monthCellName(cell.date, c.appointments(cell.indices)); });
    }
    // Agenda boxes scroll with the agenda offset and are clipped to the agenda rows.
    for (const CalendarEntryBox &box : month.agendaBoxes)
        c.addEntry(box,
                   box.rect.translated(month.agendaRows.left(), month.agendaRows.top() - s.agenda)
                       .intersected(month.agendaRows),
                   hit);
}

void timelineItems(Collector &c, const CalendarTimelineLayout &t, const CalendarScroll &s)
{
    const auto hit = [&t, &s](const QPointF &p) { return t.hitTest(p, s); };
    for (const CalendarEntryBox &box : t.boxes)
        c.addEntry(box, box.rect.translated(t.body.left() - s.x, t.body.top() - s.y).intersected(t.body), hit,
                   box.resourceRow);
    for (int d = 0; d < t.dates.size(); ++d) {
        const QDate date = t.dates.at(d);
        // Days lie side by side in the timeline, so a day's offset is its index times the day
        // width, moved by the horizontal scroll.
        const double x = d * t.dayWidth;
        const QString name = dayName(date);
        c.add(QRectF(t.viewHeader.left() + x - s.x, t.viewHeader.top(), t.dayWidth, t.viewHeader.height())
                  .intersected(t.viewHeader),
              CalendarTarget::DayHeader, hit, [&] { return calendarHeaderKey(date); }, [&] { return name; });
        for (int row = 0; row < t.resources.size(); ++row) {
            for (int slot = 0; slot < t.axis.slotCount(); ++slot) {
                const double sx = x + slot * t.axis.slotExtent();
                const QRectF r = QRectF(t.body.left() + sx - s.x, t.body.top() + row * t.rowHeight - s.y,
                                        t.axis.slotExtent(), t.rowHeight)
                                     .intersected(t.body);
                if (r.isEmpty())
                    continue;
                // The minute is taken at the slot's middle, measured within the day.
                const double minute = t.axis.slotStartAt(slot * t.axis.slotExtent() + t.axis.slotExtent() / 2);
                c.add(r, CalendarTarget::TimeCell, hit, [&] { return calendarCellKey(date, minute, row); },
                      [&] {
                          return t.resources.at(row).displayName + QStringLiteral(", ") + name + QLatin1Char(' ')
                              + timeOf(minute);
                      });
            }
        }
    }
}

} // namespace

QString accessibleSubject(const QString &subject)
{
    // A subject of one line has no rule to drop, and is returned unchanged.
    if (!subject.contains(QLatin1Char('\n')))
        return subject;
    // A rule: the same mark again and again, no word in it.
    const auto isRule = [](QStringView line) {
        line = line.trimmed();
        // A rule is more than two characters after trimming, all the same character, and that
        // character is neither a letter nor a digit. Example: "-----" is a rule, while "--" and
        // "-=-" are not.
        return line.size() > 2 && !line.front().isLetterOrNumber() && line.count(line.front()) == line.size();
    };
    // Most subjects have none: they are said as they are, not copied.
    bool ruled = false;
    // The first pass only looks for a rule, and stops at the first one found.
    for (const QStringView line : QStringTokenizer(subject, u'\n')) {
        if ((ruled = isRule(line)))
            break;
    }
    if (!ruled)
        return subject;
    QString kept;
    bool first = true;
    // The second pass joins the lines that are not rules. The first flag keeps a newline from
    // leading the result. Example: "Coupe\n-----\nBain" gives "Coupe\nBain".
    for (const QStringView line : QStringTokenizer(subject, u'\n')) {
        if (isRule(line))
            continue;
        if (!std::exchange(first, false))
            kept += QLatin1Char('\n');
        kept += line;
    }
    return kept;
}

QString calendarEntryId(const CalendarDataSource *source, qsizetype index)
{
    // A null source or an index out of range gives an empty id.
    return source && index >= 0 && index < source->count() ? source->entryId(index) : QString();
}

QString calendarEntryKey(const QString &entryId, const QDate &date, int row)
{
    // The id last: it may hold any character.
    QString key = QStringLiteral("e:") + QString::number(date.toJulianDay());
    if (row >= 0)
        key += QStringLiteral(":%1").arg(row);
    return key + QLatin1Char('/') + entryId;
}

QString calendarCellKey(const QDateTime &slotStart, int row)
{
    // The slot's minute of the day comes from the milliseconds since midnight divided by 60000.
    return calendarCellKey(slotStart.date(), slotStart.time().msecsSinceStartOfDay() / 60000.0, row);
}

QString calendarCellKey(const QDate &date, double slotMinute, int row)
{
    // Made for every cell shown after each change: one allocation.
    char key[64];
    // The key is "c:", the Julian day and the rounded minute, with ":row" added when a row is
    // given. n is the length snprintf reports. qBound keeps a negative n, or one past the buffer,
    // inside it.
    const int n = row >= 0 ? std::snprintf(key, sizeof key, "c:%lld:%d:%d", date.toJulianDay(), qRound(slotMinute), row)
                           : std::snprintf(key, sizeof key, "c:%lld:%d", date.toJulianDay(), qRound(slotMinute));
    return QString::fromLatin1(key, qBound(0, n, int(sizeof key) - 1));
}

QString calendarMonthCellKey(const QDate &date)
{
    // The "m:" prefix and the "h:" below keep month-cell keys, header keys, cell keys and entry
    // keys apart for the same day.
    return QStringLiteral("m:") + QString::number(date.toJulianDay());
}

QString calendarHeaderKey(const QDate &date)
{
    return QStringLiteral("h:") + QString::number(date.toJulianDay());
}

QList<CalendarAccessibleItem> calendarAccessibleItems(CalendarView view, const CalendarDayLayout &day,
                                                      const CalendarMonthLayout &month,
                                                      const CalendarTimelineLayout &timeline,
                                                      const CalendarScroll &scroll,
                                                      const CalendarDataSource *source)
{
    Collector c(source);
    // Any view other than Month and TimelineDay uses the day layout.
    if (view == CalendarView::Month)
        monthItems(c, month, scroll);
    else if (view == CalendarView::TimelineDay)
        timelineItems(c, timeline, scroll);
    else
        dayItems(c, day, scroll);
    return c.items;
}
