#include "util/decimal.h"

#include "util/numbers.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Texts past this many digits, or this far from the decimal point, are left
// to the doubles: no amount of a salon comes near them.
constexpr int kMaxDigits = 1000;

using Digits = std::string; // most significant first, no leading zero, "" is zero

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

void stripLeadingZeros(Digits &d)
{
    // When every digit is a zero, find_first_not_of gives npos and the whole string goes: "000"
    // becomes "", which is zero.
    const auto first = d.find_first_not_of('0');
    d.erase(0, first == Digits::npos ? d.size() : first);
}

int compareMagnitudes(const Digits &a, const Digits &b)
{
    // With no leading zeros, the longer magnitude is larger; at equal lengths, the character order
    // is the numeric order.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

Digits withZeros(const Digits &d, int zeros)
{
    // This multiplies by 10^zeros; zero stays "" instead of becoming "000".
    return d.empty() || zeros <= 0 ? d : d + Digits(std::size_t(zeros), '0');
}

Digits addMagnitudes(const Digits &a, const Digits &b)
{
    Digits out;
    out.reserve(std::max(a.size(), b.size()) + 1);
    std::size_t i = a.size();
    std::size_t j = b.size();
    int carry = 0;
    // From the least significant digits up, until the carry is spent: "95" + "7" pushes 2 with
    // carry 1, then 0 with carry 1, then 1, and the reverse gives "102".
    while (i > 0 || j > 0 || carry) {
        int d = carry;
        if (i > 0)
            d += a[--i] - '0';
        if (j > 0)
            d += b[--j] - '0';
        out.push_back(char('0' + d % 10));
        carry = d / 10;
    }
    std::reverse(out.begin(), out.end());
    stripLeadingZeros(out);
    return out;
}

// a - b, with a >= b.
Digits subtractMagnitudes(const Digits &a, const Digits &b)
{
    Digits out = a;
    int borrow = 0;
    std::size_t j = b.size();
    for (std::size_t i = out.size(); i > 0; --i) {
        // A digit below zero takes 10 and borrows from the next one. For "100" - "1" this gives
        // "099", stripped to "99"; with a < b the last borrow would be lost.
        int d = (out[i - 1] - '0') - borrow - (j > 0 ? b[--j] - '0' : 0);
        borrow = d < 0 ? 1 : 0;
        out[i - 1] = char('0' + d + 10 * borrow);
    }
    stripLeadingZeros(out);
    return out;
}

Digits multiplyMagnitudes(const Digits &a, const Digits &b)
{
    if (a.empty() || b.empty())
        return Digits();
    // The product of a[i-1] and b[j-1] falls in column i+j-1 of a+b columns. The carries are
    // pushed left afterwards, and column 0 stays a single digit because the product has at most
    // a+b digits.
    std::vector<int> sum(a.size() + b.size(), 0);
    for (std::size_t i = a.size(); i > 0; --i) {
        for (std::size_t j = b.size(); j > 0; --j)
            sum[i + j - 1] += (a[i - 1] - '0') * (b[j - 1] - '0');
    }
    for (std::size_t k = sum.size() - 1; k > 0; --k) {
        sum[k - 1] += sum[k] / 10;
        sum[k] %= 10;
    }
    Digits out;
    out.reserve(sum.size());
    for (int d : sum)
        out.push_back(char('0' + d));
    stripLeadingZeros(out);
    return out;
}

// Quotient and remainder of a / b, b not zero: long division.
std::pair<Digits, Digits> divideMagnitudes(const Digits &a, const Digits &b)
{
    Digits quotient;
    Digits remainder;
    // One digit is brought down at a time, and each quotient digit comes from at most nine
    // subtractions. Stripping turns a brought-down "0" on an empty remainder back into "", so the
    // comparison stays valid.
    for (char c : a) {
        remainder.push_back(c);
        stripLeadingZeros(remainder);
        char d = '0';
        while (compareMagnitudes(remainder, b) >= 0) {
            remainder = subtractMagnitudes(remainder, b);
            ++d;
        }
        quotient.push_back(d);
    }
    stripLeadingZeros(quotient);
    return {quotient, remainder};
}

} // namespace

Decimal::Decimal(long long value)
    : m_negative(value < 0)
{
    // Through unsigned: the magnitude of the smallest long long has no signed form.
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    m_digits = std::to_string(magnitude);
    trimLeadingZeros();
}

std::optional<Decimal> Decimal::fromText(QStringView text)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    Decimal out;
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        out.m_negative = t[i++] == u'-';
    Digits digits;
    qsizetype intDigits = 0;
    qsizetype fracDigits = 0;
    // The integer and fraction digits share one string; only fracDigits remembers where the point
    // was: "12.50" gives "1250" with fracDigits 2.
    for (; i < n && isDigit(t[i]); ++i, ++intDigits)
        digits.push_back(char(t[i].unicode()));
    if (i < n && t[i] == u'.') {
        for (++i; i < n && isDigit(t[i]); ++i, ++fracDigits)
            digits.push_back(char(t[i].unicode()));
    }
    // A lone "." or a lone sign is refused, while ".5" and "5." are read.
    if (intDigits + fracDigits == 0)
        return std::nullopt;
    long long exponent = 0;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            negativeExponent = t[i++] == u'-';
        qsizetype expDigits = 0;
        for (; i < n && isDigit(t[i]); ++i, ++expDigits)
            exponent = std::min(exponent * 10 + (t[i].unicode() - u'0'), 1'000'000LL);
        if (expDigits == 0)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;
    out.m_digits = std::move(digits);
    // For "1.5e2" the digits are "15", fracDigits is 1 and the exponent 2, so the scale is -1 and
    // the value is 15 x 10^1 = 150.
    const long long scale = fracDigits - exponent;
    out.m_scale = int(std::clamp(scale, -2LL * kMaxDigits, 2LL * kMaxDigits));
    const bool clamped = scale != out.m_scale;
    out.trimLeadingZeros();
    // Zero is accepted whatever its exponent ("0e999999"), and a "-0" keeps its stored sign.
    if (out.isZero())
        return out;
    if (clamped || std::abs(out.m_scale) > kMaxDigits || out.m_digits.size() > std::size_t(kMaxDigits))
        return std::nullopt;
    return out;
}

std::optional<Decimal> Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return fromText(doubleToText(value));
}

void Decimal::trimLeadingZeros()
{
    stripLeadingZeros(m_digits);
    // Trailing zeros of the fraction say nothing.
    while (m_scale > 0 && !m_digits.empty() && m_digits.back() == '0') {
        m_digits.pop_back();
        --m_scale;
    }
    // Every zero gets scale 0, whatever it was read with.
    if (m_digits.empty())
        m_scale = 0;
}

Decimal Decimal::operator+(const Decimal &other) const
{
    // For 1.5 + 0.25 the scale is 2, so "150" and "25" are added.
    const int scale = std::max(m_scale, other.m_scale);
    const Digits a = withZeros(m_digits, scale - m_scale);
    const Digits b = withZeros(other.m_digits, scale - other.m_scale);
    Decimal out;
    out.m_scale = scale;
    // When the signs differ, the smaller magnitude is taken from the larger, and the result
    // carries the sign of the larger.
    if (isNegative() == other.isNegative()) {
        out.m_digits = addMagnitudes(a, b);
        out.m_negative = isNegative();
    } else if (compareMagnitudes(a, b) >= 0) {
        out.m_digits = subtractMagnitudes(a, b);
        out.m_negative = isNegative();
    } else {
        out.m_digits = subtractMagnitudes(b, a);
        out.m_negative = other.isNegative();
    }
    out.trimLeadingZeros();
    // A sum that comes to zero is never negative.
    out.m_negative = out.m_negative && !out.isZero();
    return out;
}

Decimal Decimal::operator-(const Decimal &other) const
{
    return *this + (-other);
}

Decimal Decimal::operator*(const Decimal &other) const
{
    Decimal out;
    out.m_digits = multiplyMagnitudes(m_digits, other.m_digits);
    // Scales add: for 1.5 x 0.2, 15 x 2 = 30 at scale 2, which trims to "3" at scale 1, that is
    // 0.3.
    out.m_scale = m_scale + other.m_scale;
    out.m_negative = isNegative() != other.isNegative();
    out.trimLeadingZeros();
    out.m_negative = out.m_negative && !out.isZero();
    return out;
}

Decimal Decimal::operator-() const
{
    Decimal out = *this;
    // Negating zero gives a positive zero.
    out.m_negative = !isNegative() && !isZero();
    return out;
}

std::optional<Decimal> Decimal::dividedBy(const Decimal &divisor, int decimals) const
{
    if (divisor.isZero())
        return std::nullopt;
    // |this| / |divisor| × 10^decimals = digits × 10^shift / divisor's digits.
    const int shift = divisor.m_scale - m_scale + decimals;
    const Digits numerator = withZeros(m_digits, shift);
    const Digits denominator = withZeros(divisor.m_digits, -shift);
    auto [quotient, remainder] = divideMagnitudes(numerator, denominator);
    // A remainder of at least half the denominator rounds the magnitude up, so halves go away from
    // zero.
    if (compareMagnitudes(addMagnitudes(remainder, remainder), denominator) >= 0)
        quotient = addMagnitudes(quotient, "1");
    Decimal out;
    out.m_digits = std::move(quotient);
    out.m_scale = decimals;
    out.m_negative = isNegative() != divisor.isNegative();
    out.trimLeadingZeros();
    out.m_negative = out.m_negative && !out.isZero();
    return out;
}

Decimal Decimal::rounded(int decimals) const
{
    // A value with no more decimals than asked is returned as it is, without padding.
    if (m_scale <= decimals)
        return *this;
    const std::size_t dropped = std::size_t(m_scale - decimals);
    Decimal out;
    out.m_scale = decimals;
    out.m_negative = m_negative;
    const std::size_t length = m_digits.size();
    if (length > dropped)
        out.m_digits = m_digits.substr(0, length - dropped);
    // The first digit dropped decides; with it at 5 the half goes away from zero.
    const int next = length >= dropped ? m_digits[length - dropped] - '0' : 0;
    if (next >= 5)
        out.m_digits = addMagnitudes(out.m_digits, "1");
    out.trimLeadingZeros();
    out.m_negative = out.m_negative && !out.isZero();
    return out;
}

QString Decimal::toFixed(int decimals) const
{
    const Decimal r = rounded(decimals);
    // Pads to exactly `decimals` digits after the point and at least one before it: "5" at scale 2
    // becomes "005", shown as "0.05".
    Digits digits = withZeros(r.m_digits, decimals - r.m_scale);
    if (digits.size() < std::size_t(decimals) + 1)
        digits.insert(0, std::size_t(decimals) + 1 - digits.size(), '0');
    if (decimals > 0)
        digits.insert(digits.size() - std::size_t(decimals), 1, '.');
    // The stored sign of this value is used, not the rounded one, so -0.001 gives "-0.00".
    if (m_negative)
        digits.insert(digits.begin(), '-');
    return QString::fromLatin1(digits.data(), qsizetype(digits.size()));
}

double Decimal::toDouble() const
{
    if (isZero())
        return m_negative ? -0.0 : 0.0;
    // The text is "digits e -scale", such as "-125e-1" for -12.5; if parseDecimal reads nothing,
    // the result is 0.
    const Digits text = (m_negative ? "-" : "") + m_digits + "e" + std::to_string(-m_scale);
    return parseDecimal(QString::fromLatin1(text.data(), qsizetype(text.size()))).value_or(0.0);
}

bool Decimal::isBelowPowerOfTen(int power) const
{
    // The digit count minus the scale is the number of integer digits: 123.45 has 5 - 2 = 3, so it
    // is below 10^3.
    return isZero() || int(m_digits.size()) - m_scale <= power;
}

int Decimal::compare(const Decimal &other) const
{
    // isNegative is false for zero, so -0 and 0 compare equal.
    if (isNegative() != other.isNegative())
        return isNegative() ? -1 : 1;
    const int scale = std::max(m_scale, other.m_scale);
    const int magnitudes = compareMagnitudes(withZeros(m_digits, scale - m_scale),
                                             withZeros(other.m_digits, scale - other.m_scale));
    // Between two negative values, the larger magnitude is the smaller number.
    return isNegative() ? -magnitudes : magnitudes;
}
