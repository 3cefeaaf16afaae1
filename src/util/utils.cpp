/*
 * Parses and formats the numbers, money amounts, times, dates, phone numbers and colours the app
 * shows, and builds calendar and contact texts. parseDecimal is the one strict number reader;
 * strToDouble and readAmount first adjust the decimal mark. formatFixed rounds from the exact
 * decimal expansion, so the tax helpers round a total to cents and parse it back. Decimal hours
 * become whole minutes in roundedMinutes, and getDateTimeFromMinutes turns those into local
 * date-times through a per-thread cache. getIcsText and getVcfText fill fixed line templates by
 * text replacement after escaping or stripping the values.
 */
#include "util/utils.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// Only ASCII digits count; locale digits and other Unicode numerals are not accepted by any reader
// here.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal exponent of the leading digit of an already checked number text,
// used only to tell an overflow from an underflow.
int leadingDecimalExponent(const std::string &s)
{
    std::size_t i = (s[0] == '-') ? 1 : 0;
    int intDigits = 0;
    int fracZeros = 0;
    bool seenNonZero = false;
    // Integer digits are counted from the first non-zero one, so "007.5" counts one integer digit.
    for (; i < s.size() && isDigit(s[i]); ++i) {
        if (s[i] != '0')
            seenNonZero = true;
        if (seenNonZero)
            ++intDigits;
    }
    if (i < s.size() && s[i] == '.') {
        // Leading fraction zeros are counted only while no non-zero digit has been seen; the
        // digits after that are skipped by the loop below.
        for (++i; i < s.size() && isDigit(s[i]) && !seenNonZero; ++i) {
            if (s[i] == '0')
                ++fracZeros;
            else
                seenNonZero = true;
        }
        while (i < s.size() && isDigit(s[i]))
            ++i;
    }
    long exp = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool neg = false;
        if (s[i] == '+' || s[i] == '-')
            neg = s[i++] == '-';
        // The exponent is capped at 100000 so that a very long exponent text cannot overflow the
        // long.
        for (; i < s.size(); ++i)
            exp = std::min(exp * 10 + (s[i] - '0'), 100000L);
        if (neg)
            exp = -exp;
    }
    // The result is the integer digit count plus the exponent, or minus the leading fraction
    // zeros. For "12.5e400" it is 2 + 400 = 402, which is positive, so the value is huge. For
    // "0.00123e-400" it is -2 - 400 = -402, so the value is tiny. Only the sign is used.
    return int(exp + (intDigits > 0 ? intDigits : -fracZeros));
}

} // namespace

// Accepts an optional sign, then digits with at most one "." and an optional exponent, after
// trimming. There are no thousands separators and no comma; "NaN" and "Infinity" are matched in
// that exact case.
std::optional<double> parseDecimal(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    std::string s;
    s.reserve(t.size());
    for (QChar c : t) {
        // Any unit above 0x7E ends the parse, so no-break spaces or Unicode minus signs make the
        // text invalid.
        if (c.unicode() > 0x7E)
            return std::nullopt;
        s.push_back(char(c.unicode()));
    }
    bool negative = false;
    std::size_t i = 0;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        i = 1;
    }
    const std::string body = s.substr(i);
    // A sign is allowed before "NaN" as well, and "-NaN" still gives a plain quiet NaN.
    if (body == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (body == "Infinity")
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    // digits [. digits] | . digits, then [e [sign] digits]
    std::size_t j = 0;
    std::size_t intDigits = 0, fracDigits = 0;
    while (j < body.size() && isDigit(body[j]))
        ++j, ++intDigits;
    if (j < body.size() && body[j] == '.') {
        ++j;
        while (j < body.size() && isDigit(body[j]))
            ++j, ++fracDigits;
    }
    // A lone "." or a bare sign has no digits and is rejected, while "5." and ".5" are both
    // accepted.
    if (intDigits + fracDigits == 0)
        return std::nullopt;
    if (j < body.size() && (body[j] == 'e' || body[j] == 'E')) {
        ++j;
        if (j < body.size() && (body[j] == '+' || body[j] == '-'))
            ++j;
        std::size_t expDigits = 0;
        while (j < body.size() && isDigit(body[j]))
            ++j, ++expDigits;
        if (expDigits == 0)
            return std::nullopt;
    }
    // Anything left over, such as an inner space or a unit suffix, makes the whole text invalid
    // instead of being ignored.
    if (j != body.size())
        return std::nullopt;

    const std::string number = (negative ? "-" : "") + body;
    double value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars reports out_of_range both for a value too large and for one too small for a
    // double. The digit position then decides between infinity and zero, and the sign is kept:
    // "-1e-999" gives -0.0.
    if (ec == std::errc::result_out_of_range) {
        const bool huge = leadingDecimalExponent(number) > 0;
        value = huge ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -value : value;
    }
    if (ec != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return value;
}

// Shortest text that reads back as the same double: 100 gives "100.0", 1234.5 gives "1234.5",
// 0.001 gives "0.001" and 1e21 gives "1e+21". NaN, the infinities and signed zero have fixed
// spellings.
QString doubleToText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    char buf[64];
    // In scientific form to_chars writes the fewest significant digits that round-trip, so the
    // digit string holds no padding zeros.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                   std::chars_format::scientific);
    const std::string sci(buf, res.ptr);
    const std::size_t e = sci.find('e');
    std::string digits = sci.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exp10 = std::stoi(sci.substr(e + 1));
    const int k = int(digits.size());
    // n is the position of the decimal point measured from the first digit. For 1234.5 the text
    // "1.2345e+03" gives digits "12345", k = 5 and n = 4.
    const int n = exp10 + 1;

    std::string out = std::signbit(value) ? "-" : "";
    // For whole numbers up to 21 digits, zeros pad the digits and ".0" is appended: 100 has digits
    // "1", k = 1 and n = 3, which gives "100.0".
    if (k <= n && n <= 21) {
        out += digits + std::string(n - k, '0') + ".0";
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, n) + "." + digits.substr(n);
    } else if (-6 < n && n <= 0) {
        out += "0." + std::string(-n, '0') + digits;
    } else {
        // Every other magnitude uses one leading digit and a signed exponent of n - 1, for example
        // "1.5e-7".
        out += digits.substr(0, 1);
        if (k > 1)
            out += "." + digits.substr(1);
        out += (n - 1 >= 0) ? "e+" : "e-";
        out += std::to_string(std::abs(n - 1));
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

// Rounds half away from zero using the exact binary value. Because 1.005 is stored just below
// 1.005, it gives "1.00", while 0.125 is exact and gives "0.13". Values from 1e21 up, NaN and the
// infinities fall back to doubleToText.
QString formatFixed(double value, int decimals)
{
    if (std::isnan(value) || std::isinf(value) || std::fabs(value) >= 1e21)
        return doubleToText(value);

    // 1100 decimals hold the exact binary value of any double (at most 1074
    // fraction digits), so the rounding below sees the true digits and an exact
    // half is told apart from a value stored just below it.
    constexpr int exactDecimals = 1100;
    char buf[exactDecimals + 32];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                   std::chars_format::fixed, exactDecimals);
    std::string exact(buf, res.ptr);
    const std::size_t point = exact.find('.');
    std::string kept = exact.substr(0, point + 1 + decimals);
    // The first dropped digit alone decides the rounding, which is enough since the expansion is
    // exact.
    const bool roundUp = exact[point + 1 + decimals] >= '5';
    // The carry runs leftward over the point. For 9.96 at one decimal, kept is "9.9"; both nines
    // become zeros, and the '1' added in front gives "10.0".
    if (roundUp) {
        int i = int(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[i] == '.')
                continue;
            if (kept[i] == '9') {
                kept[i] = '0';
            } else {
                ++kept[i];
                break;
            }
        }
        if (i < 0)
            kept.insert(kept.begin(), '1');
    }
    // With no decimals kept, the text ends in the point, so 2.5 becomes "3." and then "3".
    if (decimals == 0)
        kept.pop_back(); // the point
    // The sign comes from the value, not from the rounded digits, so -0.001 at two decimals gives
    // "-0.00".
    if (std::signbit(value))
        kept.insert(kept.begin(), '-');
    return QString::fromLatin1(kept.data(), qsizetype(kept.size()));
}

namespace {

// Either mark is accepted, but never both: the first reading only succeeds
// without any mark, the second with "," read as ".".
std::optional<double> readAmount(const QString &text)
{
    QString first = text;
    if (auto v = parseDecimal(first.replace(u'.', u',')))
        return v;
    // "1,5" fails the first reading and gives 1.5 on the second. "1.234,5" has both marks and
    // fails both readings.
    QString second = text;
    return parseDecimal(second.replace(u',', u'.'));
}

} // namespace

QString getMoneyFormat(const std::optional<QString> &text)
{
    // A missing text and one that cannot be read both show as "0.00", so the caller cannot tell
    // them apart.
    if (!text)
        return QStringLiteral("0.00");
    const auto v = readAmount(*text);
    return v ? formatFixed(*v, 2) : QStringLiteral("0.00");
}

QString getMoneyFormat(double value) { return formatFixed(value, 2); }

QString getIntFormat(const QString &text)
{
    // Blank text gives "0" here, and any unreadable text gives "0" as well. "2.5" rounds to "3".
    if (text.trimmed().isEmpty())
        return QStringLiteral("0");
    const auto v = readAmount(text);
    return v ? formatFixed(*v, 0) : QStringLiteral("0");
}

// Only a comma is turned into a point, so "1.234,5" becomes "1.234.5" and is rejected.
std::optional<double> strToDouble(const QString &text)
{
    QString t = text;
    return parseDecimal(t.replace(u',', u'.'));
}

QString doubleToTimeStrFormat(double value) { return formatFixed(value, 4); }

std::optional<double> calculateApresTaxes(const QString &amount, const QString &rate1,
                                          const QString &rate2)
{
    // Rates are fractions, not percentages: a rate of 0.05 adds 5 %.
    const auto a = strToDouble(amount);
    const auto r1 = strToDouble(rate1);
    const auto r2 = strToDouble(rate2);
    if (!a || !r1 || !r2)
        return std::nullopt;
    // The three terms are added in this order before rounding; another order
    // can move a total across a half cent.
    const double total = *a + *a * *r1 + *a * *r2;
    // The total goes through text to be rounded to cents. An amount of 10 with rates 0.05 and 0.1
    // gives 10 + 0.5 + 1 = 11.5.
    return parseDecimal(formatFixed(total, 2));
}

std::optional<double> calculateAvantTaxes(const QString &total, const QString &rate1,
                                          const QString &rate2)
{
    const auto t = strToDouble(total);
    const auto r1 = strToDouble(rate1);
    const auto r2 = strToDouble(rate2);
    if (!t || !r1 || !r2)
        return std::nullopt;
    // The inverse of the computation above, divided once and rounded to cents; calculatePrixAvTx
    // relies on it for prices that include taxes.
    return parseDecimal(formatFixed(*t / (1 + *r1 + *r2), 2));
}

bool taxesIncluses(const QString &tauxTPS, const QString &tauxTVQ)
{
    const auto tps = strToDouble(tauxTPS);
    const auto tvq = strToDouble(tauxTVQ);
    // Both rates must be readable and negative; a single negative rate counts as taxes excluded.
    return tps && tvq && *tps < 0 && *tvq < 0;
}

std::optional<double> calculatePrixAvTx(const QString &prix, const QString &tauxTPS,
                                        const QString &tauxTVQ)
{
    if (taxesIncluses(tauxTPS, tauxTVQ)) {
        QString tps = tauxTPS;
        QString tvq = tauxTVQ;
        // The minus signs are stripped and the price is divided back. "115" with "-0.05" and
        // "-0.10" becomes 115 / 1.15, rounded to 100.00.
        return calculateAvantTaxes(prix, tps.remove(u'-'), tvq.remove(u'-'));
    }
    return calculateApresTaxes(prix, tauxTPS, tauxTVQ);
}

namespace {

QString twoDigits(int n)
{
    // The arithmetic is only correct for 0 to 99; callers pass hours below 24 and minutes below
    // 60.
    const QChar digits[2] = {QChar(u'0' + n / 10), QChar(u'0' + n % 10)};
    return QString(digits, 2);
}

QString hhmm(int hour, int minute) { return twoDigits(hour) + u':' + twoDigits(minute); }

// Whole minutes of a number of decimal hours, halves away from zero; nullopt
// when it is not a number or too large to be a date-time offset.
std::optional<qint64> roundedMinutes(double hours, double limit)
{
    // std::round takes halves away from zero, so 0.0125 hours is 0.75 minutes and rounds to 1,
    // while -0.75 rounds to -1. The limit check also catches infinity and NaN.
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
    // The double modulo wraps negative counts into one day. "-0.25" gives -15 minutes and then
    // 1425, which is "23:45", while "25" gives 1500, which is "01:00".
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

// The ISO form is "yyyy-MM-dd", which is the form getDateFromString reads back.
QString getDatePart(const QDateTime &dateTime) { return dateTime.date().toString(Qt::ISODate); }

std::optional<QDate> getDateFromString(const QString &date)
{
    // Only the exact "yyyy-MM-dd" shape is read. The QDate check then rejects days such as
    // "2023-02-29".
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
    // QTime takes the hour and minute split from ofDay, which is always 0 to 1439 here.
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
    // Days outside Julian 0 to 100,000,000 are built directly and never stored, which keeps the
    // cache key within range.
    if (julianDay < 0 || julianDay > 100'000'000)
        return wallClock(target, ofDay);

    // Each thread has its own cache, so no locking is needed.
    thread_local LocalTimeCache cache;
    const char *tz = std::getenv("TZ");
    // The environment is read on every call. Setting, unsetting or changing TZ drops every stored
    // time, because the same key would now stand for a different instant.
    if ((tz != nullptr) != cache.tzSet || (tz && cache.tz != tz)) {
        cache.times.clear();
        cache.tzSet = tz != nullptr;
        cache.tz = tz ? tz : "";
    }
    // One key per day and minute: the Julian day times 1440, plus the minute of the day.
    const qint64 key = julianDay * 1440 + ofDay;
    const auto found = cache.times.constFind(key);
    if (found != cache.times.constEnd())
        return *found;
    // The whole cache is dropped, not trimmed, once it holds 200,000 entries; the next lookups
    // fill it again.
    if (cache.times.size() >= 200'000)
        cache.times.clear();
    return *cache.times.insert(key, wallClock(target, ofDay));
}

std::optional<QDateTime> getDateTimeFromStrings(const QString &date, const QString &hours)
{
    const std::optional<QDate> day = getDateFromString(date);
    if (!day)
        return std::nullopt;
    // parseDecimal is used directly, so "9,5" is rejected here, whereas floatToTimeFormat would
    // accept it.
    const auto h = parseDecimal(hours);
    if (!h)
        return std::nullopt;
    const auto minutes = roundedMinutes(*h, dateTimeMinutes);
    if (!minutes)
        return std::nullopt;
    return getDateTimeFromMinutes(*day, *minutes);
}

double timeFloatFormat(const QDateTime &dateTime)
{
    const QTime t = dateTime.time();
    // Seconds are dropped: 09:30:45 gives 9.5.
    return t.hour() + t.minute() / 60.0;
}

std::optional<double> strTimeFloatFormat(const QString &time)
{
    // "HH:MM" or "HH:MM:SS" with a colon at positions 2 and 5. Any seconds are checked to be
    // digits and then ignored.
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
    // The 9e18 limit keeps the rounded count within qint64. "1.5" gives 90.
    return roundedMinutes(*h, 9e18);
}

QString strMinuteToHour(const QString &minutes)
{
    const auto m = strToDouble(minutes);
    if (!m)
        return QStringLiteral("0");
    // "90" gives 1.5, which is written "1.5", and "45" gives "0.75".
    return doubleToText(*m / 60).replace(u',', u'.');
}

QString strHourToMinutes(const QString &hours)
{
    const auto h = strToDouble(hours);
    if (!h)
        return QStringLiteral("0");
    // "1.5" gives 90.0, then doubleToText gives "90.0". getIntFormat then reads it with its point
    // on the second try and prints "90".
    return getIntFormat(doubleToText(*h * 60));
}

QDateTime getPreviousSunday(const QDateTime &dateTime)
{
    // The time of day is kept; a Wednesday is moved back three days.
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

QString phoneFormat(const QString &phone, const QString &separator)
{
    // Only exactly ten characters are split 3-3-4, so "5145551234" gives "514-555-1234". Any other
    // length comes back untouched.
    if (phone.size() != 10)
        return phone;
    return phone.left(3) + separator + phone.mid(3, 3) + separator + phone.mid(6, 4);
}

QString preparePhoneForIntent(const QString &phone)
{
    QString bare;
    bare.reserve(phone.size());
    for (const QChar c : phone) {
        if (c != u' ' && c != u'+' && c != u'(' && c != u')' && c != u'.' && c != u'-')
            bare.append(c);
    }
    // Only the last ten characters are kept, which drops a leading country code. "+1 (514)
    // 555-1234" becomes "15145551234", then "5145551234", then "+1 514-555-1234".
    if (bare.size() >= 10)
        bare = bare.right(10);
    return QStringLiteral("+1 ") + phoneFormat(bare, QStringLiteral("-"));
}

QString validateTel(const QString &phone)
{
    const QString t = phone.trimmed();
    // An empty result means the number is valid. Otherwise the text is a French message meant to
    // follow the field's name.
    if (t.isEmpty())
        return QStringLiteral("est vide");
    if (t.size() != 10)
        return QStringLiteral("doit contenir 10 chiffres.");
    // A whole number: an optional sign and digits.
    const int start = (t[0] == u'+' || t[0] == u'-') ? 1 : 0;
    for (int i = start; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return QStringLiteral("a des caractères invalides");
    }
    if (start == t.size())
        return QStringLiteral("a des caractères invalides");
    return QString();
}

namespace {

struct Diacritic
{
    const char16_t *base;
    const char16_t *letters;
};

// Every letter of a row folds to the row's base (one or two letters).
const Diacritic defaultDiacriticsRemovalap[] = {
    {u"A", u"AⒶＡÀÁÂẦẤẪẨÃĀĂẰẮẴẲȦǠÄǞẢÅǺǍȀȂẠẬẶḀĄȺⱯ"},
    {u"AA", u"Ꜳ"},
    {u"AE", u"ÆǼǢ"},
    {u"AO", u"Ꜵ"},
    {u"AU", u"Ꜷ"},
    {u"AV", u"ꜸꜺ"},
    {u"AY", u"Ꜽ"},
    {u"B", u"BⒷＢḂḄḆɃƂƁ"},
    {u"C", u"CⒸＣĆĈĊČÇḈƇȻꜾ"},
    {u"D", u"DⒹＤḊĎḌḐḒḎĐƋƊƉꝹ"},
    {u"DZ", u"ǱǄ"},
    {u"Dz", u"ǲǅ"},
    {u"E", u"EⒺＥÈÉÊỀẾỄỂẼĒḔḖĔĖËẺĚȄȆẸỆȨḜĘḘḚƐƎ"},
    {u"F", u"FⒻＦḞƑꝻ"},
    {u"G", u"GⒼＧǴĜḠĞĠǦĢǤƓꞠꝽꝾ"},
    {u"H", u"HⒽＨĤḢḦȞḤḨḪĦⱧⱵꞍ"},
    {u"I", u"IⒾＩÌÍÎĨĪĬİÏḮỈǏȈȊỊĮḬƗ"},
    {u"J", u"JⒿＪĴɈ"},
    {u"K", u"KⓀＫḰǨḲĶḴƘⱩꝀꝂꝄꞢ"},
    {u"L", u"LⓁＬĿĹĽḶḸĻḼḺŁȽⱢⱠꝈꝆꞀ"},
    {u"LJ", u"Ǉ"},
    {u"Lj", u"ǈ"},
    {u"M", u"MⓂＭḾṀṂⱮƜ"},
    {u"N", u"NⓃＮǸŃÑṄŇṆŅṊṈȠƝꞐꞤ"},
    {u"NJ", u"Ǌ"},
    {u"Nj", u"ǋ"},
    {u"O", u"OⓄＯÒÓÔỒỐỖỔÕṌȬṎŌṐṒŎȮȰÖȪỎŐǑȌȎƠỜỚỠỞỢỌỘǪǬØǾƆƟꝊꝌ"},
    {u"OI", u"Ƣ"},
    {u"OO", u"Ꝏ"},
    {u"OU", u"Ȣ"},
    {u"OE", u"\u008CŒ"},
    {u"oe", u"\u009Cœ"},
    {u"P", u"PⓅＰṔṖƤⱣꝐꝒꝔ"},
    {u"Q", u"QⓆＱꝖꝘɊ"},
    {u"R", u"RⓇＲŔṘŘȐȒṚṜŖṞɌⱤꝚꞦꞂ"},
    {u"S", u"SⓈＳẞŚṤŜṠŠṦṢṨȘŞⱾꞨꞄ"},
    {u"T", u"TⓉＴṪŤṬȚŢṰṮŦƬƮȾꞆ"},
    {u"TZ", u"Ꜩ"},
    {u"U", u"UⓊＵÙÚÛŨṸŪṺŬÜǛǗǕǙỦŮŰǓȔȖƯỪỨỮỬỰỤṲŲṶṴɄ"},
    {u"V", u"VⓋＶṼṾƲꝞɅ"},
    {u"VY", u"Ꝡ"},
    {u"W", u"WⓌＷẀẂŴẆẄẈⱲ"},
    {u"X", u"XⓍＸẊẌ"},
    {u"Y", u"YⓎＹỲÝŶỸȲẎŸỶỴƳɎỾ"},
    {u"Z", u"ZⓏＺŹẐŻŽẒẔƵȤⱿⱫꝢ"},
    {u"a", u"aⓐａẚàáâầấẫẩãāăằắẵẳȧǡäǟảåǻǎȁȃạậặḁąⱥɐ"},
    {u"aa", u"ꜳ"},
    {u"ae", u"æǽǣ"},
    {u"ao", u"ꜵ"},
    {u"au", u"ꜷ"},
    {u"av", u"ꜹꜻ"},
    {u"ay", u"ꜽ"},
    {u"b", u"bⓑｂḃḅḇƀƃɓ"},
    {u"c", u"cⓒｃćĉċčçḉƈȼꜿↄ"},
    {u"d", u"dⓓｄḋďḍḑḓḏđƌɖɗꝺ"},
    {u"dz", u"ǳǆ"},
    {u"e", u"eⓔｅèéêềếễểẽēḕḗĕėëẻěȅȇẹệȩḝęḙḛɇɛǝ"},
    {u"f", u"fⓕｆḟƒꝼ"},
    {u"g", u"gⓖｇǵĝḡğġǧģǥɠꞡᵹꝿ"},
    {u"h", u"hⓗｈĥḣḧȟḥḩḫẖħⱨⱶɥ"},
    {u"hv", u"ƕ"},
    {u"i", u"iⓘｉìíîĩīĭïḯỉǐȉȋịįḭɨı"},
    {u"j", u"jⓙｊĵǰɉ"},
    {u"k", u"kⓚｋḱǩḳķḵƙⱪꝁꝃꝅꞣ"},
    {u"l", u"lⓛｌŀĺľḷḹļḽḻſłƚɫⱡꝉꞁꝇ"},
    {u"lj", u"ǉ"},
    {u"m", u"mⓜｍḿṁṃɱɯ"},
    {u"n", u"nⓝｎǹńñṅňṇņṋṉƞɲŉꞑꞥ"},
    {u"nj", u"ǌ"},
    {u"o", u"oⓞｏòóôồốỗổõṍȭṏōṑṓŏȯȱöȫỏőǒȍȏơờớỡởợọộǫǭøǿɔꝋꝍɵ"},
    {u"oi", u"ƣ"},
    {u"ou", u"ȣ"},
    {u"oo", u"ꝏ"},
    {u"p", u"pⓟｐṕṗƥᵽꝑꝓꝕ"},
    {u"q", u"qⓠｑɋꝗꝙ"},
    {u"r", u"rⓡｒŕṙřȑȓṛṝŗṟɍɽꝛꞧꞃ"},
    {u"s", u"sⓢｓßśṥŝṡšṧṣṩșşȿꞩꞅẛ"},
    {u"t", u"tⓣｔṫẗťṭțţṱṯŧƭʈⱦꞇ"},
    {u"tz", u"ꜩ"},
    {u"u", u"uⓤｕùúûũṹūṻŭüǜǘǖǚủůűǔȕȗưừứữửựụṳųṷṵʉ"},
    {u"v", u"vⓥｖṽṿʋꝟʌ"},
    {u"vy", u"ꝡ"},
    {u"w", u"wⓦｗẁẃŵẇẅẘẉⱳ"},
    {u"x", u"xⓧｘẋẍ"},
    {u"y", u"yⓨｙỳýŷỹȳẏÿỷẙỵƴɏỿ"},
    {u"z", u"zⓩｚźẑżžẓẕƶȥɀⱬꝣ"},
};

const QHash<char16_t, QString> &diacriticsMap()
{
    static const QHash<char16_t, QString> map = [] {
        QHash<char16_t, QString> m;
        for (const Diacritic &row : defaultDiacriticsRemovalap) {
            const QString base = QString::fromUtf16(row.base);
            for (const char16_t *p = row.letters; *p; ++p)
                m.insert(*p, base);
        }
        return m;
    }();
    return map;
}

} // namespace

QString removeAccent(const QString &text)
{
    auto needsFolding = [](QChar c) { return c.unicode() > 0x7E; };
    if (std::none_of(text.begin(), text.end(), needsFolding))
        return text;
    const auto &map = diacriticsMap();
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        if (needsFolding(c)) {
            const auto it = map.constFind(c.unicode());
            if (it != map.constEnd()) {
                out += *it;
                continue;
            }
        }
        out += c;
    }
    return out;
}

int findInArrayString(const QStringList &list, const QString &value)
{
    return int(list.indexOf(value));
}

std::optional<quint32> getColorFromHex(const QString &text)
{
    // An optional "#" is dropped, and six digits get an opaque "FF" alpha in front. "#FF8800"
    // therefore reads as 0xFFFF8800 in ARGB order, while eight digits are taken with their own
    // alpha first.
    QString hex = text.toUpper().remove(u'#');
    if (hex.size() == 6)
        hex.prepend(QStringLiteral("FF"));
    hex = hex.trimmed();
    bool negative = false;
    int i = 0;
    if (!hex.isEmpty() && (hex[0] == u'+' || hex[0] == u'-')) {
        negative = hex[0] == u'-';
        i = 1;
    }
    if (i == hex.size())
        return std::nullopt;
    quint64 value = 0;
    for (; i < hex.size(); ++i) {
        const char16_t c = hex[i].unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        // The check runs before each shift, so the value stays within qint64 and a text too long
        // for it fails instead of wrapping.
        if (value > (quint64(std::numeric_limits<qint64>::max()) >> 4))
            return std::nullopt;
        value = (value << 4) | quint64(digit);
    }
    if (value > quint64(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    // A leading "-" gives the two's complement, and only the low 32 bits are returned.
    if (negative)
        value = ~value + 1;
    return quint32(value & 0xFFFFFFFFu);
}

QColor HexColor(const QString &text)
{
    const auto argb = getColorFromHex(text);
    // An unreadable text gives a default-constructed QColor, which is invalid.
    return argb ? QColor::fromRgba(*argb) : QColor();
}

bool isTablet(const QSizeF &logicalScreenSize)
{
    const double w = logicalScreenSize.width();
    const double h = logicalScreenSize.height();
    // The diagonal in logical units decides: 800 x 1280 is about 1509 and counts as a tablet,
    // while 360 x 640 is about 734 and does not.
    return std::sqrt(w * w + h * h) > 1100;
}

bool isLandscape(const QSizeF &logicalScreenSize)
{
    return logicalScreenSize.width() > logicalScreenSize.height();
}

namespace {

// TEXT values of an iCalendar property: a line break or ";" in a name must not
// start a new property or parameter.
QString icsEscape(const QString &value)
{
    QString out;
    out.reserve(value.size() + 8);
    // Backslash, ";" and "," get a backslash in front. A CR, LF or CRLF pair becomes the two
    // characters "\n", so "a;b\r\nc" becomes "a\;b\nc".
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\\' || c == u';' || c == u',') {
            out += u'\\';
            out += c;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < value.size() && value[i + 1] == u'\n')
                ++i;
            out += QStringLiteral("\\n");
        } else {
            out += c;
        }
    }
    return out;
}

// vCard 2.1 has no escape for a line break in a value; it would end the line.
QString withoutLineBreaks(QString value)
{
    return value.remove(u'\r').remove(u'\n');
}

} // namespace

QString getIcsText(const QString &title, const QString &date, const QString &hrDeb,
                   const QString &hrFin, const QString &desc, const QString &organisateur,
                   const QString &idCaseHoraire)
{
    // Placeholders beginning with "v" are filled by the replacements below; the time zone block
    // and stamps are fixed text.
    const QStringList lines = {
        QStringLiteral("BEGIN:VCALENDAR"),
        QStringLiteral("VERSION:2.0"),
        QStringLiteral("X-WR-CALNAME:vTitle"),
        QStringLiteral("NAME:vTitle"),
        QStringLiteral("CALSCALE:GREGORIAN"),
        QStringLiteral("BEGIN:VTIMEZONE"),
        QStringLiteral("TZID:America/New_York"),
        QStringLiteral("LAST-MODIFIED:20201011T015911Z"),
        QStringLiteral("TZURL:http://tzurl.org/zoneinfo-outlook/America/New_York"),
        QStringLiteral("X-LIC-LOCATION:America/New_York"),
        QStringLiteral("BEGIN:DAYLIGHT"),
        QStringLiteral("TZNAME:EDT"),
        QStringLiteral("TZOFFSETFROM:-0500"),
        QStringLiteral("TZOFFSETTO:-0400"),
        QStringLiteral("DTSTART:19700308T020000"),
        QStringLiteral("RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU"),
        QStringLiteral("END:DAYLIGHT"),
        QStringLiteral("BEGIN:STANDARD"),
        QStringLiteral("TZNAME:EST"),
        QStringLiteral("TZOFFSETFROM:-0400"),
        QStringLiteral("TZOFFSETTO:-0500"),
        QStringLiteral("DTSTART:19701101T020000"),
        QStringLiteral("RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU"),
        QStringLiteral("END:STANDARD"),
        QStringLiteral("END:VTIMEZONE"),
        QStringLiteral("BEGIN:VEVENT"),
        QStringLiteral("DTSTAMP:20221007T190120Z"),
        // The organiser alone would give every appointment of a groomer the
        // same UID, and a new invitation would replace the previous one.
        QStringLiteral("UID:") + icsEscape(idCaseHoraire) + QStringLiteral("-vOrganisateur"),
        QStringLiteral("DTSTART;TZID=America/New_York:vDateTvHrDeb00"),
        QStringLiteral("DTEND;TZID=America/New_York:vDateTvHrFin00"),
        QStringLiteral("SUMMARY:vDesc"),
        QStringLiteral("DESCRIPTION:vDesc"),
        QStringLiteral("LOCATION:vLieu"),
        QStringLiteral("BEGIN:VALARM"),
        QStringLiteral("ACTION:DISPLAY"),
        QStringLiteral("DESCRIPTION:vDesc"),
        QStringLiteral("TRIGGER:-PT1H"),
        QStringLiteral("END:VALARM"),
        QStringLiteral("END:VEVENT"),
        QStringLiteral("END:VCALENDAR"),
    };
    // The start line becomes date + "T" + hrDeb + "00", so date 20240315 with hrDeb 0930 gives
    // 20240315T093000. Date and hours are inserted unescaped, and the location is always left
    // empty.
    return lines.join(u'\n')
        .replace(QStringLiteral("vTitle"), icsEscape(title))
        .replace(QStringLiteral("vDesc"), icsEscape(desc))
        .replace(QStringLiteral("vLieu"), QString())
        .replace(QStringLiteral("vHrDeb"), hrDeb)
        .replace(QStringLiteral("vHrFin"), hrFin)
        .replace(QStringLiteral("vDate"), date)
        .replace(QStringLiteral("vOrganisateur"), icsEscape(organisateur));
}

QString getVcfText(const QString &prenom, const QString &nom, const QString &telCell,
                   const QString &telMaison, const QString &animal, const QString &race,
                   const QString &adresse, const QString &courriel)
{
    // Phones lose line breaks first, so a ten-digit number split over two lines is still grouped
    // 3-3-4.
    const QString cell = phoneFormat(withoutLineBreaks(telCell), QStringLiteral("-"));
    const QString maison = phoneFormat(withoutLineBreaks(telMaison), QStringLiteral("-"));
    const QString email = withoutLineBreaks(courriel);
    const QString address = withoutLineBreaks(adresse);

    QStringList lines = {
        QStringLiteral("BEGIN:VCARD"),
        QStringLiteral("VERSION:2.1"),
        QStringLiteral("N:vNom (vAnimal, vRace);vPrenom;;;"),
        QStringLiteral("FN:vPrenom vNom (vAnimal, vRace)"),
    };
    // Each optional property is written only when its value is non-empty, so a contact without
    // email has no empty EMAIL line.
    if (!cell.isEmpty())
        lines << QStringLiteral("TEL;CELL:vTelCell");
    if (!maison.isEmpty())
        lines << QStringLiteral("TEL;HOME:vTelMaison");
    if (!email.isEmpty())
        lines << QStringLiteral("EMAIL;HOME:vCourriel");
    if (!address.isEmpty())
        lines << QStringLiteral("ADR;HOME:;;vAdresse;;;;");
    lines << QStringLiteral("END:VCARD");

    // Names, animal and breed are stripped of line breaks and folded to plain letters before they
    // are inserted.
    auto folded = [](const QString &value) { return removeAccent(withoutLineBreaks(value)); };
    return lines.join(u'\n')
        .replace(QStringLiteral("vPrenom"), folded(prenom))
        .replace(QStringLiteral("vNom"), folded(nom))
        .replace(QStringLiteral("vTelCell"), cell)
        .replace(QStringLiteral("vTelMaison"), maison)
        .replace(QStringLiteral("vAnimal"), folded(animal))
        .replace(QStringLiteral("vRace"), folded(race))
        .replace(QStringLiteral("vCourriel"), removeAccent(email))
        .replace(QStringLiteral("vAdresse"), removeAccent(address));
}
