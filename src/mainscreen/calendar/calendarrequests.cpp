/*
 * Builds the LoadRequests of the list dialogs, the client picker and the booking bar. Each one is
 * a service script name and its ordered field pairs, with the license first. Only the search text
 * is changed, by being accent-folded; every other value is passed exactly as given.
 */
#include "mainscreen/calendar/calendarrequests.h"

#include "util/utils.h"

using namespace Qt::StringLiterals;

LoadRequest caseHoraireByIdsRequest(const QString &licenseGlobale, const QString &ids)
{
    return {u"getCaseHoraireByIdsV2.php"_s, {{u"license"_s, licenseGlobale}, {u"ids"_s, ids}}};
}

LoadRequest searchAnimalClientRequest(const QString &license, const QString &search)
{
    // Accents are stripped from the search text, so it is sent without them.
    return {u"searchAnimalClient.php"_s, {{u"license"_s, license}, {u"search"_s, removeAccent(search)}}};
}

LoadRequest historyRequest(const QString &license, const QString &idAnimal, const QString &idClient)
{
    return {u"getCaseHoraireByClientV4.php"_s,
            {{u"license"_s, license}, {u"idAnimal"_s, idAnimal}, {u"idClient"_s, idClient}}};
}

LoadRequest soinsByAnimalRequest(const QString &license, const QString &idAnimal)
{
    return {u"getSoinsByAnimal.php"_s, {{u"license"_s, license}, {u"idAnimal"_s, idAnimal}}};
}

LoadRequest dispoRequest(const QString &license, const QString &idToiletteur, const QString &dateDeb,
                         const QString &dateFin, const QString &tempsEstime)
{
    return {u"getDispoV3.php"_s,
            {{u"license"_s, license},
             {u"idToiletteur"_s, idToiletteur},
             {u"dateDeb"_s, dateDeb},
             {u"dateFin"_s, dateFin},
             {u"tempsEstime"_s, tempsEstime}}};
}
