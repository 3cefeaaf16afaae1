/*
 * Turns client records and service replies into what the client page shows and does: the form a
 * record fills, its checks, the meaning of save and merge replies, the RDV tab's animal filter and
 * the menu choices of its rows. Nothing here holds state; the page keeps an AnimalFilter that
 * animalFilterFromRecords builds and chooseAnimalFilter changes in place.
 */
#include "pages/client/clientrules.h"

#include "net/replyreaders.h"
#include "pages/common/formrules.h"
#include "pages/common/savereply.h"
#include "pages/appointment/casehoraireclientrules.h"

ClientForm clientFormFromRecord(const ClientInfo &client)
{
    ClientForm form;
    form.idClient = orEmpty(client.idClient);
    form.prenom = orEmpty(client.prenomClient);
    form.nom = orEmpty(client.nomClient);
    form.telMaison = orEmpty(client.telMaison);
    form.telCell = orEmpty(client.telCell);
    form.courriel = orEmpty(client.courriel);
    form.anniversaire = orEmpty(client.anniversaire);
    form.adresseDep = orEmpty(client.adresseDep);
    form.note1 = orEmpty(client.note);
    form.note2 = orEmpty(client.note2);
    form.note3 = orEmpty(client.note3);
    form.note4 = orEmpty(client.note4);
    // Only an actif of exactly "0" marks the client inactive, and only a disableWeb of exactly "1"
    // ticks its box; any other value leaves the default.
    form.inactif = client.actif == QStringLiteral("0");
    form.disableWeb = client.disableWeb == QStringLiteral("1");
    return form;
}

QString newClientTitle()
{
    // leftJustified pads with blanks and does not cut a longer text.
    return QStringLiteral("Nouveau client").leftJustified(28);
}

QString editClientTitle()
{
    return QStringLiteral("Modif. client").leftJustified(28);
}

bool ClientFormErrors::ok() const
{
    return prenom.isEmpty() && nom.isEmpty() && telMaison.isEmpty() && telCell.isEmpty();
}

QString invalidFieldsToast()
{
    return QStringLiteral("Certains champs sont invalides");
}

ClientFormErrors validateClientForm(const ClientForm &form)
{
    ClientFormErrors errors;
    errors.prenom = requiredFieldMessage(form.prenom);
    errors.nom = requiredFieldMessage(form.nom);
    // The same check runs twice with the arguments swapped, giving each phone field its own
    // message.
    errors.telMaison = phoneError(form.telMaison, form.telCell);
    errors.telCell = phoneError(form.telCell, form.telMaison);
    return errors;
}

ClientSaveResult clientSaveResult(const WebReply &reply, bool addAnimal)
{
    ClientSaveResult result;
    const SaveReplyReading reading = readSaveReply(reply, {{{QStringLiteral("doublon"), doublonTelephoneToast()}}});
    // When nothing was saved, the action stays at its default, Toast, with the reading's toast.
    if (!reading.saved) {
        result.toast = reading.toast;
        return result;
    }
    if (addAnimal && reply.text.contains(QLatin1String("succes~"))) {
        // Every "succes~" is removed and the rest trimmed: "succes~ 42\n" gives the id "42".
        result.newId = QString(reply.text).remove(QStringLiteral("succes~")).trimmed();
        if (!result.newId.isEmpty()) {
            result.action = ClientSaveResult::Action::OpenAnimalPage;
            return result;
        }
    }
    result.action = ClientSaveResult::Action::CloseSaved;
    result.newId.clear();
    return result;
}

QString mergeRefusal(const QString &idToKeep, const QString &idToDelete)
{
    return idToKeep == idToDelete ? QStringLiteral("Fusion impossilble") : QString();
}

MergeResult mergeResult(bool received, const QString &replyText)
{
    if (!received)
        return {false, QStringLiteral("Échec de la fusion")};
    // On an error the reply's own text becomes the toast.
    if (containsError(replyText))
        return {false, replyText};
    return {true, QStringLiteral("Fusion réussie")};
}

QString mergeBarText(const AnimalInfo &animal)
{
    return QStringLiteral("Fusionner \n") + orEmpty(animal.nomAnimal) + QStringLiteral(" \n")
           + orEmpty(animal.nomRace) + QStringLiteral(" \nAvec...");
}

AnimalFilter animalFilterFromRecords(const QList<AnimalInfo> &records)
{
    AnimalFilter filter;
    filter.animals = records;
    for (const AnimalInfo &animal : records)
        filter.names.append(orEmpty(animal.nomAnimal));
    if (filter.names.isEmpty())
        return filter;
    // The last record stands for every animal: records Rex, Milo and that record give Rex, Milo,
    // Tous, with Rex chosen. With no records, nom stays empty and idAnimal "0".
    filter.names.last() = QStringLiteral("Tous");
    chooseAnimalFilter(filter, filter.names.first());
    return filter;
}

void chooseAnimalFilter(AnimalFilter &filter, const QString &nom)
{
    // indexOf finds the first match, so of two animals named alike the first one's id is sent; a
    // name not listed leaves the filter as it was.
    const qsizetype at = filter.names.indexOf(nom);
    if (at < 0)
        return;
    filter.nom = nom;
    filter.idAnimal = orEmpty(filter.animals.at(at).idAnimal);
}

std::optional<ClientMenuAction> clientMenuAction(const QString &value, bool statusMenu, const QString &typeCompte)
{
    const std::optional<HistoryAction> action = historyAction(value);
    if (!action)
        return std::nullopt;
    ClientMenuAction chosen{*action};
    // Other menus and other account types keep the history action unchanged.
    if (!statusMenu || typeCompte != QLatin1String("autonome"))
        return chosen;
    using M = HistoryAction::Message;
    if (chosen.action.message == M::SmsConfirmation)
        chosen.action.message = M::CellConfirmation;
    else if (chosen.action.message == M::SmsSoinsTermines) {
        // The service message is dropped; the flag has the page hand the text to the SMS
        // application instead.
        chosen.action.message = M::None;
        chosen.soinsTerminesToSmsApplication = true;
    }
    return chosen;
}
