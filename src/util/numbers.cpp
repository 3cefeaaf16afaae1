/*
 * Reads and writes the web service's numbers as text. parseDecimal is the one strict reader.
 * strToDouble and strToDecimal first turn every "," into ".", and readAmount accepts either mark
 * but not both. Output goes through doubleToText, the shortest form that reads back, or through
 * formatFixed, which rounds on a double's exact binary digits; getMoneyFormat prefers Decimal's
 * exact rounding when the text reads as a Decimal. usableNumber and serviceMoneyText build on
 * these to filter out amounts a salon never uses.
 */
#include "util/numbers.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal exponent of the leading digit of an already checked number text,
// used only to tell an overflow from an underflow.
int leadingDecimalExponent(const std::string &s)
{
    // A leading minus is skipped, since the sign plays no part in the exponent.
    std::size_t i = (s[0] == '-') ? 1 : 0;
    int intDigits = 0;
    int fracZeros = 0;
    bool seenNonZero = false;
    // Integer digits count only from the first nonzero one, so "007.5" gives 1, like "7.5".
    for (; i < s.size() && isDigit(s[i]); ++i) {
        if (s[i] != '0')
            seenNonZero = true;
        if (seenNonZero)
            ++intDigits;
    }
    if (i < s.size() && s[i] == '.') {
        // Zeros after the point are counted only until a nonzero digit appears: "0.004" gives
        // fracZeros 2.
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
        // Clamped to 100000 so a long exponent text cannot overflow; an exponent that large
        // already overflows or underflows a double.
        for (; i < s.size(); ++i)
            exp = std::min(exp * 10 + (s[i] - '0'), 100000L);
        if (neg)
            exp = -exp;
    }
    // "123.4e5" gives 3 + 5 = 8, and "0.004e-400" gives -2 - 400 = -402. A positive result means a
    // magnitude of at least 1, which is how an out-of-range value is taken as an overflow.
    return int(exp + (intDigits > 0 ? intDigits : -fracZeros));
}

} // namespace

std::optional<double> parseDecimal(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    std::string s;
    s.reserve(t.size());
    for (QChar c : t) {
        // Anything beyond printable ASCII fails here, such as a full-width digit, so each QChar
        // becomes exactly one char for from_chars.
        if (c.unicode() > 0x7E)
            return std::nullopt;
        s.push_back(char(c.unicode()));
    }
    bool negative = false;
    std::size_t i = 0;
    // The sign is taken off so that the special words and the grammar check see only the body.
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        i = 1;
    }
    const std::string body = s.substr(i);
    // These are exact, case-sensitive matches: "-NaN" is accepted as a NaN, while "nan" and "inf"
    // are not.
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
    // At least one digit is needed on either side of the point: ".5" and "5." pass, while "." and
    // "e5" do not.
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
    // Text trailing a valid start, as in "12abc" or "1,5", fails the whole reading.
    if (j != body.size())
        return std::nullopt;

    // The number is rebuilt with only a minus, as std::from_chars takes no leading "+".
    const std::string number = (negative ? "-" : "") + body;
    double value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars leaves the value untouched when it is out of range, so the result is chosen here:
    // "1e400" gives infinity and "1e-400" gives 0, each with the text's sign.
    if (ec == std::errc::result_out_of_range) {
        const bool huge = leadingDecimalExponent(number) > 0;
        value = huge ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -value : value;
    }
    if (ec != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return value;
}

QString doubleToText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    char buf[64];
    // The scientific form from to_chars has the fewest significant digits that read back as the
    // same double; those digits are then laid out by hand.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                   std::chars_format::scientific);
    const std::string sci(buf, res.ptr);
    const std::size_t e = sci.find('e');
    std::string digits = sci.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exp10 = std::stoi(sci.substr(e + 1));
    const int k = int(digits.size());
    // k is the count of significant digits, and n is where the point falls after them: 1234.5 is
    // "1.2345e+03", so digits is "12345", k is 5 and n is 4.
    const int n = exp10 + 1;

    std::string out = std::signbit(value) ? "-" : "";
    // An integer of up to 21 digits gets zeros and then ".0": 1e20 has k 1 and n 21, so twenty
    // zeros follow the "1".
    if (k <= n && n <= 21) {
        out += digits + std::string(n - k, '0') + ".0";
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, n) + "." + digits.substr(n);
    } else if (-6 < n && n <= 0) {
        // Magnitudes down to 1e-6 are written with leading zeros: 0.001 has n -2 and gives
        // "0.001".
        out += "0." + std::string(-n, '0') + digits;
    } else {
        // Everything else takes an exponent of n - 1: 1e21 gives "1e+21", and 1.5e-7 gives
        // "1.5e-7".
        out += digits.substr(0, 1);
        if (k > 1)
            out += "." + digits.substr(1);
        out += (n - 1 >= 0) ? "e+" : "e-";
        out += std::to_string(std::abs(n - 1));
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString formatFixed(double value, int decimals)
{
    // NaN, infinities and magnitudes of 1e21 or more skip the fixed layout, which would otherwise
    // print every integer digit.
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
    // Keeps the integer part, the point and the wanted decimals; the digit right after them
    // decides the rounding.
    std::string kept = exact.substr(0, point + 1 + decimals);
    // A next digit of 5 or more means the dropped tail is at least half a unit, so the magnitude
    // rounds up. The sign is added only afterwards, which sends halves away from zero.
    const bool roundUp = exact[point + 1 + decimals] >= '5';
    if (roundUp) {
        // The carry runs right to left and skips the point: "9.99" rounding up becomes "10.00"
        // through the inserted leading 1.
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
    if (decimals == 0)
        kept.pop_back(); // the point
    // signbit keeps the minus on -0.0 and on values that round to zero, so -0.001 at two decimals
    // gives "-0.00".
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
    QString second = text;
    return parseDecimal(second.replace(u',', u'.'));
}

} // namespace

QString getMoneyFormat(const std::optional<QString> &text)
{
    if (!text)
        return QStringLiteral("0.00");
    // The exact route comes first. A text Decimal can read, and that isBelowPowerOfTen(21)
    // accepts, is rounded by Decimal itself, so "2.675" keeps its written half.
    if (const auto exact = strToDecimal(*text); exact && exact->isBelowPowerOfTen(21))
        return exact->toFixed(2);
    // Otherwise the text goes through a double; a text with both marks, or with no number, gives
    // "0.00".
    const auto v = readAmount(*text);
    return v ? formatFixed(*v, 2) : QStringLiteral("0.00");
}

QString getMoneyFormat(double value) { return formatFixed(value, 2); }

QString getIntFormat(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("0");
    const auto v = readAmount(text);
    // Zero decimals from the double's binary value: "2.5" gives "3", and "-2.5" gives "-3".
    return v ? formatFixed(*v, 0) : QStringLiteral("0");
}

std::optional<double> strToDouble(const QString &text)
{
    QString t = text;
    return parseDecimal(t.replace(u',', u'.'));
}

std::optional<Decimal> strToDecimal(const QString &text)
{
    QString t = text;
    return Decimal::fromText(t.replace(u',', u'.'));
}

QString doubleToTimeStrFormat(double value) { return formatFixed(value, 4); }

namespace {
constexpr double kLargestUsable = 1e13;
} // namespace

std::optional<double> usableNumber(const QString &text)
{
    // NaN and the infinities are read by strToDouble but fail isfinite; 1e13 itself is already
    // refused.
    const std::optional<double> value = strToDouble(text.trimmed());
    if (!value || !std::isfinite(*value) || std::fabs(*value) >= kLargestUsable)
        return std::nullopt;
    return value;
}

bool spellsInfinity(const QString &text)
{
    QStringView t = QStringView(text).trimmed();
    // Only one sign is stripped, so "--inf" does not count.
    if (t.startsWith(u'+') || t.startsWith(u'-'))
        t = t.mid(1);
    return t.compare(u"inf", Qt::CaseInsensitive) == 0
        || t.compare(u"infinity", Qt::CaseInsensitive) == 0;
}

// There are three outcomes. A text that reads as a number but not a usable one, such as "1e308" or
// "NaN", gives an empty text. So does "inf", which parseDecimal rejects but spellsInfinity
// catches. Anything else goes to getMoneyFormat, so "abc" still gives "0.00".
QString serviceMoneyText(const std::optional<QString> &text)
{
    // Another reader's "inf" is an infinity too, never an amount of 0.00.
    if (text && ((strToDouble(text->trimmed()) && !usableNumber(*text)) || spellsInfinity(*text)))
        return QString();
    return getMoneyFormat(text);
}
