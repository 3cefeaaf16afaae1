#include "demoservice.h"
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
        for (const ToiletteurInfo &t : salon.groomers)
            found = found || t.idToiletteur == salon.ownGroomerId;
        QVERIFY(found);
    }

    void savesSucceed_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::newRow("update") << "updateFicheRDV_V8.php";
        QTest::newRow("insert") << "insertClient.php";
        QTest::newRow("delete") << "deleteDepense.php";
        QTest::newRow("merge") << "mergeClient.php";
    }

    void savesSucceed()
    {
        QFETCH(QString, endpoint);
        DemoService demo(DemoSalon::sample(QDate::currentDate()));
        const HttpAnswer answer = demo.answer(endpoint, {{"license", "k"}});
        QCOMPARE(answer.status, 200);
        QCOMPARE(saveOutcome(QString::fromUtf8(answer.body)), SaveOutcome::Succes);
    }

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
