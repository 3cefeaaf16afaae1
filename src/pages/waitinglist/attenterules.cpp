/*
 * Holds the waiting-list page's decisions that need no widgets: how the page opened, filling the
 * form from a stored entry or a found client, and turning groomer ids into names and back through
 * two parallel lists. It also chooses the client, animal and service after a load, and checks the
 * form before a save. Parallel lists are read by position, and a position past the end of the
 * second list yields nothing. checkAttenteForm both reports messages and rewrites form.race, so
 * fields built after it see the completed breed.
 */
#include "pages/waitinglist/attenterules.h"

#include "pages/animal/animalrules.h"
#include "pages/appointment/casehoraireclientrules.h"
#include "pages/common/formrules.h"
#include "pages/common/numberfieldrules.h"

AttenteKind attenteKind(const QString &idAttente, const QString &idCaseHoraire)
{
    // idAttente is tested first, so an existing entry stays Existante even when it carries a slot.
    // Example: ("0", "0") gives Nouvelle, and ("0", "12") gives NouvelleDepuisRdv.
    if (idAttente != QLatin1String("0"))
        return AttenteKind::Existante;
    return idCaseHoraire == QLatin1String("0") ? AttenteKind::Nouvelle : AttenteKind::NouvelleDepuisRdv;
}

AttenteForm attenteFormFromEntry(const AttenteInfo &entry)
{
    // tarifExtra, tempsExtra, race and noteAnimal are left empty here. The note comes from
    // noteClient1 and the service from codeDisplay.
    AttenteForm form;
    form.telCell = orEmpty(entry.telCell);
    form.telMaison = orEmpty(entry.telMaison);
    form.adresse = orEmpty(entry.adresse);
    form.nomClient = orEmpty(entry.nomClient);
    form.prenomClient = orEmpty(entry.prenomClient);
    form.noteClient = orEmpty(entry.noteClient1);
    form.soins = orEmpty(entry.codeDisplay);
    form.noteDispo = orEmpty(entry.noteDispo);
    form.courriel = orEmpty(entry.courriel);
    form.nomAnimal = orEmpty(entry.nomAnimal);
    return form;
}

void fillClientFields(AttenteForm &form, const ClientInfo &client)
{
    form.telMaison = orEmpty(client.telMaison);
    form.telCell = orEmpty(client.telCell);
    form.prenomClient = orEmpty(client.prenomClient);
    form.nomClient = orEmpty(client.nomClient);
    form.noteClient = orEmpty(client.note);
    form.adresse = orEmpty(client.adresseDep);
    form.courriel = orEmpty(client.courriel);
}

QString nomToiletteurFor(const QStringList &listIdToiletteur, const QStringList &listNomToiletteur,
                         const QString &idToiletteur)
{
    // The name is taken at the id's position. An id that is missing, or whose position is past the
    // end of the name list, gives "".
    const qsizetype at = listIdToiletteur.indexOf(idToiletteur);
    return at >= 0 && at < listNomToiletteur.size() ? listNomToiletteur.at(at) : QString();
}

std::optional<QString> idToiletteurFor(const QStringList &listNomToiletteur, const QStringList &listIdToiletteur,
                                       const QString &nomToiletteur)
{
    // An empty name is refused before the search, so it never matches an empty entry of the list.
    if (nomToiletteur.isEmpty())
        return std::nullopt;
    const qsizetype at = listNomToiletteur.indexOf(nomToiletteur);
    if (at < 0 || at >= listIdToiletteur.size())
        return std::nullopt;
    return listIdToiletteur.at(at);
}

QString choisissezToiletteur()
{
    return QStringLiteral("Choisissez un toiletteur");
}

std::optional<ClientInfo> clientForAppointment(const QList<ClientInfo> &listClient, const QString &idClient)
{
    // The appointment's client is found by id. Example: no client has id "7" in [A, B], so A is
    // returned.
    for (const ClientInfo &client : listClient) {
        if (client.idClient == idClient)
            return client;
    }
    if (listClient.isEmpty())
        return std::nullopt;
    return listClient.first();
}

std::optional<qsizetype> animalToChoose(const QStringList &listNomAnimal, const QString &nomAnimal)
{
    if (listNomAnimal.isEmpty())
        return std::nullopt;
    return animalIndexToSelect(listNomAnimal, nomAnimal);
}

QString animalMinutesText(const OptionalText &soinsTempsExtra)
{
    // A stored NaN or 1e308 shows nothing, and is never posted back.
    if (!orEmpty(soinsTempsExtra).trimmed().isEmpty() && serviceNumberText(soinsTempsExtra).isEmpty())
        return QString();
    return QString::number(tempsExtraMinutes(soinsTempsExtra));
}

QString soinsAfterLoad(const QString &soins, const QStringList &listCodeSoins,
                       const std::optional<QString> &appointmentCode)
{
    // The appointment's code is returned even when listCodeSoins lacks it.
    if (appointmentCode)
        return *appointmentCode;
    return listCodeSoins.contains(soins) ? soins : QString();
}

bool AttenteFormMessages::isValid() const
{
    // The valid result is true only when all nine messages are empty, and it stops at the first
    // message that is not.
    for (const QString *message :
         {&telMaison, &telCell, &prenomClient, &nomClient, &nomAnimal, &tarifExtra, &tempsExtra, &race, &soins}) {
        if (!message->isEmpty())
            return false;
    }
    return true;
}

AttenteFormMessages checkAttenteForm(AttenteForm &form, const QList<RaceInfo> &listRace,
                                     const QStringList &listCodeSoins)
{
    AttenteFormMessages messages;
    // Each phone is checked with the other phone passed alongside it.
    messages.telMaison = phoneError(form.telMaison, form.telCell);
    messages.telCell = phoneError(form.telCell, form.telMaison);
    messages.prenomClient = requiredFieldMessage(form.prenomClient);
    messages.nomClient = requiredFieldMessage(form.nomClient);
    messages.nomAnimal = requiredFieldMessage(form.nomAnimal);
    messages.tarifExtra = requiredFieldMessage(form.tarifExtra);
    // The money check runs only once the required check passes, so a field gets at most one
    // message. The minutes field below works the same way.
    if (messages.tarifExtra.isEmpty())
        messages.tarifExtra = moneyFieldMessage(form.tarifExtra);
    messages.tempsExtra = requiredFieldMessage(form.tempsExtra);
    if (messages.tempsExtra.isEmpty())
        messages.tempsExtra = minutesFieldMessage(form.tempsExtra);
    messages.race = raceMessage(listRace, form.race);
    // An empty race message is read as proof that firstRaceMatch finds a breed, and the field
    // becomes that breed's full French name.
    if (messages.race.isEmpty())
        form.race = orEmpty(firstRaceMatch(listRace, form.race)->nomRaceFr);
    // A code missing from the loaded list gets champObligatoire() whatever it holds.
    messages.soins = listCodeSoins.contains(form.soins) ? requiredFieldMessage(form.soins) : champObligatoire();
    return messages;
}
