#pragma once

#include "model/animalInfo.h"
#include "model/clientInfo.h"
#include "net/webreply.h"
#include "pages/history/historytabrules.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the client page decides without its widgets: the form a record
// fills, the form's checks, what a save or merge reply means, and the RDV
// tab's animal filter.

// The Infos form's texts and boxes, all as typed.
struct ClientForm
{
    QString idClient = QStringLiteral("0"); // the hidden client-id field
    QString prenom;
    QString nom;
    QString telMaison; // fixe
    QString telCell;   // cellulaire
    QString courriel;
    QString anniversaire; // year-month-day, or ""
    QString adresseDep;
    QString note1;
    QString note2;
    QString note3;
    QString note4;
    bool inactif = false;
    bool disableWeb = false;
};

ClientForm clientFormFromRecord(const ClientInfo &client);

// The app-bar titles, padded with blanks to 28 characters.
QString newClientTitle();
QString editClientTitle();

// One message per field, "" when the field passes.
struct ClientFormErrors
{
    QString prenom;
    QString nom;
    QString telMaison;
    QString telCell;
    bool ok() const;
};
// The names are checked as typed (blanks pass); the phones by the editor's
// phone check, each against the other.
ClientFormErrors validateClientForm(const ClientForm &form);
QString invalidFieldsToast(); // "Certains champs sont invalides"

// What the page does with a save reply.
struct ClientSaveResult
{
    enum class Action {
        CloseSaved,     // close the page with "saved"
        OpenAnimalPage, // save-and-add: the page takes `newId` and opens its first animal
        Toast,          // stay open and show `toast`
    };
    Action action = Action::Toast;
    QString newId;
    QString toast;
};
// A save-and-add answered "succes" with no id still stored the client: the
// page closes with "saved" rather than carry on under an empty id.
ClientSaveResult clientSaveResult(const WebReply &reply, bool addAnimal);

// The merge of two animals: "Fusion impossilble" (sic) when an animal is
// merged with itself, "" when the merge may be posted.
QString mergeRefusal(const QString &idToKeep, const QString &idToDelete);
struct MergeResult
{
    bool merged = false; // close the bar and forget the first animal
    QString toast;
};
// No reply is a failure: "Échec de la fusion", the bar stays.
MergeResult mergeResult(bool received, const QString &replyText);
// The bar's text for the first animal chosen.
QString mergeBarText(const AnimalInfo &animal);

// The RDV tab's animal filter: the records of an addNew "1" reply, whose
// last one stands for every animal and shows as "Tous".
struct AnimalFilter
{
    QList<AnimalInfo> animals;
    QStringList names;
    QString nom;                            // the name chosen
    QString idAnimal = QStringLiteral("0"); // sent with the appointment request
};
// Opens on the first entry.
AnimalFilter animalFilterFromRecords(const QList<AnimalInfo> &records);
// Choosing a name selects the first record of that name.
void chooseAnimalFilter(AnimalFilter &filter, const QString &nom);

// What a choice of an appointment row's menus does: the history rows' action,
// except that on an "autonome" account the status disc's messages go to the
// SMS application rather than through the service.
struct ClientMenuAction
{
    HistoryAction action;
    // The care-finished text goes to the SMS application (no status "8" again).
    bool soinsTerminesToSmsApplication = false;
};
std::optional<ClientMenuAction> clientMenuAction(const QString &value, bool statusMenu, const QString &typeCompte);
