#include "demobooking.h"

#include "util/utils.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// At most this many free slots, as the service proposes them.
constexpr int kMaxSlots = 12;
constexpr double kOpening = 8;
constexpr double kClosing = 17;

SoinsInfo service(const QString &id, const QString &code, const QString &desc, const QString &hours)
{
    SoinsInfo s = emptyRecord<SoinsInfo>();
    s.idSoins = id;
    s.codeSoins = code;
    s.codeDisplay = code;
    s.descSoins = desc;
    s.soinsTempsExtra = hours;
    s.nomEspece = u"Chien"_s;
    return s;
}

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
        for (const QList<CaseHoraire> *cells : {&salon.cells, &salon.pension}) {
            const auto it = std::find_if(cells->cbegin(), cells->cend(),
                                         [&id](const CaseHoraire &c) { return c.idCaseHoraire == id; });
            if (it != cells->cend()) {
                found << *it;
                break;
            }
        }
    }
    return jsonList(found);
}

HttpAnswer searchAnimalClient(const DemoSalon &salon, const DemoFields &fields)
{
    const QString search = removeAccent(field(fields, u"search"_s)).trimmed().toLower();
    QList<AnimalClientInfo> found;
    for (const AnimalClientInfo &c : salon.clients) {
        const QString text = removeAccent(QStringList{orEmpty(c.prenomClient), orEmpty(c.nomClient),
                                                      orEmpty(c.nomAnimal), orEmpty(c.tel)}
                                              .join(u' '))
                                 .toLower();
        if (!search.isEmpty() && text.contains(search))
            found << c;
    }
    return jsonList(found);
}

// The animal's past appointments, the latest first.
HttpAnswer history(const DemoSalon &salon, const DemoFields &fields)
{
    const QString idAnimal = field(fields, u"idAnimal"_s);
    const QString idClient = field(fields, u"idClient"_s);
    const QString today = salon.today.toString(Qt::ISODate);
    QList<CaseHoraire> found;
    for (const CaseHoraire &c : salon.cells) {
        if (c.typeCase == u"1"_s && c.idAnimal == idAnimal && c.idClient == idClient && orEmpty(c.dateJour) < today)
            found << c;
    }
    std::sort(found.begin(), found.end(), [](const CaseHoraire &a, const CaseHoraire &b) {
        return orEmpty(a.dateJour) > orEmpty(b.dateJour);
    });
    return jsonList(found);
}

// The animal's own service first, then the others.
HttpAnswer soinsByAnimal(const DemoSalon &salon, const DemoFields &fields)
{
    const QString idAnimal = field(fields, u"idAnimal"_s);
    QString code;
    for (const CaseHoraire &c : salon.cells) {
        if (c.idAnimal == idAnimal && c.typeCase == u"1"_s) {
            code = orEmpty(c.codeSoins);
            break;
        }
    }
    QList<SoinsInfo> services = salon.services;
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

QList<SoinsInfo> demoServices()
{
    return {service(u"1"_s, u"B"_s, u"Bain"_s, u"1.0"_s), service(u"2"_s, u"BC"_s, u"Bain et coupe"_s, u"1.5"_s),
            service(u"3"_s, u"T"_s, u"Toilettage complet"_s, u"2.0"_s),
            service(u"4"_s, u"TC"_s, u"Taille et coupe"_s, u"1.25"_s)};
}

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

void addBookingEndpoints(const std::function<void(const QString &, DemoHandler)> &add, const DemoSalon &salon)
{
    const DemoSalon *s = &salon;
    add(u"getCaseHoraireByIdsV2.php"_s, [s](const DemoFields &f) { return caseHoraireByIds(*s, f); });
    add(u"searchAnimalClient.php"_s, [s](const DemoFields &f) { return searchAnimalClient(*s, f); });
    add(u"getCaseHoraireByClientV4.php"_s, [s](const DemoFields &f) { return history(*s, f); });
    add(u"getSoinsByAnimal.php"_s, [s](const DemoFields &f) { return soinsByAnimal(*s, f); });
    add(u"getDispoV3.php"_s, [s](const DemoFields &f) { return dispo(*s, f); });
}
