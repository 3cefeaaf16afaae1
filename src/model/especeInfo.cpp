/*
 * Maps a species record to and from JSON and looks up a species id by its name.
 */
#include "model/especeInfo.h"
#include "model/recordlookup.h"

using namespace Qt::StringLiterals;

namespace {

constexpr RecordField<EspeceInfo> kFields[] = {
    {"idEspece"_L1, &EspeceInfo::idEspece},
    {"nomEspece"_L1, &EspeceInfo::nomEspece},
};

} // namespace

std::optional<EspeceInfo> EspeceInfo::fromJson(const QJsonObject &object, QString *error)
{
    return recordFromJsonObject<EspeceInfo>(object, error);
}

QJsonObject EspeceInfo::toJson() const
{
    return recordToJson(*this);
}

std::span<const RecordField<EspeceInfo>> EspeceInfo::fields()
{
    return kFields;
}

QString getIdTypeCaseInList(const QList<EspeceInfo> &list, const QString &name)
{
    // Passes the member to match the name against, the member whose value is returned, and "0" as
    // the result when nothing matches.
    return idOfFirstNamed(list, &EspeceInfo::nomEspece, &EspeceInfo::idEspece, name, u"0"_s);
}
