/*
 * Builds the large demo salon. It starts from the small sample salon, adds two groomers, clears
 * the data lists and refills them with a seeded Generator. Generator::run works in a fixed order:
 * sizes, services and breeds first, then clients and animals that point at breeds, then the
 * calendar, whose appointments look up animals, owners and breed services, and last the waiting
 * list and expenses. Every random choice goes through the one QRandomGenerator. Adding, removing
 * or reordering any pick therefore changes everything generated after it for the same seed.
 */
#include "demosalon.h"

#include "util/taxes.h"
#include "util/utils.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;

// The large salon: a year of a busy salon, generated from a seed with
// QRandomGenerator, whose sequence for a seed is the same on every machine.
// Five groomers working Monday to Saturday, 5,000 clients with one to three
// animals each, 300 breeds, 60 services, about 20,000 appointments from half
// a year back to half a year ahead, and a waiting list, boarding stays,
// reminders and expenses in proportion.

namespace {

const char *const kPrenoms[] = {
    "Julie",   "Marc",    "Sophie",   "Louis",    "Camille",  "Hugo",     "Noémie",   "Émilie",  "Mathieu",
    "Chloé",   "Gabriel", "Léa",      "Samuel",   "Alice",    "William",  "Florence", "Thomas",  "Rosalie",
    "Olivier", "Jeanne",  "Félix",    "Charlotte", "Antoine", "Béatrice", "Nicolas",  "Sarah",   "Maxime",
    "Laurence", "Alexis", "Catherine", "Étienne", "Geneviève", "Simon",   "Marie-Ève", "Philippe", "Isabelle",
    "Vincent", "Valérie", "Jérôme",   "Nathalie", "François", "Mélanie",  "Benoît",   "Audrey",  "Patrick",
    "Josée",   "Martin",  "Caroline", "Luc",      "Annie",
};
const char *const kNoms[] = {
    "Tremblay", "Gagnon",   "Roy",      "Côté",     "Bouchard", "Gauthier", "Morin",    "Lavoie",   "Fortin",
    "Gagné",    "Ouellet",  "Pelletier", "Bélanger", "Lévesque", "Bergeron", "Leblanc",  "Paquette", "Girard",
    "Simard",   "Boucher",  "Caron",    "Beaulieu", "Cloutier", "Dubé",     "Poirier",  "Fournier", "Lapointe",
    "Leclerc",  "Lefebvre", "Poulin",   "Thibault", "St-Pierre", "Nadeau",  "Martin",   "Landry",   "Martel",
    "Bédard",   "Grenier",  "Lessard",  "Bernier",  "Richard",  "Michaud",  "Hébert",   "Desjardins", "Couture",
    "Turcotte", "Lachance", "Parent",   "Blais",    "Gosselin",
};
const char *const kRues[] = {
    "rue Saint-Denis", "rue Fabre",        "avenue du Parc",   "boulevard Saint-Laurent", "rue Ontario Est",
    "rue Beaubien Est", "rue Principale",  "chemin du Lac",    "rue des Érables",         "avenue Laurier Est",
    "rue Sherbrooke Ouest", "boulevard Taschereau", "rue King Ouest", "boulevard des Forges", "rue Notre-Dame",
    "rue Saint-Jean",  "chemin Sainte-Foy", "rue Racine",      "boulevard Lévesque",      "rue de la Montagne",
};
// A town's postal-code prefix and phone area code travel together, so a client's address and phone
// numbers agree.
struct Town
{
    const char *nom;
    const char *codePostal;
    const char *indicatif;
};
const Town kVilles[] = {
    {"Montréal", "H2X", "514"},    {"Laval", "H7N", "450"},      {"Longueuil", "J4K", "450"},
    {"Québec", "G1R", "418"},      {"Sherbrooke", "J1H", "819"}, {"Trois-Rivières", "G9A", "819"},
    {"Gatineau", "J8Y", "819"},    {"Saint-Sauveur", "J0R", "450"}, {"Terrebonne", "J6W", "450"},
    {"Saint-Jérôme", "J7Z", "450"},
};
const char *const kAnimaux[] = {
    "Rex",    "Pistache", "Câline", "Moka",    "Filou",  "Nala",    "Biscuit", "Praline", "Pixel",  "Réglisse",
    "Caramel", "Max",     "Bella",  "Charlie", "Luna",   "Rocky",   "Coco",    "Chipie",  "Gaston", "Noisette",
    "Oscar",  "Pepsi",    "Ti-Gus", "Zoé",     "Milo",   "Loulou",  "Cannelle", "Perle",  "Nougat", "Tofu",
    "Olive",  "Simba",    "Maya",   "Jack",    "Lili",   "Frimousse", "Kiwi",  "Bijou",   "Choco",  "Pompon",
};
// taille is also the 1-based position of the matching record among the five sizes that records()
// builds.
struct Breed
{
    const char *nom;
    int taille; // 1 small, 2 medium, 3 large dog; 4 and 5 cats
};
const Breed kRacesChiens[] = {
    {"Bichon maltais", 1}, {"Caniche", 2}, {"Caniche toy", 1}, {"Caniche nain", 1}, {"Chihuahua", 1},
    {"Golden retriever", 3}, {"Labrador", 3}, {"Schnauzer nain", 1}, {"Shih Tzu", 1}, {"Teckel", 1},
    {"Yorkshire", 1}, {"Berger allemand", 3}, {"Bouvier bernois", 3}, {"Border collie", 2}, {"Beagle", 2},
    {"Boxer", 3}, {"Bouledogue français", 1}, {"Cavalier King Charles", 1}, {"Cocker anglais", 2},
    {"Bichon frisé", 1}, {"Lhassa apso", 1}, {"Pomeranian", 1}, {"Husky sibérien", 3}, {"Samoyède", 3},
    {"Terre-Neuve", 3}, {"Springer anglais", 2}, {"Westie", 1}, {"Scottish terrier", 1}, {"Carlin", 1},
    {"Berger australien", 2}, {"Lévrier afghan", 3}, {"Airedale", 2}, {"Épagneul breton", 2},
    {"Saint-Bernard", 3}, {"Dalmatien", 3}, {"Shiba inu", 2}, {"Papillon", 1}, {"Havanais", 1},
    {"Goldendoodle", 2}, {"Bernedoodle", 3},
};
const Breed kRacesChats[] = {
    {"Chat", 4}, {"Persan", 5}, {"Maine coon", 5}, {"Siamois", 4}, {"Ragdoll", 5},
    {"Sacré de Birmanie", 5}, {"British shorthair", 4}, {"Bengal", 4}, {"Sphynx", 4}, {"Norvégien", 5},
};
// The empty first variant keeps the plain breed name.
const char *const kVariantes[] = {"", " croisé", " à poil long", " à poil court", " miniature", " standard"};

// heures and prix are the base duration in hours and the base price. Dog services raise both with
// size.
struct Service
{
    const char *code;
    const char *desc;
    double heures;
    double prix;
};
// Each dog service in four sizes: small, medium, large and giant.
const Service kSoinsChiens[] = {
    {"BS", "Bain et séchage", 1, 45},       {"BC", "Bain et coupe", 1.5, 60},
    {"CC", "Coupe complète", 2, 75},        {"TO", "Tonte", 1.5, 65},
    {"DM", "Démêlage", 1, 40},              {"EP", "Épilation", 1.5, 70},
    {"CH", "Coupe hygiénique", 0.5, 25},    {"BT", "Bain thérapeutique", 1, 55},
    {"TP", "Toilettage de chiot", 0.75, 35}, {"CN", "Coupe nounours", 2, 80},
    {"SP", "Soin spa", 1.5, 70},            {"EN", "Entretien", 0.75, 35},
};
// The letter appended to each dog service code. records() matches breeds to services by this last
// letter, and index t here is size t + 1.
const char *const kTailles[] = {"P", "M", "G", "X"};
const char *const kNomsTailles[] = {"petit", "moyen", "grand", "géant"};
const Service kSoinsChats[] = {
    {"TC", "Toilettage chat", 1.5, 65}, {"BCH", "Bain chat", 1, 50},   {"TCH", "Tonte chat", 1.5, 70},
    {"DCH", "Démêlage chat", 1, 45},     {"HCH", "Coupe hygiénique chat", 0.5, 30}, {"LCH", "Coupe lion", 2, 85},
};
// The extras are added last, so they are the last six services; appointment() picks extras from
// that tail.
const Service kExtras[] = {
    {"GR", "Coupe de griffes", 0.25, 15}, {"BD", "Brossage des dents", 0.25, 12},
    {"OR", "Nettoyage des oreilles", 0.25, 10}, {"GA", "Glandes anales", 0.25, 15},
    {"PA", "Parfum", 0, 5},               {"BO", "Boucle", 0, 4},
};

const char *const kDepenses[] = {"Shampoing", "Revitalisant", "Lames de tondeuse", "Serviettes", "Essence",
                                 "Ciseaux", "Loyer", "Électricité", "Publicité", "Friandises"};

// Fills a DemoSalon from one seed. It keeps index tables parallel to the salon's lists so that
// appointments can be built without searching.
class Generator
{
public:
    Generator(DemoSalon &salon, quint32 seed)
        : m_salon(salon)
        , m_random(seed)
    {
    }

    void run();

private:
    // Uniform in 0 to n - 1.
    int pick(int n) { return int(m_random.bounded(n)); }
    template <typename T, std::size_t N>
    const T &any(const T (&list)[N])
    {
        // The array length is deduced, so any entry of a fixed table can be drawn.
        return list[pick(int(N))];
    }
    // Returns the current value and then increments it. A counter at 2001 gives "2001" and moves
    // to 2002.
    QString id(int &counter) { return QString::number(counter++); }

    void people();
    void records();
    void calendar();
    void others();
    // Builds one type "1" cell for the animal at that index, with its owner, a service of its
    // breed, a status and a price. As a side effect, it may record an extra in m_salon.extras.
    CaseHoraire appointment(const QDate &day, double debut, double fin, const ToiletteurInfo &groomer, int animal);

    // A reference: the generator writes straight into the salon it was given.
    DemoSalon &m_salon;
    QRandomGenerator m_random;
    // Indexes of the lists, so that no look-up walks them.
    QList<int> m_ownerOfAnimal;
    // Parallel to m_salon.races.
    QList<QList<int>> m_servicesOfRace; // the services each breed offers, by index
    // Race id to position in m_salon.races.
    QHash<QString, int> m_raceIndex;
    // One counter for every calendar cell, boarding stay and reminder. The extras count in their
    // own higher range.
    int m_nextCell = 1000001;
    int m_nextExtra = 3000001;
};

void Generator::records()
{
    // The species are rebuilt here, but the sizes are only appended to. m_salon.tailles must start
    // empty, as large() makes it, for taille - 1 to index the right size.
    m_salon.especes.clear();
    for (const auto &[id, nom] : {std::pair{"1", "Chien"}, std::pair{"2", "Chat"}}) {
        EspeceInfo e;
        e.idEspece = QString::fromUtf8(id);
        e.nomEspece = QString::fromUtf8(nom);
        m_salon.especes << e;
    }
    const char *const taillesNoms[] = {"Petit chien", "Moyen chien", "Grand chien", "Chat poil court",
                                       "Chat poil long"};
    const char *const taillesCodes[] = {"P", "M", "G", "C", "L"};
    for (int i = 0; i < 5; ++i) {
        TailleInfo t;
        t.idTaille = QString::number(i + 1);
        t.taille = QString::fromUtf8(taillesNoms[i]);
        t.codeTaille = QString::fromUtf8(taillesCodes[i]);
        // Sizes 1 to 3 belong to the first species, and sizes 4 and 5 to the second.
        t.idEspece = m_salon.especes.at(i < 3 ? 0 : 1).idEspece;
        t.espece = m_salon.especes.at(i < 3 ? 0 : 1).nomEspece;
        m_salon.tailles << t;
    }

    // 60 services: twelve for dogs in four sizes, six for cats, six extras.
    int nextSoins = 2001;
    // Each service gets the next id from 2001. Fields the code doesn't set keep emptyRecord's
    // values.
    const auto addService = [&](const QString &code, const QString &desc, int espece, double heures, double prix,
                                bool extra) {
        SoinsInfo s = emptyRecord<SoinsInfo>();
        s.idSoins = id(nextSoins);
        s.codeSoins = code;
        s.codeDisplay = code;
        s.descSoins = desc;
        s.descSoinsWeb = desc;
        s.idEspece = m_salon.especes.at(espece).idEspece;
        s.nomEspece = m_salon.especes.at(espece).nomEspece;
        s.soinsTempsExtra = QString::number(heures);
        s.tarifExtra = QString::number(prix);
        s.nonUtilise = u"0"_s;
        s.tarifAbsolu = u"0"_s;
        s.tempsAbsolu = u"0"_s;
        s.dispoWeb = u"1"_s;
        s.allRaces = u"0"_s;
        s.isExtra = extra ? u"1"_s : u"0"_s;
        s.idSoinsParent = QString();
        s.toiletteurs = QString();
        m_salon.soins << s;
    };
    // Each size step adds a quarter hour and 10 to the price. For example, CC at 2 h and 75 gives
    // CCP 2 h 75, CCM 2.25 h 85, CCG 2.5 h 95 and CCX 2.75 h 105.
    for (const Service &s : kSoinsChiens) {
        for (int t = 0; t < 4; ++t)
            addService(QString::fromUtf8(s.code) + QString::fromUtf8(kTailles[t]),
                       QString::fromUtf8(s.desc) + u", "_s + QString::fromUtf8(kNomsTailles[t]) + u" chien"_s, 0,
                       s.heures + 0.25 * t, s.prix + 10 * t, false);
    }
    for (const Service &s : kSoinsChats)
        addService(QString::fromUtf8(s.code), QString::fromUtf8(s.desc), 1, s.heures, s.prix, false);
    // Extras are filed under the first species, which is why appointment() adds them only to
    // animals of species "1".
    for (const Service &s : kExtras)
        addService(QString::fromUtf8(s.code), QString::fromUtf8(s.desc), 0, s.heures, s.prix, true);

    // 300 breeds: each dog breed in six variants, each cat breed in six.
    int nextRace = 1001;
    // Variants form the outer loop, so all 40 dog breeds in six variants take positions 0 to 239
    // before the cats take 240 to 299. people() relies on this split.
    const auto addBreeds = [&](const Breed *breeds, int count) {
        for (const char *variante : kVariantes) {
            for (int b = 0; b < count && m_salon.races.size() < 300; ++b) {
                const Breed &breed = breeds[b];
                const TailleInfo &t = m_salon.tailles.at(breed.taille - 1);
                RaceInfo race;
                race.idRace = id(nextRace);
                race.nomRaceFr = QString::fromUtf8(breed.nom) + QString::fromUtf8(variante);
                race.nomRaceEn = race.nomRaceFr;
                race.idTaille = t.idTaille;
                race.nomTaille = t.taille;
                race.codeTaille = t.codeTaille;
                race.idEspece = t.idEspece;
                race.nomEspece = t.espece;
                // The breed surcharge follows taille % 3. Sizes 1 and 4 get 0.25 h and 5.00, sizes
                // 2 and 5 get 0.5 h and 10.00, and size 3 gets nothing.
                race.tempsExtra = QString::number(0.25 * (breed.taille % 3));
                race.tarifExtra = getMoneyFormat(5.0 * (breed.taille % 3));
                race.actif = u"1"_s;
                // The services of its species and size.
                QString codes;
                QList<int> offered;
                for (int i = 0; i < m_salon.soins.size(); ++i) {
                    const SoinsInfo &s = m_salon.soins.at(i);
                    if (s.isExtra == u"1"_s || s.idEspece != t.idEspece)
                        continue;
                    const QString code = orEmpty(s.codeSoins);
                    // A large dog takes the large and the giant sizes.
                    const bool fits = breed.taille > 3 || code.endsWith(QString::fromUtf8(kTailles[breed.taille - 1]))
                                      || (breed.taille == 3 && code.endsWith(u'X'));
                    if (!fits)
                        continue;
                    codes += u'[' + code + u']';
                    offered << int(i);
                }
                race.soins = codes;
                // Recorded before the append, so size() is exactly the position the race is about
                // to take.
                m_raceIndex.insert(orEmpty(race.idRace), int(m_salon.races.size()));
                m_servicesOfRace << offered;
                m_salon.races << race;
            }
        }
    };
    // 40 dog breeds and 10 cat breeds, six variants each: 300.
    addBreeds(kRacesChiens, int(std::size(kRacesChiens)));
    addBreeds(kRacesChats, int(std::size(kRacesChats)));
}

void Generator::people()
{
    int nextClient = 100001;
    int nextAnimal = 200001;
    // Client ids start at 100001 and animal ids at 200001.
    for (int i = 0; i < 5000; ++i) {
        const Town &town = any(kVilles);
        ClientInfo c = demoNewClient(id(nextClient));
        c.prenomClient = QString::fromUtf8(any(kPrenoms));
        c.nomClient = QString::fromUtf8(any(kNoms));
        // Each client's own number: unique in the salon.
        c.telCell = QString::fromLatin1(town.indicatif) + QString::number(5550000 + i);
        // About one client in four gets a home number, taken from a separate range that also ends
        // in i.
        c.telMaison = pick(4) == 0 ? QString::fromLatin1(town.indicatif) + QString::number(2000000 + i) : QString();
        // The string arguments fill %1 to %4, and the three later calls fill %5, %6 and %7. The
        // result looks like "1234, rue Fabre, Laval, QC H7N 4B7", with a civic number from 10 to
        // 9009.
        c.adresseDep = u"%1, %2, %3, QC %4 %5%6%7"_s.arg(QString::number(10 + pick(9000)),
                                                          QString::fromUtf8(any(kRues)), QString::fromUtf8(town.nom),
                                                          QString::fromLatin1(town.codePostal))
                           .arg(pick(10))
                           .arg(QChar(u'A' + pick(26)))
                           .arg(pick(10));
        // The client index is appended, so no two clients share an address even with the same
        // names.
        c.courriel = removeAccent(c.prenomClient->toLower() + u'.' + c.nomClient->toLower()).remove(u' ')
                     + QString::number(i) + u"@exemple.ca"_s;
        // About one client in 25 is inactive.
        c.actif = pick(25) == 0 ? u"0"_s : u"1"_s;
        m_salon.clients << c;
        const int count = 1 + pick(3);
        for (int a = 0; a < count; ++a) {
            // Eight draws in ten come from positions 0 to 239 (dogs) and the rest from 240 to 299
            // (cats), per the breed order that records() builds.
            const int raceIndex = pick(10) < 8 ? pick(240) : 240 + pick(60); // dogs mostly
            const RaceInfo &race = m_salon.races.at(raceIndex);
            AnimalInfo animal = AnimalInfo::empty();
            animal.idAnimal = id(nextAnimal);
            animal.idClient = c.idClient;
            animal.nomAnimal = QString::fromUtf8(any(kAnimaux));
            animal.idRace = race.idRace;
            animal.nomRace = race.nomRaceFr;
            animal.idEspece = race.idEspece;
            animal.nomEspece = race.nomEspece;
            animal.tarifExtra = u"0"_s;
            animal.soinsTempsExtra = u"0"_s;
            animal.tarifEstime = race.tarifExtra;
            animal.tempsEstime = race.tempsExtra;
            animal.actif = u"1"_s;
            animal.rappelAutorise = u"1"_s;
            animal.rappelAEnvoyer = u"0"_s;
            // Between 365 and 4744 days before today.
            animal.anniversaireAnimal =
                m_salon.today.addDays(-365 - pick(365 * 12)).toString(Qt::ISODate);
            m_salon.animaux << animal;
            // Pushed with the animal, which keeps m_ownerOfAnimal parallel to m_salon.animaux.
            m_ownerOfAnimal << i;
        }
    }
}

CaseHoraire Generator::appointment(const QDate &day, double debut, double fin, const ToiletteurInfo &groomer,
                                   int animalIndex)
{
    const AnimalInfo &animal = m_salon.animaux.at(animalIndex);
    const ClientInfo &client = m_salon.clients.at(m_ownerOfAnimal.at(animalIndex));
    const int raceIndex = m_raceIndex.value(orEmpty(animal.idRace));
    const QList<int> &offered = m_servicesOfRace.at(raceIndex);
    // A random service among those the breed was given.
    const SoinsInfo &service = m_salon.soins.at(offered.value(pick(int(offered.size())), 0));
    CaseHoraire c = demoBlankCell(u"1"_s, id(m_nextCell));
    m_salon.placeOn(c, day.toString(Qt::ISODate), debut, fin, orEmpty(groomer.idToiletteur));
    c.prenomToiletteur = groomer.prenomToiletteur;
    c.nomToiletteur = groomer.nomToiletteur;
    c.codeToiletteur = groomer.codeToiletteur;
    c.idClient = client.idClient;
    c.prenomClient = client.prenomClient;
    c.nomClient = client.nomClient;
    c.telCell = client.telCell;
    c.telMaison = client.telMaison;
    c.tel = client.telCell;
    c.courriel = client.courriel;
    c.adresseDep = client.adresseDep;
    c.noteClient = client.note;
    c.noteClient2 = client.note2;
    c.noteClient3 = client.note3;
    c.noteClient4 = client.note4;
    c.idAnimal = animal.idAnimal;
    c.nomAnimal = animal.nomAnimal;
    c.nomFr = animal.nomRace;
    c.idEspece = animal.idEspece;
    c.noteAnimal = animal.note;
    c.idSoins = service.idSoins;
    c.codeSoins = service.codeSoins;
    c.codeDisplay = service.codeDisplay;
    c.descSoins = service.descSoins;
    c.tarifExtra = u"0.00"_s;
    c.soinsTempsExtra = u"0"_s;
    c.proprioPresent = u"0"_s;
    c.tauxTPS = u"0.05"_s;
    c.tauxTVQ = u"0.09975"_s;
    // The service price plus the breed surcharge stored on the animal. For example, CCM at 85 for
    // a medium dog with 10.00 gives 95.00.
    const double prix = orEmpty(service.tarifExtra).toDouble() + orEmpty(animal.tarifEstime).toDouble();
    c.prixFinal = getMoneyFormat(prix);
    // Falls back to the untaxed price when calculateApresTaxes gives nothing.
    c.prixAvTx = getMoneyFormat(calculateApresTaxes(orEmpty(c.prixFinal), orEmpty(c.tauxTPS), orEmpty(c.tauxTVQ)).value_or(prix));
    // Past days: 2% "99", 2% "4", 96% "8". Today: half "7", half "3". Future days: 2% "99", 28%
    // "3", 15% "2", 55% "1".
    const int roll = pick(100);
    if (day < m_salon.today)
        c.idStatut = roll < 2 ? u"99"_s : roll < 4 ? u"4"_s : u"8"_s;
    else if (day == m_salon.today)
        c.idStatut = roll < 50 ? u"7"_s : u"3"_s;
    else
        c.idStatut = roll < 2 ? u"99"_s : roll < 30 ? u"3"_s : roll < 45 ? u"2"_s : u"1"_s;
    // The colour comes from the status with the same id; if none matches, the cell keeps its blank
    // colour.
    for (const StatutInfo &s : m_salon.statuses) {
        if (s.idStatut == c.idStatut)
            c.couleur = s.couleur;
    }
    // Only past cells with status "8" get a receipt.
    if (day < m_salon.today && c.idStatut == u"8"_s)
        demoGiveReceipt(c);
    // An extra now and then, from those of the species.
    if (animal.idEspece == u"1"_s && pick(8) == 0) {
        const SoinsInfo &e = m_salon.soins.at(m_salon.soins.size() - 6 + pick(6));
        SoinsExtraInfo extra;
        extra.idSoinsExtra = id(m_nextExtra);
        extra.idCaseHoraire = c.idCaseHoraire;
        extra.codeSoinsExtra = e.codeSoins;
        extra.descSoinsExtra = e.descSoins;
        extra.montantSoinsExtra = getMoneyFormat(orEmpty(e.tarifExtra).toDouble());
        // Stored in minutes: 0.25 h gives 15.
        extra.dureeSoinsExtra = QString::number(int(orEmpty(e.soinsTempsExtra).toDouble() * 60));
        // At most one extra per cell, keyed by the cell's id. The code list is wrapped in ';' on
        // both sides.
        m_salon.extras.insert(orEmpty(c.idCaseHoraire), {extra});
        c.codeSoinsExtras = u";"_s + orEmpty(e.codeSoins) + u";"_s;
        c.descSoinsExtras = e.descSoins;
        c.montantExtras = extra.montantSoinsExtra;
        c.dureeExtras = extra.dureeSoinsExtra;
    }
    return c;
}

void Generator::calendar()
{
    // 365 days in all, both ends included.
    const QDate first = m_salon.today.addDays(-182);
    const QDate last = m_salon.today.addDays(182);
    const double lengths[] = {0.5, 0.5, 0.5, 0.75, 0.75, 1};
    const int animals = int(m_salon.animaux.size());
    m_salon.cells.reserve(26000);
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        // Sundays (day 7) get no cells at all.
        if (day.dayOfWeek() == 7)
            continue;
        for (const ToiletteurInfo &groomer : std::as_const(m_salon.groomers)) {
            const QString idToiletteur = orEmpty(groomer.idToiletteur);
            // Each groomer's working day gets three fixed cells: 0 to 8, 18 to 24 and 12 to 13.
            for (const auto &[type, debut, fin, desc] :
                 {std::tuple{"-1", 0.0, 8.0, "Ouverture"}, std::tuple{"-2", 18.0, 24.0, "Fermeture"},
                  std::tuple{"-3", 12.0, 13.0, "Dîner"}}) {
                CaseHoraire c = demoBlankCell(QString::fromLatin1(type), id(m_nextCell));
                c.descFr = QString::fromUtf8(desc);
                m_salon.placeOn(c, day.toString(Qt::ISODate), debut, fin, idToiletteur);
                m_salon.cells << c;
            }
            // The day filled from 8 to 18 around lunch, a gap now and then.
            double at = 8;
            // A slot that would cross noon is dropped and the day resumes at 13. For example, 11.5
            // plus 0.75 jumps to 13 and leaves 11.5 to 12 empty. A slot that would pass 18 ends
            // the day.
            while (at < 18) {
                const double length = lengths[pick(int(std::size(lengths)))];
                if (at < 12 && at + length > 12) {
                    at = 13;
                    continue;
                }
                if (at + length > 18)
                    break;
                // One slot in twenty stays empty, but time still advances past it.
                if (pick(20) != 0)
                    m_salon.cells << appointment(day, at, at + length, groomer, pick(animals));
                at += length;
            }
        }
    }
    // One day note a week.
    for (QDate day = first; day <= last; day = day.addDays(7)) {
        CaseHoraire note = demoBlankCell(u"-99"_s, id(m_nextCell));
        note.couleur = u"#DEC742"_s;
        note.noteRDV = u"Commande de shampoing à recevoir"_s;
        m_salon.placeOn(note, day.toString(Qt::ISODate), 0, 24, orEmpty(m_salon.groomers.first().idToiletteur));
        m_salon.cells << note;
    }
    // The boarding: a stay of one to five days starting every other day in each row.
    for (const ToiletteurInfo &row : std::as_const(m_salon.pensionGroomers)) {
        // The first stay starts 0 to 2 days in, and each next one 2 to 5 days after the previous
        // start.
        for (QDate day = first.addDays(pick(3)); day <= last; day = day.addDays(2 + pick(4))) {
            const int nights = 1 + pick(5);
            // The end is counted in hours from the start day: 2 nights give 9 to 55.
            CaseHoraire stay = appointment(day, 9, 9 + 24 * nights - 2, row, pick(animals));
            // appointment() may have given a past stay a receipt, and this removes it.
            stay.idRecu = std::nullopt;
            m_salon.pension << stay;
        }
    }
    // A reminder a day for the month ahead.
    for (int d = 1; d <= 30; ++d) {
        // Days 1 to 30 after today, each from 10 to 10.5 on the first groomer. Status and price
        // come from appointment() as for a future cell.
        CaseHoraire rappel = appointment(m_salon.today.addDays(d), 10, 10.5, m_salon.groomers.first(), pick(animals));
        rappel.typeCase = u"-98"_s;
        rappel.descFr = pick(2) ? u"Rappel vaccin"_s : u"Rappel toilettage"_s;
        rappel.couleur = u"#FFC107"_s;
        m_salon.rappels << rappel;
    }
}

void Generator::others()
{
    // A waiting list of about sixty clients, some wanting an earlier date.
    int nextAttente = 300001;
    const int animals = int(m_salon.animaux.size());
    // 60 draws, so the same animal may be listed twice.
    for (int i = 0; i < 60; ++i) {
        const int animalIndex = pick(animals);
        const AnimalInfo &animal = m_salon.animaux.at(animalIndex);
        const ClientInfo &client = m_salon.clients.at(m_ownerOfAnimal.at(animalIndex));
        const ToiletteurInfo &groomer = m_salon.groomers.at(pick(int(m_salon.groomers.size())));
        const QList<int> &offered = m_servicesOfRace.at(m_raceIndex.value(orEmpty(animal.idRace)));
        // The breed's first service. An empty list would give position 0 of the services.
        const SoinsInfo &service = m_salon.soins.at(offered.value(0));
        AttenteInfo a = emptyRecord<AttenteInfo>();
        a.idAttente = id(nextAttente);
        a.idToiletteur = groomer.idToiletteur;
        a.prenomToiletteur = groomer.prenomToiletteur;
        a.idClient = client.idClient;
        a.idAnimal = animal.idAnimal;
        m_salon.describe(a);
        a.idSoins = service.idSoins;
        a.codeSoins = service.codeSoins;
        a.codeDisplay = service.codeDisplay;
        a.descSoins = service.descSoins;
        a.tempsEstime = service.soinsTempsExtra;
        a.tarifEstime = service.tarifExtra;
        // Registered 0 to 59 days ago at 10:00.
        a.dateInscription = m_salon.today.addDays(-pick(60)).toString(Qt::ISODate) + u" 10:00:00"_s;
        a.noteDispo = pick(2) ? u"Disponible les matins"_s : QString();
        a.idCase = u"0"_s;
        a.statut = u"1"_s;
        m_salon.attentes << a;
    }
    // Three expenses a week.
    int nextDepense = 400001;
    // Steps of 2 or 3 days from half a year back up to today.
    for (QDate day = m_salon.today.addDays(-182); day <= m_salon.today; day = day.addDays(2 + pick(2))) {
        // Whole cents from 10.00 to 309.99.
        const double montant = 10 + pick(30000) / 100.0;
        DepenseInfo d;
        d.idDepense = id(nextDepense);
        d.descDepense = QString::fromUtf8(any(kDepenses));
        d.dateDepense = day.toString(Qt::ISODate);
        d.idCatDepense = QString::number(1 + pick(3));
        d.montantDepense = getMoneyFormat(montant);
        // The taxes are computed from the stored two-decimal amount, so the tax fields and the
        // total agree with montantDepense. The rates are 5% and 9.975%.
        const QuebecTaxes taxes = quebecTaxes(*Decimal::fromText(orEmpty(d.montantDepense)), *Decimal::fromText(u"0.05"),
                                              *Decimal::fromText(u"0.09975"));
        d.montantTps = taxes.taxe1.toFixed(2);
        d.montantTvq = taxes.taxe2.toFixed(2);
        d.montantTotal = taxes.total.toFixed(2);
        d.km = u"0"_s;
        d.adresseDep = QString();
        d.adresseDest = QString();
        d.retourDomicile = u"0"_s;
        d.refNum = QString();
        d.image1 = QString();
        d.image2 = QString();
        m_salon.depenses << d;
    }
}

void Generator::run()
{
    // The order matters. people() needs the breeds, calendar() needs animals, owners and breed
    // services, and others() needs all of them.
    records();
    people();
    calendar();
    others();
    // m_nextCell starts at 1000001, above every other range generated here, and the extras counter
    // starts higher still. lastId therefore ends above every generated id.
    m_salon.lastId = qMax(m_nextCell, m_nextExtra) + 1;
}

} // namespace

DemoSalon DemoSalon::large(const QDate &today, quint32 seed)
{
    // The small salon's frame: settings, statuses, templates, categories and
    // saved queries; everything else is generated.
    DemoSalon salon = sample(today);
    salon.salonName = u"Salon Grand Chien (démo)"_s;
    salon.settings.nomSalon = salon.salonName;
    salon.settings.hreOuverture = u"08:00"_s;
    salon.settings.hreFermeture = u"18:00"_s;
    const QList<ToiletteurInfo> three = salon.groomers;
    salon.groomers = three;
    const char *const more[][3] = {{"14", "Gabriel", "Fortin"}, {"15", "Rosalie", "Lavoie"}};
    // The new groomers copy the first one, so they share every setting not overwritten below.
    for (const auto &g : more) {
        ToiletteurInfo t = three.first();
        t.idToiletteur = QString::fromLatin1(g[0]);
        t.prenomToiletteur = QString::fromUtf8(g[1]);
        t.nomToiletteur = QString::fromUtf8(g[2]);
        // For example, "Gabriel" gives "GA".
        t.codeToiletteur = QString::fromUtf8(g[1]).left(2).toUpper();
        t.courriel = QString::fromUtf8(g[1]).toLower() + u"@exemple.ca"_s;
        // For example, id "14" gives "5145550114".
        t.telCell = u"51455501"_s + QString::fromLatin1(g[0]);
        salon.groomers << t;
    }
    // Clears every list the generator refills. records() only appends sizes and races, so without
    // the clear, the sample's records would shift every index.
    salon.races.clear();
    salon.soins.clear();
    salon.tailles.clear();
    salon.clients.clear();
    salon.animaux.clear();
    salon.cells.clear();
    salon.pension.clear();
    salon.rappels.clear();
    salon.extras.clear();
    salon.attentes.clear();
    salon.depenses.clear();
    // A temporary generator that writes into salon through its reference before salon is returned.
    Generator(salon, seed).run();
    return salon;
}
