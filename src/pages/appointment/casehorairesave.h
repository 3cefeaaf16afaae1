#pragma once

#include "model/animalInfo.h"
#include "model/casehoraire.h"
#include "model/raceInfo.h"
#include "model/soinsInfo.h"
#include "net/formencoding.h"
#include "pages/common/pictureslotrules.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the appointment editor's save posts and how it reads the answer.

inline const QString updateFicheRDV = QStringLiteral("updateFicheRDV_V8.php");

// The form's texts and the lists the save looks its ids up in.
struct CaseHoraireSaveInput
{
    QString license;
    QString idCaseHoraire;
    QString dateHeure; // the date field: 2024-03-15 09:20
    QString duree;
    QString nomAnimal;
    QString noteAnimal;
    QString tempsExtra; // whole minutes
    QString tarifExtra;
    QString idClient;
    QString prenomClient;
    QString nomClient;
    QString telMaison;
    QString telCell;
    QString noteClient;
    QString noteClient2;
    QString noteClient3;
    QString noteClient4;
    QString courriel;
    QString adresseDep;
    QString nomToiletteur;
    QString idToiletteur; // kept when the name is not in the lists
    QString noteRDV;
    QString prixFinal;
    QString prixAvTx;
    QString tauxTPS;
    QString tauxTVQ;
    QString codeSoins;
    QString toiletteurPref;
    QString listSoinsExtra;
    QString borderColor;
    QString pathImage1;
    QString pathImage2;
    QString nomRace;
    QList<SoinsInfo> listSoins;
    QStringList listCodeSoins;
    QList<AnimalInfo> listAnimal;
    QStringList listNomAnimal;
    QList<RaceInfo> listRace;
    QStringList listNomToiletteur;
    QStringList listIdToiletteur;
};

struct CaseHoraireSave
{
    QString idToiletteur;
    // The chosen animal's stored record; none for a new animal.
    std::optional<AnimalInfo> animal;
    // The 37 fields, in the order the service reads them.
    FormFields fields;
};

CaseHoraireSave caseHoraireSave(const CaseHoraireSaveInput &input);

// The stored pictures a save replaces: the animal's old names that differ
// from what the slots now hold, slot 1 first.
QStringList replacedPictureNames(const std::optional<AnimalInfo> &animal, const QString &pathImage1,
                                 const QString &pathImage2);

enum class SaveOutcome { Saved, Duplicate, Refused };
struct SaveReply
{
    SaveOutcome outcome = SaveOutcome::Refused;
    // The client's waiting-list entry, "0" for none (also when the success
    // names none).
    QString idAttente = QStringLiteral("0");
};
SaveReply readSaveReply(const QString &reply);

// The question asked when the client is on the waiting list; an existing
// appointment's starts with where it moved from and to.
QString waitingListQuestion(const std::optional<CaseHoraire> &former, const QString &postedIdCaseHoraire,
                            const QString &dateHeure);
