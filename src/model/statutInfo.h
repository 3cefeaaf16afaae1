/*
 * Declares the status record as five optional texts, with JSON reading and writing and a static
 * table of its fields.
 */
#pragma once

#include "model/jsonrecord.h"

// An appointment status with its colour.
struct StatutInfo
{
    OptionalText idStatut;
    OptionalText statut;
    OptionalText couleur;
    OptionalText descCouleur;
    OptionalText ordre;

    static std::optional<StatutInfo> fromJson(const QJsonObject &object, QString *error = nullptr);
    QJsonObject toJson() const;
    static std::span<const RecordField<StatutInfo>> fields();
};
