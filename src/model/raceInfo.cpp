/*
 * Maps the twelve breed keys onto RaceInfo for the shared record helpers and looks up a breed's id
 * by its French name.
 */
#include "model/raceInfo.h"
#include "model/recordlookup.h"

using namespace Qt::StringLiterals;

namespace {

constexpr RecordField<RaceInfo> kFields[] = {
    {"idRace"_L1, &RaceInfo::idRace},         {"idEspece"_L1, &RaceInfo::idEspece},
    {"nomEspece"_L1, &RaceInfo::nomEspece},   {"nomRaceFr"_L1, &RaceInfo::nomRaceFr},
    {"nomRaceEn"_L1, &RaceInfo::nomRaceEn},   {"idTaille"_L1, &RaceInfo::idTaille},
    {"nomTaille"_L1, &RaceInfo::nomTaille},   {"codeTaille"_L1, &RaceInfo::codeTaille},
    {"tempsExtra"_L1, &RaceInfo::tempsExtra}, {"tarifExtra"_L1, &RaceInfo::tarifExtra},
    {"actif"_L1, &RaceInfo::actif},           {"soins"_L1, &RaceInfo::soins},
};

} // namespace

std::optional<RaceInfo> RaceInfo::fromJson(const QJsonObject &object, QString *error)
{
    return recordFromJsonObject<RaceInfo>(object, error);
}

QJsonObject RaceInfo::toJson() const
{
    return recordToJson(*this);
}

std::span<const RecordField<RaceInfo>> RaceInfo::fields()
{
    return kFields;
}

QString getIdRaceInList(const QList<RaceInfo> &list, const QString &name)
{
    // With a breed {idRace "4", nomRaceFr "Beagle"}, the name "beagle" gives "-1" because case
    // counts. A matching breed with no idRace gives "", not "-1".
    return idOfFirstNamed(list, &RaceInfo::nomRaceFr, &RaceInfo::idRace, name, u"-1"_s);
}
