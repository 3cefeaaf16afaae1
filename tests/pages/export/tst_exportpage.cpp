/*
 * Drives the export page end to end against a fake web service and a recording URL handoff. Each
 * test opens the page in a real window over a base page, picks an extraction, dates and fields,
 * then starts the export. It then checks the form fields posted, the CSV bytes written to the
 * documents folder, and the alert, toast, open or share that follows. init and cleanup give each
 * test fresh fakes, an empty documents folder, default install settings and the default OS kind.
 * Tests set their fake replies before calling open(), because the page asks for its saved queries
 * as it opens.
 */
#include "support/canneddistances.h"
#include "support/cannedappointment.h"
#include "support/fakewebservice.h"
#include "support/recordingurlhandoff.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "app/appwindow.h"
#include "app/pagefactory.h"
#include "app/pagestack.h"
#include "pages/export/exportpage.h"
#include "platform/installsettings.h"
#include "platform/osinfo.h"
#include "util/langue.h"
#include "widgets/busyoverlay.h"
#include "widgets/dialogs/alertdialog.h"
#include "widgets/dialogs/datepickerdialog.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/toast.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>

// Both types travel through QTest data columns and QFETCH, which need them registered as
// metatypes.
Q_DECLARE_METATYPE(OsKind)
Q_DECLARE_METATYPE(FakeAnswer)

namespace {

// The license every request is expected to carry as its "license" form field.
const QString kLicense = QStringLiteral("CLE-1");
// The distance service path: useMaps points the install settings at it on the fake server, and
// tests count requests to it to prove no distance was asked.
const QString mapsPath = QStringLiteral("/maps/api/distancematrix/json");

// A salon whose home address is the mileage starting point; passing an empty address sets up the
// missing-address alert in mileageWithoutHomeAddress.
ParamAppInfo salon(const QString &adresseInitiale = QStringLiteral("1 rue du Salon"))
{
    ParamAppInfo p = emptyRecord<ParamAppInfo>();
    p.adresseInitiale = adresseInitiale;
    p.idSalon = QStringLiteral("42");
    return p;
}

// Builds a saved query whose header is always "CLIENT;TOTAL"; the six param slots take the list's
// entries in order.
RequeteInfo requete(const QString &id, const QString &titre, const QString &sql, const QStringList &params)
{
    RequeteInfo r = emptyRecord<RequeteInfo>();
    r.idRequete = id;
    r.titreRequete = titre;
    r.requeteSql = sql;
    r.colEntetes = QStringLiteral("CLIENT;TOTAL");
    OptionalText *fields[] = {&r.param1, &r.param2, &r.param3, &r.param4, &r.param5, &r.param6};
    // params.value(i) gives an empty string past the end of the list, so the query "Sans champ",
    // given {}, gets six empty params and shows no free field.
    for (int i = 0; i < 6; ++i)
        *fields[i] = params.value(i);
    return r;
}

// One appointment with fixed prices and tax rates. The revenue test's total line is derived from
// them: 50.00 × 0.09975 rounds to 4.99, 50.00 × 0.05 is 2.50, and 50.00 + 4.99 + 2.50 gives 57.49.
CaseHoraire revenu(const QString &client, const QString &date, const QString &adresse)
{
    CaseHoraire r = emptyRecord<CaseHoraire>();
    r.idRecu = QStringLiteral("7");
    r.prenomToiletteur = QStringLiteral("Émilie");
    r.nomToiletteur = QStringLiteral("Côté");
    r.prenomClient = client;
    r.nomClient = QStringLiteral("Dupré");
    r.nomAnimal = QStringLiteral("Filou");
    r.descSoins = QStringLiteral("Bain");
    r.dateJour = date;
    r.adresseDep = adresse;
    r.prixFinal = QStringLiteral("50.00");
    r.prixAvTx = QStringLiteral("57.49");
    r.tauxTPS = QStringLiteral("0.05");
    r.tauxTVQ = QStringLiteral("0.09975");
    return r;
}

// The reply of a statistics request: the receipt number, which records never
// write back, travels too.
QString revenusJson(const QList<CaseHoraire> &rows)
{
    QJsonArray array;
    for (const CaseHoraire &row : rows) {
        QJsonObject object = row.toJson();
        object.insert("idRecu", orEmpty(row.idRecu));
        array.append(object);
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// The path where the page writes a named extraction, inside the folder that init empties.
QString documentsFile(const QString &name)
{
    return ExportPage::localPath() + u'/' + name;
}

// Returns empty bytes when the file cannot be opened, so a missing file fails the byte checks
// instead of crashing.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each slot runs between init and cleanup, and the members hold the objects cleanup tears down.
class TestExportPage : public QObject
{
    Q_OBJECT

private:
    // Answers every request the page sends and records each one with its form fields for count()
    // and last().
    std::unique_ptr<FakeWebService> fake;
    // Records files the page opens (launched) or shares (shared) instead of handing them to the
    // desktop or phone.
    std::unique_ptr<RecordingUrlHandoff> handoff;
    // Owns the page stack, and so the page, the dialogs and the layers; cleanup deletes it.
    AppWindow *window = nullptr;
    ExportPage *page = nullptr;
    // Set by the page's close callback: true when the page closed with no result, as the back
    // button does.
    bool closedWithoutResult = false;

    // Records the current count of saved-query requests first, then waits for exactly one more, so
    // every test starts with the page's own query list request sent.
    void open(const std::optional<ParamAppInfo> &settings = salon(),
              const QStringList &noms = {"Émilie", "Marc"}, const QStringList &ids = {"11", "12"})
    {
        const int asked = fake->count("getRequete.php");
        window = new AppWindow;
        window->resize(700, 900);
        auto *base = new Page;
        window->pageStack()->push(base);
        page = new ExportPage(kLicense, ids, noms, settings);
        // The base page opens the export page as a child page so that its result, or lack of one,
        // reaches the callback.
        base->openPage(page, [this](const std::optional<QString> &r) { closedWithoutResult = !r.has_value(); });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_COMPARE(fake->count("getRequete.php"), asked + 1);
    }

    void waitIdle()
    {
        // Waits up to 20 s because the mileage runs chain several fake requests before the page
        // leaves its busy state.
        QTRY_VERIFY_WITH_TIMEOUT(!page->isBusy, 20000);
    }

    QString toast() const
    {
        return ToastView::current() ? ToastView::current()->message() : QString();
    }

    // The topmost alert layer, or null; tests call it again after each step because the dialog can
    // close under them.
    AlertDialog *alert() const
    {
        const auto alerts = openLayers<AlertDialog>(window);
        return alerts.isEmpty() ? nullptr : alerts.last();
    }

    QString alertText(const QString &name) const
    {
        QLabel *label = alert() ? alert()->findChild<QLabel *>(name) : nullptr;
        return label ? label->text() : QString();
    }

    // A failure that loses the export stays on screen until "OK", never in
    // a toast gone within a second.
    void expectFailureAlert(const QString &message)
    {
        QTRY_VERIFY_WITH_TIMEOUT(alert(), 20000);
        QCOMPARE(alertText("alertMessage"), message);
        QCOMPARE(toast(), QString());
        // The short wait proves the alert does not dismiss itself the way a toast would.
        QTest::qWait(50);
        QVERIFY(alert());
        findButton(alert(), "OK")->click();
        QTRY_VERIFY(!alert());
    }

    void useMaps(const QString &key)
    {
        InstallSettings settings = installSettings();
        // Drops the leading slash of mapsPath before appending it to the fake's base URL, so
        // distance requests land on the fake server.
        settings.distanceMatrixUrl = fake->baseUrl().toString() + mapsPath.mid(1);
        // An empty key (QString()) is how stoppedBeforeAnyRequest makes the mileage run stop
        // before sending anything.
        settings.mapsApiKey = key;
        setInstallSettings(settings);
    }

private slots:
    void init()
    {
        fake = std::make_unique<FakeWebService>();
        handoff = std::make_unique<RecordingUrlHandoff>();
        // Two saved queries follow the four built-in extractions. "Ventes d'avril" uses param1 as
        // the groomer, param2 as the start date, and params 4 and 5 as the free fields "Ville" and
        // "Minimum". "Sans champ" has no params.
        fake->reply("getRequete.php",
                    jsonOf(QList<RequeteInfo>{
                        requete("5", "Ventes d'avril",
                                "SELECT c, t FROM v WHERE g = @param1 AND d >= '@param2' AND ville = '@param4' "
                                "AND n > @param5",
                                {"TOILETTEUR", "datedebut", "", "Ville", "Minimum", ""}),
                        requete("6", "Sans champ", "SELECT 1", {}),
                    }));
        // Each test starts from an empty documents folder.
        QDir documents(ExportPage::localPath());
        // removeRecursively also succeeds when the folder does not exist yet, so the first run
        // passes too.
        QVERIFY(documents.removeRecursively());
        QVERIFY(QDir().mkpath(ExportPage::localPath()));
        // Reset here because a test that never closes the page would otherwise inherit the
        // previous test's value.
        closedWithoutResult = false;
    }

    void cleanup()
    {
        // Toasts outlive the window, so they are dismissed before the window is deleted, or the
        // next test's toast() would read a stale message.
        ToastView::dismiss();
        delete window;
        window = nullptr;
        page = nullptr;
        handoff.reset();
        fake.reset();
        // Restores the real OS kind and empty install settings, so data rows that change them
        // leave nothing behind.
        resetOsKindForTesting();
        setInstallSettings(InstallSettings());
    }

    // The page works on copies of the main screen's lists.
    void opening()
    {
        open();
        // The page appends "Tous" with id "1001" to the groomer lists and selects it by default.
        QCOMPARE(page->listNomToiletteur, QStringList({"Émilie", "Marc", "Tous"}));
        QCOMPARE(page->listIdToiletteur, QStringList({"11", "12", "1001"}));
        QCOMPARE(fake->last("getRequete.php").fields, FormFields({{"license", kLicense}}));
        // The four built-ins come first, followed by the saved queries in the order the server
        // returns them.
        QTRY_COMPARE(page->listExtraction, QStringList({"Revenu-Service", "Liste clients", "Calcul Kilométrage",
                                                        "Calcul dépenses", "Ventes d'avril", "Sans champ"}));
        QCOMPARE(page->extractionController->text(), "Revenu-Service");
        QCOMPARE(page->toiletteurController->text(), "Tous");
        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        QCOMPARE(page->dateDebutController->text(), today);
        QCOMPARE(page->dateFinController->text(), today);
        QVERIFY(page->toiletteurController->isVisible());
        for (FormFieldWidget *libre : page->libreControllers)
            QVERIFY(!libre->isVisible());

        delete window;
        window = nullptr;
        // This time the lists already end in "Tous"/"1001", and the page must not add them a
        // second time.
        open(salon(), {"Émilie", "Tous"}, {"11", "1001"});
        QCOMPARE(page->listNomToiletteur, QStringList({"Émilie", "Tous"}));
        // Leaving by the back button closes the page without a result, which sets
        // closedWithoutResult.
        page->findChild<QAbstractButton *>("backButton")->click();
        QTRY_VERIFY(closedWithoutResult);
    }

    // The page opens on its first field, and stays there once its saved
    // queries are in: never on the page itself, which has no name to read.
    void opensOnItsFirstField()
    {
        // The query list arrives 200 ms after the page shows, so the focus is checked after the
        // list has been rebuilt: 4 built-ins plus 1 saved query gives 5.
        fake->replyLate("getRequete.php", 200, jsonOf(QList<RequeteInfo>{requete("6", "Sans champ", "SELECT 1", {})}));
        open();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTRY_COMPARE(page->listExtraction.size(), 5);
        waitIdle();
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QVERIFY2(focused == page->extractionController || page->extractionController->isAncestorOf(focused),
                 focused->metaObject()->className());
        // Screen readers must announce the extraction field's label, not an empty page name.
        QCOMPARE(QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name), Langue::typeExtraction());
    }

    void unreadableQueryListKeepsTheBuiltIns()
    {
        // A 500 reply to the query list must leave the four built-ins in place.
        fake->reply("getRequete.php", 500, "erreur");
        open();
        QTRY_VERIFY(!fake->requests("getRequete.php").isEmpty());
        // Gives the failed reply time to be handled before the list size is checked.
        QTest::qWait(50);
        QCOMPARE(page->listExtraction.size(), 4);
    }

    void fieldsFollowTheExtraction()
    {
        open();
        QTRY_COMPARE(page->listExtraction.size(), 6);
        // The client list takes no groomer and no dates, while expenses take dates but no groomer.
        page->onSelectExtraction("Liste clients");
        QVERIFY(!page->toiletteurController->isVisible());
        QVERIFY(!page->dateDebutController->isVisible());
        QVERIFY(!page->dateFinController->isVisible());
        page->onSelectExtraction("Calcul dépenses");
        QVERIFY(!page->toiletteurController->isVisible());
        QVERIFY(page->dateDebutController->isVisible());
        // "Ventes d'avril" shows the groomer field and the start date, since it has TOILETTEUR and
        // datedebut params, but no end date. It shows one free field each for "Ville" and
        // "Minimum", in param order, and leaves the third free field hidden.
        page->onSelectExtraction("Ventes d'avril");
        QVERIFY(page->toiletteurController->isVisible());
        QVERIFY(page->dateDebutController->isVisible());
        QVERIFY(!page->dateFinController->isVisible());
        QVERIFY(page->libreControllers[0]->isVisible());
        QCOMPARE(page->libreControllers[0]->label(), "Ville");
        QCOMPARE(page->libreControllers[1]->label(), "Minimum");
        QVERIFY(!page->libreControllers[2]->isVisible());
        page->libreControllers[0]->setText("Laval");
        // Hiding a free field keeps its text, so switching back and forth does not lose what was
        // typed.
        page->onSelectExtraction("Sans champ");
        QVERIFY(!page->libreControllers[0]->isVisible());
        QCOMPARE(page->libreControllers[0]->text(), "Laval");
    }

    void datePickers()
    {
        open();
        page->dateFin = QDate(2026, 3, 20);
        page->dateDebut = QDate(2026, 3, 10);
        // The picker is bounded to 2000-01-01 through 2101-01-01.
        page->showPickerDateDeb();
        auto pickers = openLayers<DatePickerDialog>(window);
        QCOMPARE(pickers.size(), 1);
        QCOMPARE(pickers.first()->helpText(), "Date début");
        QCOMPARE(pickers.first()->calendar()->selectedDate(), QDate(2026, 3, 20));
        QCOMPARE(pickers.first()->calendar()->minimumDate(), QDate(2000, 1, 1));
        QCOMPARE(pickers.first()->calendar()->maximumDate(), QDate(2101, 1, 1));
        pickers.first()->calendar()->setSelectedDate(QDate(2026, 3, 25));
        pickers.first()->accept();
        // Choosing a start date after the end date (25 after 20) moves the end date along with it.
        QTRY_COMPARE(page->dateDebutController->text(), "2026-03-25");
        QCOMPARE(page->dateFinController->text(), "2026-03-25");
        QTRY_VERIFY(openLayers<DatePickerDialog>(window).isEmpty());
        page->showPickerDateFin();
        pickers = openLayers<DatePickerDialog>(window);
        QCOMPARE(pickers.first()->helpText(), "Date fin");
        pickers.first()->calendar()->setSelectedDate(QDate(2026, 3, 1));
        pickers.first()->accept();
        QTRY_COMPARE(page->dateFinController->text(), "2026-03-01");
        // In the same way, choosing an end date before the start date (1 before 25) pulls the
        // start date back to it.
        QCOMPARE(page->dateDebutController->text(), "2026-03-01");
    }

    void output_data()
    {
        QTest::addColumn<OsKind>("kind");
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<bool>("opened");
        // row holds the expected line in the file's byte encoding for that OS, and opened tells
        // whether the file is handed to the handoff or only announced in a toast.
        QTest::newRow("Linux: Windows-1252, opened") << OsKind::Linux << QByteArray("7;\xC9milie C\xF4t\xE9;") << true;
        QTest::newRow("Windows: Windows-1252, not opened")
            << OsKind::Windows << QByteArray("7;\xC9milie C\xF4t\xE9;") << false;
        QTest::newRow("macOS: UTF-8, opened") << OsKind::MacOS << QByteArray("7;\xC3\x89milie C\xC3\xB4t\xC3\xA9;")
                                              << true;
    }

    void output()
    {
        QFETCH(OsKind, kind);
        QFETCH(QByteArray, row);
        QFETCH(bool, opened);
        setOsKindForTesting(kind);
        fake->reply("getStatsCaseHoraireV1.php",
                    revenusJson({revenu("Zoé", "2026-03-02", "")}));
        open();
        // Selecting "Marc" must post his id "12", taken from the ids list passed to open().
        page->onSelectToiletteur("Marc");
        page->dateDebut = QDate(2026, 3, 1);
        page->dateFin = QDate(2026, 3, 31);
        page->findChild<QAbstractButton *>("exportIconButton")->click();
        // The busy flag is set synchronously on the press, before any reply arrives.
        QVERIFY(page->isBusy);
        QTRY_COMPARE(fake->count("getStatsCaseHoraireV1.php"), 1);
        QCOMPARE(fake->last("getStatsCaseHoraireV1.php").fields,
                 FormFields({{"license", kLicense}, {"dateDebut", "2026-03-01"}, {"dateFin", "2026-03-31"},
                             {"idToiletteur", "12"}}));
        waitIdle();
        const QString path = documentsFile("Revenu-Service.csv");
        QTRY_VERIFY(QFile::exists(path));
        const QByteArray bytes = fileBytes(path);
        QVERIFY2(bytes.contains("\n" + row), bytes.constData());
        // The total line sums the single row's amounts, as derived in the comment on revenu().
        QVERIFY(bytes.endsWith(";;;;;TOTAL:;50.00;4.99;2.50;57.49"));
        QCOMPARE(page->csvText.toUtf8().endsWith("57.49"), true);
        if (opened) {
            QCOMPARE(handoff->launched.size(), 1);
            QCOMPARE(handoff->launched.first(), QUrl::fromLocalFile(path));
        } else {
            QVERIFY(handoff->launched.isEmpty());
            // On Windows the file is not opened: the toast shows its path with native separators.
            QCOMPARE(toast(), "Fichier enregistré : " + QDir::toNativeSeparators(path));
        }
    }

    // The phones ask; sharing writes the file and hands it over with the
    // subject and the help text.
    void phonesShareOrOpen()
    {
        // On Android the page asks with an alert whether to share the file.
        setOsKindForTesting(OsKind::Android);
        fake->reply("searchClient.php", jsonOf(QList<ClientInfo>{ClientInfo::empty()}));
        open();
        page->onSelectExtraction("Liste clients");
        page->extractToFile();
        QTRY_VERIFY(alert());
        QCOMPARE(alertText("alertTitle"), "Extraction terminée");
        // The client list is fetched with an empty search, which asks for every client.
        QCOMPARE(fake->last("searchClient.php").fields, FormFields({{"license", kLicense}, {"search", ""}}));
        findButton(alert(), "Partager le fichier")->click();
        QTRY_COMPARE(handoff->shared.size(), 1);
        QCOMPARE(handoff->shared.first().path, documentsFile("Liste-clients.csv"));
        QCOMPARE(handoff->shared.first().subject, "Export CSV (Excel) Liste clients");
        QCOMPARE(handoff->shared.first().text, Langue::exportCSVBody());
        // The file's header bytes are in the single-byte encoding expected on this platform, not
        // UTF-8.
        QVERIFY(fileBytes(documentsFile("Liste-clients.csv")).startsWith("NOM;PR\xC9NOM;actif;"));
    }

    void expensesPosted()
    {
        fake->reply("getStatsDepense.php", "[]");
        open();
        page->onSelectExtraction("Calcul dépenses");
        page->dateDebut = QDate(2026, 1, 1);
        page->dateFin = QDate(2026, 1, 31);
        page->extractToFile();
        QTRY_VERIFY(QFile::exists(documentsFile("Calcul-dépenses.csv")));
        QCOMPARE(fake->last("getStatsDepense.php").fields,
                 FormFields({{"license", kLicense}, {"dateDebut", "2026-01-01"}, {"dateFin", "2026-01-31"}}));
    }

    void failedRuns_data()
    {
        QTest::addColumn<QString>("extraction");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("file");
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<QString>("message");
        const QString noReply = "Export impossible : aucune réponse";
        const QString unreadable = "Export impossible : réponse illisible";
        // A 500 status and a JSON object instead of an array both count as an unreadable reply,
        // while a dropped connection counts as no reply.
        const FakeAnswer errorStatus = FakeAnswer::text("<html>erreur</html>", 500);
        const FakeAnswer notAnArray = FakeAnswer::text("{\"erreur\": \"base\"}");
        const struct
        {
            const char *name;
            QString extraction;
            QString endpoint;
            QString file;
        } builtIns[] = {
            {"revenue", "Revenu-Service", "getStatsCaseHoraireV1.php", "Revenu-Service.csv"},
            {"clients", "Liste clients", "searchClient.php", "Liste-clients.csv"},
            {"expenses", "Calcul dépenses", "getStatsDepense.php", "Calcul-dépenses.csv"},
            {"mileage", "Calcul Kilométrage", "getStatsCaseHoraireRevenus.php", "Calcul-Kilométrage.csv"},
        };
        // Each built-in extraction gets the three transport failures, and each must leave no file
        // behind.
        for (const auto &b : builtIns) {
            QTest::addRow("%s, no reply", b.name) << b.extraction << b.endpoint << b.file << FakeAnswer::dropped()
                                                  << noReply;
            QTest::addRow("%s, error status", b.name) << b.extraction << b.endpoint << b.file << errorStatus
                                                      << unreadable;
            QTest::addRow("%s, unreadable reply", b.name) << b.extraction << b.endpoint << b.file << notAnArray
                                                          << unreadable;
        }
        // An amount no salon stores stops the file; the alert names the
        // record to mend.
        const auto revenue = [](const char *key, const char *value) {
            // The malformed record comes second, after a good one for Marc, so the alert must name
            // the bad record itself: its date, client and animal make up rdv.
            QJsonObject object = revenu("Zoé", "2026-03-02", "").toJson();
            object[QString::fromLatin1(key)] = QString::fromLatin1(value);
            const QJsonArray records{revenu("Marc", "2026-03-01", "").toJson(), object};
            return FakeAnswer::text(QString::fromUtf8(QJsonDocument(records).toJson()));
        };
        const QString rdv = " (RDV du 2026-03-02, Zoé Dupré, Filou)";
        QTest::newRow("revenue, price text") << "Revenu-Service" << "getStatsCaseHoraireV1.php"
                                             << "Revenu-Service.csv" << revenue("prixFinal", "abc")
                                             << "Export impossible : montant illisible" + rdv;
        QTest::newRow("revenue, price 1e308") << "Revenu-Service" << "getStatsCaseHoraireV1.php"
                                              << "Revenu-Service.csv" << revenue("prixFinal", "1e308")
                                              << "Export impossible : montant illisible" + rdv;
        QTest::newRow("revenue, rate 1e13") << "Revenu-Service" << "getStatsCaseHoraireV1.php"
                                            << "Revenu-Service.csv" << revenue("tauxTVQ", "1e13")
                                            << "Export impossible : taux de taxes illisible" + rdv;
        QTest::newRow("revenue, one rate negative") << "Revenu-Service" << "getStatsCaseHoraireV1.php"
                                                    << "Revenu-Service.csv" << revenue("tauxTPS", "-0.05")
                                                    << "Export impossible : taux de taxes illisible" + rdv;
        const auto expense = [](const char *key, const char *value) {
            QJsonObject object{{"refNum", "F-2291"}, {"dateDepense", "2026-03-02"}, {"descDepense", "Essence"},
                               {"retourDomicile", "0"}, {"km", "12.50"}, {"montantDepense", "20.00"},
                               {"montantTvq", "1.99"}, {"montantTps", "1.00"}, {"montantTotal", "22.99"},
                               {"image1", ""}, {"image2", ""}};
            // records copies object before the change, so records + object holds the good expense
            // followed by the altered one; a null value removes the key instead.
            const QJsonArray records{object};
            if (value)
                object[QString::fromLatin1(key)] = QString::fromLatin1(value);
            else
                object.remove(QString::fromLatin1(key));
            return FakeAnswer::text(QString::fromUtf8(QJsonDocument(records + object).toJson()));
        };
        const QString depense = "de la dépense F-2291 du 2026-03-02)";
        QTest::newRow("expenses, NaN") << "Calcul dépenses" << "getStatsDepense.php" << "Calcul-dépenses.csv"
                                       << expense("montantDepense", "NaN")
                                       << "Export impossible : montant illisible (Montant " + depense;
        QTest::newRow("expenses, Infinity") << "Calcul dépenses" << "getStatsDepense.php" << "Calcul-dépenses.csv"
                                            << expense("montantTotal", "Infinity")
                                            << "Export impossible : montant illisible (Montant total " + depense;
        QTest::newRow("expenses, 1e308") << "Calcul dépenses" << "getStatsDepense.php" << "Calcul-dépenses.csv"
                                         << expense("montantTvq", "1e308")
                                         << "Export impossible : montant illisible (TVQ " + depense;
        QTest::newRow("expenses, inf") << "Calcul dépenses" << "getStatsDepense.php" << "Calcul-dépenses.csv"
                                       << expense("montantTps", "inf")
                                       << "Export impossible : montant illisible (TPS " + depense;
        // An absent amount is reported like an unreadable one.
        QTest::newRow("expenses, amount absent") << "Calcul dépenses" << "getStatsDepense.php"
                                                 << "Calcul-dépenses.csv" << expense("montantDepense", nullptr)
                                                 << "Export impossible : montant illisible (Montant " + depense;
        // Distances have their own message, which names only the expense reference and its date.
        QTest::newRow("expenses, km 1e13") << "Calcul dépenses" << "getStatsDepense.php" << "Calcul-dépenses.csv"
                                           << expense("km", "1e13")
                                           << "Export impossible : distance illisible (dépense F-2291 du 2026-03-02)";
        // A saved query's reply is written as it comes, error texts included:
        // only no reply at all loses it.
        QTest::newRow("saved query, no reply") << "Sans champ" << "getStatsCustom.php" << "Sans-champ.csv"
                                               << FakeAnswer::dropped() << noReply;
    }

    void failedRuns()
    {
        QFETCH(QString, extraction);
        QFETCH(QString, endpoint);
        QFETCH(QString, file);
        QFETCH(FakeAnswer, answer);
        QFETCH(QString, message);
        // A maps key is set, so the mileage rows fail on the server reply and not on the
        // missing-key check.
        useMaps("cle");
        fake->reply(endpoint, answer);
        open();
        QTRY_COMPARE(page->listExtraction.size(), 6);
        page->onSelectExtraction(extraction);
        page->extractToFile();
        // Waits for the single request, then expects the alert and no retry.
        QTRY_COMPARE_WITH_TIMEOUT(fake->count(endpoint), 1, 20000);
        expectFailureAlert(message);
        QVERIFY(!page->isBusy);
        // The overlay and the busy flag must both be cleared, or the page would stay locked after
        // a failure.
        QVERIFY(!page->findChild<BusyOverlay *>("exportBusyOverlay")->isBusy());
        QVERIFY(!QFile::exists(documentsFile(file)));
        QVERIFY(handoff->launched.isEmpty());
        // A failed appointments request must never go on to ask the distance service.
        QCOMPARE(fake->count(mapsPath), 0);
    }

    void pressesIgnoredWhileBusy()
    {
        // The 300 ms delay keeps the page busy while two more presses arrive, one of them through
        // the text export button.
        fake->replyLate("getStatsCaseHoraireV1.php", 300, "[]");
        open();
        page->extractToFile();
        page->extractToFile();
        page->findChild<QAbstractButton *>("exportTextButton")->click();
        waitIdle();
        QTRY_COMPARE(handoff->launched.size(), 1);
        // Only the first press sends a request and opens a file; the later presses are ignored.
        QCOMPARE(fake->count("getStatsCaseHoraireV1.php"), 1);
    }

    void failedWriteNamesTheFile()
    {
        fake->reply("getStatsCaseHoraireV1.php", "[]");
        const QString path = documentsFile("Revenu-Service.csv");
        // A directory created at the CSV's path makes the write fail; the alert must name that
        // path.
        QVERIFY(QDir().mkpath(path));
        open();
        page->extractToFile();
        expectFailureAlert("Le fichier n'a pas pu être écrit : " + QDir::toNativeSeparators(path));
        QVERIFY(handoff->launched.isEmpty());
        // Removed here because cleanup's re-creation of the folder happens only in init.
        QDir(path).removeRecursively();
    }

    void savedQuery()
    {
        // A saved query's reply is raw CSV text, written under the query's header line.
        fake->reply("getStatsCustom.php", "Zoé;12.00\n");
        open();
        QTRY_COMPARE(page->listExtraction.size(), 6);
        page->onSelectExtraction("Ventes d'avril");
        page->dateDebut = QDate(2026, 4, 1);
        page->libreControllers[0]->setText("Laval");
        page->libreControllers[1]->setText("10.5");
        page->extractToFile();
        QTRY_VERIFY(QFile::exists(documentsFile("Ventes-davril.csv")));
        // Substitution trace: @param1 becomes "1001", the default "Tous" groomer; '@param2'
        // becomes the start date 2026-04-01; '@param4' becomes the "Ville" field, Laval; @param5
        // becomes the "Minimum" field, 10.5. The quotes come from the stored SQL.
        QCOMPARE(fake->last("getStatsCustom.php").fields,
                 FormFields({{"license", kLicense},
                             {"custom", "SELECT c, t FROM v WHERE g = 1001 AND d >= '2026-04-01' "
                                        "AND ville = 'Laval' AND n > 10.5"}}));
        // The file name drops the apostrophe and turns the space into a hyphen, and the text is
        // written in the single-byte encoding.
        QCOMPARE(fileBytes(documentsFile("Ventes-davril.csv")), QByteArray("CLIENT;TOTAL\nZo\xE9;12.00\n"));
    }

    // Runs that cannot start send nothing: no maps key for the mileage
    // (not even the appointments' request), or an extraction that names no
    // saved query any more.
    void stoppedBeforeAnyRequest_data()
    {
        QTest::addColumn<QString>("mapsKey");
        QTest::addColumn<QString>("extraction");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("mileage without maps key")
            << QString() << "Calcul Kilométrage" << "getStatsCaseHoraireRevenus.php" << "Calcul-Kilométrage.csv"
            << "Calcul du kilométrage indisponible : aucune clé configurée";
        // "Requête supprimée" is not in the list, so selecting it leaves an extraction that
        // matches no saved query.
        QTest::newRow("saved query gone") << "cle" << "Requête supprimée" << "getStatsCustom.php"
                                          << "Requête-supprimée.csv" << "Export impossible : requête introuvable";
    }

    void stoppedBeforeAnyRequest()
    {
        QFETCH(QString, mapsKey);
        QFETCH(QString, extraction);
        QFETCH(QString, endpoint);
        QFETCH(QString, file);
        QFETCH(QString, message);
        useMaps(mapsKey);
        open();
        QTRY_COMPARE(page->listExtraction.size(), 6);
        page->onSelectExtraction(extraction);
        page->extractToFile();
        expectFailureAlert(message);
        QVERIFY(!page->isBusy);
        // Waits so that any request the page might send would be counted before the checks.
        QTest::qWait(50);
        QCOMPARE(fake->count(endpoint), 0);
        QCOMPARE(fake->count(mapsPath), 0);
        QVERIFY(!QFile::exists(documentsFile(file)));
    }

    void savedQueryRefusesTypedSql_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        // "Ville" sits inside quotes in the SQL, so quotes, semicolons and comment marks are
        // refused.
        QTest::newRow("quote") << 0 << "l'Île" << "Ville";
        QTest::newRow("semicolon") << 0 << "a;b" << "Ville";
        QTest::newRow("comment") << 0 << "a--" << "Ville";
        // "Minimum" sits unquoted in the SQL, so its text must be a number.
        QTest::newRow("word where a number goes") << 1 << "1 OR 1" << "Minimum";
    }

    void savedQueryRefusesTypedSql()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, label);
        open();
        QTRY_COMPARE(page->listExtraction.size(), 6);
        page->onSelectExtraction("Ventes d'avril");
        // Both fields are first set to accepted values, so only the field under test can be
        // refused.
        page->libreControllers[0]->setText("Laval");
        page->libreControllers[1]->setText("1");
        page->libreControllers[field]->setText(text);
        page->extractToFile();
        // It stays until "OK", not a toast gone within a second.
        QVERIFY(alert());
        QCOMPARE(alertText("alertMessage"), "Valeur refusée : " + label);
        QCOMPARE(toast(), QString());
        QVERIFY(!page->isBusy);
        QTest::qWait(50);
        QCOMPARE(fake->count("getStatsCustom.php"), 0);
        findButton(alert(), "OK")->click();
        QTRY_VERIFY(!alert());
    }

    void mileageWithoutHomeAddress()
    {
        open(salon(QString()));
        page->onSelectExtraction("Calcul Kilométrage");
        page->extractToFile();
        QVERIFY(alert());
        QCOMPARE(alertText("alertTitle"), "Adresse invalide pour:");
        QCOMPARE(alertText("alertMessage"), "\nVotre adresse initiale dans les paramètres");
        // Escape must not dismiss this alert; only its "fermer" button does.
        QTest::keyClick(alert(), Qt::Key_Escape);
        QVERIFY(alert());
        findButton(alert(), "fermer")->click();
        QTRY_VERIFY(!alert());
        QCOMPARE(fake->count("getStatsCaseHoraireRevenus.php"), 0);
    }

    void mileageTour()
    {
        useMaps("cle");
        fake->reply("getStatsCaseHoraireRevenus.php",
                    jsonOf(QList<CaseHoraire>{revenu("Zoé", "2026-03-02", "2 rue B")}));
        // Each leg's distance depends on its origin: from "1 rue du Salon" it is 4500 m, shown as
        // 4.5, and the return leg from "2 rue B" is 4600 m, shown as 4.6. Together they give the
        // total 9.10.
        fake->replyWith(mapsPath, [](const FakeRequest &request) {
            const QString origin = request.queryItem("origins");
            const QString destination = request.queryItem("destinations");
            return FakeAnswer::text(cannedDistanceReply(origin + ", QC", destination + ", QC",
                                                        origin.startsWith("1") ? 4500 : 4600));
        });
        open();
        page->onSelectExtraction("Calcul Kilométrage");
        page->extractToFile();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(documentsFile("Calcul-Kilométrage.csv")), 20000);
        // With no changes, the run posts today's dates and the "Tous" id "1001".
        QCOMPARE(fake->last("getStatsCaseHoraireRevenus.php").fields,
                 FormFields({{"license", kLicense}, {"dateDebut", QDate::currentDate().toString("yyyy-MM-dd")},
                             {"dateFin", QDate::currentDate().toString("yyyy-MM-dd")}, {"idToiletteur", "1001"}}));
        // Each appointment yields an outbound row and a "Retour" row back to the salon, and the
        // file ends with the km total.
        QCOMPARE(fileBytes(documentsFile("Calcul-Kilométrage.csv")),
                 QString("TOILETTEUR;DATE;CLIENT;ANIMAL;Départ;Destination;KM\n"
                         "Émilie Côté;2026-03-02;Zoé Dupré;Filou;1 rue du Salon, QC;2 rue B, QC;4.5\n"
                         "Émilie Côté;2026-03-02;Retour ;;2 rue B, QC;1 rue du Salon, QC;4.6\n"
                         ";;;;;TOTAL KM:;9.10")
                     .toLatin1());
        QVERIFY(!page->isBusy);
    }

    void mileageAddressesNotPlaced()
    {
        useMaps("cle");
        fake->reply("getStatsCaseHoraireRevenus.php",
                    jsonOf(QList<CaseHoraire>{revenu("Zoé", "2026-03-02", "introuvable")}));
        fake->replyWith(mapsPath, [](const FakeRequest &request) {
            // Neither address is found, so the alert must list both legs: the client's name for
            // the outbound leg and "Retour " for the way back.
            return FakeAnswer::text(cannedNotFoundReply(request.queryItem("origins"), QString()));
        });
        open();
        page->onSelectExtraction("Calcul Kilométrage");
        page->extractToFile();
        QTRY_VERIFY_WITH_TIMEOUT(alert(), 20000);
        QCOMPARE(alertText("alertTitle"), "Adresse invalide pour:");
        QCOMPARE(alertText("alertMessage"), "\nZoé Dupré\nRetour ");
        QVERIFY(!page->isBusy);
        QVERIFY(!QFile::exists(documentsFile("Calcul-Kilométrage.csv")));
    }

    // Every unreadable reply, a distance past a day's driving among them.
    void mileageWithoutDistanceStops_data() { unreadableDistanceRows("1 rue du Salon", "2 rue B"); }

    void mileageWithoutDistanceStops()
    {
        QFETCH(QString, reply);
        useMaps("cle");
        fake->reply("getStatsCaseHoraireRevenus.php",
                    jsonOf(QList<CaseHoraire>{revenu("Zoé", "2026-03-02", "2 rue B")}));
        fake->reply(mapsPath, reply);
        open();
        page->onSelectExtraction("Calcul Kilométrage");
        page->extractToFile();
        expectFailureAlert("Export impossible : réponse illisible du service de distances");
        QVERIFY(!page->isBusy);
        QVERIFY(!QFile::exists(documentsFile("Calcul-Kilométrage.csv")));
    }

    void factoryBuildsThePage()
    {
        // The factory path must hand the page the same lists, so "1001" is appended to a
        // single-groomer list.
        std::unique_ptr<Page> built(defaultPageFactory().exportPage(kLicense, {"11"}, {"Émilie"}, salon()));
        auto *exportPage = qobject_cast<ExportPage *>(built.get());
        QVERIFY(exportPage);
        QCOMPARE(exportPage->listIdToiletteur, QStringList({"11", "1001"}));
    }
};

BRINDEL_TEST_MAIN(TestExportPage)
#include "tst_exportpage.moc"
