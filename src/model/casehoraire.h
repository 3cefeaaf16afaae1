#pragma once

#include "model/compacttext.h"
#include "model/jsonrecord.h"

#include <QColor>

struct CaseHoraire;
// The calendar holds a year of these: each text takes the room of a pointer.
template <>
struct RecordText<CaseHoraire>
{
    using type = CompactText;
};

// One cell of the calendar, told apart by typeCase: an appointment ("1"), an amount
// cell ("0"), the closed periods ("-1", "-2"), a reminder ("-98"), a day note ("-99"),
// a proposed free slot ("-100") or any other negative code, a block of non-available time.
struct CaseHoraire
{
    CompactText typeCase;
    CompactText idCaseHoraire;
    CompactText idClient;
    CompactText prenomClient;
    CompactText nomClient;
    CompactText idAnimal;
    CompactText nomAnimal;
    CompactText nomFr;
    CompactText idStatut;
    CompactText dateJour;
    CompactText dateJourYear;
    CompactText dateJourMonth;
    CompactText dateJourDay;
    CompactText hreDebut;
    CompactText hreFin;
    CompactText idSoins;
    CompactText codeSoins;
    CompactText descFr;
    CompactText idEspece;
    CompactText proprioPresent;
    CompactText couleur;
    CompactText descCouleur;
    CompactText prenomToiletteur;
    CompactText nomToiletteur;
    CompactText note;
    CompactText codeDifficulte;
    CompactText codeDegriffe;
    CompactText tel;
    CompactText telCell;
    CompactText telMaison;
    CompactText tarifExtra;
    CompactText soinsTempsExtra;
    CompactText tarifEstime;
    CompactText tarifDeBase;
    CompactText tempsDeBase;
    CompactText noteClient;
    CompactText noteClient2;
    CompactText noteClient3;
    CompactText noteClient4;
    CompactText idToiletteur;
    CompactText codeToiletteur;
    CompactText codeDisplay;
    CompactText noteRDV;
    CompactText prixFinal;
    CompactText prixAvTx;
    CompactText tauxTPS;
    CompactText tauxTVQ;
    CompactText adresseDep;
    CompactText courriel;
    CompactText descSoins;
    CompactText idRecu;
    CompactText noteAnimal;
    CompactText descSoinsExtras;
    CompactText codeSoinsExtras;
    CompactText montantExtras;
    CompactText dureeExtras;
    CompactText borderColor;
    CompactText soinsBorderColor;
    CompactText raceBorderColor;
    CompactText image1;
    CompactText image2;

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
    // Whether the renderings above can be made: dateJour, hreDebut and hreFin read.
    bool canRender() const;
    // The price with taxes, then the price before taxes in brackets, each
    // with its "$": "60.00$  (68.99$)". An amount that no salon uses (NaN,
    // 1e308) is left out with its "$" and brackets, so nothing is shown for
    // it rather than "NaN$".
    QString pricesText() const;

    static std::span<const RecordField<CaseHoraire>> fields();
};
