/*
 * Supplies the waiting-list record's key-to-member table to the template record helpers, and adds
 * a display name made from the client's first and last names.
 */
#include "model/attenteInfo.h"

using namespace Qt::StringLiterals;

namespace {

// Thirty rows, one per member, in the struct's order. The client notes are keyed noteClient1 to
// noteClient4 here, while the client search record's first note key is noteClient.
constexpr RecordField<AttenteInfo> kFields[] = {
    {"idAttente"_L1, &AttenteInfo::idAttente},
    {"idToiletteur"_L1, &AttenteInfo::idToiletteur},
    {"idAnimal"_L1, &AttenteInfo::idAnimal},
    {"idClient"_L1, &AttenteInfo::idClient},
    {"idSoins"_L1, &AttenteInfo::idSoins},
    {"prenomToiletteur"_L1, &AttenteInfo::prenomToiletteur},
    {"dateInscription"_L1, &AttenteInfo::dateInscription},
    {"noteDispo"_L1, &AttenteInfo::noteDispo},
    {"codeDisplay"_L1, &AttenteInfo::codeDisplay},
    {"codeSoins"_L1, &AttenteInfo::codeSoins},
    {"descSoins"_L1, &AttenteInfo::descSoins},
    {"nomRace"_L1, &AttenteInfo::nomRace},
    {"nomAnimal"_L1, &AttenteInfo::nomAnimal},
    {"prenomClient"_L1, &AttenteInfo::prenomClient},
    {"nomClient"_L1, &AttenteInfo::nomClient},
    {"telMaison"_L1, &AttenteInfo::telMaison},
    {"telCell"_L1, &AttenteInfo::telCell},
    {"courriel"_L1, &AttenteInfo::courriel},
    {"adresse"_L1, &AttenteInfo::adresse},
    {"tarifEstime"_L1, &AttenteInfo::tarifEstime},
    {"tempsEstime"_L1, &AttenteInfo::tempsEstime},
    {"noteClient1"_L1, &AttenteInfo::noteClient1},
    {"noteClient2"_L1, &AttenteInfo::noteClient2},
    {"noteClient3"_L1, &AttenteInfo::noteClient3},
    {"noteClient4"_L1, &AttenteInfo::noteClient4},
    {"tel"_L1, &AttenteInfo::tel},
    {"statut"_L1, &AttenteInfo::statut},
    {"idCase"_L1, &AttenteInfo::idCase},
    {"dateJourCase"_L1, &AttenteInfo::dateJourCase},
    {"hreDebutCase"_L1, &AttenteInfo::hreDebutCase},
};

} // namespace

std::optional<AttenteInfo> AttenteInfo::fromJson(const QJsonObject &object, QString *error)
{
    // The error pointer is passed through unchanged.
    return recordFromJsonObject<AttenteInfo>(object, error);
}

QJsonObject AttenteInfo::toJson() const
{
    return recordToJson(*this);
}

std::span<const RecordField<AttenteInfo>> AttenteInfo::fields()
{
    return kFields;
}

QString AttenteInfo::toString() const
{
    // For example, "Marie" and "Tremblay" give "Marie Tremblay". Absent names leave just the
    // separating space.
    return orEmpty(prenomClient) + u" "_s + orEmpty(nomClient);
}
