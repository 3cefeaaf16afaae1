#include "demobooking.h"

#include "demosections.h"

#include "util/utils.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// At most this many free slots, as the service proposes them.
constexpr int kMaxSlots = 12;
constexpr double kOpening = 8;
constexpr double kClosing = 17;

// Every id of a list as the calendar sends them: each followed by ";" (a
// group) or by "," (the boarding cancellations, which end with "-999").
QStringList idsOf(const QString &text)
{
    QStringList ids;
    for (const QString &id : text.split(QRegularExpression(u"[;,]"_s), Qt::SkipEmptyParts)) {
        if (id != u"-999"_s)
            ids << id;
    }
    return ids;
}

HttpAnswer caseHoraireByIds(const DemoSalon &salon, const DemoFields &fields)
{
    QList<CaseHoraire> found;
    for (const QString &id : idsOf(field(fields, u"ids"_s))) {
        if (const CaseHoraire *cell = salon.cell(id))
            found << *cell;
    }
    return cellList(found);
}

HttpAnswer searchAnimalClient(const DemoSalon &salon, const DemoFields &fields)
{
    const QString search = removeAccent(demoSearchText(field(fields, u"search"_s))).trimmed().toLower();
    QList<AnimalClientInfo> found;
    if (search.isEmpty())
        return jsonList(found);
    for (const AnimalClientInfo &c : salon.animalClients()) {
        const QString text = removeAccent((QStringList{orEmpty(c.prenomClient), orEmpty(c.nomClient),
                                                       orEmpty(c.nomAnimal)}
                                           + demoPhoneTexts(orEmpty(c.tel)))
                                              .join(u' '))
                                 .toLower();
        if (text.contains(search))
            found << c;
    }
    return jsonList(found);
}

// The client's appointments and stays of one of her animals, past and
// coming, the latest first; all of hers for an id that is no animal ("0", the
// row that stands for a new animal under "Tous").
HttpAnswer history(const DemoSalon &salon, const DemoFields &fields)
{
    const QString idAnimal = field(fields, u"idAnimal"_s);
    const QString idClient = field(fields, u"idClient"_s);
    const bool everyAnimal = salon.animal(idAnimal) == nullptr;
    QList<CaseHoraire> found;
    for (const CaseHoraire &c : salon.cells + salon.pension) {
        if (c.typeCase != u"1"_s || c.idClient != idClient)
            continue;
        if (everyAnimal || c.idAnimal == idAnimal)
            found << c;
    }
    std::stable_sort(found.begin(), found.end(), [](const CaseHoraire &a, const CaseHoraire &b) {
        return std::pair(orEmpty(a.dateJour), orEmpty(a.hreDebut).toDouble())
               > std::pair(orEmpty(b.dateJour), orEmpty(b.hreDebut).toDouble());
    });
    return cellList(found);
}

// The services of the animal's species, its own last one first, then the
// others; extras and the services no longer offered left out.
HttpAnswer soinsByAnimal(const DemoSalon &salon, const DemoFields &fields)
{
    const QString idAnimal = field(fields, u"idAnimal"_s);
    const AnimalInfo *animal = salon.animal(idAnimal);
    QString code;
    QString latest;
    for (const CaseHoraire &c : salon.cells) {
        if (c.idAnimal == idAnimal && c.typeCase == u"1"_s && orEmpty(c.dateJour) > latest) {
            code = orEmpty(c.codeSoins);
            latest = orEmpty(c.dateJour);
        }
    }
    QList<SoinsInfo> services;
    for (const SoinsInfo &s : salon.soins) {
        if (s.isExtra != u"1"_s && s.nonUtilise != u"1"_s && (!animal || s.idEspece == animal->idEspece))
            services << s;
    }
    std::stable_partition(services.begin(), services.end(),
                          [&code](const SoinsInfo &s) { return s.codeSoins == code; });
    return jsonList(services);
}

HttpAnswer dispo(const DemoSalon &salon, const DemoFields &fields)
{
    const double hours = strToDouble(field(fields, u"tempsEstime"_s)).value_or(0);
    return jsonList(demoFreeSlots(salon, field(fields, u"idToiletteur"_s), field(fields, u"dateDeb"_s),
                                      field(fields, u"dateFin"_s), hours));
}

} // namespace

QList<CaseHoraire> demoFreeSlots(const DemoSalon &salon, const QString &idToiletteur, const QString &dateDeb,
                                 const QString &dateFin, double hours)
{
    // A slot is at least half an hour long, even for a service of no time.
    const double length = qMax(0.5, hours);
    const QDate first = qMax(salon.today, getDateFromString(dateDeb).value_or(salon.today));
    const QDate last = getDateFromString(dateFin).value_or(first.addDays(90));
    QList<CaseHoraire> found;
    int id = 1;
    for (QDate day = first; day <= last && found.size() < kMaxSlots; day = day.addDays(1)) {
        if (day.dayOfWeek() >= 6)
            continue;
        const QString date = day.toString(Qt::ISODate);
        for (const ToiletteurInfo &groomer : salon.groomers) {
            if (idToiletteur != u"1001"_s && groomer.idToiletteur != idToiletteur)
                continue;
            // What is taken that day, lunch included on days the calendar does not hold.
            QList<QPair<double, double>> taken{{12, 13}};
            for (const CaseHoraire &c : salon.cells) {
                if (c.dateJour == date && c.idToiletteur == groomer.idToiletteur && c.typeCase != u"-99"_s
                    && c.idStatut != u"99"_s)
                    taken << qMakePair(orEmpty(c.hreDebut).toDouble(), orEmpty(c.hreFin).toDouble());
            }
            for (double start = kOpening; start + length <= kClosing && found.size() < kMaxSlots; start += 0.5) {
                const double end = start + length;
                const bool free = std::none_of(taken.cbegin(), taken.cend(), [&](const QPair<double, double> &t) {
                    return t.first < end && t.second > start;
                });
                if (!free)
                    continue;
                CaseHoraire slot = emptyRecord<CaseHoraire>();
                slot.typeCase = u"-100"_s;
                slot.idCaseHoraire = u"dispo-%1"_s.arg(id++);
                slot.dateJour = date;
                slot.hreDebut = QString::number(start);
                slot.hreFin = QString::number(end);
                slot.idToiletteur = groomer.idToiletteur;
                slot.prenomToiletteur = groomer.prenomToiletteur;
                slot.nomToiletteur = groomer.nomToiletteur;
                slot.descFr = u"Disponible"_s;
                slot.couleur = u"#39C9BB"_s;
                slot.prixFinal = u"0.00"_s;
                found << slot;
                // One proposal per groomer and half-day is enough to choose from.
                start = start < 12 ? 12.5 : kClosing;
            }
        }
    }
    return found;
}

void addBookingEndpoints(const DemoAdd &add, const DemoSalon &salon)
{
    const DemoSalon *s = &salon;
    add(u"getCaseHoraireByIdsV2.php"_s, [s](const DemoFields &f) { return caseHoraireByIds(*s, f); });
    add(u"searchAnimalClient.php"_s, [s](const DemoFields &f) { return searchAnimalClient(*s, f); });
    add(u"getCaseHoraireByClientV4.php"_s, [s](const DemoFields &f) { return history(*s, f); });
    add(u"getSoinsByAnimal.php"_s, [s](const DemoFields &f) { return soinsByAnimal(*s, f); });
    add(u"getDispoV3.php"_s, [s](const DemoFields &f) { return dispo(*s, f); });
}
