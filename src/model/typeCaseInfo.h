#pragma once

#include "model/jsonrecord.h"

// A kind of non-appointment block: idTypeCase is the typeCase code its cells carry,
// typeCase its label.
struct TypeCaseInfo
{
    OptionalText idTypeCase;
    OptionalText typeCase;

    static std::optional<TypeCaseInfo> fromJson(const QJsonObject &object,
                                                QString *error = nullptr);
    QJsonObject toJson() const;
    static std::span<const RecordField<TypeCaseInfo>> fields();
};

// The idTypeCase of the first kind whose label is name; "0" when none is.
QString getIdTypeCaseInList(const QList<TypeCaseInfo> &list, const QString &name);
