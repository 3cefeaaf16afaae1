/*
 * Works out which dates each view shows and how the display date moves by one period, and writes
 * the day and month text for headers and titles. visibleDates and step use the same clamps (1 to
 * 366 timeline days, 1 to 6 month weeks), so a move always lands on a period laid out the same
 * way. format reads the date patterns; fittingDayName and title build their text on it.
 */
#include "platform/calendar/calendardates.h"

#include <QFontMetricsF>

#include <QLocale>

namespace {
// Built once on first use. Every day and month name comes from this French (Canada) locale,
// whatever the system locale is.
const QLocale &frCa()
{
    static const QLocale locale(QLocale::French, QLocale::Canada);
    return locale;
}

int clampedDays(int days)
{
    return qBound(1, days, 366);
}

int clampedWeeks(int weeks)
{
    return qBound(1, weeks, 6);
}
} // namespace

QDate CalendarDates::sundayOnOrBefore(QDate date)
{
    // dayOfWeek runs Monday 1 to Sunday 7, so % 7 turns Sunday into 0. A Wednesday (3) goes back 3
    // days; a Sunday stays put.
    return date.addDays(-(date.dayOfWeek() % 7));
}

QList<QDate> CalendarDates::visibleDates(CalendarView view, QDate displayDate, const QList<int> &hiddenWeekdays,
                                         int timelineDays, int monthWeeks)
{
    QList<QDate> dates;
    if (!displayDate.isValid())
        return dates;
    switch (view) {
    case CalendarView::Day:
        dates.append(displayDate);
        break;
    case CalendarView::Week:
    case CalendarView::WorkWeek: {
        const QDate sunday = sundayOnOrBefore(displayDate);
        for (int i = 0; i < 7; ++i) {
            const QDate d = sunday.addDays(i);
            if (view == CalendarView::WorkWeek && hiddenWeekdays.contains(d.dayOfWeek()))
                continue;
            dates.append(d);
        }
        // Hiding every day would leave nothing to tap: show the week instead.
        if (dates.isEmpty())
            return visibleDates(CalendarView::Week, displayDate, {}, timelineDays, monthWeeks);
        break;
    }
    case CalendarView::Month: {
        const int weeks = clampedWeeks(monthWeeks);
        // Six weeks start from the month's 1st, so the whole month fits in the grid. Fewer weeks
        // start at the display date's own week. For example, 15 March 2024 gives 1 March, a
        // Friday, so the grid starts on Sunday 25 February.
        const QDate start = weeks == 6 ? sundayOnOrBefore(QDate(displayDate.year(), displayDate.month(), 1))
                                       : sundayOnOrBefore(displayDate);
        for (int i = 0; i < weeks * 7; ++i)
            dates.append(start.addDays(i));
        break;
    }
    case CalendarView::TimelineDay:
        for (int i = 0; i < clampedDays(timelineDays); ++i)
            dates.append(displayDate.addDays(i));
        break;
    }
    return dates;
}

QDate CalendarDates::step(CalendarView view, QDate displayDate, int direction, int timelineDays, int monthWeeks)
{
    if (!displayDate.isValid())
        return displayDate;
    // Any negative direction moves back one period; any other value, zero included, moves forward.
    const int sign = direction < 0 ? -1 : 1;
    switch (view) {
    case CalendarView::Day:
        return displayDate.addDays(sign);
    case CalendarView::Week:
    case CalendarView::WorkWeek:
        return displayDate.addDays(7 * sign);
    case CalendarView::Month:
        // This matches visibleDates. A six-week month moves by a calendar month, and addMonths
        // clamps the day (31 January 2024 becomes 29 February). Shorter grids move by as many
        // weeks as they show.
        if (clampedWeeks(monthWeeks) == 6)
            return displayDate.addMonths(sign);
        return displayDate.addDays(7 * clampedWeeks(monthWeeks) * sign);
    case CalendarView::TimelineDay:
        return displayDate.addDays(clampedDays(timelineDays) * sign);
    }
    return displayDate;
}

QString CalendarDates::fittingDayName(QDate date, const QString &pattern, const QFontMetricsF &metrics,
                                      double width)
{
    const QString full = format(date, pattern);
    if (metrics.horizontalAdvance(full) <= width)
        return full;
    // The fallback is the first letter in upper case ("dim." gives "D"). When even that does not
    // fit, an empty name is returned.
    const QString letter = full.left(1).toUpper();
    if (!letter.isEmpty() && metrics.horizontalAdvance(letter) <= width)
        return letter;
    return {};
}

QString CalendarDates::format(QDate date, const QString &pattern)
{
    QString out;
    if (!date.isValid())
        return out;
    const QLocale &loc = frCa();
    // The pattern is read in runs of one repeated letter; the run's length n picks the form.
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == u'\'') {
            // A quote with no closing quote makes the rest of the pattern literal. An empty pair
            // of quotes adds nothing.
            const qsizetype end = pattern.indexOf(u'\'', i + 1);
            out += pattern.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        qsizetype n = 1;
        while (i + n < pattern.size() && pattern.at(i + n) == c)
            ++n;
        if (c == u'E') {
            if (n <= 3)
                out += loc.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else if (n == 4)
                out += loc.dayName(date.dayOfWeek(), QLocale::LongFormat);
            else
                out += loc.dayName(date.dayOfWeek(), QLocale::NarrowFormat);
        } else if (c == u'd') {
            // One d gives the bare day; two or more pad it to two digits ("05").
            out += n >= 2 ? QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')) : QString::number(date.day());
        } else if (c == u'M') {
            if (n == 1)
                out += QString::number(date.month());
            else if (n == 2)
                out += QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
            else if (n == 3)
                out += loc.monthName(date.month(), QLocale::ShortFormat);
            else
                out += loc.monthName(date.month(), QLocale::LongFormat);
        } else if (c == u'y') {
            // Exactly two y give the last two digits (2024 gives "24"); any other count gives the
            // full year.
            out += n == 2 ? QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'))
                          : QString::number(date.year());
        } else {
            // Any other character is copied as the whole run, so separators such as " - " pass
            // through unchanged.
            out += QString(n, c);
        }
        i += n;
    }
    return out;
}

QString CalendarDates::title(CalendarView view, const QList<QDate> &dates, QDate displayDate)
{
    if (dates.isEmpty())
        return {};
    if (view == CalendarView::Month)
        return format(displayDate.isValid() ? displayDate : dates.at(dates.size() / 2), QStringLiteral("MMMM yyyy"));
    const QDate first = dates.first();
    const QDate last = dates.last();
    if (view == CalendarView::TimelineDay) {
        if (first == last)
            return format(first, QStringLiteral("d MMMM yyyy"));
        // A range within one month gives, for example, "15 – 17 mars 2024".
        if (first.month() == last.month() && first.year() == last.year())
            return format(first, QStringLiteral("d")) + QStringLiteral(" – ") + format(last, QStringLiteral("d MMMM yyyy"));
        if (first.year() == last.year())
            return format(first, QStringLiteral("d MMM")) + QStringLiteral(" – ") + format(last, QStringLiteral("d MMM yyyy"));
        return format(first, QStringLiteral("d MMM yyyy")) + QStringLiteral(" – ") + format(last, QStringLiteral("d MMM yyyy"));
    }
    // Week titles name months only, adding both years when the week crosses a new year.
    if (first.month() == last.month() && first.year() == last.year())
        return format(first, QStringLiteral("MMMM yyyy"));
    if (first.year() == last.year())
        return format(first, QStringLiteral("MMMM")) + QStringLiteral(" – ") + format(last, QStringLiteral("MMMM yyyy"));
    return format(first, QStringLiteral("MMM yyyy")) + QStringLiteral(" – ") + format(last, QStringLiteral("MMM yyyy"));
}
