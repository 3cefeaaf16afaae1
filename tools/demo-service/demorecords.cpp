#include "demorecords.h"

#include "demopicturestore.h"
#include "demoreplies.h"

#include <algorithm>

namespace {

const QString kSucces = QStringLiteral("succes");

EspeceInfo espece(const QString &id, const QString &nom)
{
    EspeceInfo e;
    e.idEspece = id;
    e.nomEspece = nom;
    return e;
}

TailleInfo taille(const QString &id, const QString &nom, const QString &code, const EspeceInfo &espece)
{
    TailleInfo t;
    t.idTaille = id;
    t.taille = nom;
    t.codeTaille = code;
    t.idEspece = espece.idEspece;
    t.espece = espece.nomEspece;
    return t;
}

template <typename Record>
Record *byId(QList<Record> &records, OptionalText Record::*idField, const QString &id)
{
    for (Record &record : records) {
        if (record.*idField == id)
            return &record;
    }
    return nullptr;
}

template <typename Record>
const Record *byId(const QList<Record> &records, OptionalText Record::*idField, const QString &id)
{
    return byId(const_cast<QList<Record> &>(records), idField, id);
}

template <typename Record>
QList<Record> oneOrNone(const Record *record)
{
    return record ? QList<Record>{*record} : QList<Record>{};
}

// The next id of a list whose ids are whole numbers.
template <typename Record>
QString nextId(const QList<Record> &records, OptionalText Record::*idField)
{
    int last = 0;
    for (const Record &record : records)
        last = std::max(last, orEmpty(record.*idField).toInt());
    return QString::number(last + 1);
}

QString withoutCode(QString text, const QString &code)
{
    return text.remove(QLatin1Char('[') + code + QLatin1Char(']'));
}

} // namespace

DemoRecords::DemoRecords(const QList<ToiletteurInfo> &salonGroomers)
    : groomers(salonGroomers)
{
    especes = {espece(QStringLiteral("1"), QStringLiteral("Chien")), espece(QStringLiteral("2"), QStringLiteral("Chat"))};
    const EspeceInfo &chien = especes.at(0);
    const EspeceInfo &chat = especes.at(1);
    tailles = {taille("1", "Petit chien", "P", chien), taille("2", "Moyen chien", "M", chien),
               taille("3", "Grand chien", "G", chien), taille("4", "Chat poil court", "C", chat),
               taille("5", "Chat poil long", "L", chat)};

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
    // The breeds of the calendar's animals among them, with the appointment
    // editor's ids and extras.
    const Race kRaces[] = {
        {"1", "Bichon maltais", 1, "0.25", "5.00", "1", "[CC]"},
        {"2", "Caniche", 2, "0.5", "10.00", "1", "[BS][CC]"},
        {"3", "Caniche toy", 1, "0.25", "5.00", "1", "[CC]"},
        {"4", "Chat", 4, "0", "0.00", "1", "[TC][GC]"},
        {"5", "Chihuahua", 1, "0", "0.00", "1", "[BS]"},
        {"6", "Golden retriever", 3, "0.75", "20.00", "1", "[BS][GR]"},
        {"7", "Labrador", 3, "0.5", "15.00", "1", "[BS]"},
        {"8", "Schnauzer nain", 1, "0.25", "5.00", "1", "[CC][GR]"},
        {"9", "Shih Tzu", 1, "0.25", "5.00", "1", "[CC]"},
        {"10", "Teckel", 1, "0", "0.00", "1", "[BS][GR]"},
        {"11", "Yorkshire", 1, "0", "0.00", "1", "[CC]"},
        {"12", "Caniche nain", 1, "0.5", "10.00", "1", "[BS][CC]"},
        {"13", "Berger allemand", 3, "1.5", "25.00", "1", "[BS][CC][GR]"},
        {"14", "Persan", 5, "0.25", "5.00", "1", "[TC]"},
        {"15", "Bouvier bernois", 3, "1.25", "25.00", "0", "[BS]"},
    };
    for (const Race &r : kRaces) {
        const TailleInfo &t = tailles.at(r.taille - 1);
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
        races << race;
    }

    const auto code = [this](int i) {
        return i < groomers.size() ? QLatin1Char('[') + orEmpty(groomers.at(i).codeToiletteur) + QLatin1Char(']')
                                   : QString();
    };
    struct Soin
    {
        const char *id;
        const char *code;
        const char *desc;
        const EspeceInfo *espece;
        const char *temps;
        const char *tarif;
        const char *nonUtilise;
        const char *isExtra;
        const char *parents;
    };
    const Soin kSoins[] = {
        {"7", "BS", "Bain et séchage", &chien, "1", "45", "0", "0", ""},
        {"3", "CC", "Coupe complète", &chien, "2", "75", "0", "0", ""},
        {"9", "TC", "Toilettage chat", &chat, "1.5", "65", "0", "0", ""},
        {"12", "GR", "Coupe de griffes", &chien, "0.25", "15", "1", "1", "[BS][CC]"},
        {"14", "GC", "Griffes chat", &chat, "0.25", "15", "0", "1", "[TC]"},
    };
    for (const Soin &s : kSoins) {
        SoinsInfo service = emptyRecord<SoinsInfo>();
        service.idSoins = QString::fromUtf8(s.id);
        service.codeSoins = QString::fromUtf8(s.code);
        service.codeDisplay = service.codeSoins;
        service.descSoins = QString::fromUtf8(s.desc);
        service.descSoinsWeb = service.descSoins;
        service.idEspece = s.espece->idEspece;
        service.nomEspece = s.espece->nomEspece;
        service.soinsTempsExtra = QString::fromUtf8(s.temps);
        service.tarifExtra = QString::fromUtf8(s.tarif);
        service.nonUtilise = QString::fromUtf8(s.nonUtilise);
        service.tarifAbsolu = QStringLiteral("0");
        service.tempsAbsolu = QStringLiteral("0");
        service.dispoWeb = QStringLiteral("1");
        service.allRaces = QStringLiteral("0");
        service.isExtra = QString::fromUtf8(s.isExtra);
        service.idSoinsParent = QString::fromUtf8(s.parents);
        soins << service;
    }
    // The full grooming is for the first two groomers only; the others for anyone.
    soins[1].toiletteurs = code(0) + code(1);
    soins[2].allRaces = QStringLiteral("1");

    struct Animal
    {
        const char *id;
        const char *client;
        const char *nom;
        int race;
        const char *tarifExtra;
        const char *tempsExtra;
        const char *note;
        const char *anniversaire;
        const char *pref;
    };
    // The calendar's animals, with their pictures, and those of the lists.
    const Animal kAnimaux[] = {
        {"401", "301", "Rex", 2, "0", "0", "Nerveux au séchoir", "2019-04-12", ""},
        {"402", "302", "Pistache", 1, "5", "0.25", "", "", ""},
        {"403", "303", "Câline", 9, "0", "0", "Mord si on touche les pattes", "2021-09-30", ""},
        {"404", "304", "Moka", 6, "10", "0.5", "", "", ""},
        {"405", "305", "Filou", 8, "0", "0", "", "2020-01-05", ""},
        {"406", "306", "Nala", 7, "0", "0", "", "", ""},
        {"407", "307", "Biscuit", 11, "2.5", "0", "", "2022-06-18", ""},
        {"201", "101", "Pistache", 12, "0", "0", "", "", ""},
        {"202", "102", "Moka", 13, "5", "0.25", "Grand chien calme", "", ""},
        {"203", "103", "Câline", 14, "0", "0", "", "2018-11-02", ""},
    };
    for (const Animal &a : kAnimaux) {
        const RaceInfo &race = races.at(a.race - 1);
        AnimalInfo animal = AnimalInfo::empty();
        animal.idAnimal = QString::fromUtf8(a.id);
        animal.idClient = QString::fromUtf8(a.client);
        animal.nomAnimal = QString::fromUtf8(a.nom);
        animal.idRace = race.idRace;
        animal.nomRace = race.nomRaceFr;
        animal.idEspece = race.idEspece;
        animal.nomEspece = race.nomEspece;
        animal.tarifExtra = QString::fromUtf8(a.tarifExtra);
        animal.soinsTempsExtra = QString::fromUtf8(a.tempsExtra);
        animal.tarifEstime = race.tarifExtra;
        animal.tempsEstime = race.tempsExtra;
        animal.note = QString::fromUtf8(a.note);
        animal.anniversaireAnimal = QString::fromUtf8(a.anniversaire);
        animal.toiletteurPref = groomers.isEmpty() ? QString() : orEmpty(groomers.first().prenomToiletteur);
        animal.actif = QStringLiteral("1");
        animal.rappelAutorise = QStringLiteral("1");
        animal.rappelAEnvoyer = QStringLiteral("0");
        animal.dateRappel = QString();
        if (animal.idAnimal->startsWith(QLatin1Char('4')))
            animal.image1 = DemoPictureStore::pictureName(*animal.idAnimal);
        animaux << animal;
    }
}

QList<QPair<QString, DemoRecords::Handler>> DemoRecords::handlers()
{
    const auto idOf = [](const Fields &f, const char *name) { return field(f, QString::fromLatin1(name)); };
    return {
        {QStringLiteral("getAnimalById_V2.php"),
         [this, idOf](const Fields &f) {
             return jsonList(oneOrNone(byId(std::as_const(animaux), &AnimalInfo::idAnimal, idOf(f, "idAnimal"))));
         }},
        {QStringLiteral("getRace.php"), [this](const Fields &) { return jsonList(races); }},
        {QStringLiteral("getRaceById.php"),
         [this, idOf](const Fields &f) {
             return jsonList(oneOrNone(byId(std::as_const(races), &RaceInfo::idRace, idOf(f, "idRace"))));
         }},
        {QStringLiteral("getTaille.php"), [this](const Fields &) { return jsonList(tailles); }},
        {QStringLiteral("getSoinsByIdEspece.php"),
         [this, idOf](const Fields &f) {
             QList<SoinsInfo> found;
             std::copy_if(soins.cbegin(), soins.cend(), std::back_inserter(found),
                          [&](const SoinsInfo &s) { return s.idEspece == idOf(f, "idEspece"); });
             return jsonList(found);
         }},
        // Only codeDisplay is read: the service's own answer carries little else.
        {QStringLiteral("getCodeDisplayByIdEspece.php"),
         [this, idOf](const Fields &f) {
             QList<SoinsInfo> found;
             for (const SoinsInfo &s : soins) {
                 if (s.idEspece != idOf(f, "idEspece"))
                     continue;
                 SoinsInfo code;
                 code.idSoins = s.idSoins;
                 code.codeDisplay = s.codeDisplay;
                 found << code;
             }
             return jsonList(found);
         }},
        {QStringLiteral("getSoinsById.php"),
         [this, idOf](const Fields &f) {
             return jsonList(oneOrNone(byId(std::as_const(soins), &SoinsInfo::idSoins, idOf(f, "idSoins"))));
         }},
        {QStringLiteral("searchEspece.php"), [this](const Fields &) { return jsonList(especes); }},
        {QStringLiteral("getToiletteurs.php"), [this](const Fields &) { return jsonList(groomers); }},
        {QStringLiteral("updateAnimal_V4.php"), [this](const Fields &f) { return updateAnimal(f); }},
        {QStringLiteral("insertRace.php"), [this](const Fields &f) { return insertRace(f); }},
        {QStringLiteral("updateSoins_V2.php"), [this](const Fields &f) { return updateSoins(f); }},
    };
}

HttpAnswer DemoRecords::updateAnimal(const Fields &fields)
{
    const QString id = field(fields, QStringLiteral("idAnimal"));
    AnimalInfo *animal = byId(animaux, &AnimalInfo::idAnimal, id);
    if (id == QLatin1String("0")) {
        animaux << AnimalInfo::empty();
        animal = &animaux.last();
        animal->idAnimal = nextId(animaux, &AnimalInfo::idAnimal);
    }
    if (!animal)
        return HttpAnswer::text(QStringLiteral("erreur : animal %1 introuvable").arg(id));
    const RaceInfo *race = byId(std::as_const(races), &RaceInfo::idRace, field(fields, QStringLiteral("idRace")));
    animal->actif = field(fields, QStringLiteral("actif"));
    animal->idClient = field(fields, QStringLiteral("idClient"));
    animal->nomAnimal = field(fields, QStringLiteral("nomAnimal"));
    animal->idRace = field(fields, QStringLiteral("idRace"));
    animal->nomRace = race ? orEmpty(race->nomRaceFr) : QString();
    animal->idEspece = race ? orEmpty(race->idEspece) : QString();
    animal->nomEspece = race ? orEmpty(race->nomEspece) : QString();
    animal->tarifEstime = race ? orEmpty(race->tarifExtra) : QStringLiteral("0");
    animal->tempsEstime = race ? orEmpty(race->tempsExtra) : QStringLiteral("0");
    animal->tarifExtra = field(fields, QStringLiteral("tarifExtra"));
    animal->soinsTempsExtra = field(fields, QStringLiteral("soinsTempsExtra"));
    animal->note = field(fields, QStringLiteral("noteAnimal"));
    animal->rappelAutorise = field(fields, QStringLiteral("rappelAutorise"));
    animal->rappelAEnvoyer = field(fields, QStringLiteral("rappelAEnvoyer"));
    animal->dateRappel = field(fields, QStringLiteral("dateRappel"));
    animal->anniversaireAnimal = field(fields, QStringLiteral("anniversaireAnimal"));
    animal->toiletteurPref = field(fields, QStringLiteral("toiletteurPref"));
    animal->image1 = field(fields, QStringLiteral("image1"));
    animal->image2 = field(fields, QStringLiteral("image2"));
    return HttpAnswer::text(kSucces);
}

HttpAnswer DemoRecords::insertRace(const Fields &fields)
{
    const QString id = field(fields, QStringLiteral("idRace"));
    RaceInfo *race = byId(races, &RaceInfo::idRace, id);
    if (id == QLatin1String("0")) {
        races << RaceInfo();
        race = &races.last();
        race->idRace = nextId(races, &RaceInfo::idRace);
    }
    if (!race)
        return HttpAnswer::text(QStringLiteral("erreur : race %1 introuvable").arg(id));
    const TailleInfo *t = byId(std::as_const(tailles), &TailleInfo::idTaille, field(fields, QStringLiteral("idTaille")));
    race->actif = field(fields, QStringLiteral("actif"));
    race->nomRaceFr = field(fields, QStringLiteral("nomRace"));
    race->nomRaceEn = field(fields, QStringLiteral("nomRaceEn"));
    race->tarifExtra = field(fields, QStringLiteral("tarifExtra"));
    race->tempsExtra = field(fields, QStringLiteral("soinsTempsExtra"));
    race->idTaille = field(fields, QStringLiteral("idTaille"));
    race->nomTaille = t ? orEmpty(t->taille) : QString();
    race->codeTaille = t ? orEmpty(t->codeTaille) : QString();
    race->idEspece = field(fields, QStringLiteral("idEspece"));
    race->nomEspece = t ? orEmpty(t->espece) : QString();
    race->soins = field(fields, QStringLiteral("soins"));
    return HttpAnswer::text(kSucces);
}

// The code must be free: "DOUBLE", or another service's code, is a duplicate.
// The breeds of "raceIds" get the service, every other breed loses it.
HttpAnswer DemoRecords::updateSoins(const Fields &fields)
{
    const QString id = field(fields, QStringLiteral("idSoins"));
    const QString code = field(fields, QStringLiteral("codeSoins"));
    const bool taken = std::any_of(soins.cbegin(), soins.cend(),
                                   [&](const SoinsInfo &s) { return s.codeSoins == code && s.idSoins != id; });
    if (code == duplicateCode() || taken)
        return HttpAnswer::text(QStringLiteral("doublon"));
    SoinsInfo *service = byId(soins, &SoinsInfo::idSoins, id);
    if (id == QLatin1String("0")) {
        soins << emptyRecord<SoinsInfo>();
        service = &soins.last();
        service->idSoins = nextId(soins, &SoinsInfo::idSoins);
    }
    if (!service)
        return HttpAnswer::text(QStringLiteral("erreur : soin %1 introuvable").arg(id));
    const QString before = orEmpty(service->codeSoins);
    const EspeceInfo *e = byId(std::as_const(especes), &EspeceInfo::idEspece, field(fields, QStringLiteral("idEspece")));
    service->descSoins = field(fields, QStringLiteral("descSoins"));
    service->descSoinsWeb = service->descSoins;
    service->codeSoins = code;
    service->codeDisplay = code;
    service->idEspece = field(fields, QStringLiteral("idEspece"));
    service->nomEspece = e ? orEmpty(e->nomEspece) : QString();
    service->tarifExtra = field(fields, QStringLiteral("tarifExtra"));
    service->soinsTempsExtra = field(fields, QStringLiteral("soinsTempsExtra"));
    service->nonUtilise = field(fields, QStringLiteral("inactif"));
    service->tempsAbsolu = field(fields, QStringLiteral("tempsAbsolu"));
    service->tarifAbsolu = field(fields, QStringLiteral("tarifAbsolu"));
    service->allRaces = field(fields, QStringLiteral("allRaces"));
    service->dispoWeb = field(fields, QStringLiteral("dispoWeb"));
    service->isExtra = field(fields, QStringLiteral("isExtra"));
    service->toiletteurs = field(fields, QStringLiteral("toiletteurs"));
    service->idSoinsParent = field(fields, QStringLiteral("idSoinsParent"));
    const QStringList linked = field(fields, QStringLiteral("raceIds")).split(QLatin1Char(','));
    for (RaceInfo &race : races) {
        QString text = withoutCode(withoutCode(orEmpty(race.soins), before), code);
        if (linked.contains(orEmpty(race.idRace)))
            text += QLatin1Char('[') + code + QLatin1Char(']');
        race.soins = text;
    }
    return HttpAnswer::text(kSucces);
}
