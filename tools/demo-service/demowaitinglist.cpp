#include "demowaitinglist.h"

#include "demoreplies.h"

#include "model/animalInfo.h"
#include "model/attenteInfo.h"
#include "model/clientInfo.h"
#include "util/textfold.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace {

// The clients and animals that only the waiting list's demo knows, and
// those its saves add.
struct WaitingBook
{
    const DemoSalon *salon = nullptr;
    DemoSections *sections = nullptr;
    QList<ClientInfo> clients;
    QList<AnimalInfo> animals;
    int nextId = 96001;
};

ClientInfo genevieve()
{
    ClientInfo c = ClientInfo::empty();
    c.idClient = QStringLiteral("401");
    c.prenomClient = QStringLiteral("Geneviève");
    c.nomClient = QStringLiteral("Bélanger");
    c.telCell = QStringLiteral("5145550401");
    c.telMaison = QString();
    c.courriel = QStringLiteral("genevieve.belanger@exemple.ca");
    c.adresseDep = QStringLiteral("12, rue des Érables, Laval, QC H7N 2K5");
    c.note = QStringLiteral("Préfère les matins");
    c.animaux = QStringLiteral("Biscuit (Caniche nain)");
    c.actif = QStringLiteral("1");
    c.rappelAutorise = QStringLiteral("1");
    c.balance = QStringLiteral("0.00");
    return c;
}

AnimalInfo biscuit()
{
    AnimalInfo a = emptyRecord<AnimalInfo>();
    a.idAnimal = QStringLiteral("2401");
    a.idClient = QStringLiteral("401");
    a.nomAnimal = QStringLiteral("Biscuit");
    a.idRace = QStringLiteral("12");
    a.nomRace = QStringLiteral("Caniche nain");
    a.soinsTempsExtra = QStringLiteral("0.25");
    a.tarifExtra = QStringLiteral("5.00");
    a.note = QStringLiteral("Craint le séchoir");
    a.actif = QStringLiteral("1");
    return a;
}

AnimalInfo newAnimalRow(const QString &idClient)
{
    AnimalInfo a = emptyRecord<AnimalInfo>();
    a.idAnimal = QStringLiteral("0");
    a.idClient = idClient;
    a.nomAnimal = QStringLiteral("Nouvel animal");
    a.soinsTempsExtra = QStringLiteral("0");
    a.tarifExtra = QStringLiteral("0.00");
    return a;
}

QJsonArray arrayOf(const HttpAnswer &answer)
{
    return QJsonDocument::fromJson(answer.body).array();
}

HttpAnswer jsonArray(const QJsonArray &array)
{
    return HttpAnswer::bytes(QJsonDocument(array).toJson(QJsonDocument::Compact), "application/json; charset=utf-8");
}

bool sameName(const QString &search, const ClientInfo &client)
{
    const QString name = orEmpty(client.prenomClient) + QLatin1Char(' ') + orEmpty(client.nomClient);
    return removeAccent(name).toLower().contains(removeAccent(search).toLower().trimmed());
}

// The client holding that phone among every client the demo knows.
bool phoneTaken(const QJsonArray &clients, const QString &phone)
{
    if (phone.trimmed().isEmpty())
        return false;
    for (const QJsonValue &value : clients) {
        const QJsonObject client = value.toObject();
        if (client.value(QStringLiteral("telCell")).toString() == phone
            || client.value(QStringLiteral("telMaison")).toString() == phone)
            return true;
    }
    return false;
}

QString groomerName(const DemoSalon &salon, const QString &idToiletteur)
{
    for (const ToiletteurInfo &groomer : salon.groomers) {
        if (groomer.idToiletteur == idToiletteur)
            return orEmpty(groomer.prenomToiletteur);
    }
    return QStringLiteral("Tous");
}

// The service and breed named by their ids, from the lists the pages were given.
void describe(AttenteInfo &entry, const WaitingBook &book, const QString &idSoins, const QString &idRace)
{
    const QList<SoinsInfo> *lists[] = {&book.salon->services, &book.sections->soins};
    for (const QList<SoinsInfo> *list : lists) {
        for (const SoinsInfo &soins : *list) {
            if (soins.idSoins == idSoins) {
                entry.codeSoins = soins.codeSoins.value_or(orEmpty(soins.codeDisplay));
                entry.codeDisplay = soins.codeDisplay;
                entry.descSoins = soins.descSoins;
                entry.tempsEstime = soins.soinsTempsExtra.value_or(QStringLiteral("1"));
            }
        }
    }
    entry.nomRace = QString();
    for (const RaceInfo &race : book.sections->races) {
        if (race.idRace == idRace)
            entry.nomRace = race.nomRaceFr;
    }
}

HttpAnswer saveEntry(WaitingBook &book, const DemoService::Handler &searchClient, const DemoFields &f)
{
    QString idClient = field(f, QStringLiteral("idClient"));
    const QString idAttente = field(f, QStringLiteral("idAttente"));
    QList<AttenteInfo> &entries = book.sections->attentes;
    if (idClient == QLatin1String("0") || idClient.isEmpty()) {
        QJsonArray clients = arrayOf(searchClient({{QStringLiteral("search"), QString()}}));
        for (const ClientInfo &client : std::as_const(book.sections->clients))
            clients.append(client.toJson());
        if (phoneTaken(clients, field(f, QStringLiteral("telCell")))
            || phoneTaken(clients, field(f, QStringLiteral("telMaison"))))
            return HttpAnswer::text(QStringLiteral("doublon client"));
        ClientInfo client = ClientInfo::empty();
        client.idClient = QString::number(book.nextId++);
        client.prenomClient = field(f, QStringLiteral("prenomClient"));
        client.nomClient = field(f, QStringLiteral("nomClient"));
        client.telMaison = field(f, QStringLiteral("telMaison"));
        client.telCell = field(f, QStringLiteral("telCell"));
        client.courriel = field(f, QStringLiteral("courriel"));
        client.adresseDep = field(f, QStringLiteral("adresseDep"));
        client.note = field(f, QStringLiteral("noteClient"));
        client.animaux = field(f, QStringLiteral("nomAnimal"));
        client.actif = QStringLiteral("1");
        book.clients.append(client);
        idClient = orEmpty(client.idClient);
    }

    AttenteInfo *entry = nullptr;
    for (AttenteInfo &e : entries) {
        if (e.idAttente == idAttente && idAttente != QLatin1String("0"))
            entry = &e;
    }
    if (!entry) {
        if (idAttente != QLatin1String("0"))
            return HttpAnswer::text(QStringLiteral("succes")); // the editor's own entry
        for (const AttenteInfo &e : std::as_const(entries)) {
            if (e.idClient == idClient)
                return HttpAnswer::text(QStringLiteral("doublon attente"));
        }
        AttenteInfo fresh = emptyRecord<AttenteInfo>();
        fresh.idAttente = QString::number(book.nextId++);
        fresh.dateInscription = book.salon->today.toString(Qt::ISODate) + QStringLiteral(" 09:00:00");
        fresh.statut = QStringLiteral("1");
        fresh.tarifEstime = QStringLiteral("0");
        entries.append(fresh);
        entry = &entries.last();
    }
    entry->idClient = idClient;
    entry->idAnimal = field(f, QStringLiteral("idAnimal"));
    entry->nomAnimal = field(f, QStringLiteral("nomAnimal"));
    entry->prenomClient = field(f, QStringLiteral("prenomClient"));
    entry->nomClient = field(f, QStringLiteral("nomClient"));
    entry->telMaison = field(f, QStringLiteral("telMaison"));
    entry->telCell = field(f, QStringLiteral("telCell"));
    entry->tel = field(f, QStringLiteral("telCell")).isEmpty() ? field(f, QStringLiteral("telMaison"))
                                                              : field(f, QStringLiteral("telCell"));
    entry->noteClient1 = field(f, QStringLiteral("noteClient"));
    entry->courriel = field(f, QStringLiteral("courriel"));
    entry->adresse = field(f, QStringLiteral("adresseDep"));
    entry->idToiletteur = field(f, QStringLiteral("idToiletteur"));
    entry->prenomToiletteur = groomerName(*book.salon, orEmpty(entry->idToiletteur));
    entry->noteDispo = field(f, QStringLiteral("noteDispo"));
    entry->idSoins = field(f, QStringLiteral("idSoins"));
    entry->idCase = field(f, QStringLiteral("idCase"));
    describe(*entry, book, orEmpty(entry->idSoins), field(f, QStringLiteral("idRace")));
    return HttpAnswer::text(QStringLiteral("succes"));
}

} // namespace

void addWaitingListEndpoints(const std::function<void(const QString &, DemoService::Handler)> &add,
                             const std::function<DemoService::Handler(const QString &)> &existing,
                             const DemoSalon &salon, DemoSections &sections)
{
    auto book = std::make_shared<WaitingBook>();
    book->salon = &salon;
    book->sections = &sections;
    book->clients = {genevieve()};
    book->animals = {biscuit()};

    // The editor's clients, then the waiting list's own.
    const DemoService::Handler editorClients = existing(QStringLiteral("searchClient.php"));
    const DemoService::Handler searchClient = [book, editorClients](const DemoFields &f) {
        QJsonArray clients = editorClients ? arrayOf(editorClients(f)) : QJsonArray();
        const QString search = field(f, QStringLiteral("search"));
        for (const ClientInfo &client : std::as_const(book->clients)) {
            if (sameName(search, client))
                clients.append(client.toJson());
        }
        return jsonArray(clients);
    };
    add(QStringLiteral("searchClient.php"), searchClient);

    const DemoService::Handler editorAnimals = existing(QStringLiteral("getAnimalFromClientV2.php"));
    if (!existing(QStringLiteral("getAnimalFromClientV1.php"))) {
        add(QStringLiteral("getAnimalFromClientV1.php"), [book, editorAnimals](const DemoFields &f) {
            const QString idClient = field(f, QStringLiteral("idClient"));
            QList<AnimalInfo> own;
            bool ours = false;
            for (const ClientInfo &client : std::as_const(book->clients))
                ours = ours || client.idClient == idClient;
            for (const AnimalInfo &animal : std::as_const(book->animals)) {
                if (animal.idClient == idClient)
                    own.append(animal);
            }
            QJsonArray animals;
            if (ours) {
                for (const AnimalInfo &animal : std::as_const(own))
                    animals.append(animal.toJson());
                animals.append(newAnimalRow(idClient).toJson());
            } else if (editorAnimals) {
                animals = arrayOf(editorAnimals(f));
            }
            // The editor's list ends with the row for a new animal: addNew "0" leaves it out.
            if (field(f, QStringLiteral("addNew")) != QLatin1String("1") && !animals.isEmpty())
                animals.removeLast();
            return jsonArray(animals);
        });
    }

    // The same appointment as the editor's, whole.
    if (const DemoService::Handler byId = existing(QStringLiteral("getCaseHoraireByIdV2.php")))
        add(QStringLiteral("getCaseHoraireByIdV1.php"), byId);

    // The editor's entry "901", else one of the list.
    const DemoService::Handler editorEntry = existing(QStringLiteral("getAttenteByIdV1.php"));
    add(QStringLiteral("getAttenteByIdV1.php"), [book, editorEntry](const DemoFields &f) {
        if (editorEntry) {
            const HttpAnswer answer = editorEntry(f);
            if (!arrayOf(answer).isEmpty())
                return answer;
        }
        QList<AttenteInfo> found;
        for (const AttenteInfo &entry : std::as_const(book->sections->attentes)) {
            if (entry.idAttente == field(f, QStringLiteral("idAttente")))
                found.append(entry);
        }
        return jsonList(found);
    });

    add(QStringLiteral("updateAttenteV1.php"),
        [book, searchClient](const DemoFields &f) { return saveEntry(*book, searchClient, f); });
}
