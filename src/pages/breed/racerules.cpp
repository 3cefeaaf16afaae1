/*
 * Holds the breed editor's decisions that need no widgets: the blank and loaded forms, whether a
 * new size choice keeps the linked services, the species check, and the service choices with their
 * ticks.
 */
#include "pages/breed/racerules.h"

#include "pages/common/formrules.h"
#include "pages/common/numberfieldrules.h"
#include "util/datetimes.h"
#include "util/numbers.h"

RaceForm newRaceForm()
{
    RaceForm form;
    form.prix = getMoneyFormat(QStringLiteral("0"));
    form.minutes = getIntFormat(QStringLiteral("0"));
    return form;
}

RaceForm raceFormFromRecord(const RaceInfo &race)
{
    RaceForm form;
    form.nomRace = orEmpty(race.nomRaceFr);
    form.minutes = serviceMinutesText(race.tempsExtra);
    form.prix = serviceMoneyText(race.tarifExtra);
    form.soins = orEmpty(race.soins);
    form.espece = orEmpty(race.nomTaille);
    // Only an actif of exactly "0" makes the breed inactive. A missing or other value leaves it
    // active.
    form.inactif = race.actif == QLatin1String("0");
    return form;
}

bool sizeChoiceKeepsServices(const SizeClasses &sizes, const QString &current, const QString &chosen)
{
    const qsizetype from = sizes.names.indexOf(current);
    const qsizetype to = sizes.names.indexOf(chosen);
    // An unknown or empty name on either side keeps the services, as with the empty field of a new
    // breed.
    if (from < 0 || to < 0)
        return true;
    // The species ids are compared through the first size class bearing each name.
    return sizes.list.at(from).idEspece == sizes.list.at(to).idEspece;
}

QString especeMessage(const SizeClasses &sizes, const QString &text)
{
    if (text.isEmpty())
        return champObligatoire();
    // The save posts the size class and species of this name: an unknown one
    // would post none.
    if (!sizes.names.contains(text))
        return QStringLiteral("Espèce inexistante");
    return QString();
}

ServiceChoices serviceChoices(const QList<SoinsInfo> &services, const QString &soins)
{
    ServiceChoices result;
    for (const SoinsInfo &service : services) {
        const QString code = orEmpty(service.codeSoins);
        result.choices.append({code, orEmpty(service.descSoins)});
        // A code is ticked when the services text holds it in brackets. For example, "[A1][B2]"
        // ticks A1 and B2, but only if the reply offers them.
        if (hasBracketCode(soins, code))
            result.ticked.append(code);
    }
    return result;
}
