#include "util/datetimes.h"

#include "util/numbers.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

QString twoDigits(int n)
{
    const QChar digits[2] = {QChar(u'0' + n / 10), QChar(u'0' + n % 10)};
    return QString(digits, 2);
}

QString hhmm(int hour, int minute) { return twoDigits(hour) + u':' + twoDigits(minute); }

// Whole minutes of a number of decimal hours, halves away from zero; nullopt
// when it is not a number or too large to be a date-time offset.
std::optional<qint64> roundedMinutes(double hours, double limit)
{
    const double minutes = std::round(hours * 60);
    if (!std::isfinite(minutes) || std::fabs(minutes) > limit)
        return std::nullopt;
    return qint64(minutes);
}

// 100 million days either way of 1970, the span a date-time can hold.
constexpr double dateTimeMinutes = 1e8 * 24 * 60;

} // namespace

QString floatToTimeFormat(const QString &hours)
{
    const auto h = strToDouble(hours);
    if (!h)
        return QStringLiteral("00:00");
    // Counted from 2020-01-01, so the span left to the date range is a bit less.
    constexpr double limit = dateTimeMinutes - 50.0 * 366 * 24 * 60;
    const auto minutes = roundedMinutes(*h, limit);
    if (!minutes)
        return QStringLiteral("00:00");
    const int ofDay = int(((*minutes % 1440) + 1440) % 1440);
    return hhmm(ofDay / 60, ofDay % 60);
}

QString getTimePart(const QDateTime &dateTime)
{
    const QTime t = dateTime.time();
    return hhmm(t.hour(), t.minute());
}

QString getDayMonthTime(const QDateTime &dateTime)
{
    static const QLocale frCA(QLocale::French, QLocale::Canada);
    return frCA.toString(dateTime, QStringLiteral("d MMM HH:mm"));
}

QString getDatePart(const QDateTime &dateTime) { return dateTime.date().toString(Qt::ISODate); }

std::optional<QDate> getDateFromString(const QString &date)
{
    if (date.size() != 10 || date[4] != u'-' || date[7] != u'-')
        return std::nullopt;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (date[i] < u'0' || date[i] > u'9')
            return std::nullopt;
    }
    const QDate day(date.left(4).toInt(), date.mid(5, 2).toInt(), date.mid(8, 2).toInt());
    if (!day.isValid())
        return std::nullopt;
    return day;
}

namespace {

// Building a local date-time asks the C library for the time zone, which
// reads the zone file's status each time when TZ is not set (some 3 us);
// a calendar of a year builds the same few thousand days and times over and
// over. Forgotten when TZ changes.
struct LocalTimeCache
{
    bool tzSet = false;
    std::string tz;
    QHash<qint64, QDateTime> times;
};

QDateTime wallClock(const QDate &day, int ofDay)
{
    QDateTime result(day, QTime(ofDay / 60, ofDay % 60));
    // A time skipped when the clocks spring forward is taken an hour later.
    if (!result.isValid())
        result = day.startOfDay().addSecs(ofDay * 60);
    return result;
}

} // namespace

QDateTime getDateTimeFromMinutes(const QDate &day, qint64 minutes)
{
    // Wall-clock time: on the days the clocks change, an appointment at 9.5
    // still shows at 09:30.
    const qint64 days = minutes >= 0 ? minutes / 1440 : -((-minutes + 1439) / 1440);
    const int ofDay = int(minutes - days * 1440);
    const QDate target = day.addDays(days);
    const qint64 julianDay = target.toJulianDay();
    if (julianDay < 0 || julianDay > 100'000'000)
        return wallClock(target, ofDay);

    thread_local LocalTimeCache cache;
    const char *tz = std::getenv("TZ");
    if ((tz != nullptr) != cache.tzSet || (tz && cache.tz != tz)) {
        cache.times.clear();
        cache.tzSet = tz != nullptr;
        cache.tz = tz ? tz : "";
    }
    const qint64 key = julianDay * 1440 + ofDay;
    const auto found = cache.times.constFind(key);
    if (found != cache.times.constEnd())
        return *found;
    if (cache.times.size() >= 200'000)
        cache.times.clear();
    return *cache.times.insert(key, wallClock(target, ofDay));
}

std::optional<QDateTime> getDateTimeFromStrings(const QString &date, const QString &hours)
{
    const std::optional<QDate> day = getDateFromString(date);
    if (!day)
        return std::nullopt;
    const std::optional<qint64> minutes = getMinutesFromHours(hours);
    if (!minutes)
        return std::nullopt;
    return getDateTimeFromMinutes(*day, *minutes);
}

std::optional<qint64> getMinutesFromHours(const QString &hours)
{
    const auto h = parseDecimal(hours);
    if (!h)
        return std::nullopt;
    return roundedMinutes(*h, dateTimeMinutes);
}

double timeFloatFormat(const QDateTime &dateTime)
{
    const QTime t = dateTime.time();
    return t.hour() + t.minute() / 60.0;
}

std::optional<double> strTimeFloatFormat(const QString &time)
{
    if (time.size() != 5 && time.size() != 8)
        return std::nullopt;
    for (int i = 0; i < time.size(); ++i) {
        const bool colon = i == 2 || i == 5;
        if (colon ? time[i] != u':' : (time[i] < u'0' || time[i] > u'9'))
            return std::nullopt;
    }
    // As a time of today: 24:00 is the next midnight, 09:75 is 10:15.
    const int total = time.left(2).toInt() * 60 + time.mid(3, 2).toInt();
    const int hour = (total / 60) % 24;
    const int minute = total % 60;
    return hour + minute / 60.0;
}

std::optional<qint64> strHeureToMinute(const QString &hours)
{
    const auto h = parseDecimal(hours);
    if (!h)
        return std::nullopt;
    return roundedMinutes(*h, 9e18);
}

qint64 CellHours::minutes() const
{
    return qint64(std::round(hours * 60));
}

std::optional<CellHours> readCellHours(const QString &hours)
{
    const auto h = parseDecimal(hours);
    if (!h || !std::isfinite(*h))
        return std::nullopt;
    CellHours result;
    result.hours = std::clamp(*h, 0.0, kMaxCellHours);
    result.clamped = result.hours != *h;
    return result;
}

QString strMinuteToHour(const QString &minutes)
{
    const auto m = strToDouble(minutes);
    if (!m)
        return QStringLiteral("0");
    return doubleToText(*m / 60).replace(u',', u'.');
}

QString strHourToMinutes(const QString &hours)
{
    const auto h = strToDouble(hours);
    if (!h)
        return QStringLiteral("0");
    return getIntFormat(doubleToText(*h * 60));
}

QDateTime getPreviousSunday(const QDateTime &dateTime)
{
    for (int i = 0; i < 7; ++i) {
        const QDateTime candidate = dateTime.addDays(-i);
        if (candidate.date().dayOfWeek() == Qt::Sunday)
            return candidate;
    }
    return dateTime.addDays(-6);
}

QDateTime getNextSaturday(const QDateTime &dateTime)
{
    for (int i = 0; i < 7; ++i) {
        const QDateTime candidate = dateTime.addDays(i);
        if (candidate.date().dayOfWeek() == Qt::Saturday)
            return candidate;
    }
    return dateTime.addDays(6);
}
