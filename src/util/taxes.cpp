/*
 * Applies the two-tax rule to amounts, and undoes it to find an amount from its total. The text
 * entry points first read amount and rates exactly as Decimal and run quebecTaxes or
 * amountBeforeTaxes. When a text is not a Decimal, or a value reaches 1e21, they fall back to
 * double arithmetic, rounded to the cent by going through formatFixed and back through
 * parseDecimal. A pair of negative rates marks prices that include the taxes, and
 * calculatePrixAvTx then works backwards with the rates made positive. usableTaxRates is the
 * stricter check for rates that will be printed.
 */
#include "util/taxes.h"

#include "util/numbers.h"

namespace {

constexpr int kCents = 2;

struct ExactInputs
{
    Decimal amount;
    Decimal rate1;
    Decimal rate2;
};

// The three texts read exactly, when all three can be and the amount is
// below 1e21; otherwise the doubles decide, as before.
std::optional<ExactInputs> exactInputs(const QString &amount, const QString &rate1, const QString &rate2)
{
    const auto a = strToDecimal(amount);
    const auto r1 = strToDecimal(rate1);
    const auto r2 = strToDecimal(rate2);
    // One unreadable text sends all three to the double route, so the amount and the rates always
    // take the same arithmetic.
    if (!a || !r1 || !r2 || !a->isBelowPowerOfTen(21))
        return std::nullopt;
    return ExactInputs{*a, *r1, *r2};
}

// A result of 1e21 or more is written as a double would be.
std::optional<double> exactResult(const std::optional<Decimal> &value)
{
    // Returning nothing here makes the caller redo the work with doubles, so a huge result ends up
    // in the double's text form.
    if (!value || !value->isBelowPowerOfTen(21))
        return std::nullopt;
    return value->toDouble();
}

} // namespace

QuebecTaxes quebecTaxes(const Decimal &amount, const Decimal &rate1, const Decimal &rate2)
{
    QuebecTaxes t;
    t.montant = amount.rounded(kCents);
    // Each tax is taken on the amount already rounded to the cent, not on the raw amount.
    t.taxe1 = (t.montant * rate1).rounded(kCents);
    t.taxe2 = (t.montant * rate2).rounded(kCents);
    t.total = t.montant + t.taxe1 + t.taxe2;
    return t;
}

std::optional<Decimal> amountBeforeTaxes(const Decimal &total, const Decimal &rate1, const Decimal &rate2)
{
    const Decimal wanted = total.rounded(kCents);
    // Dividing by 1 plus both rates gives a first guess to the cent; with no quotient there is no
    // amount.
    const std::optional<Decimal> quotient = wanted.dividedBy(Decimal(1) + rate1 + rate2, kCents);
    if (!quotient)
        return std::nullopt;
    const auto givesTotalBack = [&](const Decimal &amount) {
        return quebecTaxes(amount, rate1, rate2).total == wanted;
    };
    if (givesTotalBack(*quotient))
        return quotient;
    const Decimal cent = *Decimal::fromText(u"0.01");
    // The rounded quotient can miss because each tax is rounded on its own. One cent down, then
    // one cent up, are tried, and when neither gives the total back the quotient is returned
    // anyway.
    for (const Decimal &neighbour : {*quotient - cent, *quotient + cent}) {
        if (givesTotalBack(neighbour))
            return neighbour;
    }
    return quotient;
}

std::optional<double> calculateApresTaxes(const QString &amount, const QString &rate1,
                                          const QString &rate2)
{
    if (const auto in = exactInputs(amount, rate1, rate2)) {
        if (const auto total = exactResult(quebecTaxes(in->amount, in->rate1, in->rate2).total))
            return total;
    }
    const auto a = strToDouble(amount);
    const auto r1 = strToDouble(rate1);
    const auto r2 = strToDouble(rate2);
    if (!a || !r1 || !r2)
        return std::nullopt;
    // In the fallback, both taxes are taken on the unrounded amount, summed, and rounded once.
    // formatFixed and parseDecimal turn the sum into the double nearest its two-decimal text,
    // while "NaN" and "Infinity" read back as themselves.
    const double total = *a + *a * *r1 + *a * *r2;
    return parseDecimal(formatFixed(total, 2));
}

std::optional<double> calculateAvantTaxes(const QString &total, const QString &rate1,
                                          const QString &rate2)
{
    if (const auto in = exactInputs(total, rate1, rate2)) {
        if (const auto amount = exactResult(amountBeforeTaxes(in->amount, in->rate1, in->rate2)))
            return amount;
    }
    const auto t = strToDouble(total);
    const auto r1 = strToDouble(rate1);
    const auto r2 = strToDouble(rate2);
    if (!t || !r1 || !r2)
        return std::nullopt;
    // Rates summing to -1 make this division give an infinity or a NaN, which goes through the
    // same text round trip.
    return parseDecimal(formatFixed(*t / (1 + *r1 + *r2), 2));
}

bool taxesIncluses(const QString &tauxTPS, const QString &tauxTVQ)
{
    const auto tps = strToDouble(tauxTPS);
    const auto tvq = strToDouble(tauxTVQ);
    // Unreadable rates give false, and a rate of exactly 0 counts as not negative.
    return tps && tvq && *tps < 0 && *tvq < 0;
}

std::optional<double> calculatePrixAvTx(const QString &prix, const QString &tauxTPS,
                                        const QString &tauxTVQ)
{
    if (taxesIncluses(tauxTPS, tauxTVQ)) {
        QString tps = tauxTPS;
        QString tvq = tauxTVQ;
        // Every minus sign is removed from the copies, so "-0.05" becomes "0.05".
        return calculateAvantTaxes(prix, tps.remove(u'-'), tvq.remove(u'-'));
    }
    return calculateApresTaxes(prix, tauxTPS, tauxTVQ);
}

std::optional<UsableRates> usableTaxRates(const QString &tauxTPS, const QString &tauxTVQ)
{
    const auto tps = usableNumber(tauxTPS);
    const auto tvq = usableNumber(tauxTVQ);
    if (!tps || !tvq)
        return std::nullopt;
    // Both bounds are inclusive, and the included-taxes branch also demands each rate below 0. So
    // 0.05 and 0.09975 give incluses false, -0.05 and -0.09975 give true, and 5 and 9.975, or 0
    // with -0.05, give nothing.
    const auto within = [](double rate, double low, double high) { return rate >= low && rate <= high; };
    if (within(*tps, 0, 1) && within(*tvq, 0, 1))
        return UsableRates{*tps, *tvq, false};
    if (within(*tps, -1, 0) && *tps < 0 && within(*tvq, -1, 0) && *tvq < 0)
        return UsableRates{*tps, *tvq, true};
    return std::nullopt;
}
