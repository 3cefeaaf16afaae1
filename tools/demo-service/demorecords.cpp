/*
 * Serves the record pages. Lookups answer JSON lists built from the salon's in-memory lists, and
 * three saves copy the posted fields onto an animal, a breed or a service. A save whose id is "0"
 * appends a new record and gives it salon.newId(); any other id must already exist, or the answer
 * is an error text. After a save, the names copied into dependent records are refreshed, either
 * through refreshAppointmentsOf or by direct assignment, so the next loads show the change.
 */
#include "demorecords.h"

#include "demopicturestore.h"
#include "demoreplies.h"

#include <QSet>

#include <algorithm>

namespace {

const QString kSucces = QStringLiteral("succes");

template <typename Record>
QList<Record> oneOrNone(const Record *record)
{
    // A missing record gives an empty list, so an unknown id answers "[]" rather than an error.
    return record ? QList<Record>{*record} : QList<Record>{};
}

QString withoutCode(QString text, const QString &code)
{
    // Removes every bracketed occurrence of the code: removing "A" from "[A][B][A]" leaves "[B]".
    return text.remove(QLatin1Char('[') + code + QLatin1Char(']'));
}

HttpAnswer updateAnimal(DemoSalon &salon, const DemoFields &fields)
{
    const QString id = field(fields, QStringLiteral("idAnimal"));
    AnimalInfo *animal = salon.animal(id);
    // The lookup above runs first. For "0" its result is replaced by a pointer to the appended
    // record, which stays valid only while the list does not grow again.
    if (id == QLatin1String("0")) {
        salon.animaux << AnimalInfo::empty();
        animal = &salon.animaux.last();
        animal->idAnimal = salon.newId();
    }
    if (!animal)
        return HttpAnswer::text(QStringLiteral("erreur : animal %1 introuvable").arg(id));
    const RaceInfo *race = salon.race(field(fields, QStringLiteral("idRace")));
    // The previous owner is kept so that, when an animal changes client, the appointments of both
    // clients are refreshed. An empty owner refreshes nothing.
    const QString before = orEmpty(animal->idClient);
    animal->actif = field(fields, QStringLiteral("actif"));
    animal->idClient = field(fields, QStringLiteral("idClient"));
    animal->nomAnimal = field(fields, QStringLiteral("nomAnimal"));
    animal->idRace = field(fields, QStringLiteral("idRace"));
    animal->nomRace = race ? orEmpty(race->nomRaceFr) : QString();
    animal->idEspece = race ? orEmpty(race->idEspece) : QString();
    animal->nomEspece = race ? orEmpty(race->nomEspece) : QString();
    // The estimates come from the breed's extra price and time, and fall back to "0" when the
    // posted breed is unknown.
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
    salon.refreshAppointmentsOf(before);
    salon.refreshAppointmentsOf(orEmpty(animal->idClient));
    return HttpAnswer::text(kSucces);
}

HttpAnswer insertRace(DemoSalon &salon, const DemoFields &fields)
{
    const QString id = field(fields, QStringLiteral("idRace"));
    RaceInfo *race = byId(salon.races, &RaceInfo::idRace, id);
    if (id == QLatin1String("0")) {
        salon.races << RaceInfo();
        race = &salon.races.last();
        race->idRace = salon.newId();
    }
    if (!race)
        return HttpAnswer::text(QStringLiteral("erreur : race %1 introuvable").arg(id));
    // The size class gives the size names and also nomEspece, while idEspece is taken from the
    // posted field.
    const TailleInfo *t = byId(std::as_const(salon.tailles), &TailleInfo::idTaille, field(fields, QStringLiteral("idTaille")));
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
    // Its animals, and so their appointments, bear its new name.
    QSet<QString> owners;
    for (AnimalInfo &animal : salon.animaux) {
        if (animal.idRace != race->idRace)
            continue;
        animal.nomRace = race->nomRaceFr;
        animal.idEspece = race->idEspece;
        animal.nomEspece = race->nomEspece;
        // A set keeps each owner once, so a client with several animals of this breed is refreshed
        // a single time.
        owners.insert(orEmpty(animal.idClient));
    }
    for (const QString &owner : std::as_const(owners))
        salon.refreshAppointmentsOf(owner);
    return HttpAnswer::text(kSucces);
}

// The code must be free: "DOUBLE", or another service's code, is a duplicate.
// The breeds of "raceIds" get the service, every other breed loses it.
HttpAnswer updateSoins(DemoSalon &salon, const DemoFields &fields)
{
    const QString id = field(fields, QStringLiteral("idSoins"));
    const QString code = field(fields, QStringLiteral("codeSoins"));
    QList<SoinsInfo> &soins = salon.soins;
    // This check runs before any lookup or creation, so a duplicate never appends a record. The
    // service's own id is excluded, so saving it again with its current code passes, while a new
    // service with id "0" clashes with any existing code.
    const bool taken = std::any_of(soins.cbegin(), soins.cend(),
                                   [&](const SoinsInfo &s) { return s.codeSoins == code && s.idSoins != id; });
    if (code == demoDuplicateCode() || taken)
        return HttpAnswer::text(QStringLiteral("doublon"));
    SoinsInfo *service = byId(soins, &SoinsInfo::idSoins, id);
    if (id == QLatin1String("0")) {
        soins << emptyRecord<SoinsInfo>();
        service = &soins.last();
        service->idSoins = salon.newId();
    }
    if (!service)
        return HttpAnswer::text(QStringLiteral("erreur : soin %1 introuvable").arg(id));
    // The old code is read before it is overwritten; breeds, cells and entries are matched against
    // it below.
    const QString before = orEmpty(service->codeSoins);
    const EspeceInfo *e = byId(std::as_const(salon.especes), &EspeceInfo::idEspece, field(fields, QStringLiteral("idEspece")));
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
    // An empty raceIds splits to one empty string, which links no breed unless a breed has an
    // empty id.
    const QStringList linked = field(fields, QStringLiteral("raceIds")).split(QLatin1Char(','));
    for (RaceInfo &race : salon.races) {
        // Both the old and new codes are stripped before the new one is re-added to linked breeds.
        // A breed with "[A][B]" whose service changes from "A" to "C" becomes "[B][C]" if linked
        // and "[B]" otherwise.
        QString text = withoutCode(withoutCode(orEmpty(race.soins), before), code);
        if (linked.contains(orEmpty(race.idRace)))
            text += QLatin1Char('[') + code + QLatin1Char(']');
        race.soins = text;
    }
    // The appointments and entries of the service bear its new code and name.
    for (QList<CaseHoraire> *cells : {&salon.cells, &salon.pension}) {
        for (CaseHoraire &cell : *cells) {
            // A new service has an empty old code and is skipped, so cells without a service are
            // not given its code. describe then finds the service again by its new code.
            if (!before.isEmpty() && cell.codeSoins == before) {
                cell.codeSoins = code;
                salon.describe(cell);
            }
        }
    }
    // Waiting-list entries are updated here because describe for them copies only client and
    // animal fields.
    for (AttenteInfo &entry : salon.attentes) {
        if (!before.isEmpty() && entry.codeSoins == before) {
            entry.codeSoins = code;
            entry.codeDisplay = code;
            entry.descSoins = service->descSoins;
        }
    }
    return HttpAnswer::text(kSucces);
}

} // namespace

void addRecordEndpoints(const DemoAdd &add, DemoSalon &salon)
{
    DemoSalon *s = &salon;
    // Reads a posted field by a Latin-1 name, so each handler below can pass a plain literal.
    const auto idOf = [](const DemoFields &f, const char *name) { return field(f, QString::fromLatin1(name)); };
    add(QStringLiteral("getAnimalById_V2.php"), [s, idOf](const DemoFields &f) {
        // std::as_const picks the const overload of animal.
        return jsonList(oneOrNone(std::as_const(*s).animal(idOf(f, "idAnimal"))));
    });
    add(QStringLiteral("getRace.php"), [s](const DemoFields &) { return jsonList(s->races); });
    add(QStringLiteral("getRaceById.php"),
        [s, idOf](const DemoFields &f) { return jsonList(oneOrNone(s->race(idOf(f, "idRace")))); });
    add(QStringLiteral("getTaille.php"), [s](const DemoFields &) { return jsonList(s->tailles); });
    add(QStringLiteral("getSoinsByIdEspece.php"), [s, idOf](const DemoFields &f) {
        QList<SoinsInfo> found;
        std::copy_if(s->soins.cbegin(), s->soins.cend(), std::back_inserter(found),
                     [&](const SoinsInfo &service) { return service.idEspece == idOf(f, "idEspece"); });
        return jsonList(found);
    });
    // Only codeDisplay is read: the service's own answer carries little else.
    add(QStringLiteral("getCodeDisplayByIdEspece.php"), [s, idOf](const DemoFields &f) {
        QList<SoinsInfo> found;
        for (const SoinsInfo &service : s->soins) {
            if (service.idEspece != idOf(f, "idEspece"))
                continue;
            // Each answer record is default-constructed and given only the id and the displayed
            // code.
            SoinsInfo code;
            code.idSoins = service.idSoins;
            code.codeDisplay = service.codeDisplay;
            found << code;
        }
        return jsonList(found);
    });
    add(QStringLiteral("getSoinsById.php"),
        [s, idOf](const DemoFields &f) { return jsonList(oneOrNone(s->service(idOf(f, "idSoins")))); });
    add(QStringLiteral("searchEspece.php"), [s](const DemoFields &) { return jsonList(s->especes); });
    add(QStringLiteral("getToiletteurs.php"), [s](const DemoFields &) { return jsonList(s->groomers); });
    add(QStringLiteral("updateAnimal_V4.php"), [s](const DemoFields &f) { return updateAnimal(*s, f); });
    add(QStringLiteral("insertRace.php"), [s](const DemoFields &f) { return insertRace(*s, f); });
    add(QStringLiteral("updateSoins_V2.php"), [s](const DemoFields &f) { return updateSoins(*s, f); });
}
