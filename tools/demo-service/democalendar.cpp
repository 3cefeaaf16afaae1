#include "democalendar.h"

#include "demopicturestore.h"

#include "util/utils.h"

using namespace Qt::StringLiterals;

namespace {

struct Client
{
    const char *idClient;
    const char *prenom;
    const char *nom;
    const char *tel;
    const char *idAnimal;
    const char *animal;
    const char *race;
    const char *code;
};

const Client kClients[] = {
    {"301", "Julie", "Roy", "5145551234", "401", "Rex", "Caniche", "B"},
    {"302", "Marc", "Côté", "4505552345", "402", "Pistache", "Bichon maltais", "BC"},
    {"303", "Noémie", "Pelletier", "5145553456", "403", "Câline", "Shih Tzu", "T"},
    {"304", "Louis", "Morin", "4385554567", "404", "Moka", "Golden retriever", "B"},
    {"305", "Sophie", "Lavoie", "5145555678", "405", "Filou", "Schnauzer nain", "TC"},
    {"306", "Hugo", "Fortin", "4505556789", "406", "Nala", "Labrador", "B"},
    {"307", "Camille", "Gauthier", "5145557890", "407", "Biscuit", "Yorkshire", "T"},
};

struct Statut
{
    const char *id;
    const char *couleur;
};

// Registered, confirmation sent, confirmed, message left, arrived, finished.
const Statut kInscrit{"1", "#2196F3"};
const Statut kSmsEnvoye{"2", "#FF9800"};
const Statut kConfirme{"3", "#4CAF50"};
const Statut kMessage{"5", "#9C27B0"};
const Statut kArrive{"7", "#00BCD4"};
const Statut kTermine{"8", "#607D8B"};
const Statut kAnnule{"99", "#F44336"};

QString hours(double h) { return QString::number(h); }

// A cell with every field present, as the service sends them.
CaseHoraire baseCell(int id, const QString &typeCase, const QDate &day, double debut, double fin,
                     const ToiletteurInfo &groomer)
{
    CaseHoraire c = emptyRecord<CaseHoraire>();
    c.typeCase = typeCase;
    c.idCaseHoraire = QString::number(id);
    c.idStatut = u"1"_s;
    c.dateJour = day.toString(Qt::ISODate);
    c.dateJourYear = QString::number(day.year());
    c.dateJourMonth = QString::number(day.month());
    c.dateJourDay = QString::number(day.day());
    c.hreDebut = hours(debut);
    c.hreFin = hours(fin);
    c.prenomToiletteur = groomer.prenomToiletteur;
    c.nomToiletteur = groomer.nomToiletteur;
    c.idToiletteur = groomer.idToiletteur;
    c.codeToiletteur = groomer.codeToiletteur;
    c.couleur = u"#BDBDBD"_s;
    c.prixFinal = u"0.00"_s;
    c.prixAvTx = u"0.00"_s;
    return c;
}

CaseHoraire appointment(int id, const QDate &day, double debut, double fin,
                        const ToiletteurInfo &groomer, const Client &client, const Statut &statut,
                        double prix)
{
    CaseHoraire c = baseCell(id, u"1"_s, day, debut, fin, groomer);
    c.idClient = QString::fromUtf8(client.idClient);
    c.prenomClient = QString::fromUtf8(client.prenom);
    c.nomClient = QString::fromUtf8(client.nom);
    c.idAnimal = QString::fromUtf8(client.idAnimal);
    c.image1 = DemoPictureStore::pictureName(QString::fromUtf8(client.idAnimal));
    c.nomAnimal = QString::fromUtf8(client.animal);
    c.nomFr = QString::fromUtf8(client.race);
    c.tel = QString::fromUtf8(client.tel);
    c.telCell = QString::fromUtf8(client.tel);
    c.codeSoins = QString::fromUtf8(client.code);
    c.codeDisplay = c.codeSoins;
    c.descSoins = u"Toilettage complet"_s;
    c.idStatut = QString::fromUtf8(statut.id);
    c.couleur = QString::fromUtf8(statut.couleur);
    c.tauxTPS = u"0.05"_s;
    c.tauxTVQ = u"0.09975"_s;
    c.prixFinal = getMoneyFormat(prix);
    c.prixAvTx = getMoneyFormat(calculateApresTaxes(getMoneyFormat(prix), u"0.05"_s, u"0.09975"_s)
                                    .value_or(prix));
    return c;
}

CaseHoraire block(int id, const QString &typeCase, const QDate &day, double debut, double fin,
                  const ToiletteurInfo &groomer, const QString &descFr)
{
    CaseHoraire c = baseCell(id, typeCase, day, debut, fin, groomer);
    c.descFr = descFr;
    return c;
}

// The second animal of the clients who bring two at once, by groomer.
const char *const kSecondAnimals[][3] = {{"408", "Praline", "Caniche toy"},
                                         {"409", "Pixel", "Chihuahua"},
                                         {"410", "Réglisse", "Teckel"}};

const Client &groupOwner(qsizetype g)
{
    return kClients[(2 + 2 * g) % std::size(kClients)];
}

Client secondAnimalOf(qsizetype g)
{
    Client second = groupOwner(g);
    second.idAnimal = kSecondAnimals[g % 3][0];
    second.animal = kSecondAnimals[g % 3][1];
    second.race = kSecondAnimals[g % 3][2];
    second.code = "T";
    return second;
}

AnimalClientInfo animalClient(const Client &c)
{
    AnimalClientInfo a = emptyRecord<AnimalClientInfo>();
    a.idClient = QString::fromUtf8(c.idClient);
    a.prenomClient = QString::fromUtf8(c.prenom);
    a.nomClient = QString::fromUtf8(c.nom);
    a.tel = QString::fromUtf8(c.tel);
    a.telCell = QString::fromUtf8(c.tel);
    a.actif = u"1"_s;
    a.idAnimal = QString::fromUtf8(c.idAnimal);
    a.nomAnimal = QString::fromUtf8(c.animal);
    a.nomRace = QString::fromUtf8(c.race);
    a.nomEspece = u"Chien"_s;
    a.tempsEstime = u"1.5"_s;
    return a;
}

} // namespace

QList<AnimalClientInfo> demoAnimalClients()
{
    QList<AnimalClientInfo> list;
    for (const Client &c : kClients)
        list << animalClient(c);
    for (qsizetype g = 0; g < 3; ++g)
        list << animalClient(secondAnimalOf(g));
    list[0].noteClient = u"Préfère les rendez-vous du matin"_s;
    list[0].toiletteurPref = u"Émilie"_s;
    list[0].courriel = u"julie.roy@exemple.ca"_s;
    list[0].adresseDep = u"4321, rue Fabre, Montréal"_s;
    list[2].noteAnimal = u"Nerveuse au séchoir"_s;
    return list;
}

QList<CaseHoraire> demoCalendarCells(const QDate &today, const QList<ToiletteurInfo> &groomers)
{
    QList<CaseHoraire> cells;
    int id = 5001;
    const QDate sunday = today.addDays(-(today.dayOfWeek() % 7));
    // The groups and cancellations fall on a day the salon works, in the week
    // shown: today, or on a weekend the nearest weekday of its week.
    const QDate workDay = today.dayOfWeek() == 7   ? today.addDays(1)
                          : today.dayOfWeek() == 6 ? today.addDays(-1)
                                                   : today;
    const double starts[] = {8.5, 10.5, 13.5, 15.5};
    const double lengths[] = {1.5, 1.0, 1.5, 1.0};
    // The weekdays of the week before, this week and the week after.
    for (int d = -6; d <= 12; ++d) {
        const QDate day = sunday.addDays(d);
        if (day.dayOfWeek() >= 6)
            continue;
        const int n = d + 7; // no negative remainders below
        for (qsizetype g = 0; g < groomers.size(); ++g) {
            const ToiletteurInfo &groomer = groomers[g];
            cells << block(id++, u"-1"_s, day, 0, 8, groomer, u"Ouverture"_s);
            cells << block(id++, u"-2"_s, day, 17, 24, groomer, u"Fermeture"_s);
            cells << block(id++, u"-3"_s, day, 12, 13, groomer, u"Dîner"_s);
            for (int slot = 0; slot < 4; ++slot) {
                // That day every groomer sees a client with two animals at 13:30.
                if (day == workDay && slot == 2)
                    continue;
                // A free slot now and then.
                if ((n + int(g) + slot) % 5 == 0)
                    continue;
                const Client &client = kClients[(n * 3 + g * 2 + slot) % std::size(kClients)];
                Statut statut = kInscrit;
                if (day < today)
                    statut = kTermine;
                else if (day == today)
                    statut = slot == 0 ? kArrive : kConfirme;
                else
                    statut = (n + slot) % 3 == 0 ? kSmsEnvoye : (slot == 3 ? kMessage : kInscrit);
                cells << appointment(id++, day, starts[slot], starts[slot] + lengths[slot], groomer,
                                     client, statut, 45 + 5 * ((n + slot) % 6));
            }
        }
    }
    for (qsizetype g = 0; g < groomers.size(); ++g) {
        const Client &owner = groupOwner(g);
        const Client second = secondAnimalOf(g);
        cells << appointment(id++, workDay, 13.5, 15, groomers[g], owner, kInscrit, 55);
        cells << appointment(id++, workDay, 13.5, 14.5, groomers[g], second, kConfirme, 40);
        CaseHoraire annule = appointment(id++, workDay, 10.5, 11.5, groomers[g],
                                         kClients[(5 + g) % std::size(kClients)], kAnnule, 50);
        annule.noteRDV = u"Client malade"_s;
        cells << annule;
    }
    // One note for the day: under "Tous" it shows in every column.
    if (!groomers.isEmpty()) {
        CaseHoraire note = block(id++, u"-99"_s, today, 0, 24, groomers[0], QString());
        note.noteRDV = u"Arrivée à 9 h, rendez-vous chez le vétérinaire"_s;
        note.couleur = u"#DEC742"_s;
        cells << note;
    }
    return cells;
}

QList<CaseHoraire> demoRappels(const QDate &today)
{
    ToiletteurInfo anyone;
    anyone.idToiletteur = u"11"_s;
    anyone.prenomToiletteur = u"Émilie"_s;
    CaseHoraire vaccin = appointment(6001, today.addDays(2), 14, 14.5, anyone, kClients[0], kInscrit, 0);
    vaccin.typeCase = u"-98"_s;
    vaccin.descFr = u"Rappel vaccin"_s;
    vaccin.couleur = u"#FFC107"_s;
    CaseHoraire toilettage =
        appointment(6002, today.addDays(5), 10, 10.5, anyone, kClients[3], kInscrit, 0);
    toilettage.typeCase = u"-98"_s;
    toilettage.descFr = u"Rappel toilettage"_s;
    toilettage.couleur = u"#FFC107"_s;
    return {vaccin, toilettage};
}

QList<ToiletteurInfo> demoPensionGroomers()
{
    QList<ToiletteurInfo> list;
    for (const auto &[id, prenom] : {std::pair{"21", "Chenil"}, std::pair{"22", "Chatterie"}}) {
        ToiletteurInfo t = emptyRecord<ToiletteurInfo>();
        t.idToiletteur = QString::fromUtf8(id);
        t.prenomToiletteur = QString::fromUtf8(prenom);
        t.nomToiletteur = u"pension"_s;
        t.actif = u"1"_s;
        t.idSalon = u"demo"_s;
        list << t;
    }
    return list;
}

QList<CaseHoraire> demoPensionCells(const QDate &today)
{
    const QList<ToiletteurInfo> rows = demoPensionGroomers();
    // Three days: from yesterday 14:00 to tomorrow 14:00.
    CaseHoraire longue = appointment(7001, today.addDays(-1), 14, 14 + 48, rows[0], kClients[3], kConfirme, 120);
    CaseHoraire courte = appointment(7002, today.addDays(1), 9, 17, rows[1], kClients[6], kInscrit, 35);
    CaseHoraire annulee = appointment(7003, today.addDays(3), 10, 34, rows[0], kClients[1], kAnnule, 60);
    return {longue, courte, annulee};
}
