/*
 * Sends mail through the real SMTP path to a local mail sink and checks what arrives there: the
 * login, the envelope, the headers, the body and the attachments, which the sink reports as JSON
 * objects. Each slot installs settings from accountFor for the port it uses, and cleanup empties
 * them again so no account carries over to the next slot. Sending is asynchronous: the result goes
 * to a callback that an AsyncOutcome captures, and the tests wait for it with the QTRY macros.
 * Other slots cover how libcurl codes become French reasons, the checks that refuse a send before
 * any connection, a recording transport, callbacks bound to a destroyed context, and a server that
 * never answers.
 */
#include "platform/installsettings.h"
#include "platform/mailsender.h"
#include "platform/smtptransport.h"
#include "support/asyncoutcome.h"
#include "support/mailsink.h"
#include "support/recordingmailtransport.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <curl/curl.h>

#include <memory>

namespace {
using namespace testmail;

using Outcome = AsyncOutcome<MailResult>;

// Collects one string field from each attachment object, in order. An object without that field
// gives an empty string.
QStringList names(const QJsonArray &attachments, const char *key)
{
    QStringList values;
    for (const QJsonValue &a : attachments)
        values.append(a.toObject().value(QLatin1String(key)).toString());
    return values;
}

// A server that takes connections and never says a word.
class SilentServer : public QTcpServer
{
public:
    // Counts accepted connections, so a test can tell whether a send ever reached the network.
    int connections = 0;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        ++connections;
        // The socket's parent is the server, so it stays open and silent until the server is
        // destroyed, and that destruction cuts the connection.
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
    }
};
} // namespace

class TestMailSender : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every slot, so each slot starts with empty settings.
    void cleanup() { setInstallSettings(InstallSettings()); }

    void receiptGoesToTheOneRecipient()
    {
        MailSink sink;
        // The sink needs python3-aiosmtpd. Without it the test fails at once with this hint.
        QVERIFY2(sink.start(), "the mail sink did not start: is python3-aiosmtpd installed?");
        setInstallSettings(accountFor(sink.port()));

        // The subject holds accents and an ampersand. After encoding it must come back exactly as
        // the sink's parsed Subject.
        const QString subject = QStringLiteral("Reçu no 5012 - Salon Élégance & fils");
        // The line holding only a dot would end the SMTP DATA section if it were sent as it is.
        // Comparing the html afterwards checks that it arrives intact.
        const QString html = QStringLiteral("<html><body><h1>Reçu</h1><p>Câline : 45,99 $</p>\n"
                                            ".\n<p>ligne qui commence par un point</p></body></html>");
        Outcome outcome;
        sendEmailSmtp(subject, html, QStringLiteral("marie.roy@example.com"), QStringLiteral("Salon Élégance & fils"),
                      nullptr, outcome.done());
        QTRY_VERIFY_WITH_TIMEOUT(outcome.arrived(), sendTimeoutMs);
        QVERIFY2(outcome.value().accepted, qPrintable(outcome.value().error));

        const QList<QJsonObject> messages = sink.messages();
        QCOMPARE(messages.size(), 1);
        const QJsonObject m = messages.first();
        // sendEmailSmtp logs in and sends as the receipts sender, while the display name in From
        // is the salon name passed to it.
        QCOMPARE(m.value("login").toString(), receiptsSender);
        QCOMPARE(m.value("mailFrom").toString(), receiptsSender);
        QCOMPARE(m.value("rcptTos").toArray(), QJsonArray{"marie.roy@example.com"});
        QCOMPARE(m.value("subject").toString(), subject);
        QCOMPARE(m.value("from").toString(), QString("Salon Élégance & fils <recus@salon.example>"));
        QCOMPARE(m.value("to").toString(), QString("marie.roy@example.com"));
        QCOMPARE(m.value("contentType").toString(), QString("text/html"));
        QCOMPARE(m.value("html").toString(), html);
        QVERIFY(m.value("attachments").toArray().isEmpty());

        // The encoded subject stands on one line.
        const QJsonArray lines = m.value("headerLines").toArray();
        qsizetype subjectLine = -1;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines.at(i).toString().startsWith("Subject: "))
                subjectLine = i;
        }
        QVERIFY(subjectLine >= 0);
        QVERIFY(lines.at(subjectLine).toString().startsWith("Subject: =?UTF-8?B?"));
        // The line after Subject must not begin with a blank, which means the encoded subject was
        // not folded onto a continuation line.
        QVERIFY(!lines.at(subjectLine + 1).toString().startsWith(' '));
        // Date, Message-ID and MIME-Version must each appear somewhere among the raw header lines.
        for (const char *name : {"Date: ", "Message-ID: <", "MIME-Version: 1.0"}) {
            const bool present = std::any_of(lines.begin(), lines.end(), [&](const QJsonValue &line) {
                return line.toString().startsWith(QLatin1String(name));
            });
            QVERIFY2(present, name);
        }
    }

    void attachmentsGoWithTheirNamesAndTypes()
    {
        MailSink sink;
        QVERIFY2(sink.start(), "the mail sink did not start: is python3-aiosmtpd installed?");
        setInstallSettings(accountFor(sink.port()));

        QTemporaryDir dir;
        const QByteArray ics = "BEGIN:VCALENDAR\nVERSION:2.0\nSUMMARY:RDV Câline\nEND:VCALENDAR";
        QByteArray picture;
        // 70000 bytes of i*7 mod 256: 7 is odd, so every byte value occurs. In lines of 76 the
        // picture's base64 runs to well over a thousand lines.
        for (int i = 0; i < 70000; ++i)
            picture.append(char(i * 7 % 256));
        const QString icsPath = dir.filePath("invite.ics");
        // The name holds é and a blank, to check that the sink decodes the non-ASCII filename
        // back.
        const QString picturePath = dir.filePath("photo été.png");
        for (const auto &[path, bytes] : {std::pair{icsPath, ics}, std::pair{picturePath, picture}}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }

        Outcome outcome;
        sendEmailSmtpWithAttachment(QStringLiteral("Rendez-vous de Câline"), QStringLiteral("<p>À bientôt</p>"),
                                    QStringLiteral("client@example.com"), QStringLiteral("Salon Pattes"),
                                    splitAttachmentPaths(icsPath + ";;" + picturePath + ";"), nullptr,
                                    outcome.done());
        QTRY_VERIFY_WITH_TIMEOUT(outcome.arrived(), sendTimeoutMs);
        QVERIFY2(outcome.value().accepted, qPrintable(outcome.value().error));

        const QList<QJsonObject> messages = sink.messages();
        QCOMPARE(messages.size(), 1);
        const QJsonObject m = messages.first();
        // The attachment variant logs in and sends as the appointments sender, unlike
        // sendEmailSmtp.
        QCOMPARE(m.value("login").toString(), appointmentsSender);
        QCOMPARE(m.value("mailFrom").toString(), appointmentsSender);
        QCOMPARE(m.value("contentType").toString(), QString("multipart/mixed"));
        QCOMPARE(m.value("html").toString(), QString("<p>À bientôt</p>"));
        const QJsonArray files = m.value("attachments").toArray();
        QCOMPARE(names(files, "name"), (QStringList{"invite.ics", "photo été.png"}));
        QCOMPARE(names(files, "type"), (QStringList{"text/calendar", "image/png"}));
        QCOMPARE(names(files, "disposition"), (QStringList{"attachment", "attachment"}));
        // Both files must come back byte for byte once the sink's base64 data is decoded.
        QCOMPARE(QByteArray::fromBase64(names(files, "data").at(0).toLatin1()), ics);
        QCOMPARE(QByteArray::fromBase64(names(files, "data").at(1).toLatin1()), picture);
    }

    // Failures on the server's side: reported, in French, nothing delivered,
    // and never the password.
    void refusedByTheServer_data()
    {
        QTest::addColumn<QString>("givenPassword");
        // When false, the CA file is cleared, so the sink's certificate is no longer trusted.
        QTest::addColumn<bool>("trustTheSink");
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("reason");
        QTest::newRow("refused login") << "pas-le-bon-mot-de-passe" << true << "client@example.com"
                                       << "identifiant ou mot de passe refusé par le serveur de courriel";
        QTest::newRow("untrusted certificate") << password << false << "client@example.com"
                                               << "certificat du serveur de courriel refusé";
        // This recipient is expected to be refused by the sink after login has succeeded.
        QTest::newRow("refused recipient") << password << true << "inconnu@example.com"
                                           << "adresse refusée par le serveur de courriel";
    }

    void refusedByTheServer()
    {
        QFETCH(QString, givenPassword);
        QFETCH(bool, trustTheSink);
        QFETCH(QString, recipient);
        QFETCH(QString, reason);
        MailSink sink;
        QVERIFY2(sink.start(), "the mail sink did not start: is python3-aiosmtpd installed?");
        InstallSettings s = accountFor(sink.port());
        s.smtpPassword = givenPassword;
        if (!trustTheSink)
            s.smtpCaFile.clear();
        setInstallSettings(s);

        Outcome outcome;
        sendEmailSmtp("Reçu", "<p>x</p>", recipient, "Salon", nullptr, outcome.done());
        QTRY_VERIFY_WITH_TIMEOUT(outcome.arrived(), sendTimeoutMs);
        const MailResult &r = outcome.value();
        QVERIFY(!r.accepted);
        QCOMPARE(r.error, reason);
        // Every row must also leave the sink with no saved message.
        QCOMPARE(sink.savedCount(), 0);
    }

    // The library's codes read as a few French reasons; its own English text
    // only helps to tell them apart and is never part of the reason.
    void libraryErrorsReadInFrench_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("libraryText");
        QTest::addColumn<QString>("reason");
        const QString unreachable = "serveur de courriel injoignable";
        const QString login = "identifiant ou mot de passe refusé par le serveur de courriel";
        const QString certificate = "certificat du serveur de courriel refusé";
        const QString noAnswer = "le serveur de courriel ne répond pas";
        const QString recipient = "adresse refusée par le serveur de courriel";
        const QString message = "message refusé par le serveur de courriel";
        // The codes map onto a handful of reasons. Failures to resolve or to connect share one
        // reason, and so do the two kinds of authentication failure.
        QTest::newRow("host not found") << int(CURLE_COULDNT_RESOLVE_HOST)
                                        << "Could not resolve host: smtp.example.com" << unreachable;
        QTest::newRow("connection refused")
            << int(CURLE_COULDNT_CONNECT)
            << "Failed to connect to 127.0.0.1 port 37305 after 0 ms: Couldn't connect to server" << unreachable;
        QTest::newRow("login denied") << int(CURLE_LOGIN_DENIED) << "Login denied" << login;
        QTest::newRow("authentication") << int(CURLE_AUTH_ERROR) << "" << login;
        QTest::newRow("certificate") << int(CURLE_PEER_FAILED_VERIFICATION)
                                     << "SSL certificate problem: self-signed certificate" << certificate;
        QTest::newRow("handshake") << int(CURLE_SSL_CONNECT_ERROR) << "OpenSSL SSL_connect: SSL_ERROR_SYSCALL"
                                   << "connexion sécurisée au serveur de courriel impossible";
        QTest::newRow("TLS time-out") << int(CURLE_OPERATION_TIMEDOUT) << "SSL connection timeout" << noAnswer;
        QTest::newRow("nothing said") << int(CURLE_GOT_NOTHING) << "Empty reply from server" << noAnswer;
        QTest::newRow("connection cut") << int(CURLE_SEND_ERROR) << "Failed sending data to the peer" << noAnswer;
        // The same CURLE_SEND_ERROR gives three reasons. Text naming RCPT means the recipient was
        // refused, MAIL means the message was refused, and any other text means the server stopped
        // answering.
        QTest::newRow("recipient refused") << int(CURLE_SEND_ERROR) << "RCPT failed: 550" << recipient;
        QTest::newRow("sender refused") << int(CURLE_SEND_ERROR) << "MAIL failed: 553" << message;
        QTest::newRow("message refused") << int(CURLE_WEIRD_SERVER_REPLY) << "" << message;
        QTest::newRow("closing the program") << int(CURLE_ABORTED_BY_CALLBACK) << "Callback aborted"
                                             << "envoi interrompu à la fermeture du programme";
        // A code with no reason of its own falls back to its number; CURLE_OUT_OF_MEMORY is
        // libcurl code 27.
        QTest::newRow("any other") << int(CURLE_OUT_OF_MEMORY) << "out of memory" << "erreur d'envoi n° 27";
    }

    void libraryErrorsReadInFrench()
    {
        QFETCH(int, code);
        QFETCH(QString, libraryText);
        QFETCH(QString, reason);
        QCOMPARE(smtpFailureReason(code, libraryText), reason);
    }

    // What fails before any connection: the server, which would take them,
    // never hears a thing.
    void refusedBeforeConnecting_data()
    {
        QTest::addColumn<QString>("blank");     // setting left empty
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<bool>("missingAttachment");
        QTest::addColumn<QString>("error");
        // A missing host, sender or password all give the same not-configured message.
        const QString notConfigured = "L'envoi de courriels n'est pas configuré sur ce poste.";
        QTest::newRow("no host") << "host" << "client@example.com" << false << notConfigured;
        QTest::newRow("no sender") << "sender" << "client@example.com" << false << notConfigured;
        QTest::newRow("no password") << "password" << "client@example.com" << false << notConfigured;
        QTest::newRow("empty recipient") << "" << "" << false << "Adresse courriel invalide";
        QTest::newRow("two recipients") << "" << "a@example.com;b@example.com" << false << "Adresse courriel invalide";
        QTest::newRow("recipient with CR LF") << "" << "a@example.com\r\nDATA" << false << "Adresse courriel invalide";
        QTest::newRow("recipient without at") << "" << "client.example.com" << false << "Adresse courriel invalide";
        // The expected text is only a prefix. The test then requires the missing path, in native
        // separators, in the error.
        QTest::newRow("missing attachment") << "" << "client@example.com" << true << "Pièce jointe introuvable : ";
    }

    void refusedBeforeConnecting()
    {
        QFETCH(QString, blank);
        QFETCH(QString, recipient);
        QFETCH(bool, missingAttachment);
        QFETCH(QString, error);
        // The server listens and would accept a connection, so a count of zero proves the refusal
        // came before any connection.
        SilentServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        InstallSettings s = accountFor(server.serverPort());
        if (blank == "host")
            s.smtpHost.clear();
        if (blank == "sender")
            s.appointmentsSender.clear();
        if (blank == "password")
            s.smtpPassword.clear();
        setInstallSettings(s);
        QTemporaryDir dir;
        const QString absent = dir.filePath("absent.ics");
        QStringList attachments;
        if (missingAttachment)
            attachments << absent;

        Outcome outcome;
        sendEmailSmtpWithAttachment("RDV", "<p>x</p>", recipient, "Salon", attachments, nullptr, outcome.done());
        // The callback must not run inside the call itself; it is delivered later through the
        // event loop.
        QVERIFY2(!outcome.arrived(), "reported inside the call");
        QTRY_VERIFY(outcome.arrived());
        QVERIFY(!outcome.value().accepted);
        QVERIFY2(outcome.value().error.startsWith(error), qPrintable(outcome.value().error));
        if (missingAttachment)
            QVERIFY(outcome.value().error.contains(QDir::toNativeSeparators(absent)));
        QCOMPARE(server.connections, 0);
    }

    // The checked message reaches the transport with the account's sender;
    // a refused one never does.
    void transportGetsTheCheckedMessage()
    {
        // With this transport in place the accepted send is recorded in sent, and no sink is
        // started.
        RecordingMailTransport transport;
        setInstallSettings(accountFor(465));
        Outcome accepted;
        // The blanks around the address are trimmed before it is checked, as the recorded
        // recipient shows.
        sendEmailSmtp("Reçu", "<p>x</p>", "  client@example.com ", "Salon", nullptr, accepted.done());
        Outcome refused;
        // A recipient with no @ is refused before it reaches the transport, so sent ends up
        // holding one message.
        sendEmailSmtp("Reçu", "<p>x</p>", "client", "Salon", nullptr, refused.done());
        QTRY_VERIFY(accepted.arrived() && refused.arrived());
        QVERIFY(accepted.value().accepted);
        QCOMPARE(refused.value().error, QString("Adresse courriel invalide"));
        QCOMPARE(transport.sent.size(), 1);
        QCOMPARE(transport.sent.first().senderAddress, receiptsSender);
        QCOMPARE(transport.sent.first().recipient, QString("client@example.com"));
        QCOMPARE(transport.sent.first().senderName, QString("Salon"));
    }

    void closedContextHearsNothing()
    {
        // Empty settings make the send fail before connecting, and its result is queued rather
        // than delivered at once.
        setInstallSettings(InstallSettings());
        auto context = std::make_unique<QObject>();
        bool called = false;
        sendEmailSmtp("Reçu", "<p>x</p>", "client@example.com", "Salon", context.get(),
                      [&](const MailResult &) { called = true; });
        // The context is destroyed before the event loop runs, so the queued callback bound to it
        // must be dropped.
        context.reset();
        Outcome witness;
        // The witness's result is queued after the first one. Once it has arrived, the first
        // callback would already have run had it not been dropped.
        sendEmailSmtp("Reçu", "<p>x</p>", "client@example.com", "Salon", nullptr, witness.done());
        QTRY_VERIFY(witness.arrived());
        QVERIFY(!called);
    }

    // While the server keeps silent the UI thread goes on; the send fails
    // once the server goes away.
    void silentServerLeavesTheUiThreadFree()
    {
        auto server = std::make_unique<SilentServer>();
        QVERIFY(server->listen(QHostAddress::LocalHost));
        setInstallSettings(accountFor(server->serverPort()));

        Outcome outcome;
        sendEmailSmtp("Reçu", "<p>x</p>", "client@example.com", "Salon", nullptr, outcome.done());
        // The timer ticks every 20 ms, so ten ticks show the event loop ran for at least 200 ms
        // while the send waited on the silent server.
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(20);
        QTRY_VERIFY_WITH_TIMEOUT(server->connections == 1 && ticks >= 10, sendTimeoutMs);
        QVERIFY(!outcome.arrived());

        // Destroying the server closes the socket it holds, which ends the waiting send.
        server.reset();
        QTRY_VERIFY_WITH_TIMEOUT(outcome.arrived(), sendTimeoutMs);
        QVERIFY(!outcome.value().accepted);
        // Which reason appears depends on the stage at which the connection is cut, so either one
        // is accepted.
        const QStringList gone{"le serveur de courriel ne répond pas",
                               "connexion sécurisée au serveur de courriel impossible"};
        QVERIFY2(gone.contains(outcome.value().error), qPrintable(outcome.value().error));
    }
};

BRINDEL_TEST_MAIN(TestMailSender)
#include "tst_mailsender.moc"
