#include "support/cannedappointment.h"
#include "support/fakewebservice.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "app/appwindow.h"
#include "app/pagefactory.h"
#include "app/pagestack.h"
#include "net/webservice.h"
#include "pages/appointment/casehorairepage.h"
#include "pages/appointment/extradialog.h"
#include "pages/appointment/soinsextratagswidget.h"
#include "platform/osinfo.h"
#include "util/alertdialog.h"
#include "util/busyoverlay.h"
#include "util/choicemenu.h"
#include "util/datetimepickerdialog.h"
#include "util/datetimesheetdialog.h"
#include "util/formfieldwidget.h"
#include "util/tabrowbar.h"
#include "util/toast.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString kLicense = u"CLE-1"_s;

ParamAppInfo salon()
{
    ParamAppInfo p = emptyRecord<ParamAppInfo>();
    p.tauxTPS = u"0.05"_s;
    p.tauxTVQ = u"0.09975"_s;
    p.afficherAdresse = u"1"_s;
    p.labelNote1 = u"Comportement"_s;
    p.labelNote2 = u"Santé"_s;
    p.labelNote3 = u"Coupe habituelle"_s;
    p.labelNote4 = u""_s;
    p.borderRed = u"Agressif"_s;
    return p;
}

SoinsExtraInfo extra(const QString &code, const QString &desc, const QString &montant, const QString &duree)
{
    SoinsExtraInfo e;
    e.idSoinsExtra = u"81"_s;
    e.idCaseHoraire = u"5001"_s;
    e.codeSoinsExtra = code;
    e.descSoinsExtra = desc;
    e.montantSoinsExtra = montant;
    e.dureeSoinsExtra = duree;
    return e;
}

ClientInfo client(const QString &id, const QString &prenom, const QString &nom)
{
    ClientInfo c = ClientInfo::empty();
    c.idClient = id;
    c.prenomClient = prenom;
    c.nomClient = nom;
    c.telCell = u"5145559999"_s;
    c.note = u"Ponctuel"_s;
    c.note4 = u"Paie comptant"_s;
    return c;
}

AttenteInfo attente()
{
    AttenteInfo a;
    a.idAttente = u"12"_s;
    a.idClient = u"302"_s;
    a.nomAnimal = u"Pistache"_s;
    a.codeDisplay = u"BC"_s;
    return a;
}

SoinsInfo soins(const QString &code, const QString &desc, const QString &heures, const QString &tarif)
{
    SoinsInfo s;
    s.codeDisplay = code;
    s.descSoins = desc;
    s.soinsTempsExtra = heures;
    s.tarifExtra = tarif;
    s.tempsAbsolu = u"1"_s;
    s.tarifAbsolu = u"1"_s;
    return s;
}

struct Opening
{
    QString idCaseHoraire = u"0"_s;
    QString idAttente = u"0"_s;
    QString idClient;
    QString nomAnimal;
    QString codeSoins;
    QString idToiletteur = u"11"_s;
    QStringList noms{u"Émilie"_s, u"Mathieu"_s, u"Tous"_s};
    QStringList ids{u"11"_s, u"12"_s, u"1001"_s};
    QDateTime dateHeure = QDateTime(QDate(2024, 4, 2), QTime(14, 0));
    std::optional<ParamAppInfo> paramApp = salon();
};

using Posted = QPair<QString, FormFields>;

} // namespace

class TestCaseHorairePage : public QObject
{
    Q_OBJECT

    FakeWebService *fake = nullptr;
    AppWindow *window = nullptr;
    CaseHorairePage *page = nullptr;
    QObject *listener = nullptr;
    QList<Posted> posted;
    std::optional<std::optional<QString>> result;

    void answerEverything()
    {
        fake->reply(u"getCaseHoraireByIdV2.php"_s, jsonOf(QList<CaseHoraire>{cannedAppointment()}));
        fake->reply(u"getRace.php"_s, u"[]"_s);
        fake->reply(u"searchClient.php"_s,
                    jsonOf(QList<ClientInfo>{client(u"301"_s, u"Julie"_s, u"Roy"_s),
                                             client(u"302"_s, u"Marc"_s, u"Côté"_s)}));
        fake->reply(u"getClientById.php"_s, jsonOf(QList<ClientInfo>{client(u"301"_s, u"Julie"_s, u"Roy"_s)}));
        fake->reply(u"getAttenteByIdV1.php"_s, jsonOf(QList<AttenteInfo>{attente()}));
        fake->reply(u"getSoinsExtra.php"_s,
                    jsonOf(QList<SoinsExtraInfo>{extra(u"+"_s, u"Griffes"_s, u"10.00"_s, u"15"_s),
                                                 extra(u"D"_s, u"Dents"_s, u"12.00"_s, u"10"_s)}));
    }

    void open(const Opening &o = Opening())
    {
        window = new AppWindow;
        window->resize(900, 1100);
        auto *base = new Page;
        window->pageStack()->push(base);
        page = new CaseHorairePage(o.idCaseHoraire, {}, o.noms, o.ids, o.idToiletteur, u"11"_s, kLicense,
                                   o.dateHeure, o.paramApp, o.idAttente, o.idClient, o.nomAnimal, o.codeSoins);
        base->openPage(page, [this](const std::optional<QString> &r) { result = r; });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    void openExisting()
    {
        Opening o;
        o.idCaseHoraire = u"5001"_s;
        open(o);
        QTRY_COMPARE(page->soinsExtras.count(), 2);
        QVERIFY(!page->isLoading);
    }

    QStringList endpoints() const
    {
        QStringList names;
        for (const Posted &p : posted)
            names << p.first;
        return names;
    }

    // Types into a field, as the user does.
    static void typeInto(FormFieldWidget *field, const QString &text)
    {
        field->editor()->setFocus(Qt::MouseFocusReason);
        if (QLineEdit *line = field->lineEdit()) {
            line->selectAll();
            line->insert(text);
        } else {
            field->textEdit()->selectAll();
            field->textEdit()->insertPlainText(text);
        }
    }

    void leave(FormFieldWidget *field)
    {
        field->editor()->setFocus(Qt::MouseFocusReason);
        QVERIFY(field->editor()->hasFocus());
        page->noteRDVController->editor()->setFocus(Qt::TabFocusReason);
        QVERIFY(!field->editor()->hasFocus());
    }

    QString toast() const
    {
        return ToastView::current() ? ToastView::current()->message() : QString();
    }

    AlertDialog *alert() const
    {
        const auto alerts = openLayers<AlertDialog>(window);
        return alerts.isEmpty() ? nullptr : alerts.last();
    }

    QString alertTitle() const
    {
        AlertDialog *dialog = alert();
        QLabel *title = dialog ? dialog->findChild<QLabel *>(u"alertTitle"_s) : nullptr;
        return title ? title->text() : QString();
    }

    // With BRINDEL_SHOTS set to a folder, the window is saved there as PNG.
    void shot(const QString &name)
    {
        const QString folder = qEnvironmentVariable("BRINDEL_SHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        // Past the dialogs' opening slide.
        QTest::qWait(300);
        window->grab().save(folder + u'/' + name + u".png"_s);
    }

    ExtraDialog *openExtra(int position)
    {
        page->extraTags()->chips().at(position)->click();
        return page->extraDialog();
    }

private slots:
    void init()
    {
        fake = new FakeWebService;
        QVERIFY(fake->isListening());
        answerEverything();
        posted.clear();
        result.reset();
        listener = new QObject;
        connect(&webService(), &WebService::requestPosted, listener,
                [this](const QString &endpoint, const FormFields &fields) { posted.append({endpoint, fields}); });
    }

    void cleanup()
    {
        ToastView::dismiss();
        delete window;
        window = nullptr;
        page = nullptr;
        delete listener;
        delete fake;
        fake = nullptr;
        resetOsKindForTesting();
    }

    // ---- opening and loading

    void theApplicationsFactoryBuildsTheEditor()
    {
        std::unique_ptr<Page> built(pageFactory().caseHorairePage(
            u"5001"_s, {client(u"301"_s, u"Julie"_s, u"Roy"_s)}, {u"Émilie"_s, u"Tous"_s}, {u"11"_s, u"1001"_s},
            u"11"_s, u"12"_s, kLicense, QDateTime(QDate(2024, 4, 2), QTime(14, 0)), salon(), u"0"_s, u"301"_s,
            u"Rex"_s, u"B"_s));
        auto *editor = qobject_cast<CaseHorairePage *>(built.get());
        QVERIFY(editor);
        QCOMPARE(editor->arguments.idCaseHoraire, u"5001"_s);
        QCOMPARE(editor->arguments.idToiletteurDefaut, u"12"_s);
        QCOMPARE(editor->arguments.codeSoins, u"B"_s);
        QCOMPARE(editor->license, kLicense);
        QCOMPARE(editor->listClient.size(), 1);
        QCOMPARE(editor->listNomToiletteur, QStringList{u"Émilie"_s});
    }

    void loadsPerCase_data()
    {
        QTest::addColumn<QString>("idCaseHoraire");
        QTest::addColumn<QString>("idAttente");
        QTest::addColumn<QString>("idClient");
        QTest::addColumn<QString>("codeSoins");
        QTest::addColumn<QList<Posted>>("expected");
        const Posted race{u"getRace.php"_s, {{u"license"_s, kLicense}}};
        const Posted clients{u"searchClient.php"_s, {{u"license"_s, kLicense}, {u"search"_s, u""_s}}};
        const Posted caseHoraire{u"getCaseHoraireByIdV2.php"_s,
                                 {{u"license"_s, kLicense}, {u"idCaseHoraire"_s, u"5001"_s}}};
        const Posted extras{u"getSoinsExtra.php"_s, {{u"license"_s, kLicense}, {u"idCaseHoraire"_s, u"5001"_s}}};
        const Posted entry{u"getAttenteByIdV1.php"_s, {{u"license"_s, kLicense}, {u"idAttente"_s, u"12"_s}}};
        const Posted client{u"getClientById.php"_s, {{u"license"_s, kLicense}, {u"idClient"_s, u"301"_s}}};
        QTest::newRow("new") << "0" << "0" << "" << "" << QList<Posted>{clients, race};
        QTest::newRow("existing") << "5001" << "0" << "" << "" << QList<Posted>{caseHoraire, race, extras};
        QTest::newRow("existing, from the waiting list")
            << "5001" << "12" << "" << "" << QList<Posted>{entry, caseHoraire, race, extras};
        QTest::newRow("waiting-list booking") << "0" << "12" << "" << "" << QList<Posted>{entry, race, clients};
        QTest::newRow("client in hand") << "0" << "0" << "301" << "B" << QList<Posted>{client, race, clients};
        QTest::newRow("client in hand without a code") << "0" << "0" << "301" << "" << QList<Posted>{clients, race};
    }
    void loadsPerCase()
    {
        QFETCH(QString, idCaseHoraire);
        QFETCH(QString, idAttente);
        QFETCH(QString, idClient);
        QFETCH(QString, codeSoins);
        QFETCH(QList<Posted>, expected);
        Opening o;
        o.idCaseHoraire = idCaseHoraire;
        o.idAttente = idAttente;
        o.idClient = idClient;
        o.nomAnimal = idClient.isEmpty() ? QString() : u"Rex"_s;
        o.codeSoins = codeSoins;
        open(o);
        QTRY_COMPARE(posted.size(), expected.size());
        QTRY_VERIFY(!page->isLoading);
        QTRY_COMPARE(fake->count(), int(expected.size()));
        QCOMPARE(posted, expected);
    }

    void existingAppointmentFillsTheForm()
    {
        openExisting();
        QCOMPARE(page->nomToiletteur, u"Mathieu"_s);
        QCOMPARE(page->titleLabel()->text(), u"Mathieu"_s);
        QCOMPARE(page->prenomClientController->text(), u"Julie"_s);
        QCOMPARE(page->nomClientController->text(), u"Roy"_s);
        QCOMPARE(page->telCellController->text(), u"5145551234"_s);
        QCOMPARE(page->telMaisonController->text(), u"4505550000"_s);
        QCOMPARE(page->adresseDepController->text(), u"12, rue des Érables"_s);
        QCOMPARE(page->courrielController->text(), u"julie@exemple.ca"_s);
        QCOMPARE(page->noteClientController->text(), u"Mord parfois"_s);
        QCOMPARE(page->noteClient2Controller->text(), u"Allergique"_s);
        QCOMPARE(page->nomAnimalController->text(), u"Rex"_s);
        QCOMPARE(page->codeSoinsController->text(), u"B"_s);
        QCOMPARE(page->prixFinalController->text(), u"55.00"_s);
        QCOMPARE(page->prixAvTxController->text(), u"63.24"_s);
        QCOMPARE(page->tarifExtraController->text(), u"5.00"_s);
        QCOMPARE(page->tempsExtraController->text(), u"15"_s);
        QCOMPARE(page->dateHeureController->text(), u"2024-03-15 09:30"_s);
        QCOMPARE(page->dureeController->text(), u"90"_s);
        QCOMPARE(page->noteRDVController->text(), u"Museler"_s);
        QCOMPARE(page->idClient, u"301"_s);
        QCOMPARE(page->borderColor, u"#ffffff"_s);
        QCOMPARE(page->extraTags()->labels(), (QStringList{u"Griffes"_s, u"Dents"_s}));
        QCOMPARE(page->getSoinsExtraInfoString(), u"+;Griffes;10.00;15~D;Dents;12.00;10~"_s);
        QCOMPARE(page->titreClientController->text(), u" INFO CLIENT"_s);
        QCOMPARE(page->titreAnimalController->text(), u" INFO ANIMAL"_s);
        QVERIFY(!page->isModified);
        QVERIFY(!page->busyOverlay()->isBusy());
        QCOMPARE(page->tauxTPS, u"0.05"_s);
        shot(u"existing"_s);
    }

    void newAppointmentOpensOnTheSlot()
    {
        open();
        QTRY_COMPARE(posted.size(), 2);
        QCOMPARE(page->dateHeureController->text(), u"2024-04-02 14:00"_s);
        QCOMPARE(page->nomToiletteur, u"Émilie"_s);
        QCOMPARE(page->tarifExtraController->text(), u"0.00"_s);
        QCOMPARE(page->tempsExtraController->text(), u"0"_s);
        QCOMPARE(page->idClient, u"0"_s);
        QVERIFY(page->isNouveauClient);
        QTRY_COMPARE(page->listClient.size(), 2);
        QVERIFY(!page->isLoading);
        QVERIFY(!page->isModified);
        shot(u"new"_s);
    }

    void noSlotLeavesTheDateEmpty()
    {
        Opening o;
        o.dateHeure = QDateTime();
        open(o);
        QCOMPARE(page->dateHeureController->text(), QString());
    }

    void unknownIdGoesOnAsANewAppointment()
    {
        fake->reply(u"getCaseHoraireByIdV2.php"_s, u"[]"_s);
        Opening o;
        o.idCaseHoraire = u"5999"_s;
        open(o);
        QTRY_VERIFY(endpoints().contains(u"searchClient.php"_s));
        QTRY_VERIFY(!page->isLoading);
        QCOMPARE(page->idCaseHoraire, u"0"_s);
        QVERIFY(!endpoints().contains(u"getSoinsExtra.php"_s));
        QCOMPARE(page->prenomClientController->text(), QString());
        QCOMPARE(page->codeSoinsController->text(), QString());
        QCOMPARE(page->dateHeureController->text(), u"2024-04-02 14:00"_s);
        QVERIFY(page->clientSearch()->isVisible());
        QTRY_COMPARE(page->listClient.size(), 2);
    }

    void waitingListBookingMovesToTheSlot()
    {
        Opening o;
        o.idCaseHoraire = u"5001"_s;
        o.idAttente = u"12"_s;
        open(o);
        QTRY_COMPARE(page->soinsExtras.count(), 2);
        QCOMPARE(page->dateHeureController->text(), u"2024-04-02 14:00"_s);
        QCOMPARE(page->dureeController->text(), u"90"_s);
        QVERIFY(page->attenteInfo.has_value());
    }

    void waitingListEntryNotFound()
    {
        fake->reply(u"getAttenteByIdV1.php"_s, u"[]"_s);
        Opening o;
        o.idAttente = u"12"_s;
        open(o);
        QTRY_VERIFY(endpoints().contains(u"searchClient.php"_s));
        QTRY_COMPARE(page->idAttente, u"0"_s);
        QTRY_VERIFY(!page->isLoading);
    }

    void waitingListBookingFillsTheEntrysClient()
    {
        Opening o;
        o.idAttente = u"12"_s;
        open(o);
        QTRY_COMPARE(page->idClient, u"302"_s);
        QCOMPARE(page->prenomClientController->text(), u"Marc"_s);
        QCOMPARE(page->titreClientController->text(), u" CLIENT TROUVÉ"_s);
        QCOMPARE(page->couleurClient, QColor(0x39, 0xC9, 0xBB));
        QTRY_VERIFY(!page->isLoading);
    }

    void clientInHandIsFilled()
    {
        Opening o;
        o.idClient = u"301"_s;
        o.nomAnimal = u"Rex"_s;
        o.codeSoins = u"B"_s;
        open(o);
        QTRY_COMPARE(page->titreClientController->text(), u" CLIENT TROUVÉ"_s);
        QCOMPARE(page->idClient, u"301"_s);
        QCOMPARE(page->prenomClientController->text(), u"Julie"_s);
        QCOMPARE(page->noteClientController->text(), u"Ponctuel"_s);
        QCOMPARE(page->noteClient4Controller->text(), u"Paie comptant"_s);
        QVERIFY(!page->isNouveauClient);
        QTRY_VERIFY(!page->isLoading);
        QVERIFY(!page->isModified);
    }

    void clientInHandNotFoundIsANewClient()
    {
        fake->reply(u"getClientById.php"_s, u"[]"_s);
        Opening o;
        o.idClient = u"399"_s;
        o.nomAnimal = u"Rex"_s;
        o.codeSoins = u"B"_s;
        open(o);
        QTRY_VERIFY(endpoints().contains(u"searchClient.php"_s));
        QTRY_VERIFY(!page->isLoading);
        QTRY_COMPARE(page->listClient.size(), 2);
        QCOMPARE(page->idClientDemande, QString());
        QCOMPARE(page->idClient, u"0"_s);
        QVERIFY(page->isNouveauClient);
    }

    void clientInHandWithoutACodeIsANewClient()
    {
        Opening o;
        o.idClient = u"301"_s;
        o.nomAnimal = u"Rex"_s;
        open(o);
        QTRY_COMPARE(page->listClient.size(), 2);
        QCOMPARE(page->titreClientController->text(), u" NOUVEAU CLIENT"_s);
        QVERIFY(page->isNouveauClient);
        QCOMPARE(page->couleurClient, QColor(0x80, 0x00, 0x80));
        QVERIFY(!page->isLoading);
    }

    // A failed load leaves the overlay down and what was typed in place.
    void failedLoadsClearTheOverlay_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("clientInHand");
        QTest::addColumn<bool>("modified");
        QTest::newRow("appointment, no reply") << "getCaseHoraireByIdV2.php" << -1 << "" << false << true;
        QTest::newRow("appointment, not JSON")
            << "getCaseHoraireByIdV2.php" << 200 << "<html>erreur</html>" << false << true;
        QTest::newRow("appointment, an object")
            << "getCaseHoraireByIdV2.php" << 500 << "{\"a\":\"1\"}" << false << true;
        QTest::newRow("client list refused") << "searchClient.php" << 500 << "[]" << true << true;
        QTest::newRow("client list, no reply") << "searchClient.php" << -1 << "" << true << true;
        // The client list still loads and starts a new client, which counts
        // as unchanged.
        QTest::newRow("client, not JSON") << "getClientById.php" << 200 << "erreur" << true << false;
    }
    void failedLoadsClearTheOverlay()
    {
        QFETCH(QString, endpoint);
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(bool, clientInHand);
        QFETCH(bool, modified);
        if (status < 0)
            fake->dropConnection(endpoint);
        else
            fake->reply(endpoint, status, reply);
        Opening o;
        if (clientInHand) {
            o.idClient = u"301"_s;
            o.nomAnimal = u"Rex"_s;
            o.codeSoins = u"B"_s;
        } else {
            o.idCaseHoraire = u"5001"_s;
        }
        open(o);
        // The Notes tab stays usable while the Infos tab loads.
        typeInto(page->noteClient3Controller, u"Tapé pendant le chargement"_s);
        // The overlay is up from the last load's post to its reply.
        QTRY_VERIFY(endpoints().contains(clientInHand ? u"searchClient.php"_s : endpoint));
        QTRY_VERIFY(!page->isLoading);
        QVERIFY(!page->busyOverlay()->isBusy());
        QCOMPARE(page->noteClient3Controller->text(), u"Tapé pendant le chargement"_s);
        QCOMPARE(page->isModified, modified);
    }

    void busyOverlayCoversTheInfosTabOnly()
    {
        // Held back for the test's life.
        fake->replyLate(u"getCaseHoraireByIdV2.php"_s, 60000, jsonOf(QList<CaseHoraire>{cannedAppointment()}));
        Opening o;
        o.idCaseHoraire = u"5001"_s;
        open(o);
        QVERIFY(page->isLoading);
        QVERIFY(page->busyOverlay()->isBusy());
        QCOMPARE(page->busyOverlay()->parentWidget(), page->infosTab());
        QCOMPARE(page->busyOverlay()->geometry(), page->infosTab()->rect());
    }

    // ---- groomers and the choosers

    void groomerListsLoseTous()
    {
        open();
        QCOMPARE(page->listNomToiletteur, (QStringList{u"Émilie"_s, u"Mathieu"_s}));
        QCOMPARE(page->listIdToiletteur, (QStringList{u"11"_s, u"12"_s}));
        QCOMPARE(page->titleLabel()->text(), u"Émilie"_s);
        QToolButton *menu = page->findChild<QToolButton *>(u"groomerMenuButton"_s);
        menu->click();
        const auto menus = openLayers<ChoiceMenu>(window);
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus.first()->entries().size(), 2);
        QVERIFY(menus.first()->choose(u"Mathieu"_s));
        QCOMPARE(page->nomToiletteur, u"Mathieu"_s);
        QCOMPARE(page->idToiletteur, u"12"_s);
        QCOMPARE(page->titleLabel()->text(), u"Mathieu"_s);
        // The groomer alone is no change to save.
        QVERIFY(!page->isModified);
    }

    void boardingListsStayWhole()
    {
        Opening o;
        o.noms = {u"Chenil"_s, u"Chatterie"_s};
        o.ids = {u"21"_s, u"22"_s};
        o.idToiletteur = u"22"_s;
        open(o);
        QCOMPARE(page->listNomToiletteur, o.noms);
        QCOMPARE(page->nomToiletteur, u"Chatterie"_s);
    }

    void groomerMissingFromTheListsKeepsItsId()
    {
        Opening o;
        o.idToiletteur = u"99"_s;
        open(o);
        QCOMPARE(page->nomToiletteur, QString());
        QCOMPARE(page->titleLabel()->text(), QString());
        QCOMPARE(page->idToiletteur, u"99"_s);
    }

    void preferredGroomerAndBorderMarkTheChange()
    {
        open();
        page->onSelectToiletteur(u"Mathieu"_s);
        QCOMPARE(page->toiletteurPrefController->text(), u"Mathieu"_s);
        QVERIFY(page->isModified);
        page->isModified = false;

        page->findChild<QToolButton *>(u"borderMenuButton"_s)->click();
        const auto menus = openLayers<ChoiceMenu>(window);
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus.first()->entries().size(), 8);
        QCOMPARE(menus.first()->entries().first()->text(), u"aucun"_s);
        QVERIFY(menus.first()->choose(u"Agressif"_s));
        QCOMPARE(page->borderColor, u"#e00e0e"_s);
        QVERIFY(page->isModified);
        QCOMPARE(page->borderSquare()->palette().color(QPalette::Window), QColor(0xe0, 0x0e, 0x0e));
    }

    void historyFilterTakesTheAnimalsId()
    {
        open();
        AnimalInfo rex = AnimalInfo::empty();
        rex.idAnimal = u"401"_s;
        rex.nomAnimal = u"Rex"_s;
        AnimalInfo nouveau = AnimalInfo::empty();
        nouveau.idAnimal = u"0"_s;
        page->listAnimal = {rex, nouveau};
        page->listNomAnimalFiltre = {u"Rex"_s, u"Tous"_s};
        page->onSelectAnimalFilter(u"Rex"_s);
        QCOMPARE(page->idAnimalFiltre, u"401"_s);
        page->isListCaseHoraireLoaded = true;
        page->onSelectAnimalFilter(u"Tous"_s);
        QCOMPARE(page->idAnimalFiltre, u"0"_s);
        QCOMPARE(page->nomAnimalFiltre, u"Tous"_s);
        QVERIFY(!page->isListCaseHoraireLoaded);
    }

    // ---- the form

    void newAndExistingPhoneRows()
    {
        open();
        QVERIFY(page->clientSearch()->isVisible());
        QCOMPARE(page->rechercheClientController->accessibleName(), u"Recherche client"_s);
        QCOMPARE(page->telCellController->label(), u"cellulaire"_s);
        QCOMPARE(visibleButtons(page->telMaisonController).size(), 1);
        QVERIFY(visibleButtons(page->telMaisonController).first()->accessibleName().contains(u"Effacer"_s));
        // Typing a phone of a new appointment looks a client up: no change yet.
        typeInto(page->telCellController, u"514"_s);
        QVERIFY(!page->isModified);
        page->telMaisonController->setText(u"4505550000"_s);
        visibleButtons(page->telMaisonController).first()->click();
        QCOMPARE(page->telMaisonController->text(), QString());
        QCOMPARE(page->telCellController->text(), QString());
        QCOMPARE(page->titreClientController->text(), u" NOUVEAU CLIENT"_s);
        delete window;
        window = nullptr;

        openExisting();
        QVERIFY(!page->clientSearch()->isVisible());
        QCOMPARE(page->telCellController->label(), u"cellulaire1"_s);
        QCOMPARE(page->telCellController->hint(), u"cellulaire"_s);
        QList<QAbstractButton *> swaps = visibleButtons(page->telCellController);
        QCOMPARE(swaps.size(), 1);
        QCOMPARE(swaps.first()->toolTip(), u"Inverser les numéros de téléphone"_s);
        swaps.first()->click();
        QCOMPARE(page->telCellController->text(), u"4505550000"_s);
        QCOMPARE(page->telMaisonController->text(), u"5145551234"_s);
        QVERIFY(page->isModified);
        page->isModified = false;
        typeInto(page->telMaisonController, u"5"_s);
        QVERIFY(page->isModified);
    }

    void addressRowsFollowTheFirstDrawing_data()
    {
        QTest::addColumn<QString>("afficherAdresse");
        QTest::addColumn<bool>("shown");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("empty") << "" << false;
    }
    void addressRowsFollowTheFirstDrawing()
    {
        QFETCH(QString, afficherAdresse);
        QFETCH(bool, shown);
        Opening o;
        o.paramApp->afficherAdresse = afficherAdresse;
        open(o);
        QCOMPARE(page->adresseDepController->isVisible(), shown);
        QCOMPARE(page->courrielController->isVisible(), shown);
        // Decided once for the page's life.
        page->paramApp->afficherAdresse = shown ? u"0"_s : u"1"_s;
        page->redraw();
        QCOMPARE(page->adresseDepController->isVisible(), shown);
        QCOMPARE(page->courrielController->isVisible(), shown);
    }

    void noteCaptionsComeFromTheSalon()
    {
        open();
        QCOMPARE(page->noteClientController->label(), u"Comportement"_s);
        QCOMPARE(page->noteClientController->hint(), u"Comportement"_s);
        QCOMPARE(page->noteClient2Controller->label(), u"Santé"_s);
        QCOMPARE(page->noteClient2Controller->hint(), QString());
        QCOMPARE(page->noteClient4Controller->label(), QString());
        QCOMPARE(page->tabBar()->count(), 3);
        QCOMPARE(page->tabBar()->tabText(0), u"Infos"_s);
        QCOMPARE(page->tabBar()->tabText(1), u"Notes"_s);
        QCOMPARE(page->tabBar()->tabText(2), u"RDV"_s);
    }

    void animalNameIsReadOnlyForAnExistingAnimalOfAnExistingClient()
    {
        open();
        QVERIFY(!page->nomAnimalController->isReadOnly());
        page->isNouveauClient = false;
        page->isAnimalExistant = true;
        page->redraw();
        QVERIFY(page->nomAnimalController->isReadOnly());
        page->isAnimalExistant = false;
        page->redraw();
        QVERIFY(!page->nomAnimalController->isReadOnly());
    }

    void breedGlyphFollowsTheBreed()
    {
        open();
        const QImage animal = page->breedGlyph()->pixmap().toImage();
        page->nomRaceController->setText(u"Chat"_s);
        const QImage chat = page->breedGlyph()->pixmap().toImage();
        QVERIFY(chat != animal);
        page->nomRaceController->setText(u"Chatte"_s);
        QCOMPARE(page->breedGlyph()->pixmap().toImage(), animal);
        page->nomRaceController->setText(QString());
        QCOMPARE(page->breedGlyph()->pixmap().toImage(), animal);
    }

    void typingInALookUpFieldIsNoChange()
    {
        open();
        typeInto(page->nomRaceController, u"Cani"_s);
        typeInto(page->adresseDepController, u"12 rue"_s);
        page->rechercheClientController->setFocus();
        page->rechercheClientController->insert(u"Jul"_s);
        QVERIFY(!page->isModified);
        typeInto(page->noteRDVController, u"Note"_s);
        QVERIFY(page->isModified);
    }

    void emptyFormShowsEveryCheckAtOnce()
    {
        open();
        page->tarifExtraController->setText(QString());
        page->tempsExtraController->setText(QString());
        page->findChild<QToolButton *>(u"saveIconButton"_s)->click();
        const QString required = u"champ obligatoire"_s;
        for (FormFieldWidget *field : {page->prenomClientController, page->nomClientController,
                                       page->nomAnimalController, page->tarifExtraController,
                                       page->tempsExtraController, page->codeSoinsController,
                                       page->prixFinalController})
            QCOMPARE(field->errorText(), required);
        QCOMPARE(page->dureeController->errorText(), u"valeur invalide"_s);
        QCOMPARE(page->dateHeureController->errorText(), QString());
        QCOMPARE(page->noteRDVController->errorText(), QString());
        QCOMPARE(toast(), u"save error"_s);
        QVERIFY(!result.has_value());
    }

    void savingIsNotAvailableYet()
    {
        openExisting();
        typeInto(page->noteRDVController, u"Changé"_s);
        page->prixFinalController->setText(u"50.00"_s);
        findButton(page, u"enreg."_s)->click();
        QCOMPARE(toast(), u"L'enregistrement des rendez-vous n'est pas encore disponible."_s);
        // Saving refreshes "Av Taxes" first; the page stays with what was typed.
        QCOMPARE(page->prixAvTxController->text(), u"57.49"_s);
        QCOMPARE(page->noteRDVController->text(), u"Changé"_s);
        QVERIFY(!result.has_value());
        QCOMPARE(window->pageStack()->top(), page);
        QVERIFY(!endpoints().contains(u"updateFicheRDV_V8.php"_s));
    }

    // ---- leaving

    void leavingUntouchedReturnsCancel()
    {
        openExisting();
        page->findChild<QToolButton *>(u"backButton"_s)->click();
        QVERIFY(!alert());
        QCOMPARE(result, std::optional<std::optional<QString>>(u"cancel"_s));
    }

    void leavingAChangeAsks()
    {
        openExisting();
        typeInto(page->noteClient2Controller, u"Nouvelle note"_s);
        page->findChild<QToolButton *>(u"backButton"_s)->click();
        QCOMPARE(alertTitle(), u"Voulez-vous enregistrer avant de quitter?"_s);
        QCOMPARE(visibleButtons(alert()).size(), 2);
        findButton(alert(), u"ENREGISTRER"_s)->click();
        QTRY_COMPARE(toast(), u"L'enregistrement des rendez-vous n'est pas encore disponible."_s);
        QVERIFY(!result.has_value());
        QCOMPARE(page->noteClient2Controller->text(), u"Nouvelle note"_s);

        page->findChild<QToolButton *>(u"backButton"_s)->click();
        findButton(alert(), u"Ne pas enregistrer"_s)->click();
        QTRY_COMPARE(result, std::optional<std::optional<QString>>(u"cancel"_s));
    }

    // ---- the date, length and price fields

    void emptyDateReadsAsNoonOfTheYear2000()
    {
        Opening o;
        o.dateHeure = QDateTime();
        open(o);
        page->dureeController->setText(u"30"_s);
        QTest::mouseClick(page->dateHeureController->editor(), Qt::LeftButton);
        auto sheets = openLayers<DateTimeSheetDialog>(window);
        QCOMPARE(sheets.size(), 1);
        QCOMPARE(sheets.first()->value(), QDateTime(QDate(2000, 1, 1), QTime(12, 0)));
        QCOMPARE(sheets.first()->summary(), u"samedi 1 janvier 2000, 12:00"_s);
        shot(u"sheet"_s);
        sheets.first()->dismiss();
        QVERIFY(!page->isModified);
        QCOMPARE(page->dateHeureController->text(), QString());

        page->findChild<QToolButton *>(u"heureFinButton"_s)->click();
        sheets = openLayers<DateTimeSheetDialog>(window);
        QCOMPARE(sheets.size(), 1);
        QCOMPARE(sheets.first()->value(), QDateTime(QDate(2000, 1, 1), QTime(12, 30)));
        sheets.first()->dismiss();

        setOsKindForTesting(OsKind::Windows);
        QTest::mouseClick(page->dateHeureController->editor(), Qt::LeftButton);
        const auto dialogs = openLayers<DateTimePickerDialog>(window);
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs.first()->calendar()->selectedDate(), QDate(2000, 1, 1));
        QCOMPARE(dialogs.first()->timeEdit()->time(), QTime(12, 0));
    }

    void startSheetWritesTheChoice()
    {
        open();
        QTest::mouseClick(page->dateHeureController->editor(), Qt::LeftButton);
        DateTimeSheetDialog *sheet = openLayers<DateTimeSheetDialog>(window).value(0);
        QVERIFY(sheet);
        QCOMPARE(sheet->value(), QDateTime(QDate(2024, 4, 2), QTime(14, 0)));
        sheet->setValue(QDateTime(QDate(1850, 5, 3), QTime(7, 5)));
        QCOMPARE(sheet->value(), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        sheet->setValue(QDateTime(QDate(2024, 5, 3), QTime(7, 5)));
        sheet->accept();
        QTRY_COMPARE(page->dateHeureController->text(), u"2024-05-03 07:05"_s);
        QVERIFY(page->isModified);
    }

    void windowsStartDialogMarksTheChange()
    {
        setOsKindForTesting(OsKind::MacOS);
        open();
        QTest::mouseClick(page->dateHeureController->editor(), Qt::LeftButton);
        DateTimePickerDialog *dialog = openLayers<DateTimePickerDialog>(window).value(0);
        QVERIFY(dialog);
        dialog->calendar()->setSelectedDate(QDate(2024, 4, 5));
        findButton(dialog, u"OK"_s)->click();
        QTRY_VERIFY(page->isModified);
        QCOMPARE(page->dateHeureController->text(), u"2024-04-05 14:00"_s);
    }

    void endTimeGivesTheLength_data()
    {
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QString>("duree");
        QTest::addColumn<QString>("error");
        QTest::newRow("75 minutes") << QDateTime(QDate(2024, 4, 2), QTime(15, 15)) << "75" << "";
        QTest::newRow("the start itself") << QDateTime(QDate(2024, 4, 2), QTime(14, 0)) << "0" << "valeur invalide";
        QTest::newRow("45 minutes before") << QDateTime(QDate(2024, 4, 2), QTime(13, 15)) << "-45"
                                           << "valeur invalide";
        QTest::newRow("the next day") << QDateTime(QDate(2024, 4, 3), QTime(9, 0)) << "1140" << "";
    }
    void endTimeGivesTheLength()
    {
        QFETCH(QDateTime, end);
        QFETCH(QString, duree);
        QFETCH(QString, error);
        open();
        page->dureeController->setText(u"60"_s);
        page->findChild<QToolButton *>(u"heureFinButton"_s)->click();
        DateTimeSheetDialog *sheet = openLayers<DateTimeSheetDialog>(window).value(0);
        QVERIFY(sheet);
        QCOMPARE(sheet->value(), QDateTime(QDate(2024, 4, 2), QTime(15, 0)));
        sheet->setValue(end);
        sheet->accept();
        QTRY_COMPARE(page->dureeController->text(), duree);
        QVERIFY(page->isModified);
        QCOMPARE(page->dateHeureController->text(), u"2024-04-02 14:00"_s);
        page->validateForm();
        QCOMPARE(page->dureeController->errorText(), error);
    }

    void windowsEndDialogDismissedKeepsTheLength()
    {
        setOsKindForTesting(OsKind::Windows);
        open();
        page->dureeController->setText(u"60.4"_s);
        page->findChild<QToolButton *>(u"heureFinButton"_s)->click();
        DateTimePickerDialog *dialog = openLayers<DateTimePickerDialog>(window).value(0);
        QVERIFY(dialog);
        QCOMPARE(dialog->timeEdit()->time(), QTime(15, 0));
        dialog->dismiss();
        QTRY_COMPARE(page->dureeController->text(), u"60"_s);
        QVERIFY(page->isModified);
    }

    void windowsEndDialogGivesTheLength()
    {
        setOsKindForTesting(OsKind::Windows);
        open();
        page->dureeController->setText(u"60"_s);
        page->findChild<QToolButton *>(u"heureFinButton"_s)->click();
        DateTimePickerDialog *dialog = openLayers<DateTimePickerDialog>(window).value(0);
        QVERIFY(dialog);
        dialog->timeEdit()->setTime(QTime(15, 45));
        findButton(dialog, u"OK"_s)->click();
        QTRY_COMPARE(page->dureeController->text(), u"105"_s);
        QCOMPARE(page->dateHeureController->text(), u"2024-04-02 14:00"_s);
    }

    void lengthAndPriceAreNormalisedOnLeaving_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("avTx");
        QTest::newRow("90.0 minutes") << "duree" << "90.0" << "90" << "";
        QTest::newRow("letters for minutes") << "duree" << "abc" << "0" << "";
        QTest::newRow("12,5 dollars") << "prixFinal" << "12,5" << "12.50" << "14.37";
        QTest::newRow("an empty price") << "prixFinal" << "" << "0.00" << "0.00";
    }
    void lengthAndPriceAreNormalisedOnLeaving()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, avTx);
        open();
        auto *edit = page->findChild<FormFieldWidget *>(field);
        QVERIFY(edit);
        typeInto(edit, typed);
        if (typed.isEmpty())
            edit->lineEdit()->clear();
        QCOMPARE(edit->text(), typed);
        QVERIFY(page->isModified);
        leave(edit);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(page->prixAvTxController->text(), avTx);
    }

    // ---- extras

    void addedExtrasAreSentOnlyOnceConfirmed()
    {
        open();
        findButton(page, u"Ajouter Extra"_s)->click();
        findButton(page, u"Ajouter Extra"_s)->click();
        QVERIFY(page->isModified);
        QCOMPARE(page->extraTags()->labels(), (QStringList{u"éditer"_s, u"éditer"_s}));
        QVERIFY(!page->extraDialog());

        ExtraDialog *dialog = openExtra(1);
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(!dialog->codeField()->isVisibleTo(dialog));
        shot(u"extra"_s);
        typeInto(dialog->descriptionField(), u"Griffes"_s);
        typeInto(dialog->montantField(), u"10"_s);
        typeInto(dialog->minutesField(), u"15.0"_s);
        dialog->okButton()->click();
        QTRY_VERIFY(!page->extraDialog() || !page->extraDialog()->isOpen());
        QCOMPARE(page->extraTags()->labels(), (QStringList{u"éditer"_s, u"Griffes"_s}));
        // A description that is no service is coded "+"; the numbers are normalised.
        QCOMPARE(page->getSoinsExtraInfoString(), u"+;Griffes;10.00;15~"_s);
    }

    void anExtraDescribedEditerIsSent()
    {
        open();
        findButton(page, u"Ajouter Extra"_s)->click();
        ExtraDialog *dialog = openExtra(0);
        typeInto(dialog->descriptionField(), u"éditer"_s);
        typeInto(dialog->montantField(), u"5"_s);
        typeInto(dialog->minutesField(), u"5"_s);
        dialog->okButton()->click();
        QTRY_COMPARE(page->getSoinsExtraInfoString(), u"+;éditer;5.00;5~"_s);
    }

    void extraDialogRefusesWhatTheSaveCannotCarry()
    {
        open();
        findButton(page, u"Ajouter Extra"_s)->click();
        ExtraDialog *dialog = openExtra(0);
        dialog->montantField()->setText(QString());
        dialog->minutesField()->setText(QString());
        dialog->okButton()->click();
        QVERIFY(dialog->isOpen());
        QCOMPARE(dialog->descriptionField()->errorText(), u"champ obligatoire"_s);
        QCOMPARE(dialog->montantField()->errorText(), u"champ obligatoire"_s);
        QCOMPARE(dialog->minutesField()->errorText(), u"champ obligatoire"_s);

        typeInto(dialog->descriptionField(), u"Griffes; bain"_s);
        typeInto(dialog->montantField(), u"10"_s);
        typeInto(dialog->minutesField(), u"15"_s);
        dialog->okButton()->click();
        QVERIFY(dialog->isOpen());
        QCOMPARE(dialog->descriptionField()->errorText(), separatorError());
        QCOMPARE(dialog->montantField()->errorText(), QString());
        QCOMPARE(page->getSoinsExtraInfoString(), QString());

        // Only its buttons close it.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(dialog->isOpen());
        dialog->cancelButton()->click();
        QVERIFY(!dialog->isOpen());
        QCOMPARE(page->extraTags()->labels(), QStringList{u"éditer"_s});
    }

    void serviceDescriptionFillsTheExtra()
    {
        open();
        page->listSoins = {soins(u"G"_s, u"Coupe de griffes"_s, u"0.25"_s, u"10"_s)};
        page->listCodeSoins = {u"G"_s};
        page->listDescSoins = {u"Coupe de griffes"_s};
        findButton(page, u"Ajouter Extra"_s)->click();
        ExtraDialog *dialog = openExtra(0);
        dialog->descriptionMenu()->click();
        ChoiceMenu *menu = openLayers<ChoiceMenu>(window).value(0);
        QVERIFY(menu);
        QVERIFY(menu->choose(u"Coupe de griffes"_s));
        QCOMPARE(dialog->codeField()->text(), u"G"_s);
        QCOMPARE(dialog->montantField()->text(), u"10.00"_s);
        QCOMPARE(dialog->minutesField()->text(), u"15"_s);
        // A typed description that is no service keeps the numbers, coded "+".
        typeInto(dialog->descriptionField(), u"Bain moussant"_s);
        leave(dialog->descriptionField());
        QCOMPARE(dialog->codeField()->text(), u"+"_s);
        QCOMPARE(dialog->montantField()->text(), u"10.00"_s);
    }

    void extrasRecomputeDurationAndPrice()
    {
        openExisting();
        // A fixed service of 1 h at 40.00: the extras add their own.
        page->listSoins = {soins(u"B"_s, u"Bain"_s, u"1"_s, u"40"_s)};
        page->listCodeSoins = {u"B"_s};
        QCOMPARE(page->extraTags()->labels(), (QStringList{u"Griffes"_s, u"Dents"_s}));

        page->extraTags()->removeButtons().at(0)->click();
        QCOMPARE(alertTitle(), u"Retirer cet extra ?"_s);
        findButton(alert(), u"annuler"_s)->click();
        QTRY_VERIFY(!alert());
        QCOMPARE(page->soinsExtras.count(), 2);

        page->extraTags()->removeButtons().at(0)->click();
        findButton(alert(), u"SUPPRIMER"_s)->click();
        QTRY_COMPARE(page->soinsExtras.count(), 1);
        QCOMPARE(page->dureeController->text(), u"70"_s);
        QCOMPARE(page->prixFinalController->text(), u"52.00"_s);
        QCOMPARE(page->prixAvTxController->text(), u"59.79"_s);
        QCOMPARE(page->getSoinsExtraInfoString(), u"D;Dents;12.00;10~"_s);
        QVERIFY(page->isModified);

        ExtraDialog *dialog = openExtra(0);
        typeInto(dialog->minutesField(), u"20"_s);
        typeInto(dialog->montantField(), u"8"_s);
        // The dialog's values enter the totals at OK only.
        leave(dialog->montantField());
        QCOMPARE(dialog->montantField()->text(), u"8.00"_s);
        QCOMPARE(page->prixFinalController->text(), u"52.00"_s);
        dialog->okButton()->click();
        QTRY_COMPARE(page->dureeController->text(), u"80"_s);
        QCOMPARE(page->prixFinalController->text(), u"48.00"_s);
    }

    void serviceChoiceRunsTheCalculations()
    {
        openExisting();
        page->listSoins = {soins(u"T"_s, u"Tonte"_s, u"2"_s, u"80"_s)};
        page->listCodeSoins = {u"T"_s};
        page->isModified = false;
        page->onSelectSoins(u"T"_s);
        QCOMPARE(page->codeSoinsController->text(), u"T"_s);
        QCOMPARE(page->dureeController->text(), u"145"_s);
        QCOMPARE(page->prixFinalController->text(), u"102.00"_s);
        QCOMPARE(page->prixAvTxController->text(), u"117.27"_s);
        QVERIFY(page->isModified);
    }

    // ---- reaching every control

    void everyControlHasAName()
    {
        openExisting();
        QStringList nameless;
        for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
            if (button->isVisibleTo(page) && button->accessibleName().isEmpty() && button->text().isEmpty())
                nameless << button->objectName() + u" "_s + button->toolTip();
        }
        for (QWidget *field : page->findChildren<QWidget *>()) {
            const bool editable = qobject_cast<QLineEdit *>(field) || qobject_cast<QPlainTextEdit *>(field);
            if (editable && field->isVisibleTo(page) && field->focusPolicy() != Qt::NoFocus
                && field->accessibleName().isEmpty())
                nameless << field->objectName() + u" "_s + field->parentWidget()->objectName();
        }
        QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(u", "_s)));
    }
};

BRINDEL_TEST_MAIN(TestCaseHorairePage)
#include "tst_casehorairepage.moc"
