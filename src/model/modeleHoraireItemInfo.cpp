/*
 * Maps the seven keys of one schedule-template block onto ModeleHoraireItemInfo and hands that
 * table to the generic helpers for parsing and writing.
 */
#include "model/modeleHoraireItemInfo.h"

using namespace Qt::StringLiterals;

namespace {

// Wire order. idModeleHoraireItem comes first, so findInAnimalInfoList uses it as the identifier.
// idModeleHoraire is the same key that ModeleHoraireInfo carries first.
constexpr RecordField<ModeleHoraireItemInfo> kFields[] = {
    {"idModeleHoraireItem"_L1, &ModeleHoraireItemInfo::idModeleHoraireItem},
    {"idModeleHoraire"_L1, &ModeleHoraireItemInfo::idModeleHoraire},
    {"typeCase"_L1, &ModeleHoraireItemInfo::typeCase},
    {"hreDebut"_L1, &ModeleHoraireItemInfo::hreDebut},
    {"hreFin"_L1, &ModeleHoraireItemInfo::hreFin},
    {"jourSemaine"_L1, &ModeleHoraireItemInfo::jourSemaine},
    {"descFr"_L1, &ModeleHoraireItemInfo::descFr},
};

} // namespace

std::optional<ModeleHoraireItemInfo> ModeleHoraireItemInfo::fromJson(const QJsonObject &object,
                                                                     QString *error)
{
    return recordFromJsonObject<ModeleHoraireItemInfo>(object, error);
}

QJsonObject ModeleHoraireItemInfo::toJson() const
{
    return recordToJson(*this);
}

std::span<const RecordField<ModeleHoraireItemInfo>> ModeleHoraireItemInfo::fields()
{
    return kFields;
}
