#include "pages/appointment/casehoraireprice.h"

#include "model/recordlookup.h"
#include "util/numbers.h"
#include "util/taxes.h"

#include <cmath>

namespace {

std::optional<double> number(const OptionalText &text)
{
    if (!text)
        return std::nullopt;
    const auto value = strToDouble(*text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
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
std::optional<double> breedValue(const CaseHorairePriceInput &input, OptionalText RaceInfo::*member)
{
    const std::optional<RaceInfo> race = breedRow(input);
    return race ? number((*race).*member) : std::optional<double>(0.0);
}

std::optional<double> extrasSum(const QList<SoinsExtraInfo> &extras, OptionalText SoinsExtraInfo::*member)
{
    double sum = 0;
    for (const SoinsExtraInfo &extra : extras) {
        const auto value = number(extra.*member);
        if (!value)
            return std::nullopt;
        sum += *value;
    }
    return sum;
}

// One proposal: the service's time or price, to which the animal's and the
// breed's are added unless the service's is fixed (its mark other than "0"),
// then every extra's. `animalUnits` turns the animal's field into the
// service's unit (minutes to hours).
struct Proposal
{
    OptionalText SoinsInfo::*soins;
    OptionalText SoinsInfo::*absolu;
    OptionalText RaceInfo::*race;
    OptionalText SoinsExtraInfo::*extra;
    double animalUnits;
    double extraUnits;
};

// In the extras' unit.
std::optional<double> propose(const CaseHorairePriceInput &input, const QString &animal, const Proposal &p)
{
    const std::optional<SoinsInfo> soins = chosenSoins(input);
    if (!soins)
        return std::nullopt;
    const auto soinsValue = number((*soins).*p.soins);
    if (!soinsValue)
        return std::nullopt;
    double base = *soinsValue;
    if ((*soins).*p.absolu == QLatin1String("0")) {
        const auto animalValue = number(animal);
        if (!animalValue)
            return std::nullopt;
        const auto raceValue = breedValue(input, p.race);
        if (!raceValue)
            return std::nullopt;
        base = *animalValue / p.animalUnits + *raceValue + *soinsValue;
    }
    const auto extras = extrasSum(input.listSoinsExtraInfo, p.extra);
    if (!extras)
        return std::nullopt;
    const double total = base * p.extraUnits + *extras;
    if (!std::isfinite(total) || std::fabs(total) > 1e15)
        return std::nullopt;
    return total;
}

} // namespace

std::optional<QString> calculDuree(const CaseHorairePriceInput &input)
{
    // Hours, with the animal's minutes; the extras count in minutes.
    const auto minutes = propose(input, input.tempsExtra,
                                 {&SoinsInfo::soinsTempsExtra, &SoinsInfo::tempsAbsolu, &RaceInfo::tempsExtra,
                                  &SoinsExtraInfo::dureeSoinsExtra, 60, 60});
    if (!minutes)
        return std::nullopt;
    // std::llround: halves away from zero.
    return QString::number(std::llround(*minutes));
}

std::optional<QString> calculPrix(const CaseHorairePriceInput &input)
{
    const auto prix = propose(input, input.tarifExtra,
                              {&SoinsInfo::tarifExtra, &SoinsInfo::tarifAbsolu, &RaceInfo::tarifExtra,
                               &SoinsExtraInfo::montantSoinsExtra, 1, 1});
    if (!prix)
        return std::nullopt;
    return getMoneyFormat(*prix);
}

std::optional<QString> calculTaxes(const QString &prix, const QString &tauxTPS, const QString &tauxTVQ)
{
    const auto amount = calculatePrixAvTx(prix, tauxTPS, tauxTVQ);
    if (!amount || !std::isfinite(*amount))
        return std::nullopt;
    return getMoneyFormat(*amount);
}
