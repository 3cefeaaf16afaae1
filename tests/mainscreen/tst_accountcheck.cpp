/*
 * Opens the whole main screen in an AppWindow through MainScreenFixture and drives the account
 * check through failure and retry. init starts the fixture's FakeWebService and stores kStored as
 * the license key; each test opens the screen with that key, and cleanup closes it.
 * checkFailureAlert waits for the single AlertDialog and then checks that the screen and the key
 * are unchanged. The tests then press its buttons and follow the requests that the press makes, or
 * the ones it does not make.
 */
#include "support/fakewebservice.h"
#include "support/mainscreenfixture.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "app/appwindow.h"
#include "app/loginpage.h"
#include "app/pagestack.h"
#include "mainscreen/maincalendar.h"
#include "net/webservice.h"
#include "platform/preferencestore.h"
#include "widgets/busyoverlay.h"
#include "widgets/dialogs/alertdialog.h"

#include <QFile>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QtTest>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(HttpAnswer)

namespace {

const QString kCheck = CannedSalon::kAccountCheck;
// Saved under "licenseKey" before each test; the tests check it is still stored after failures and
// after a refusal.
const QString kStored = QStringLiteral("CLE-STOCKEE");

// A service on this machine whose certificate nobody trusts.
class UntrustedService
{
public:
    // Returns false if either test file cannot be opened, otherwise the result of listenTls. The
    // handler counts the requests it serves, so served staying 0 shows that the connection ended
    // before any request was handled.
    bool start()
    {
        QFile certFile(QFINDTESTDATA("../net/data/test-only-localhost.crt"));
        QFile keyFile(QFINDTESTDATA("../net/data/test-only-localhost.key"));
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
            return false;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(certFile.readAll(), QSsl::Pem));
        // The key is read as an RSA key in PEM form, so the key file must be in that form.
        tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem));
        server.setHandler([this](const HttpRequest &) {
            ++served;
            return HttpAnswer::text(QStringLiteral("ok~Salon~x~12~admin~CLE"));
        });
        return server.listenTls(tls);
    }

    LocalHttpServer server;
    int served = 0;
};

} // namespace

// The account check of the main screen when the service cannot be reached:
// the user is told why and may try again; the stored key and the screen
// stay, and only a refusal by the service opens the sign-in page.
class TestAccountCheck : public QObject, public MainScreenFixture
{
    Q_OBJECT

private:
    // Every AlertDialog open as a layer over the window.
    QList<AlertDialog *> alerts() { return openLayers<AlertDialog>(window); }

    // The alert of a service out of reach or in error, with its two buttons.
    void checkFailureAlert(const QString &text)
    {
        // A long timeout, so that rows waiting for the service to time out can still finish.
        QTRY_COMPARE_WITH_TIMEOUT(alerts().size(), 1, 20000);
        AlertDialog *alert = alerts().first();
        // The alert must show exactly one visible label, with this text.
        QCOMPARE(visibleLabelTexts(alert), QStringList{text});
        QStringList buttons;
        for (QAbstractButton *b : visibleButtons(alert))
            buttons << b->text();
        QCOMPARE(buttons, (QStringList{"Fermer", "Réessayer"}));
        // Nothing refused: the screen and the stored key stay.
        QCOMPARE(window->pageStack()->top(), main.data());
        QCOMPARE(PreferenceStore().text(QStringLiteral("licenseKey")), std::optional<QString>(kStored));
        // No refresh timer means the session never got past the check.
        QVERIFY(!main->mainSession().refreshTimer());
        // The list is still shown as loading, because no data was fetched.
        QVERIFY(main->isLoadingList);
    }

private slots:
    void init()
    {
        startFakeService();
        // Written again for each test, so a key removed by an earlier test cannot carry over.
        PreferenceStore().setText(QStringLiteral("licenseKey"), kStored);
    }
    void cleanup() { closeScreen(); }

    void unreachable_data()
    {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<QString>("text");
        // No reply at all and a dropped connection give the same text.
        QTest::newRow("no reply") << FakeAnswer::silence() << "Impossible de joindre le service (aucune réponse).";
        QTest::newRow("dropped") << FakeAnswer::dropped() << "Impossible de joindre le service (aucune réponse).";
        // For an error status the text depends only on the status: a six-item body with 500 and an
        // HTML page with 404 are both reported the same way.
        QTest::newRow("status 500") << FakeAnswer::text("ok~Salon~x~12~admin~CLE", 500)
                                    << "Le service a répondu par une erreur (statut 500).";
        QTest::newRow("error page 404") << FakeAnswer::text("<html>error</html>", 404)
                                        << "Le service a répondu par une erreur (statut 404).";
    }

    void unreachable()
    {
        QFETCH(FakeAnswer, answer);
        QFETCH(QString, text);
        // Every endpoint gets its canned reply first, then only the check is overridden by the
        // row's answer.
        salon.answer(*fake);
        // A short service timeout lets the silence row fail within the alert's wait.
        fake->setServiceTimeout(300);
        fake->reply(kCheck, answer);
        openScreen(kStored, 100ms);
        checkFailureAlert(text);
        // Only the check was posted; nothing else loads while the alert is shown.
        QCOMPARE(fake->endpointsCalled(), QStringList{kCheck});

        // "Réessayer" once the service answers: the screen loads as usual.
        salon.answer(*fake);
        // Pressing the button posts the check again, now answered by the canned replies set just
        // before.
        findButton(alerts().first(), QStringLiteral("Réessayer"))->click();
        QTRY_COMPARE(fake->count(kCheck), 2);
        // The retry sends the stored key again.
        QCOMPARE(fake->last(kCheck).field(QStringLiteral("license")), kStored);
        waitUntilReady();
        QVERIFY(main->mainSession().refreshTimer());
        QVERIFY(alerts().isEmpty());
        QCOMPARE(window->pageStack()->top(), main.data());
    }

    void certificateRefused()
    {
        UntrustedService untrusted;
        QVERIFY(untrusted.start());
        // The screen's requests now go to the service with the untrusted certificate.
        webService().setBaseUrl(untrusted.server.baseUrl());
        // requestPosted counts the checks the client sends, even though the server serves none of
        // them.
        QSignalSpy posted(&webService(), &WebService::requestPosted);
        openScreen(kStored, 100ms);
        checkFailureAlert(QStringLiteral("Impossible de joindre le service (certificat refusé)."));
        QCOMPARE(untrusted.served, 0);
        // Exactly one check was posted; the failure is not retried on its own.
        QCOMPARE(posted.size(), 1);

        // "Réessayer" posts the check again, and is refused the same way.
        findButton(alerts().first(), QStringLiteral("Réessayer"))->click();
        QTRY_COMPARE(posted.size(), 2);
        // The first signal argument is the endpoint that was posted.
        QCOMPARE(posted.at(1).at(0).toString(), kCheck);
        checkFailureAlert(QStringLiteral("Impossible de joindre le service (certificat refusé)."));
        QCOMPARE(untrusted.served, 0);
    }

    void closingTheAlertLeavesTheScreenAsItIs()
    {
        // Status 503 with an empty body is enough to fail the check.
        fake->reply(kCheck, 503, QString());
        openScreen(kStored, 100ms);
        checkFailureAlert(QStringLiteral("Le service a répondu par une erreur (statut 503)."));
        findButton(alerts().first(), QStringLiteral("Fermer"))->click();
        QTRY_VERIFY(alerts().isEmpty());
        // The wait gives a retry time to happen, if any would; the check that follows shows none
        // did.
        QTest::qWait(300);
        QCOMPARE(fake->endpointsCalled(), QStringList{kCheck});
        QCOMPARE(window->pageStack()->top(), main.data());
        // After the alert closes, the loading veil stays shown over the screen.
        QVERIFY(main->findChild<BusyOverlay *>(QStringLiteral("loadingVeil"))->isVisible());
    }

    // The service itself refuses the key: the sign-in page, the key kept.
    void refusalStillOpensTheSignInPage()
    {
        // A refusal with status 200, unlike the error statuses in the other tests.
        fake->reply(kCheck, "error");
        openScreen(kStored, 100ms);
        // The sign-in page is pushed on top of the stack asynchronously, so the test polls for it.
        QTRY_VERIFY(qobject_cast<LoginPage *>(window->pageStack()->top()));
        QVERIFY(alerts().isEmpty());
        // Even a refusal keeps the stored key.
        QCOMPARE(PreferenceStore().text(QStringLiteral("licenseKey")), std::optional<QString>(kStored));
    }
};

BRINDEL_TEST_MAIN(TestAccountCheck)
#include "tst_accountcheck.moc"
