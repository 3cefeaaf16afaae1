#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Times and dates: decimal hours on the wire (9.5 is 09:30), "HH:mm" and
// year-month-day texts on screen, local wall-clock date-times.

// "HH:mm" of the decimal hours ("," or "."), wrapping past midnight both ways
// (25.5 gives 01:30, -1 gives 23:00); "00:00" when unreadable.
QString floatToTimeFormat(const QString &hours);
QString getTimePart(const QDateTime &dateTime);
// "d MMM HH:mm" with the French-Canadian month abbreviations: 10 mars 09:30.
QString getDayMonthTime(const QDateTime &dateTime);
// The year-month-day date, 2024-03-15.
QString getDatePart(const QDateTime &dateTime);
// Local date (year-month-day) at the wall-clock time given in decimal hours
// ("." only), rounded to the minute; hours past 24 go to the next days.
std::optional<QDateTime> getDateTimeFromStrings(const QString &date, const QString &hours);
// The whole minutes after the day's midnight that getDateTimeFromStrings
// reads in its hours; nullopt when it reads none.
std::optional<qint64> getMinutesFromHours(const QString &hours);
// The date of a year-month-day text of exactly ten characters; nullopt otherwise.
std::optional<QDate> getDateFromString(const QString &date);
// The local date-time `minutes` of wall-clock time after the day's midnight;
// past 1440 the next days, below 0 the days before.
QDateTime getDateTimeFromMinutes(const QDate &day, qint64 minutes);
// hour + minute / 60, seconds ignored.
double timeFloatFormat(const QDateTime &dateTime);
// hour + minute / 60 of an "HH:mm" text (two-digit hour); nullopt otherwise.
std::optional<double> strTimeFloatFormat(const QString &time);
// Decimal hours ("." only) to whole minutes, rounded.
std::optional<qint64> strHeureToMinute(const QString &hours);

// The hours of a calendar cell run from 0 to a year later (24 x 366): no
// appointment or stay is longer, and nothing larger reaches an integer.
inline constexpr double kMaxCellHours = 24.0 * 366;
struct CellHours
{
    double hours = 0;      // within 0 and kMaxCellHours
    bool clamped = false;  // the text said less than 0 or more than a year
    qint64 minutes() const; // rounded
};
// Decimal hours ("." only) of a cell's start or end. Nothing when the text
// is not a finite number; a number outside the range is brought to its
// nearer end and marked.
std::optional<CellHours> readCellHours(const QString &hours);
// Minutes ("," or ".") to decimal hours as doubleToText gives them (90 gives
// 1.5, 60 gives 1.0); "0" when unreadable.
QString strMinuteToHour(const QString &minutes);
// Decimal hours ("," or ".") to whole minutes as getIntFormat gives them; "0"
// when unreadable.
QString strHourToMinutes(const QString &hours);
// The Sunday at or before, and the Saturday at or after, the given instant, at
// the same wall-clock time.
QDateTime getPreviousSunday(const QDateTime &dateTime);
QDateTime getNextSaturday(const QDateTime &dateTime);
