/*
 * Supplies the key-to-member table for the client search record. The template helpers
 * recordFromJsonObject, recordToJson and emptyRecord are given only the type, and fields() exposes
 * this table, so the file adds no parsing or writing logic of its own.
 */
#include "model/animalClientInfo.h"

using namespace Qt::StringLiterals;

namespace {

// Each row pairs a JSON key with its member. The keys match the member names exactly, and the rows
// follow the struct's order.
constexpr RecordField<AnimalClientInfo> kFields[] = {
    {"idClient"_L1, &AnimalClientInfo::idClient},
    {"prenomClient"_L1, &AnimalClientInfo::prenomClient},
    {"nomClient"_L1, &AnimalClientInfo::nomClient},
    {"telMaison"_L1, &AnimalClientInfo::telMaison},
    {"telCell"_L1, &AnimalClientInfo::telCell},
    {"tel"_L1, &AnimalClientInfo::tel},
    {"noteClient"_L1, &AnimalClientInfo::noteClient},
    {"courriel"_L1, &AnimalClientInfo::courriel},
    {"actif"_L1, &AnimalClientInfo::actif},
    {"adresseDep"_L1, &AnimalClientInfo::adresseDep},
    {"noteClient2"_L1, &AnimalClientInfo::noteClient2},
    {"noteClient3"_L1, &AnimalClientInfo::noteClient3},
    {"noteClient4"_L1, &AnimalClientInfo::noteClient4},
    {"anniversaireClient"_L1, &AnimalClientInfo::anniversaireClient},
    {"idAnimal"_L1, &AnimalClientInfo::idAnimal},
    {"nomAnimal"_L1, &AnimalClientInfo::nomAnimal},
    {"idRace"_L1, &AnimalClientInfo::idRace},
    {"nomRace"_L1, &AnimalClientInfo::nomRace},
    {"idEspece"_L1, &AnimalClientInfo::idEspece},
    {"nomEspece"_L1, &AnimalClientInfo::nomEspece},
    {"toiletteurPref"_L1, &AnimalClientInfo::toiletteurPref},
    {"noteAnimal"_L1, &AnimalClientInfo::noteAnimal},
    {"tempsEstime"_L1, &AnimalClientInfo::tempsEstime},
    {"tarifEstime"_L1, &AnimalClientInfo::tarifEstime},
    {"anniversaireAnimal"_L1, &AnimalClientInfo::anniversaireAnimal},
};

} // namespace

std::optional<AnimalClientInfo> AnimalClientInfo::fromJson(const QJsonObject &object,
                                                           QString *error)
{
    // The error pointer is passed straight through; the header gives it a default of nullptr.
    return recordFromJsonObject<AnimalClientInfo>(object, error);
}

QJsonObject AnimalClientInfo::toJson() const
{
    return recordToJson(*this);
}

std::span<const RecordField<AnimalClientInfo>> AnimalClientInfo::fields()
{
    // The table has static storage, so the span stays valid for the whole run.
    return kFields;
}

AnimalClientInfo AnimalClientInfo::empty()
{
    // The header says this record stands for no client chosen, with every field "".
    return emptyRecord<AnimalClientInfo>();
}
