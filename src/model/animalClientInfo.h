#pragma once

#include "model/jsonrecord.h"

// One row of the client search: a client joined with one of its animals.
struct AnimalClientInfo
{
    OptionalText idClient;
    OptionalText prenomClient;
    OptionalText nomClient;
    OptionalText telMaison;
    OptionalText telCell;
    OptionalText tel;
    OptionalText noteClient;
    OptionalText courriel;
    OptionalText actif;
    OptionalText adresseDep;
    OptionalText noteClient2;
    OptionalText noteClient3;
    OptionalText noteClient4;
    OptionalText anniversaireClient;
    OptionalText idAnimal;
    OptionalText nomAnimal;
    OptionalText idRace;
    OptionalText nomRace;
    OptionalText idEspece;
    OptionalText nomEspece;
    OptionalText toiletteurPref;
    OptionalText noteAnimal;
    OptionalText tempsEstime;
    OptionalText tarifEstime;
    OptionalText anniversaireAnimal;

    static std::optional<AnimalClientInfo> fromJson(const QJsonObject &object,
                                                    QString *error = nullptr);
    QJsonObject toJson() const;
    // Every field "": stands for no client in hand chosen.
    static AnimalClientInfo empty();
    static std::span<const RecordField<AnimalClientInfo>> fields();
};
