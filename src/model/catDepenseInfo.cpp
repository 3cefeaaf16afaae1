/*
 * Gives the expense category its JSON reading and writing by handing the generic record helpers of
 * jsonrecord.h the key-to-member table below.
 */
#include "model/catDepenseInfo.h"

using namespace Qt::StringLiterals;

namespace {

// Each entry pairs a JSON key with the member it fills; fields() hands this table out.
constexpr RecordField<CatDepenseInfo> kFields[] = {
    {"idCatDepense"_L1, &CatDepenseInfo::idCatDepense},
    {"descCatDepense"_L1, &CatDepenseInfo::descCatDepense},
    {"compteComptable"_L1, &CatDepenseInfo::compteComptable},
};

} // namespace

std::optional<CatDepenseInfo> CatDepenseInfo::fromJson(const QJsonObject &object, QString *error)
{
    return recordFromJsonObject<CatDepenseInfo>(object, error);
}

QJsonObject CatDepenseInfo::toJson() const
{
    return recordToJson(*this);
}

std::span<const RecordField<CatDepenseInfo>> CatDepenseInfo::fields()
{
    return kFields;
}
