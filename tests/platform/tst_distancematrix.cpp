/*
 * Tests the distance lookup end to end against a local HTTP server that records each request it
 * receives and answers with whatever reply the current test has set. Each test starts a fresh
 * server, points the install settings at it with a key, and resets both afterwards. The tests
 * cover how the two addresses and the key are encoded into the query, how reply bodies are sorted
 * into outcome kinds, and when no request may be sent at all. They also cover missing replies,
 * callers that are destroyed before the reply arrives, and keeping the key out of logged messages.
 */
#include "localhttp/localhttpserver.h"
#include "platform/distancematrix.h"
#include "platform/installsettings.h"
#include "support/asyncoutcome.h"
#include "support/testenv.h"

#include <QtTest>

#include <memory>

// These types travel through QTest data columns, which need them registered as metatypes.
Q_DECLARE_METATYPE(HttpAnswer)
Q_DECLARE_METATYPE(DistanceOutcome::Kind)
Q_DECLARE_METATYPE(DistanceOutcome::Reason)

namespace {
// Appended to the server's base URL to build the service address, and expected again in each
// recorded request target.
const QString mapsPath = QStringLiteral("maps/api/distancematrix/json");
// The key that must end every query string, and that the logging test searches for in every
// captured message.
const QString apiKey = QStringLiteral("cle-secrete-42");

using Outcome = AsyncOutcome<DistanceOutcome>;

// A reply as the service lays it out.
QString measured(int metres, const QString &origin = "1 rue Origine, Montréal, QC",
                 const QString &destination = "2 rue Destination, Laval, QC")
{
    // The multi-argument arg fills %1 with the origin and %2 with the destination in one pass, so
    // the following arg(metres) fills the only placeholder left, %3. For example, 12345 becomes
    // "value" : 12345.
    return QStringLiteral(R"({
   "destination_addresses" : [ "%2" ],
   "origin_addresses" : [ "%1" ],
   "rows" : [
      {
         "elements" : [
            {
               "distance" : { "text" : "12,3 km", "value" : %3 },
               "duration" : { "text" : "15 minutes", "value" : 900 },
               "status" : "OK"
            }
         ]
      }
   ],
   "status" : "OK"
})")
        .arg(origin, destination)
        .arg(metres);
}

QString notFound(const QString &origins, const QString &destinations)
{
    // Both arguments are inserted as raw JSON array text, so callers pass a literal such as [ "" ]
    // to mark an address the service could not place.
    return QStringLiteral(R"({
   "destination_addresses" : %2,
   "origin_addresses" : %1,
   "rows" : [ { "elements" : [ { "status" : "NOT_FOUND" } ] } ],
   "status" : "OK"
})")
        .arg(origins, destinations);
}

// Every message Qt or the program logs while a test runs.
QStringList *logged = nullptr;
// Message handlers must be plain functions that cannot capture anything, so messages go through
// the file-level pointer, and are dropped while that pointer is null.
void recordMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (logged)
        logged->append(message);
}
} // namespace

class TestDistanceMatrix : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<LocalHttpServer> m_server;
    QList<HttpRequest> m_requests;
    HttpAnswer m_answer;

    // Sets every field the lookup reads, so one call fully replaces whatever settings an earlier
    // call left.
    void useService(const QString &url, const QString &key, int timeoutSeconds = 30)
    {
        InstallSettings s;
        s.serviceBaseUrl = QUrl(QStringLiteral("https://service.example.com/"));
        s.distanceMatrixUrl = url;
        s.mapsApiKey = key;
        s.serviceTimeoutSeconds = timeoutSeconds;
        setInstallSettings(s);
    }

    QString serverUrl() const { return m_server->baseUrl().toString() + mapsPath; }

    DistanceOutcome ask(const QString &origin, const QString &destination)
    {
        Outcome outcome;
        requestDistance(origin, destination, nullptr, outcome.done());
        // QTRY macros return from the enclosing function when they fail, which would not compile
        // inside a function returning DistanceOutcome, so the wait runs inside a void lambda. A
        // timed-out wait therefore falls through to a default outcome.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(outcome.arrived(), 20000); }();
        return outcome.arrived() ? outcome.value() : DistanceOutcome();
    }

private slots:
    void init()
    {
        m_requests.clear();
        // Default reply of 12345 metres, which tests may replace before calling ask.
        m_answer = HttpAnswer::text(measured(12345));
        m_server = std::make_unique<LocalHttpServer>();
        // The handler runs for each incoming request, stores a copy, and answers with whatever
        // m_answer holds at that moment.
        m_server->setHandler([this](const HttpRequest &request) {
            m_requests.append(request);
            return m_answer;
        });
        QVERIFY(m_server->listen());
        useService(serverUrl(), apiKey);
    }

    void cleanup()
    {
        // Settings are cleared before the server goes away, so no later test inherits an address
        // that points at a closed port.
        setInstallSettings(InstallSettings());
        m_server.reset();
    }

    // Each address travels whole inside its own value, whatever it holds.
    void query_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QByteArray>("query");
        // Spaces become '+', while '&' and '#' become %26 and %23, so neither can end the value
        // early or cut the query.
        QTest::newRow("ampersand and hash") << "12 rue A&B #3" << "Laval"
                                            << QByteArray("units=metric&origins=12+rue+A%26B+%233&destinations=Laval"
                                                          "&key=cle-secrete-42");
        // Leading and trailing spaces are kept as '+', ô becomes its two UTF-8 bytes %C3%B4, and
        // '+', '=' and ',' are escaped so they keep their meaning as text.
        QTest::newRow("accents, plus and equals")
            << "  Côte-des-Neiges  " << "a+b=c, QC"
            << QByteArray("units=metric&origins=++C%C3%B4te-des-Neiges++&destinations=a%2Bb%3Dc%2C+QC"
                          "&key=cle-secrete-42");
        // Letters, digits and - _ . ~ pass through unchanged, while ? / % are escaped as %3F %2F
        // %25.
        QTest::newRow("unreserved kept") << "A-z_0.9~" << "?/%"
                                         << QByteArray("units=metric&origins=A-z_0.9~&destinations=%3F%2F%25"
                                                       "&key=cle-secrete-42");
    }

    void query()
    {
        QFETCH(QString, origin);
        QFETCH(QString, destination);
        QFETCH(QByteArray, query);
        // The query is checked both as built and as the target the server actually received, which
        // must be the path followed by exactly that query.
        QCOMPARE(distanceMatrixQuery(origin, destination, apiKey), query);
        const DistanceOutcome outcome = ask(origin, destination);
        QCOMPARE(outcome.kind, DistanceOutcome::Kind::Distance);
        QCOMPARE(m_requests.size(), 1);
        QCOMPARE(m_requests.first().method, QByteArray("GET"));
        QCOMPARE(m_requests.first().target, "/" + mapsPath.toLatin1() + "?" + query);
    }

    void classify_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<DistanceOutcome::Kind>("kind");
        QTest::addColumn<bool>("originMissing");
        QTest::addColumn<bool>("destinationMissing");
        QTest::addColumn<DistanceOutcome::Reason>("reason");
        using K = DistanceOutcome::Kind;
        using R = DistanceOutcome::Reason;
        // An empty string in an address array marks that side as missing, and each side is flagged
        // on its own.
        QTest::newRow("both not placed") << notFound(R"([ "" ])", R"([ "" ])") << K::NotFound << true << true << R::None;
        QTest::newRow("both placed") << notFound(R"([ "Montréal, QC" ])", R"([ "Laval, QC" ])") << K::NotFound << false
                                     << false << R::None;
        QTest::newRow("destination not placed") << notFound(R"([ "Montréal, QC" ])", R"([ "" ])") << K::NotFound
                                                << false << true << R::None;
        QTest::newRow("origin not placed") << notFound(R"([ "" ])", R"([ "Laval, QC" ])") << K::NotFound << true
                                           << false << R::None;
        // Compact JSON with the same empty addresses still classifies as NotFound but flags
        // neither side, so the flags are expected only from the spaced layout the service sends.
        QTest::newRow("other layout matches no marker")
            << R"({"destination_addresses":[""],"origin_addresses":[""],"status":"NOT_FOUND"})" << K::NotFound << false
            << false << R::None;
        // For INVALID_REQUEST an empty address array counts as missing.
        QTest::newRow("invalid, both empty")
            << R"({ "destination_addresses" : [], "origin_addresses" : [], "rows" : [], "status" : "INVALID_REQUEST" })"
            << K::InvalidRequest << true << true << R::None;
        QTest::newRow("invalid, origin empty")
            << R"({ "destination_addresses" : [ "Laval" ], "origin_addresses" : [], "status" : "INVALID_REQUEST" })"
            << K::InvalidRequest << true << false << R::None;
        // Text is appended after the closing brace, and the reply is still expected to classify as
        // NotFound, so NOT_FOUND takes precedence over INVALID_REQUEST.
        QTest::newRow("not found before invalid") << notFound(R"([ "" ])", R"([ "x" ])") + "INVALID_REQUEST"
                                                  << K::NotFound << true << false << R::None;
        QTest::newRow("measured") << measured(12345) << K::Distance << false << false << R::None;
        QTest::newRow("zero metres") << measured(0) << K::Distance << false << false << R::None;
        // No leg is driven backwards, nor past 2,000 km in a day.
        const auto metres = [](const char *value) {
            // The distance value is swapped as raw text, so numbers past int range and tokens such
            // as NaN can be placed where a number belongs.
            return QString(measured(1)).replace("\"value\" : 1 }", "\"value\" : " + QString::fromLatin1(value) + " }");
        };
        QTest::newRow("-1 m") << metres("-1") << K::NoDistance << false << false << R::Unreadable;
        // Accepted distances run from 0 to 2,000,000 metres inclusive, as the neighbouring rows
        // for 0, -1 and 2,000,001 show.
        QTest::newRow("2,000 km") << metres("2000000") << K::Distance << false << false << R::None;
        QTest::newRow("2,000 km and 1 m") << metres("2000001") << K::NoDistance << false << false << R::Unreadable;
        QTest::newRow("1e13 m") << metres("1e13") << K::NoDistance << false << false << R::Unreadable;
        // The same amount as 1e13, written as a whole number, must be rejected just the same.
        QTest::newRow("10000000000000 m") << metres("10000000000000") << K::NoDistance << false << false
                                          << R::Unreadable;
        QTest::newRow("NaN m") << metres("NaN") << K::NoDistance << false << false << R::Unreadable;
        QTest::newRow("Infinity m") << metres("Infinity") << K::NoDistance << false << false << R::Unreadable;
        QTest::newRow("1e400 m") << metres("1e400") << K::NoDistance << false << false << R::Unreadable;
        QTest::newRow("not JSON") << "<html>erreur</html>" << K::NoDistance << false << false << R::Unreadable;
        QTest::newRow("empty") << "" << K::NoDistance << false << false << R::Unreadable;
        QTest::newRow("an array") << "[]" << K::NoDistance << false << false << R::Unreadable;
        QTest::newRow("no rows") << R"({"status":"OK"})" << K::NoDistance << false << false << R::Unreadable;
        QTest::newRow("no elements") << R"({"rows":[{"elements":[]}]})" << K::NoDistance << false << false
                                     << R::Unreadable;
        QTest::newRow("element without distance") << R"({"rows":[{"elements":[{"status":"ZERO_RESULTS"}]}]})"
                                                  << K::NoDistance << false << false << R::Unreadable;
        // Matching ": 1 }" touches only the distance value, because measured(1) puts 1 there and
        // the duration is 900.
        QTest::newRow("value not whole") << QString(measured(1)).replace(": 1 }", ": 1.5 }") << K::NoDistance
                                         << false << false << R::Unreadable;
        QTest::newRow("value as text") << QString(measured(1)).replace(": 1 }", ": \"1\" }") << K::NoDistance
                                       << false << false << R::Unreadable;
        // Every part of the reply must have its expected JSON type: addresses must be strings, and
        // the duration value and status must keep their types, even though the distance is valid.
        QTest::newRow("addresses not texts") << QString(measured(1)).replace("[ \"1 rue", "[ 7, \"1 rue")
                                             << K::NoDistance << false << false << R::Unreadable;
        QTest::newRow("duration value as text") << QString(measured(1)).replace(": 900", ": \"900\"")
                                                << K::NoDistance << false << false << R::Unreadable;
        QTest::newRow("status a number") << QString(measured(1)).replace(R"("status" : "OK")", R"("status" : 0)")
                                         << K::NoDistance << false << false << R::Unreadable;
    }

    void classify()
    {
        QFETCH(QString, reply);
        QFETCH(DistanceOutcome::Kind, kind);
        QFETCH(bool, originMissing);
        QFETCH(bool, destinationMissing);
        QFETCH(DistanceOutcome::Reason, reason);
        const DistanceOutcome outcome = classifyDistanceReply(reply);
        QCOMPARE(outcome.kind, kind);
        QCOMPARE(outcome.originMissing, originMissing);
        QCOMPARE(outcome.destinationMissing, destinationMissing);
        QCOMPARE(outcome.reason, reason);
        // Details are present exactly when a distance was measured.
        QCOMPARE(outcome.info.has_value(), kind == DistanceOutcome::Kind::Distance);
    }

    void measuredPairKeepsTheServiceAddresses()
    {
        const DistanceOutcome outcome = ask("1 rue A", "2 rue B");
        QCOMPARE(outcome.kind, DistanceOutcome::Kind::Distance);
        // The 12345 metres of the default reply divide by 1000 to give 12.345.
        QCOMPARE(outcome.kilometres(), 12.345);
        QCOMPARE(outcome.info->firstOrigin(), "1 rue Origine, Montréal, QC");
        QCOMPARE(outcome.info->firstDestination(), "2 rue Destination, Laval, QC");
        QCOMPARE(outcome.message(), QString());
    }

    // The body decides, whatever the status.
    void replyReadWhateverTheStatus()
    {
        // A 404 whose body says NOT_FOUND is still classified from the body, and below, a 500
        // carrying 8765 metres still gives 8.765 km.
        m_answer = HttpAnswer::text(notFound(R"([ "" ])", R"([ "" ])"), 404);
        const DistanceOutcome missing = ask("nulle part", "ailleurs");
        QCOMPARE(missing.kind, DistanceOutcome::Kind::NotFound);
        QVERIFY(missing.originMissing && missing.destinationMissing);
        m_answer = HttpAnswer::text(measured(8765), 500);
        QCOMPARE(ask("a", "b").kilometres(), 8.765);
    }

    void withoutKeyNothingIsSent()
    {
        useService(serverUrl(), QString());
        // The message can be checked before anything is requested.
        QCOMPARE(distanceServiceUnavailableMessage(), "Calcul du kilométrage indisponible : aucune clé configurée");
        Outcome outcome;
        requestDistance("a", "b", nullptr, outcome.done());
        // Even with no request to make, the callback is delivered later from the event loop and
        // never before requestDistance returns.
        QVERIFY(!outcome.arrived()); // never inside the call
        QTRY_VERIFY(outcome.arrived());
        QCOMPARE(outcome.value().kind, DistanceOutcome::Kind::NoDistance);
        QCOMPARE(outcome.value().reason, DistanceOutcome::Reason::NoKey);
        QCOMPARE(outcome.value().message(), "Calcul du kilométrage indisponible : aucune clé configurée");
        // Waits briefly so that any stray request would have reached the server before the check.
        QTest::qWait(50);
        QVERIFY(m_requests.isEmpty());
    }

    void serviceAddressMustBeSafe_data()
    {
        QTest::addColumn<QString>("url");
        // Plain http to another host is refused, as are an empty address and text that is not an
        // absolute address.
        QTest::newRow("plain http elsewhere") << "http://maps.example.com/maps/api/distancematrix/json";
        QTest::newRow("none") << "";
        QTest::newRow("not an address") << "maps";
    }

    void serviceAddressMustBeSafe()
    {
        QFETCH(QString, url);
        useService(url, apiKey);
        QVERIFY(distanceServiceUnavailableMessage().startsWith("Calcul du kilométrage indisponible : "));
        const DistanceOutcome outcome = ask("a", "b");
        QCOMPARE(outcome.kind, DistanceOutcome::Kind::NoDistance);
        QCOMPARE(outcome.reason, DistanceOutcome::Reason::BadServiceAddress);
        QVERIFY(m_requests.isEmpty());
    }

    void httpsAndLocalHttpAccepted()
    {
        useService("https://maps.example.com/maps/api/distancematrix/json", apiKey);
        QCOMPARE(distanceServiceUnavailableMessage(), QString());
        // The units come first, "a b" becomes a+b, and the key goes last, with the address taken
        // from the settings.
        QCOMPARE(distanceMatrixRequestUrl(installSettings().distanceMatrixUrl, "a b", "c", "k").toEncoded(),
                 QByteArray("https://maps.example.com/maps/api/distancematrix/json?units=metric&origins=a+b"
                            "&destinations=c&key=k"));
        useService(serverUrl(), apiKey);
        // The local test server's address is also accepted, which is what lets the other tests
        // reach it.
        QCOMPARE(distanceServiceUnavailableMessage(), QString());
    }

    void noReply_data()
    {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::newRow("connection dropped") << HttpAnswer::dropped();
        QTest::newRow("silence past the time-out") << HttpAnswer::silence();
    }

    void noReply()
    {
        QFETCH(HttpAnswer, answer);
        m_answer = answer;
        // A one-second time-out, so the silent server times out well inside ask's 20-second wait.
        useService(serverUrl(), apiKey, 1);
        const DistanceOutcome outcome = ask("a", "b");
        QCOMPARE(outcome.kind, DistanceOutcome::Kind::NoDistance);
        QCOMPARE(outcome.reason, DistanceOutcome::Reason::NoReply);
        QCOMPARE(outcome.message(), "aucune réponse du service de distances");
    }

    void closedCallerHearsNothing()
    {
        // The reply is delayed by 200 ms, so the context can be deleted while the request is still
        // pending.
        m_answer = HttpAnswer::text(measured(1)).late(200);
        auto *context = new QObject;
        Outcome outcome;
        requestDistance("a", "b", context, outcome.done());
        // The context is deleted only once the server has seen the request, so the test covers a
        // request already in flight.
        QTRY_COMPARE(m_requests.size(), 1);
        delete context;
        // This is more than twice the reply delay, so a reply that still reached the callback
        // would have arrived by now.
        QTest::qWait(500);
        QVERIFY(!outcome.arrived());
    }

    // The address holds the key: nothing of it reaches the log, whatever
    // goes wrong.
    void keyNeverLogged()
    {
        QStringList messages;
        logged = &messages;
        const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
        // Covers two failure paths that may log: a dropped connection, and a non-JSON body with
        // status 500.
        m_answer = HttpAnswer::dropped();
        ask("a", "b");
        m_answer = HttpAnswer::text("pas du JSON", 500);
        ask("a", "b");
        // The previous handler is restored and the pointer cleared before checking, so the checks'
        // own output is not captured.
        qInstallMessageHandler(previous);
        logged = nullptr;
        for (const QString &message : std::as_const(messages))
            QVERIFY2(!message.contains(apiKey), qPrintable(message));
    }
};

BRINDEL_TEST_MAIN(TestDistanceMatrix)
#include "tst_distancematrix.moc"
