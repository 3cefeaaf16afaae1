/*
 * Ties ModeleHoraireInfo to the shared record helpers. A constant table maps each JSON key to its
 * member, and fromJson, toJson and fields() all reach the generic code in jsonrecord.h through
 * that table, which also builds the key index that the array parser uses.
 */
#include "model/modeleHoraireInfo.h"

using namespace Qt::StringLiterals;

namespace {

// Twenty-one keys in wire order: the seven template and groomer keys, then a start and an end hour
// for each day from Sunday. The first entry is the one findInAnimalInfoList takes as the
// identifier.
constexpr RecordField<ModeleHoraireInfo> kFields[] = {
    {"idModeleHoraire"_L1, &ModeleHoraireInfo::idModeleHoraire},
    {"nomModele"_L1, &ModeleHoraireInfo::nomModele},
    {"idToiletteur"_L1, &ModeleHoraireInfo::idToiletteur},
    {"prenomToiletteur"_L1, &ModeleHoraireInfo::prenomToiletteur},
    {"nomToiletteur"_L1, &ModeleHoraireInfo::nomToiletteur},
    {"typeModele"_L1, &ModeleHoraireInfo::typeModele},
    {"descModeleFr"_L1, &ModeleHoraireInfo::descModeleFr},
    {"hreDebutDim"_L1, &ModeleHoraireInfo::hreDebutDim},
    {"hreFinDim"_L1, &ModeleHoraireInfo::hreFinDim},
    {"hreDebutLun"_L1, &ModeleHoraireInfo::hreDebutLun},
    {"hreFinLun"_L1, &ModeleHoraireInfo::hreFinLun},
    {"hreDebutMar"_L1, &ModeleHoraireInfo::hreDebutMar},
    {"hreFinMar"_L1, &ModeleHoraireInfo::hreFinMar},
    {"hreDebutMer"_L1, &ModeleHoraireInfo::hreDebutMer},
    {"hreFinMer"_L1, &ModeleHoraireInfo::hreFinMer},
    {"hreDebutJeu"_L1, &ModeleHoraireInfo::hreDebutJeu},
    {"hreFinJeu"_L1, &ModeleHoraireInfo::hreFinJeu},
    {"hreDebutVen"_L1, &ModeleHoraireInfo::hreDebutVen},
    {"hreFinVen"_L1, &ModeleHoraireInfo::hreFinVen},
    {"hreDebutSam"_L1, &ModeleHoraireInfo::hreDebutSam},
    {"hreFinSam"_L1, &ModeleHoraireInfo::hreFinSam},
};

} // namespace

// A missing key or a null leaves that field absent. Any value that is not a string rejects the
// whole object.
std::optional<ModeleHoraireInfo> ModeleHoraireInfo::fromJson(const QJsonObject &object,
                                                             QString *error)
{
    return recordFromJsonObject<ModeleHoraireInfo>(object, error);
}

// Writes all twenty-one keys, since no entry is marked unwritten; absent fields come out as null.
QJsonObject ModeleHoraireInfo::toJson() const
{
    return recordToJson(*this);
}

std::span<const RecordField<ModeleHoraireInfo>> ModeleHoraireInfo::fields()
{
    return kFields;
}
