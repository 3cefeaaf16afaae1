#pragma once

#include "model/jsonrecord.h"

#include <QColor>

// One cell of the calendar, told apart by typeCase: an appointment ("1"), an amount
// cell ("0"), the closed periods ("-1", "-2"), a reminder ("-98"), a day note ("-99"),
// a proposed free slot ("-100") or any other negative code, a block of non-available time.
struct CaseHoraire
{
    OptionalText typeCase;
    OptionalText idCaseHoraire;
    OptionalText idClient;
    OptionalText prenomClient;
    OptionalText nomClient;
    OptionalText idAnimal;
    OptionalText nomAnimal;
    OptionalText nomFr;
    OptionalText idStatut;
    OptionalText dateJour;
    OptionalText dateJourYear;
    OptionalText dateJourMonth;
    OptionalText dateJourDay;
    OptionalText hreDebut;
    OptionalText hreFin;
    OptionalText idSoins;
    OptionalText codeSoins;
    OptionalText descFr;
    OptionalText idEspece;
    OptionalText proprioPresent;
    OptionalText couleur;
    OptionalText descCouleur;
    OptionalText prenomToiletteur;
    OptionalText nomToiletteur;
    OptionalText note;
    OptionalText codeDifficulte;
    OptionalText codeDegriffe;
    OptionalText tel;
    OptionalText telCell;
    OptionalText telMaison;
    OptionalText tarifExtra;
    OptionalText soinsTempsExtra;
    OptionalText tarifEstime;
    OptionalText tarifDeBase;
    OptionalText tempsDeBase;
    OptionalText noteClient;
    OptionalText noteClient2;
    OptionalText noteClient3;
    OptionalText noteClient4;
    OptionalText idToiletteur;
    OptionalText codeToiletteur;
    OptionalText codeDisplay;
    OptionalText noteRDV;
    OptionalText prixFinal;
    OptionalText prixAvTx;
    OptionalText tauxTPS;
    OptionalText tauxTVQ;
    OptionalText adresseDep;
    OptionalText courriel;
    OptionalText descSoins;
    OptionalText idRecu;
    OptionalText noteAnimal;
    OptionalText descSoinsExtras;
    OptionalText codeSoinsExtras;
    OptionalText montantExtras;
    OptionalText dureeExtras;
    OptionalText borderColor;
    OptionalText soinsBorderColor;
    OptionalText raceBorderColor;
    OptionalText image1;
    OptionalText image2;

    static std::optional<CaseHoraire> fromJson(const QJsonObject &object, QString *error = nullptr);
    QJsonObject toJson() const;
    // nomAnimal (nomClient)
    QString toString() const;

    // The cell texts, from the fullest to the tightest, and the cell's colour.
    // A text field that a rendering joins reads as "" when absent. A rendering
    // fails (nullopt) only when dateJour, hreDebut or hreFin cannot be read;
    // getColor when couleur is not a colour (prixFinal not a number for an
    // amount cell). The caller leaves that one cell out.
    std::optional<QString> toStringLong() const;
    std::optional<QString> toStringShort() const;
    std::optional<QString> toStringTimeline() const;
    std::optional<QString> toStringSingleLine() const;
    std::optional<QColor> getColor() const;

    static std::span<const RecordField<CaseHoraire>> fields();
};
