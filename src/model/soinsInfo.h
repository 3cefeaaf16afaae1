/*
 * Declares the record of one grooming service as seventeen optional text fields, with static JSON
 * reading, writing to JSON, a display text and a static table of its fields.
 */
#pragma once

#include "model/jsonrecord.h"

// A grooming service. toiletteurs and idSoinsParent hold codes, each in brackets.
struct SoinsInfo
{
    OptionalText idSoins;
    OptionalText codeSoins;
    OptionalText codeDisplay;
    OptionalText soinsTempsExtra;
    OptionalText tarifExtra;
    OptionalText idEspece;
    OptionalText nomEspece;
    OptionalText toiletteurs;
    OptionalText descSoins;
    OptionalText descSoinsWeb;
    OptionalText nonUtilise;
    OptionalText tarifAbsolu;
    OptionalText tempsAbsolu;
    OptionalText dispoWeb;
    OptionalText allRaces;
    OptionalText isExtra;
    OptionalText idSoinsParent;

    static std::optional<SoinsInfo> fromJson(const QJsonObject &object, QString *error = nullptr);
    QJsonObject toJson() const;
    QString toString() const;
    static std::span<const RecordField<SoinsInfo>> fields();
};
