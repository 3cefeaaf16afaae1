/*
 * Maps the seventeen service keys onto SoinsInfo for the shared record helpers and builds the
 * label for a service from its display code and description.
 */
#include "model/soinsInfo.h"

using namespace Qt::StringLiterals;

namespace {

// Wire order. idSoins comes first, so findInAnimalInfoList treats it as the identifier.
constexpr RecordField<SoinsInfo> kFields[] = {
    {"idSoins"_L1, &SoinsInfo::idSoins},
    {"codeSoins"_L1, &SoinsInfo::codeSoins},
    {"codeDisplay"_L1, &SoinsInfo::codeDisplay},
    {"soinsTempsExtra"_L1, &SoinsInfo::soinsTempsExtra},
    {"tarifExtra"_L1, &SoinsInfo::tarifExtra},
    {"idEspece"_L1, &SoinsInfo::idEspece},
    {"nomEspece"_L1, &SoinsInfo::nomEspece},
    {"toiletteurs"_L1, &SoinsInfo::toiletteurs},
    {"descSoins"_L1, &SoinsInfo::descSoins},
    {"descSoinsWeb"_L1, &SoinsInfo::descSoinsWeb},
    {"nonUtilise"_L1, &SoinsInfo::nonUtilise},
    {"tarifAbsolu"_L1, &SoinsInfo::tarifAbsolu},
    {"tempsAbsolu"_L1, &SoinsInfo::tempsAbsolu},
    {"dispoWeb"_L1, &SoinsInfo::dispoWeb},
    {"allRaces"_L1, &SoinsInfo::allRaces},
    {"isExtra"_L1, &SoinsInfo::isExtra},
    {"idSoinsParent"_L1, &SoinsInfo::idSoinsParent},
};

} // namespace

std::optional<SoinsInfo> SoinsInfo::fromJson(const QJsonObject &object, QString *error)
{
    return recordFromJsonObject<SoinsInfo>(object, error);
}

QJsonObject SoinsInfo::toJson() const
{
    return recordToJson(*this);
}

std::span<const RecordField<SoinsInfo>> SoinsInfo::fields()
{
    return kFields;
}

QString SoinsInfo::toString() const
{
    // Uses codeDisplay, not codeSoins. codeDisplay "B" with descSoins "Bain" gives "B Bain"
    // whatever codeSoins holds, and absent parts read as "".
    return orEmpty(codeDisplay) + u" "_s + orEmpty(descSoins);
}
