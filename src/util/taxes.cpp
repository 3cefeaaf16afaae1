#include "util/taxes.h"

#include "util/numbers.h"

std::optional<double> calculateApresTaxes(const QString &amount, const QString &rate1,
                                          const QString &rate2)
{
    const auto a = strToDouble(amount);
    const auto r1 = strToDouble(rate1);
    const auto r2 = strToDouble(rate2);
    if (!a || !r1 || !r2)
        return std::nullopt;
    // The three terms are added in this order before rounding; another order
    // can move a total across a half cent.
    const double total = *a + *a * *r1 + *a * *r2;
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
    return parseDecimal(formatFixed(*t / (1 + *r1 + *r2), 2));
}

bool taxesIncluses(const QString &tauxTPS, const QString &tauxTVQ)
{
    const auto tps = strToDouble(tauxTPS);
    const auto tvq = strToDouble(tauxTVQ);
    return tps && tvq && *tps < 0 && *tvq < 0;
}

std::optional<double> calculatePrixAvTx(const QString &prix, const QString &tauxTPS,
                                        const QString &tauxTVQ)
{
    if (taxesIncluses(tauxTPS, tauxTVQ)) {
        QString tps = tauxTPS;
        QString tvq = tauxTVQ;
        return calculateAvantTaxes(prix, tps.remove(u'-'), tvq.remove(u'-'));
    }
    return calculateApresTaxes(prix, tauxTPS, tauxTVQ);
}
