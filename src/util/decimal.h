#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <string>

// An exact decimal number, for money: the amounts and rates of the web
// service's texts added, multiplied, divided and rounded on their decimal
// digits. A binary double holds 2.675 as 2.67499..., which rounds a cent
// down; the taxes land a half cent away from such values all the time.
class Decimal
{
public:
    // Zero.
    Decimal() = default;
    explicit Decimal(long long value);

    // The number a text holds: an optional sign, digits with an optional
    // fraction, an optional exponent; blanks around it are ignored. "." is
    // the only decimal mark. Nothing for anything else, for NaN and the
    // infinities, and for exponents or lengths past a thousand digits.
    static std::optional<Decimal> fromText(QStringView text);
    // The shortest decimal text that reads back as the double (0.1 for the
    // double nearest 0.1); nothing for NaN and the infinities.
    static std::optional<Decimal> fromDouble(double value);

    Decimal operator+(const Decimal &other) const;
    Decimal operator-(const Decimal &other) const;
    Decimal operator*(const Decimal &other) const;
    Decimal operator-() const;

    // This divided by `divisor`, exactly, rounded to `decimals` decimals with
    // halves away from zero. Nothing for a zero divisor.
    std::optional<Decimal> dividedBy(const Decimal &divisor, int decimals) const;
    // Rounded to `decimals` decimals, halves away from zero.
    Decimal rounded(int decimals) const;
    // Rounded, with exactly `decimals` decimals; "-" stays on a negative
    // value that rounds to zero, as on a double's text.
    QString toFixed(int decimals) const;
    double toDouble() const;

    bool isZero() const { return m_digits.empty(); }
    bool isNegative() const { return m_negative && !isZero(); }
    // |value| < 10^power.
    bool isBelowPowerOfTen(int power) const;

    friend bool operator==(const Decimal &a, const Decimal &b) { return a.compare(b) == 0; }
    friend bool operator!=(const Decimal &a, const Decimal &b) { return a.compare(b) != 0; }
    friend bool operator<(const Decimal &a, const Decimal &b) { return a.compare(b) < 0; }

private:
    int compare(const Decimal &other) const;
    void trimLeadingZeros();

    // value = (-1 when m_negative) × m_digits × 10^-m_scale; m_digits has no
    // leading zero and is empty for zero. A text's "-0" keeps its sign.
    bool m_negative = false;
    std::string m_digits;
    int m_scale = 0;
};
