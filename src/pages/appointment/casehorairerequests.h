#pragma once

#include "model/jsonrecord.h"
#include "model/raceInfo.h"
#include "net/formencoding.h"
#include "net/webreply.h"

#include <QList>
#include <QString>

#include <optional>

// What the appointment editor posts as it opens, every form beginning with
// the account key, and how it reads the replies.
namespace CaseHoraireRequests {

inline const QString getCaseHoraireById = QStringLiteral("getCaseHoraireByIdV2.php");
inline const QString getRace = QStringLiteral("getRace.php");
inline const QString searchClient = QStringLiteral("searchClient.php");
inline const QString getClientById = QStringLiteral("getClientById.php");
inline const QString getAttenteById = QStringLiteral("getAttenteByIdV1.php");
inline const QString getSoinsExtra = QStringLiteral("getSoinsExtra.php");
inline const QString getAnimalFromClient = QStringLiteral("getAnimalFromClientV2.php");
inline const QString getSoinsByRaceToiletteur = QStringLiteral("getSoinsByRaceToiletteur.php");

FormFields caseHoraireFields(const QString &license, const QString &idCaseHoraire);
FormFields raceFields(const QString &license);
// Every client: the search is empty.
FormFields clientListFields(const QString &license);
FormFields clientFields(const QString &license, const QString &idClient);
FormFields attenteFields(const QString &license, const QString &idAttente);
FormFields soinsExtraFields(const QString &license, const QString &idCaseHoraire);
// The client's animals, and one more row standing for a new animal.
FormFields animalFields(const QString &license, const QString &idClient);
FormFields soinsByRaceFields(const QString &license, const QString &idRace, const QString &idToiletteur);

// The records of a reply, its status not looked at: nothing when no reply
// came or the text is not a JSON array of records.
template <typename Record>
std::optional<QList<Record>> recordsOf(const WebReply &reply)
{
    if (!reply.received)
        return std::nullopt;
    return recordsFromJson<Record>(reply.text);
}

// The breeds of a getRace reply, as recordsOf() reads them. The list is the
// same at nearly every opening of an editor: the text last read is kept
// with its breeds, and the same text is not read again.
std::optional<QList<RaceInfo>> breedsOf(const WebReply &reply);

// The client list and the records a page saves over fail on a status other
// than 200: an error page's "[]" would read as no such record.
template <typename Record>
std::optional<QList<Record>> recordsOfOkReply(const WebReply &reply)
{
    if (!reply.isOk())
        return std::nullopt;
    return recordsFromJson<Record>(reply.text);
}

} // namespace CaseHoraireRequests
