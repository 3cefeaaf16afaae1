/*
 * Tests building and measuring a mileage tour: buildMileageTour turns appointments into lines and
 * legs that start at home, visit each address of a day and come back with a "Retour" line, and
 * measureMileageTour asks a fake distance-matrix service for each leg in turn and reports
 * Measured, AddressErrors or Stopped. TourErrorText and addLegErrors turn unplaced addresses into
 * alert text, and mileageTourCsv writes the measured lines as CSV. init starts a fresh fake
 * service for every test and points the install settings at it with a key, and cleanup drops both
 * so no test sees another's replies or requests.
 */
#include "pages/export/mileagetourbuilder.h"
#include "platform/installsettings.h"
#include "support/asyncoutcome.h"
#include "support/canneddistances.h"
#include "support/fakewebservice.h"
#include "support/testenv.h"

#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(CaseHoraire)
Q_DECLARE_METATYPE(DistanceOutcome)

namespace {

// Start and end of every day's tour; the fake service answers with the form "Salon, QC".
const QString home = QStringLiteral("Salon");
const QString mapsPath = QStringLiteral("/maps/api/distancematrix/json");

// Client, animal and last names are derived from the first name, so a line can be told apart in
// lineNames and error texts; every appointment is with the groomer Julie Tremblay.
CaseHoraire rdv(const QString &client, const QString &date, const QString &address)
{
    CaseHoraire r = emptyRecord<CaseHoraire>();
    r.prenomClient = client;
    r.nomClient = QStringLiteral("Nom") + client;
    r.nomAnimal = QStringLiteral("Animal") + client;
    r.dateJour = date;
    r.adresseDep = address;
    r.prenomToiletteur = QStringLiteral("Julie");
    r.nomToiletteur = QStringLiteral("Tremblay");
    return r;
}

// "A1 2026-03-02" per line, "Retour 2026-03-02" for a return.
QStringList lineNames(const QList<CaseHoraire> &lines)
{
    QStringList names;
    for (const CaseHoraire &line : lines)
        names.append(orEmpty(line.prenomClient) + u' ' + orEmpty(line.dateJour));
    return names;
}

// Pairs origins[i] with destinations[i] as "origin>destination", one entry per leg.
QStringList legNames(const MileageTour &tour)
{
    QStringList legs;
    for (qsizetype i = 0; i < tour.origins.size(); ++i)
        legs.append(tour.origins.at(i) + u'>' + tour.destinations.at(i));
    return legs;
}

// A one-element matrix answer, as one leg's measurement, with the given distance in metres.
DistanceMatrixInfo measured(const QString &origin, const QString &destination, qint64 metres)
{
    DistanceMatrixInfo info;
    info.originAddresses = {origin};
    info.destinationAddresses = {destination};
    Element element;
    element.distance = Distance{metres};
    info.elements = {element};
    return info;
}

DistanceOutcome outcome(DistanceOutcome::Kind kind, bool originMissing, bool destinationMissing)
{
    DistanceOutcome o;
    o.kind = kind;
    o.originMissing = originMissing;
    o.destinationMissing = destinationMissing;
    return o;
}

} // namespace

class TestMileageTourBuilder : public QObject
{
    Q_OBJECT

private:
    // Recreated in init and destroyed in cleanup, so request counts start at zero in every test.
    std::unique_ptr<FakeWebService> m_maps;

    void useMaps(const QString &key)
    {
        InstallSettings settings = installSettings();
        // mid(1) drops the path's leading '/' before the path is appended to the base URL's text.
        settings.distanceMatrixUrl = m_maps->baseUrl().toString() + mapsPath.mid(1);
        settings.mapsApiKey = key;
        setInstallSettings(settings);
    }

    // Waits up to 20 seconds for the callback; the wait sits in a void lambda because the QtTest
    // macro returns from its enclosing function on failure, which this value-returning function
    // cannot do, and a default result is returned when nothing arrived.
    MileageTourResult measure(const MileageTour &tour)
    {
        AsyncOutcome<MileageTourResult> result;
        measureMileageTour(tour, nullptr, result.done());
        [&] { QTRY_VERIFY_WITH_TIMEOUT(result.arrived(), 20000); }();
        return result.arrived() ? result.value() : MileageTourResult();
    }

    // Rebuilds each request's leg from its "origins" and "destinations" query items, in the order
    // the service received them.
    QStringList legsAsked() const
    {
        QStringList legs;
        for (const FakeRequest &request : m_maps->requests(mapsPath))
            legs.append(request.queryItem("origins") + u'>' + request.queryItem("destinations"));
        return legs;
    }

private slots:
    void init()
    {
        m_maps = std::make_unique<FakeWebService>(FakeWebService::Use::Standalone);
        QVERIFY(m_maps->isListening());
        // The service's own form of each address; "introuvable" is not placed.
        m_maps->replyWith(mapsPath, [](const FakeRequest &request) {
            const QString origin = request.queryItem("origins");
            const QString destination = request.queryItem("destinations");
            // An address containing "introuvable" is not placed; any other comes back with ", QC"
            // appended.
            const auto placed = [](const QString &a) { return a.contains("introuvable") ? QString() : a + ", QC"; };
            if (placed(origin).isEmpty() || placed(destination).isEmpty())
                return FakeAnswer::text(cannedNotFoundReply(placed(origin), placed(destination)));
            // The distance is 1000 metres per character of both addresses, so "12 rue A&B #3" (13)
            // to "a2" (2) is 15000 m, the 15.0 km checked below.
            return FakeAnswer::text(cannedDistanceReply(placed(origin), placed(destination),
                                                        1000 * (origin.size() + destination.size())));
        });
        useMaps("cle");
    }

    void cleanup()
    {
        // Resetting the settings keeps the fake service's URL and key from leaking into later
        // tests.
        m_maps.reset();
        setInstallSettings(InstallSettings());
    }

    void tour_data()
    {
        QTest::addColumn<QList<CaseHoraire>>("appointments");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("legs");
        QTest::newRow("none") << QList<CaseHoraire>() << QStringList() << QStringList();
        QTest::newRow("one") << QList<CaseHoraire>{rdv("A1", "2026-03-02", "a1")}
                             << QStringList{"A1 2026-03-02", "Retour 2026-03-02"}
                             << QStringList{"Salon>a1", "a1>Salon"};
        // Each day closes with its own return to the salon, and the next day starts from the salon
        // again.
        QTest::newRow("two days") << QList<CaseHoraire>{rdv("A1", "2026-03-02", "a1"), rdv("A2", "2026-03-02", "a2"),
                                                        rdv("B1", "2026-03-03", "b1")}
                                  << QStringList{"A1 2026-03-02", "A2 2026-03-02", "Retour 2026-03-02",
                                                 "B1 2026-03-03", "Retour 2026-03-03"}
                                  << QStringList{"Salon>a1", "a1>a2", "a2>Salon", "Salon>b1", "b1>Salon"};
        // "2026-03-02 " with a trailing space is another day, so A1's day is closed before B1's
        // begins.
        QTest::newRow("days compared as texts")
            << QList<CaseHoraire>{rdv("A1", "2026-03-02", "a1"), rdv("B1", "2026-03-02 ", "b1")}
            << QStringList{"A1 2026-03-02", "Retour 2026-03-02", "B1 2026-03-02 ", "Retour 2026-03-02 "}
            << QStringList{"Salon>a1", "a1>Salon", "Salon>b1", "b1>Salon"};
    }

    void tour()
    {
        QFETCH(QList<CaseHoraire>, appointments);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, legs);
        const MileageTour tour = buildMileageTour(appointments, home);
        QCOMPARE(lineNames(tour.lines), lines);
        QCOMPARE(legNames(tour), legs);
    }

    // A return goes home with the groomer of the appointment that follows,
    // and has no client or animal of its own.
    void returnLine()
    {
        CaseHoraire first = rdv("A1", "2026-03-02", "a1");
        CaseHoraire next = rdv("B1", "2026-03-03", "b1");
        next.prenomToiletteur = "Marc";
        next.nomToiletteur = "Roy";
        const MileageTour tour = buildMileageTour({first, next}, home);
        // Index 1 is the return that closes A1's day, since B1 is on the next day.
        const CaseHoraire &retour = tour.lines.at(1);
        QCOMPARE(retour.prenomClient, "Retour");
        QCOMPARE(retour.nomClient, "");
        QCOMPARE(retour.nomAnimal, "");
        QCOMPARE(retour.dateJour, "2026-03-02");
        QCOMPARE(retour.prenomToiletteur, "Marc");
        // The line's error text is a line break, the first name, a space and the last name; a
        // return's empty last name leaves "\nRetour ".
        QCOMPARE(tourLineError(retour), "\nRetour ");
    }

    void errorLinesOnceAtTheirLastPlace()
    {
        TourErrorText errors;
        QVERIFY(errors.isEmpty());
        errors.add("\nDupont");
        errors.add("\nDupontel");
        errors.add("\nDupont");
        // Adding a text already present moves it to the end instead of repeating it, and
        // "\nDupontel" is not taken for "\nDupont" though it begins with it.
        QCOMPARE(errors.text(), "\nDupontel\nDupont");
    }

    void legErrors_data()
    {
        using K = DistanceOutcome::Kind;
        QTest::addColumn<DistanceOutcome>("outcome");
        QTest::addColumn<int>("leg");
        QTest::addColumn<QString>("text");
        // A destination not found names the appointment's line; an origin not found names the home
        // address only on leg 0, since each later origin is the previous leg's destination, which
        // its own leg reports.
        QTest::newRow("destination not found") << outcome(K::NotFound, false, true) << 2 << "\nA1 NomA1";
        QTest::newRow("home not found, first leg")
            << outcome(K::NotFound, true, false) << 0 << "\nVotre adresse initiale dans les paramètres";
        QTest::newRow("origin not found later") << outcome(K::NotFound, true, false) << 1 << "";
        QTest::newRow("both not found, first leg")
            << outcome(K::NotFound, true, true) << 0 << "\nA1 NomA1\nVotre adresse initiale dans les paramètres";
        QTest::newRow("not found, no marker") << outcome(K::NotFound, false, false) << 3 << "\nA1 NomA1";
        // An invalid request names the line whatever the markers say, and a measured leg adds
        // nothing.
        QTest::newRow("invalid, origin empty") << outcome(K::InvalidRequest, true, false) << 1 << "\nA1 NomA1";
        QTest::newRow("invalid, both empty") << outcome(K::InvalidRequest, true, true) << 1 << "\nA1 NomA1";
        QTest::newRow("invalid, no marker") << outcome(K::InvalidRequest, false, false) << 1 << "\nA1 NomA1";
        QTest::newRow("measured") << outcome(K::Distance, false, false) << 1 << "";
    }

    void legErrors()
    {
        QFETCH(DistanceOutcome, outcome);
        QFETCH(int, leg);
        QFETCH(QString, text);
        TourErrorText errors;
        addLegErrors(errors, outcome, rdv("A1", "2026-03-02", "a1"), leg);
        QCOMPARE(errors.text(), text);
    }

    void csv()
    {
        const MileageTour tour = buildMileageTour({rdv("A1", "2026-03-02", "a1")}, home);
        const QString csv = mileageTourCsv(tour.lines, {measured("Salon, QC", "a1; QC", 12346),
                                                        measured("a1, QC", "Salon, QC", 5000)});
        // KM is the metres over 1000 with trailing zeros dropped but one decimal kept (12346 gives
        // "12.346", 5000 gives "5.0"); the total has two decimals, so 17.346 gives "17.35"; a
        // field holding ';' is put in double quotes, and the addresses come from the service's
        // answer.
        QCOMPARE(csv, "TOILETTEUR;DATE;CLIENT;ANIMAL;Départ;Destination;KM\n"
                      "Julie Tremblay;2026-03-02;A1 NomA1;AnimalA1;Salon, QC;\"a1; QC\";12.346\n"
                      "Julie Tremblay;2026-03-02;Retour ;;a1, QC;Salon, QC;5.0\n"
                      ";;;;;TOTAL KM:;17.35");
        QCOMPARE(mileageTourCsv(tour.lines, {measured("a", "b", 12345), measured("b", "a", 0)})
                     .section(u'\n', 1, 2),
                 "Julie Tremblay;2026-03-02;A1 NomA1;AnimalA1;a;b;12.345\n"
                 "Julie Tremblay;2026-03-02;Retour ;;b;a;0.0");
        // With no lines the file holds just the header and a zero total.
        QCOMPARE(mileageTourCsv({}, {}), "TOILETTEUR;DATE;CLIENT;ANIMAL;Départ;Destination;KM\n;;;;;TOTAL KM:;0.00");
    }

    // One leg after another, in the tour's order, each with its own
    // addresses.
    void measuresEveryLegInOrder()
    {
        const MileageTour tour = buildMileageTour(
            {rdv("A1", "2026-03-02", "12 rue A&B #3"), rdv("A2", "2026-03-02", "a2"), rdv("B1", "2026-03-03", "b1")},
            home);
        const MileageTourResult result = measure(tour);
        QCOMPARE(result.kind, MileageTourResult::Kind::Measured);
        // The '&' and '#' in the first address reach the service intact as query-item values.
        QCOMPARE(legsAsked(), QStringList({"Salon>12 rue A&B #3", "12 rue A&B #3>a2", "a2>Salon", "Salon>b1",
                                           "b1>Salon"}));
        QCOMPARE(result.results.size(), 5);
        QCOMPARE(result.results.at(1).firstOrigin(), "12 rue A&B #3, QC");
        QCOMPARE(result.results.at(1).kilometres(), 15.0);
    }

    void noAppointmentAsksNothing()
    {
        // An empty tour reports Measured with no results and sends no request at all.
        const MileageTourResult result = measure(MileageTour());
        QCOMPARE(result.kind, MileageTourResult::Kind::Measured);
        QVERIFY(result.results.isEmpty());
        QCOMPARE(m_maps->count(), 0);
    }

    // Every leg is measured, and the alert names each address once.
    void addressesNotPlaced()
    {
        const MileageTour tour = buildMileageTour({rdv("A1", "2026-03-02", "introuvable 1"),
                                                   rdv("A2", "2026-03-02", "a2"),
                                                   rdv("A1", "2026-03-03", "introuvable 1")},
                                                  "Salon introuvable");
        const MileageTourResult result = measure(tour);
        QCOMPARE(result.kind, MileageTourResult::Kind::AddressErrors);
        QCOMPARE(m_maps->count(mapsPath), 5);
        // Leg by leg: leg 0 adds "\nA1 NomA1" then the home message, leg 2 adds "\nRetour ", leg 3
        // moves "\nA1 NomA1" to the end, and leg 4 moves "\nRetour " after it, giving this text.
        QCOMPARE(result.errorText, "\nVotre adresse initiale dans les paramètres\nA1 NomA1\nRetour ");
    }

    // Every unreadable reply, a distance past a day's driving among them.
    void legWithoutDistanceStops_data() { unreadableDistanceRows("a1", "a2"); }

    void legWithoutDistanceStops()
    {
        QFETCH(QString, reply);
        // The first leg gets a good reply and the second the unreadable one, so the tour stops
        // before its third leg and only two requests are made.
        m_maps->replyOnce(mapsPath, FakeAnswer::text(cannedDistanceReply("Salon", "a1", 1000)));
        m_maps->replyOnce(mapsPath, FakeAnswer::text(reply));
        const MileageTourResult result =
            measure(buildMileageTour({rdv("A1", "2026-03-02", "a1"), rdv("A2", "2026-03-02", "a2")}, home));
        QCOMPARE(result.kind, MileageTourResult::Kind::Stopped);
        QCOMPARE(result.reason, "réponse illisible du service de distances");
        QCOMPARE(m_maps->count(mapsPath), 2);
    }

    void noReplyStops()
    {
        m_maps->dropConnection(mapsPath);
        const MileageTourResult result = measure(buildMileageTour({rdv("A1", "2026-03-02", "a1")}, home));
        QCOMPARE(result.kind, MileageTourResult::Kind::Stopped);
        QCOMPARE(result.reason, "aucune réponse du service de distances");
        // Qt may send a GET again on a dropped connection; the tour goes no
        // further than that leg.
        QCOMPARE(legsAsked().removeDuplicates(), legsAsked().size() - 1);
        QCOMPARE(legsAsked().first(), "Salon>a1");
    }

    void closedPageAsksNoMore()
    {
        // The reply comes 300 ms late, so the page is deleted while the first leg is still
        // waiting.
        m_maps->replyOnce(mapsPath, FakeAnswer::text(cannedDistanceReply("Salon", "a1", 1000)).late(300));
        auto *page = new QObject;
        AsyncOutcome<MileageTourResult> result;
        measureMileageTour(buildMileageTour({rdv("A1", "2026-03-02", "a1")}, home), page, result.done());
        QTRY_COMPARE(m_maps->count(mapsPath), 1);
        delete page;
        QTest::qWait(600);
        // The tour has two legs, so a second request would show up within 600 ms if deleting the
        // page did not stop the measuring; the callback is never called either.
        QCOMPARE(m_maps->count(mapsPath), 1);
        QVERIFY(!result.arrived());
    }
};

BRINDEL_TEST_MAIN(TestMileageTourBuilder)
#include "tst_mileagetourbuilder.moc"
