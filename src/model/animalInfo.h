#pragma once

#include "model/jsonrecord.h"

// An animal of a client.
struct AnimalInfo
{
    OptionalText idAnimal;
    OptionalText idClient;
    OptionalText nomAnimal;
    OptionalText idRace;
    OptionalText nomRace;
    OptionalText idEspece;
    OptionalText nomEspece;
    OptionalText soinsTempsExtra;
    OptionalText tarifExtra;
    OptionalText codeDifficulte;
    OptionalText codeDegriffe;
    OptionalText dateRappel;
    OptionalText rappelAutorise;
    OptionalText rappelAEnvoyer;
    OptionalText toiletteurPref;
    OptionalText note;
    OptionalText tempsEstime;
    OptionalText tarifEstime;
    OptionalText actif;
    OptionalText anniversaireAnimal;
    OptionalText image1;
    OptionalText image2;

    static std::optional<AnimalInfo> fromJson(const QJsonObject &object, QString *error = nullptr);
    QJsonObject toJson() const;
    QString toString() const;
    // Every field "": stands for no animal chosen.
    static AnimalInfo empty();
    static std::span<const RecordField<AnimalInfo>> fields();
};

// The idAnimal of the first animal named name; "0" (a new animal) when none is.
QString getIdAnimalInList(const QList<AnimalInfo> &list, const QString &name);
