/*
 * Declares the size record as five optional texts, with JSON reading and writing and a static
 * table of its fields.
 */
#pragma once

#include "model/jsonrecord.h"

// A size class of a species.
struct TailleInfo
{
    OptionalText idTaille;
    OptionalText taille;
    OptionalText codeTaille;
    OptionalText idEspece;
    OptionalText espece;

    static std::optional<TailleInfo> fromJson(const QJsonObject &object, QString *error = nullptr);
    QJsonObject toJson() const;
    static std::span<const RecordField<TailleInfo>> fields();
};
