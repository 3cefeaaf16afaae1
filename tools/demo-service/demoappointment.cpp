/*
 * Serves the demo's appointment endpoints from an in-memory DemoSalon. addAppointmentEndpoints
 * registers handlers by script name; each reads the posted fields and answers with a JSON list or
 * a "succes~" text. Saving an appointment saves the client, then the animal, then the cell with
 * its extras, and finally refreshes the client's appointments. Ids that are empty or "0" stand for
 * new records and get a fresh id from the salon. Saves reach records through pointers into the
 * salon's lists and append a record when none is found.
 */
#include "demoappointment.h"

#include "model/typeCaseInfo.h"
#include "util/utils.h"

#include <QJsonObject>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Copies, in order, the records whose optional text member equals wanted; the list is empty if
// none match.
template <typename Record>
QList<Record> having(const QList<Record> &records, OptionalText Record::*member, const QString &wanted)
{
    QList<Record> found;
    std::copy_if(records.cbegin(), records.cend(), std::back_inserter(found),
                 [&](const Record &record) { return record.*member == wanted; });
    return found;
}

bool isNew(const QString &id)
{
    // An empty or "0" id marks a record not saved yet.
    return id.isEmpty() || id == u"0"_s;
}

// The client's animals, and the row that stands for a new animal last.
QList<AnimalInfo> animalsWithNewRow(const DemoSalon &salon, const QString &idClient)
{
    QList<AnimalInfo> animals = salon.animalsOf(idClient);
    // The row with id "0" and zero extras, which isNew reads as new when it is posted back.
    AnimalInfo nouvel = emptyRecord<AnimalInfo>();
    nouvel.idAnimal = u"0"_s;
    nouvel.idClient = idClient;
    nouvel.nomAnimal = u"Nouvel animal"_s;
    nouvel.soinsTempsExtra = u"0"_s;
    nouvel.tarifExtra = u"0.00"_s;
    animals.append(nouvel);
    return animals;
}

// The client as the editor posted her: a new one is added.
QString saveClient(DemoSalon &salon, const DemoFields &f)
{
    QString idClient = field(f, u"idClient"_s);
    ClientInfo *client = salon.client(idClient);
    if (!client) {
        // An unknown id that is not new is kept; an empty or "0" id takes a fresh one.
        salon.clients.append(demoNewClient(isNew(idClient) ? salon.newId() : idClient));
        // Points into clients, valid only until that list changes again; the fields below are
        // written through it.
        client = &salon.clients.last();
    }
    client->prenomClient = field(f, u"prenomClient"_s);
    client->nomClient = field(f, u"nomClient"_s);
    client->telMaison = field(f, u"telMaison"_s);
    client->telCell = field(f, u"telCell"_s);
    client->courriel = field(f, u"courriel"_s);
    client->adresseDep = field(f, u"adresseDep"_s);
    client->note = field(f, u"noteClient"_s);
    client->note2 = field(f, u"noteClient2"_s);
    client->note3 = field(f, u"noteClient3"_s);
    client->note4 = field(f, u"noteClient4"_s);
    return orEmpty(client->idClient);
}

// The animal as the editor posted it: a new one is added to its client.
QString saveAnimal(DemoSalon &salon, const DemoFields &f, const QString &idClient)
{
    const QString idAnimal = field(f, u"idAnimal"_s);
    AnimalInfo *animal = salon.animal(idAnimal);
    if (!animal) {
        // New animals start active, with reminders allowed and none to send.
        AnimalInfo fresh = AnimalInfo::empty();
        fresh.idAnimal = isNew(idAnimal) ? salon.newId() : idAnimal;
        fresh.actif = u"1"_s;
        fresh.rappelAutorise = u"1"_s;
        fresh.rappelAEnvoyer = u"0"_s;
        salon.animaux.append(fresh);
        animal = &salon.animaux.last();
    }
    animal->idClient = idClient;
    animal->nomAnimal = field(f, u"nomAnimal"_s);
    animal->note = field(f, u"noteAnimal"_s);
    animal->tarifExtra = field(f, u"tarifExtra"_s);
    animal->soinsTempsExtra = field(f, u"soinsTempsExtra"_s);
    animal->toiletteurPref = field(f, u"toiletteurPref"_s);
    animal->image1 = field(f, u"image1"_s);
    animal->image2 = field(f, u"image2"_s);
    // An unknown idRace leaves the breed, species and estimates as they were.
    if (const RaceInfo *race = salon.race(field(f, u"idRace"_s))) {
        animal->idRace = race->idRace;
        animal->nomRace = race->nomRaceFr;
        animal->idEspece = race->idEspece;
        animal->nomEspece = race->nomEspece;
        animal->tarifEstime = race->tarifExtra;
        animal->tempsEstime = race->tempsExtra;
    }
    return orEmpty(animal->idAnimal);
}

// "B;Bain;12.35;15~": code, description, amount and minutes of each extra.
void saveExtras(DemoSalon &salon, CaseHoraire &cell, const QString &list)
{
    QList<SoinsExtraInfo> extras;
    QStringList codes;
    QStringList descriptions;
    double montant = 0;
    int minutes = 0;
    // For example, "B;Bain;12.35;15~C;Coupe;5;10~" gives codes ";B;C;", descriptions "Bain,
    // Coupe", 17.35 through getMoneyFormat, and "25" minutes. An item with fewer than four parts
    // is skipped, and an amount that does not read counts as 0.
    for (const QString &item : list.split(u'~', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u';');
        if (parts.size() < 4)
            continue;
        SoinsExtraInfo e;
        e.idSoinsExtra = salon.newId();
        e.idCaseHoraire = cell.idCaseHoraire;
        e.codeSoinsExtra = parts.at(0);
        e.descSoinsExtra = parts.at(1);
        e.montantSoinsExtra = parts.at(2);
        e.dureeSoinsExtra = parts.at(3);
        extras << e;
        codes << parts.at(0);
        descriptions << parts.at(1);
        montant += strToDouble(parts.at(2)).value_or(0);
        minutes += parts.at(3).toInt();
    }
    // Replaces whatever was stored under this cell id, so an empty list clears its extras.
    salon.extras.insert(orEmpty(cell.idCaseHoraire), extras);
    // Codes are wrapped in ';' at both ends, or left empty when there are none.
    cell.codeSoinsExtras = codes.isEmpty() ? QString() : u";"_s + codes.join(u';') + u";"_s;
    cell.descSoinsExtras = descriptions.join(u", "_s);
    cell.montantExtras = extras.isEmpty() ? QString() : getMoneyFormat(montant);
    cell.dureeExtras = extras.isEmpty() ? QString() : QString::number(minutes);
}

// The appointment written into the calendar, or into the boarding for a
// boarding row: replaced when it exists, added otherwise, with its client
// and animal saved as posted. The reply's item 1 is the client's
// waiting-list entry.
HttpAnswer saveAppointment(DemoSalon &salon, const DemoFields &f)
{
    // The client goes first because the animal takes the client's id, and the cell below takes
    // both.
    const QString idClient = saveClient(salon, f);
    const QString idAnimal = saveAnimal(salon, f, idClient);

    const QString posted = field(f, u"idCaseHoraire"_s);
    CaseHoraire cell = emptyRecord<CaseHoraire>();
    // A posted id that is new or unknown gives a new cell of type 1 with status 1 and that
    // status's colour.
    if (const CaseHoraire *existing = isNew(posted) ? nullptr : salon.cell(posted)) {
        cell = *existing;
    } else {
        cell.typeCase = u"1"_s;
        cell.idCaseHoraire = salon.newId();
        cell.idStatut = u"1"_s;
        // If several statuses have id 1, the last one's colour is used.
        for (const StatutInfo &s : salon.statuses) {
            if (s.idStatut == u"1"_s)
                cell.couleur = s.couleur;
        }
    }
    const QString id = orEmpty(cell.idCaseHoraire);
    const QString idToiletteur = field(f, u"idToiletteur"_s);
    salon.placeOn(cell, field(f, u"dateJour"_s), field(f, u"hreDebut"_s).toDouble(), field(f, u"hreFin"_s).toDouble(),
                  idToiletteur);
    cell.idClient = idClient;
    cell.idAnimal = idAnimal;
    // The posted fields are merged into the cell's JSON and read back, so fromJson parses them
    // like any record. If the read fails, the cell keeps what it had.
    QJsonObject record = cell.toJson();
    for (const char *name : {"noteRDV", "prixFinal", "prixAvTx", "tauxTPS", "tauxTVQ", "borderColor", "tarifExtra",
                             "soinsTempsExtra", "proprioPresent", "codeDifficulte"})
        record.insert(QString::fromLatin1(name), field(f, QString::fromLatin1(name)));
    // The receipt id is set back after the round trip, so the cell keeps the one it had before.
    const std::optional<QString> recu = cell.idRecu;
    if (auto read = CaseHoraire::fromJson(record)) {
        cell = *read;
        cell.idRecu = recu;
    }
    cell.codeDegriffe = field(f, u"codeDeg"_s);
    if (const SoinsInfo *service = salon.service(field(f, u"idSoins"_s)))
        cell.codeSoins = service->codeSoins;
    saveExtras(salon, cell, field(f, u"listSoinsExtra"_s));
    salon.describe(cell);

    // A stay goes to the boarding timeline, an appointment to the calendar.
    salon.cells.removeIf([&id](const CaseHoraire &c) { return c.idCaseHoraire == id; });
    salon.pension.removeIf([&id](const CaseHoraire &c) { return c.idCaseHoraire == id; });
    (salon.isPension(idToiletteur) ? salon.pension : salon.cells).append(cell);
    salon.refreshAppointmentsOf(idClient);

    // With several waiting entries for the client, the last one's id is sent; "0" is sent when
    // there are none.
    QString idAttente = u"0"_s;
    for (const AttenteInfo &a : std::as_const(salon.attentes)) {
        if (a.idClient == idClient)
            idAttente = orEmpty(a.idAttente);
    }
    // The reply reads succes~waiting id~cell id~client id~animal id.
    return HttpAnswer::text(u"succes~%1~%2~%3~%4"_s.arg(idAttente, id, idClient, idAnimal));
}

// The services of the breed's species offered by that groomer, extras
// included (the editor's extra dialog offers their descriptions), services no
// longer offered left out. A service kept for some groomers names their
// codes; a boarding row is none of them and boards cats and dogs alike.
QList<SoinsInfo> servicesFor(const DemoSalon &salon, const QString &idRace, const QString &idToiletteur)
{
    const RaceInfo *race = salon.race(idRace);
    // A boarding row leaves groomer null, which skips the groomer filter below.
    const ToiletteurInfo *groomer = salon.isPension(idToiletteur) ? nullptr : salon.groomer(idToiletteur);
    // A service is kept for this groomer when its toiletteurs text holds "[code]", or when that
    // text is empty.
    const QString code = groomer ? u"["_s + orEmpty(groomer->codeToiletteur) + u"]"_s : QString();
    QList<SoinsInfo> found;
    for (const SoinsInfo &s : salon.soins) {
        if (s.nonUtilise == u"1"_s)
            continue;
        // An unknown race skips the species filter, so services of every species come back.
        if (race && s.idEspece != race->idEspece)
            continue;
        if (groomer && !orEmpty(s.toiletteurs).isEmpty() && !orEmpty(s.toiletteurs).contains(code))
            continue;
        found << s;
    }
    return found;
}

QList<TypeCaseInfo> slotKinds()
{
    // Negative ids name the kinds of slot; -99 is the day note.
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
HttpAnswer saveSlot(DemoSalon &salon, const DemoFields &f)
{
    const QString id = field(f, u"idCaseHoraire"_s);
    CaseHoraire *cell = isNew(id) ? nullptr : salon.cell(id);
    // A new or unknown id appends a blank cell with a fresh id.
    if (!cell) {
        salon.cells.append(demoBlankCell(QString(), salon.newId()));
        cell = &salon.cells.last();
    }
    cell->typeCase = field(f, u"typeCaseHoraire"_s);
    salon.placeOn(*cell, field(f, u"dateJour"_s), field(f, u"hreDebut"_s).toDouble(), field(f, u"hreFin"_s).toDouble(),
                  field(f, u"idToiletteur"_s));
    cell->noteRDV = field(f, u"noteRDV"_s);
    cell->borderColor = field(f, u"borderColor"_s);
    // Cleared, then set to the kind's text. A day note (-99) or an unknown kind gets no
    // description.
    cell->descFr = QString();
    for (const TypeCaseInfo &kind : slotKinds()) {
        if (kind.idTypeCase == cell->typeCase && cell->typeCase != u"-99"_s)
            cell->descFr = kind.typeCase;
    }
    return HttpAnswer::text(u"succes~"_s + orEmpty(cell->idCaseHoraire));
}

} // namespace

void addAppointmentEndpoints(const DemoAdd &add, DemoSalon &salon)
{
    // The handlers capture the salon by pointer, so the salon must outlive every handler
    // registered here.
    DemoSalon *s = &salon;
    // One handler serves three script names; an unknown id gives an empty list.
    const DemoHandler byId = [s](const DemoFields &f) {
        QList<CaseHoraire> found;
        if (const CaseHoraire *cell = s->cell(field(f, u"idCaseHoraire"_s)))
            found << *cell;
        return cellList(found);
    };
    add(u"getCaseHoraireByIdV2.php"_s, byId);
    add(u"getCaseHoraireById_V1.php"_s, byId);
    add(u"getCaseHoraireByIdV1.php"_s, byId);
    add(u"getAnimalFromClientV2.php"_s,
        [s](const DemoFields &f) { return jsonList(animalsWithNewRow(*s, field(f, u"idClient"_s))); });
    add(u"getSoinsByRaceToiletteur.php"_s, [s](const DemoFields &f) {
        return jsonList(servicesFor(*s, field(f, u"idRace"_s), field(f, u"idToiletteur"_s)));
    });
    add(u"updateFicheRDV_V8.php"_s, [s](const DemoFields &f) { return saveAppointment(*s, f); });
    add(u"getTypeCaseNA.php"_s, [](const DemoFields &) { return jsonList(slotKinds()); });
    add(u"updateCaseNA_V5.php"_s, [s](const DemoFields &f) { return saveSlot(*s, f); });
    // The editor asks for every client ("search" empty); a search keeps the
    // clients whose name holds it, accents and case aside.
    add(u"searchClient.php"_s, [s](const DemoFields &f) {
        // An empty search is contained in every name, so every client comes back.
        const QString search = removeAccent(field(f, u"search"_s)).toLower().trimmed();
        QList<ClientInfo> found;
        const QHash<QString, QString> animaux = s->animauxTexts();
        for (const ClientInfo &client : s->clients) {
            const QString name = orEmpty(client.prenomClient) + u' ' + orEmpty(client.nomClient);
            if (removeAccent(name).toLower().contains(search)) {
                found.append(client);
                // Each found client gets its animals' text, looked up by client id.
                found.last().animaux = animaux.value(orEmpty(client.idClient));
            }
        }
        return jsonList(found);
    });
    add(u"getClientById.php"_s, [s](const DemoFields &f) {
        QList<ClientInfo> found;
        if (const ClientInfo *client = std::as_const(*s).client(field(f, u"idClient"_s)))
            found << s->listedClient(*client);
        return jsonList(found);
    });
    add(u"getAttenteByIdV1.php"_s, [s](const DemoFields &f) {
        // Matches on idAttente, returning every entry with that id or an empty list.
        return jsonList(having(s->attentes, &AttenteInfo::idAttente, field(f, u"idAttente"_s)));
    });
    add(u"getSoinsExtra.php"_s,
        [s](const DemoFields &f) { return jsonList(s->extras.value(field(f, u"idCaseHoraire"_s))); });
}
