/*
 * Builds the small hand-written demo salon returned by DemoSalon::sample, and also the statuses,
 * settings and saved queries that every demo salon shares. sample fills in the salon's identity,
 * groomers, settings and statuses, then calls the anonymous-namespace builders in a fixed order:
 * records, people, calendar, extras, waiting list, templates, expenses. Each builder reads what
 * the earlier ones put in the salon, such as groomers, breeds, services, statuses and cells, so
 * changing that order changes or breaks the result. Every appointment, reminder and stay comes
 * from appointment(), which places, colours, prices and describes the cell and gives it a receipt.
 */
#include "demosalon.h"

#include "demomessaging.h"
#include "demopicturestore.h"

#include "util/utils.h"

using namespace Qt::StringLiterals;

// The small salon of scripts/run, written by hand: three groomers and two
// boarding rows; clients with the cases each screen needs (an inactive one,
// one entered twice, one known only from the waiting list, three who bring
// two animals); a breed and a service no one uses; three weeks of calendar
// around today with groups, cancellations, receipts and extras; a boarding
// stay over three days and a cancelled one; waiting-list entries, one of
// which moves an appointment; templates, expenses (one with its receipt's
// picture) and saved queries.

namespace {

// A working groomer, available on the web. The short code is made from the first two letters of
// the first name: "Émilie" gives "ÉM" and "Chloé" gives "CH".
ToiletteurInfo makeGroomer(const QString &id, const QString &prenom, const QString &nom, const QString &cell,
                       const QString &courriel)
{
    ToiletteurInfo t;
    t.idToiletteur = id;
    t.prenomToiletteur = prenom;
    t.nomToiletteur = nom;
    t.telMaison = QString();
    t.telCell = cell;
    t.courriel = courriel;
    t.blocHoraire = u"0"_s;
    t.actif = u"1"_s;
    t.idSalon = u"demo"_s;
    t.Tailles = QString();
    // These codes are what addRecords writes into the cat service's groomer list, so renaming a
    // groomer changes that list too.
    t.codeToiletteur = prenom.left(2).toUpper();
    t.codeSoinsToiletteur = QString();
    t.dispoWebToiletteur = u"1"_s;
    return t;
}

// A boarding timeline row. It starts from an empty record and fills in only its id, its name, the
// text "pension", its active flag and the salon.
ToiletteurInfo pensionRow(const QString &id, const QString &prenom)
{
    ToiletteurInfo t = emptyRecord<ToiletteurInfo>();
    t.idToiletteur = id;
    t.prenomToiletteur = prenom;
    t.nomToiletteur = u"pension"_s;
    t.actif = u"1"_s;
    t.idSalon = u"demo"_s;
    return t;
}

// One appointment status. `ordre` sets its place in the list, and `couleur` is the colour that
// colourOf hands to appointments with this status.
StatutInfo statut(const QString &id, const QString &texte, const QString &couleur, const QString &descCouleur,
                  const QString &ordre)
{
    StatutInfo s;
    s.idStatut = id;
    s.statut = texte;
    s.couleur = couleur;
    s.descCouleur = descCouleur;
    s.ordre = ordre;
    return s;
}

// Settings shared by every demo salon, which demoSettings returns. The tax rates given here are
// the same literals that appointment() writes into each cell.
ParamAppInfo salonSettings(const QString &salonName)
{
    ParamAppInfo p;
    p.heureRappel = u"10:00"_s;
    p.noTPS = u"123456789 RT0001"_s;
    p.tauxNegTPS = u"0"_s;
    p.noTVQ = u"1234567890 TQ0001"_s;
    p.tauxNegTVQ = u"0"_s;
    p.nomSalon = salonName;
    p.urlRdv = QString();
    p.nbJourRetroAndro = u"45"_s;
    p.nbJourRetroWin = u"45"_s;
    p.afficherAdresse = u"1"_s;
    p.noTVH = QString();
    p.msgRappel = u"Bonjour vPrenomClient, rappel du toilettage de vNomAnimal "
                  "(vSoins) chez vNomSalon. Répondez OUI pour confirmer."_s;
    p.msgTermine = u"vNomAnimal est prêt(e) ! Vous pouvez venir le chercher chez vNomSalon."_s;
    p.msgConfirmation = u"vNomSalon : rendez-vous de vNomAnimal le vRDV."_s;
    p.msgLegende = QString();
    p.tauxTVH = u"0"_s;
    p.tauxTPS = u"0.05"_s;
    p.tauxTVQ = u"0.09975"_s;
    p.hreOuverture = u"09:00"_s;
    p.hreFermeture = u"17:00"_s;
    p.htmlListRdv = demoHtmlListRdv();
    p.urlLogo = QString();
    p.adresseInitiale = u"1234, rue Saint-Denis, Montréal, QC H2X 3K8"_s;
    p.labelNote1 = u"Comportement"_s;
    p.labelNote2 = u"Santé"_s;
    p.labelNote3 = u"Coupe habituelle"_s;
    p.labelNote4 = u"Divers"_s;
    p.password = u"1234"_s;
    p.idkey = u"DEMO-FACT"_s;
    p.token = u"demo-jeton"_s;
    p.htmlRecu = demoHtmlRecu();
    p.borderBlack = u"Mord"_s;
    p.borderRed = u"Agressif"_s;
    p.borderYellow = u"Nerveux"_s;
    p.borderOrange = u"Premier toilettage"_s;
    p.borderTurquoise = u"Chiot"_s;
    p.borderGreen = u"Client fidèle"_s;
    p.borderBlue = u"Paiement en attente"_s;
    p.msg1 = u"Bonjour, vNomSalon a un message pour le rendez-vous de vNomAnimal le vRDV."_s;
    p.msg2 = u"vNomSalon : merci de nous rappeler au sujet de vNomAnimal."_s;
    p.htmlRDV = demoHtmlRdv();
    p.rdvCondition = u"Toute annulation doit être faite 24 heures à l'avance."_s;
    p.idSalon = u"demo"_s;
    p.telSalon = u"5145550100"_s;
    p.nomDb = u"demo"_s;
    p.googleBusiness = QString();
    p.facebookId = QString();
    p.clickCancel = u"0"_s;
    p.paypalId = QString();
    p.noteRedir = u"Stationnement gratuit à l&apos;arrière."_s;
    return p;
}

// The species, size classes, breeds and services (with their breed links).
void addRecords(DemoSalon &salon)
{
    // A species from UTF-8 literals. The tailles and services below pick species by index into
    // `especes`, so this list has to be filled first.
    const auto espece = [](const char *id, const char *nom) {
        EspeceInfo e;
        e.idEspece = QString::fromUtf8(id);
        e.nomEspece = QString::fromUtf8(nom);
        return e;
    };
    salon.especes = {espece("1", "Chien"), espece("2", "Chat")};
    // `espece` is a 0-based index into `especes`, so "Chat poil court" with 1 gets the id "2" and
    // the name "Chat".
    const auto taille = [&salon](const char *id, const char *nom, const char *code, int espece) {
        TailleInfo t;
        t.idTaille = QString::fromUtf8(id);
        t.taille = QString::fromUtf8(nom);
        t.codeTaille = QString::fromUtf8(code);
        t.idEspece = salon.especes.at(espece).idEspece;
        t.espece = salon.especes.at(espece).nomEspece;
        return t;
    };
    salon.tailles = {taille("1", "Petit chien", "P", 0), taille("2", "Moyen chien", "M", 0),
                     taille("3", "Grand chien", "G", 0), taille("4", "Chat poil court", "C", 1),
                     taille("5", "Chat poil long", "L", 1)};

    // One breed row. `taille` is a 1-based index into `tailles`, `temps` and `tarif` are the
    // breed's extra time and price, and `soins` lists the codes of the services allowed for it,
    // each in brackets.
    struct Race
    {
        const char *id;
        const char *nom;
        int taille;
        const char *temps;
        const char *tarif;
        const char *actif;
        const char *soins;
    };
    // The Bouvier bernois is the breed no one uses.
    const Race kRaces[] = {
        {"1", "Bichon maltais", 1, "0.25", "5.00", "1", "[BC][CC]"},
        {"2", "Caniche", 2, "0.5", "10.00", "1", "[BS][CC]"},
        {"3", "Caniche toy", 1, "0.25", "5.00", "1", "[BC][CC]"},
        {"4", "Chat", 4, "0", "0.00", "1", "[TC][GC]"},
        {"5", "Chihuahua", 1, "0", "0.00", "1", "[BS]"},
        {"6", "Golden retriever", 3, "0.75", "20.00", "1", "[BS][GR]"},
        {"7", "Labrador", 3, "0.5", "15.00", "1", "[BS]"},
        {"8", "Schnauzer nain", 1, "0.25", "5.00", "1", "[CC][GR]"},
        {"9", "Shih Tzu", 1, "0.25", "5.00", "1", "[CC]"},
        {"10", "Teckel", 1, "0", "0.00", "1", "[BS][GR]"},
        {"11", "Yorkshire", 1, "0", "0.00", "1", "[BC][CC]"},
        {"12", "Caniche nain", 1, "0.5", "10.00", "1", "[BS][CC]"},
        {"13", "Berger allemand", 3, "1.5", "25.00", "1", "[BS][CC][GR]"},
        {"14", "Persan", 5, "0.25", "5.00", "1", "[TC]"},
        {"15", "Bouvier bernois", 3, "1.25", "25.00", "0", "[BS]"},
    };
    // Each breed copies its size class's id, name and code, plus the size's species, so no
    // separate species column is needed.
    for (const Race &r : kRaces) {
        // Caniche has taille 2, which is tailles[1] "Moyen chien", code "M", species "Chien".
        const TailleInfo &t = salon.tailles.at(r.taille - 1);
        RaceInfo race;
        race.idRace = QString::fromUtf8(r.id);
        race.nomRaceFr = QString::fromUtf8(r.nom);
        race.nomRaceEn = race.nomRaceFr;
        race.idTaille = t.idTaille;
        race.nomTaille = t.taille;
        race.codeTaille = t.codeTaille;
        race.idEspece = t.idEspece;
        race.nomEspece = t.espece;
        race.tempsExtra = QString::fromUtf8(r.temps);
        race.tarifExtra = QString::fromUtf8(r.tarif);
        race.actif = QString::fromUtf8(r.actif);
        race.soins = QString::fromUtf8(r.soins);
        salon.races << race;
    }

    // One service. `espece` is a 0-based species index. `temps` is in hours and `tarif` is the
    // price. `isExtra` marks add-ons, and `parents` lists the codes of the services an extra may
    // join.
    struct Soin
    {
        const char *id;
        const char *code;
        const char *desc;
        int espece;
        const char *temps;
        const char *tarif;
        const char *nonUtilise;
        const char *isExtra;
        const char *parents;
    };
    // The claw trim is the service no one uses; the teeth and ears are the
    // extras of the demo's appointments.
    const Soin kSoins[] = {
        {"7", "BS", "Bain et séchage", 0, "1", "45", "0", "0", ""},
        {"3", "CC", "Coupe complète", 0, "2", "75", "0", "0", ""},
        {"9", "TC", "Toilettage chat", 1, "1.5", "65", "0", "0", ""},
        {"12", "GR", "Coupe de griffes", 0, "0.25", "15", "1", "1", "[BS][CC]"},
        {"14", "GC", "Griffes chat", 1, "0.25", "15", "0", "1", "[TC]"},
        {"16", "BC", "Bain et coupe", 0, "1.5", "60", "0", "0", ""},
        {"17", "BD", "Brossage des dents", 0, "0.25", "12", "0", "1", "[BS][BC][CC]"},
        {"18", "OR", "Nettoyage des oreilles", 0, "0.25", "10", "0", "1", "[BS][BC][CC]"},
    };
    // The services keep the order of kSoins, so soins[2] is always "TC", Toilettage chat, which
    // the loop below changes.
    for (const Soin &s : kSoins) {
        SoinsInfo service = emptyRecord<SoinsInfo>();
        service.idSoins = QString::fromUtf8(s.id);
        service.codeSoins = QString::fromUtf8(s.code);
        service.codeDisplay = service.codeSoins;
        service.descSoins = QString::fromUtf8(s.desc);
        service.descSoinsWeb = service.descSoins;
        service.idEspece = salon.especes.at(s.espece).idEspece;
        service.nomEspece = salon.especes.at(s.espece).nomEspece;
        service.soinsTempsExtra = QString::fromUtf8(s.temps);
        service.tarifExtra = QString::fromUtf8(s.tarif);
        service.nonUtilise = QString::fromUtf8(s.nonUtilise);
        service.tarifAbsolu = u"0"_s;
        service.tempsAbsolu = u"0"_s;
        service.dispoWeb = u"1"_s;
        service.allRaces = u"0"_s;
        service.isExtra = QString::fromUtf8(s.isExtra);
        service.idSoinsParent = QString::fromUtf8(s.parents);
        service.toiletteurs = QString();
        salon.soins << service;
    }
    // The cats' grooming is for the first and the third groomer only, who
    // have the salon's cats in their calendars and waiting list.
    for (int i : {0, 2}) {
        if (i < salon.groomers.size())
            salon.soins[2].toiletteurs = orEmpty(salon.soins[2].toiletteurs) + u'['
                                         + orEmpty(salon.groomers.at(i).codeToiletteur) + u']';
    }
    // The cat service is open to every breed, not only the breeds whose `soins` list "[TC]".
    salon.soins[2].allRaces = u"1"_s;
}

// One client row. `notes` fills note to note4 in order, and `actif` "0" marks the inactive client.
struct Person
{
    const char *id;
    const char *prenom;
    const char *nom;
    const char *cell;
    const char *maison;
    const char *adresse;
    const char *actif;
    const char *notes[4];
};

// The clients: the waiting list's and the lists' first, then the calendar's.
const Person kPeople[] = {
    {"101", "Julie", "Tremblay", "4505550101", "5145551234", "4321, avenue du Parc, Montréal", "1",
     {"", "", "", ""}},
    {"102", "Marc", "Gagnon", "5145550202", "", "1550, rue Jarry Est, Montréal, QC H2E 1B1", "1", {"", "", "", ""}},
    {"103", "Émilie", "Côté", "4385550303", "", "88, rue Ontario Est, Montréal", "1", {"", "", "", ""}},
    {"104", "Louise", "Bouchard", "5145550404", "", "", "0", {"", "", "", ""}},
    // The same person entered twice: the one to merge into the first.
    {"105", "Julie", "Tremblay", "5145551234", "", "", "1", {"", "", "", ""}},
    // Known only from the client list: no appointment yet.
    {"106", "Geneviève", "Bélanger", "5145550401", "", "12, rue des Érables, Laval, QC H7N 2K5", "1",
     {"Préfère les matins", "", "", ""}},
    {"301", "Julie", "Roy", "5145553010", "5145550301", "4521, rue Fabre, Montréal, QC H2J 3V6", "1",
     {"Préfère les rendez-vous du matin", "", "Coupe d'été", ""}},
    {"302", "Marc", "Côté", "4505552345", "", "88, boulevard Taschereau, Longueuil, QC J4K 2V3", "1",
     {"", "Allergique au shampoing à l'avoine", "", "Paie comptant"}},
    {"303", "Noémie", "Pelletier", "5145553456", "", "1200, avenue Laurier Est, Montréal, QC H2J 1H2", "1",
     {"Chien craintif, parler doucement", "", "Tonte courte", ""}},
    {"304", "Louis", "Morin", "4385554567", "4505550304", "35, rue Principale, Laval, QC H7X 1A1", "1",
     {"", "", "", ""}},
    {"305", "Sophie", "Lavoie", "5145555678", "", "610, rue Sherbrooke Ouest, Montréal, QC H3A 1E4", "1",
     {"Arrive souvent en avance", "Cardiaque: séances courtes", "", ""}},
    {"306", "Hugo", "Fortin", "4505556789", "", "17, chemin du Lac, Saint-Sauveur, QC J0R 1R0", "1",
     {"", "", "", ""}},
    {"307", "Camille", "Gauthier", "5145557890", "", "2250, rue Beaubien Est, Montréal, QC H2G 1N2", "1",
     {"", "", "Coupe nounours", ""}},
};

// One animal row. `race` is a 1-based index into `races`, `client` is its owner's id, and
// `picture` decides whether image1 names a file in the picture store.
struct Pet
{
    const char *id;
    const char *client;
    const char *nom;
    int race;
    const char *tarifExtra;
    const char *tempsExtra;
    const char *note;
    const char *anniversaire;
    bool picture;
};

// The calendar's animals have their pictures in the picture store.
const Pet kPets[] = {
    {"401", "301", "Rex", 2, "0", "0", "Nerveux au séchoir", "2019-04-12", true},
    {"402", "302", "Pistache", 1, "5", "0.25", "", "", true},
    {"403", "303", "Câline", 9, "0", "0", "Mord si on touche les pattes", "2021-09-30", true},
    {"404", "304", "Moka", 6, "10", "0.5", "", "", true},
    {"405", "305", "Filou", 8, "0", "0", "", "2020-01-05", true},
    {"406", "306", "Nala", 7, "0", "0", "", "", true},
    {"407", "307", "Biscuit", 11, "2.5", "0", "", "2022-06-18", true},
    {"201", "101", "Pistache", 12, "0", "0", "", "", false},
    {"202", "102", "Moka", 13, "5", "0.25", "Grand chien calme", "", false},
    {"203", "103", "Câline", 14, "0", "0", "", "2018-11-02", false},
    {"204", "104", "Gaston", 2, "0", "0", "", "", false},
    {"205", "105", "Pistache", 12, "0", "0", "", "", false},
    {"206", "106", "Biscuit", 12, "5.00", "0.25", "Craint le séchoir", "", false},
    // The second animal of the clients who bring two at once.
    {"408", "303", "Praline", 3, "0", "0", "", "", true},
    {"409", "305", "Pixel", 5, "0", "0", "", "", true},
    {"410", "307", "Réglisse", 10, "0", "0", "", "", true},
};

// Needs the breeds from addRecords and the groomers, so it runs after both. Clients come first in
// kPeople order, then animals in kPets order. animalsOf relies on that order.
void addPeople(DemoSalon &salon)
{
    for (const Person &p : kPeople) {
        ClientInfo c = demoNewClient(QString::fromUtf8(p.id));
        c.prenomClient = QString::fromUtf8(p.prenom);
        c.nomClient = QString::fromUtf8(p.nom);
        c.telCell = QString::fromUtf8(p.cell);
        c.telMaison = QString::fromUtf8(p.maison);
        c.adresseDep = QString::fromUtf8(p.adresse);
        c.actif = QString::fromUtf8(p.actif);
        c.note = QString::fromUtf8(p.notes[0]);
        c.note2 = QString::fromUtf8(p.notes[1]);
        c.note3 = QString::fromUtf8(p.notes[2]);
        c.note4 = QString::fromUtf8(p.notes[3]);
        // Those with a phone and an address write too.
        if (!c.adresseDep->isEmpty())
            c.courriel = removeAccent(c.prenomClient->toLower() + u'.' + c.nomClient->toLower()).remove(u' ')
                         + u"@exemple.ca"_s;
        salon.clients << c;
    }
    for (const Pet &p : kPets) {
        // Rex has race 2, which is races[1] Caniche, so his species is Chien.
        const RaceInfo &race = salon.races.at(p.race - 1);
        AnimalInfo a = AnimalInfo::empty();
        a.idAnimal = QString::fromUtf8(p.id);
        a.idClient = QString::fromUtf8(p.client);
        a.nomAnimal = QString::fromUtf8(p.nom);
        a.idRace = race.idRace;
        a.nomRace = race.nomRaceFr;
        a.idEspece = race.idEspece;
        a.nomEspece = race.nomEspece;
        a.tarifExtra = QString::fromUtf8(p.tarifExtra);
        a.soinsTempsExtra = QString::fromUtf8(p.tempsExtra);
        // The estimate is the breed's extra price and time. The animal's own tarifExtra and
        // soinsTempsExtra come from its own row.
        a.tarifEstime = race.tarifExtra;
        a.tempsEstime = race.tempsExtra;
        a.note = QString::fromUtf8(p.note);
        a.anniversaireAnimal = QString::fromUtf8(p.anniversaire);
        // Every animal prefers the first groomer, by first name. With no groomers the preference
        // stays empty.
        a.toiletteurPref = salon.groomers.isEmpty() ? QString() : orEmpty(salon.groomers.first().prenomToiletteur);
        a.actif = u"1"_s;
        a.rappelAutorise = u"1"_s;
        a.rappelAEnvoyer = u"0"_s;
        a.dateRappel = QString();
        // The file name comes from the animal's id, so only the calendar's animals, 401 to 410,
        // show a picture.
        if (p.picture)
            a.image1 = DemoPictureStore::pictureName(*a.idAnimal);
        salon.animaux << a;
    }
}

// The calendar's seven clients with their first animal and usual service.
struct Regular
{
    const char *idClient;
    const char *idAnimal;
    const char *code;
};
// The calendar picks a row with index arithmetic modulo the size of this array, so adding or
// removing a row shuffles the whole calendar.
const Regular kRegulars[] = {{"301", "401", "BS"}, {"302", "402", "BC"}, {"303", "403", "CC"}, {"304", "404", "BS"},
                             {"305", "405", "CC"}, {"306", "406", "BS"}, {"307", "407", "BC"}};
// The second animal of the clients who bring two, by groomer.
const Regular kSeconds[] = {{"303", "408", "BC"}, {"305", "409", "BS"}, {"307", "410", "BS"}};

// Ids of the statuses in demoStatuses: registered, text sent, confirmed, message left, arrived,
// finished and cancelled.
const char *const kInscrit = "1";
const char *const kSmsEnvoye = "2";
const char *const kConfirme = "3";
const char *const kMessage = "5";
const char *const kArrive = "7";
const char *const kTermine = "8";
const char *const kAnnule = "99";

// A blank cell with a numeric id, placed on one groomer's row for that ISO day from debut to fin,
// in hours.
CaseHoraire baseCell(const DemoSalon &salon, int id, const QString &typeCase, const QDate &day, double debut,
                     double fin, const QString &idToiletteur)
{
    CaseHoraire c = demoBlankCell(typeCase, QString::number(id));
    salon.placeOn(c, day.toString(Qt::ISODate), debut, fin, idToiletteur);
    return c;
}

// Looks up the status colour. An unknown status, or an empty status list, gives "#2196F3", the
// same colour as status 1. That is why sample sets the statuses before the calendar.
QString colourOf(const DemoSalon &salon, const QString &idStatut)
{
    for (const StatutInfo &s : salon.statuses) {
        if (s.idStatut == idStatut)
            return orEmpty(s.couleur);
    }
    return u"#2196F3"_s;
}

// Builds one calendar appointment: place, client, animal, service code, status colour, tax rates
// and price. It then describes the cell last, so the client, animal, service and groomer texts
// come from the ids set just above.
CaseHoraire appointment(const DemoSalon &salon, int id, const QDate &day, double debut, double fin,
                        const QString &idToiletteur, const Regular &who, const char *idStatut, double prix)
{
    CaseHoraire c = baseCell(salon, id, u"1"_s, day, debut, fin, idToiletteur);
    c.idClient = QString::fromUtf8(who.idClient);
    c.idAnimal = QString::fromUtf8(who.idAnimal);
    c.codeSoins = QString::fromUtf8(who.code);
    c.idStatut = QString::fromUtf8(idStatut);
    c.couleur = colourOf(salon, c.idStatut.value_or(QString()));
    c.tauxTPS = u"0.05"_s;
    c.tauxTVQ = u"0.09975"_s;
    c.tarifExtra = u"0.00"_s;
    c.soinsTempsExtra = u"0"_s;
    c.proprioPresent = u"0"_s;
    c.prixFinal = getMoneyFormat(prix);
    // prixAvTx goes through the tax helper. If that helper gives no value, the raw price is used.
    c.prixAvTx = getMoneyFormat(calculateApresTaxes(getMoneyFormat(prix), u"0.05"_s, u"0.09975"_s).value_or(prix));
    // A past appointment was paid: it has its receipt.
    if (day < salon.today && c.idStatut != QLatin1String(kAnnule))
        demoGiveReceipt(c);
    salon.describe(c);
    return c;
}

CaseHoraire block(const DemoSalon &salon, int id, const QString &typeCase, const QDate &day, double debut,
                  double fin, const QString &idToiletteur, const QString &descFr)
{
    CaseHoraire c = baseCell(salon, id, typeCase, day, debut, fin, idToiletteur);
    c.descFr = descFr;
    return c;
}

// The week of `today` (Sunday to Saturday) and the weeks before and after
// it, for each groomer, Monday to Friday from 8 to 17 with a lunch block and
// a few appointments a day in several statuses; for each groomer a group of
// two animals of one client that start together and a cancellation (today,
// or the nearest weekday of the week on a weekend); and one day note today.
void addCalendar(DemoSalon &salon, const QDate &workDay)
{
    // All dates below are counted from today, so the same script shows a full calendar whatever
    // day it runs.
    const QDate today = salon.today;
    QList<CaseHoraire> &cells = salon.cells;
    // The receipts of the lists' clients, and the appointment the waiting
    // list's second entry would rather have earlier.
    const QString emilie = orEmpty(salon.groomers.value(0).idToiletteur);
    const QString mathieu = orEmpty(salon.groomers.value(1).idToiletteur);
    const QString chloe = orEmpty(salon.groomers.value(2).idToiletteur);
    // Appointments of the list-only clients 101 to 103: three finished in the past, which
    // therefore carry receipts. Appointment 5804, nine days ahead, is the one waiting-list entry
    // 32 points to.
    cells << appointment(salon, 5801, today.addDays(-6), 9, 11, emilie, {"101", "201", "CC"}, kTermine, 75);
    cells << appointment(salon, 5802, today.addDays(-4), 14, 15.5, mathieu, {"102", "202", "BS"}, kTermine, 45);
    cells << appointment(salon, 5803, today.addDays(-1), 15.5, 17, chloe, {"103", "203", "TC"}, kTermine, 65);
    cells << appointment(salon, 5804, today.addDays(9), 10.5, 12, mathieu, {"102", "202", "BS"}, kInscrit, 45);

    // Generated cells are numbered from 5001 upward. Each groomer has at most 7 cells a weekday,
    // over 15 weekdays, plus 3 group cells each and one note. With three groomers that ends by
    // 5326, below the fixed ids 5801, 6001 and 7001.
    int id = 5001;
    // dayOfWeek runs from Monday 1 to Sunday 7. A Wednesday (3) gives today − 3, and a Sunday
    // gives 7 % 7 = 0, which is today itself.
    const QDate sunday = today.addDays(-(today.dayOfWeek() % 7));
    const double starts[] = {8.5, 10.5, 13.5, 15.5};
    const double lengths[] = {1.5, 1.0, 1.5, 1.0};
    // Day −6 is the Monday of the previous week and day 12 is the Friday of the next week.
    // Weekends are skipped, which leaves 15 working days.
    for (int d = -6; d <= 12; ++d) {
        const QDate day = sunday.addDays(d);
        if (day.dayOfWeek() >= 6)
            continue;
        // n runs from 1 to 19, so the sums below never give a negative modulo.
        const int n = d + 7; // no negative remainders below
        for (qsizetype g = 0; g < salon.groomers.size(); ++g) {
            const QString groomerId = orEmpty(salon.groomers.at(g).idToiletteur);
            cells << block(salon, id++, u"-1"_s, day, 0, 8, groomerId, u"Ouverture"_s);
            cells << block(salon, id++, u"-2"_s, day, 17, 24, groomerId, u"Fermeture"_s);
            cells << block(salon, id++, u"-3"_s, day, 12, 13, groomerId, u"Dîner"_s);
            for (int slot = 0; slot < 4; ++slot) {
                // That day every groomer sees a client with two animals at 13:30.
                if (day == workDay && slot == 2)
                    continue;
                // A free slot now and then.
                if ((n + int(g) + slot) % 5 == 0)
                    continue;
                // For example, n = 1, groomer 0 and slot 0 give 3 % 7 = 3, which is client 304
                // with Moka for "BS".
                const Regular &who = kRegulars[(n * 3 + g * 2 + slot) % std::size(kRegulars)];
                const char *statut = kInscrit;
                // Past days are finished. Today's first slot has arrived and the rest are
                // confirmed. Future slots get text sent when (n + slot) % 3 is 0, message left in
                // slot 3, and registered otherwise.
                if (day < today)
                    statut = kTermine;
                else if (day == today)
                    statut = slot == 0 ? kArrive : kConfirme;
                else
                    statut = (n + slot) % 3 == 0 ? kSmsEnvoye : (slot == 3 ? kMessage : kInscrit);
                // Prices run from 45 to 70 in steps of 5, following (n + slot) % 6.
                cells << appointment(salon, id++, day, starts[slot], starts[slot] + lengths[slot], groomerId, who,
                                     statut, 45 + 5 * ((n + slot) % 6));
            }
        }
    }
    for (qsizetype g = 0; g < salon.groomers.size(); ++g) {
        const QString groomerId = orEmpty(salon.groomers.at(g).idToiletteur);
        // Scans kRegulars for the client of the second animal. For 303 it finds Câline (403,
        // "CC"), who starts together with Praline (408, "BC").
        const Regular &second = kSeconds[g % 3];
        const Regular *owner = nullptr;
        for (const Regular &r : kRegulars) {
            if (qstrcmp(r.idClient, second.idClient) == 0)
                owner = &r;
        }
        // Both animals start at 13.5. The first is booked for an hour and a half and the second
        // for one hour.
        cells << appointment(salon, id++, workDay, 13.5, 15, groomerId, *owner, kInscrit, 55);
        cells << appointment(salon, id++, workDay, 13.5, 14.5, groomerId, second, kConfirme, 40);
        // The cancelled appointment uses kRegulars[(5 + g) % 7]: client 305 for groomer 0, 306 for
        // groomer 1 and 301 for groomer 2. It is marked 99, so it gets no receipt.
        CaseHoraire annule = appointment(salon, id++, workDay, 10.5, 11.5, groomerId,
                                         kRegulars[(5 + g) % std::size(kRegulars)], kAnnule, 50);
        annule.noteRDV = u"Client malade"_s;
        cells << annule;
    }
    // One note for the day: under "Tous" it shows in every column.
    if (!salon.groomers.isEmpty()) {
        // A "-99" cell for the whole day on the first groomer's row, with its own note text and
        // colour.
        CaseHoraire note = block(salon, id++, u"-99"_s, today, 0, 24, emilie, QString());
        note.noteRDV = u"Arrivée à 9 h, rendez-vous chez le vétérinaire"_s;
        note.couleur = u"#DEC742"_s;
        cells << note;
    }

    // Reminders of the coming days.
    CaseHoraire vaccin = appointment(salon, 6001, today.addDays(2), 14, 14.5, emilie, kRegulars[0], kInscrit, 0);
    // The reminders go through appointment() so that they carry client and animal texts. Their
    // type is then changed from "1" to "-98". They are in the future with a price of 0, so they
    // have no receipt.
    vaccin.typeCase = u"-98"_s;
    vaccin.descFr = u"Rappel vaccin"_s;
    vaccin.couleur = u"#FFC107"_s;
    CaseHoraire toilettage = appointment(salon, 6002, today.addDays(5), 10, 10.5, emilie, kRegulars[3], kInscrit, 0);
    toilettage.typeCase = u"-98"_s;
    toilettage.descFr = u"Rappel toilettage"_s;
    toilettage.couleur = u"#FFC107"_s;
    salon.rappels = {vaccin, toilettage};

    // The boarding: three days from yesterday 14:00, a day in the cattery,
    // and a cancelled stay.
    const QString chenil = orEmpty(salon.pensionGroomers.value(0).idToiletteur);
    const QString chatterie = orEmpty(salon.pensionGroomers.value(1).idToiletteur);
    // End hours count past 24 from the stay's first day. 14 + 48 = 62 ends two days after
    // yesterday's 14:00, and 10 to 34 ends at 10:00 the next day.
    salon.pension = {
        appointment(salon, 7001, today.addDays(-1), 14, 14 + 48, chenil, kRegulars[3], kConfirme, 120),
        appointment(salon, 7002, today.addDays(1), 9, 17, chatterie, {"103", "203", "TC"}, kInscrit, 35),
        appointment(salon, 7003, today.addDays(3), 10, 34, chenil, kRegulars[1], kAnnule, 60),
    };
    // Stay 7001 starts yesterday, so appointment() gave it a receipt. Every stay is cleared of its
    // receipt here.
    for (CaseHoraire &stay : salon.pension)
        stay.idRecu = std::nullopt;
}

// The first appointment of that groomer on that day (after it when `after`),
// cancelled ones left out.
CaseHoraire *firstAppointment(QList<CaseHoraire> &cells, const QString &idToiletteur, const QDate &day, bool after)
{
    // Returns a pointer into `cells`. It stays valid only until that list is changed, so callers
    // use it right away.
    CaseHoraire *first = nullptr;
    for (CaseHoraire &cell : cells) {
        const QDate date = QDate::fromString(orEmpty(cell.dateJour), Qt::ISODate);
        // Only appointments (type "1") of that groomer that are not cancelled count. With `after`
        // true only later days count, and with it false only `day` itself.
        if (cell.typeCase != u"1"_s || cell.idToiletteur != idToiletteur || cell.idStatut == u"99"_s
            || (after ? date <= day : date != day))
            continue;
        // ISO date strings sort the same way their dates do, so the pair orders cells by day and
        // then by start hour.
        const auto key = [](const CaseHoraire &c) {
            return std::pair(orEmpty(c.dateJour), orEmpty(c.hreDebut).toDouble());
        };
        if (!first || key(cell) < key(*first))
            first = &cell;
    }
    return first;
}

// One extra line for an appointment, priced from the service's tarifExtra and formatted as money.
// `minutes` is written as given.
SoinsExtraInfo extra(const CaseHoraire &cell, const QString &id, const SoinsInfo &service, const QString &minutes)
{
    SoinsExtraInfo e;
    e.idSoinsExtra = id;
    e.idCaseHoraire = cell.idCaseHoraire;
    e.codeSoinsExtra = service.codeSoins;
    e.descSoinsExtra = service.descSoins;
    e.montantSoinsExtra = getMoneyFormat(orEmpty(service.tarifExtra).toDouble());
    e.dureeSoinsExtra = minutes;
    return e;
}

// The teeth and the ears with the first appointment of the working day.
void giveTwoExtras(DemoSalon &salon, CaseHoraire &cell)
{
    // Does nothing if either the BD or the OR service is missing.
    const SoinsInfo *dents = salon.serviceByCode(u"BD"_s);
    const SoinsInfo *oreilles = salon.serviceByCode(u"OR"_s);
    if (!dents || !oreilles)
        return;
    // The fixed ids 8101 and 8102 are stored under the appointment's id, which is how the extras
    // endpoint finds them.
    const QList<SoinsExtraInfo> extras{extra(cell, u"8101"_s, *dents, u"10"_s),
                                       extra(cell, u"8102"_s, *oreilles, u"10"_s)};
    salon.extras.insert(orEmpty(cell.idCaseHoraire), extras);
    cell.codeSoinsExtras = u";BD;OR;"_s;
    cell.descSoinsExtras = u"Brossage des dents, Nettoyage des oreilles"_s;
    // 22.00 is BD's 12 plus OR's 10 from kSoins, and 20 is the two durations of 10 minutes each.
    // The totals on the cell are written by hand, so they must be changed along with those rows.
    cell.montantExtras = u"22.00"_s;
    cell.dureeExtras = u"20"_s;
    cell.noteRDV = u"Garder les oreilles longues"_s;
    // A 50.00 appointment becomes 72.00. prixAvTx is then worked out again from that new total
    // with the cell's own rates.
    const double prix = orEmpty(cell.prixFinal).toDouble() + 22;
    cell.prixFinal = getMoneyFormat(prix);
    cell.prixAvTx = getMoneyFormat(
        calculatePrixAvTx(getMoneyFormat(prix), orEmpty(cell.tauxTPS), orEmpty(cell.tauxTVQ)).value_or(prix));
}

AttenteInfo entry(const DemoSalon &salon, const QString &id, const QString &idAnimal, int groomer,
                  const QString &code, const QString &temps, int daysAgo)
{
    // A waiting-list entry for `groomer`, by index. Both the service code and the animal must
    // exist, because both are dereferenced without a check.
    AttenteInfo a = emptyRecord<AttenteInfo>();
    const SoinsInfo *service = salon.serviceByCode(code);
    // value() gives an empty groomer for a missing index, so the entry's groomer fields are then
    // empty.
    const ToiletteurInfo g = salon.groomers.value(groomer);
    a.idAttente = id;
    a.idToiletteur = g.idToiletteur;
    a.prenomToiletteur = g.prenomToiletteur;
    a.idAnimal = idAnimal;
    // The client comes from the animal, so an entry can never name a client other than the
    // animal's owner.
    a.idClient = salon.animal(idAnimal)->idClient;
    salon.describe(a);
    a.idSoins = service->idSoins;
    a.codeSoins = service->codeSoins;
    a.codeDisplay = service->codeDisplay;
    a.descSoins = service->descSoins;
    a.tempsEstime = temps;
    a.tarifEstime = u"0"_s;
    // With 12 days ago the entry reads as today − 12 at "10:15:00".
    a.dateInscription = salon.today.addDays(-daysAgo).toString(Qt::ISODate) + u" 10:15:00"_s;
    a.idCase = u"0"_s;
    a.noteDispo = QString();
    a.statut = u"1"_s;
    return a;
}

// The entry that asks to move `cell`. It copies the cell's groomer, animal, client, service and
// price, so it describes the same booking.
AttenteInfo entryMoving(const DemoSalon &salon, const CaseHoraire &cell)
{
    AttenteInfo a = emptyRecord<AttenteInfo>();
    a.idAttente = u"901"_s;
    a.idToiletteur = cell.idToiletteur;
    a.idAnimal = cell.idAnimal;
    a.idClient = cell.idClient;
    salon.describe(a);
    a.idSoins = cell.idSoins;
    a.prenomToiletteur = cell.prenomToiletteur;
    a.dateInscription = salon.today.addDays(-3).toString(Qt::ISODate);
    a.noteDispo = u"Voudrait un matin plus tôt dans la semaine"_s;
    a.codeDisplay = cell.codeDisplay;
    a.codeSoins = cell.codeSoins;
    a.descSoins = cell.descSoins;
    a.tarifEstime = cell.prixFinal;
    // The estimated time is the cell's length in hours: 10.5 to 12 gives "1.5".
    a.tempsEstime = QString::number(orEmpty(cell.hreFin).toDouble() - orEmpty(cell.hreDebut).toDouble());
    a.statut = u"1"_s;
    // idCase, dateJourCase and hreDebutCase tie the entry to the booked cell and its place.
    // Entries made by entry() use "0" instead.
    a.idCase = cell.idCaseHoraire;
    a.dateJourCase = cell.dateJour;
    a.hreDebutCase = cell.hreDebut;
    return a;
}

void addWaitingList(DemoSalon &salon, const QDate &workDay)
{
    // Entries 31 to 33 are for animals 201 to 203 with groomers 0 to 2. 203 is a cat, booked with
    // the third groomer, whom addRecords allowed for TC.
    salon.attentes = {entry(salon, u"31"_s, u"201"_s, 0, u"CC"_s, u"2"_s, 12),
                      entry(salon, u"32"_s, u"202"_s, 1, u"BS"_s, u"1.5"_s, 5),
                      entry(salon, u"33"_s, u"203"_s, 2, u"TC"_s, u"1.5"_s, 2)};
    salon.attentes[0].noteDispo = u"Disponible les matins seulement"_s;
    // Wants an earlier date than the appointment already booked.
    if (const CaseHoraire *booked = salon.cell(u"5804"_s)) {
        // Entry 32 points to appointment 5804, Moka's booking in nine days, with the same groomer
        // and animal.
        salon.attentes[1].idCase = booked->idCaseHoraire;
        salon.attentes[1].dateJourCase = booked->dateJour;
        salon.attentes[1].hreDebutCase = booked->hreDebut;
    }
    // "901" moves the second groomer's first appointment after the working day.
    if (salon.groomers.size() > 1) {
        // This needs the calendar already built. With after set, it picks the second groomer's
        // earliest appointment on a day after workDay that is not cancelled.
        if (const CaseHoraire *cell = firstAppointment(salon.cells, orEmpty(salon.groomers.at(1).idToiletteur),
                                                       workDay, true))
            salon.attentes << entryMoving(salon, *cell);
    }
}

ModeleHoraireItemInfo item(const QString &idModele, int jour, const QString &type, double debut, double fin)
{
    // Names of the block types. Any other type shows its own code as its name.
    static const QHash<QString, QString> names{{u"-1"_s, u"Ouverture"_s}, {u"-2"_s, u"Fermeture"_s},
                                               {u"-3"_s, u"Dîner"_s},     {u"-4"_s, u"Pause"_s},
                                               {u"-5"_s, u"Vacances"_s}};
    ModeleHoraireItemInfo r;
    r.idModeleHoraire = idModele;
    r.typeCase = type;
    r.hreDebut = QString::number(debut);
    r.hreFin = QString::number(fin);
    r.jourSemaine = QString::number(jour);
    r.descFr = names.value(type, type);
    return r;
}

void addTemplates(DemoSalon &salon)
{
    // A weekly template for groomer index g, open from 9 to 17, Monday to Friday. value() leaves
    // the groomer fields empty when the index is missing.
    const auto modele = [&salon](const QString &id, const QString &nom, int g) {
        ModeleHoraireInfo m;
        m.idModeleHoraire = id;
        m.nomModele = nom;
        m.idToiletteur = salon.groomers.value(g).idToiletteur;
        m.prenomToiletteur = salon.groomers.value(g).prenomToiletteur;
        m.nomToiletteur = salon.groomers.value(g).nomToiletteur;
        m.typeModele = u"1"_s;
        for (OptionalText ModeleHoraireInfo::*debut :
             {&ModeleHoraireInfo::hreDebutLun, &ModeleHoraireInfo::hreDebutMar, &ModeleHoraireInfo::hreDebutMer,
              &ModeleHoraireInfo::hreDebutJeu, &ModeleHoraireInfo::hreDebutVen})
            m.*debut = u"9"_s;
        for (OptionalText ModeleHoraireInfo::*fin :
             {&ModeleHoraireInfo::hreFinLun, &ModeleHoraireInfo::hreFinMar, &ModeleHoraireInfo::hreFinMer,
              &ModeleHoraireInfo::hreFinJeu, &ModeleHoraireInfo::hreFinVen})
            m.*fin = u"17"_s;
        return m;
    };
    // Template 41 belongs to the first groomer and 42 to the second.
    salon.modeles = {modele(u"41"_s, u"Semaine régulière"_s, 0), modele(u"42"_s, u"Horaire d'été"_s, 1)};
    // "Semaine régulière": weekends off, lunch from noon to one. "Horaire
    // d'été": earlier hours, Sundays off, a short break on Fridays.
    const double ouvRegulier[7] = {9, 9, 9, 9, 9, 9, 9};
    // Day 0 and day 6 are marked off in the regular template, and day 5 gets the summer Friday
    // break.
    const double fermRegulier[7] = {17, 17, 17, 17, 17, 17, 17};
    const bool congesRegulier[7] = {true, false, false, false, false, false, true};
    const double ouvEte[7] = {8, 8, 8, 8, 8, 8, 8};
    const double fermEte[7] = {16, 16, 16, 16, 16, 14.5, 12};
    const bool congesEte[7] = {true, false, false, false, false, false, false};
    // Each day gets an opening block from 0 and a closing block to 24. A day marked off also gets
    // a holiday block between those two hours.
    const auto week = [](const QString &idModele, const double *ouv, const double *ferm, const bool *conges) {
        QList<ModeleHoraireItemInfo> rows;
        for (int jour = 0; jour < 7; ++jour) {
            rows << item(idModele, jour, u"-1"_s, 0, ouv[jour]) << item(idModele, jour, u"-2"_s, ferm[jour], 24);
            if (conges[jour])
                rows << item(idModele, jour, u"-5"_s, ouv[jour], ferm[jour]);
        }
        return rows;
    };
    QList<ModeleHoraireItemInfo> regulier = week(u"41"_s, ouvRegulier, fermRegulier, congesRegulier);
    // Lunch from 12 to 13, on days 1 to 5 only.
    for (int jour = 1; jour <= 5; ++jour)
        regulier << item(u"41"_s, jour, u"-3"_s, 12, 13);
    QList<ModeleHoraireItemInfo> ete = week(u"42"_s, ouvEte, fermEte, congesEte);
    // A quarter-hour break from 10 to 10.25 on day 5.
    ete << item(u"42"_s, 5, u"-4"_s, 10, 10.25);
    // Row ids are the template id followed by a running number. Template 41 has 21 rows, "411" to
    // "4121", and template 42 has 16 rows, "421" to "4216".
    for (QList<ModeleHoraireItemInfo> *rows : {&regulier, &ete}) {
        int n = 1;
        for (ModeleHoraireItemInfo &row : *rows)
            row.idModeleHoraireItem = orEmpty(row.idModeleHoraire) + QString::number(n++);
    }
    salon.modeleItems.insert(u"41"_s, regulier);
    salon.modeleItems.insert(u"42"_s, ete);
}

void addExpenses(DemoSalon &salon)
{
    // An expense category with its accounting account.
    const auto cat = [](const char *id, const char *desc, const char *compte) {
        CatDepenseInfo c;
        c.idCatDepense = QString::fromUtf8(id);
        c.descCatDepense = QString::fromUtf8(desc);
        c.compteComptable = QString::fromUtf8(compte);
        return c;
    };
    salon.catDepenses = {cat("1", "Fournitures", "5100"), cat("2", "Déplacements", "5200"),
                         cat("3", "Équipement", "5300")};
    // Writes the total as the amount with no taxes. amounts() below splits it for the expenses
    // that were taxed.
    const auto depense = [&salon](const QString &id, const QString &desc, int daysAgo, const QString &cat,
                                  const QString &total, const QString &km) {
        DepenseInfo d;
        d.idDepense = id;
        d.descDepense = desc;
        d.dateDepense = salon.today.addDays(-daysAgo).toString(Qt::ISODate);
        d.idCatDepense = cat;
        d.montantDepense = total;
        d.montantTps = u"0"_s;
        d.montantTvq = u"0"_s;
        d.montantTotal = total;
        d.km = km;
        d.adresseDep = QString();
        d.adresseDest = QString();
        d.retourDomicile = u"0"_s;
        d.refNum = QString();
        d.image1 = QString();
        d.image2 = QString();
        return d;
    };
    // 51 is supplies three days ago, 52 is 24 km of travel ten days ago with no amount, and 53 is
    // equipment 40 days ago.
    salon.depenses = {depense(u"51"_s, u"Shampoing hypoallergénique"_s, 3, u"1"_s, u"86.23"_s, u"0"_s),
                      depense(u"52"_s, u"Visite à domicile, Laval"_s, 10, u"2"_s, u"0"_s, u"24"_s),
                      depense(u"53"_s, u"Ciseaux de finition"_s, 40, u"3"_s, u"149.47"_s, u"0"_s)};
    const auto amounts = [](DepenseInfo &d, const char *montant, const char *tps, const char *tvq) {
        d.montantDepense = QString::fromLatin1(montant);
        d.montantTps = QString::fromLatin1(tps);
        d.montantTvq = QString::fromLatin1(tvq);
    };
    // 75.00 + 3.75 + 7.48 = 86.23, and 130.00 + 6.50 + 12.97 = 149.47. The taxes are 5% and
    // 9.975%, rounded. The totals above must stay in step with these lines.
    amounts(salon.depenses[0], "75.00", "3.75", "7.48");
    amounts(salon.depenses[2], "130.00", "6.50", "12.97");
    // The trip starts at the salon's address, so addExpenses needs salon.settings set first.
    salon.depenses[1].adresseDep = salon.settings.adresseInitiale;
    salon.depenses[1].adresseDest = u"1800, boulevard Le Corbusier, Laval, QC"_s;
    salon.depenses[1].retourDomicile = u"1"_s;
    // The receipt's photo, in the picture store.
    salon.depenses[0].image1 = u"00000000-0000-4000-8000-000000000551.png"_s;
    // Only expense 51 has a photo of its receipt and a reference number.
    salon.depenses[0].refNum = u"F-2291"_s;
}

// Saved queries start from an empty record, and the title is also used as the description.
RequeteInfo savedQuery(const QString &id, const QString &titre, const QString &sql, const QString &entetes,
                       const QStringList &params)
{
    RequeteInfo r = emptyRecord<RequeteInfo>();
    r.idRequete = id;
    r.titreRequete = titre;
    r.descRequete = titre;
    r.requeteSql = sql;
    r.colEntetes = entetes;
    OptionalText *fields[] = {&r.param1, &r.param2, &r.param3, &r.param4, &r.param5, &r.param6};
    // value() gives an empty string past the end of `params`, so unused slots of the six
    // parameters are empty.
    for (int i = 0; i < 6; ++i)
        *fields[i] = params.value(i);
    return r;
}

} // namespace

// The saved queries of every demo salon: one on a groomer and dates, one
// with a free field.
QList<RequeteInfo> demoSavedQueries()
{
    // The first query takes three parameters, a groomer and two dates. The second uses only
    // param4, so its first three labels are empty.
    return {savedQuery(u"1"_s, u"Revenus par toiletteur"_s,
                       u"SELECT t.prenomToiletteur, COUNT(*), SUM(c.prixFinal) FROM caseHoraire c "
                       "JOIN toiletteur t ON t.idToiletteur = c.idToiletteur "
                       "WHERE (c.idToiletteur = @param1 OR @param1 = 1001) "
                       "AND c.dateJour BETWEEN '@param2' AND '@param3' GROUP BY t.prenomToiletteur"_s,
                       u"TOILETTEUR;RENDEZ-VOUS;TOTAL"_s, {u"toiletteur"_s, u"datedebut"_s, u"datefin"_s}),
            savedQuery(u"2"_s, u"Clients d'une ville"_s,
                       u"SELECT nomClient, prenomClient, adresseDep FROM client "
                       "WHERE adresseDep LIKE '%@param4%' ORDER BY nomClient"_s,
                       u"NOM;PRÉNOM;ADRESSE"_s, {QString(), QString(), QString(), u"Ville"_s})};
}

// `ordre` sets the order in the list, so "4" Absent comes seventh, between finished and cancelled.
QList<StatutInfo> demoStatuses()
{
    return {
        statut(u"1"_s, u"Inscrit"_s, u"#2196F3"_s, u"Bleu"_s, u"1"_s),
        statut(u"2"_s, u"Texto de confirmation envoyé"_s, u"#9C27B0"_s, u"Mauve"_s, u"2"_s),
        statut(u"3"_s, u"Confirmé"_s, u"#4CAF50"_s, u"Vert"_s, u"3"_s),
        statut(u"5"_s, u"Message laissé"_s, u"#FF9800"_s, u"Orange"_s, u"4"_s),
        statut(u"7"_s, u"Client arrivé"_s, u"#00BCD4"_s, u"Turquoise"_s, u"5"_s),
        statut(u"8"_s, u"Toilettage terminé"_s, u"#795548"_s, u"Brun"_s, u"6"_s),
        statut(u"4"_s, u"Absent"_s, u"#F44336"_s, u"Rouge"_s, u"7"_s),
        statut(u"99"_s, u"Annulé"_s, u"#9E9E9E"_s, u"Gris"_s, u"8"_s),
    };
}

// The same settings as the sample salon, under another name.
ParamAppInfo demoSettings(const QString &salonName)
{
    return salonSettings(salonName);
}

DemoSalon DemoSalon::sample(const QDate &today)
{
    // Fills the salon step by step. Each later step reads what the earlier steps stored.
    DemoSalon salon;
    salon.today = today;
    salon.salonName = u"Salon Poil Doux (démo)"_s;
    salon.licenseKey = u"DEMO-0001-BRINDEL"_s;
    salon.accountType = u"admin"_s;
    // Matches the first groomer, Émilie.
    salon.ownGroomerId = u"11"_s;
    salon.groomers = {
        makeGroomer(u"11"_s, u"Émilie"_s, u"Tremblay"_s, u"5145550111"_s, u"emilie@exemple.ca"_s),
        makeGroomer(u"12"_s, u"Mathieu"_s, u"Gagnon"_s, u"5145550112"_s, u"mathieu@exemple.ca"_s),
        makeGroomer(u"13"_s, u"Chloé"_s, u"Bouchard"_s, u"4505550113"_s, u"chloe@exemple.ca"_s),
    };
    salon.pensionGroomers = {pensionRow(u"21"_s, u"Chenil"_s), pensionRow(u"22"_s, u"Chatterie"_s)};
    // The settings take the salon name, so the name must be set before this line.
    salon.settings = salonSettings(salon.salonName);
    // The statuses must be set before the calendar, or every appointment falls back to colourOf's
    // default colour.
    salon.statuses = demoStatuses();
    // addRecords reads the groomers, and addPeople reads the breeds and groomers, so these two run
    // in this order after the groomers are set.
    addRecords(salon);
    addPeople(salon);

    // The groups and cancellations fall on a day the salon works, in the
    // week shown: today, or on a weekend the nearest weekday of its week.
    const QDate workDay = today.dayOfWeek() == 7   ? today.addDays(1)
                          : today.dayOfWeek() == 6 ? today.addDays(-1)
                                                   : today;
    // Saturday gives Friday and Sunday gives Monday, both inside today's Sunday-to-Saturday week.
    addCalendar(salon, workDay);
    if (!salon.groomers.isEmpty()) {
        // Only the first groomer's first appointment of workDay that is not cancelled gets the two
        // extras. If there is none, no extras are added.
        if (CaseHoraire *cell =
                firstAppointment(salon.cells, orEmpty(salon.groomers.first().idToiletteur), workDay, false))
            giveTwoExtras(salon, *cell);
    }
    // Runs after the calendar because it looks up cell 5804 and the second groomer's next
    // appointment.
    addWaitingList(salon, workDay);
    addTemplates(salon);
    addExpenses(salon);
    salon.requetes = demoSavedQueries();
    // An unpaid invoice and a newer version, so that the badges show.
    salon.unpaidInvoiceCount = 2;
    salon.latestVersion = u"3.2.31"_s;
    // New records are numbered above every id written here.
    salon.lastId = 90000;
    return salon;
}
