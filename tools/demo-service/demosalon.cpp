/*
 * Implements the demo salon's in-memory records and the helpers that keep their copies in step.
 * Lookups go through byId over the owning list and return a pointer into it, or null when nothing
 * matches; cells also search the boarding list, and groomers also search the boarding groomers.
 * Appointments, boarding stays, reminders and waiting-list entries hold copies of client, animal,
 * service and groomer fields. describe fills those copies from the current records, and
 * refreshAppointmentsOf applies it to one client's records after an edit.
 */
#include "demosalon.h"

#include <QJsonObject>

#include <algorithm>

QString DemoSalon::newId()
{
    // The counter is shared by all record kinds and is pre-incremented: with lastId at 41, the
    // next id is "42".
    return QString::number(++lastId);
}

ClientInfo *DemoSalon::client(const QString &idClient)
{
    return byId(clients, &ClientInfo::idClient, idClient);
}

const ClientInfo *DemoSalon::client(const QString &idClient) const
{
    return byId(clients, &ClientInfo::idClient, idClient);
}

AnimalInfo *DemoSalon::animal(const QString &idAnimal)
{
    return byId(animaux, &AnimalInfo::idAnimal, idAnimal);
}

const AnimalInfo *DemoSalon::animal(const QString &idAnimal) const
{
    return byId(animaux, &AnimalInfo::idAnimal, idAnimal);
}

const RaceInfo *DemoSalon::race(const QString &idRace) const
{
    return byId(races, &RaceInfo::idRace, idRace);
}

const SoinsInfo *DemoSalon::service(const QString &idSoins) const
{
    return byId(soins, &SoinsInfo::idSoins, idSoins);
}

const SoinsInfo *DemoSalon::serviceByCode(const QString &codeSoins) const
{
    return byId(soins, &SoinsInfo::codeSoins, codeSoins);
}

const ToiletteurInfo *DemoSalon::groomer(const QString &idToiletteur) const
{
    if (const ToiletteurInfo *g = byId(groomers, &ToiletteurInfo::idToiletteur, idToiletteur))
        return g;
    // Regular groomers are searched first, so an id present in both lists resolves to the regular
    // one.
    return byId(pensionGroomers, &ToiletteurInfo::idToiletteur, idToiletteur);
}

CaseHoraire *DemoSalon::cell(const QString &idCaseHoraire)
{
    if (CaseHoraire *c = byId(cells, &CaseHoraire::idCaseHoraire, idCaseHoraire))
        return c;
    return byId(pension, &CaseHoraire::idCaseHoraire, idCaseHoraire);
}

const CaseHoraire *DemoSalon::cell(const QString &idCaseHoraire) const
{
    // The non-const search is reused; it only reads.
    return const_cast<DemoSalon *>(this)->cell(idCaseHoraire);
}

bool DemoSalon::isPension(const QString &idToiletteur) const
{
    return byId(pensionGroomers, &ToiletteurInfo::idToiletteur, idToiletteur) != nullptr;
}

QList<AnimalInfo> DemoSalon::animalsOf(const QString &idClient) const
{
    QList<AnimalInfo> found;
    std::copy_if(animaux.cbegin(), animaux.cend(), std::back_inserter(found),
                 [&idClient](const AnimalInfo &a) { return a.idClient == idClient; });
    return found;
}

namespace {

QString animalNamed(const AnimalInfo &a)
{
    // With a breed name the animal reads "Rex (Caniche)", and without one just "Rex".
    return orEmpty(a.nomRace).isEmpty()
               ? orEmpty(a.nomAnimal)
               : orEmpty(a.nomAnimal) + QStringLiteral(" (") + orEmpty(a.nomRace) + QLatin1Char(')');
}

} // namespace

QString DemoSalon::animauxText(const QString &idClient) const
{
    QStringList names;
    for (const AnimalInfo &a : animaux) {
        if (a.idClient == idClient)
            names << animalNamed(a);
    }
    return names.join(QStringLiteral(", "));
}

QHash<QString, QString> DemoSalon::animauxTexts() const
{
    QHash<QString, QString> texts;
    for (const AnimalInfo &a : animaux) {
        // One pass groups all animals by owner and joins their names with ", "; animals with no
        // owner gather under the empty key.
        QString &text = texts[orEmpty(a.idClient)];
        text += (text.isEmpty() ? QString() : QStringLiteral(", ")) + animalNamed(a);
    }
    return texts;
}

ClientInfo DemoSalon::listedClient(const ClientInfo &c) const
{
    ClientInfo listed = c;
    listed.animaux = animauxText(orEmpty(c.idClient));
    return listed;
}

QList<AnimalClientInfo> DemoSalon::animalClients() const
{
    // Clients are indexed first, so each animal's owner is found in one hash lookup; animals whose
    // owner is missing give no row.
    QHash<QString, const ClientInfo *> byClient;
    for (const ClientInfo &c : clients)
        byClient.insert(orEmpty(c.idClient), &c);
    QList<AnimalClientInfo> rows;
    for (const AnimalInfo &a : animaux) {
        const ClientInfo *c = byClient.value(orEmpty(a.idClient));
        if (!c)
            continue;
        AnimalClientInfo row = emptyRecord<AnimalClientInfo>();
        row.idClient = c->idClient;
        row.prenomClient = c->prenomClient;
        row.nomClient = c->nomClient;
        // The cell phone is preferred, and the home phone is used when the cell phone is empty.
        row.tel = orEmpty(c->telCell).isEmpty() ? c->telMaison : c->telCell;
        row.telCell = c->telCell;
        row.courriel = c->courriel;
        row.adresseDep = c->adresseDep;
        row.noteClient = c->note;
        row.actif = c->actif;
        row.idAnimal = a.idAnimal;
        row.nomAnimal = a.nomAnimal;
        row.idRace = a.idRace;
        row.idEspece = a.idEspece;
        row.tarifEstime = a.tarifEstime;
        row.anniversaireAnimal = a.anniversaireAnimal;
        row.nomRace = a.nomRace;
        row.nomEspece = a.nomEspece;
        row.noteAnimal = a.note;
        row.toiletteurPref = a.toiletteurPref;
        row.tempsEstime = a.tempsEstime;
        rows << row;
    }
    return rows;
}

void DemoSalon::describe(CaseHoraire &c) const
{
    // Each block copies only when its lookup succeeds; otherwise the fields keep their earlier
    // values.
    if (const ClientInfo *cl = client(orEmpty(c.idClient))) {
        c.prenomClient = cl->prenomClient;
        c.nomClient = cl->nomClient;
        c.telCell = cl->telCell;
        c.telMaison = cl->telMaison;
        c.tel = orEmpty(cl->telCell).isEmpty() ? cl->telMaison : cl->telCell;
        c.courriel = cl->courriel;
        c.adresseDep = cl->adresseDep;
        c.noteClient = cl->note;
        c.noteClient2 = cl->note2;
        c.noteClient3 = cl->note3;
        c.noteClient4 = cl->note4;
    }
    if (const AnimalInfo *a = animal(orEmpty(c.idAnimal))) {
        c.nomAnimal = a->nomAnimal;
        c.nomFr = a->nomRace;
        c.idEspece = a->idEspece;
        c.noteAnimal = a->note;
        c.image1 = a->image1;
        c.image2 = a->image2;
    }
    // The service is matched by code, not id, so renaming a code must update the cell's code
    // before describe runs.
    if (const SoinsInfo *s = serviceByCode(orEmpty(c.codeSoins))) {
        c.idSoins = s->idSoins;
        c.codeDisplay = s->codeDisplay;
        c.descSoins = s->descSoins;
    }
    if (const ToiletteurInfo *g = groomer(orEmpty(c.idToiletteur))) {
        c.prenomToiletteur = g->prenomToiletteur;
        c.nomToiletteur = g->nomToiletteur;
        c.codeToiletteur = g->codeToiletteur;
    }
}

void DemoSalon::placeOn(CaseHoraire &c, const QString &dateJour, double debut, double fin,
                        const QString &idToiletteur) const
{
    // An unparseable dateJour gives an invalid QDate, whose year, month and day all read as 0.
    const QDate day = QDate::fromString(dateJour, Qt::ISODate);
    c.dateJour = dateJour;
    c.dateJourYear = QString::number(day.year());
    c.dateJourMonth = QString::number(day.month());
    c.dateJourDay = QString::number(day.day());
    // QString::number writes 14.5 as "14.5" and 14.0 as "14".
    c.hreDebut = QString::number(debut);
    c.hreFin = QString::number(fin);
    c.idToiletteur = idToiletteur;
    // The groomer fields are cleared first, so an unknown groomer leaves them blank instead of
    // keeping the previous groomer's.
    c.prenomToiletteur = QString();
    c.nomToiletteur = QString();
    c.codeToiletteur = QString();
    if (const ToiletteurInfo *g = groomer(idToiletteur)) {
        c.prenomToiletteur = g->prenomToiletteur;
        c.nomToiletteur = g->nomToiletteur;
        c.codeToiletteur = g->codeToiletteur;
    }
}

void DemoSalon::refreshAppointmentsOf(const QString &idClient)
{
    for (QList<CaseHoraire> *list : {&cells, &pension, &rappels}) {
        for (CaseHoraire &c : *list) {
            // An empty id is skipped, so records without a client are never rewritten together.
            if (c.idClient == idClient && !idClient.isEmpty())
                describe(c);
        }
    }
    for (AttenteInfo &a : attentes) {
        if (a.idClient == idClient && !idClient.isEmpty())
            describe(a);
    }
}

void DemoSalon::describe(AttenteInfo &a) const
{
    if (const ClientInfo *cl = client(orEmpty(a.idClient))) {
        a.prenomClient = cl->prenomClient;
        a.nomClient = cl->nomClient;
        a.telCell = cl->telCell;
        a.telMaison = cl->telMaison;
        a.tel = orEmpty(cl->telCell).isEmpty() ? cl->telMaison : cl->telCell;
        a.courriel = cl->courriel;
        // A waiting-list entry has no service fields to refresh, and the client's adresseDep goes
        // to adresse.
        a.adresse = cl->adresseDep;
        a.noteClient1 = cl->note;
        a.noteClient2 = cl->note2;
        a.noteClient3 = cl->note3;
        a.noteClient4 = cl->note4;
    }
    if (const AnimalInfo *an = animal(orEmpty(a.idAnimal))) {
        a.nomAnimal = an->nomAnimal;
        a.nomRace = an->nomRace;
    }
}

ClientInfo demoNewClient(const QString &idClient)
{
    // A new client starts active, accepting reminders, with a zero balance and disableWeb set to
    // "0".
    ClientInfo c = ClientInfo::empty();
    c.idClient = idClient;
    c.actif = QStringLiteral("1");
    c.rappelAutorise = QStringLiteral("1");
    c.balance = QStringLiteral("0.00");
    c.disableWeb = QStringLiteral("0");
    return c;
}

CaseHoraire demoBlankCell(const QString &typeCase, const QString &idCaseHoraire)
{
    CaseHoraire c = emptyRecord<CaseHoraire>();
    c.typeCase = typeCase;
    c.idCaseHoraire = idCaseHoraire;
    c.idStatut = QStringLiteral("1");
    c.couleur = QStringLiteral("#BDBDBD");
    c.prixFinal = QStringLiteral("0.00");
    c.prixAvTx = QStringLiteral("0.00");
    // The receipt is reset explicitly, so a new cell never starts with a receipt number.
    c.idRecu = std::nullopt;
    return c;
}

QJsonObject demoCellJson(const CaseHoraire &cell)
{
    QJsonObject object = cell.toJson();
    // The records never write their receipt number back: the service does.
    if (!orEmpty(cell.idRecu).isEmpty())
        object.insert(QStringLiteral("idRecu"), *cell.idRecu);
    return object;
}

void demoGiveReceipt(CaseHoraire &cell)
{
    // Only cells of typeCase "1" without a receipt get one, so a cell with id "17" gets "R17" and
    // later calls keep it.
    if (cell.typeCase == QLatin1String("1") && orEmpty(cell.idRecu).isEmpty())
        cell.idRecu = QStringLiteral("R") + orEmpty(cell.idCaseHoraire);
}
