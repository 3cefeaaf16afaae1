#pragma once

#include <QColor>
#include <QDateTime>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

// Shared helpers: the web service's texts to numbers, times, dates, money and
// phone numbers and back, the two sales taxes, accent folding, colours.
// A helper that can fail returns std::nullopt (or an invalid QColor); the
// failure texts ("0.00", "00:00", "0") are part of the helpers' contract and
// are shown as they are.

// ---- plumbing shared by the helpers below

// The number in a text: optional sign, digits with an optional fraction, an
// optional exponent, or NaN / Infinity; blanks around it are ignored. "." is
// the only decimal mark. Anything else gives nullopt.
std::optional<double> parseDecimal(const QString &text);

// The shortest text that reads back as the same double, always with a decimal
// point or an exponent: 1.0, 1.5, 0.3333333333333333, 1e+21, 1e-7, NaN.
QString doubleToText(double value);

// The number with exactly `decimals` decimals, rounded from its exact binary
// value with halves away from zero (0.125 gives 0.13; 2.675, stored as
// 2.67499..., gives 2.67). NaN and the infinities give NaN, Infinity and
// -Infinity; magnitudes of 1e21 and more give doubleToText.
QString formatFixed(double value, int decimals);

// ---- numbers and money

// Two decimals and "." as mark; "," or "." accepted on input; "0.00" when the
// text is absent or cannot be read (a text with both marks cannot).
QString getMoneyFormat(const std::optional<QString> &text);
QString getMoneyFormat(double value);
// Rounded to a whole number; "0" when the text is blank or cannot be read.
QString getIntFormat(const QString &text);
// The number, "," read as "."; nullopt when it cannot be read.
std::optional<double> strToDouble(const QString &text);
// Exactly four decimals.
QString doubleToTimeStrFormat(double value);

// amount + amount*rate1 + amount*rate2, rounded to two decimals.
std::optional<double> calculateApresTaxes(const QString &amount, const QString &rate1,
                                          const QString &rate2);
// total / (1 + rate1 + rate2), rounded to two decimals.
std::optional<double> calculateAvantTaxes(const QString &total, const QString &rate1,
                                          const QString &rate2);
// Both rates strictly negative: the salon's prices include the taxes. A rate
// that cannot be read counts as not negative.
bool taxesIncluses(const QString &tauxTPS, const QString &tauxTVQ);
// The other amount of a price (the "Av Taxes" field, an appointment's
// prixAvTx): with taxes included, the price before taxes, derived with the
// rates' absolute values; else the price with both taxes added.
std::optional<double> calculatePrixAvTx(const QString &prix, const QString &tauxTPS,
                                        const QString &tauxTVQ);

// ---- times and dates (decimal hours: 9.5 is 09:30; times are "HH:mm")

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

// ---- phone, text, list and colour

// A text of exactly 10 characters as 3, 3 and 4 joined by the separator;
// any other text unchanged.
QString phoneFormat(const QString &phone, const QString &separator);
// A phone as the phone and SMS applications take it: blanks, "+", brackets,
// dots and hyphens dropped, the last ten characters kept, then "+1 " and
// phoneFormat with "-" ("(514) 555.1234" gives "+1 514-555-1234").
QString preparePhoneForIntent(const QString &phone);
// "" when valid, else "est vide", "doit contenir 10 chiffres." or
// "a des caractères invalides". Callers compare with these texts.
QString validateTel(const QString &phone);
// Folds accented letters and ligatures to plain letters (É to E, œ to oe).
QString removeAccent(const QString &text);
// Position of the first element equal to the value, -1 when none.
int findInArrayString(const QStringList &list, const QString &value);
// The 32-bit colour (alpha highest) of a hexadecimal text, "#" ignored; six
// digits are opaque, other lengths read as they are (8 digits: alpha, red,
// green, blue). nullopt when it does not read as base 16.
std::optional<quint32> getColorFromHex(const QString &text);
// getColorFromHex as a colour; an invalid QColor when it does not read.
QColor HexColor(const QString &text);

// ---- screen

// A screen whose logical diagonal exceeds 1100 is a tablet.
bool isTablet(const QSizeF &logicalScreenSize);
bool isLandscape(const QSizeF &logicalScreenSize);

// ---- invitation and contact card

// The iCalendar text of one appointment: date as yyyyMMdd, times as HHmm.
// The event's UID is the appointment id, "-" and the organiser text, so each
// appointment has its own invitation in the client's calendar.
QString getIcsText(const QString &title, const QString &date, const QString &hrDeb,
                   const QString &hrFin, const QString &desc, const QString &organisateur,
                   const QString &idCaseHoraire);
// The vCard 2.1 text of one client and animal.
QString getVcfText(const QString &prenom, const QString &nom, const QString &telCell,
                   const QString &telMaison, const QString &animal, const QString &race,
                   const QString &adresse, const QString &courriel);
