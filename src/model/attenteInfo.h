/*
 * Declares the waiting-list record as thirty optional text fields, each of which may be absent.
 * The table in attenteInfo.cpp reads them from JSON and writes them back, and toString gives a
 * display name.
 */
#pragma once

#include "model/jsonrecord.h"

// A waiting-list entry. idCase is "0" or the appointment the entry replaces.
struct AttenteInfo
{
    OptionalText idAttente;
    OptionalText idToiletteur;
    OptionalText idAnimal;
    OptionalText idClient;
    OptionalText idSoins;
    OptionalText prenomToiletteur;
    OptionalText dateInscription;
    OptionalText noteDispo;
    OptionalText codeDisplay;
    OptionalText codeSoins;
    OptionalText descSoins;
    OptionalText nomRace;
    OptionalText nomAnimal;
    OptionalText prenomClient;
    OptionalText nomClient;
    OptionalText telMaison;
    OptionalText telCell;
    OptionalText courriel;
    OptionalText adresse;
    OptionalText tarifEstime;
    OptionalText tempsEstime;
    // Four client notes, keyed by their numbered names.
    OptionalText noteClient1;
    OptionalText noteClient2;
    OptionalText noteClient3;
    OptionalText noteClient4;
    OptionalText tel;
    OptionalText statut;
    // The header comment gives the rule: "0", or the appointment this entry replaces. dateJourCase
    // and hreDebutCase follow it.
    OptionalText idCase;
    OptionalText dateJourCase;
    OptionalText hreDebutCase;

    // The error pointer defaults to nullptr.
    static std::optional<AttenteInfo> fromJson(const QJsonObject &object, QString *error = nullptr);
    QJsonObject toJson() const;
    QString toString() const;
    static std::span<const RecordField<AttenteInfo>> fields();
};
