/*
 * Turns the expense page's field texts into form values and back. It builds a new or loaded form,
 * computes the two Quebec taxes forward from "Montant" or backward from "Montant total", formats
 * the five number fields, fills a missing amount before a save, and turns a distance lookup into
 * the "Distance KM" text. Amounts go through Decimal rather than double. The two rate helpers each
 * hold one shared constant, and each tax result passes through amountsOf so every amount field is
 * written with two decimals.
 */
#include "pages/expense/depenserules.h"

#include "pages/common/numberfieldrules.h"
#include "util/numbers.h"
#include "util/taxes.h"

namespace {

// TPS 5 %, TVQ 9.975 %.
const Decimal &tauxTps()
{
    // Built once on the first call and then shared by every tax computation; the optional is
    // dereferenced without a check, so the literal must stay a readable decimal.
    static const Decimal rate = *Decimal::fromText(u"0.05");
    return rate;
}

const Decimal &tauxTvq()
{
    static const Decimal rate = *Decimal::fromText(u"0.09975");
    return rate;
}

DepenseAmounts amountsOf(const QuebecTaxes &t)
{
    // DepenseAmounts is ordered montant, tps, tvq, montantTotal, so taxe1 lands in TPS and taxe2
    // in TVQ, matching the order in which the rates are passed to quebecTaxes.
    return {t.montant.toFixed(2), t.taxe1.toFixed(2), t.taxe2.toFixed(2), t.total.toFixed(2)};
}

// The field's amount as the page shows it: two decimals, "0.00" when it
// cannot be read. NaN and the infinities count as 0.00 here.
Decimal readMoney(const QString &text)
{
    return strToDecimal(getMoneyFormat(text)).value_or(Decimal());
}

// A plain decimal text ("8.765") to two decimals, a half cent up, on its
// digits rather than on the nearest double.
std::optional<QString> roundDecimalText(const QString &text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? text : text.left(dot);
    QString fraction = dot < 0 ? QString() : text.mid(dot + 1);
    bool wholeOk = false;
    // Negative or larger-than-a-trillion whole parts give nothing, which also keeps units * 100 +
    // 99 well inside qlonglong.
    const qlonglong units = whole.toLongLong(&wholeOk);
    if (!wholeOk || units < 0 || units > 1'000'000'000'000LL)
        return std::nullopt;
    // Any non-digit in the fraction (an exponent or a second sign) gives nothing, so the caller
    // falls back to getMoneyFormat.
    for (const QChar c : fraction) {
        if (!c.isDigit())
            return std::nullopt;
    }
    // Padding to at least three digits makes at(2) always valid: "8.7" becomes fraction "700" and
    // gives "8.70". Only the third digit decides, so "8.7649" gives 876 hundredths and stays
    // "8.76".
    fraction = fraction.leftJustified(3, QLatin1Char('0'));
    qlonglong hundredths = units * 100 + fraction.left(2).toLongLong();
    if (fraction.at(2) >= QLatin1Char('5'))
        ++hundredths;
    // Traced for "8.765": 8 * 100 + 76 = 876, the third digit '5' bumps it to 877, and the result
    // is "8.77". The cents are zero-padded, so 805 hundredths print as "8.05".
    return QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

DepenseForm newDepenseForm(const QDate &today, const QString &adresseInitiale)
{
    DepenseForm form;
    form.dateDepense = today.toString(QStringLiteral("yyyy-MM-dd"));
    // All five number fields start at the same two-decimal zero that the save rules compare
    // against.
    form.montant = form.tps = form.montantTotal = form.tvq = form.km = QStringLiteral("0.00");
    form.adresseDep = adresseInitiale;
    return form;
}

DepenseForm depenseFormFromRecord(const DepenseInfo &record)
{
    DepenseForm form;
    form.dateDepense = orEmpty(record.dateDepense);
    form.refNum = orEmpty(record.refNum);
    form.descDepense = orEmpty(record.descDepense);
    form.montant = serviceMoneyText(record.montantDepense);
    form.tps = serviceMoneyText(record.montantTps);
    form.montantTotal = serviceMoneyText(record.montantTotal);
    form.tvq = serviceMoneyText(record.montantTvq);
    form.adresseDep = orEmpty(record.adresseDep);
    form.adresseDest = orEmpty(record.adresseDest);
    form.km = serviceMoneyText(record.km);
    // The flag is stored as text; only exactly "1" reads as true, and an absent or any other value
    // reads as false.
    form.retourDomicile = orEmpty(record.retourDomicile) == QLatin1String("1");
    return form;
}

DepenseAmounts addTaxes(const QString &montant)
{
    return amountsOf(quebecTaxes(readMoney(montant), tauxTps(), tauxTvq()));
}

DepenseAmounts removeTaxes(const QString &montantTotal)
{
    // An unreadable total, or one amountBeforeTaxes cannot invert, gives a zero amount. The total
    // written back is recomputed from the derived amount rather than copied from the typed text.
    const Decimal avant = amountBeforeTaxes(readMoney(montantTotal), tauxTps(), tauxTvq()).value_or(Decimal());
    return amountsOf(quebecTaxes(avant, tauxTps(), tauxTvq()));
}

std::optional<QString> afterDeleteTaxe(const QString &montant, const QString &tps, const QString &tvq)
{
    const auto m = strToDecimal(montant);
    const auto a = strToDecimal(tps);
    const auto b = strToDecimal(tvq);
    // Each text is parsed as it stands, without money formatting, and any one that fails leaves
    // the total untouched.
    if (!m || !a || !b)
        return std::nullopt;
    return (*m + *a + *b).toFixed(2);
}

DepenseForm withNumbersFormatted(DepenseForm form)
{
    // The loop rewrites the by-value copy through pointers, so the caller's form is not changed.
    for (QString *number : {&form.montant, &form.tps, &form.montantTotal, &form.tvq, &form.km})
        *number = getMoneyFormat(*number);
    return form;
}

DepenseForm formForSave(const DepenseForm &typed)
{
    DepenseForm form = withNumbersFormatted(typed);
    const QString zero = QStringLiteral("0.00");
    // Both checks compare the formatted texts, so an empty typed total counts as "0.00". Example:
    // Montant "12.00" with TPS, TVQ and total at "0.00" saves a total of "12.00"; when all four
    // are zero, the first branch copies "0.00" onto "0.00".
    if (form.montantTotal == zero && form.tps == zero && form.tvq == zero)
        form.montantTotal = form.montant;
    else if (form.montant == zero && form.tps == zero && form.tvq == zero)
        form.montant = form.montantTotal;
    return form;
}

std::optional<QString> distanceKmText(const DistanceOutcome &outcome, bool retourDomicile)
{
    double oneWay = 0.0;
    // NotFound and InvalidRequest still write the field, with 0 km one way, so it ends at "0.00";
    // only NoDistance leaves it alone.
    switch (outcome.kind) {
    case DistanceOutcome::Kind::NotFound:
    case DistanceOutcome::Kind::InvalidRequest:
        break;
    case DistanceOutcome::Kind::Distance:
        oneWay = outcome.kilometres();
        break;
    case DistanceOutcome::Kind::NoDistance:
        return std::nullopt;
    }
    // Example: 4.3825 km one way with Retour à domicile gives 8.765, which roundDecimalText turns
    // into "8.77". Working on the shortest decimal text lets a half cent round up even when the
    // double lies just below it.
    const double sum = oneWay + (retourDomicile ? oneWay : 0.0);
    const QString shortest = doubleToText(sum);
    // When the shortest text is not a plain decimal the routine can read, the double itself is
    // formatted instead.
    return roundDecimalText(shortest).value_or(getMoneyFormat(sum));
}

int invalidAddressToasts(const DistanceOutcome &outcome)
{
    switch (outcome.kind) {
    case DistanceOutcome::Kind::NotFound:
        // Both flags can be set, giving two toasts for one outcome.
        return int(outcome.destinationMissing) + int(outcome.originMissing);
    case DistanceOutcome::Kind::InvalidRequest:
        return 1;
    default:
        return 0;
    }
}
