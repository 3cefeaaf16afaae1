#include "pages/appointment/casehoraireprice.h"

#include "model/recordlookup.h"
#include "util/numbers.h"
#include "util/taxes.h"

#include <cmath>

namespace {

// Exact decimals: a price of 2.675 rounds to 2.68, as its text says.
std::optional<Decimal> number(const OptionalText &text)
{
    if (!text)
        return std::nullopt;
    return strToDecimal(*text);
}

std::optional<SoinsInfo> chosenSoins(const CaseHorairePriceInput &input)
{
    const qsizetype at = input.listCodeSoins.indexOf(input.codeSoins);
    if (at < 0 || at >= input.listSoins.size())
        return std::nullopt;
    return input.listSoins.at(at);
}

// The breed of the breed field, else the first breed. Before the breeds
// have arrived there is none, and the breed adds nothing.
std::optional<RaceInfo> breedRow(const CaseHorairePriceInput &input)
{
    return findInAnimalInfoList(input.listRace, getIdRaceInList(input.listRace, input.nomRace));
}

// The breed's time or price; 0 without a breed.
std::optional<Decimal> breedValue(const CaseHorairePriceInput &input, OptionalText RaceInfo::*member)
{
    const std::optional<RaceInfo> race = breedRow(input);
    return race ? number((*race).*member) : std::optional<Decimal>(Decimal());
}

std::optional<Decimal> extrasSum(const QList<SoinsExtraInfo> &extras, OptionalText SoinsExtraInfo::*member)
{
    Decimal sum;
    for (const SoinsExtraInfo &extra : extras) {
        const auto value = number(extra.*member);
        if (!value)
            return std::nullopt;
        sum = sum + *value;
    }
    return sum;
}

// One proposal: the service's time or price, to which the animal's and the
// breed's are added unless the service's is fixed (its mark other than "0"),
// then every extra's. The service's and the breed's values are in
// `serviceUnits` of the extras' unit (hours of 60 minutes); the animal's
// field is in the extras' unit already.
struct Proposal
{
    OptionalText SoinsInfo::*soins;
    OptionalText SoinsInfo::*absolu;
    OptionalText RaceInfo::*race;
    OptionalText SoinsExtraInfo::*extra;
    long long serviceUnits;
};

// In the extras' unit.
std::optional<Decimal> propose(const CaseHorairePriceInput &input, const QString &animal, const Proposal &p)
{
    const std::optional<SoinsInfo> soins = chosenSoins(input);
    if (!soins)
        return std::nullopt;
    const auto soinsValue = number((*soins).*p.soins);
    if (!soinsValue)
        return std::nullopt;
    const Decimal units(p.serviceUnits);
    Decimal base = *soinsValue * units;
    if ((*soins).*p.absolu == QLatin1String("0")) {
        const auto animalValue = number(animal);
        if (!animalValue)
            return std::nullopt;
        const auto raceValue = breedValue(input, p.race);
        if (!raceValue)
            return std::nullopt;
        base = *animalValue + (*raceValue + *soinsValue) * units;
    }
    const auto extras = extrasSum(input.listSoinsExtraInfo, p.extra);
    if (!extras)
        return std::nullopt;
    const Decimal total = base + *extras;
    if (!total.isBelowPowerOfTen(15))
        return std::nullopt;
    return total;
}

} // namespace

std::optional<QString> calculDuree(const CaseHorairePriceInput &input)
{
    // Hours, with the animal's minutes; the extras count in minutes.
    const auto minutes = propose(input, input.tempsExtra,
                                 {&SoinsInfo::soinsTempsExtra, &SoinsInfo::tempsAbsolu, &RaceInfo::tempsExtra,
                                  &SoinsExtraInfo::dureeSoinsExtra, 60});
    if (!minutes)
        return std::nullopt;
    // Halves away from zero.
    return minutes->rounded(0).toFixed(0);
}

std::optional<QString> calculPrix(const CaseHorairePriceInput &input)
{
    const auto prix = propose(input, input.tarifExtra,
                              {&SoinsInfo::tarifExtra, &SoinsInfo::tarifAbsolu, &RaceInfo::tarifExtra,
                               &SoinsExtraInfo::montantSoinsExtra, 1});
    if (!prix)
        return std::nullopt;
    return prix->toFixed(2);
}

std::optional<QString> calculTaxes(const QString &prix, const QString &tauxTPS, const QString &tauxTVQ)
{
    const auto amount = calculatePrixAvTx(prix, tauxTPS, tauxTVQ);
    if (!amount || !std::isfinite(*amount))
        return std::nullopt;
    return getMoneyFormat(*amount);
}
