#pragma once

#include "util/decimal.h"

#include <QString>

#include <optional>

// The web service's numbers and amounts, read from and written to text.
// A reading that fails gives std::nullopt or the stated failure text
// ("0.00", "0"), which is shown as it is.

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

// Two decimals and "." as mark; "," or "." accepted on input; "0.00" when the
// text is absent or cannot be read (a text with both marks cannot). The
// decimal value the text holds is rounded, halves away from zero ("2.675"
// gives 2.68); NaN, the infinities and magnitudes of 1e21 and more keep the
// double's text (formatFixed).
QString getMoneyFormat(const std::optional<QString> &text);
// The double's own binary value rounded (formatFixed): 2.675 gives 2.67.
// Money worked out from texts goes through Decimal instead.
QString getMoneyFormat(double value);
// Rounded to a whole number; "0" when the text is blank or cannot be read.
QString getIntFormat(const QString &text);
// The number, "," read as "."; nullopt when it cannot be read.
std::optional<double> strToDouble(const QString &text);
// The same reading, exact: nullopt also for NaN, the infinities and the
// texts Decimal leaves to the doubles.
std::optional<Decimal> strToDecimal(const QString &text);
// Exactly four decimals.
QString doubleToTimeStrFormat(double value);

// The number in a text ("," or "." as mark, blanks around it ignored) when it
// is one a salon can use: finite and under 1e13 in magnitude, past which a
// double no longer holds cents exactly and a sum of such amounts reaches
// infinity. None for a blank text, "NaN", "Infinity", "1e308" or anything
// that is no number.
std::optional<double> usableNumber(const QString &text);

// Whether the text spells an infinity as some reader would take it: "inf",
// "-INF", "+Infinity", "infinity", blanks around it ignored.
bool spellsInfinity(const QString &text);

// A stored amount as every screen shows it: getMoneyFormat's two decimals
// ("0.00" for an absent text or one that is no number), and nothing at all
// for a number no salon uses (NaN, an infinity in any spelling, 1e308), which
// is never shown nor counted.
QString serviceMoneyText(const std::optional<QString> &text);
