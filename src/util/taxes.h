#pragma once

#include "util/decimal.h"

#include <QString>

#include <optional>

// The two sales taxes, TPS and TVQ, from rates in text.
//
// Quebec's rule, wherever money is taxed: each tax is the amount times its
// rate, worked out on the exact decimal values and rounded to the cent with
// halves away from zero; the amount after taxes is the amount plus the two
// rounded taxes (100.00 gives 5.00 + 9.98 = 114.98). Rounding the sum
// instead gives 114.97 or 114.98 by the binary luck of 114.975, and a
// receipt whose lines do not add up.

struct QuebecTaxes
{
    Decimal montant; // the amount, to the cent
    Decimal taxe1;
    Decimal taxe2;
    Decimal total; // montant + taxe1 + taxe2
};

// The rule on an amount, first rounded to the cent.
QuebecTaxes quebecTaxes(const Decimal &amount, const Decimal &rate1, const Decimal &rate2);
// The amount before taxes of a total (first rounded to the cent): the exact
// quotient total / (1 + rate1 + rate2) to the cent, or the cent beside it
// when only that one gives the total back by the rule (505.93 at 15 % and
// 9.975 %: 404.83, not 404.82). Nothing when the rates add up to -1.
std::optional<Decimal> amountBeforeTaxes(const Decimal &total, const Decimal &rate1, const Decimal &rate2);

// The amount after taxes by the rule, as a number.
std::optional<double> calculateApresTaxes(const QString &amount, const QString &rate1,
                                          const QString &rate2);
// The amount before taxes of a total (amountBeforeTaxes), as a number.
std::optional<double> calculateAvantTaxes(const QString &total, const QString &rate1,
                                          const QString &rate2);
// For both: NaN, the infinities and magnitudes of 1e21 and more keep the
// double's arithmetic and its text.

// Both rates strictly negative: the salon's prices include the taxes. A rate
// that cannot be read counts as not negative.
bool taxesIncluses(const QString &tauxTPS, const QString &tauxTVQ);
// The other amount of a price (the "Av Taxes" field, an appointment's
// prixAvTx): with taxes included, the price before taxes, derived with the
// rates' absolute values; else the price with both taxes added.
std::optional<double> calculatePrixAvTx(const QString &prix, const QString &tauxTPS,
                                        const QString &tauxTVQ);

// The rates stored with a record, as a receipt or an export may use them:
// both from 0 to 1, or both negative down to -1 (the salon's prices include
// the taxes), each read by usableNumber. Anything else (a rate that is no
// usable number, 5 meant as 5 %, a negative rate beside one that is not)
// would print taxes no salon charges: nothing.
struct UsableRates
{
    double tps = 0;
    double tvq = 0;
    bool incluses = false; // both negative
};
std::optional<UsableRates> usableTaxRates(const QString &tauxTPS, const QString &tauxTVQ);
