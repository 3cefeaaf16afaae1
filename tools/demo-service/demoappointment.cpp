#include "demoappointment.h"

#include "model/animalInfo.h"
#include "model/attenteInfo.h"
#include "model/clientInfo.h"
#include "model/raceInfo.h"
#include "model/soinsExtraInfo.h"
#include "model/typeCaseInfo.h"
#include "util/utils.h"

#include <QHash>
#include <QJsonObject>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What the calendar's cells do not say of the demo clients.
struct ClientDetails
{
    const char *idClient;
    const char *courriel;
    const char *adresse;
    const char *telMaison;
    const char *notes[4];
};

const ClientDetails kDetails[] = {
    {"301", "julie.roy@exemple.ca", "4521, rue Fabre, Montréal, QC H2J 3V6", "5145550301",
     {"Préfère les rendez-vous du matin", "", "Coupe d'été", ""}},
    {"302", "marc.cote@exemple.ca", "88, boulevard Taschereau, Longueuil, QC J4K 2V3", "",
     {"", "Allergique au shampoing à l'avoine", "", "Paie comptant"}},
    {"303", "noemie.pelletier@exemple.ca", "1200, avenue Laurier Est, Montréal, QC H2J 1H2", "",
     {"Chien craintif, parler doucement", "", "Tonte courte", ""}},
    {"304", "louis.morin@exemple.ca", "35, rue Principale, Laval, QC H7X 1A1", "4505550304",
     {"", "", "", ""}},
    {"305", "sophie.lavoie@exemple.ca", "610, rue Sherbrooke Ouest, Montréal, QC H3A 1E4", "",
     {"Arrive souvent en avance", "Cardiaque: séances courtes", "", ""}},
    {"306", "hugo.fortin@exemple.ca", "17, chemin du Lac, Saint-Sauveur, QC J0R 1R0", "",
     {"", "", "", ""}},
    {"307", "camille.gauthier@exemple.ca", "2250, rue Beaubien Est, Montréal, QC H2G 1N2", "",
     {"", "", "Coupe nounours", ""}},
};

// Everything the editors' endpoints answer from; the saves change it and
// the salon's calendar. The breeds are the record pages'.
struct Book
{
    DemoSalon *salon = nullptr;
    DemoSections *sections = nullptr;
    const QList<RaceInfo> *races = nullptr;
    int nextId = 90001;
    QList<ClientInfo> clients;
    QHash<QString, QList<SoinsExtraInfo>> extras;
    QList<AttenteInfo> attentes;
};

QString value(const DemoService::Fields &fields, const QString &name)
{
    for (const auto &f : fields) {
        if (f.first == name)
            return f.second;
    }
    return {};
}

template <typename Record>
HttpAnswer json(const QList<Record> &records)
{
    return HttpAnswer::bytes(recordsToJsonUtf8(records), "application/json; charset=utf-8");
}

template <typename Record>
QList<Record> having(const QList<Record> &records, OptionalText Record::*member, const QString &wanted)
{
    QList<Record> found;
    std::copy_if(records.cbegin(), records.cend(), std::back_inserter(found),
                 [&](const Record &record) { return record.*member == wanted; });
    return found;
}

bool isAppointment(const CaseHoraire &cell)
{
    return cell.typeCase == u"1"_s && !orEmpty(cell.idClient).isEmpty();
}

ClientInfo clientOf(const CaseHoraire &cell)
{
    ClientInfo client = ClientInfo::empty();
    client.idClient = cell.idClient;
    client.prenomClient = cell.prenomClient;
    client.nomClient = cell.nomClient;
    client.telCell = cell.telCell;
    client.actif = u"1"_s;
    client.rappelAutorise = u"1"_s;
    client.balance = u"0.00"_s;
    for (const ClientDetails &details : kDetails) {
        if (cell.idClient != QString::fromUtf8(details.idClient))
            continue;
        client.courriel = QString::fromUtf8(details.courriel);
        client.adresseDep = QString::fromUtf8(details.adresse);
        client.telMaison = QString::fromUtf8(details.telMaison);
        client.note = QString::fromUtf8(details.notes[0]);
        client.note2 = QString::fromUtf8(details.notes[1]);
        client.note3 = QString::fromUtf8(details.notes[2]);
        client.note4 = QString::fromUtf8(details.notes[3]);
    }
    return client;
}

// An appointment as the editor loads it: with its client's details.
void complete(CaseHoraire &cell, const ClientInfo &client)
{
    cell.courriel = client.courriel;
    cell.adresseDep = client.adresseDep;
    cell.telMaison = client.telMaison;
    cell.noteClient = client.note;
    cell.noteClient2 = client.note2;
    cell.noteClient3 = client.note3;
    cell.noteClient4 = client.note4;
    cell.tarifExtra = u"0.00"_s;
    cell.soinsTempsExtra = u"0"_s;
}

SoinsExtraInfo extra(const CaseHoraire &cell, const QString &id, const QString &code, const QString &description,
                     const QString &montant, const QString &minutes)
{
    SoinsExtraInfo e;
    e.idSoinsExtra = id;
    e.idCaseHoraire = cell.idCaseHoraire;
    e.codeSoinsExtra = code;
    e.descSoinsExtra = description;
    e.montantSoinsExtra = montant;
    e.dureeSoinsExtra = minutes;
    return e;
}

// The first appointment of that groomer on that day (after it when `after`),
// cancelled ones left out.
CaseHoraire *firstAppointment(QList<CaseHoraire> &cells, const QString &idToiletteur, const QDate &day, bool after)
{
    CaseHoraire *first = nullptr;
    for (CaseHoraire &cell : cells) {
        const QDate date = QDate::fromString(orEmpty(cell.dateJour), Qt::ISODate);
        if (!isAppointment(cell) || cell.idToiletteur != idToiletteur || cell.idStatut == u"99"_s
            || (after ? date <= day : date != day))
            continue;
        const auto key = [](const CaseHoraire &c) {
            return std::pair(orEmpty(c.dateJour), orEmpty(c.hreDebut).toDouble());
        };
        if (!first || key(cell) < key(*first))
            first = &cell;
    }
    return first;
}

void giveTwoExtras(CaseHoraire &cell, Book &book)
{
    const QList<SoinsExtraInfo> extras{
        extra(cell, u"8101"_s, u"G"_s, u"Coupe de griffes"_s, u"10.00"_s, u"15"_s),
        extra(cell, u"8102"_s, u"D"_s, u"Brossage des dents"_s, u"12.00"_s, u"10"_s)};
    book.extras.insert(orEmpty(cell.idCaseHoraire), extras);
    cell.codeSoinsExtras = u";G;D;"_s;
    cell.descSoinsExtras = u"Coupe de griffes, Brossage des dents"_s;
    cell.montantExtras = u"22.00"_s;
    cell.dureeExtras = u"25"_s;
    cell.noteRDV = u"Garder les oreilles longues"_s;
    const double prix = orEmpty(cell.prixFinal).toDouble() + 22;
    cell.prixFinal = getMoneyFormat(prix);
    cell.prixAvTx = getMoneyFormat(
        calculatePrixAvTx(getMoneyFormat(prix), orEmpty(cell.tauxTPS), orEmpty(cell.tauxTVQ)).value_or(prix));
}

AttenteInfo entryMoving(const CaseHoraire &cell, const ClientInfo &client, const QDate &today)
{
    AttenteInfo a = emptyRecord<AttenteInfo>();
    a.idAttente = u"901"_s;
    a.idToiletteur = cell.idToiletteur;
    a.idAnimal = cell.idAnimal;
    a.idClient = cell.idClient;
    a.prenomToiletteur = cell.prenomToiletteur;
    a.dateInscription = today.addDays(-3).toString(Qt::ISODate);
    a.noteDispo = u"Voudrait un matin plus tôt dans la semaine"_s;
    a.codeDisplay = cell.codeDisplay;
    a.codeSoins = cell.codeSoins;
    a.descSoins = cell.descSoins;
    a.nomRace = cell.nomFr;
    a.nomAnimal = cell.nomAnimal;
    a.prenomClient = cell.prenomClient;
    a.nomClient = cell.nomClient;
    a.telMaison = client.telMaison;
    a.telCell = cell.telCell;
    a.tel = cell.tel;
    a.courriel = client.courriel;
    a.adresse = client.adresseDep;
    a.tarifEstime = cell.prixFinal;
    a.tempsEstime = QString::number(orEmpty(cell.hreFin).toDouble() - orEmpty(cell.hreDebut).toDouble());
    a.noteClient1 = client.note;
    a.noteClient2 = client.note2;
    a.noteClient3 = client.note3;
    a.noteClient4 = client.note4;
    a.statut = u"1"_s;
    a.idCase = cell.idCaseHoraire;
    a.dateJourCase = cell.dateJour;
    a.hreDebutCase = cell.hreDebut;
    return a;
}

std::shared_ptr<Book> prepare(DemoSalon &salon, DemoSections &sections, const QList<RaceInfo> &races)
{
    auto book = std::make_shared<Book>();
    book->salon = &salon;
    book->sections = &sections;
    book->races = &races;
    QHash<QString, ClientInfo> clients;
    for (QList<CaseHoraire> *cells : {&salon.cells, &salon.pension}) {
        for (CaseHoraire &cell : *cells) {
            if (!isAppointment(cell))
                continue;
            const QString id = orEmpty(cell.idClient);
            if (!clients.contains(id)) {
                clients.insert(id, clientOf(cell));
                book->clients.append(clients.value(id));
            }
            complete(cell, clients.value(id));
        }
    }
    // Each client's animals, as the client search reads them.
    for (ClientInfo &client : book->clients) {
        QStringList animaux;
        for (const CaseHoraire &cell : std::as_const(salon.cells)) {
            if (cell.idClient == client.idClient && !animaux.contains(orEmpty(cell.nomAnimal)))
                animaux.append(orEmpty(cell.nomAnimal));
        }
        client.animaux = animaux.join(u", "_s);
    }

    const QDate today = salon.today;
    const QDate workDay = today.dayOfWeek() == 7   ? today.addDays(1)
                          : today.dayOfWeek() == 6 ? today.addDays(-1)
                                                   : today;
    if (!salon.groomers.isEmpty()) {
        if (CaseHoraire *cell = firstAppointment(salon.cells, orEmpty(salon.groomers.first().idToiletteur),
                                                 workDay, false))
            giveTwoExtras(*cell, *book);
    }
    if (salon.groomers.size() > 1) {
        if (const CaseHoraire *cell = firstAppointment(salon.cells, orEmpty(salon.groomers.at(1).idToiletteur),
                                                       workDay, true))
            book->attentes.append(entryMoving(*cell, clients.value(orEmpty(cell->idClient)), today));
    }

    return book;
}

// The client's animals as the calendar knows them, and the row that stands
// for a new animal last.
QList<AnimalInfo> animalsOf(const Book &book, const QString &idClient)
{
    QList<AnimalInfo> animals;
    QStringList seen;
    for (const CaseHoraire &cell : std::as_const(book.salon->cells)) {
        if (cell.idClient != idClient || !isAppointment(cell) || seen.contains(orEmpty(cell.idAnimal)))
            continue;
        seen.append(orEmpty(cell.idAnimal));
        AnimalInfo a = emptyRecord<AnimalInfo>();
        a.idAnimal = cell.idAnimal;
        a.idClient = cell.idClient;
        a.nomAnimal = cell.nomAnimal;
        a.nomRace = cell.nomFr;
        a.soinsTempsExtra = cell.soinsTempsExtra.value_or(u"0"_s);
        a.tarifExtra = cell.tarifExtra.value_or(u"0.00"_s);
        a.note = cell.noteAnimal.value_or(QString());
        a.image1 = cell.image1;
        a.image2 = cell.image2;
        a.actif = u"1"_s;
        animals.append(a);
    }
    AnimalInfo nouvel = emptyRecord<AnimalInfo>();
    nouvel.idAnimal = u"0"_s;
    nouvel.idClient = idClient;
    nouvel.nomAnimal = u"Nouvel animal"_s;
    nouvel.soinsTempsExtra = u"0"_s;
    nouvel.tarifExtra = u"0.00"_s;
    animals.append(nouvel);
    return animals;
}

// The day, the hours and the groomer a save gives a cell.
void placeCell(CaseHoraire &cell, const DemoSalon &salon, const DemoService::Fields &f)
{
    const QDate day = QDate::fromString(value(f, u"dateJour"_s), Qt::ISODate);
    cell.dateJour = value(f, u"dateJour"_s);
    cell.dateJourYear = QString::number(day.year());
    cell.dateJourMonth = QString::number(day.month());
    cell.dateJourDay = QString::number(day.day());
    cell.hreDebut = QString::number(value(f, u"hreDebut"_s).toDouble());
    cell.hreFin = QString::number(value(f, u"hreFin"_s).toDouble());
    cell.idToiletteur = value(f, u"idToiletteur"_s);
    for (const ToiletteurInfo &groomer : salon.groomers) {
        if (groomer.idToiletteur == cell.idToiletteur) {
            cell.prenomToiletteur = groomer.prenomToiletteur;
            cell.nomToiletteur = groomer.nomToiletteur;
            cell.codeToiletteur = groomer.codeToiletteur;
        }
    }
}

// The appointment written into the calendar: replaced when it exists, added
// otherwise, with a new client and animal when they are new. The reply's
// item 1 is the client's waiting-list entry.
HttpAnswer saveAppointment(Book &book, const DemoService::Fields &f)
{
    DemoSalon &salon = *book.salon;
    QString id = value(f, u"idCaseHoraire"_s);
    CaseHoraire *cell = nullptr;
    for (CaseHoraire &c : salon.cells) {
        if (c.idCaseHoraire == id && id != u"0"_s)
            cell = &c;
    }
    if (!cell) {
        id = QString::number(book.nextId++);
        CaseHoraire c = emptyRecord<CaseHoraire>();
        c.typeCase = u"1"_s;
        c.idCaseHoraire = id;
        c.idStatut = u"1"_s;
        c.couleur = u"#2196F3"_s;
        salon.cells.append(c);
        cell = &salon.cells.last();
    }
    QString idClient = value(f, u"idClient"_s);
    if (idClient.isEmpty() || idClient == u"0"_s)
        idClient = QString::number(book.nextId++);
    QString idAnimal = value(f, u"idAnimal"_s);
    if (idAnimal.isEmpty() || idAnimal == u"0"_s)
        idAnimal = QString::number(book.nextId++);
    placeCell(*cell, salon, f);
    cell->idClient = idClient;
    cell->idAnimal = idAnimal;
    const QStringList copied{u"nomAnimal"_s, u"noteAnimal"_s, u"tarifExtra"_s, u"prenomClient"_s,
                             u"nomClient"_s,  u"telMaison"_s,  u"telCell"_s,    u"noteClient"_s,
                             u"noteClient2"_s, u"noteClient3"_s, u"noteClient4"_s, u"courriel"_s,
                             u"adresseDep"_s, u"noteRDV"_s,    u"prixFinal"_s,  u"prixAvTx"_s,
                             u"tauxTPS"_s,    u"tauxTVQ"_s,    u"borderColor"_s,
                             u"image1"_s,     u"image2"_s,     u"soinsTempsExtra"_s};
    QJsonObject record = cell->toJson();
    for (const QString &name : copied)
        record.insert(name, value(f, name));
    if (auto read = CaseHoraire::fromJson(record))
        *cell = *read;
    cell->tel = cell->telCell;
    for (const RaceInfo &race : std::as_const(*book.races)) {
        if (race.idRace == value(f, u"idRace"_s))
            cell->nomFr = race.nomRaceFr;
    }
    for (const SoinsInfo &soins : std::as_const(salon.services)) {
        if (soins.idSoins == value(f, u"idSoins"_s)) {
            cell->codeSoins = soins.codeSoins;
            cell->codeDisplay = soins.codeDisplay;
            cell->descSoins = soins.descSoins;
        }
    }
    // The client as the client search will find it next time.
    ClientInfo client = clientOf(*cell);
    client.telMaison = cell->telMaison;
    client.courriel = cell->courriel;
    client.adresseDep = cell->adresseDep;
    client.note = cell->noteClient;
    client.note2 = cell->noteClient2;
    client.note3 = cell->noteClient3;
    client.note4 = cell->noteClient4;
    client.animaux = cell->nomAnimal;
    bool known = false;
    for (ClientInfo &c : book.clients) {
        if (c.idClient == idClient) {
            client.animaux = c.animaux;
            c = client;
            known = true;
        }
    }
    if (!known)
        book.clients.append(client);

    QString idAttente = u"0"_s;
    for (const AttenteInfo &a : std::as_const(book.attentes)) {
        if (a.idClient == idClient)
            idAttente = orEmpty(a.idAttente);
    }
    for (const AttenteInfo &a : std::as_const(book.sections->attentes)) {
        if (a.idClient == idClient)
            idAttente = orEmpty(a.idAttente);
    }
    return HttpAnswer::text(u"succes~%1~%2~%3~%4"_s.arg(idAttente, id, idClient, idAnimal));
}

// The services with their prices, as the editor proposes them.
QList<SoinsInfo> pricedServices(QList<SoinsInfo> services)
{
    const QHash<QString, QString> prices{
        {u"B"_s, u"45.00"_s}, {u"BC"_s, u"60.00"_s}, {u"T"_s, u"75.00"_s}, {u"TC"_s, u"55.00"_s}};
    for (SoinsInfo &soins : services) {
        soins.tarifExtra = prices.value(orEmpty(soins.codeDisplay), u"40.00"_s);
        soins.tarifAbsolu = u"0"_s;
        soins.tempsAbsolu = u"0"_s;
    }
    return services;
}

QList<TypeCaseInfo> slotKinds()
{
    const QList<QPair<QString, QString>> kinds{{u"-1"_s, u"Ouverture"_s}, {u"-2"_s, u"Fermeture"_s},
                                               {u"-3"_s, u"Dîner"_s},     {u"-4"_s, u"Pause"_s},
                                               {u"-5"_s, u"Vacances"_s},  {u"-99"_s, u"Note du jour"_s}};
    QList<TypeCaseInfo> list;
    for (const auto &[id, text] : kinds) {
        TypeCaseInfo kind = emptyRecord<TypeCaseInfo>();
        kind.idTypeCase = id;
        kind.typeCase = text;
        list.append(kind);
    }
    return list;
}

// A block or day note written into the calendar.
HttpAnswer saveSlot(Book &book, const DemoService::Fields &f)
{
    DemoSalon &salon = *book.salon;
    const QString id = value(f, u"idCaseHoraire"_s);
    CaseHoraire *cell = nullptr;
    for (CaseHoraire &c : salon.cells) {
        if (!id.isEmpty() && id != u"0"_s && c.idCaseHoraire == id)
            cell = &c;
    }
    if (!cell) {
        CaseHoraire c = emptyRecord<CaseHoraire>();
        c.idCaseHoraire = QString::number(book.nextId++);
        c.idStatut = u"1"_s;
        c.couleur = u"#BDBDBD"_s;
        c.prixFinal = u"0.00"_s;
        c.prixAvTx = u"0.00"_s;
        salon.cells.append(c);
        cell = &salon.cells.last();
    }
    cell->typeCase = value(f, u"typeCaseHoraire"_s);
    placeCell(*cell, salon, f);
    cell->noteRDV = value(f, u"noteRDV"_s);
    cell->borderColor = value(f, u"borderColor"_s);
    cell->descFr = QString();
    for (const TypeCaseInfo &kind : slotKinds()) {
        if (kind.idTypeCase == cell->typeCase && cell->typeCase != u"-99"_s)
            cell->descFr = kind.typeCase;
    }
    return HttpAnswer::text(u"succes~"_s + orEmpty(cell->idCaseHoraire));
}

} // namespace

QList<QPair<QString, DemoService::Handler>> demoAppointmentEndpoints(DemoSalon &salon, DemoSections &sections,
                                                                   const QList<RaceInfo> &races)
{
    const std::shared_ptr<Book> book = prepare(salon, sections, races);
    // The waiting list's own deletion, for the entries the sections hold.
    DemoService::Handler deleteFromSections;
    for (const auto &[endpoint, handler] : sections.handlers()) {
        if (endpoint == u"deleteAttente.php"_s)
            deleteFromSections = handler;
    }
    const auto byId = [book](const DemoService::Fields &f) {
        return json(having(book->salon->cells + book->salon->pension, &CaseHoraire::idCaseHoraire,
                           value(f, u"idCaseHoraire"_s)));
    };
    return {
        {u"getCaseHoraireByIdV2.php"_s, byId},
        {u"getCaseHoraireById_V1.php"_s, byId},
        {u"getAnimalFromClientV2.php"_s,
         [book](const DemoService::Fields &f) { return json(animalsOf(*book, value(f, u"idClient"_s))); }},
        {u"getSoinsByRaceToiletteur.php"_s,
         [book](const DemoService::Fields &) { return json(pricedServices(book->salon->services)); }},
        {u"updateFicheRDV_V8.php"_s, [book](const DemoService::Fields &f) { return saveAppointment(*book, f); }},
        {u"deleteAttente.php"_s,
         [book, deleteFromSections](const DemoService::Fields &f) {
             const QString id = value(f, u"idAttente"_s);
             for (qsizetype i = 0; i < book->attentes.size(); ++i) {
                 if (book->attentes.at(i).idAttente == id) {
                     book->attentes.removeAt(i);
                     return HttpAnswer::text(u"succes"_s);
                 }
             }
             return deleteFromSections(f);
         }},
        {u"getTypeCaseNA.php"_s, [](const DemoService::Fields &) { return json(slotKinds()); }},
        {u"updateCaseNA_V5.php"_s, [book](const DemoService::Fields &f) { return saveSlot(*book, f); }},
        // The editor asks for every client ("search" empty); a search keeps
        // the clients whose name holds it, accents and case aside.
        {u"searchClient.php"_s,
         [book](const DemoService::Fields &f) {
             const QString search = removeAccent(value(f, u"search"_s)).toLower().trimmed();
             QList<ClientInfo> found;
             for (const ClientInfo &client : book->clients) {
                 const QString name = orEmpty(client.prenomClient) + u' ' + orEmpty(client.nomClient);
                 if (removeAccent(name).toLower().contains(search))
                     found.append(client);
             }
             return json(found);
         }},
        {u"getClientById.php"_s,
         [book](const DemoService::Fields &f) {
             return json(having(book->clients, &ClientInfo::idClient, value(f, u"idClient"_s)));
         }},
        {u"getAttenteByIdV1.php"_s,
         [book](const DemoService::Fields &f) {
             return json(having(book->attentes, &AttenteInfo::idAttente, value(f, u"idAttente"_s)));
         }},
        {u"getSoinsExtra.php"_s,
         [book](const DemoService::Fields &f) {
             return json(book->extras.value(value(f, u"idCaseHoraire"_s)));
         }},
    };
}
