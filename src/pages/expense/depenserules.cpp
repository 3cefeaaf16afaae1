#include "pages/expense/depenserules.h"

#include "util/numbers.h"

namespace {

constexpr double kTps = 0.05;
constexpr double kTvq = 0.09975;
constexpr double kWithTaxes = 1.14975;

// Each value goes through the two-decimal text and back before it is used
// again, as the page shows it.
double cents(double value)
{
    return strToDouble(getMoneyFormat(value)).value_or(0.0);
}

double readMoney(const QString &text)
{
    return strToDouble(getMoneyFormat(text)).value_or(0.0);
}

DepenseAmounts taxesOn(double m)
{
    const double tps = cents(kTps * m);
    const double tvq = cents(kTvq * m);
    return {getMoneyFormat(m), getMoneyFormat(tps), getMoneyFormat(tvq), getMoneyFormat(m + tps + tvq)};
}

// A plain decimal text ("8.765") to two decimals, a half cent up, on its
// digits rather than on the nearest double.
std::optional<QString> roundDecimalText(const QString &text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? text : text.left(dot);
    QString fraction = dot < 0 ? QString() : text.mid(dot + 1);
    bool wholeOk = false;
    const qlonglong units = whole.toLongLong(&wholeOk);
    if (!wholeOk || units < 0 || units > 1'000'000'000'000LL)
        return std::nullopt;
    for (const QChar c : fraction) {
        if (!c.isDigit())
            return std::nullopt;
    }
    fraction = fraction.leftJustified(3, QLatin1Char('0'));
    qlonglong hundredths = units * 100 + fraction.left(2).toLongLong();
    if (fraction.at(2) >= QLatin1Char('5'))
        ++hundredths;
    return QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

DepenseForm newDepenseForm(const QDate &today, const QString &adresseInitiale)
{
    DepenseForm form;
    form.dateDepense = today.toString(QStringLiteral("yyyy-MM-dd"));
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
    form.montant = getMoneyFormat(record.montantDepense);
    form.tps = getMoneyFormat(record.montantTps);
    form.montantTotal = getMoneyFormat(record.montantTotal);
    form.tvq = getMoneyFormat(record.montantTvq);
    form.adresseDep = orEmpty(record.adresseDep);
    form.adresseDest = orEmpty(record.adresseDest);
    form.km = getMoneyFormat(record.km);
    form.retourDomicile = orEmpty(record.retourDomicile) == QLatin1String("1");
    return form;
}

DepenseAmounts addTaxes(const QString &montant)
{
    return taxesOn(readMoney(montant));
}

DepenseAmounts removeTaxes(const QString &montantTotal)
{
    return taxesOn(cents(readMoney(montantTotal) / kWithTaxes));
}

std::optional<QString> afterDeleteTaxe(const QString &montant, const QString &tps, const QString &tvq)
{
    const auto m = strToDouble(montant);
    const auto a = strToDouble(tps);
    const auto b = strToDouble(tvq);
    if (!m || !a || !b)
        return std::nullopt;
    return getMoneyFormat(*m + *a + *b);
}

DepenseForm withNumbersFormatted(DepenseForm form)
{
    for (QString *number : {&form.montant, &form.tps, &form.montantTotal, &form.tvq, &form.km})
        *number = getMoneyFormat(*number);
    return form;
}

DepenseForm formForSave(const DepenseForm &typed)
{
    DepenseForm form = withNumbersFormatted(typed);
    const QString zero = QStringLiteral("0.00");
    if (form.montantTotal == zero && form.tps == zero && form.tvq == zero)
        form.montantTotal = form.montant;
    else if (form.montant == zero && form.tps == zero && form.tvq == zero)
        form.montant = form.montantTotal;
    return form;
}

std::optional<QString> distanceKmText(const DistanceOutcome &outcome, bool retourDomicile)
{
    double oneWay = 0.0;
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
    const double sum = oneWay + (retourDomicile ? oneWay : 0.0);
    const QString shortest = doubleToText(sum);
    return roundDecimalText(shortest).value_or(getMoneyFormat(sum));
}

int invalidAddressToasts(const DistanceOutcome &outcome)
{
    switch (outcome.kind) {
    case DistanceOutcome::Kind::NotFound:
        return int(outcome.destinationMissing) + int(outcome.originMissing);
    case DistanceOutcome::Kind::InvalidRequest:
        return 1;
    default:
        return 0;
    }
}
