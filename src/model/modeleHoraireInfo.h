/*
 * Declares the schedule-template record as twenty-one optional texts: the template and groomer
 * identity, then a start and an end hour for each weekday. They are all read and written through
 * the key table in modeleHoraireInfo.cpp.
 */
#pragma once

#include "model/jsonrecord.h"

// A weekly schedule template of one groomer, Sunday first.
struct ModeleHoraireInfo
{
    OptionalText idModeleHoraire;
    OptionalText nomModele;
    OptionalText idToiletteur;
    OptionalText prenomToiletteur;
    OptionalText nomToiletteur;
    OptionalText typeModele;
    OptionalText descModeleFr;
    // Hours stay the service's text. An absent hour and "" differ here, but orEmpty turns both
    // into "".
    OptionalText hreDebutDim;
    OptionalText hreFinDim;
    OptionalText hreDebutLun;
    OptionalText hreFinLun;
    OptionalText hreDebutMar;
    OptionalText hreFinMar;
    OptionalText hreDebutMer;
    OptionalText hreFinMer;
    OptionalText hreDebutJeu;
    OptionalText hreFinJeu;
    OptionalText hreDebutVen;
    OptionalText hreFinVen;
    OptionalText hreDebutSam;
    OptionalText hreFinSam;

    static std::optional<ModeleHoraireInfo> fromJson(const QJsonObject &object,
                                                     QString *error = nullptr);
    QJsonObject toJson() const;
    static std::span<const RecordField<ModeleHoraireInfo>> fields();
};
