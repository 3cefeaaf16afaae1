#pragma once

#include "model/jsonrecord.h"

// A species.
struct EspeceInfo
{
    OptionalText idEspece;
    OptionalText nomEspece;

    static std::optional<EspeceInfo> fromJson(const QJsonObject &object, QString *error = nullptr);
    QJsonObject toJson() const;
    static std::span<const RecordField<EspeceInfo>> fields();
};

// The same look-up over species: the idEspece of the first named name; "0" when none is.
QString getIdTypeCaseInList(const QList<EspeceInfo> &list, const QString &name);
