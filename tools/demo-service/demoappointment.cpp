#include "demoappointment.h"

#include "model/attenteInfo.h"
#include "model/clientInfo.h"
#include "model/soinsExtraInfo.h"
#include "util/utils.h"

#include <QHash>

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

// Everything the five endpoints answer from.
struct Book
{
    QList<CaseHoraire> cells;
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

std::shared_ptr<const Book> prepare(DemoSalon &salon)
{
    auto book = std::make_shared<Book>();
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

    book->cells = salon.cells + salon.pension;
    return book;
}

} // namespace

QList<QPair<QString, DemoService::Handler>> demoAppointmentEndpoints(DemoSalon &salon)
{
    const std::shared_ptr<const Book> book = prepare(salon);
    return {
        {u"getCaseHoraireByIdV2.php"_s,
         [book](const DemoService::Fields &f) {
             return json(having(book->cells, &CaseHoraire::idCaseHoraire, value(f, u"idCaseHoraire"_s)));
         }},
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
