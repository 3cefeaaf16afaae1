/*
 * Tests the app's web service against a local fake server: each test sets canned answers on a
 * FakeWebService, posts form fields, then checks the WebReply handed back against what the fake
 * recorded. postAndWait is the usual blocking entry. Direct post and postUndecoded calls, with a
 * context QObject and a callback, test timing, callers that share a reply and callbacks that are
 * dropped. QSignalSpy checks on requestPosted and requestJoined separate a request sent on the
 * wire from one joined to an identical read already in flight. Some tests change process-wide
 * state (default TLS configuration, the BRINDEL_SETTINGS variable, the message handler) and set it
 * back before their checks.
 */
#include "mainscreen/load/loadsequencer.h"
#include "net/installation.h"
#include "net/savereplytext.h"
#include "net/webservice.h"
#include "platform/installsettings.h"
#include "support/fakewebservice.h"
#include "support/testenv.h"

#include <QFile>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSignalSpy>
#include <QSslKey>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

#include <memory>

// Registers HttpAnswer with Qt's meta-type system so that a value of it can be held in a QVariant.
Q_DECLARE_METATYPE(HttpAnswer)

class TestWebService : public QObject
{
    Q_OBJECT

private slots:
    void postsToServicePath()
    {
        // Building the fake is the whole setup. No base URL is set here, yet the post below
        // reaches it, as the count and the recorded path prove.
        FakeWebService fake;
        fake.reply("getStatut.php", "[]");
        // postAndWait returns only once the reply has come or failed. reply.received is true only
        // when a response was actually read.
        const WebReply reply = postAndWait("getStatut.php", {{"license", "abc"}});
        QVERIFY(reply.received);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.text, QString("[]"));
        QCOMPARE(fake.count(), 1);
        // Only the file name is passed, so the service itself adds the /webService/brindelApp/
        // prefix.
        QCOMPARE(fake.last().path, QString("/webService/brindelApp/getStatut.php"));
        QCOMPARE(fake.last().method, QByteArray("POST"));
        // The check uses startsWith rather than equality so that a charset parameter may follow
        // the media type.
        QVERIFY(fake.last().contentType.startsWith("application/x-www-form-urlencoded"));
    }

    void baseWithPathKeepsIt()
    {
        WebService service;
        // A base that already has a path keeps it, and the service prefix is added after it.
        service.setBaseUrl(QUrl("https://service.example.com/salon"));
        QCOMPARE(service.endpointUrl("getStatut.php"),
                 QUrl("https://service.example.com/salon/webService/brindelApp/getStatut.php"));
        // With a bare host and a trailing slash, the prefix is added once and no slash is doubled.
        service.setBaseUrl(QUrl("https://service.example.com/"));
        QCOMPARE(service.endpointUrl("getStatut.php"),
                 QUrl("https://service.example.com/webService/brindelApp/getStatut.php"));
    }

    void formRoundTrip_data()
    {
        // Each row holds a value with characters that form encoding must escape, so an encoding
        // slip shows up as a changed field after the fake decodes the body.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("plus") << "license" << "a+b";
        QTest::newRow("ampersand") << "nom" << "Chien & chat";
        QTest::newRow("equals") << "note" << "x=y";
        QTest::newRow("accents") << "prénom" << "Éloïse Gagné";
        QTest::newRow("spaces") << "adresse" << "  12 rue des Érables  ";
        QTest::newRow("empty") << "password" << "";
        QTest::newRow("percent and hash") << "memo" << "100% #1 ?";
        QTest::newRow("newline and tilde") << "notes" << "ligne 1\r\nligne 2 ~ fin";
        QTest::newRow("emoji") << "msg" << QString::fromUtf8("merci \xF0\x9F\x90\xB6");
        // A value of 100000 characters checks that size alone neither cuts a field nor splits it.
        QTest::newRow("long note") << "note" << QString(100000, QChar(u'é'));
    }

    void formRoundTrip()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        FakeWebService fake;
        fake.reply("save.php", "succes");
        // The tested field sits between two fixed fields, so an escaping error would also corrupt
        // or shift its neighbours.
        postAndWait("save.php", {{"license", "k"}, {key, value}, {"fin", "1"}});
        QCOMPARE(fake.count(), 1);
        const FormFields expected{{"license", "k"}, {key, value}, {"fin", "1"}};
        // fields is the fake's decoding of the body. Equality means that encoding followed by
        // decoding gave back every key and value.
        QCOMPARE(fake.last().fields, expected);
    }

    void fieldOrderKeptAndDuplicatesKept()
    {
        FakeWebService fake;
        fake.reply("x.php", "ok");
        // The repeated key a and the empty value for m show that fields are kept as a list, not a
        // map: nothing is merged, sorted or dropped.
        const FormFields fields{{"z", "1"}, {"a", "2"}, {"m", ""}, {"a", "3"}};
        postAndWait("x.php", fields);
        QCOMPARE(fake.last().fields, fields);
        // The raw body shows the order on the wire, and that an empty value still writes its key
        // and equals sign.
        QCOMPARE(fake.last().body, QByteArray("z=1&a=2&m=&a=3"));
    }

    void emptyFormSendsEmptyBody()
    {
        FakeWebService fake;
        fake.reply("getLatestVersion.php", "3.2.30");
        // An empty field list still posts, with a zero-length body and no fields.
        const WebReply reply = postAndWait("getLatestVersion.php", {});
        QCOMPARE(reply.text, QString("3.2.30"));
        QVERIFY(fake.last().body.isEmpty());
        QVERIFY(fake.last().fields.isEmpty());
    }

    void charset_data()
    {
        // Each row gives the Content-Type the server sends, the raw body bytes, and the text the
        // reply must decode to.
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        const QString word = QString::fromUtf8("Réservé à Québec");
        // Without a charset the body is read as Latin-1, so bytes made by toLatin1 come back as
        // the same word, whether the header is present or missing.
        QTest::newRow("no charset reads Latin-1") << QByteArray("text/html") << word.toLatin1() << word;
        QTest::newRow("no header reads Latin-1") << QByteArray() << word.toLatin1() << word;
        // No guessing: UTF-8 bytes without a charset are still read as Latin-1, so each byte of a
        // multibyte accent becomes its own character.
        QTest::newRow("utf-8 bytes without charset are not utf-8")
            << QByteArray("text/plain") << word.toUtf8() << QString::fromLatin1(word.toUtf8());
        QTest::newRow("utf-8 named") << QByteArray("text/html; charset=UTF-8") << word.toUtf8() << word;
        // Charset names match whatever their case, and with or without quotes.
        QTest::newRow("utf-8 quoted") << QByteArray("application/json;charset=\"utf-8\"") << word.toUtf8() << word;
        QTest::newRow("latin-1 named") << QByteArray("text/html; charset=ISO-8859-1") << word.toLatin1() << word;
        // An unknown charset name falls back to Latin-1 rather than failing the reply.
        QTest::newRow("unknown charset reads Latin-1")
            << QByteArray("text/html; charset=x-klingon") << word.toLatin1() << word;
        QTest::newRow("windows-1252 letters as in Latin-1")
            << QByteArray("text/html; charset=windows-1252") << word.toLatin1() << word;
        // Windows-1252 has its own characters where Latin-1 has control codes.
        const QString quoteEuro = QString::fromUtf8("l’heure: 5 €");
        QTest::newRow("windows-1252 quote and euro")
            << QByteArray("text/html; charset=windows-1252") << QByteArray("l\x92heure: 5 \x80") << quoteEuro;
        // The same bytes and the same expected text under the name CP1252 show that aliases of
        // windows-1252 are resolved too.
        QTest::newRow("cp1252 alias")
            << QByteArray("text/plain; charset=CP1252") << QByteArray("l\x92heure: 5 \x80") << quoteEuro;
        // ISO-8859-15 differs from Latin-1 at a few code points, so this row fails if that charset
        // is read as plain Latin-1.
        QTest::newRow("iso-8859-15 euro")
            << QByteArray("text/plain; charset=iso-8859-15") << QByteArray("5 \xA4") << QString::fromUtf8("5 €");
        // Bytes above ASCII under a us-ascii label are kept as Latin-1 letters rather than
        // replaced.
        QTest::newRow("us-ascii keeps stray accents as Latin-1")
            << QByteArray("text/plain; charset=us-ascii") << word.toLatin1() << word;
    }

    void charset()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        FakeWebService fake;
        // FakeAnswer::bytes sends the body exactly as given, under the row's Content-Type header.
        fake.reply("getClient.php", FakeAnswer::bytes(body, contentType));
        const WebReply reply = postAndWait("getClient.php", {{"license", "k"}});
        QVERIFY(reply.received);
        QCOMPARE(reply.text, text);

        // Asked undecoded: the bytes as they came, read the same way later.
        WebReply undecoded;
        bool done = false;
        QObject context;
        // postUndecoded hands back the reply with body filled and text left empty. decodeText
        // later applies the same charset rules, fills text and empties body, as the checks below
        // show.
        webService().postUndecoded("getClient.php", {{"license", "k"}}, &context, [&](const WebReply &r) {
            undecoded = r;
            done = true;
        });
        // QTRY_VERIFY runs the event loop until the callback has set done, or until QtTest's
        // default wait runs out.
        QTRY_VERIFY(done);
        QVERIFY(undecoded.received);
        QVERIFY(undecoded.text.isEmpty());
        QCOMPARE(undecoded.body, body);
        undecoded.decodeText();
        QCOMPARE(undecoded.text, text);
        QVERIFY(undecoded.body.isEmpty());
    }

    void statusPassedWithText_data()
    {
        QTest::addColumn<int>("status");
        // The rows cover success, client and server errors, and a redirect, which is returned as
        // it came instead of being followed.
        QTest::newRow("200") << 200;
        QTest::newRow("404") << 404;
        QTest::newRow("500") << 500;
        QTest::newRow("503") << 503;
        QTest::newRow("302 not followed") << 302;
    }

    void statusPassedWithText()
    {
        QFETCH(int, status);
        FakeWebService fake;
        // The same body comes back whatever the status, and a count of one shows that an error
        // status is not retried.
        fake.reply("getStatut.php", status, "error: base");
        const WebReply reply = postAndWait("getStatut.php", {{"license", "k"}});
        QVERIFY(reply.received);
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.text, QString("error: base"));
        QCOMPARE(fake.count(), 1);
    }

    // The service may have saved what it never answered: a second copy of
    // the request would save it twice.
    void droppedConnectionGivesNoReplyAndIsNotSentAgain()
    {
        FakeWebService fake;
        // dropConnection makes the fake take the request and then close the connection without
        // answering.
        fake.dropConnection("addCaseHoraire.php");
        const WebReply reply =
            postAndWait("addCaseHoraire.php", {{"license", "k"}, {"note", "a+b é"}});
        // With no response, received is false, the status is 0 and the text is empty. The error
        // string is not empty, since it carries the reason.
        QVERIFY(!reply.received);
        QCOMPARE(reply.status, 0);
        QVERIFY(reply.text.isEmpty());
        QVERIFY(!reply.error.isEmpty());
        // A single recorded request, holding the full fields, shows the request reached the server
        // once and was not sent again.
        QCOMPARE(fake.count(), 1);
        QCOMPARE(fake.last().fields, (FormFields{{"license", "k"}, {"note", "a+b é"}}));

        // The next request goes through as usual.
        fake.reply("addCaseHoraire.php", "succes");
        const WebReply next = postAndWait("addCaseHoraire.php", {{"license", "k"}});
        QVERIFY(next.received);
        QCOMPARE(next.text, QString("succes"));
        QCOMPARE(fake.count(), 2);
    }

    void refusedConnectionGivesNoReply()
    {
        QUrl deadBase;
        {
            // The fake is destroyed at the end of this block, so deadBase points at a server that
            // no longer exists.
            FakeWebService gone;
            deadBase = gone.baseUrl();
        }
        webService().setBaseUrl(deadBase);
        const WebReply reply = postAndWait("getStatut.php", {{"license", "k"}});
        QVERIFY(!reply.received);
    }

    void untrustedCertificateGivesNoReply()
    {
        // QFINDTESTDATA locates the files next to the test. QVERIFY ends the test if either file
        // cannot be opened or parsed.
        QFile certFile(QFINDTESTDATA("data/test-only-localhost.crt"));
        QFile keyFile(QFINDTESTDATA("data/test-only-localhost.key"));
        QVERIFY(certFile.open(QIODevice::ReadOnly));
        QVERIFY(keyFile.open(QIODevice::ReadOnly));
        const QSslCertificate certificate(certFile.readAll(), QSsl::Pem);
        const QSslKey key(keyFile.readAll(), QSsl::Rsa, QSsl::Pem);
        QVERIFY(!certificate.isNull());
        QVERIFY(!key.isNull());

        // The server starts from the default TLS configuration and adds the self-signed
        // certificate and its key.
        QSslConfiguration serverTls = QSslConfiguration::defaultConfiguration();
        serverTls.setLocalCertificate(certificate);
        serverTls.setPrivateKey(key);
        LocalHttpServer server;
        int served = 0;
        // served counts only requests that reached the handler, so it shows below whether anything
        // got past the handshake.
        server.setHandler([&](const HttpRequest &) {
            ++served;
            return HttpAnswer::text("[]");
        });
        QVERIFY(server.listenTls(serverTls));
        QCOMPARE(server.baseUrl().scheme(), QString("https"));

        // Self-signed: the handshake must fail and nothing be sent.
        webService().setBaseUrl(server.baseUrl());
        const WebReply refused = postAndWait("getStatut.php", {{"license", "k"}});
        QVERIFY(!refused.received);
        // The failure is typed as Certificate, and replyFailureReason turns that type into the
        // short reason text.
        QCOMPARE(refused.failure, WebFailure::Certificate);
        QCOMPARE(replyFailureReason(refused), QString("certificat refusé"));
        QCOMPARE(served, 0);

        // The same server once its certificate is trusted: the failure above
        // was the certificate and nothing else.
        const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = saved;
        trusting.addCaCertificate(certificate);
        // setDefaultConfiguration is process-wide. It is set only while the fresh WebService is
        // built and used, and put back before any check that could end the test early.
        QSslConfiguration::setDefaultConfiguration(trusting);
        WebService fresh;
        fresh.setBaseUrl(server.baseUrl());
        // postAndWait takes an optional service; here it is the fresh one built while the trusting
        // default was in place.
        const WebReply accepted = postAndWait("getStatut.php", {{"license", "k"}}, &fresh);
        QSslConfiguration::setDefaultConfiguration(saved);
        // QVERIFY2 prints the reply's error if the trusted attempt still fails.
        QVERIFY2(accepted.received, qPrintable(accepted.error));
        QCOMPARE(accepted.text, QString("[]"));
        QCOMPARE(served, 1);
    }

    void silentServiceEndsAsNoReply()
    {
        FakeWebService fake;
        // The time-out is shortened to 300 so the unanswered request fails quickly.
        fake.setServiceTimeout(300);
        // silence makes the fake take the request and never answer it.
        fake.silence("getCaseHoraire.php");
        const WebReply reply = postAndWait("getCaseHoraire.php", {{"license", "k"}});
        QVERIFY(!reply.received);
        // A request that gets no answer in time ends as NoReply, the same failure kind as a
        // dropped connection.
        QCOMPARE(reply.failure, WebFailure::NoReply);
        QCOMPARE(replyFailureReason(reply), QString("aucune réponse"));
        QCOMPARE(fake.count(), 1);
    }

    // Qt opens six connections to one host: six requests that are never
    // answered must not hold back every later one.
    void seventhRequestGoesOutAfterSixSilentOnes()
    {
        FakeWebService fake;
        fake.setServiceTimeout(400);
        fake.silence("getCaseHoraire.php");
        fake.reply("getStatut.php", "[]");
        QObject context;
        QList<WebReply> silent;
        // Each of the six silent requests carries a distinct n, so they differ and none joins
        // another.
        for (int i = 0; i < 6; ++i)
            webService().post("getCaseHoraire.php", {{"n", QString::number(i)}}, &context,
                              [&](const WebReply &r) { silent << r; });
        // The seventh is posted only after the fake has recorded all six, so all of them are
        // waiting on connections when it goes out.
        QTRY_COMPARE_WITH_TIMEOUT(fake.count("getCaseHoraire.php"), 6, 20000);
        std::optional<WebReply> seventh;
        webService().post("getStatut.php", {}, &context, [&](const WebReply &r) { seventh = r; });
        QTRY_VERIFY_WITH_TIMEOUT(seventh.has_value(), 20000);
        QVERIFY2(seventh->received, qPrintable(seventh->error));
        QCOMPARE(seventh->text, QString("[]"));
        // Every silent request still gets its callback, and each one fails as NoReply.
        QTRY_COMPARE_WITH_TIMEOUT(silent.size(), 6, 20000);
        for (const WebReply &r : std::as_const(silent))
            QCOMPARE(r.failure, WebFailure::NoReply);
    }

    // A service that answers slowly but steadily is waited for.
    void lateReplyWithinTheTimeOutArrives()
    {
        FakeWebService fake;
        // The time-out of 5000 leaves room for the held-back answer, so it is received rather than
        // timed out.
        fake.setServiceTimeout(5000);
        fake.replyLate("getNbAttente_V1.php", 200, "4");
        const WebReply reply = postAndWait("getNbAttente_V1.php", {});
        QVERIFY2(reply.received, qPrintable(reply.error));
        QCOMPARE(reply.text, QString("4"));
    }

    void bodyCutShortIsAFailure_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("declared");
        QTest::newRow("half of the body") << 200 << qint64(2000);
        QTest::newRow("one byte short") << 200 << qint64(1001);
        QTest::newRow("error page cut short") << 500 << qint64(1500);
    }

    void bodyCutShortIsAFailure()
    {
        QFETCH(int, status);
        QFETCH(qint64, declared);
        FakeWebService fake;
        // 1000 characters are sent while Content-Length announces declared bytes, so the body ends
        // before the promised length: the smallest gap is one byte.
        FakeAnswer cut = FakeAnswer::text(QString(1000, QLatin1Char('[')), status);
        cut.contentLength = declared;
        fake.reply("getCaseHoraire.php", cut);
        // Under load Qt has been seen to report such a body as complete.
        for (int run = 0; run < 5; ++run) {
            const WebReply reply = postAndWait("getCaseHoraire.php", {});
            QVERIFY(!reply.received);
            QVERIFY(reply.text.isEmpty());
            QVERIFY(reply.failure == WebFailure::Incomplete || reply.failure == WebFailure::NoReply);
        }
    }

    void bodyOverTheSizeCapIsAFailure_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("withLength");
        QTest::addColumn<bool>("received");
        // The rows cover sizes above the cap and exactly at it, with and without a declared
        // length, so the cap holds whether the size is known up front or only as the body arrives.
        QTest::newRow("declared, over") << 300'000 << true << false;
        QTest::newRow("undeclared, over") << 300'000 << false << false;
        // A body of exactly 100000 is accepted: the cap is inclusive.
        QTest::newRow("at the cap") << 100'000 << true << true;
        QTest::newRow("undeclared, at the cap") << 100'000 << false << true;
    }

    void bodyOverTheSizeCapIsAFailure()
    {
        QFETCH(int, size);
        QFETCH(bool, withLength);
        QFETCH(bool, received);
        FakeWebService fake;
        fake.setServiceMaxReplySize(100'000);
        FakeAnswer big = FakeAnswer::text(QString(size, QLatin1Char('x')));
        // -2 is the fake's setting for the undeclared rows, where no length is announced.
        if (!withLength)
            big.contentLength = -2;
        fake.reply("getCaseHoraire.php", big);
        const WebReply reply = postAndWait("getCaseHoraire.php", {});
        QCOMPARE(reply.received, received);
        if (received) {
            QCOMPARE(reply.text.size(), size);
            return;
        }
        // Over the cap, the reply ends as TooLarge with its fixed error text, and no partial text
        // is kept.
        QCOMPARE(reply.failure, WebFailure::TooLarge);
        QCOMPARE(reply.error, QString("Réponse trop volumineuse"));
        QVERIFY(reply.text.isEmpty());
        // The next request is answered as usual.
        fake.reply("getStatut.php", "[]");
        QCOMPARE(postAndWait("getStatut.php", {}).text, QString("[]"));
    }

    // A large reply arrives in many pieces, each taken as it comes: the
    // body is whole and in order, declared or not (declared, its buffer is
    // large enough to be advised as huge pages).
    void largeBodyArrivesWhole_data()
    {
        QTest::addColumn<bool>("withLength");
        QTest::newRow("declared") << true;
        QTest::newRow("undeclared") << false;
    }

    void largeBodyArrivesWhole()
    {
        QFETCH(bool, withLength);
        FakeWebService fake;
        QString text;
        // The loop builds at least 5000000 characters of accented, JSON-like text, so the body
        // arrives in many reads that must be joined in order.
        for (int i = 0; text.size() < 5'000'000; ++i)
            text += QStringLiteral("{\"idCaseHoraire\":\"%1\",\"note\":\"Élodie à 9 h\"},").arg(i);
        FakeAnswer big = FakeAnswer::text(text);
        if (!withLength)
            big.contentLength = -2;
        fake.reply("getCaseHoraire.php", big);
        const WebReply reply = postAndWait("getCaseHoraire.php", {});
        QVERIFY(reply.received);
        QCOMPARE(reply.text.size(), text.size());
        // A plain == inside QVERIFY keeps a failure from printing both multi-megabyte strings.
        QVERIFY(reply.text == text);

        // Undecoded, as the calendar's loads take it.
        std::optional<WebReply> raw;
        QObject context;
        webService().postUndecoded("getCaseHoraire.php", {}, &context,
                                   [&raw](const WebReply &r) { raw = r; });
        QTRY_VERIFY_WITH_TIMEOUT(raw.has_value(), 10000);
        // Undecoded, the body is the UTF-8 bytes that were sent, so its size is compared with
        // text.toUtf8(), not with text.
        QCOMPARE(raw->body.size(), text.toUtf8().size());
        QVERIFY(raw->body == text.toUtf8());
    }

    void failureTexts_data()
    {
        // Each row sets received, status and failure by hand. The expected text is the sentence
        // the user reads, and it is empty for a good reply.
        QTest::addColumn<bool>("received");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("text");
        QTest::newRow("ok") << true << 200 << int(WebFailure::None) << QString();
        // A received reply with an error status reads as an error from the service, quoting the
        // status, not as a service out of reach.
        QTest::newRow("status 500") << true << 500 << int(WebFailure::None)
                                    << "Le service a répondu par une erreur (statut 500).";
        QTest::newRow("status 404") << true << 404 << int(WebFailure::None)
                                    << "Le service a répondu par une erreur (statut 404).";
        // An unreceived reply reads as out of reach, with the reason chosen by its failure kind.
        QTest::newRow("no reply") << false << 0 << int(WebFailure::NoReply)
                                  << "Impossible de joindre le service (aucune réponse).";
        QTest::newRow("certificate") << false << 0 << int(WebFailure::Certificate)
                                     << "Impossible de joindre le service (certificat refusé).";
        QTest::newRow("too large") << false << 0 << int(WebFailure::TooLarge)
                                   << "Impossible de joindre le service (réponse trop volumineuse).";
        QTest::newRow("cut short") << false << 0 << int(WebFailure::Incomplete)
                                   << "Impossible de joindre le service (réponse incomplète).";
    }

    void failureTexts()
    {
        QFETCH(bool, received);
        QFETCH(int, status);
        QFETCH(int, failure);
        QFETCH(QString, text);
        WebReply reply;
        reply.received = received;
        reply.status = status;
        // The failure kind is stored in the data table as an int and cast back here.
        reply.failure = WebFailure(failure);
        QCOMPARE(serviceUnreachableText(reply), text);
    }

    // The sentence the user reads for what the service did: out of reach
    // only when no usable reply came, an error when it answered with one.
    void failureTextsOfTheServiceAnswers_data()
    {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<QString>("text");
        // Each row is a real exchange with the fake, so the texts are checked on replies the
        // service actually builds.
        QTest::newRow("answered") << FakeAnswer::text("[]") << QString();
        QTest::newRow("no reply") << FakeAnswer::dropped() << "Impossible de joindre le service (aucune réponse).";
        QTest::newRow("time-out") << FakeAnswer::silence() << "Impossible de joindre le service (aucune réponse).";
        // 5000 characters against the cap of 4000 set below gives a reply that is too large.
        QTest::newRow("unreadable reply") << FakeAnswer::text(QString(5000, QLatin1Char('x')))
                                          << "Impossible de joindre le service (réponse trop volumineuse).";
        // A 500 whose body looks like success still reads as an error.
        QTest::newRow("status 500") << FakeAnswer::text("succes", 500)
                                    << "Le service a répondu par une erreur (statut 500).";
        QTest::newRow("status 404") << FakeAnswer::text("<html>Not Found</html>", 404)
                                    << "Le service a répondu par une erreur (statut 404).";
    }

    void failureTextsOfTheServiceAnswers()
    {
        QFETCH(FakeAnswer, answer);
        QFETCH(QString, text);
        FakeWebService fake;
        fake.setServiceTimeout(300);
        fake.setServiceMaxReplySize(4000);
        fake.reply("getStatut.php", answer);
        QCOMPARE(serviceUnreachableText(postAndWait("getStatut.php", {})), text);
    }

    // A refused save's page that quotes the request goes to the log
    // without the key or the password sent.
    void secretsSentNeverReachTheLog()
    {
        FakeWebService fake;
        // The fake's page echoes the posted form in percent-encoded form, key and password
        // included.
        fake.reply("updateClient.php", "<html><pre>license=CLE%20SECR%C3%88TE&password=mot-42</pre></html>");
        const WebReply reply =
            postAndWait("updateClient.php", {{"license", QString::fromUtf8("CLE SECRÈTE")}, {"password", "mot-42"}});
        // The exchange itself succeeded. Only saveRefusalText judges the page, and that call is
        // the one under test.
        QVERIFY(reply.isOk());
        QStringList logged;
        // A lambda used as a QtMessageHandler cannot capture anything, so a static pointer carries
        // the list into it.
        static QStringList *sink = nullptr;
        sink = &logged;
        // The handler is swapped in only around the single call, and the previous handler is put
        // back before any check could return.
        const QtMessageHandler before = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &message) { sink->append(message); });
        // The key is added again in plain form, so masking must catch both its percent-encoded
        // spelling and its raw one.
        const QString shown = saveRefusalText(reply.text + QString::fromUtf8(" CLE SECRÈTE"));
        qInstallMessageHandler(before);
        QCOMPARE(shown, QStringLiteral("Erreur de sauvegarde : réponse illisible"));
        QCOMPARE(logged.size(), 1);
        // Exactly one line is logged, with the values after license= and password= replaced by ***
        // and the appended plain key masked as well.
        QVERIFY2(logged.first().endsWith(QStringLiteral("<pre>license=***&password=***</pre></html> ***")),
                 qPrintable(logged.first()));
        // Nor shown: a readable reply that quotes the key.
        QCOMPARE(saveRefusalText(QString::fromUtf8("clé CLE SECRÈTE refusée")),
                 QStringLiteral("Erreur de sauvegarde clé *** refusée"));
    }

    void lateReplyArrives()
    {
        FakeWebService fake;
        fake.replyLate("getNbAttente_V1.php", 300, "4");
        // No time-out is set in this test, so the service's standing wait must outlast the
        // held-back answer.
        const WebReply reply = postAndWait("getNbAttente_V1.php", {{"license", "k"}});
        QVERIFY(reply.received);
        QCOMPARE(reply.text, QString("4"));
    }

    void destroyedContextDropsCallback()
    {
        FakeWebService fake;
        fake.replyLate("getStatut.php", 300, "[]");
        bool called = false;
        auto context = std::make_unique<QObject>();
        webService().post("getStatut.php", {{"license", "k"}}, context.get(), [&](const WebReply &) { called = true; });
        // The context is destroyed only after the request is on the wire, so the reply is still on
        // its way.
        QTRY_COMPARE_WITH_TIMEOUT(fake.count(), 1, 20000);
        context.reset();
        // The reply still arrives and is freed; nobody is called.
        bool witness = false;
        QObject other;
        // The witness posts the same fields and may join the first read. Either way, its callback
        // running shows the reply has been handled, and the destroyed context's callback never
        // ran.
        webService().post("getStatut.php", {{"license", "k"}}, &other, [&](const WebReply &) { witness = true; });
        QTRY_VERIFY_WITH_TIMEOUT(witness, 20000);
        QVERIFY(!called);
    }

    void noCookiesKept()
    {
        FakeWebService fake;
        FakeAnswer withCookie = FakeAnswer::text("ok");
        // The answer sets a session cookie. The check on the second request's headers shows no
        // Cookie header is sent back.
        withCookie.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("PHPSESSID=abc123; Path=/")));
        fake.reply("a.php", withCookie);
        postAndWait("a.php", {});
        postAndWait("a.php", {});
        QCOMPARE(fake.count("a.php"), 2);
        QVERIFY(fake.requests().at(1).header("Cookie").isEmpty());
    }

    void repliesOnceThenStanding()
    {
        FakeWebService fake;
        fake.reply("getStatut.php", "standing");
        // replyOnce answers are queued ahead of the standing reply and used one per request, in
        // the order set. Once they are spent, the standing reply answers.
        fake.replyOnce("getStatut.php", FakeAnswer::text("first"));
        fake.replyOnce("getStatut.php", FakeAnswer::text("second", 500));
        QCOMPARE(postAndWait("getStatut.php", {}).text, QString("first"));
        const WebReply second = postAndWait("getStatut.php", {});
        QCOMPARE(second.text, QString("second"));
        QCOMPARE(second.status, 500);
        QCOMPARE(postAndWait("getStatut.php", {}).text, QString("standing"));
    }

    void unknownEndpointIs404()
    {
        FakeWebService fake;
        // ignoreMessage also requires this exact warning: the test fails if it is never logged.
        QTest::ignoreMessage(QtWarningMsg, "FakeWebService: no answer set for nowhere.php");
        const WebReply reply = postAndWait("nowhere.php", {});
        // A 404 is still a received reply: it carries a status and is not a transport failure.
        QVERIFY(reply.received);
        QCOMPARE(reply.status, 404);
    }

    void startUpPointsServiceAtSettings()
    {
        // In Standalone use, the test then relies on the settings file, written with the fake's
        // address, to lead the service to it.
        FakeWebService fake(FakeWebService::Use::Standalone);
        fake.reply("getStatut.php", "[]");
        QTemporaryDir dir;
        const QString path = dir.filePath("brindel.ini");
        QFile ini(path);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The file gives the service base URL and a support phone. Both are checked after loading,
        // the URL through a post that reaches the fake.
        ini.write("[service]\nbaseUrl=" + fake.baseUrl().toEncoded() + "\n[support]\nphone=5145550100\n");
        ini.close();
        qputenv("BRINDEL_SETTINGS", path.toUtf8());
        // loadInstallation reads the file named by BRINDEL_SETTINGS and returns an empty string on
        // success. The variable is cleared at once so later tests do not read it.
        QCOMPARE(loadInstallation(), QString());
        qunsetenv("BRINDEL_SETTINGS");
        QCOMPARE(installSettings().supportPhone, QString("5145550100"));
        QCOMPARE(postAndWait("getStatut.php", {}).text, QString("[]"));
        QCOMPARE(fake.count(), 1);
    }

    void startUpWithoutSettingsFile()
    {
        QTemporaryDir dir;
        qputenv("BRINDEL_SETTINGS", dir.filePath("absent.ini").toUtf8());
        // A missing file gives a message starting with the not-found text instead of an empty
        // string.
        QVERIFY(loadInstallation().startsWith("Fichier de configuration introuvable"));
        qunsetenv("BRINDEL_SETTINGS");
    }

    void isJoinableRead_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<bool>("joinable");
        // Endpoints whose names start with get, search or validate, with either case for the first
        // letter, count as reads that identical requests may share.
        QTest::newRow("get") << "getCaseHoraireByToiletteurV14.php" << true;
        QTest::newRow("search") << "searchClient.php" << true;
        QTest::newRow("validate") << "validateLicenseKeyAndOptions.php" << true;
        QTest::newRow("boarding read named with a capital") << "GetPension_vRDV.php" << true;
        QTest::newRow("update") << "updateClientV1.php" << false;
        QTest::newRow("insert") << "insertClientV2.php" << false;
        QTest::newRow("delete") << "deleteAttente.php" << false;
        QTest::newRow("free slots worked out again") << "calculateDispo.php" << false;
        // get inside a name does not count, because only the start of the name is checked. Names
        // for saves and for recalculated free slots are not shared either.
        QTest::newRow("get inside the name") << "budgetX.php" << false;
    }

    void isJoinableRead()
    {
        QFETCH(QString, endpoint);
        QFETCH(bool, joinable);
        QCOMPARE(WebService::isJoinableRead(endpoint), joinable);
    }

    // The second request is posted while the first waits for its reply.
    void identicalReadsInFlight_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<FormFields>("second");
        QTest::addColumn<int>("onTheWire");
        // Identical fields in the same order join, putting one request on the wire. A different
        // value, a different field order, or a save endpoint with the same body each send two.
        QTest::newRow("same read") << "getStatut.php" << FormFields{{"license", "k"}, {"d", "é"}} << 1;
        QTest::newRow("other body") << "getStatut.php" << FormFields{{"license", "k"}, {"d", "e"}} << 2;
        QTest::newRow("fields in another order") << "getStatut.php" << FormFields{{"d", "é"}, {"license", "k"}} << 2;
        QTest::newRow("save with the same body") << "updateClientV1.php" << FormFields{{"license", "k"}, {"d", "é"}} << 2;
    }

    void identicalReadsInFlight()
    {
        QFETCH(QString, endpoint);
        QFETCH(FormFields, second);
        QFETCH(int, onTheWire);
        FakeWebService fake;
        // replyWith builds each answer from its request, so a reply quotes its own d field and
        // shows which request it came from. The delay of 300 keeps the first request in flight
        // when the second is posted.
        fake.replyWith(endpoint, [](const FakeRequest &request) {
            FakeAnswer answer = FakeAnswer::text("réponse " + request.field("d"));
            answer.delayMs = 300;
            return answer;
        });
        // requestPosted counts requests sent on the wire and requestJoined counts those attached
        // to one already in flight. Together they account for both posts.
        QSignalSpy posted(&webService(), &WebService::requestPosted);
        QSignalSpy joined(&webService(), &WebService::requestJoined);
        QObject first, other;
        QStringList heard;
        webService().post(endpoint, {{"license", "k"}, {"d", "é"}}, &first,
                          [&](const WebReply &r) { heard << "1 " + r.text; });
        webService().post(endpoint, second, &other, [&](const WebReply &r) { heard << "2 " + r.text; });
        QTRY_COMPARE_WITH_TIMEOUT(heard.size(), 2, 20000);
        QCOMPARE(fake.count(endpoint), onTheWire);
        QCOMPARE(posted.size(), onTheWire);
        QCOMPARE(joined.size(), 2 - onTheWire);
        if (onTheWire == 1) {
            // A joined caller gets the first request's reply, and the callbacks run in the order
            // they were posted. The requestJoined signal carries the endpoint as its first
            // argument.
            QCOMPARE(heard, QStringList({"1 réponse é", "2 réponse é"}));
            QCOMPARE(joined.at(0).at(0).toString(), endpoint);
        }
    }

    // A caller that wants the bytes and one that wants the text share a reply.
    void joinedReadDecodedOnlyForTheCallerThatAsks()
    {
        FakeWebService fake;
        // Latin-1 bytes held back by 300, so the decoding caller joins the undecoded one while it
        // is in flight.
        fake.reply("getRace.php", FakeAnswer::bytes("caf\xe9", "text/plain; charset=iso-8859-1").late(300));
        QObject context;
        std::optional<WebReply> text, bytes;
        webService().postUndecoded("getRace.php", {{"license", "k"}}, &context, [&](const WebReply &r) { bytes = r; });
        webService().post("getRace.php", {{"license", "k"}}, &context, [&](const WebReply &r) { text = r; });
        QTRY_VERIFY_WITH_TIMEOUT(text && bytes, 20000);
        // One request served both callers: the decoding caller gets text, and the undecoded caller
        // keeps raw bytes with no text.
        QCOMPARE(fake.count(), 1);
        QCOMPARE(text->text, QString("café"));
        QCOMPARE(bytes->body, QByteArray("caf\xe9"));
        QVERIFY(bytes->text.isEmpty());
    }

    void joinedReadFailureReachesEveryCaller_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("connection dropped") << "dropped";
        QTest::newRow("no reply in time") << "silence";
        QTest::newRow("status 500") << "500";
    }

    void joinedReadFailureReachesEveryCaller()
    {
        QFETCH(QString, how);
        FakeWebService fake;
        // The time-out of 400 ends the silence row. The delay of 200 on the other rows keeps the
        // first request in flight while the second one joins.
        fake.setServiceTimeout(400);
        if (how == "dropped")
            fake.reply("getStatut.php", FakeAnswer::dropped().late(200));
        else if (how == "silence")
            fake.silence("getStatut.php");
        else
            fake.reply("getStatut.php", FakeAnswer::text("panne", 500).late(200));
        QObject first, second;
        QList<WebReply> heard;
        webService().post("getStatut.php", {{"license", "k"}}, &first, [&](const WebReply &r) { heard << r; });
        webService().post("getStatut.php", {{"license", "k"}}, &second, [&](const WebReply &r) { heard << r; });
        QTRY_COMPARE_WITH_TIMEOUT(heard.size(), 2, 20000);
        QCOMPARE(fake.count(), 1);
        // Only the 500 row counts as received. In every row the second caller sees exactly what
        // the first one saw.
        QCOMPARE(heard.at(0).received, how == "500");
        QCOMPARE(heard.at(1).received, heard.at(0).received);
        QCOMPARE(heard.at(1).status, heard.at(0).status);
        QCOMPARE(heard.at(1).failure, heard.at(0).failure);
        QCOMPARE(heard.at(1).text, heard.at(0).text);
    }

    // Each caller keeps its own rule for a reply it no longer wants.
    void staleRuleOfOneCallerKeepsTheOthersReply()
    {
        FakeWebService fake;
        fake.replyLate("getCaseHoraireByToiletteurV14.php", 300, "[]");
        LoadSequencer mine, theirs;
        QObject context;
        QStringList taken;
        // Each load starts a LoadRun on its own sequencer and holds it in the callback, where
        // isCurrent decides whether the reply is taken.
        const auto load = [&](LoadSequencer &sequencer, const QString &who) {
            std::shared_ptr<LoadRun> run = sequencer.start(LoadKind::Calendar);
            webService().post("getCaseHoraireByToiletteurV14.php", {{"license", "k"}}, &context,
                              [&taken, run, who](const WebReply &) {
                                  if (run->isCurrent())
                                      taken << who;
                              });
        };
        load(mine, "mine");
        load(theirs, "theirs");
        mine.start(LoadKind::Calendar); // a newer load supersedes the first caller's
        QTRY_COMPARE_WITH_TIMEOUT(fake.count(), 1, 20000);
        // Both posts are identical reads sharing one request. The wait outlasts the held-back
        // reply, so both callbacks have run before the check.
        QTest::qWait(600);
        QCOMPARE(taken, QStringList({"theirs"}));
    }

    void destroyedContextOfOneCallerKeepsTheOther()
    {
        FakeWebService fake;
        fake.replyLate("getStatut.php", 300, "[]");
        auto gone = std::make_unique<QObject>();
        QObject staying;
        bool goneCalled = false;
        std::optional<WebReply> kept;
        webService().post("getStatut.php", {{"license", "k"}}, gone.get(), [&](const WebReply &) { goneCalled = true; });
        webService().post("getStatut.php", {{"license", "k"}}, &staying, [&](const WebReply &r) { kept = r; });
        // The first caller's context is destroyed before the reply comes. The shared request
        // carries on for the remaining caller, and the fake still sees one request.
        gone.reset();
        QTRY_VERIFY_WITH_TIMEOUT(kept.has_value(), 20000);
        QCOMPARE(kept->text, QString("[]"));
        QVERIFY(!goneCalled);
        QCOMPARE(fake.count(), 1);
    }

    // Nothing is cached: a read posted once the reply is in, even from its
    // own handler, goes out again.
    void readPostedAfterTheReplyGoesOutAgain()
    {
        FakeWebService fake;
        fake.reply("getStatut.php", "[]");
        QCOMPARE(postAndWait("getStatut.php", {{"license", "k"}}).text, QString("[]"));
        QObject context;
        bool again = false;
        // The nested post is made from inside a callback, once the reply that ended the read is
        // in. It finds nothing to join and goes out, making three requests in all.
        webService().post("getStatut.php", {{"license", "k"}}, &context, [&](const WebReply &) {
            webService().post("getStatut.php", {{"license", "k"}}, &context, [&](const WebReply &) { again = true; });
        });
        QTRY_VERIFY_WITH_TIMEOUT(again, 20000);
        QCOMPARE(fake.count(), 3);
    }

    // A read sent ahead of its caller: the first identical read takes its
    // reply, in flight or once it is in, and the next one goes out again.
    void readSentAheadTakenByItsFirstCaller_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("waitForTheReply");
        QTest::newRow("joined in flight") << 300 << false;
        QTest::newRow("reply already in") << 0 << true;
    }

    void readSentAheadTakenByItsFirstCaller()
    {
        QFETCH(int, delayMs);
        QFETCH(bool, waitForTheReply);
        FakeWebService fake;
        fake.replyWith("validateLicenseKeyAndOptions.php", [delayMs](const FakeRequest &request) {
            FakeAnswer answer = FakeAnswer::text("ok~" + request.field("license"));
            // A delay of 300 keeps the early read in flight for its caller. A delay of 0 is paired
            // with waiting, so that the reply is already in.
            answer.delayMs = delayMs;
            return answer;
        });
        QSignalSpy posted(&webService(), &WebService::requestPosted);
        QSignalSpy joined(&webService(), &WebService::requestJoined);
        const FormFields fields{{"license", "clé"}};
        // postAhead sends a read that has no caller yet. requestPosted has fired before the call
        // returns.
        webService().postAhead("validateLicenseKeyAndOptions.php", fields);
        QCOMPARE(posted.size(), 1);
        if (waitForTheReply) {
            QTRY_COMPARE_WITH_TIMEOUT(fake.count(), 1, 20000);
            // The extra 200 lets the reply be fully in before the caller posts.
            QTest::qWait(200);
        }
        QObject context;
        QStringList heard;
        // This post matches the one sent ahead, so it is counted as joined instead of being sent
        // again.
        webService().post("validateLicenseKeyAndOptions.php", fields, &context,
                          [&](const WebReply &r) { heard << r.text; });
        // Never from within the call, as any reply.
        QVERIFY(heard.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(heard, QStringList{"ok~clé"}, 20000);
        QCOMPARE(fake.count(), 1);
        QCOMPARE(posted.size(), 1);
        QCOMPARE(joined.size(), 1);

        // Taken once: the next identical read goes out.
        webService().post("validateLicenseKeyAndOptions.php", fields, &context,
                          [&](const WebReply &r) { heard << r.text; });
        QTRY_COMPARE_WITH_TIMEOUT(heard.size(), 2, 20000);
        QCOMPARE(fake.count(), 2);
        QCOMPARE(posted.size(), 2);
    }

    void onlyReadsAreSentAhead()
    {
        FakeWebService fake;
        fake.reply("updateClientV1.php", "succes");
        // A save endpoint is not sent ahead: after a 200 wait the fake has still received nothing.
        webService().postAhead("updateClientV1.php", {{"license", "k"}});
        QTest::qWait(200);
        QCOMPARE(fake.count(), 0);
    }

    void manyInFlightAnswerInAnyOrder()
    {
        FakeWebService fake;
        // The slow answer is held back while the fast one replies at once. Callbacks follow the
        // order in which replies arrive, not the order in which they were posted.
        fake.replyLate("slow.php", 400, "slow");
        fake.reply("fast.php", "fast");
        QStringList order;
        QObject context;
        webService().post("slow.php", {}, &context, [&](const WebReply &r) { order << r.text; });
        webService().post("fast.php", {}, &context, [&](const WebReply &r) { order << r.text; });
        QTRY_COMPARE_WITH_TIMEOUT(order.size(), 2, 20000);
        QCOMPARE(order, QStringList({"fast", "slow"}));
    }
};

// The test class declares Q_OBJECT inside this source file, so its meta-object code comes from the
// tst_webservice.moc file included below.
BRINDEL_TEST_MAIN(TestWebService)
#include "tst_webservice.moc"
