/*
 * Maps the eleven saved-query keys onto RequeteInfo for the shared record helpers and finds a
 * query's id from its title.
 */
#include "model/requeteInfo.h"
#include "model/recordlookup.h"

using namespace Qt::StringLiterals;

namespace {

// param1 to param6 are plain text fields like the rest; nothing here touches the markers inside
// requeteSql.
constexpr RecordField<RequeteInfo> kFields[] = {
    {"idRequete"_L1, &RequeteInfo::idRequete},     {"titreRequete"_L1, &RequeteInfo::titreRequete},
    {"descRequete"_L1, &RequeteInfo::descRequete}, {"requeteSql"_L1, &RequeteInfo::requeteSql},
    {"colEntetes"_L1, &RequeteInfo::colEntetes},   {"param1"_L1, &RequeteInfo::param1},
    {"param2"_L1, &RequeteInfo::param2},           {"param3"_L1, &RequeteInfo::param3},
    {"param4"_L1, &RequeteInfo::param4},           {"param5"_L1, &RequeteInfo::param5},
    {"param6"_L1, &RequeteInfo::param6},
};

} // namespace

std::optional<RequeteInfo> RequeteInfo::fromJson(const QJsonObject &object, QString *error)
{
    return recordFromJsonObject<RequeteInfo>(object, error);
}

QJsonObject RequeteInfo::toJson() const
{
    return recordToJson(*this);
}

std::span<const RecordField<RequeteInfo>> RequeteInfo::fields()
{
    return kFields;
}

QString getIdRequeteInList(const QList<RequeteInfo> &list, const QString &name)
{
    // Only the first query with that exact title counts, so a later duplicate's id is never
    // returned. An absent idRequete gives "", not "-1".
    return idOfFirstNamed(list, &RequeteInfo::titreRequete, &RequeteInfo::idRequete, name, u"-1"_s);
}
