/*
 * Binds each of the groomer record's thirteen members to its JSON key in a constant table and
 * routes fromJson and toJson through the generic record helpers. It also builds the display name
 * from the first and last names.
 */
#include "model/toiletteurInfo.h"

using namespace Qt::StringLiterals;

namespace {

// Tailles keeps its capital both as the member and as the key. The order of this table is the
// order fields() returns.
constexpr RecordField<ToiletteurInfo> kFields[] = {
    {"idToiletteur"_L1, &ToiletteurInfo::idToiletteur},
    {"prenomToiletteur"_L1, &ToiletteurInfo::prenomToiletteur},
    {"nomToiletteur"_L1, &ToiletteurInfo::nomToiletteur},
    {"telMaison"_L1, &ToiletteurInfo::telMaison},
    {"telCell"_L1, &ToiletteurInfo::telCell},
    {"courriel"_L1, &ToiletteurInfo::courriel},
    {"blocHoraire"_L1, &ToiletteurInfo::blocHoraire},
    {"actif"_L1, &ToiletteurInfo::actif},
    {"idSalon"_L1, &ToiletteurInfo::idSalon},
    {"Tailles"_L1, &ToiletteurInfo::Tailles},
    {"codeToiletteur"_L1, &ToiletteurInfo::codeToiletteur},
    {"codeSoinsToiletteur"_L1, &ToiletteurInfo::codeSoinsToiletteur},
    {"dispoWebToiletteur"_L1, &ToiletteurInfo::dispoWebToiletteur},
};

} // namespace

std::optional<ToiletteurInfo> ToiletteurInfo::fromJson(const QJsonObject &object, QString *error)
{
    return recordFromJsonObject<ToiletteurInfo>(object, error);
}

QJsonObject ToiletteurInfo::toJson() const
{
    return recordToJson(*this);
}

std::span<const RecordField<ToiletteurInfo>> ToiletteurInfo::fields()
{
    return kFields;
}

QString ToiletteurInfo::toString() const
{
    // The single space is there even when a name is empty: an empty last name leaves a trailing
    // space, and two empty names give one space.
    return orEmpty(prenomToiletteur) + u" "_s + orEmpty(nomToiletteur);
}
