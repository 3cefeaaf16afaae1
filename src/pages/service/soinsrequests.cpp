/*
 * Builds the posted fields of each service-editor request and reads their replies. Every request
 * carries "license"; the single-parameter ones add one named field through licenseAnd. Each reader
 * goes through recordsFromReply with NonOkStatus::Fails, so a failure comes back as nullopt, which
 * the page treats as a failed load and keeps its previous state.
 */
#include "pages/service/soinsrequests.h"

#include "net/replyreaders.h"
#include "util/datetimes.h"

namespace {
FormFields licenseAnd(const QString &license, const QString &name, const QString &value)
{
    // The field list is license first, then the given name and value.
    return {{QStringLiteral("license"), license}, {name, value}};
}
} // namespace

FormFields getSoinsByIdFields(const QString &license, const QString &idSoins)
{
    return licenseAnd(license, QStringLiteral("idSoins"), idSoins);
}

FormFields searchEspeceFields(const QString &license)
{
    return licenseAnd(license, QStringLiteral("search"), QString());
}

FormFields getCodeDisplayByIdEspeceFields(const QString &license, const QString &idEspece)
{
    return licenseAnd(license, QStringLiteral("idEspece"), idEspece);
}

FormFields searchRaceFields(const QString &license, const QString &nomEspece)
{
    // The species name itself goes as "search".
    return licenseAnd(license, QStringLiteral("search"), nomEspece);
}

FormFields getToiletteursFields(const QString &license)
{
    // The groomer list takes only the license.
    return {{QStringLiteral("license"), license}};
}

std::optional<QList<SoinsInfo>> readSoinsReply(const WebReply &reply)
{
    return recordsFromReply<SoinsInfo>(reply, NonOkStatus::Fails);
}

std::optional<QList<EspeceInfo>> readEspeceReply(const WebReply &reply)
{
    return recordsFromReply<EspeceInfo>(reply, NonOkStatus::Fails);
}

std::optional<QList<RaceInfo>> readSearchRaceReply(const WebReply &reply)
{
    return recordsFromReply<RaceInfo>(reply, NonOkStatus::Fails);
}

std::optional<QList<ToiletteurInfo>> readToiletteursReply(const WebReply &reply)
{
    return recordsFromReply<ToiletteurInfo>(reply, NonOkStatus::Fails);
}

FormFields updateSoinsFields(const QString &license, const QString &idSoins, const SoinsForm &form,
                             const QString &idEspece, const QString &raceIds, const QString &toiletteurs)
{
    // Each check box posts as "1" or "0".
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // Minutes are converted by strMinuteToHour before posting under "soinsTempsExtra". The price
    // goes as typed under "tarifExtra", and the bracketed parent codes under "idSoinsParent".
    return {
        {QStringLiteral("license"), license},
        {QStringLiteral("idSoins"), idSoins},
        {QStringLiteral("descSoins"), form.descSoins},
        {QStringLiteral("codeSoins"), form.codeSoins},
        {QStringLiteral("idEspece"), idEspece},
        {QStringLiteral("tarifExtra"), form.prix},
        {QStringLiteral("soinsTempsExtra"), strMinuteToHour(form.minutes)},
        {QStringLiteral("inactif"), flag(form.inactif)},
        {QStringLiteral("tempsAbsolu"), flag(form.tempsAbsolu)},
        {QStringLiteral("tarifAbsolu"), flag(form.tarifAbsolu)},
        {QStringLiteral("allRaces"), flag(form.allRaces)},
        {QStringLiteral("dispoWeb"), flag(form.dispoWeb)},
        {QStringLiteral("raceIds"), raceIds},
        {QStringLiteral("isExtra"), flag(form.isExtra)},
        {QStringLiteral("toiletteurs"), toiletteurs},
        {QStringLiteral("idSoinsParent"), form.soinsParents},
    };
}
