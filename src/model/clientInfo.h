/*
 * Declares the client record as twenty optional texts, one per JSON key, with JSON reading and
 * writing, a blank value and the field table the generic record helpers use.
 */
#pragma once

#include "model/jsonrecord.h"

// A client of the salon.
struct ClientInfo
{
    OptionalText idClient;
    OptionalText prenomClient;
    OptionalText nomClient;
    OptionalText telMaison;
    OptionalText telCell;
    OptionalText note;
    OptionalText courriel;
    OptionalText codeSMS;
    // Kept as text like every other field, flags, dates and balance included; nothing here
    // converts them.
    OptionalText actif;
    OptionalText creePar;
    OptionalText dateCreation;
    OptionalText rappelAutorise;
    OptionalText adresseDep;
    OptionalText note2;
    OptionalText note3;
    OptionalText note4;
    OptionalText anniversaire;
    OptionalText animaux;
    OptionalText disableWeb;
    OptionalText balance;

    static std::optional<ClientInfo> fromJson(const QJsonObject &object, QString *error = nullptr);
    QJsonObject toJson() const;
    // Every field "": stands for no client chosen.
    static ClientInfo empty();
    static std::span<const RecordField<ClientInfo>> fields();
};
