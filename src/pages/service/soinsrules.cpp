/*
 * Turns service records into the editor's form and its tick-list rows, resolves the species id to
 * post, and decides which breeds the filters let through. Each function reads loaded records and
 * returns plain values for the editor to show or post; none keeps state between calls, so they can
 * be called in any order.
 */
#include "pages/service/soinsrules.h"

#include "pages/common/formrules.h"
#include "pages/common/numberfieldrules.h"
#include "util/datetimes.h"
#include "util/numbers.h"

namespace {
// Only text equal to "1" turns a flag on; "0", "true" or " 1" all leave it off.
bool on(const OptionalText &flag)
{
    return flag == QLatin1String("1");
}
} // namespace

SoinsForm newSoinsForm()
{
    SoinsForm form;
    // A new form goes through the same money and minute formatters as a loaded one, so both show
    // their numbers the same way.
    form.prix = getMoneyFormat(QStringLiteral("0"));
    form.minutes = getIntFormat(QStringLiteral("0"));
    form.allRaces = true;
    form.dispoWeb = true;
    return form;
}

SoinsForm soinsFormFromRecord(const SoinsInfo &soins)
{
    SoinsForm form;
    form.descSoins = orEmpty(soins.descSoins);
    form.codeSoins = orEmpty(soins.codeSoins);
    form.minutes = serviceMinutesText(soins.soinsTempsExtra);
    form.prix = serviceMoneyText(soins.tarifExtra);
    form.espece = orEmpty(soins.nomEspece);
    form.soinsParents = orEmpty(soins.idSoinsParent);
    // The record's nonUtilise flag drives inactif; a loaded allRaces or dispoWeb is off unless the
    // record holds "1", while a new form starts with both on.
    form.inactif = on(soins.nonUtilise);
    form.tarifAbsolu = on(soins.tarifAbsolu);
    form.tempsAbsolu = on(soins.tempsAbsolu);
    form.dispoWeb = on(soins.dispoWeb);
    form.isExtra = on(soins.isExtra);
    form.allRaces = on(soins.allRaces);
    return form;
}

SoinsInfo emptySoinsInfo()
{
    SoinsInfo soins = emptyRecord<SoinsInfo>();
    soins.isExtra = QStringLiteral("0");
    return soins;
}

QString idEspeceOf(const QList<EspeceInfo> &especes, const QString &nomEspece)
{
    // The first match wins, so a duplicated species name resolves to the earlier entry.
    for (const EspeceInfo &espece : especes) {
        if (espece.nomEspece == nomEspece)
            return orEmpty(espece.idEspece);
    }
    // An empty list or an unknown name posts "0", never an empty id.
    return QStringLiteral("0");
}

bool breedShown(const RaceInfo &race, bool ticked, const BreedFilter &filter)
{
    // A case-insensitive substring test: an empty recherche lets every breed through.
    if (!orEmpty(race.nomRaceFr).toLower().contains(filter.recherche.toLower()))
        return false;
    // With racesCochees set, an unticked breed is hidden whatever its name; the size test below
    // still applies to ticked ones.
    if (filter.racesCochees && !ticked)
        return false;
    return filter.taille.isEmpty() || race.nomTaille == filter.taille;
}

TickRow breedRow(const RaceInfo &race, bool ticked)
{
    // The colon of the time text becomes an "h", e.g. "00:30" gives "00h30".
    const QString temps = floatToTimeFormat(orEmpty(race.tempsExtra)).replace(QLatin1Char(':'), QLatin1Char('h'));
    return {orEmpty(race.codeTaille).left(1), orEmpty(race.nomRaceFr),
            QStringLiteral("Temps : ") + temps + QStringLiteral("\nTarif :    ") + serviceMoneyText(race.tarifExtra),
            ticked};
}

TickRow groomerRow(const ToiletteurInfo &groomer, bool ticked)
{
    const QString prenom = orEmpty(groomer.prenomToiletteur);
    const QString nom = orEmpty(groomer.nomToiletteur);
    return {prenom.left(1) + nom.left(1), prenom + QLatin1Char(' ') + nom, QString(), ticked};
}

ParentChoices parentChoices(const QList<SoinsInfo> &services, const QString &soinsParents)
{
    ParentChoices result;
    for (const SoinsInfo &service : services) {
        // Every service adds its code to codes in reply order; chosen keeps only those
        // hasBracketCode finds in soinsParents, so a parent the reply lacks never appears in
        // chosen.
        const QString code = orEmpty(service.codeDisplay);
        result.codes << code;
        if (hasBracketCode(soinsParents, code))
            result.chosen << code;
    }
    return result;
}
