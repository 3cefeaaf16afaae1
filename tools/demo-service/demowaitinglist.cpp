/*
 * Saves a waiting-list entry posted by its page into the salon's list of entries. `saveEntry` runs
 * every rejection first, so a refused save changes nothing. It then creates the client, her animal
 * and the entry as needed. Last, it copies the posted fields onto the entry, with names for the
 * groomer, the time cell, the service and the breed looked up in the salon. Every outcome is a
 * short text reply.
 */
#include "demowaitinglist.h"

#include "demoreplies.h"

#include "democlients.h"

namespace {

// An empty or unknown groomer id gives "Tous" rather than an empty name.
QString groomerName(const DemoSalon &salon, const QString &idToiletteur)
{
    if (const ToiletteurInfo *groomer = salon.groomer(idToiletteur))
        return orEmpty(groomer->prenomToiletteur);
    return QStringLiteral("Tous");
}

// The service and breed named by their ids.
void describe(AttenteInfo &entry, const DemoSalon &salon, const QString &idSoins, const QString &idRace)
{
    // An unknown service leaves these four fields as they were, so an edited entry keeps its old
    // service text. codeSoins falls back to codeDisplay, and tempsEstime falls back to "1" when
    // the service has no extra time.
    if (const SoinsInfo *soins = salon.service(idSoins)) {
        entry.codeSoins = soins->codeSoins.value_or(orEmpty(soins->codeDisplay));
        entry.codeDisplay = soins->codeDisplay;
        entry.descSoins = soins->descSoins;
        entry.tempsEstime = soins->soinsTempsExtra.value_or(QStringLiteral("1"));
    }
    // An unknown breed id clears the breed name.
    const RaceInfo *race = salon.race(idRace);
    entry.nomRace = race ? orEmpty(race->nomRaceFr) : QString();
}

HttpAnswer saveEntry(DemoSalon &salon, const DemoFields &f)
{
    QString idClient = field(f, QStringLiteral("idClient"));
    const QString idAttente = field(f, QStringLiteral("idAttente"));
    // Both "0" and an empty id mean the client is to be created.
    const bool newClient = idClient == QLatin1String("0") || idClient.isEmpty();
    // Built for every save, but only used for the phone check and, for a new client, as the stored
    // record.
    ClientInfo client = demoNewClient(QString());
    client.prenomClient = field(f, QStringLiteral("prenomClient"));
    client.nomClient = field(f, QStringLiteral("nomClient"));
    client.telMaison = field(f, QStringLiteral("telMaison"));
    client.telCell = field(f, QStringLiteral("telCell"));
    client.courriel = field(f, QStringLiteral("courriel"));
    client.adresseDep = field(f, QStringLiteral("adresseDep"));
    client.note = field(f, QStringLiteral("noteClient"));
    // Only a new client is checked, so an existing client may keep a phone others share.
    if (newClient && demoPhoneTaken(salon, client))
        return HttpAnswer::text(QStringLiteral("doublon client"));

    AttenteInfo *entry = nullptr;
    // An id of "0" never matches, and if ids repeat the last match is kept.
    for (AttenteInfo &e : salon.attentes) {
        if (e.idAttente == idAttente && idAttente != QLatin1String("0"))
            entry = &e;
    }
    // A nonzero id that is not in the list is refused before anything is added.
    if (!entry && idAttente != QLatin1String("0"))
        return HttpAnswer::text(QStringLiteral("error: entrée introuvable"));
    // A new entry for an existing client is refused if any entry already names her. A client
    // created by this save cannot have one yet, so she skips the check.
    if (!entry && !newClient) {
        for (const AttenteInfo &e : std::as_const(salon.attentes)) {
            if (e.idClient == idClient)
                return HttpAnswer::text(QStringLiteral("doublon attente"));
        }
    }
    // The new id replaces the posted "0" or empty one, so the entry and any new animal below point
    // at the created client.
    if (newClient) {
        client.idClient = salon.newId();
        salon.clients.append(client);
        idClient = orEmpty(client.idClient);
    }
    // A new animal named on the entry becomes the client's.
    QString idAnimal = field(f, QStringLiteral("idAnimal"));
    // For example, idAnimal "0" with nomAnimal "Rex" creates an animal and the entry takes its new
    // id. idAnimal "12" is kept as is, and "0" with a blank name stays "0".
    if ((idAnimal.isEmpty() || idAnimal == QLatin1String("0"))
        && !field(f, QStringLiteral("nomAnimal")).trimmed().isEmpty()) {
        AnimalInfo animal = AnimalInfo::empty();
        animal.idAnimal = salon.newId();
        animal.idClient = idClient;
        animal.nomAnimal = field(f, QStringLiteral("nomAnimal"));
        animal.actif = QStringLiteral("1");
        // An unknown breed leaves the breed and species fields as AnimalInfo::empty() set them.
        if (const RaceInfo *race = salon.race(field(f, QStringLiteral("idRace")))) {
            animal.idRace = race->idRace;
            animal.nomRace = race->nomRaceFr;
            animal.idEspece = race->idEspece;
            animal.nomEspece = race->nomEspece;
        }
        salon.animaux.append(animal);
        idAnimal = orEmpty(animal.idAnimal);
    }

    // A new entry is stamped with the salon's today at 09:00:00, statut "1" and tarifEstime "0".
    // The pointer is taken after the append, to the element now stored in the list.
    if (!entry) {
        AttenteInfo fresh = emptyRecord<AttenteInfo>();
        fresh.idAttente = salon.newId();
        fresh.dateInscription = salon.today.toString(Qt::ISODate) + QStringLiteral(" 09:00:00");
        fresh.statut = QStringLiteral("1");
        fresh.tarifEstime = QStringLiteral("0");
        salon.attentes.append(fresh);
        entry = &salon.attentes.last();
    }
    entry->idClient = idClient;
    entry->idAnimal = idAnimal;
    entry->nomAnimal = field(f, QStringLiteral("nomAnimal"));
    entry->prenomClient = field(f, QStringLiteral("prenomClient"));
    entry->nomClient = field(f, QStringLiteral("nomClient"));
    entry->telMaison = field(f, QStringLiteral("telMaison"));
    entry->telCell = field(f, QStringLiteral("telCell"));
    // The cell phone is preferred, and the home phone is used when the cell field is empty.
    entry->tel = field(f, QStringLiteral("telCell")).isEmpty() ? field(f, QStringLiteral("telMaison"))
                                                              : field(f, QStringLiteral("telCell"));
    entry->noteClient1 = field(f, QStringLiteral("noteClient"));
    entry->courriel = field(f, QStringLiteral("courriel"));
    entry->adresse = field(f, QStringLiteral("adresseDep"));
    entry->idToiletteur = field(f, QStringLiteral("idToiletteur"));
    entry->prenomToiletteur = groomerName(salon, orEmpty(entry->idToiletteur));
    entry->noteDispo = field(f, QStringLiteral("noteDispo"));
    entry->idSoins = field(f, QStringLiteral("idSoins"));
    entry->idCase = field(f, QStringLiteral("idCase"));
    // An unknown or empty cell id leaves the entry's day and start hour unchanged.
    if (const CaseHoraire *cell = salon.cell(orEmpty(entry->idCase))) {
        entry->dateJourCase = cell->dateJour;
        entry->hreDebutCase = cell->hreDebut;
    }
    // The breed comes from the posted idRace, not from the animal's record.
    describe(*entry, salon, orEmpty(entry->idSoins), field(f, QStringLiteral("idRace")));
    return HttpAnswer::text(QStringLiteral("succes"));
}

} // namespace

void addWaitingListEndpoints(const DemoAdd &add, DemoSalon &salon)
{
    // The handler keeps a raw pointer, so `salon` must outlive the registered handler.
    DemoSalon *s = &salon;
    add(QStringLiteral("updateAttenteV1.php"), [s](const DemoFields &f) { return saveEntry(*s, f); });
}
