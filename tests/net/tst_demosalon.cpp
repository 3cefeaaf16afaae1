/*
 * Calls the demo service's answer() directly, with no network, and reads the replies with the
 * application's JSON readers to check that endpoints agree with one another and with the stored
 * salon. The helpers in the anonymous namespace wrap each call: ask parses a list of records, text
 * returns the raw reply, receiptsOf reads idRecu per appointment from the raw JSON, and one keeps
 * a reply holding exactly one record. Tests that use demo call openSalon first; it builds a new
 * service over a cached salon and sets the day window that the checks walk, and cleanup drops the
 * service. Data-driven tests run once over the small salon and once over the large one.
 */
#include "demoservice.h"
#include "model/jsonrecord.h"
#include "net/replyreaders.h"
#include "shared/messaging/messagingtexts.h"
#include "support/testenv.h"
#include "util/taxes.h"
#include "util/utils.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Both salons are built relative to this fixed day, so the windows, counts and "today" cases below
// do not depend on the day the tests run.
const QDate kToday(2024, 3, 13); // a Wednesday

// A status other than 200 and a body that does not parse both give an empty list, so an empty
// result can mean failure as well as no records; tests that need records check for a non-empty
// result.
template <typename Record>
QList<Record> ask(const DemoService &demo, const QString &endpoint, const DemoService::Fields &fields)
{
    // Goes straight to the service's answer() for the endpoint and fields, without HTTP, so no
    // event loop is needed.
    const HttpAnswer answer = demo.answer(endpoint, fields);
    if (answer.status != 200)
        return {};
    return recordsFromJsonUtf8<Record>(answer.body).value_or(QList<Record>());
}

// Returns the body as UTF-8 whatever the status, for endpoints that answer plain text such as
// "succes" or "succes~…".
QString text(const DemoService &demo, const QString &endpoint, const DemoService::Fields &fields)
{
    return QString::fromUtf8(demo.answer(endpoint, fields).body);
}

// The idRecu of each record of a reply, by appointment id: the records
// leave it out of what they read back.
QHash<QString, QString> receiptsOf(const DemoService &demo, const QString &endpoint, const DemoService::Fields &fields)
{
    // Read from the raw JSON, not through the record types. A body that is not an array yields no
    // entries, a record without idRecu maps to an empty string, and a repeated idCaseHoraire keeps
    // its last value.
    QHash<QString, QString> found;
    for (const QJsonValue &value : QJsonDocument::fromJson(demo.answer(endpoint, fields).body).array()) {
        const QJsonObject object = value.toObject();
        found.insert(object.value(u"idCaseHoraire"_s).toString(), object.value(u"idRecu"_s).toString());
    }
    return found;
}

// Zero records and several records both give nullopt, so a check on one() fails unless exactly one
// came back.
template <typename Record>
std::optional<Record> one(const QList<Record> &records)
{
    return records.size() == 1 ? std::optional<Record>(records.first()) : std::nullopt;
}

// ISO form, yyyy-MM-dd, as the date fields of every endpoint here take it. Compared as strings,
// these texts sort in date order, which some checks below rely on.
QString day(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

// The calendar endpoint for one groomer id over from..to inclusive; like ask, it returns an empty
// list when the call fails.
QList<CaseHoraire> calendar(const DemoService &demo, const QDate &from, const QDate &to,
                            const QString &idToiletteur = u"1001"_s)
{
    return ask<CaseHoraire>(demo, u"getCaseHoraireByToiletteurV14.php"_s,
                            {{u"license"_s, u"k"_s}, {u"idToiletteur"_s, idToiletteur},
                             {u"dateDebut"_s, day(from)}, {u"dateFin"_s, day(to)}});
}

// The pointer points into cells, so it is valid only while that list lives unchanged; callers that
// dereference it without checking rely on the id being in the list.
const CaseHoraire *withId(const QList<CaseHoraire> &cells, const QString &id)
{
    for (const CaseHoraire &c : cells) {
        if (c.idCaseHoraire == id)
            return &c;
    }
    return nullptr;
}

// A row of type "1" that also names a client; type "1" rows with no client are left out.
bool isAppointment(const CaseHoraire &c)
{
    return c.typeCase == u"1"_s && !orEmpty(c.idClient).isEmpty();
}

// The salons the consistency tests run over, built once.
const DemoSalon &salonOf(bool large)
{
    // Function-local statics: both salons are built on the first call, whichever is asked for, and
    // kept for the whole run, so tests that take them through salonOf see the same objects.
    static const DemoSalon small = DemoSalon::sample(kToday);
    static const DemoSalon big = DemoSalon::large(kToday);
    return large ? big : small;
}

} // namespace

// One salon behind every endpoint of the demo: what one reply names, another
// answers; what one endpoint saves, the others show. The same checks run over
// the hand-written salon and the large generated one.
class TestDemoSalon : public QObject
{
    Q_OBJECT

    std::unique_ptr<DemoService> demo;
    // The calendar's days the checks walk: the whole small salon, a few days
    // of the large one.
    QDate from;
    // The window differs by salon: kToday ±14 days for the small one, ±1 day for the large one,
    // set by openSalon.
    QDate to;

    // Must run before any use of demo, from, or to in a test; calling it again replaces the
    // service.
    void openSalon(bool large)
    {
        demo = std::make_unique<DemoService>(salonOf(large));
        from = large ? kToday.addDays(-1) : kToday.addDays(-14);
        to = large ? kToday.addDays(1) : kToday.addDays(14);
    }

    // Shared by the _data functions, so each test that uses it runs once with large false and once
    // with large true.
    static void salons()
    {
        QTest::addColumn<bool>("large");
        QTest::newRow("small") << false;
        QTest::newRow("large") << true;
    }

private slots:
    // Drops the service after each test, so one test's saves are not seen by the next openSalon.
    void cleanup() { demo.reset(); }

    void appointmentsNameWhatTheListsHold_data() { salons(); }
    void appointmentsNameWhatTheListsHold()
    {
        QFETCH(bool, large);
        openSalon(large);
        const DemoService &d = *demo;
        // Groomers, boarding rows, and statuses: each appointment below must name an entry of
        // these lists.
        const auto groomers = ask<ToiletteurInfo>(d, u"getToiletteurBySessionV3.php"_s, {{u"license"_s, u"k"_s}});
        const auto boarding = ask<ToiletteurInfo>(d, u"getToiletteurPension.php"_s, {{u"license"_s, u"k"_s}});
        const auto statuses = ask<StatutInfo>(d, u"getStatut.php"_s, {{u"license"_s, u"k"_s}});
        QVERIFY(!groomers.isEmpty() && !boarding.isEmpty() && !statuses.isEmpty());
        // A row matches a groomer only when both the id and the first name agree, so a stale name
        // on a row fails too.
        const auto groomerNamed = [](const QList<ToiletteurInfo> &list, const CaseHoraire &c) {
            return std::any_of(list.cbegin(), list.cend(), [&c](const ToiletteurInfo &g) {
                return g.idToiletteur == c.idToiletteur && g.prenomToiletteur == c.prenomToiletteur;
            });
        };

        QList<CaseHoraire> cells = calendar(d, from, to);
        // Rows before this index came from the calendar and are checked against groomers; the
        // boarding rows appended after it are checked against boarding.
        const qsizetype inCalendar = cells.size();
        cells += ask<CaseHoraire>(d, u"getCaseHorairePension_V1.php"_s,
                                  {{u"license"_s, u"k"_s}, {u"dateDebut"_s, day(from)}, {u"dateFin"_s, day(to)}});
        // A QMap, sorted by client id, so the capped walk below takes the same clients each run.
        QMap<QString, QStringList> byClient; // her appointments' ids
        int appointments = 0;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const CaseHoraire &c = cells.at(i);
            const QString where = orEmpty(c.idCaseHoraire);
            // Rows of type "-99" need not name a groomer; every other row does.
            QVERIFY2(groomerNamed(i < inCalendar ? groomers : boarding, c) || c.typeCase == u"-99"_s,
                     qPrintable(where));
            if (!isAppointment(c))
                continue;
            ++appointments;
            QVERIFY2(std::any_of(statuses.cbegin(), statuses.cend(),
                                 [&c](const StatutInfo &s) { return s.idStatut == c.idStatut; }),
                     qPrintable(where));

            // Each appointment is followed to its client, animal, breed, and service, and each
            // one's names must match what the row shows.
            const auto client = one(ask<ClientInfo>(d, u"getClientById.php"_s,
                                                    {{u"license"_s, u"k"_s}, {u"idClient"_s, orEmpty(c.idClient)}}));
            QVERIFY2(client, qPrintable(where));
            QCOMPARE(client->nomClient, c.nomClient);
            QCOMPARE(client->prenomClient, c.prenomClient);
            const auto animal = one(ask<AnimalInfo>(d, u"getAnimalById_V2.php"_s,
                                                    {{u"license"_s, u"k"_s}, {u"idAnimal"_s, orEmpty(c.idAnimal)}}));
            QVERIFY2(animal, qPrintable(where));
            QCOMPARE(animal->idClient, c.idClient);
            QCOMPARE(animal->nomAnimal, c.nomAnimal);
            QCOMPARE(animal->nomRace, c.nomFr);
            const auto race = one(ask<RaceInfo>(d, u"getRaceById.php"_s,
                                                {{u"license"_s, u"k"_s}, {u"idRace"_s, orEmpty(animal->idRace)}}));
            QVERIFY2(race, qPrintable(where));
            QCOMPARE(race->nomRaceFr, animal->nomRace);
            // The service of that code bears the appointment's name.
            const auto service = one(ask<SoinsInfo>(d, u"getSoinsById.php"_s,
                                                    {{u"license"_s, u"k"_s}, {u"idSoins"_s, orEmpty(c.idSoins)}}));
            QVERIFY2(service, qPrintable(where));
            QCOMPARE(service->codeSoins, c.codeSoins);
            QCOMPARE(service->descSoins, c.descSoins);
            // The service has to be for the animal's species, or the editor could not offer it.
            QCOMPARE(service->idEspece, animal->idEspece);
            // codeSoinsExtras wraps each extra's code in semicolons, as in ";BD;", so the test
            // looks for ';' + code + ';' to avoid matching part of a longer code.
            if (!orEmpty(c.codeSoinsExtras).isEmpty()) {
                const auto extras = ask<SoinsExtraInfo>(d, u"getSoinsExtra.php"_s,
                                                        {{u"license"_s, u"k"_s}, {u"idCaseHoraire"_s, where}});
                QVERIFY2(!extras.isEmpty(), qPrintable(where));
                for (const SoinsExtraInfo &e : extras)
                    QVERIFY(orEmpty(c.codeSoinsExtras).contains(u';' + orEmpty(e.codeSoinsExtra) + u';'));
            }
            byClient[orEmpty(c.idClient)] << where;
        }
        // More than 20 appointments, so the checks above ran on a real sample and not on an empty
        // window.
        QVERIFY(appointments > 20);
        // Each client (a few dozen of the large salon) is found by the client
        // list's search, her page lists her animals and her history her
        // appointments.
        int clients = 0;
        // The large salon is capped at 30 clients; the cap of 1000 lets the small salon check
        // every client.
        for (auto it = byClient.cbegin(); it != byClient.cend() && clients < (large ? 30 : 1000); ++it, ++clients) {
            const QString idClient = it.key();
            // The client's first appointment gives the name that the list's search is sent with,
            // as first name, a blank, then surname.
            const CaseHoraire &c = *withId(cells, it.value().first());
            const auto found = ask<ClientInfo>(d, u"searchClientV1.php"_s,
                                               {{u"license"_s, u"k"_s},
                                                {u"search"_s, orEmpty(c.prenomClient) + u' ' + orEmpty(c.nomClient)},
                                                {u"actif"_s, u"0"_s}});
            QVERIFY2(std::any_of(found.cbegin(), found.cend(),
                                 [&c](const ClientInfo &f) { return f.idClient == c.idClient; }),
                     qPrintable(orEmpty(c.prenomClient) + u' ' + orEmpty(c.nomClient)));
            const auto animals = ask<AnimalInfo>(d, u"getAnimalFromClientV1.php"_s,
                                                 {{u"license"_s, u"k"_s}, {u"idClient"_s, idClient},
                                                  {u"addNew"_s, u"0"_s}});
            const auto history = ask<CaseHoraire>(d, u"getCaseHoraireByClientV4.php"_s,
                                                  {{u"license"_s, u"k"_s}, {u"idClient"_s, idClient},
                                                   {u"idAnimal"_s, u"0"_s}});
            // Every appointment of the client has to be in her history, and its animal among her
            // animals.
            for (const QString &id : it.value()) {
                const CaseHoraire *rdv = withId(cells, id);
                QVERIFY2(withId(history, id), qPrintable(id));
                QVERIFY(std::any_of(animals.cbegin(), animals.cend(),
                                    [rdv](const AnimalInfo &a) { return a.idAnimal == rdv->idAnimal; }));
            }
        }
    }

    // The editor offers, for the animal's breed and the groomer or boarding
    // row, the service each appointment, stay and waiting-list entry was
    // booked with, and the extras it carries: none opens with a service it
    // would refuse to save, nor an extra its dialog does not know.
    void bookedServicesAreOffered_data() { salons(); }
    void bookedServicesAreOffered()
    {
        QFETCH(bool, large);
        openSalon(large);
        const DemoService &d = *demo;
        // Looks the animal up for its breed and lists the display codes that
        // getSoinsByRaceToiletteur offers for that breed and row; when the animal is not found,
        // idRace goes out empty.
        const auto offered = [&d](const QString &idAnimal, const QString &idToiletteur) {
            const auto animal = one(ask<AnimalInfo>(d, u"getAnimalById_V2.php"_s, {{u"idAnimal"_s, idAnimal}}));
            QStringList codes;
            for (const SoinsInfo &s : ask<SoinsInfo>(d, u"getSoinsByRaceToiletteur.php"_s,
                                                     {{u"license"_s, u"k"_s},
                                                      {u"idRace"_s, animal ? orEmpty(animal->idRace) : QString()},
                                                      {u"idToiletteur"_s, idToiletteur}}))
                codes << orEmpty(s.codeDisplay);
            return codes;
        };
        QList<CaseHoraire> booked = calendar(d, from, to);
        booked += ask<CaseHoraire>(d, u"getCaseHorairePension_V1.php"_s,
                                   {{u"license"_s, u"k"_s}, {u"dateDebut"_s, day(from)}, {u"dateFin"_s, day(to)}});
        int checked = 0;
        for (const CaseHoraire &c : std::as_const(booked)) {
            // Status "99" rows are not checked here; every other appointment's display code must
            // be among those offered.
            if (!isAppointment(c) || c.idStatut == u"99"_s)
                continue;
            QVERIFY2(offered(orEmpty(c.idAnimal), orEmpty(c.idToiletteur)).contains(orEmpty(c.codeDisplay)),
                     qPrintable(orEmpty(c.idCaseHoraire) + u' ' + orEmpty(c.codeDisplay)));
            ++checked;
        }
        // Guards against passing on an empty sample, as in the first test.
        QVERIFY(checked > 20);
        // Waiting-list entries go through the same check, with their own animal and groomer.
        for (const AttenteInfo &a : ask<AttenteInfo>(d, u"searchAttenteV2.php"_s,
                                                     {{u"idToiletteur"_s, u"1001"_s}, {u"search"_s, QString()}}))
            QVERIFY2(offered(orEmpty(a.idAnimal), orEmpty(a.idToiletteur)).contains(orEmpty(a.codeDisplay)),
                     qPrintable(orEmpty(a.idAttente) + u' ' + orEmpty(a.codeDisplay)));
        // The extras they carry are offered with them, under their codes.
        for (const CaseHoraire &c : std::as_const(booked)) {
            if (!isAppointment(c) || orEmpty(c.codeSoinsExtras).isEmpty())
                continue;
            const auto animal = one(ask<AnimalInfo>(d, u"getAnimalById_V2.php"_s, {{u"idAnimal"_s, orEmpty(c.idAnimal)}}));
            QVERIFY(animal);
            const auto services = ask<SoinsInfo>(d, u"getSoinsByRaceToiletteur.php"_s,
                                                 {{u"license"_s, u"k"_s}, {u"idRace"_s, orEmpty(animal->idRace)},
                                                  {u"idToiletteur"_s, orEmpty(c.idToiletteur)}});
            const auto extras = ask<SoinsExtraInfo>(d, u"getSoinsExtra.php"_s,
                                                    {{u"license"_s, u"k"_s}, {u"idCaseHoraire"_s, orEmpty(c.idCaseHoraire)}});
            QVERIFY(!extras.isEmpty());
            // An extra is matched to an offered service by both description and display code,
            // since the extras list gives descSoinsExtra and codeSoinsExtra.
            for (const SoinsExtraInfo &e : extras) {
                QVERIFY2(std::any_of(services.cbegin(), services.cend(),
                                     [&e](const SoinsInfo &s) {
                                         return s.descSoins == e.descSoinsExtra && s.codeDisplay == e.codeSoinsExtra;
                                     }),
                         qPrintable(orEmpty(c.idCaseHoraire) + u' ' + orEmpty(e.descSoinsExtra)));
            }
        }
        // Each boarding row boards a cat and a dog with the services of their kind.
        const auto boarding = ask<ToiletteurInfo>(d, u"getToiletteurPension.php"_s, {{u"license"_s, u"k"_s}});
        QVERIFY(!boarding.isEmpty());
        // Species "1" and "2", one animal of each from the stored salon; every service of that
        // species that is neither an extra nor flagged nonUtilise must be offered on every
        // boarding row.
        for (const QString &idEspece : {u"1"_s, u"2"_s}) {
            const auto animal = std::find_if(d.salon().animaux.cbegin(), d.salon().animaux.cend(),
                                             [&idEspece](const AnimalInfo &a) { return a.idEspece == idEspece; });
            QVERIFY(animal != d.salon().animaux.cend());
            QStringList ofTheKind;
            for (const SoinsInfo &s : d.salon().soins) {
                if (s.idEspece == idEspece && s.isExtra != u"1"_s && s.nonUtilise != u"1"_s)
                    ofTheKind << orEmpty(s.codeDisplay);
            }
            for (const ToiletteurInfo &row : boarding) {
                const QStringList codes = offered(orEmpty(animal->idAnimal), orEmpty(row.idToiletteur));
                for (const QString &code : std::as_const(ofTheKind))
                    QVERIFY2(codes.contains(code), qPrintable(orEmpty(row.prenomToiletteur) + u' ' + code));
            }
        }
    }

    void receiptsAndExportsNameTheAppointments_data() { salons(); }
    void receiptsAndExportsNameTheAppointments()
    {
        QFETCH(bool, large);
        openSalon(large);
        const DemoService &d = *demo;
        // The receipts: each an appointment with that number.
        const QHash<QString, QString> receipts =
            receiptsOf(d, u"getCaseHoraireRecuV1.php"_s, {{u"license"_s, u"k"_s}, {u"search"_s, QString()}});
        QVERIFY(receipts.size() > 20);
        int checked = 0;
        // At most 200 receipts are looked up again by id, which bounds the calls on the large
        // salon; each must come back with the same number.
        for (auto it = receipts.cbegin(); it != receipts.cend() && checked < 200; ++it, ++checked) {
            QVERIFY(!it.value().isEmpty());
            const QHash<QString, QString> again = receiptsOf(
                d, u"getCaseHoraireByIdV2.php"_s, {{u"license"_s, u"k"_s}, {u"idCaseHoraire"_s, it.key()}});
            QCOMPARE(again.value(it.key()), it.value());
        }
        // The exports of the current month hold the calendar's appointments with their receipts.
        const QDate first(kToday.year(), kToday.month(), 1);
        const QDate last = first.addMonths(1).addDays(-1);
        const DemoService::Fields period{{u"license"_s, u"k"_s}, {u"idToiletteur"_s, u"1001"_s},
                                         {u"dateDebut"_s, day(first)}, {u"dateFin"_s, day(last)}};
        // The export and the calendar read over the same period, so their receipt numbers can be
        // compared id by id.
        const QHash<QString, QString> exported = receiptsOf(d, u"getStatsCaseHoraireV1.php"_s, period);
        const QHash<QString, QString> shown = receiptsOf(d, u"getCaseHoraireByToiletteurV14.php"_s, period);
        QVERIFY(!exported.isEmpty());
        int withReceipt = 0;
        // Each appointment of the month, except status "99", has to be exported with the receipt
        // number the calendar shows, and at least one has to have a number.
        for (const CaseHoraire &c : calendar(d, first, last)) {
            if (!isAppointment(c) || c.idStatut == u"99"_s)
                continue;
            const QString id = orEmpty(c.idCaseHoraire);
            QVERIFY2(exported.contains(id), qPrintable(id));
            QCOMPARE(exported.value(id), shown.value(id));
            withReceipt += exported.value(id).isEmpty() ? 0 : 1;
        }
        QVERIFY(withReceipt > 0);
        // The reverse check: the export holds no appointment the calendar does not show.
        for (auto it = exported.cbegin(); it != exported.cend(); ++it)
            QVERIFY2(shown.contains(it.key()), qPrintable(it.key()));
    }

    // Every receipt the salon lists, and every appointment and stay of the
    // days walked, makes a receipt with its extras: nothing the demo stores
    // is refused as an amount or rates no salon uses.
    void everyReceiptCanBeSent_data() { salons(); }
    void everyReceiptCanBeSent()
    {
        QFETCH(bool, large);
        openSalon(large);
        const DemoService &d = *demo;
        const std::optional<ParamAppInfo> settings =
            one(ask<ParamAppInfo>(d, u"getParam_V10.php"_s, {{u"license"_s, u"k"_s}}));
        QVERIFY(settings);
        // Rows are gathered as stays first, then the calendar's appointments, then the receipts
        // list.
        QList<CaseHoraire> rows = ask<CaseHoraire>(d, u"getCaseHorairePension_V1.php"_s,
                                                   {{u"license"_s, u"k"_s}, {u"dateDebut"_s, day(from)},
                                                    {u"dateFin"_s, day(to)}});
        QVERIFY(!rows.isEmpty());
        for (const CaseHoraire &c : calendar(d, from, to)) {
            if (isAppointment(c))
                rows << c;
        }
        const QList<CaseHoraire> receipts = ask<CaseHoraire>(d, u"getCaseHoraireRecuV1.php"_s,
                                                             {{u"license"_s, u"k"_s}, {u"search"_s, QString()}});
        QVERIFY(receipts.size() > 20);
        rows << receipts;
        int withExtras = 0;
        // Only the first 400 rows, in that order, are made into receipts, which bounds the work on
        // the large salon.
        for (const CaseHoraire &c : std::as_const(rows).mid(0, 400)) {
            const QList<SoinsExtraInfo> extras = ask<SoinsExtraInfo>(
                d, u"getSoinsExtra.php"_s, {{u"license"_s, u"k"_s}, {u"idCaseHoraire"_s, orEmpty(c.idCaseHoraire)}});
            withExtras += extras.isEmpty() ? 0 : 1;
            // An empty refusal with non-empty HTML means receiptEmailBody accepted the amounts and
            // rates of the row and its extras.
            const EmailBody body = receiptEmailBody(*settings, c, extras);
            QVERIFY2(body.refusal.isEmpty(), qPrintable(body.refusal));
            QVERIFY(!body.html.isEmpty());
        }
        // At least one row had extras, so the extras path was exercised.
        QVERIFY(withExtras > 0);
    }

    // An appointment marked finished gets its receipt number: the receipts
    // list shows it first, and every reply that carries the appointment
    // carries that number; marking it again keeps it.
    void aFinishedAppointmentHasItsReceiptEverywhere()
    {
        openSalon(false);
        const DemoService &d = *demo;
        const DemoService::Fields today{{u"license"_s, u"k"_s}, {u"idToiletteur"_s, u"1001"_s},
                                        {u"dateDebut"_s, day(kToday)}, {u"dateFin"_s, day(kToday)}};
        const QList<CaseHoraire> cells = calendar(d, kToday, kToday);
        // The first of today's appointments whose status is neither "99" nor "8", so that it has
        // no receipt yet, as checked next.
        const auto rdv = std::find_if(cells.cbegin(), cells.cend(), [](const CaseHoraire &c) {
            return isAppointment(c) && c.idStatut != u"99"_s && c.idStatut != u"8"_s;
        });
        QVERIFY(rdv != cells.cend());
        const QString id = orEmpty(rdv->idCaseHoraire);
        const DemoService::Fields byId{{u"license"_s, u"k"_s}, {u"idCaseHoraire"_s, id}};
        QVERIFY(receiptsOf(d, u"getCaseHoraireByIdV2.php"_s, byId).value(id).isEmpty());

        // After status "8" is set, the receipt number is "R" followed by the appointment id; for
        // id 123 it would read "R123".
        QCOMPARE(text(d, u"updateCaseStatut.php"_s, byId + DemoService::Fields{{u"idStatut"_s, u"8"_s}}), u"succes"_s);
        const QString number = receiptsOf(d, u"getCaseHoraireByIdV2.php"_s, byId).value(id);
        QCOMPARE(number, u"R"_s + id);
        const DemoService::Fields allReceipts{{u"license"_s, u"k"_s}, {u"search"_s, QString()}};
        const auto listed = ask<CaseHoraire>(d, u"getCaseHoraireRecuV1.php"_s, allReceipts);
        QVERIFY(!listed.isEmpty());
        // The newly numbered appointment comes first; the loop then checks that dateJour never
        // increases down the list, the ISO texts comparing in date order.
        QCOMPARE(orEmpty(listed.first().idCaseHoraire), id);
        for (qsizetype i = 1; i < listed.size(); ++i)
            QVERIFY2(orEmpty(listed.at(i - 1).dateJour) >= orEmpty(listed.at(i).dateJour),
                     qPrintable(orEmpty(listed.at(i).idCaseHoraire)));
        // The same number has to be carried by the receipts list, the calendar, the export, and
        // the client history.
        QCOMPARE(receiptsOf(d, u"getCaseHoraireRecuV1.php"_s, allReceipts).value(id), number);
        QCOMPARE(receiptsOf(d, u"getCaseHoraireByToiletteurV14.php"_s, today).value(id), number);
        QCOMPARE(receiptsOf(d, u"getStatsCaseHoraireV1.php"_s, today).value(id), number);
        QCOMPARE(receiptsOf(d, u"getCaseHoraireByClientV4.php"_s,
                            {{u"license"_s, u"k"_s}, {u"idAnimal"_s, u"0"_s}, {u"idClient"_s, orEmpty(rdv->idClient)}})
                     .value(id),
                 number);
        // The receipts list finds it by its number.
        const auto found = ask<CaseHoraire>(d, u"getCaseHoraireRecuV1.php"_s,
                                            {{u"license"_s, u"k"_s}, {u"search"_s, number}});
        // A search for the number alone finds exactly this appointment.
        QVERIFY(one(found) && one(found)->idCaseHoraire == id);
        // Setting "8" again, then "3", must keep the number once given.
        for (const QString &statut : {u"8"_s, u"3"_s}) {
            QCOMPARE(text(d, u"updateCaseStatut.php"_s, byId + DemoService::Fields{{u"idStatut"_s, statut}}),
                     u"succes"_s);
            QCOMPARE(receiptsOf(d, u"getCaseHoraireByIdV2.php"_s, byId).value(id), number);
        }
    }

    void listsNameWhatTheirPagesLoad_data() { salons(); }
    void listsNameWhatTheirPagesLoad()
    {
        QFETCH(bool, large);
        openSalon(large);
        const DemoService &d = *demo;
        const auto groomers = ask<ToiletteurInfo>(d, u"getToiletteurBySessionV3.php"_s, {{u"license"_s, u"k"_s}});
        const auto isGroomer = [&groomers](const OptionalText &id) {
            return std::any_of(groomers.cbegin(), groomers.cend(),
                               [&id](const ToiletteurInfo &g) { return g.idToiletteur == id; });
        };
        const auto entries = ask<AttenteInfo>(d, u"searchAttenteV2.php"_s,
                                              {{u"license"_s, u"k"_s}, {u"idToiletteur"_s, u"1001"_s}, {u"search"_s, QString()}});
        QVERIFY(!entries.isEmpty());
        // The count endpoint answers with plain digits, which must equal the number of entries the
        // search lists.
        QCOMPARE(text(d, u"getNbAttente_V1.php"_s, {{u"license"_s, u"k"_s}}), QString::number(entries.size()));
        for (const AttenteInfo &a : entries) {
            const QString where = orEmpty(a.idAttente);
            QVERIFY2(one(ask<AttenteInfo>(d, u"getAttenteByIdV1.php"_s, {{u"idAttente"_s, where}})), qPrintable(where));
            const auto client = one(ask<ClientInfo>(d, u"getClientById.php"_s, {{u"idClient"_s, orEmpty(a.idClient)}}));
            QVERIFY2(client && client->nomClient == a.nomClient, qPrintable(where));
            const auto animal = one(ask<AnimalInfo>(d, u"getAnimalById_V2.php"_s, {{u"idAnimal"_s, orEmpty(a.idAnimal)}}));
            QVERIFY2(animal && animal->idClient == a.idClient, qPrintable(where));
            QVERIFY2(isGroomer(a.idToiletteur), qPrintable(where));
            // "0" is taken as no linked appointment; any other idCase must exist and belong to the
            // same client.
            if (orEmpty(a.idCase) != u"0"_s) {
                const auto moved = one(ask<CaseHoraire>(d, u"getCaseHoraireByIdV2.php"_s, {{u"idCaseHoraire"_s, orEmpty(a.idCase)}}));
                QVERIFY2(moved && moved->idClient == a.idClient, qPrintable(where));
            }
        }
        // Each schedule model found by an empty search has to load by id, have at least one item,
        // and name a known groomer.
        for (const ModeleHoraireInfo &m : ask<ModeleHoraireInfo>(d, u"searchModeleHoraire.php"_s, {{u"search"_s, QString()}})) {
            const QString id = orEmpty(m.idModeleHoraire);
            QVERIFY(one(ask<ModeleHoraireInfo>(d, u"getModeleHoraireById.php"_s, {{u"idModeleHoraire"_s, id}})));
            QVERIFY(!ask<ModeleHoraireItemInfo>(d, u"getModeleHoraireItemV1.php"_s, {{u"idModeleHoraire"_s, id}}).isEmpty());
            QVERIFY(isGroomer(m.idToiletteur));
        }
        // Each breed's size class, and the services it links, exist.
        const auto tailles = ask<TailleInfo>(d, u"getTaille.php"_s, {{u"license"_s, u"k"_s}});
        const auto services = ask<SoinsInfo>(d, u"searchSoinsV1.php"_s, {{u"search"_s, QString()}});
        for (const RaceInfo &r : ask<RaceInfo>(d, u"getRace.php"_s, {{u"license"_s, u"k"_s}})) {
            QVERIFY(std::any_of(tailles.cbegin(), tailles.cend(),
                                [&r](const TailleInfo &t) { return t.idTaille == r.idTaille; }));
            // soins holds codes such as "[BS][CC]"; splitting on ']' and dropping empty parts
            // gives "[BS" and "[CC", which is why '[' is put before codeSoins for the match, and
            // the service must be of the breed's species.
            for (const QString &code : orEmpty(r.soins).split(u']', Qt::SkipEmptyParts)) {
                QVERIFY2(std::any_of(services.cbegin(), services.cend(),
                                     [&](const SoinsInfo &s) {
                                         return u'[' + orEmpty(s.codeSoins) == code && s.idEspece == r.idEspece;
                                     }),
                         qPrintable(orEmpty(r.nomRaceFr) + u' ' + code));
            }
        }
        const auto categories = ask<CatDepenseInfo>(d, u"getCatDepense.php"_s, {{u"license"_s, u"k"_s}});
        // A range wide enough to take in every stored expense.
        const auto expenses = ask<DepenseInfo>(d, u"searchDepense_V1.php"_s,
                                               {{u"dateDebut"_s, u"2000-01-01"_s}, {u"dateFin"_s, u"2100-01-01"_s}});
        QVERIFY(!expenses.isEmpty());
        for (const DepenseInfo &e : expenses) {
            // Each expense's category must exist, and the expense must load on its own by id.
            QVERIFY(std::any_of(categories.cbegin(), categories.cend(),
                                [&e](const CatDepenseInfo &c) { return c.idCatDepense == e.idCatDepense; }));
            QVERIFY(one(ask<DepenseInfo>(d, u"getDepenseById_V1.php"_s, {{u"idDepense"_s, orEmpty(e.idDepense)}})));
        }
    }

    // A phone typed as the program prints it finds its client in the client
    // list and the calendar's client search, as its digits alone do.
    void aPhoneIsFoundAsItIsPrinted_data()
    {
        // Five ways of typing one number, with or without dashes, dots, brackets, or blanks,
        // including leading and trailing blanks; each must find the same single client.
        QTest::addColumn<QString>("typed");
        QTest::newRow("digits") << u"5145550401"_s;
        QTest::newRow("dashes") << u"514-555-0401"_s;
        QTest::newRow("dots") << u"514.555.0401"_s;
        QTest::newRow("brackets and blanks") << u" (514) 555-0401 "_s;
        QTest::newRow("blanks") << u"514 555 0401"_s;
    }
    void aPhoneIsFoundAsItIsPrinted()
    {
        QFETCH(QString, typed);
        openSalon(false);
        const DemoService &d = *demo;
        const auto clients = ask<ClientInfo>(d, u"searchClientV1.php"_s,
                                             {{u"license"_s, u"k"_s}, {u"search"_s, typed}, {u"actif"_s, u"1"_s}});
        QVERIFY(one(clients));
        QCOMPARE(one(clients)->idClient, OptionalText(u"106"_s));
        QCOMPARE(one(clients)->prenomClient, OptionalText(u"Geneviève"_s));
        // The calendar's client search has to find that client's row through the same text.
        const auto rows = ask<AnimalClientInfo>(d, u"searchAnimalClient.php"_s,
                                                {{u"license"_s, u"k"_s}, {u"search"_s, typed}});
        QVERIFY(one(rows));
        QCOMPARE(one(rows)->idClient, OptionalText(u"106"_s));
        QCOMPARE(one(rows)->nomAnimal, OptionalText(u"Biscuit"_s));
    }

    // A phone stored with its separators is found by its digits, and a name
    // search keeps its words.
    void aPhoneStoredWithSeparatorsIsFoundByItsDigits()
    {
        openSalon(false);
        const DemoService &d = *demo;
        // A new client is stored with the phone as typed with dashes; the insert answers "succes~"
        // followed by more text.
        QVERIFY(text(d, u"insertClientV2.php"_s,
                     {{u"idClient"_s, u"0"_s}, {u"actif"_s, u"1"_s}, {u"prenom"_s, u"Rosalie"_s},
                      {u"nom"_s, u"Vachon"_s}, {u"telCell"_s, u"819-555-0999"_s}})
                    .startsWith(u"succes~"_s));
        // Found by its digits alone and by a dotted spelling, so the comparison ignores separators
        // on both sides.
        for (const QString &typed : {u"8195550999"_s, u"819.555.0999"_s}) {
            const auto found = ask<ClientInfo>(d, u"searchClientV1.php"_s, {{u"search"_s, typed}, {u"actif"_s, u"1"_s}});
            QVERIFY2(one(found) && one(found)->nomClient == u"Vachon"_s, qPrintable(typed));
        }
        // A lower-case two-word search has to find exactly two clients.
        QCOMPARE(ask<ClientInfo>(d, u"searchClientV1.php"_s, {{u"search"_s, u"julie tremblay"_s}, {u"actif"_s, u"1"_s}})
                     .size(),
                 2);
    }

    void idsAreUniqueAcrossTheSalon_data() { salons(); }
    // All ids go into one set, whatever their kind, so the same id used twice fails, even between
    // kinds, such as a client and an animal. Empty ids count too, so two records with no id
    // collide.
    void idsAreUniqueAcrossTheSalon()
    {
        QFETCH(bool, large);
        const DemoSalon &salon = salonOf(large);
        QSet<QString> seen;
        qsizetype count = 0;
        const auto add = [&](const OptionalText &id) {
            seen.insert(orEmpty(id));
            ++count;
        };
        for (const ClientInfo &c : salon.clients)
            add(c.idClient);
        for (const AnimalInfo &a : salon.animaux)
            add(a.idAnimal);
        // Calendar cells, stays, and reminders all use idCaseHoraire and are pooled together.
        for (const QList<CaseHoraire> *list : {&salon.cells, &salon.pension, &salon.rappels}) {
            for (const CaseHoraire &c : *list)
                add(c.idCaseHoraire);
        }
        for (const AttenteInfo &a : salon.attentes)
            add(a.idAttente);
        for (const DepenseInfo &d : salon.depenses)
            add(d.idDepense);
        QCOMPARE(seen.size(), count);
    }

    // Stored amounts follow the tax rule, so the receipts and exports built
    // from them agree with what the editor and the expense page compute.
    void storedAmountsFollowTheTaxRule_data() { salons(); }
    void storedAmountsFollowTheTaxRule()
    {
        QFETCH(bool, large);
        const DemoSalon &salon = salonOf(large);
        // Cells with no TPS rate or no final price are skipped; the others must store prixAvTx as
        // the formatted result of calculateApresTaxes on their price and rates.
        for (const CaseHoraire &c : salon.cells) {
            if (orEmpty(c.tauxTPS).isEmpty() || orEmpty(c.prixFinal).isEmpty())
                continue;
            const QString expected = getMoneyFormat(
                calculateApresTaxes(orEmpty(c.prixFinal), orEmpty(c.tauxTPS), orEmpty(c.tauxTVQ)).value_or(-1));
            QVERIFY2(orEmpty(c.prixAvTx) == expected, qPrintable(orEmpty(c.idCaseHoraire)));
        }
        // Expense amount plus TPS plus TVQ must equal the total at two decimals, for example
        // 200.00 + 10.00 + 19.95 = 229.95; an expense with any unparsable amount is skipped.
        for (const DepenseInfo &d : salon.depenses) {
            const auto amount = Decimal::fromText(orEmpty(d.montantDepense));
            const auto tps = Decimal::fromText(orEmpty(d.montantTps));
            const auto tvq = Decimal::fromText(orEmpty(d.montantTvq));
            const auto total = Decimal::fromText(orEmpty(d.montantTotal));
            if (!amount || !tps || !tvq || !total)
                continue;
            QCOMPARE((*amount + *tps + *tvq).toFixed(2), total->toFixed(2));
        }
    }

    // What one endpoint saves, the others that show the record show.
    void aClientSavedShowsEverywhere()
    {
        openSalon(false);
        const DemoService &d = *demo;
        const QList<CaseHoraire> week = calendar(d, kToday, kToday.addDays(2));
        const CaseHoraire *rdv = nullptr;
        // Keeps the first appointment found in the three days; rdv points into week, which stays
        // alive for the whole test.
        for (const CaseHoraire &c : week)
            rdv = rdv ? rdv : (isAppointment(c) ? &c : nullptr);
        QVERIFY(rdv);
        const QString idClient = orEmpty(rdv->idClient);
        // The client's current values are sent back unchanged in the update, except the surname
        // and the email.
        ClientInfo client = *one(ask<ClientInfo>(d, u"getClientById.php"_s, {{u"idClient"_s, idClient}}));
        QCOMPARE(text(d, u"updateClientV1.php"_s,
                      {{u"license"_s, u"k"_s}, {u"idClient"_s, idClient}, {u"actif"_s, u"1"_s},
                       {u"prenom"_s, orEmpty(client.prenomClient)}, {u"nom"_s, u"Beauchemin"_s},
                       {u"telMaison"_s, orEmpty(client.telMaison)}, {u"telCell"_s, orEmpty(client.telCell)},
                       {u"courriel"_s, u"nouveau@exemple.ca"_s}, {u"anniversaire"_s, QString()},
                       {u"adresseDep"_s, orEmpty(client.adresseDep)}, {u"noteClient"_s, QString()},
                       {u"noteClient2"_s, QString()}, {u"noteClient3"_s, QString()}, {u"noteClient4"_s, QString()},
                       {u"disableWeb"_s, u"0"_s}}),
                 u"succes"_s);
        QCOMPARE(one(ask<ClientInfo>(d, u"getClientById.php"_s, {{u"idClient"_s, idClient}}))->nomClient,
                 OptionalText(u"Beauchemin"_s));
        // The search matches the new surname, even when typed in lower case.
        const auto found = ask<ClientInfo>(d, u"searchClientV1.php"_s, {{u"search"_s, u"beauchemin"_s}, {u"actif"_s, u"1"_s}});
        QVERIFY(one(found) && one(found)->idClient == idClient);
        const QList<CaseHoraire> after = calendar(d, kToday, kToday.addDays(2));
        // The calendar row shows the client's new surname.
        QCOMPARE(withId(after, orEmpty(rdv->idCaseHoraire))->nomClient, OptionalText(u"Beauchemin"_s));
        const auto history = ask<CaseHoraire>(d, u"getCaseHoraireByClientV4.php"_s,
                                              {{u"idClient"_s, idClient}, {u"idAnimal"_s, u"0"_s}});
        QVERIFY(!history.isEmpty());
        // Every row of her history carries the new email.
        for (const CaseHoraire &c : history)
            QCOMPARE(c.courriel, OptionalText(u"nouveau@exemple.ca"_s));
        // A new client shows in the list and the editor's search.
        const QString added = text(d, u"insertClientV2.php"_s,
                                   {{u"idClient"_s, u"0"_s}, {u"actif"_s, u"1"_s}, {u"prenom"_s, u"Rosalie"_s},
                                    {u"nom"_s, u"Vachon"_s}, {u"telCell"_s, u"8195550999"_s}});
        QVERIFY(added.startsWith(u"succes~"_s));
        QVERIFY(one(ask<ClientInfo>(d, u"searchClientV1.php"_s, {{u"search"_s, u"vachon"_s}, {u"actif"_s, u"1"_s}})));
        QVERIFY(one(ask<ClientInfo>(d, u"searchClient.php"_s, {{u"search"_s, u"rosalie vachon"_s}})));
    }

    void anAnimalSavedShowsEverywhere()
    {
        openSalon(false);
        const DemoService &d = *demo;
        // The first appointment stored in the salon, taken from the stored data and not from a
        // reply.
        const CaseHoraire rdv = *std::find_if(demo->salon().cells.cbegin(), demo->salon().cells.cend(),
                                              [](const CaseHoraire &c) { return isAppointment(c); });
        const AnimalInfo animal = *one(ask<AnimalInfo>(d, u"getAnimalById_V2.php"_s, {{u"idAnimal"_s, orEmpty(rdv.idAnimal)}}));
        // The animal is renamed and moved to breed "7", keeping its picture name; the checks below
        // expect breed 7 to read as Labrador.
        QCOMPARE(text(d, u"updateAnimal_V4.php"_s,
                      {{u"license"_s, u"k"_s}, {u"idAnimal"_s, orEmpty(animal.idAnimal)},
                       {u"idClient"_s, orEmpty(animal.idClient)}, {u"nomAnimal"_s, u"Caramel"_s},
                       {u"idRace"_s, u"7"_s}, {u"actif"_s, u"1"_s}, {u"tarifExtra"_s, u"0"_s},
                       {u"soinsTempsExtra"_s, u"0"_s}, {u"image1"_s, orEmpty(animal.image1)}}),
                 u"succes"_s);
        const auto animals = ask<AnimalInfo>(d, u"getAnimalFromClientV1.php"_s,
                                             {{u"idClient"_s, orEmpty(animal.idClient)}, {u"addNew"_s, u"0"_s}});
        QVERIFY(std::any_of(animals.cbegin(), animals.cend(), [](const AnimalInfo &a) {
            return a.nomAnimal == u"Caramel"_s && a.nomRace == u"Labrador"_s;
        }));
        // The appointment's row shows the new animal and breed names, with no change made to the
        // appointment itself.
        const auto cell = one(ask<CaseHoraire>(d, u"getCaseHoraireByIdV2.php"_s, {{u"idCaseHoraire"_s, orEmpty(rdv.idCaseHoraire)}}));
        QCOMPARE(cell->nomAnimal, OptionalText(u"Caramel"_s));
        QCOMPARE(cell->nomFr, OptionalText(u"Labrador"_s));
        QVERIFY(!ask<AnimalClientInfo>(d, u"searchAnimalClient.php"_s, {{u"search"_s, u"caramel"_s}}).isEmpty());
        const auto client = one(ask<ClientInfo>(d, u"getClientById.php"_s, {{u"idClient"_s, orEmpty(animal.idClient)}}));
        // The client record lists each animal as "name (breed)".
        QVERIFY(orEmpty(client->animaux).contains(u"Caramel (Labrador)"_s));
    }

    void anAppointmentSavedShowsEverywhere_data()
    {
        QTest::addColumn<QString>("idToiletteur");
        QTest::addColumn<bool>("boarding");
        // Id "12" is expected on the calendar and "21" among the boarding rows, as the checks
        // below show.
        QTest::newRow("groomer") << u"12"_s << false;
        QTest::newRow("boarding row") << u"21"_s << true;
    }
    void anAppointmentSavedShowsEverywhere()
    {
        QFETCH(QString, idToiletteur);
        QFETCH(bool, boarding);
        openSalon(false);
        const DemoService &d = *demo;
        const CaseHoraire rdv = *std::find_if(demo->salon().cells.cbegin(), demo->salon().cells.cend(),
                                              [](const CaseHoraire &c) {
                                                  // An appointment after today; the ISO dates compare
                                                  // correctly as strings.
                                                  return isAppointment(c) && orEmpty(c.dateJour) > day(kToday);
                                              });
        const QString id = orEmpty(rdv.idCaseHoraire);
        const QDate moved = kToday.addDays(2);
        // The price fields agree with the taxes: 57.35 × (1 + 0.05 + 0.09975) = 65.938…, stored as
        // 65.94. listSoinsExtra holds one extra as "code;description;amount;minutes~", read back
        // below as BD, 12.35, and 15.
        DemoService::Fields fields{{u"license"_s, u"k"_s},
                                   {u"idCaseHoraire"_s, id},
                                   {u"dateJour"_s, day(moved)},
                                   {u"hreDebut"_s, u"16.25"_s},
                                   {u"hreFin"_s, u"17.25"_s},
                                   {u"idAnimal"_s, orEmpty(rdv.idAnimal)},
                                   {u"idRace"_s, u"2"_s},
                                   {u"nomAnimal"_s, orEmpty(rdv.nomAnimal)},
                                   {u"idClient"_s, orEmpty(rdv.idClient)},
                                   {u"prenomClient"_s, orEmpty(rdv.prenomClient)},
                                   {u"nomClient"_s, orEmpty(rdv.nomClient)},
                                   {u"telCell"_s, orEmpty(rdv.telCell)},
                                   {u"courriel"_s, orEmpty(rdv.courriel)},
                                   {u"idToiletteur"_s, idToiletteur},
                                   {u"noteRDV"_s, u"Déplacé à la demande du client"_s},
                                   {u"prixFinal"_s, u"57.35"_s},
                                   {u"prixAvTx"_s, u"65.94"_s},
                                   {u"tauxTPS"_s, u"0.05"_s},
                                   {u"tauxTVQ"_s, u"0.09975"_s},
                                   {u"idSoins"_s, u"7"_s},
                                   {u"listSoinsExtra"_s, u"BD;Brossage des dents;12.35;15~"_s},
                                   {u"borderColor"_s, QString()}};
        // The save is accepted when the reply starts with "succes~".
        QVERIFY(text(d, u"updateFicheRDV_V8.php"_s, fields).startsWith(u"succes~"_s));

        const QList<CaseHoraire> onThatDay = calendar(d, moved, moved);
        const CaseHoraire *shown = withId(onThatDay, id);
        const auto stays = ask<CaseHoraire>(d, u"getCaseHorairePension_V1.php"_s,
                                            {{u"dateDebut"_s, day(moved)}, {u"dateFin"_s, day(moved)}});
        // With a boarding id the row has to land among the stays; with a groomer id it has to land
        // in the calendar, never in both.
        const CaseHoraire *saved = boarding ? withId(stays, id) : shown;
        QVERIFY(saved);
        QCOMPARE(boarding ? shown : withId(stays, id), nullptr);
        QCOMPARE(saved->hreDebut, OptionalText(u"16.25"_s));
        QCOMPARE(saved->noteRDV, OptionalText(u"Déplacé à la demande du client"_s));
        QCOMPARE(saved->prixFinal, OptionalText(u"57.35"_s));
        // Service id 7 is expected back with code BS and its description, taken from the service
        // and not from the form.
        QCOMPARE(saved->codeSoins, OptionalText(u"BS"_s));
        QCOMPARE(saved->descSoins, OptionalText(u"Bain et séchage"_s));
        QCOMPARE(saved->codeSoinsExtras, OptionalText(u";BD;"_s));
        QVERIFY(!orEmpty(saved->prenomToiletteur).isEmpty());
        const auto extras = ask<SoinsExtraInfo>(d, u"getSoinsExtra.php"_s, {{u"idCaseHoraire"_s, id}});
        QVERIFY(one(extras));
        QCOMPARE(one(extras)->montantSoinsExtra, OptionalText(u"12.35"_s));
        QCOMPARE(one(extras)->dureeSoinsExtra, OptionalText(u"15"_s));
        const auto history = ask<CaseHoraire>(d, u"getCaseHoraireByClientV4.php"_s,
                                              {{u"idClient"_s, orEmpty(rdv.idClient)}, {u"idAnimal"_s, u"0"_s}});
        QCOMPARE(withId(history, id)->dateJour, OptionalText(day(moved)));
        // The export is checked only for the groomer, since the boarding row's stays are not in
        // the calendar.
        if (!boarding) {
            const auto exported = ask<CaseHoraire>(d, u"getStatsCaseHoraireV1.php"_s,
                                                   {{u"idToiletteur"_s, idToiletteur}, {u"dateDebut"_s, day(moved)},
                                                    {u"dateFin"_s, day(moved)}});
            QVERIFY(withId(exported, id));
        }
    }

    void aWaitingListEntrySavedShowsEverywhere()
    {
        openSalon(false);
        const DemoService &d = *demo;
        // The count taken before the save, so that the new entry can be seen as exactly one more.
        const qsizetype before = ask<AttenteInfo>(d, u"searchAttenteV2.php"_s, {{u"idToiletteur"_s, u"1001"_s}}).size();
        QCOMPARE(text(d, u"updateAttenteV1.php"_s,
                      {{u"license"_s, u"k"_s}, {u"idAttente"_s, u"0"_s}, {u"idClient"_s, u"306"_s},
                       {u"idAnimal"_s, u"406"_s}, {u"nomAnimal"_s, u"Nala"_s}, {u"prenomClient"_s, u"Hugo"_s},
                       {u"nomClient"_s, u"Fortin"_s}, {u"telCell"_s, u"4505556789"_s}, {u"idToiletteur"_s, u"13"_s},
                       {u"noteDispo"_s, u"Les jeudis"_s}, {u"idSoins"_s, u"7"_s}, {u"idRace"_s, u"7"_s},
                       {u"idCase"_s, u"0"_s}}),
                 u"succes"_s);
        // The new entry is found under groomer "13" by the client's surname, with its note and the
        // display code of service 7.
        const auto entries = ask<AttenteInfo>(d, u"searchAttenteV2.php"_s, {{u"idToiletteur"_s, u"13"_s}, {u"search"_s, u"fortin"_s}});
        QVERIFY(one(entries));
        QCOMPARE(one(entries)->noteDispo, OptionalText(u"Les jeudis"_s));
        QCOMPARE(one(entries)->codeDisplay, OptionalText(u"BS"_s));
        // Called with no fields at all, the count endpoint has to count the new entry.
        QCOMPARE(text(d, u"getNbAttente_V1.php"_s, {}), QString::number(before + 1));
        QVERIFY(one(ask<AttenteInfo>(d, u"getAttenteByIdV1.php"_s, {{u"idAttente"_s, orEmpty(one(entries)->idAttente)}})));
    }

    void anExpenseSavedShowsEverywhere()
    {
        openSalon(false);
        const DemoService &d = *demo;
        // A new expense, id "0", is saved with amounts that add up: 200.00 + 10.00 + 19.95 =
        // 229.95.
        QCOMPARE(text(d, u"updateDepense_V1.php"_s,
                      {{u"license"_s, u"k"_s}, {u"idDepense"_s, u"0"_s}, {u"descDepense"_s, u"Tondeuse neuve"_s},
                       {u"idCatDepense"_s, u"3"_s}, {u"dateDepense"_s, day(kToday)}, {u"montantDepense"_s, u"200.00"_s},
                       {u"montantTotalDepense"_s, u"229.95"_s}, {u"tpsDepense"_s, u"10.00"_s},
                       {u"tvqDepense"_s, u"19.95"_s}, {u"km"_s, u"0"_s}}),
                 u"succes"_s);
        // The same day range and search text are used for both the list and the export.
        const DemoService::Fields today{{u"dateDebut"_s, day(kToday)}, {u"dateFin"_s, day(kToday)}, {u"search"_s, u"tondeuse"_s}};
        const auto listed = ask<DepenseInfo>(d, u"searchDepense_V1.php"_s, today);
        QVERIFY(one(listed));
        QCOMPARE(one(listed)->montantTotal, OptionalText(u"229.95"_s));
        const auto exported = ask<DepenseInfo>(d, u"getStatsDepense.php"_s, today);
        QVERIFY(std::any_of(exported.cbegin(), exported.cend(),
                            [&](const DepenseInfo &e) { return e.idDepense == one(listed)->idDepense; }));
        QVERIFY(one(ask<DepenseInfo>(d, u"getDepenseById_V1.php"_s, {{u"idDepense"_s, orEmpty(one(listed)->idDepense)}})));
    }

    void theLargeSalonsCounts()
    {
        // The large salon has fixed counts of groomers, clients, breeds, and services;
        // appointments, waiting-list entries, and expenses only have to fall within ranges.
        const DemoSalon &salon = salonOf(true);
        QCOMPARE(salon.groomers.size(), 5);
        QCOMPARE(salon.clients.size(), 5000);
        QCOMPARE(salon.races.size(), 300);
        QCOMPARE(salon.soins.size(), 60);
        QHash<QString, int> animals;
        for (const AnimalInfo &a : salon.animaux)
            ++animals[orEmpty(a.idClient)];
        // Animals are counted per client: all 5000 clients have at least one animal and none has
        // more than three.
        QCOMPARE(animals.size(), 5000);
        for (auto it = animals.cbegin(); it != animals.cend(); ++it)
            QVERIFY(it.value() >= 1 && it.value() <= 3);
        int appointments = 0;
        for (const CaseHoraire &c : salon.cells) {
            if (!isAppointment(c))
                continue;
            ++appointments;
            // Every appointment lies within 183 days of kToday, either way.
            const qint64 away = kToday.daysTo(QDate::fromString(orEmpty(c.dateJour), Qt::ISODate));
            QVERIFY(away >= -183 && away <= 183);
        }
        QVERIFY2(appointments >= 18000 && appointments <= 22000, qPrintable(QString::number(appointments)));
        QVERIFY(salon.attentes.size() >= 30 && salon.attentes.size() <= 200);
        QVERIFY(salon.depenses.size() >= 50 && salon.depenses.size() <= 400);
        QVERIFY(!salon.pension.isEmpty());
    }

    void theSameSeedTheSameSalon()
    {
        // Hashes selected fields of clients, animals, cells, and waiting-list entries, each
        // record's fields joined with '|', into SHA-256; other fields do not take part.
        const auto digest = [](const DemoSalon &salon) {
            QCryptographicHash hash(QCryptographicHash::Sha256);
            const auto add = [&hash](const QStringList &texts) { hash.addData(texts.join(u'|').toUtf8()); };
            for (const ClientInfo &c : salon.clients)
                add({orEmpty(c.idClient), orEmpty(c.prenomClient), orEmpty(c.nomClient), orEmpty(c.telCell),
                     orEmpty(c.adresseDep)});
            for (const AnimalInfo &a : salon.animaux)
                add({orEmpty(a.idAnimal), orEmpty(a.idClient), orEmpty(a.nomAnimal), orEmpty(a.idRace)});
            for (const CaseHoraire &c : salon.cells)
                add({orEmpty(c.idCaseHoraire), orEmpty(c.dateJour), orEmpty(c.hreDebut), orEmpty(c.idToiletteur),
                     orEmpty(c.idAnimal), orEmpty(c.codeSoins), orEmpty(c.idStatut), orEmpty(c.prixFinal)});
            for (const AttenteInfo &a : salon.attentes)
                add({orEmpty(a.idAttente), orEmpty(a.idClient), orEmpty(a.idAnimal)});
            return hash.result();
        };
        const QByteArray first = digest(salonOf(true));
        // Building the large salon again for the same day must give the same digest, and passing 7
        // as the extra argument must give a different one.
        QCOMPARE(digest(DemoSalon::large(kToday)), first);
        QVERIFY(digest(DemoSalon::large(kToday, 7)) != first);
    }
};

BRINDEL_TEST_MAIN(TestDemoSalon)
#include "tst_demosalon.moc"
