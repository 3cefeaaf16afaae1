/*
 * Maps an expense record to and from JSON with the generic helpers and its key table, and formats
 * it for display as its description and amount.
 */
#include "model/depenseInfo.h"

using namespace Qt::StringLiterals;

namespace {

// Fifteen entries, one per member and in the header's order, each tying a JSON key to the member
// pointer it fills.
constexpr RecordField<DepenseInfo> kFields[] = {
    {"idDepense"_L1, &DepenseInfo::idDepense},
    {"descDepense"_L1, &DepenseInfo::descDepense},
    {"dateDepense"_L1, &DepenseInfo::dateDepense},
    {"idCatDepense"_L1, &DepenseInfo::idCatDepense},
    {"montantDepense"_L1, &DepenseInfo::montantDepense},
    {"montantTps"_L1, &DepenseInfo::montantTps},
    {"montantTvq"_L1, &DepenseInfo::montantTvq},
    {"montantTotal"_L1, &DepenseInfo::montantTotal},
    {"adresseDep"_L1, &DepenseInfo::adresseDep},
    {"adresseDest"_L1, &DepenseInfo::adresseDest},
    {"retourDomicile"_L1, &DepenseInfo::retourDomicile},
    {"km"_L1, &DepenseInfo::km},
    {"refNum"_L1, &DepenseInfo::refNum},
    {"image1"_L1, &DepenseInfo::image1},
    {"image2"_L1, &DepenseInfo::image2},
};

} // namespace

std::optional<DepenseInfo> DepenseInfo::fromJson(const QJsonObject &object, QString *error)
{
    return recordFromJsonObject<DepenseInfo>(object, error);
}

QJsonObject DepenseInfo::toJson() const
{
    return recordToJson(*this);
}

std::span<const RecordField<DepenseInfo>> DepenseInfo::fields()
{
    return kFields;
}

// A missing field reads as empty through orEmpty: with "Essence" and "42.50" this gives "Essence
// (42.50)", with neither " ()". The amount shown is montantDepense, not montantTotal.
QString DepenseInfo::toString() const
{
    return orEmpty(descDepense) + u" ("_s + orEmpty(montantDepense) + u")"_s;
}
