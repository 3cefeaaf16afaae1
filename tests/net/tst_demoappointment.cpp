#include "demoservice.h"

#include "support/testenv.h"

#include "app/appwindow.h"
#include "app/pagestack.h"
#include "model/attenteInfo.h"
#include "model/soinsExtraInfo.h"
#include "net/webservice.h"
#include "pages/appointment/casehorairepage.h"
#include "util/formfieldwidget.h"

#include <QLineEdit>
#include <QtTest>

using namespace Qt::StringLiterals;

// The appointment editor opened on the demo salon, as the demo's user sees it.
class TestDemoAppointment : public QObject
{
    Q_OBJECT

    DemoService *demo = nullptr;
    AppWindow *window = nullptr;
    CaseHorairePage *page = nullptr;

    void open(const QString &idCaseHoraire, const QString &idAttente, const QString &idClient = {},
              const QString &nomAnimal = {}, const QString &codeSoins = {})
    {
        const DemoSalon &salon = demo->salon();
        QStringList noms;
        QStringList ids;
        for (const ToiletteurInfo &t : salon.groomers) {
            noms << orEmpty(t.prenomToiletteur);
            ids << orEmpty(t.idToiletteur);
        }
        noms << u"Tous"_s;
        ids << u"1001"_s;
        window = new AppWindow;
        window->resize(900, 1000);
        auto *base = new Page;
        window->pageStack()->push(base);
        page = new CaseHorairePage(idCaseHoraire, {}, noms, ids, ids.first(), ids.first(), salon.licenseKey,
                                   QDateTime(salon.today.addDays(1), QTime(9, 0)), salon.settings, idAttente,
                                   idClient, nomAnimal, codeSoins);
        base->openPage(page);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    std::optional<CaseHoraire> appointmentWithExtras() const
    {
        for (const CaseHoraire &cell : demo->salon().cells) {
            if (!orEmpty(cell.codeSoinsExtras).isEmpty())
                return cell;
        }
        return std::nullopt;
    }

private slots:
    void init()
    {
        // A Wednesday: the working day is the day itself.
        demo = new DemoService(DemoSalon::sample(QDate(2024, 3, 13)));
        QVERIFY(demo->listen());
        webService().setBaseUrl(demo->baseUrl());
    }

    void cleanup()
    {
        delete window;
        window = nullptr;
        delete demo;
        demo = nullptr;
    }

    void theAppointmentWithTwoExtras()
    {
        const std::optional<CaseHoraire> cell = appointmentWithExtras();
        QVERIFY(cell);
        QCOMPARE(cell->dateJour, std::optional<QString>(u"2024-03-13"_s));
        QCOMPARE(cell->idToiletteur, demo->salon().groomers.first().idToiletteur);
        QCOMPARE(cell->codeSoinsExtras, std::optional<QString>(u";G;D;"_s));

        open(orEmpty(cell->idCaseHoraire), u"0"_s);
        QTRY_COMPARE(page->soinsExtras.count(), 2);
        QTRY_VERIFY(!page->isLoading);
        QCOMPARE(page->prenomClientController->text(), orEmpty(cell->prenomClient));
        QCOMPARE(page->nomClientController->text(), orEmpty(cell->nomClient));
        QCOMPARE(page->nomAnimalController->text(), orEmpty(cell->nomAnimal));
        QCOMPARE(page->codeSoinsController->text(), orEmpty(cell->codeDisplay));
        QCOMPARE(page->prixFinalController->text(), orEmpty(cell->prixFinal));
        QCOMPARE(page->prixAvTxController->text(), orEmpty(cell->prixAvTx));
        QCOMPARE(page->noteRDVController->text(), u"Garder les oreilles longues"_s);
        QVERIFY(!page->courrielController->text().isEmpty());
        QCOMPARE(page->soinsExtras.listTagSoinsExtra(), (QStringList{u"Coupe de griffes"_s, u"Brossage des dents"_s}));
        QCOMPARE(page->getSoinsExtraInfoString(), u"G;Coupe de griffes;10.00;15~D;Brossage des dents;12.00;10~"_s);
        QCOMPARE(page->nomToiletteur, orEmpty(cell->prenomToiletteur));
        // The price holds the extras, and "Av Taxes" the price with both taxes.
        QCOMPARE(::calculTaxes(page->prixFinalController->text(), u"0.05"_s, u"0.09975"_s),
                 std::optional<QString>(page->prixAvTxController->text()));
        QVERIFY(page->listRace.size() > 5);
    }

    void theWaitingListEntry()
    {
        open(u"0"_s, u"901"_s);
        QTRY_VERIFY(page->attenteInfo.has_value());
        const AttenteInfo entry = *page->attenteInfo;
        QVERIFY(entry.idCase != u"0"_s);
        QTRY_COMPARE(page->idClient, orEmpty(entry.idClient));
        QCOMPARE(page->prenomClientController->text(), orEmpty(entry.prenomClient));
        QCOMPARE(page->titreClientController->text(), u" CLIENT TROUVÉ"_s);
        QTRY_VERIFY(!page->isLoading);
        // The entry moves an appointment of the coming days.
        bool moves = false;
        for (const CaseHoraire &cell : demo->salon().cells)
            moves = moves || (cell.idCaseHoraire == entry.idCase && cell.dateJour > u"2024-03-13"_s);
        QVERIFY(moves);
    }

    void aNewAppointmentWithTheClientInHand()
    {
        open(u"0"_s, u"0"_s, u"301"_s, u"Rex"_s, u"B"_s);
        QTRY_COMPARE(page->titreClientController->text(), u" CLIENT TROUVÉ"_s);
        QCOMPARE(page->prenomClientController->text(), u"Julie"_s);
        QCOMPARE(page->courrielController->text(), u"julie.roy@exemple.ca"_s);
        QCOMPARE(page->dateHeureController->text(), QDateTime(QDate(2024, 3, 14), QTime(9, 0)).toString(u"yyyy-MM-dd HH:mm"_s));
        QTRY_VERIFY(page->listClient.size() >= 7);
    }

    void anUnknownAppointmentIsNone()
    {
        const HttpAnswer answer = demo->answer(u"getCaseHoraireByIdV2.php"_s,
                                               {{u"license"_s, u"k"_s}, {u"idCaseHoraire"_s, u"1"_s}});
        QCOMPARE(answer.body, QByteArray("[]"));
        const HttpAnswer extras = demo->answer(u"getSoinsExtra.php"_s,
                                               {{u"license"_s, u"k"_s}, {u"idCaseHoraire"_s, u"1"_s}});
        QCOMPARE(extras.body, QByteArray("[]"));
    }
};

BRINDEL_TEST_MAIN(TestDemoAppointment)
#include "tst_demoappointment.moc"
