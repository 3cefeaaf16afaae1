/*
 * Binds each of the status record's five members to its JSON key in a constant table. fromJson and
 * toJson hand the record to the generic record helpers, and fields() exposes the table.
 */
#include "model/statutInfo.h"

using namespace Qt::StringLiterals;

namespace {

constexpr RecordField<StatutInfo> kFields[] = {
    {"idStatut"_L1, &StatutInfo::idStatut}, {"statut"_L1, &StatutInfo::statut},
    {"couleur"_L1, &StatutInfo::couleur},   {"descCouleur"_L1, &StatutInfo::descCouleur},
    {"ordre"_L1, &StatutInfo::ordre},
};

} // namespace

std::optional<StatutInfo> StatutInfo::fromJson(const QJsonObject &object, QString *error)
{
    return recordFromJsonObject<StatutInfo>(object, error);
}

QJsonObject StatutInfo::toJson() const
{
    return recordToJson(*this);
}

std::span<const RecordField<StatutInfo>> StatutInfo::fields()
{
    return kFields;
}
