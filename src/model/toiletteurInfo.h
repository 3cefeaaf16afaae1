/*
 * Declares the groomer record as thirteen optional texts, with JSON reading and writing, a display
 * text and a static table of its fields.
 */
#pragma once

#include "model/jsonrecord.h"

// A groomer or employee. idToiletteur is also the resource id of its timeline row.
struct ToiletteurInfo
{
    OptionalText idToiletteur;
    OptionalText prenomToiletteur;
    OptionalText nomToiletteur;
    OptionalText telMaison;
    OptionalText telCell;
    OptionalText courriel;
    OptionalText blocHoraire;
    OptionalText actif;
    OptionalText idSalon;
    OptionalText Tailles;
    OptionalText codeToiletteur;
    OptionalText codeSoinsToiletteur;
    OptionalText dispoWebToiletteur;

    static std::optional<ToiletteurInfo> fromJson(const QJsonObject &object,
                                                  QString *error = nullptr);
    QJsonObject toJson() const;
    // The first name, one space, then the last name.
    QString toString() const;
    static std::span<const RecordField<ToiletteurInfo>> fields();
};
