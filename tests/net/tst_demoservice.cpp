/*
 * Exercises the demo service in two ways. Some tests start it listening and reach it over HTTP
 * with the app's WebService. Others call answer(endpoint, params) directly and get back a status
 * and a body. Replies are decoded with the app's own reply readers, so a pass means the app can
 * read what the demo serves. Most samples use a fixed date, so the data are the same in every run.
 */
#include "demoservice.h"
#include "app/appwindow.h"
#include "app/pagestack.h"
#include "mainscreen/maincalendar.h"
#include "model/paramAppInfo.h"
#include "model/statutInfo.h"
#include "model/toiletteurInfo.h"
#include "platform/installsettings.h"
#include "util/utils.h"
#include "net/replyreaders.h"
#include "net/webservice.h"
#include "support/fakewebservice.h"
#include "support/testenv.h"

#include <QApplication>
#include <QtTest>

class TestDemoService : public QObject
{
    Q_OBJECT

private slots:
    void anySignInGetsSixItems_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::newRow("typed") << "marie@exemple.ca" << "secret";
        QTest::newRow("both empty") << "" << "";
    }

    // Both data rows, typed credentials and empty ones, must yield the same six-field sign-in
    // reply carrying the salon's own groomer id, the "admin" role and its license key.
    void anySignInGetsSixItems()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        const QDate today(2024, 3, 15);
        DemoService demo(DemoSalon::sample(today));
        QVERIFY(demo.listen());
        WebService service;
        service.setBaseUrl(demo.baseUrl());
        const WebReply reply = postAndWait("validateLicenseKeyAndOptions.php",
                                           {{"license", ""}, {"username", username}, {"password", password}}, &service);
        QVERIFY(reply.received);
        QVERIFY(!containsError(reply.text));
        const QStringList items = replyFields(reply.text);
        QCOMPARE(items.size(), 6);
        QCOMPARE(items.at(3), demo.salon().ownGroomerId);
        QCOMPARE(items.at(4), QString("admin"));
        QCOMPARE(items.at(5), demo.salon().licenseKey);
        QVERIFY(!items.at(5).isEmpty());
    }

    void ownGroomerIsOneOfTheGroomers()
    {
        const DemoSalon salon = DemoSalon::sample(QDate::currentDate());
        bool found = false;
        // Once found is true, the || skips the comparison for the remaining groomers.
        for (const ToiletteurInfo &t : salon.groomers)
            found = found || t.idToiletteur == salon.ownGroomerId;
        QVERIFY(found);
    }

    void savesSucceed_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::newRow("update") << "updateFicheRDV_V8.php";
        QTest::newRow("insert") << "insertClient.php";
        // The section lists' deletions and merge have handlers of their own
        // (tst_demosections); these are served by the rule for writes.
        QTest::newRow("delete") << "deleteAnimal.php";
        QTest::newRow("merge") << "mergeRace.php";
    }

    // A status or border posted by the messages shows at the next load of
    // the client's appointments; a boarding stay has its text.
    void messagesChangeTheSalon()
    {
        // Picks the first cell of type "1" whose status is not already "3", so that setting status
        // 3 is a visible change.
        DemoService demo(DemoSalon::sample(QDate(2024, 3, 15)));
        CaseHoraire target;
        for (const CaseHoraire &c : demo.salon().cells) {
            if (c.typeCase == "1" && c.idStatut != "3") {
                target = c;
                break;
            }
        }
        // An id on the target proves the loop found a cell, since a default CaseHoraire carries
        // none.
        QVERIFY(target.idCaseHoraire);
        QVERIFY(!orEmpty(target.courriel).isEmpty());
        const QString id = *target.idCaseHoraire;
        QCOMPARE(demo.answer("updateCaseStatut.php", {{"license", "k"}, {"idCaseHoraire", id}, {"idStatut", "3"}}).body,
                 QByteArray("succes"));
        QCOMPARE(demo.answer("updateCaseBorderColor.php",
                             {{"license", "k"}, {"idCaseHoraire", id}, {"borderColor", "#FFA500"}})
                     .body,
                 QByteArray("succes"));
        // Reading the client's appointments again must return the cell with both posted values.
        // recordsFromJson gives no value when the body does not parse.
        const auto rows = recordsFromJson<CaseHoraire>(QString::fromUtf8(
            demo.answer("getCaseHoraireByClientV4.php", {{"license", "k"}, {"idClient", *target.idClient}, {"idAnimal", "0"}})
                .body));
        QVERIFY(rows);
        bool seen = false;
        for (const CaseHoraire &c : *rows) {
            if (c.idCaseHoraire == id) {
                seen = true;
                QCOMPARE(c.idStatut, QString("3"));
                QCOMPARE(c.borderColor, QString("#FFA500"));
            }
        }
        QVERIFY(seen);
        const auto future = recordsFromJson<CaseHoraire>(QString::fromUtf8(
            demo.answer("getCaseHoraireByClientVEmail.php", {{"license", "k"}, {"idClient", *target.idClient}, {"idAnimal", "0"}})
                .body));
        QVERIFY(future && !future->isEmpty());

        // The first boarding stay is asked for as HTML, and its text must open with "<b>du " and
        // name a range with " au ".
        const QString stay = *demo.salon().pension.first().idCaseHoraire;
        const QString html = QString::fromUtf8(
            demo.answer("GetPension_vRDV.php", {{"license", "k"}, {"idCaseHoraire", stay}, {"isHtml", "1"}}).body);
        QVERIFY2(html.startsWith("<b>du ") && html.contains(" au "), qPrintable(html));
        const ParamAppInfo settings = demo.salon().settings;
        QVERIFY(settings.htmlRDV->contains("vRDV"));
        QVERIFY(settings.htmlRecu->contains("vMontantTotal"));
        QVERIFY(settings.htmlListRdv->contains("vListRDV"));
    }

    // Posting only a license to each write endpoint must return status 200 and a body that the app
    // reads as success.
    void savesSucceed()
    {
        QFETCH(QString, endpoint);
        DemoService demo(DemoSalon::sample(QDate::currentDate()));
        const HttpAnswer answer = demo.answer(endpoint, {{"license", "k"}});
        QCOMPARE(answer.status, 200);
        QCOMPARE(saveOutcome(QString::fromUtf8(answer.body)), SaveOutcome::Succes);
    }

    void startUpReadsDecode()
    {
        DemoService demo(DemoSalon::sample(QDate(2024, 3, 15)));
        // Wraps the direct answer in a WebReply marked as received, so the same readers the app
        // applies to network replies decode it.
        const auto read = [&demo](const QString &endpoint) {
            const HttpAnswer answer = demo.answer(endpoint, {{"license", demo.salon().licenseKey}});
            WebReply reply;
            reply.received = true;
            reply.status = answer.status;
            reply.text = QString::fromUtf8(answer.body);
            return reply;
        };
        const auto settings = recordsFromReply<ParamAppInfo>(read("getParam_V10.php"));
        QVERIFY(settings && settings->size() == 1);
        // The settings' opening and closing times, converted to hours, must read 9.0 and 17.0 in
        // the fixed sample.
        QCOMPARE(strTimeFloatFormat(orEmpty(settings->first().hreOuverture)), 9.0);
        QCOMPARE(strTimeFloatFormat(orEmpty(settings->first().hreFermeture)), 17.0);
        const auto statuses = recordsFromReply<StatutInfo>(read("getStatut.php"));
        QVERIFY(statuses && statuses->size() >= 8);
        for (const StatutInfo &s : *statuses)
            QVERIFY(HexColor(orEmpty(s.couleur)).isValid());
        const auto groomers = recordsFromReply<ToiletteurInfo>(read("getToiletteurBySessionV3.php"));
        QVERIFY(groomers && groomers->size() == 3);
        const auto boarding = recordsFromReply<ToiletteurInfo>(read("getToiletteurPension.php"));
        QVERIFY(boarding && boarding->size() == demo.salon().pensionGroomers.size());
        QVERIFY(!boarding->isEmpty());
        QVERIFY(replyCount(read("getNbAttente_V1.php").text).has_value());
        // Every platform's latest-version read must report the salon's single latest version.
        for (const char *system : {"Windows", "Macos", "Android", "Ios"})
            QCOMPARE(replyVersion(read(QStringLiteral("getLatestVersion%1.php").arg(system)).text),
                     demo.salon().latestVersion);
    }

    void unpaidInvoicesOnlyForTheSalonsOwnKey()
    {
        DemoSalon salon = DemoSalon::sample(QDate(2024, 3, 15));
        // The count is set on the salon before the service is built, since the service serves the
        // salon it was given.
        salon.unpaidInvoiceCount = 2;
        DemoService demo(salon);
        const auto count = [&demo](const QString &idkey, const QString &token) {
            return QString::fromUtf8(demo.answer("getFactureNonPaye.php", {{"idkey", idkey}, {"token", token}}).body);
        };
        QCOMPARE(count(orEmpty(salon.settings.idkey), orEmpty(salon.settings.token)), QStringLiteral("2"));
        // A key other than the salon's gets "0", not an error.
        QCOMPARE(count("autre", orEmpty(salon.settings.token)), QStringLiteral("0"));
    }

    void mainScreenStartsOnTheDemo()
    {
        DemoService demo(DemoSalon::sample(QDate::currentDate()));
        QVERIFY(demo.listen());
        // The app-wide web service is pointed at the demo, so the main screen's own startup reads
        // go to it.
        webService().setBaseUrl(demo.baseUrl());
        AppWindow window;
        window.resize(1000, 700);
        auto *base = new Page;
        window.pageStack()->push(base);
        // The main calendar is opened from a base page already on the stack, and it is held by a
        // QPointer so that its closing can be observed.
        QPointer<MainCalendar> main = new MainCalendar(demo.salon().licenseKey);
        base->openPage(main);
        window.show();
        QTRY_COMPARE(main->mainSession().groomers().idToiletteurSelected, demo.salon().ownGroomerId);
        QCOMPARE(main->mainSession().groomers().listNomToiletteur.size(), 4);
        QTRY_COMPARE(main->calendarModel().state().heureDebutJour, 8.0);
        QCOMPARE(main->calendarModel().state().heureFinJour, 18.0);
        QTRY_COMPARE(main->mainSession().groomers().listIdToiletteurPension.size(), demo.salon().pensionGroomers.size());
        QTRY_VERIFY(!main->mainSession().state().listStatut.isEmpty());
        QTRY_COMPARE(main->mainSession().state().nbListeAttente, int(demo.salon().attentes.size()));
        QTRY_COMPARE(main->mainSession().state().latestVersion, QStringLiteral("3.2.31"));
        QTRY_COMPARE(main->mainSession().state().nbFactureNonPaye, 2);
        QVERIFY(main->mainSession().refreshTimer());
    }

    // An endpoint the demo does not know returns 404 with an error body. The app therefore sees a
    // failure instead of an empty list.
    void unknownReadIsAnErrorNotEmptyData()
    {
        DemoService demo(DemoSalon::sample(QDate::currentDate()));
        const HttpAnswer answer = demo.answer("getQuelqueChose.php", {});
        QCOMPARE(answer.status, 404);
        QVERIFY(containsError(QString::fromUtf8(answer.body)));
    }
};

BRINDEL_TEST_MAIN(TestDemoService)
#include "tst_demoservice.moc"
