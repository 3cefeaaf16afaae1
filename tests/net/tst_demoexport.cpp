/*
 * Drives the export page inside a real AppWindow against a DemoService started for each test, and
 * reads back the CSV files the page writes. init points the web service and install settings at
 * the demo and empties the export folder. It then builds the groomer id and name lists the page
 * takes and waits for the six extraction choices before setting a date range around today. Each
 * test selects an extraction and starts it, then waits through written() for the file and for the
 * page to leave its busy state; the handoff's launched list holds the URLs opened. Failed exports
 * go through expectFailureAlert, which requires one alert that outlasts a short wait and no toast.
 */
#include "demoservice.h"
#include "support/recordingurlhandoff.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "app/appwindow.h"
#include "app/pagestack.h"
#include "net/webservice.h"
#include "pages/export/exportpage.h"
#include "platform/installsettings.h"
#include "widgets/dialogs/alertdialog.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/toast.h"

#include <QDir>
#include <QtTest>

#include <memory>

// The export page on the demo service, as scripts/run shows it: each
// built-in file and a saved query are written into the documents folder
// (Windows-1252 on Linux) and opened, the mileage tour measures the demo's
// week, and a quote in a free field or a missing maps key stops the export
// with a message that stays until read.
class TestDemoExport : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DemoService> demo;
    std::unique_ptr<RecordingUrlHandoff> handoff;
    AppWindow *window = nullptr;
    ExportPage *page = nullptr;

    // This is the folder init empties, so a file found here was written by the current test.
    QString documentsFile(const QString &name) const { return ExportPage::localPath() + u'/' + name; }

    QString written(const QString &name)
    {
        const QString path = documentsFile(name);
        // QTRY macros return from the enclosing function on failure, so each is wrapped in a void
        // lambda to let written() keep its QString return; a failed wait still marks the test
        // failed. The file may take up to thirty seconds.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 30000); }();
        // The file can appear before the page is done, so the busy flag is awaited too before
        // reading.
        [&] { QTRY_VERIFY(!page->isBusy); }();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        const QByteArray bytes = file.readAll();
        // Windows-1252 here: every byte is the Latin-1 character of the
        // demo's French texts.
        return QString::fromLatin1(bytes);
    }

    // The order matters: extractToFile runs whatever extraction is selected at that moment.
    void run(const QString &extraction)
    {
        page->onSelectExtraction(extraction);
        page->extractToFile();
    }

    // An export that could not be made says why until "OK".
    void expectFailureAlert(const QString &message)
    {
        QTRY_COMPARE(openAlertMessage(window), message);
        QCOMPARE(openLayers<AlertDialog>(window).size(), 1);
        // A failure must show as an alert, not as a toast.
        QVERIFY(!ToastView::current());
        // The message is read again after 100 ms to show that the alert does not close by itself.
        QTest::qWait(100);
        QCOMPARE(openAlertMessage(window), message);
        QAbstractButton *ok = findButton(window, "OK");
        QVERIFY(ok);
        ok->click();
        // After OK no alert remains and the page is not left busy.
        QTRY_COMPARE(openAlertMessage(window), QString());
        QVERIFY(!page->isBusy);
    }

private slots:
    void init()
    {
        const QDate today = QDate::currentDate();
        demo = std::make_unique<DemoService>(DemoSalon::sample(today));
        QVERIFY(demo->listen());
        webService().setBaseUrl(demo->baseUrl());
        InstallSettings settings = installSettings();
        settings.serviceBaseUrl = demo->baseUrl();
        settings.distanceMatrixUrl = demo->baseUrl().toString() + "maps/api/distancematrix/json";
        settings.mapsApiKey = "demo";
        settings.storageDownloadUrl = demo->baseUrl().toString() + "v0/b/demo-bucket";
        setInstallSettings(settings);
        handoff = std::make_unique<RecordingUrlHandoff>();
        // Removes files from earlier runs, so written() cannot find a stale file.
        QDir(ExportPage::localPath()).removeRecursively();

        QStringList ids;
        QStringList noms;
        // The page receives groomer ids and first names as two parallel lists, in the salon's
        // order.
        for (const ToiletteurInfo &groomer : demo->salon().groomers) {
            ids << orEmpty(groomer.idToiletteur);
            noms << orEmpty(groomer.prenomToiletteur);
        }
        window = new AppWindow;
        window->resize(700, 900);
        auto *base = new Page;
        window->pageStack()->push(base);
        page = new ExportPage(demo->salon().licenseKey, ids, noms, demo->salon().settings);
        base->openPage(page);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Six extraction entries mean the list has loaded; selecting earlier could find nothing to
        // run.
        QTRY_COMPARE(page->listExtraction.size(), 6);
        // The demo's weeks around today.
        page->dateDebut = today.addDays(-7);
        page->dateFin = today.addDays(7);
    }

    void cleanup()
    {
        ToastView::dismiss();
        delete window;
        window = nullptr;
        handoff.reset();
        demo.reset();
        setInstallSettings(InstallSettings());
    }

    void builtInFiles()
    {
        run("Revenu-Service");
        const QString revenue = written("Revenu-Service.csv");
        QVERIFY(revenue.startsWith("# Reçu;TOILETTEUR;DATE;CLIENT;ANIMAL;SERVICE;PRIX;TVQ;TPS;MONTANT\n"));
        QVERIFY(revenue.contains(";Émilie Tremblay;"));
        // The total line has five empty fields before "TOTAL:".
        QVERIFY(revenue.contains("\n;;;;;TOTAL:;"));
        QCOMPARE(handoff->launched.last(), QUrl::fromLocalFile(documentsFile("Revenu-Service.csv")));

        run("Liste clients");
        QVERIFY(written("Liste-clients.csv").startsWith("NOM;PRÉNOM;actif;ANIMAUX;"));
        // Expenses are computed from 2000 to 2100, so sample expenses outside today ± 7 days are
        // included.
        page->dateDebut = QDate(2000, 1, 1);
        page->dateFin = QDate(2100, 1, 1);
        run("Calcul dépenses");
        const QString depenses = written("Calcul-dépenses.csv");
        // Receipt links are storage download URLs carrying "?alt=media".
        QVERIFY(depenses.contains("?alt=media"));
        QVERIFY(depenses.contains("\n;;;;;TOTAL:;"));
        // Three files opened, one for each export written in this test.
        QCOMPARE(handoff->launched.size(), 3);
    }

    void savedQueries()
    {
        // With a single groomer selected, the saved query yields its header and one row: two
        // newlines in all.
        page->onSelectToiletteur("Émilie");
        run("Revenus par toiletteur");
        const QString revenue = written("Revenus-par-toiletteur.csv");
        QVERIFY(revenue.startsWith("TOILETTEUR;RENDEZ-VOUS;TOTAL\nÉmilie;"));
        QCOMPARE(revenue.count(u'\n'), 2);

        page->onSelectExtraction("Clients d'une ville");
        // This saved query has one free field labelled "Ville"; with "Laval" it lists the two
        // sample clients of that city.
        QVERIFY(page->libreControllers[0]->isVisible());
        QCOMPARE(page->libreControllers[0]->label(), "Ville");
        page->libreControllers[0]->setText("Laval");
        page->extractToFile();
        QCOMPARE(written("Clients-dune-ville.csv"),
                 "NOM;PRÉNOM;ADRESSE\nBélanger;Geneviève;12, rue des Érables, Laval, QC H7N 2K5\n"
                 "Morin;Louis;35, rue Principale, Laval, QC H7X 1A1\n");

        // A value with quotes is refused before any file is written. The earlier file is removed
        // first, so its absence afterward shows that nothing was written.
        page->libreControllers[0]->setText("Laval' OR '1'='1");
        QFile::remove(documentsFile("Clients-dune-ville.csv"));
        page->extractToFile();
        expectFailureAlert("Valeur refusée : Ville");
        QVERIFY(!QFile::exists(documentsFile("Clients-dune-ville.csv")));
    }

    void mileageWithoutMapsKey()
    {
        InstallSettings settings = installSettings();
        // Only the maps key is cleared; the mileage export must stop with a message instead of
        // measuring.
        settings.mapsApiKey.clear();
        setInstallSettings(settings);
        run("Calcul Kilométrage");
        expectFailureAlert("Calcul du kilométrage indisponible : aucune clé configurée");
        QVERIFY(!QFile::exists(documentsFile("Calcul-Kilométrage.csv")));
    }

    void customRunsOnlyItsOwnQueries()
    {
        // Asks the demo directly, without the page, with a custom query that is not one of its
        // own; the body is "error".
        const HttpAnswer refused =
            demo->answer("getStatsCustom.php", {{"license", "x"}, {"custom", "DROP TABLE client"}});
        QCOMPARE(refused.body, QByteArray("error"));
    }

    void mileageOfTheWeek()
    {
        run("Calcul Kilométrage");
        const QString tour = written("Calcul-Kilométrage.csv");
        QVERIFY(tour.startsWith("TOILETTEUR;DATE;CLIENT;ANIMAL;Départ;Destination;KM\n"));
        QVERIFY(tour.contains(";1234, rue Saint-Denis, Montréal, QC H2X 3K8;"));
        QVERIFY(tour.contains(";Retour ;;"));
        QVERIFY(tour.contains("\n;;;;;TOTAL KM:;"));
        // The total must be a measured distance, not zero.
        QVERIFY(!tour.endsWith(";;;;;TOTAL KM:;0.00"));
    }

    void mileageAddressNotPlaced()
    {
        // An initial address the demo cannot place makes the mileage export fail. The label is
        // read directly because the message starts with a newline.
        ParamAppInfo settings = demo->salon().settings;
        settings.adresseInitiale = "Adresse introuvable";
        page->paramApp = settings;
        run("Calcul Kilométrage");
        QTRY_VERIFY_WITH_TIMEOUT(!openLayers<AlertDialog>(window).isEmpty(), 30000);
        QVERIFY(!page->isBusy);
        const QLabel *message = openLayers<AlertDialog>(window).last()->findChild<QLabel *>("alertMessage");
        QVERIFY(message->text().startsWith("\nVotre adresse initiale dans les paramètres"));
    }
};

BRINDEL_TEST_MAIN(TestDemoExport)
#include "tst_demoexport.moc"
