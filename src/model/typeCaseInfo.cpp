/*
 * Binds the block kind's two members to their JSON keys, routes JSON reading and writing through
 * the generic record helpers, and looks up a kind's id by its label.
 */
#include "model/typeCaseInfo.h"
#include "model/recordlookup.h"

using namespace Qt::StringLiterals;

namespace {

constexpr RecordField<TypeCaseInfo> kFields[] = {
    {"idTypeCase"_L1, &TypeCaseInfo::idTypeCase},
    {"typeCase"_L1, &TypeCaseInfo::typeCase},
};

} // namespace

std::optional<TypeCaseInfo> TypeCaseInfo::fromJson(const QJsonObject &object, QString *error)
{
    return recordFromJsonObject<TypeCaseInfo>(object, error);
}

QJsonObject TypeCaseInfo::toJson() const
{
    return recordToJson(*this);
}

std::span<const RecordField<TypeCaseInfo>> TypeCaseInfo::fields()
{
    return kFields;
}

QString getIdTypeCaseInList(const QList<TypeCaseInfo> &list, const QString &name)
{
    // The lookup goes through the shared idOfFirstNamed helper, with typeCase as the label
    // compared and idTypeCase as the value returned.
    return idOfFirstNamed(list, &TypeCaseInfo::typeCase, &TypeCaseInfo::idTypeCase, name, u"0"_s);
}
