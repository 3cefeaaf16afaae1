#pragma once

#include "model/jsonrecord.h"

// A saved export query; requeteSql carries the markers "@param1" to "@param6".
struct RequeteInfo
{
    OptionalText idRequete;
    OptionalText titreRequete;
    OptionalText descRequete;
    OptionalText requeteSql;
    OptionalText colEntetes;
    OptionalText param1;
    OptionalText param2;
    OptionalText param3;
    OptionalText param4;
    OptionalText param5;
    OptionalText param6;

    static std::optional<RequeteInfo> fromJson(const QJsonObject &object, QString *error = nullptr);
    QJsonObject toJson() const;
    static std::span<const RecordField<RequeteInfo>> fields();
};

// The idRequete of the first query titled name; "-1" when none is.
QString getIdRequeteInList(const QList<RequeteInfo> &list, const QString &name);
