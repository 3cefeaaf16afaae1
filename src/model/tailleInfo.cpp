/*
 * Binds each of the size record's five members to its JSON key in a constant table. fromJson and
 * toJson go through the generic record helpers, and fields() exposes that table to them and to
 * other callers.
 */
#include "model/tailleInfo.h"

using namespace Qt::StringLiterals;

namespace {

constexpr RecordField<TailleInfo> kFields[] = {
    {"idTaille"_L1, &TailleInfo::idTaille},     {"taille"_L1, &TailleInfo::taille},
    {"codeTaille"_L1, &TailleInfo::codeTaille}, {"idEspece"_L1, &TailleInfo::idEspece},
    {"espece"_L1, &TailleInfo::espece},
};

} // namespace

std::optional<TailleInfo> TailleInfo::fromJson(const QJsonObject &object, QString *error)
{
    return recordFromJsonObject<TailleInfo>(object, error);
}

QJsonObject TailleInfo::toJson() const
{
    return recordToJson(*this);
}

std::span<const RecordField<TailleInfo>> TailleInfo::fields()
{
    return kFields;
}
