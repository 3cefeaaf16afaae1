#pragma once

#include "model/animalInfo.h"
#include "model/attenteInfo.h"
#include "model/casehoraire.h"
#include "model/clientInfo.h"
#include "model/raceInfo.h"
#include "model/soinsInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the waiting-list entry page decides without its widgets: which loads
// an opening starts, the groomer of the title, the client an appointment
// fills, the animal and service chosen after a load, the form's checks.

// The three ways the page opens.
enum class AttenteKind {
    Nouvelle,            // from the list's "+"
    NouvelleDepuisRdv,   // from an appointment's waiting-list action
    Existante,           // from a row of the list
};
AttenteKind attenteKind(const QString &idAttente, const QString &idCaseHoraire);

// The form's texts, as the fields hold them.
struct AttenteForm
{
    QString telMaison;    // "fixe"
    QString telCell;      // "cellulaire"
    QString prenomClient; // "prénom"
    QString nomClient;    // "nom"
    QString noteClient;   // the note labelled by the salon's first note caption
    QString adresse;
    QString courriel;
    QString nomAnimal;
    QString tarifExtra; // "prix sup", money text
    QString tempsExtra; // "min. sup", whole minutes
    QString race;       // a French breed name
    QString noteAnimal;
    QString soins; // the chosen service's display code
    QString noteDispo;
};

// The client part of an existing entry.
AttenteForm attenteFormFromEntry(const AttenteInfo &entry);
// The client fields a found client fills; the animal fields stay as in `form`.
void fillClientFields(AttenteForm &form, const ClientInfo &client);

// The groomer's name for an id, "" when the id is not in the list: the
// title then names nobody and the save waits for a choice.
QString nomToiletteurFor(const QStringList &listIdToiletteur, const QStringList &listNomToiletteur,
                         const QString &idToiletteur);
// The id of the groomer of that name; none when the name is not in the list.
std::optional<QString> idToiletteurFor(const QStringList &listNomToiletteur, const QStringList &listIdToiletteur,
                                       const QString &nomToiletteur);
QString choisissezToiletteur(); // "Choisissez un toiletteur"

// The client an appointment's entry is made for: the one of the
// appointment, else the first of the list; none when the list is empty (the
// page then stays on a new client).
std::optional<ClientInfo> clientForAppointment(const QList<ClientInfo> &listClient, const QString &idClient);

// The position of the animal a load chooses: the last one of that name,
// else the first of the list; none when the list is empty.
std::optional<qsizetype> animalToChoose(const QStringList &listNomAnimal, const QString &nomAnimal);
// The animal's extra time as whole minutes ("15" for 0.25 h); "0" when it
// does not read.
QString animalMinutesText(const OptionalText &soinsTempsExtra);

// "Soins" once the services for a breed are in: kept when the list offers
// it, else emptied; on a page made from an appointment, the appointment's
// code again, whatever the list.
QString soinsAfterLoad(const QString &soins, const QStringList &listCodeSoins,
                       const std::optional<QString> &appointmentCode);

// The fields' messages of a save, "" for a field that passes.
struct AttenteFormMessages
{
    QString telMaison;
    QString telCell;
    QString prenomClient;
    QString nomClient;
    QString nomAnimal;
    QString tarifExtra;
    QString tempsExtra;
    QString race;
    QString soins;

    bool isValid() const;
};
// Checks the form; a partly typed breed is completed to the first breed it
// matches. "Soins" must be one of the services loaded: a code the breed does
// not offer, or one whose services are still on their way, has no record to
// save. The extra fields are read as they stand: the page formats them first.
AttenteFormMessages checkAttenteForm(AttenteForm &form, const QList<RaceInfo> &listRace,
                                     const QStringList &listCodeSoins);
