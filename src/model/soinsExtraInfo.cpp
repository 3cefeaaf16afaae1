/*
 * Maps the six keys of an appointment's extra service onto SoinsExtraInfo for the shared record
 * helpers and builds its one-line label.
 */
#include "model/soinsExtraInfo.h"

using namespace Qt::StringLiterals;

namespace {

constexpr RecordField<SoinsExtraInfo> kFields[] = {
    {"idSoinsExtra"_L1, &SoinsExtraInfo::idSoinsExtra},
    {"idCaseHoraire"_L1, &SoinsExtraInfo::idCaseHoraire},
    {"descSoinsExtra"_L1, &SoinsExtraInfo::descSoinsExtra},
    {"codeSoinsExtra"_L1, &SoinsExtraInfo::codeSoinsExtra},
    {"montantSoinsExtra"_L1, &SoinsExtraInfo::montantSoinsExtra},
    {"dureeSoinsExtra"_L1, &SoinsExtraInfo::dureeSoinsExtra},
};

} // namespace

std::optional<SoinsExtraInfo> SoinsExtraInfo::fromJson(const QJsonObject &object, QString *error)
{
    return recordFromJsonObject<SoinsExtraInfo>(object, error);
}

QJsonObject SoinsExtraInfo::toJson() const
{
    return recordToJson(*this);
}

std::span<const RecordField<SoinsExtraInfo>> SoinsExtraInfo::fields()
{
    return kFields;
}

QString SoinsExtraInfo::toString() const
{
    // Code, a space, then the description. Code "T1" with no description gives "T1 ", and with
    // both absent the result is a lone space.
    return orEmpty(codeSoinsExtra) + u" "_s + orEmpty(descSoinsExtra);
}
