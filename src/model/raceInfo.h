#pragma once

#include "model/jsonrecord.h"

// A breed. soins holds the codes of its linked services, each in brackets.
struct RaceInfo
{
    OptionalText idRace;
    OptionalText idEspece;
    OptionalText nomEspece;
    OptionalText nomRaceFr;
    OptionalText nomRaceEn;
    OptionalText idTaille;
    OptionalText nomTaille;
    OptionalText codeTaille;
    OptionalText tempsExtra;
    OptionalText tarifExtra;
    OptionalText actif;
    OptionalText soins;

    static std::optional<RaceInfo> fromJson(const QJsonObject &object, QString *error = nullptr);
    QJsonObject toJson() const;
    static std::span<const RecordField<RaceInfo>> fields();
};

// The idRace of the first breed whose nomRaceFr is name; "-1" when none is.
QString getIdRaceInList(const QList<RaceInfo> &list, const QString &name);
