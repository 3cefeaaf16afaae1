/*
 * Drives the appointment editor inside a real application window against a fake web service. Tests
 * cover how the page loads in each case, fills and checks the form, derives lengths, prices and
 * taxes, and handles extras, pictures, the leave question and the save. init starts a new fake
 * server and records every post the shared web service emits, in order. Each test opens the page
 * through open() or one of its variants, and the page's closing value lands in `result` through
 * the openPage callback. cleanup deletes the window, the listener and the server and resets the OS
 * kind.
 */
#include "support/cannedappointment.h"
#include "support/fakewebservice.h"
#include "support/namedpaints.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "app/appwindow.h"
#include "app/pagefactory.h"
#include "app/pagestack.h"
#include "net/webservice.h"
#include "pages/appointment/casehorairepage.h"
#include "pages/appointment/extradialog.h"
#include "pages/appointment/soinsextratagswidget.h"
#include "pages/common/addressfieldwidget.h"
#include "pages/common/picturetilebutton.h"
#include "platform/installsettings.h"
#include "platform/localpath.h"
#include "platform/osinfo.h"
#include "widgets/busyoverlay.h"
#include "widgets/dialogs/alertdialog.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/datetimepickerdialog.h"
#include "widgets/dialogs/datetimesheetdialog.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/fields/typeaheadpopup.h"
#include "widgets/swatchbutton.h"
#include "widgets/tabrowbar.h"
#include "widgets/toast.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// License sent as the license field of every request and compared in the expected posts.
const QString kLicense = u"CLE-1"_s;

// Salon settings with a 5% TPS and a 9.975% TVQ: on 55.00 they add 2.75 and 5.49 (5.48625 to the
// cent), the 63.24 shown in prixAvTx. Address rows are on, note 4 has an empty caption, and the
// red border reads Agressif.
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

// An extra of appointment 5001; the page joins each one as code;description;amount;minutes
// followed by ~.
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

// A client whose cell number starts with 514, shared by both search results so that a phone
// look-up finds both, with notes read by the client-in-hand tests.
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

// Waiting-list entry 12 naming client 302, the second search result, so that a booking from it
// fills that client.
AttenteInfo attente()
{
    AttenteInfo a;
    a.idAttente = u"12"_s;
    a.idClient = u"302"_s;
    a.nomAnimal = u"Pistache"_s;
    a.codeDisplay = u"BC"_s;
    return a;
}

// A service of the given hours and amount with both absolute flags set; in the calculations below,
// the animal's extra price and minutes then take no part in the totals, only the service and the
// extras adding up.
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

// What open() passes to the page; the defaults open a new appointment, ids 0, for groomer 11 at
// 14:00 on 2024-04-02, with groomer lists ending in Tous.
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
    // Optional so that a page can open without settings; addressRowsFollowTheFirstDrawing writes
    // through it.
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
    // Receiver of the requestPosted connection; deleting it in cleanup ends the connection, so no
    // later post reaches this test object.
    QObject *listener = nullptr;
    // Each endpoint with its field list, as the shared web service posted them since init, in
    // posting order.
    QList<Posted> posted;
    // Unset while the page is open; once the page closes, it holds what the page handed back,
    // itself optional, such as cancel or the saved reply.
    std::optional<std::optional<QString>> result;

    // Default replies: the canned appointment, an empty breed list, two clients, client 301, entry
    // 12 and two extras; tests override single endpoints afterwards.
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

    // The page opens over a base page pushed first, so that it has a page to return its result to
    // through the callback; the waits for exposure and activation let the focus and keyboard tests
    // work.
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

    // The loads are over once both extras are in and loading has ended; the Infos tab's visibility
    // is awaited on its own.
    void openExisting()
    {
        Opening o;
        o.idCaseHoraire = u"5001"_s;
        open(o);
        QTRY_COMPARE(page->soinsExtras.count(), 2);
        QVERIFY(!page->isLoading);
        // Shown once the client's animals are in as well.
        QTRY_VERIFY(page->infosTab()->isVisible());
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
        // Focused as by a click, then select-all and insert, so the text replaces what was there;
        // fields with a line edit and multi-line fields are both handled.
        field->editor()->setFocus(Qt::MouseFocusReason);
        if (QLineEdit *line = field->lineEdit()) {
            line->selectAll();
            line->insert(text);
        } else {
            field->textEdit()->selectAll();
            field->textEdit()->insertPlainText(text);
        }
    }

    // Focuses the field, then tabs to the RDV note, so the field sees a focus-out, when the page
    // normalises and recalculates; the field must not be the RDV note itself.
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

    // Topmost alert: the last open layer of that type, or null when none is open.
    AlertDialog *alert() const
    {
        const auto alerts = openLayers<AlertDialog>(window);
        return alerts.isEmpty() ? nullptr : alerts.last();
    }

    // Title of the topmost alert, read from its alertTitle label, empty when no alert is open.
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

    // The control of `root` read by that name.
    static QToolButton *buttonNamed(QWidget *root, const QString &name)
    {
        // Returns the first match in findChildren order, and null when none matches.
        for (QToolButton *button : root->findChildren<QToolButton *>()) {
            if (button->accessibleName() == name)
                return button;
        }
        return nullptr;
    }

    // Clicks the extra chip at that position and returns the dialog the page opened for it.
    ExtraDialog *openExtra(int position)
    {
        page->extraTags()->chips().at(position)->click();
        return page->extraDialog();
    }

    // An animal of client 301 with 5 of extra price and 0.25 h, 15 minutes, of extra time.
    AnimalInfo animal(const QString &id, const QString &nom, const QString &race, const QString &image1)
    {
        AnimalInfo a = AnimalInfo::empty();
        a.idAnimal = id;
        a.idClient = u"301"_s;
        a.nomAnimal = nom;
        a.nomRace = race;
        a.tarifExtra = u"5"_s;
        a.soinsTempsExtra = u"0.25"_s;
        a.note = u"Calme"_s;
        a.image1 = image1;
        return a;
    }

    // The client's animals, the breeds and the services, so that a save can go.
    void answerForSaving()
    {
        // Breeds Chat, id 4, and Caniche, id 7; the animals are Rex, a Caniche with rex1.jpg, and
        // the id-0 row that starts a new animal; services B, id 31, 1 h at 40, and BC, id 32, 2 h
        // at 70; a save answers succes with four more fields.
        RaceInfo caniche = emptyRecord<RaceInfo>();
        caniche.idRace = u"7"_s;
        caniche.nomRaceFr = u"Caniche"_s;
        RaceInfo chat = emptyRecord<RaceInfo>();
        chat.idRace = u"4"_s;
        chat.nomRaceFr = u"Chat"_s;
        fake->reply(u"getRace.php"_s, jsonOf(QList<RaceInfo>{chat, caniche}));
        fake->reply(u"getAnimalFromClientV2.php"_s,
                    jsonOf(QList<AnimalInfo>{animal(u"401"_s, u"Rex"_s, u"Caniche"_s, u"rex1.jpg"_s),
                                             animal(u"0"_s, u"Nouvel animal"_s, QString(), QString())}));
        SoinsInfo b = soins(u"B"_s, u"Bain"_s, u"1"_s, u"40"_s);
        b.idSoins = u"31"_s;
        SoinsInfo bc = soins(u"BC"_s, u"Bain et coupe"_s, u"2"_s, u"70"_s);
        bc.idSoins = u"32"_s;
        fake->reply(u"getSoinsByRaceToiletteur.php"_s, jsonOf(QList<SoinsInfo>{b, bc}));
        fake->reply(u"updateFicheRDV_V8.php"_s, u"succes~0~a~b~c"_s);
    }

    void openSavable()
    {
        // Replies set before the page opens, so that the stored animal brings its breed and the
        // services for it; the stored service B must still show.
        answerForSaving();
        openExisting();
        QTRY_COMPARE(page->listCodeSoins, (QStringList{u"B"_s, u"BC"_s}));
        QTRY_VERIFY(!page->isLoading);
        QCOMPARE(page->codeSoinsController->text(), u"B"_s);
    }

    // Clicks the save icon in the page header.
    void pressSave() { page->findChild<QToolButton *>(u"saveIconButton"_s)->click(); }

    QList<FakeRequest> requestsOfMethod(const QByteArray &method) const { return fake->requestsOfMethod(method); }

private slots:
    void init()
    {
        // A new fake server for each test, so replies set by one test never reach the next.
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
        // The toast is dismissed before the window goes, so toast() in the next test does not read
        // this test's message.
        ToastView::dismiss();
        // Deleting the window destroys the page with it; both pointers are cleared.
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
        // Built by the application's factory; the groomer lists given end in Tous, id 1001, which
        // the page drops.
        std::unique_ptr<Page> built(pageFactory().caseHorairePage(
            u"5001"_s, {client(u"301"_s, u"Julie"_s, u"Roy"_s)}, {u"Émilie"_s, u"Tous"_s}, {u"11"_s, u"1001"_s},
            u"11"_s, u"12"_s, kLicense, QDateTime(QDate(2024, 4, 2), QTime(14, 0)), salon(), u"0"_s, u"301"_s,
            u"Rex"_s, u"B"_s));
        auto *editor = qobject_cast<CaseHorairePage *>(built.get());
        QVERIFY(editor);
        QCOMPARE(editor->arguments.idCaseHoraire, u"5001"_s);
        // The sixth argument, 12, becomes the default groomer while the current groomer stays 11.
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
        const auto animals = [](const QString &idClient) {
            return Posted{u"getAnimalFromClientV2.php"_s,
                          {{u"license"_s, kLicense}, {u"idClient"_s, idClient}, {u"addNew"_s, u"1"_s}}};
        };
        // A new appointment posts only the client list and the breeds.
        QTest::newRow("new") << "0" << "0" << "" << "" << QList<Posted>{clients, race};
        // What needs no reply leaves at once; the animals wait for the
        // client that the appointment, the entry or the client names.
        QTest::newRow("existing") << "5001" << "0" << "" << ""
                                  << QList<Posted>{caseHoraire, extras, race, animals(u"301"_s)};
        // The entry is read first, then the appointment and its extras, and the animals wait for
        // the client the appointment names.
        QTest::newRow("existing, from the waiting list")
            << "5001" << "12" << "" << "" << QList<Posted>{entry, caseHoraire, extras, race, animals(u"301"_s)};
        // With no appointment, the entry's client 302 decides whose animals are asked for.
        QTest::newRow("waiting-list booking")
            << "0" << "12" << "" << "" << QList<Posted>{entry, clients, race, animals(u"302"_s)};
        // A client in hand with a service code is fetched by id, and its animals follow.
        QTest::newRow("client in hand") << "0" << "0" << "301" << "B"
                                        << QList<Posted>{client, clients, race, animals(u"301"_s)};
        // Without a service code, the client in hand is not fetched: only the lists are posted.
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
        // Waits for the posts, then for loading to end, then for the fake to count as many
        // requests, so an extra request fails the count before the order is compared.
        QTRY_COMPARE(posted.size(), expected.size());
        QTRY_VERIFY(!page->isLoading);
        QTRY_COMPARE(fake->count(), int(expected.size()));
        QCOMPARE(posted, expected);
    }

    void existingAppointmentFillsTheForm()
    {
        openExisting();
        // The groomer comes from the appointment, 12, not from the opening's 11, and heads the
        // page.
        QCOMPARE(page->nomToiletteur, u"Mathieu"_s);
        QCOMPARE(page->titleLabel()->text(), u"Mathieu"_s);
        QCOMPARE(page->prenomClientController->text(), u"Julie"_s);
        QCOMPARE(page->nomClientController->text(), u"Roy"_s);
        QCOMPARE(page->telCellController->text(), u"5145551234"_s);
        QCOMPARE(page->telMaisonController->text(), u"4505550000"_s);
        QCOMPARE(page->adresseDepController->text(), u"12, rue des Érables"_s);
        QCOMPARE(page->courrielController->text(), u"julie@exemple.ca"_s);
        QCOMPARE(page->noteClientController->text(), u"Mord parfois"_s);
        QCOMPARE(page->noteClient2Controller()->text(), u"Allergique"_s);
        QCOMPARE(page->nomAnimalController->text(), u"Rex"_s);
        QCOMPARE(page->codeSoinsController->text(), u"B"_s);
        // 55.00 before taxes; 5% gives 2.75 and 9.975% gives 5.48625, 5.49 to the cent, so 63.24.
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
        // Each extra as code;description;amount;minutes followed by ~, in the order loaded.
        QCOMPARE(page->getSoinsExtraInfoString(), u"+;Griffes;10.00;15~D;Dents;12.00;10~"_s);
        QCOMPARE(page->titreClientController->text(), u" INFO CLIENT"_s);
        QCOMPARE(page->titreAnimalController->text(), u" INFO ANIMAL"_s);
        // Filling the form from a load does not count as a change.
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
        // An invalid slot leaves the date field empty instead of showing a default.
        QCOMPARE(page->dateHeureController->text(), QString());
    }

    void unknownIdGoesOnAsANewAppointment()
    {
        // The id is not found: the page goes on as a new appointment, its id reset to 0.
        fake->reply(u"getCaseHoraireByIdV2.php"_s, u"[]"_s);
        Opening o;
        o.idCaseHoraire = u"5999"_s;
        open(o);
        QTRY_VERIFY(endpoints().contains(u"searchClient.php"_s));
        QTRY_VERIFY(!page->isLoading);
        QCOMPARE(page->idCaseHoraire, u"0"_s);
        // The extras asked beside it are not the new appointment's.
        QTRY_COMPARE(fake->count(u"getSoinsExtra.php"_s), 1);
        // Gives the extras' reply time to come in and be ignored before the checks.
        QTest::qWait(100);
        QCOMPARE(page->soinsExtras.count(), 0);
        QVERIFY(page->extraTags()->labels().isEmpty());
        QCOMPARE(page->prenomClientController->text(), QString());
        QCOMPARE(page->codeSoinsController->text(), QString());
        QCOMPARE(page->dateHeureController->text(), u"2024-04-02 14:00"_s);
        // The page falls back to a new appointment's client search, with both clients loaded.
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
        // The slot's date and time replace the stored ones, while the stored 90-minute length
        // stays.
        QCOMPARE(page->dateHeureController->text(), u"2024-04-02 14:00"_s);
        QCOMPARE(page->dureeController->text(), u"90"_s);
        // The waiting-list entry is kept on the page.
        QVERIFY(page->attenteInfo.has_value());
    }

    void waitingListEntryNotFound()
    {
        fake->reply(u"getAttenteByIdV1.php"_s, u"[]"_s);
        Opening o;
        o.idAttente = u"12"_s;
        open(o);
        QTRY_VERIFY(endpoints().contains(u"searchClient.php"_s));
        // The entry's id is reset to 0 once it is not found, and the client list loads as for a
        // new appointment.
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
        // The found client is titled CLIENT TROUVÉ and given the found-client colour.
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
        QCOMPARE(page->noteClient4Controller()->text(), u"Paie comptant"_s);
        QVERIFY(!page->isNouveauClient);
        QTRY_VERIFY(!page->isLoading);
        QVERIFY(!page->isModified);
    }

    void clientInHandNotFoundIsANewClient()
    {
        // The client in hand is not found: idClientDemande is cleared, and the page starts a new
        // client with id 0.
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
        // Titled NOUVEAU CLIENT in the new-client colour, even though a client id was given.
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
        // A negative status drops the connection so that no reply comes; otherwise the endpoint
        // answers with that status and body.
        if (status < 0)
            fake->dropConnection(endpoint);
        else
            fake->reply(endpoint, status, reply);
        Opening o;
        // A client in hand loads through getClientById and then the client list; otherwise
        // appointment 5001 loads.
        if (clientInHand) {
            o.idClient = u"301"_s;
            o.nomAnimal = u"Rex"_s;
            o.codeSoins = u"B"_s;
        } else {
            o.idCaseHoraire = u"5001"_s;
        }
        open(o);
        // The Notes tab stays usable while the Infos tab loads.
        typeInto(page->noteClient3Controller(), u"Tapé pendant le chargement"_s);
        // The overlay is up from the last load's post to its reply.
        QTRY_VERIFY(endpoints().contains(clientInHand ? u"searchClient.php"_s : endpoint));
        QTRY_VERIFY(!page->isLoading);
        // After the failure the overlay is down and the typed note is still in place.
        QVERIFY(!page->busyOverlay()->isBusy());
        QCOMPARE(page->noteClient3Controller()->text(), u"Tapé pendant le chargement"_s);
        QCOMPARE(page->isModified, modified);
    }

    void busyOverlayCoversTheInfosTabOnly()
    {
        // Held back for the test's life.
        fake->replyLate(u"getCaseHoraireByIdV2.php"_s, 60000, jsonOf(QList<CaseHoraire>{cannedAppointment()}));
        Opening o;
        o.idCaseHoraire = u"5001"_s;
        open(o);
        // The page is still loading: the overlay is up, parented to the Infos tab and sized to its
        // rect, so the other tabs stay reachable.
        QVERIFY(page->isLoading);
        QVERIFY(page->busyOverlay()->isBusy());
        QCOMPARE(page->busyOverlay()->parentWidget(), page->infosTab());
        QCOMPARE(page->busyOverlay()->geometry(), page->infosTab()->rect());
    }

    // The window shown first, as when a calendar cell is tapped; the page
    // to open over it comes next.
    Page *showBaseWindow()
    {
        // Returns null when the window is never exposed; the short wait lets it settle before the
        // page opens.
        window = new AppWindow;
        window->resize(900, 1100);
        auto *base = new Page;
        window->pageStack()->push(base);
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return nullptr;
        QTest::qWait(50);
        return base;
    }

    CaseHorairePage *openExistingOn(Page *base)
    {
        // Opening's defaults except appointment 5001 and no client in hand; no callback is given,
        // so result stays unset.
        const Opening o;
        page = new CaseHorairePage(u"5001"_s, {}, o.noms, o.ids, o.idToiletteur, u"11"_s, kLicense, o.dateHeure,
                                   o.paramApp, o.idAttente, QString(), QString(), QString());
        base->openPage(page);
        return page;
    }

    // The form is painted once, filled: neither empty under its veil nor
    // again for each reply, nor twice as its paints are let through.
    void theFormIsPaintedOnceFilled()
    {
        Page *base = showBaseWindow();
        QVERIFY(base);
        bool filledAtFirstPaint = false;
        QString firstPrice;
        // Counts paints of the widget named infosForm and, at the first one, records whether both
        // extras were in and loading had ended, and which price was shown.
        NamedPaints paints(u"infosForm"_s, [&] {
            filledAtFirstPaint = page->soinsExtras.count() == 2 && !page->isLoading;
            firstPrice = page->prixFinalController->text();
        });
        openExistingOn(base);
        QTRY_COMPARE(page->soinsExtras.count(), 2);
        QTRY_VERIFY(paints.count > 0);
        // Past the hold and any paint a second pass would ask for.
        QTest::qWait(200);
        // When the loads came after the first paint, the test only checks that the form was not
        // painted before the page's 100 ms hold was over.
        if (!filledAtFirstPaint) {
            // A machine too busy to bring the loads within the hold shows
            // the form veiled first, but not before the hold is over.
            QVERIFY2(paints.firstPaintMs >= 100, "the form was painted before its loads came");
            return;
        }
        // Otherwise the first paint already showed the stored price, and no other paint followed.
        QCOMPARE(firstPrice, u"55.00"_s);
        QCOMPARE(paints.count, 1);
    }

    // A load that does not come does not keep the form from showing, veiled.
    void aLoadThatDoesNotComeLeavesTheFormShownVeiled()
    {
        fake->replyLate(u"getCaseHoraireByIdV2.php"_s, 60000, jsonOf(QList<CaseHoraire>{cannedAppointment()}));
        Page *base = showBaseWindow();
        QVERIFY(base);
        // Counts paints of the busy overlay; within 2 s it must paint while the appointment's
        // reply, held for 60 s, has not come.
        NamedPaints veil(u"infosBusyOverlay"_s);
        openExistingOn(base);
        QTRY_VERIFY_WITH_TIMEOUT(veil.count > 0, 2000);
        QVERIFY(page->isLoading);
    }

    // ---- groomers and the choosers

    void groomerListsLoseTous()
    {
        open();
        // Tous, last in the list with id 1001, is dropped from both lists, so the groomer menu
        // offers two names.
        QCOMPARE(page->listNomToiletteur, (QStringList{u"Émilie"_s, u"Mathieu"_s}));
        QCOMPARE(page->listIdToiletteur, (QStringList{u"11"_s, u"12"_s}));
        QCOMPARE(page->titleLabel()->text(), u"Émilie"_s);
        QToolButton *menu = page->findChild<QToolButton *>(u"groomerMenuButton"_s);
        menu->click();
        const auto menus = openLayers<ChoiceMenu>(window);
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus.first()->entries().size(), 2);
        QVERIFY(menus.first()->choose(u"Mathieu"_s));
        // Choosing changes the groomer's name, its id and the header title.
        QCOMPARE(page->nomToiletteur, u"Mathieu"_s);
        QCOMPARE(page->idToiletteur, u"12"_s);
        QCOMPARE(page->titleLabel()->text(), u"Mathieu"_s);
        // The groomer alone is no change to save.
        QVERIFY(!page->isModified);
    }

    void boardingListsStayWhole()
    {
        Opening o;
        // No Tous in these lists, so both entries stay; groomer 22 is the second.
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
        // Id 99 is in neither list: no name is shown, but the id is kept for the save.
        QCOMPARE(page->nomToiletteur, QString());
        QCOMPARE(page->titleLabel()->text(), QString());
        QCOMPARE(page->idToiletteur, u"99"_s);
    }

    void preferredGroomerAndBorderMarkTheChange()
    {
        open();
        // Choosing a preferred groomer fills its field and counts as a change; the flag is reset
        // so the border is checked alone.
        page->onSelectToiletteur(u"Mathieu"_s);
        QCOMPARE(page->toiletteurPrefController->text(), u"Mathieu"_s);
        QVERIFY(page->isModified);
        page->isModified = false;

        page->findChild<QToolButton *>(u"borderMenuButton"_s)->click();
        const auto menus = openLayers<ChoiceMenu>(window);
        QCOMPARE(menus.size(), 1);
        // Eight border choices starting with aucun; Agressif, the salon's caption for red, paints
        // the border square #e00e0e and counts as a change.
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
        // The chosen name is looked up in listAnimal to find its id, 401.
        page->onSelectAnimalFilter(u"Rex"_s);
        QCOMPARE(page->idAnimalFiltre, u"401"_s);
        page->isListCaseHoraireLoaded = true;
        // Tous gives id 0 and marks the history list as not loaded, so it is read again.
        page->onSelectAnimalFilter(u"Tous"_s);
        QCOMPARE(page->idAnimalFiltre, u"0"_s);
        QCOMPARE(page->nomAnimalFiltre, u"Tous"_s);
        QVERIFY(!page->isListCaseHoraireLoaded);
    }

    // ---- the form

    void newAndExistingPhoneRows()
    {
        open();
        // A new appointment shows the client search, labels the cell field cellulaire and gives
        // the home field a single clear button.
        QVERIFY(page->clientSearch()->isVisible());
        QCOMPARE(page->rechercheClientController->accessibleName(), u"Recherche client"_s);
        QCOMPARE(page->telCellController->label(), u"cellulaire"_s);
        QCOMPARE(visibleButtons(page->telMaisonController).size(), 1);
        QVERIFY(visibleButtons(page->telMaisonController).first()->accessibleName().contains(u"Effacer"_s));
        // Typing a phone of a new appointment looks a client up: no change yet.
        typeInto(page->telCellController, u"514"_s);
        QVERIFY(!page->isModified);
        page->telMaisonController->setText(u"4505550000"_s);
        // That button clears both phone fields and sets the client title back to NOUVEAU CLIENT.
        visibleButtons(page->telMaisonController).first()->click();
        QCOMPARE(page->telMaisonController->text(), QString());
        QCOMPARE(page->telCellController->text(), QString());
        QCOMPARE(page->titreClientController->text(), u" NOUVEAU CLIENT"_s);
        // The window is deleted here so that openExisting builds a new one; cleanup finds the
        // pointer already cleared.
        delete window;
        window = nullptr;

        openExisting();
        QVERIFY(!page->clientSearch()->isVisible());
        // An existing appointment hides the search, labels the cell field cellulaire1 with
        // cellulaire as its hint, and offers one button that swaps the two numbers, which counts
        // as a change.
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
        // On an existing appointment, typing a phone number is a change, unlike on a new one.
        typeInto(page->telMaisonController, u"5"_s);
        QVERIFY(page->isModified);
    }

    void addressRowsFollowTheFirstDrawing_data()
    {
        QTest::addColumn<QString>("afficherAdresse");
        QTest::addColumn<bool>("shown");
        // Only 1 shows the address and email rows; 0 and an empty value hide them.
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
        // Redrawn with the setting flipped, the rows keep the visibility of the first drawing.
        page->redraw();
        QCOMPARE(page->adresseDepController->isVisible(), shown);
        QCOMPARE(page->courrielController->isVisible(), shown);
    }

    void noteCaptionsComeFromTheSalon()
    {
        open();
        // Note 1 takes its caption as both label and hint, note 2 as label only; note 4, with an
        // empty caption, shows no label but keeps an accessible name.
        QCOMPARE(page->noteClientController->label(), u"Comportement"_s);
        QCOMPARE(page->noteClientController->hint(), u"Comportement"_s);
        QCOMPARE(page->noteClient2Controller()->label(), u"Santé"_s);
        QCOMPARE(page->noteClient2Controller()->hint(), QString());
        QCOMPARE(page->noteClient4Controller()->label(), QString());
        QCOMPARE(page->noteClient4Controller()->editor()->accessibleName(), u"Note client 4"_s);
        QCOMPARE(page->tabBar()->count(), 3);
        QCOMPARE(page->tabBar()->tabText(0), u"Infos"_s);
        QCOMPARE(page->tabBar()->tabText(1), u"Notes"_s);
        QCOMPARE(page->tabBar()->tabText(2), u"RDV"_s);
    }

    void animalNameIsReadOnlyForAnExistingAnimalOfAnExistingClient()
    {
        open();
        // The name is read-only only for an existing animal of a client who is not new; redraw
        // applies the flags.
        QVERIFY(!page->nomAnimalController->isReadOnly());
        page->isNouveauClient = false;
        page->isAnimalExistant = true;
        page->redraw();
        QVERIFY(page->nomAnimalController->isReadOnly());
        page->isAnimalExistant = false;
        page->redraw();
        QVERIFY(!page->nomAnimalController->isReadOnly());
    }

    // Written or typed, with the field's editor made or not yet.
    void breedGlyphFollowsTheBreed()
    {
        open();
        // The breed field has no editor yet, and setText must still update the glyph.
        QVERIFY(!page->nomRaceController->hasEditor());
        const QImage animal = page->breedGlyph()->pixmap().toImage();
        // Chat, an exact breed name, changes the glyph; Chatte and an empty name bring back the
        // default one.
        page->nomRaceController->setText(u"Chat"_s);
        const QImage chat = page->breedGlyph()->pixmap().toImage();
        QVERIFY(chat != animal);
        page->nomRaceController->setText(u"Chatte"_s);
        QCOMPARE(page->breedGlyph()->pixmap().toImage(), animal);
        page->nomRaceController->setText(QString());
        QCOMPARE(page->breedGlyph()->pixmap().toImage(), animal);
        // Typed through the editor, once made, the same name gives the same cat glyph.
        typeInto(page->nomRaceController, u"Chat"_s);
        QCOMPARE(page->breedGlyph()->pixmap().toImage(), chat);
    }

    void typingInALookUpFieldIsNoChange()
    {
        open();
        // Typing in the breed, the address or the client search only looks things up and is no
        // change; typing the RDV note is.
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
        // With both extras emptied, every required field of a blank new appointment reports at
        // once, and the save stops with a toast and no result.
        page->tarifExtraController->setText(QString());
        page->tempsExtraController->setText(QString());
        page->findChild<QToolButton *>(u"saveIconButton"_s)->click();
        const QString required = u"champ obligatoire"_s;
        for (FormFieldWidget *field : {page->prenomClientController, page->nomClientController,
                                       page->nomAnimalController, page->tarifExtraController,
                                       page->tempsExtraController, page->codeSoinsController,
                                       page->prixFinalController})
            QCOMPARE(field->errorText(), required);
        // The empty length of a new appointment is invalid rather than required; the date and the
        // RDV note show no error.
        QCOMPARE(page->dureeController->errorText(), u"valeur invalide"_s);
        QCOMPARE(page->dateHeureController->errorText(), QString());
        QCOMPARE(page->noteRDVController->errorText(), QString());
        QCOMPARE(toast(), u"save error"_s);
        QVERIFY(!result.has_value());
    }

    void aServiceNotOfferedStopsTheSave()
    {
        openExisting();
        typeInto(page->noteRDVController, u"Changé"_s);
        // The breed list came empty, so no services came for the breed; enreg., the text button,
        // saves like the icon.
        findButton(page, u"enreg."_s)->click();
        // No services came for the breed: "B" is not one the save can post,
        // and the field says why.
        QCOMPARE(page->codeSoinsController->errorText(), u"Soins non offert pour cette race et ce toiletteur"_s);
        QCOMPARE(toast(), u"save error"_s);
        QCOMPARE(page->noteRDVController->text(), u"Changé"_s);
        QVERIFY(!result.has_value());
        QVERIFY(!endpoints().contains(u"updateFicheRDV_V8.php"_s));
    }


    // Mended: the stored service vanished from the form once the services
    // came without it, and the save said "champ obligatoire".
    void aStoredServiceNoLongerOfferedStaysShown()
    {
        answerForSaving();
        SoinsInfo bc = soins(u"BC"_s, u"Bain et coupe"_s, u"2"_s, u"70"_s);
        bc.idSoins = u"32"_s;
        // Only BC is offered, so the stored B is no longer in the list.
        fake->reply(u"getSoinsByRaceToiletteur.php"_s, jsonOf(QList<SoinsInfo>{bc}));
        openExisting();
        QTRY_COMPARE(page->listCodeSoins, QStringList{u"BC"_s});
        QTRY_VERIFY(!page->isLoading);
        // B keeps its stored 55.00 and 90 minutes, and the form counts as unchanged.
        QCOMPARE(page->codeSoinsController->text(), u"B"_s);
        QCOMPARE(page->prixFinalController->text(), u"55.00"_s);
        QCOMPARE(page->dureeController->text(), u"90"_s);
        QVERIFY(!page->isModified);
        typeInto(page->noteRDVController, u"Changé"_s);
        pressSave();
        QCOMPARE(page->codeSoinsController->errorText(), u"Soins non offert pour cette race et ce toiletteur"_s);
        QCOMPARE(page->codeSoinsController->text(), u"B"_s);
        QCOMPARE(fake->count(u"updateFicheRDV_V8.php"_s), 0);
        QVERIFY(!result.has_value());
        // Another service chosen from the list saves.
        page->onSelectSoins(u"BC"_s);
        pressSave();
        QTRY_COMPARE(fake->count(u"updateFicheRDV_V8.php"_s), 1);
        // The save posts the chosen service's id, 32 for BC.
        QCOMPARE(fake->last(u"updateFicheRDV_V8.php"_s).field(u"idSoins"_s), u"32"_s);
    }

    // Mended: the booking bar's service was taken whatever the breed and
    // groomer offered, so that a cat was booked for a dog's service, with no price.
    void aCarriedServiceIsTakenOnlyWhereOffered_data()
    {
        QTest::addColumn<QString>("carried");
        QTest::addColumn<QString>("services");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("prix");
        QTest::addColumn<QString>("duree");
        const QString offered = jsonOf(QList<SoinsInfo>{soins(u"B"_s, u"Bain"_s, u"1"_s, u"40"_s),
                                                        soins(u"BC"_s, u"Bain et coupe"_s, u"2"_s, u"70"_s)});
        // BC is offered and taken with its 70.00 and 2 h, 120 minutes, as a new appointment has no
        // extras.
        QTest::newRow("offered") << "BC" << offered << "BC" << "70.00" << "120";
        // A code not in the list, an empty list or a reply that is no list leaves the service,
        // price and length empty.
        QTest::newRow("not offered") << "BS" << offered << "" << "" << "";
        QTest::newRow("nothing offered") << "BS" << "[]" << "" << "" << "";
        QTest::newRow("no list") << "BS" << "pas une liste" << "" << "" << "";
    }
    void aCarriedServiceIsTakenOnlyWhereOffered()
    {
        QFETCH(QString, carried);
        QFETCH(QString, services);
        QFETCH(QString, code);
        QFETCH(QString, prix);
        QFETCH(QString, duree);
        answerForSaving();
        fake->reply(u"getSoinsByRaceToiletteur.php"_s, services);
        Opening o;
        o.idClient = u"301"_s;
        o.nomAnimal = u"Rex"_s;
        o.codeSoins = carried;
        open(o);
        QTRY_COMPARE(fake->count(u"getSoinsByRaceToiletteur.php"_s), 1);
        // soinsRequests counts the services requests still out; at 0 the services have been read.
        QTRY_VERIFY(page->soinsRequests == 0);
        QTRY_VERIFY(!page->isLoading);
        QCOMPARE(page->codeSoinsController->text(), code);
        QCOMPARE(page->prixFinalController->text(), prix);
        QCOMPARE(page->dureeController->text(), duree);
        QVERIFY(!page->isModified);
    }

    void aSaveBeforeTheServicesArriveSaysSo()
    {
        answerForSaving();
        // The services request gets no reply, so a save refuses with a retry message and posts
        // nothing.
        fake->silence(u"getSoinsByRaceToiletteur.php"_s);
        openExisting();
        QTRY_COMPARE(fake->count(u"getSoinsByRaceToiletteur.php"_s), 1);
        typeInto(page->noteRDVController, u"Changé"_s);
        pressSave();
        QCOMPARE(page->codeSoinsController->errorText(), u"Chargement en cours, réessayez"_s);
        QCOMPARE(page->codeSoinsController->text(), u"B"_s);
        QVERIFY(!result.has_value());
        QVERIFY(!endpoints().contains(u"updateFicheRDV_V8.php"_s));
    }

    // ---- an opened appointment keeps what it stored

    // The booking bar's service serves new appointments: an existing one
    // keeps its own service, price and length, and counts as unchanged.
    void anExistingAppointmentIgnoresTheBookingBarsService()
    {
        answerForSaving();
        Opening o;
        o.idCaseHoraire = u"5001"_s;
        // The opening carries client 302, Pistache and BC, all of which the existing appointment
        // overrides.
        o.idClient = u"302"_s;
        o.nomAnimal = u"Pistache"_s;
        o.codeSoins = u"BC"_s;
        open(o);
        QTRY_COMPARE(page->listCodeSoins, (QStringList{u"B"_s, u"BC"_s}));
        QTRY_COMPARE(page->soinsExtras.count(), 2);
        QTRY_VERIFY(!page->isLoading);
        QCOMPARE(page->codeSoinsController->text(), u"B"_s);
        QCOMPARE(page->prixFinalController->text(), u"55.00"_s);
        QCOMPARE(page->prixAvTxController->text(), u"63.24"_s);
        QCOMPARE(page->dureeController->text(), u"90"_s);
        QVERIFY(!page->isModified);
        // Unchanged, the page returns cancel from the back button without asking.
        page->findChild<QToolButton *>(u"backButton"_s)->click();
        QVERIFY(!alert());
        QCOMPARE(result, std::optional<std::optional<QString>>(u"cancel"_s));
    }

    // Leaving "prix sup" or "min. sup" recalculates only when its value
    // changed; passing through keeps the stored price and length.
    void leavingAnAnimalFieldRecalculatesOnlyAChange_data()
    {
        QTest::addColumn<bool>("minutes"); // "min. sup", else "prix sup"
        QTest::addColumn<QString>("typed"); // "" passes through
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("prix");
        QTest::addColumn<QString>("duree");
        // Service B, 1 h at 40, is absolute, so a recalculation gives 40 + 10 + 12 = 62.00 and 60
        // + 15 + 10 = 85 minutes, the animal's extras taking no part; only a changed value
        // recalculates, so passing through or retyping 5 or 15.0 keeps the stored 55.00 and 90.
        QTest::newRow("prix sup passed through") << false << "" << "5.00" << "55.00" << "90";
        QTest::newRow("prix sup typed as it was") << false << "5" << "5.00" << "55.00" << "90";
        QTest::newRow("prix sup changed") << false << "7" << "7.00" << "62.00" << "90";
        QTest::newRow("min. sup passed through") << true << "" << "15" << "55.00" << "90";
        QTest::newRow("min. sup typed as it was") << true << "15.0" << "15" << "55.00" << "90";
        QTest::newRow("min. sup changed") << true << "20" << "20" << "55.00" << "85";
    }
    void leavingAnAnimalFieldRecalculatesOnlyAChange()
    {
        QFETCH(bool, minutes);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, prix);
        QFETCH(QString, duree);
        openSavable();
        FormFieldWidget *field = minutes ? page->tempsExtraController : page->tarifExtraController;
        // An empty typed value only focuses the field and leaves it.
        if (!typed.isEmpty())
            typeInto(field, typed);
        leave(field);
        QCOMPARE(field->text(), shown);
        QCOMPARE(page->prixFinalController->text(), prix);
        QCOMPARE(page->dureeController->text(), duree);
        if (typed.isEmpty()) {
            // Opened and gone back: nothing to ask.
            page->findChild<QToolButton *>(u"backButton"_s)->click();
            QVERIFY(!alert());
            QCOMPARE(result, std::optional<std::optional<QString>>(u"cancel"_s));
        }
    }

    void passingThroughTheExtraDialogKeepsTheStoredPrice()
    {
        openSavable();
        ExtraDialog *dialog = openExtra(0);
        // Focus passing through both number fields of the dialog changes no total; cancel then
        // leaves nothing to ask about.
        leave(dialog->montantField());
        leave(dialog->minutesField());
        QCOMPARE(page->prixFinalController->text(), u"55.00"_s);
        QCOMPARE(page->dureeController->text(), u"90"_s);
        dialog->cancelButton()->click();
        QTRY_VERIFY(!page->extraDialog() || !page->extraDialog()->isOpen());
        page->findChild<QToolButton *>(u"backButton"_s)->click();
        QVERIFY(!alert());
        QCOMPARE(result, std::optional<std::optional<QString>>(u"cancel"_s));
    }

    // ---- saving

    void saveSendsTheFormAndCloses()
    {
        openSavable();
        QCOMPARE(page->tempsExtraController->text(), u"15"_s);
        QCOMPARE(page->nomRaceController->text(), u"Caniche"_s);
        // Start at 09:20 for 50 minutes, with 10 extra minutes in place of 15.
        page->dateHeureController->setText(u"2024-03-15 09:20"_s);
        page->dureeController->setText(u"50"_s);
        page->tempsExtraController->setText(u"10"_s);
        pressSave();
        // The result is saved~, then the whole reply, then ~no when no waiting-list entry was
        // removed.
        QTRY_COMPARE(result, std::optional<std::optional<QString>>(u"saved~succes~0~a~b~c~no"_s));
        const FakeRequest sent = fake->last(u"updateFicheRDV_V8.php"_s);
        QCOMPARE(sent.fieldNames().size(), 37);
        // Hours are sent as decimals cut to four places: 9 + 20/60 gives 9.3333, and the end,
        // 10:10, gives 10.1666 rather than being rounded up.
        QCOMPARE(sent.field(u"hreDebut"_s), u"9.3333"_s);
        QCOMPARE(sent.field(u"hreFin"_s), u"10.1666"_s);
        // Ten minutes are sent as full-precision hours, 10/60.
        QCOMPARE(sent.field(u"soinsTempsExtra"_s), u"0.16666666666666666"_s);
        // The border loaded as #ffffff is sent as an empty string.
        QCOMPARE(sent.field(u"borderColor"_s), u""_s);
        // The ids come from animal 401, its breed Caniche (7), service B (31) and the
        // appointment's groomer (12).
        QCOMPARE(sent.field(u"idAnimal"_s), u"401"_s);
        QCOMPARE(sent.field(u"idRace"_s), u"7"_s);
        QCOMPARE(sent.field(u"idSoins"_s), u"31"_s);
        QCOMPARE(sent.field(u"idToiletteur"_s), u"12"_s);
        QCOMPARE(sent.field(u"image1"_s), u"rex1.jpg"_s);
        QCOMPARE(sent.field(u"listSoinsExtra"_s), u"+;Griffes;10.00;15~D;Dents;12.00;10~"_s);
    }

    // The notes of the Notes tab are sent as loaded when the tab was never
    // shown, and as typed once it was.
    void notesAreSentWhetherTheirTabWasShownOrNot_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("tab never shown") << false;
        QTest::newRow("tab shown and typed in") << true;
    }

    void notesAreSentWhetherTheirTabWasShownOrNot()
    {
        QFETCH(bool, shown);
        openSavable();
        if (shown) {
            // Clicking the Notes tab, index 1, builds its fields; noteClient2 shows the loaded
            // Allergique, and typing in noteClient3 counts as a change.
            page->findChild<TabRowBar *>(u"caseHoraireTabs"_s)->tab(1)->click();
            auto *santé = page->findChild<FormFieldWidget *>(u"noteClient2"_s);
            auto *coupe = page->findChild<FormFieldWidget *>(u"noteClient3"_s);
            QVERIFY(santé && coupe);
            QTRY_VERIFY(coupe->isVisible());
            QCOMPARE(santé->text(), u"Allergique"_s);
            QCOMPARE(santé->label(), u"Santé"_s);
            QVERIFY(!page->isModified);
            typeInto(coupe, u"Coupe courte"_s);
            QVERIFY(page->isModified);
        }
        pressSave();
        QTRY_VERIFY(result.has_value());
        const FakeRequest sent = fake->last(u"updateFicheRDV_V8.php"_s);
        QCOMPARE(sent.field(u"noteClient2"_s), u"Allergique"_s);
        // noteClient2 is sent as loaded either way; noteClient3 and noteClient4 are empty unless
        // typed.
        QCOMPARE(sent.field(u"noteClient3"_s), shown ? u"Coupe courte"_s : QString());
        QCOMPARE(sent.field(u"noteClient4"_s), QString());
    }

    void saveReplies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("expectedResult");
        QTest::addColumn<QString>("expectedToast");
        // A bare succes with no more fields still saves, the result ending in ~no.
        QTest::newRow("success without item 1") << "succes" << "saved~succes~no" << "";
        // A duplicate phone has its own message; any other reply is shown after Erreur de
        // sauvegarde.
        QTest::newRow("duplicate phone") << "doublon" << "" << "doublon de téléphone";
        QTest::newRow("refused") << "refus: base" << "" << "Erreur de sauvegarde refus: base";
    }
    void saveReplies()
    {
        QFETCH(QString, reply);
        QFETCH(QString, expectedResult);
        QFETCH(QString, expectedToast);
        openSavable();
        fake->reply(u"updateFicheRDV_V8.php"_s, reply);
        typeInto(page->noteRDVController, u"Changé"_s);
        pressSave();
        QTRY_COMPARE(fake->count(u"updateFicheRDV_V8.php"_s), 1);
        if (!expectedResult.isEmpty()) {
            QTRY_COMPARE(result, std::optional<std::optional<QString>>(expectedResult));
            return;
        }
        QTRY_COMPARE(toast(), expectedToast);
        QTRY_VERIFY(!page->isLoading);
        // The page stays with what was typed, and saves again.
        QVERIFY(!result.has_value());
        QCOMPARE(page->noteRDVController->text(), u"Changé"_s);
        QVERIFY(page->isModified);
        // A second press posts again, so a failed save leaves the page able to retry.
        pressSave();
        QTRY_COMPARE(fake->count(u"updateFicheRDV_V8.php"_s), 2);
    }

    // Return answers with the choice the question opens on: "Non", which
    // keeps the client on the waiting list.
    void waitingListQuestionFollowsTheSave_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("Oui") << "Oui";
        QTest::newRow("Non") << "Non";
        QTest::newRow("Return") << "Return";
    }
    void waitingListQuestionFollowsTheSave()
    {
        QFETCH(QString, answer);
        openSavable();
        // The reply's second field, 12, names a waiting-list entry, which brings up the question.
        fake->reply(u"updateFicheRDV_V8.php"_s, u"succes~12~a~b~c"_s);
        fake->reply(u"deleteAttente.php"_s, u"ok"_s);
        pressSave();
        QTRY_VERIFY(alert());
        // An existing appointment: where it moved from and to first.
        QVERIFY(alertTitle().startsWith(u"\nDÉPLACEMENT DE RDV\n"_s));
        // The date did not change, so the from and to lines both read 2024-03-15 09:30.
        QVERIFY(alertTitle().contains(u"    2024-03-15 09:30\n  a été MODIFIÉ pour\n    2024-03-15 09:30\n"_s));
        QVERIFY(alertTitle().endsWith(u"Voulez-vous le retirer de la liste?"_s));
        QCOMPARE(visibleButtons(alert()).size(), 2);
        auto *focused = qobject_cast<QPushButton *>(QApplication::focusWidget());
        QVERIFY(focused && alert()->isAncestorOf(focused));
        // The focus starts on Non, so Return keeps the entry.
        QCOMPARE(focused->text(), u"Non"_s);
        if (answer == u"Return"_s)
            QTest::keyClick(focused, Qt::Key_Return);
        else
            findButton(alert(), answer)->click();
        if (answer == u"Oui"_s) {
            // Oui deletes entry 12 with the license, toasts Supprimé and ends the result in
            // ~updateAttente in place of ~no.
            QTRY_COMPARE(result,
                         std::optional<std::optional<QString>>(u"saved~succes~12~a~b~c~updateAttente"_s));
            QCOMPARE(fake->last(u"deleteAttente.php"_s).fields,
                     (FormFields{{u"license"_s, kLicense}, {u"idAttente"_s, u"12"_s}}));
            QCOMPARE(toast(), u"Supprimé"_s);
        } else {
            QTRY_COMPARE(result, std::optional<std::optional<QString>>(u"saved~succes~12~a~b~c~no"_s));
            QCOMPARE(fake->count(u"deleteAttente.php"_s), 0);
        }
    }

    void aDoublePressPostsOnce()
    {
        openSavable();
        // The reply is held for 300 ms, and the icon pressed twice plus the text button once post
        // only once.
        fake->replyLate(u"updateFicheRDV_V8.php"_s, 300, u"succes~0~a~b~c"_s);
        pressSave();
        pressSave();
        findButton(page, u"enreg."_s)->click();
        QTRY_VERIFY(result.has_value());
        QCOMPARE(fake->count(u"updateFicheRDV_V8.php"_s), 1);
    }

    void replacedPicturesAreDeletedOnlyOnceSaved()
    {
        const InstallSettings before = installSettings();
        InstallSettings storage = before;
        storage.storageDownloadUrl = fake->baseUrl().toString() + u"/v0/b/salon"_s;
        storage.storageToken = u"jeton"_s;
        setInstallSettings(storage);
        openSavable();
        // The chosen animal's rex1.jpg is the first picture; an empty file is written at its path
        // so that the local copy exists.
        QCOMPARE(QFileInfo(page->pathImage1).fileName(), u"rex1.jpg"_s);
        const QString localCopy = page->pathImage1;
        QFile copy(localCopy);
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.close();
        // Removing the picture clears the path but not the file.
        page->removeImage(1);
        QVERIFY(page->pathImage1.isEmpty());
        // The record still names it until a save succeeds.
        QVERIFY(QFileInfo::exists(localCopy));
        fake->reply(u"updateFicheRDV_V8.php"_s, u"doublon"_s);
        pressSave();
        QTRY_COMPARE(toast(), u"doublon de téléphone"_s);
        QVERIFY(QFileInfo::exists(localCopy));
        fake->reply(u"updateFicheRDV_V8.php"_s, u"succes~0~a~b~c"_s);
        QVERIFY(requestsOfMethod("DELETE").isEmpty());
        // The refused save already posted image1 empty, and no deletion followed.
        QCOMPARE(fake->last(u"updateFicheRDV_V8.php"_s).field(u"image1"_s), u""_s);
        pressSave();
        QTRY_VERIFY(result.has_value());
        QTRY_COMPARE(requestsOfMethod("DELETE").size(), 1);
        // Only the successful save deletes the object and removes the local copy; the settings are
        // put back at the end of the test.
        QVERIFY(requestsOfMethod("DELETE").first().path.endsWith(u"rex1.jpg"_s));
        QVERIFY(!QFileInfo::exists(localCopy));
        setInstallSettings(before);
    }

    // The save sends the slots' pictures only where the storage takes them,
    // and says nothing where it does not.
    void picturesGoUpOnlyWhereTheStorageTakesThem_data()
    {
        QTest::addColumn<bool>("windows");
        QTest::addColumn<bool>("token");
        QTest::addColumn<int>("uploads");
        // Windows, or a missing token, means no upload; with the storage set up, the one picture
        // is put.
        QTest::newRow("Windows") << true << true << 0;
        QTest::newRow("no storage token") << false << false << 0;
        QTest::newRow("storage set up") << false << true << 1;
    }
    void picturesGoUpOnlyWhereTheStorageTakesThem()
    {
        QFETCH(bool, windows);
        QFETCH(bool, token);
        QFETCH(int, uploads);
        const InstallSettings before = installSettings();
        InstallSettings storage = before;
        storage.storageDownloadUrl = fake->baseUrl().toString() + u"/v0/b/salon"_s;
        storage.storageToken = token ? u"jeton"_s : QString();
        setInstallSettings(storage);
        // Windows rows switch the OS kind, and cleanup resets it.
        if (windows)
            setOsKindForTesting(OsKind::Windows);
        // Every other request answers {}, so uploads succeed.
        fake->replyToOthers([](const FakeRequest &) { return FakeAnswer::text(u"{}"_s); });
        // The animal's picture is here already: nothing comes down.
        const QString localCopy = localPath() + u"/rex1.jpg"_s;
        QDir().mkpath(localPath());
        QFile copy(localCopy);
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write("jpeg");
        copy.close();
        openSavable();
        QCOMPARE(QFileInfo(page->pathImage1).fileName(), u"rex1.jpg"_s);
        pressSave();
        QTRY_VERIFY(result.has_value());
        QTRY_COMPARE(requestsOfMethod("PUT").size(), uploads);
        QCoreApplication::processEvents();
        // No toast about a photo may follow, whether the picture went up or not.
        QVERIFY2(!toast().startsWith(u"La photo"_s), qPrintable(toast()));
        QFile::remove(localCopy);
        setInstallSettings(before);
    }

    // A picture that comes down after another animal was chosen fills no slot.
    void aLateDownloadForAnotherAnimalChangesNoSlot()
    {
        const InstallSettings before = installSettings();
        InstallSettings storage = before;
        storage.storageDownloadUrl = fake->baseUrl().toString() + u"/v0/b/salon"_s;
        storage.storageToken = u"jeton"_s;
        setInstallSettings(storage);
        // The salon settings here set no idSalon, and the object path has an empty segment in its
        // place; the reply comes 300 ms late.
        const QString rexPicture = u"/v0/b/salon/o/brindel//rex1.jpg"_s;
        fake->reply(rexPicture, FakeAnswer::text(u"jpeg"_s).late(300));
        openSavable();
        QTRY_COMPARE(fake->count(rexPicture), 1);
        // While the download is pending, the slot shows the camera-add image.
        QCOMPARE(page->imageProvider1, CaseHorairePage::cameraAddImage());
        page->animalMenu()->click();
        ChoiceMenu *menu = openLayers<ChoiceMenu>(window).value(0);
        QVERIFY(menu);
        // The new animal is chosen before the reply arrives: the file is still written, but no
        // slot takes it.
        QVERIFY(menu->choose(u"Nouvel animal"_s));
        // The late reply is written to its file, and the new animal's slot stays empty.
        QTRY_VERIFY(QFileInfo::exists(localPath() + u"/rex1.jpg"_s));
        QCoreApplication::processEvents();
        QCOMPARE(page->imageProvider1, CaseHorairePage::cameraAddImage());
        QVERIFY(page->pathImage1.isEmpty());
        setInstallSettings(before);
    }

    // ---- client and animal

    void clientSearchFillsTheClient()
    {
        answerForSaving();
        open();
        QTRY_COMPARE(page->listClient.size(), 2);
        page->rechercheClientController->setFocus();
        // jul matches one client; picking it fills the client, fetches the animals and selects the
        // first, without counting as a change.
        QTest::keyClicks(page->rechercheClientController, u"jul"_s);
        QCOMPARE(page->clientSuggestionBox()->count(), 1);
        QVERIFY(!page->isModified);
        page->clientSuggestionBox()->choose(0);
        QCOMPARE(page->titreClientController->text(), u" CLIENT TROUVÉ"_s);
        QCOMPARE(page->prenomClientController->text(), u"Julie"_s);
        QCOMPARE(page->idClient, u"301"_s);
        QTRY_COMPARE(page->listNomAnimal, (QStringList{u"Rex"_s, u"Nouvel animal"_s}));
        QTRY_VERIFY(!page->isLoading);
        QCOMPARE(page->nomAnimalController->text(), u"Rex"_s);
        QVERIFY(!page->isModified);

        page->clearClientFields();
        page->rechercheClientController->setFocus();
        // No match: the box stays up with no rows, and Return turns the page to a new client, id
        // 0, which counts as a change.
        QTest::keyClicks(page->rechercheClientController, u"zzz"_s);
        QCOMPARE(page->clientSuggestionBox()->count(), 0);
        QVERIFY(page->clientSuggestionBox()->isShown()); // "Aucun résultat"
        QTest::keyClick(page->rechercheClientController, Qt::Key_Return);
        QCOMPARE(page->idClient, u"0"_s);
        QVERIFY(page->isModified);
    }

    void phoneLookUpOnlyForANewAppointment()
    {
        open();
        QTRY_COMPARE(page->listClient.size(), 2);
        QLineEdit *tel = page->telCellController->lineEdit();
        tel->setFocus();
        // One digit shows no suggestions; three digits, 514, match both clients' cell numbers, and
        // Return takes the first, 301.
        QTest::keyClicks(tel, u"5"_s);
        QVERIFY(!page->telCellSuggestionBox()->isShown());
        QTest::keyClicks(tel, u"14"_s);
        QCOMPARE(page->telCellSuggestionBox()->count(), 2);
        QTest::keyClick(tel, Qt::Key_Return);
        QCOMPARE(page->idClient, u"301"_s);
    }

    void phoneChecksAtSave()
    {
        openSavable();
        page->telMaisonController->setText(QString());
        page->telCellController->setText(QString());
        pressSave();
        // With both phones empty, each field states the rule; a 9-digit cell number then fails
        // only its own length check, and nothing is posted.
        QCOMPARE(page->telMaisonController->errorText(), u"au moins un numéro doit être spécifié"_s);
        QCOMPARE(page->telCellController->errorText(), u"au moins un numéro doit être spécifié"_s);
        page->telCellController->setText(u"514555123"_s);
        pressSave();
        QCOMPARE(page->telMaisonController->errorText(), QString());
        QCOMPARE(page->telCellController->errorText(), u"doit contenir 10 chiffres."_s);
        QCOMPARE(fake->count(u"updateFicheRDV_V8.php"_s), 0);
    }

    void theNewAnimalRowStartsANewAnimal()
    {
        openSavable();
        page->animalMenu()->click();
        ChoiceMenu *menu = openLayers<ChoiceMenu>(window).value(0);
        QVERIFY(menu);
        QVERIFY(menu->choose(u"Nouvel animal"_s));
        // The new-animal row clears the name, the picture and the history filter, unlocks the
        // name, and counts as a change.
        QCOMPARE(page->nomAnimalController->text(), QString());
        QVERIFY(!page->isAnimalExistant);
        QVERIFY(!page->nomAnimalController->isReadOnly());
        QVERIFY(page->pathImage1.isEmpty());
        QCOMPARE(page->imageProvider1, CaseHorairePage::cameraAddImage());
        QCOMPARE(page->nomAnimalFiltre, u"Tous"_s);
        QCOMPARE(page->idAnimalFiltre, u"0"_s);
        QVERIFY(page->isModified);
    }

    void unreadableAnimalsOrServicesLeaveEmptyLists()
    {
        answerForSaving();
        // An object instead of a list gives no animals.
        fake->reply(u"getAnimalFromClientV2.php"_s, u"{\"erreur\": 1}"_s);
        openExisting();
        QTRY_VERIFY(!page->isLoading);
        QVERIFY(page->listAnimal.isEmpty());
        page->listNomAnimal = {u"Rex"_s, u""_s};
        page->listAnimal = {animal(u"401"_s, u"Rex"_s, u"Caniche"_s, QString()), AnimalInfo::empty()};
        page->listAnimal[0].soinsTempsExtra = u""_s;
        fake->reply(u"getSoinsByRaceToiletteur.php"_s, u"pas une liste"_s);
        // Choosing the injected Rex with an empty soinsTempsExtra shows 0 minutes and asks for the
        // services again, whose unreadable reply empties the code list.
        page->onSelectAnimal(u"Rex"_s);
        QCOMPARE(page->tempsExtraController->text(), u"0"_s);
        QTRY_COMPARE(fake->count(u"getSoinsByRaceToiletteur.php"_s), 1);
        QTRY_COMPARE(page->soinsRequests, 0);
        QVERIFY(page->listCodeSoins.isEmpty());
        // The appointment's own service stays shown; the save refuses it.
        QCOMPARE(page->codeSoinsController->text(), u"B"_s);
    }

    void addressEnterTakesTheSuggestionOfTheTextAsTyped()
    {
        open();
        QLineEdit *adresse = page->adresseDepController->lineEdit();
        const QStringList suggested{u"12 Rue des Érables, Montréal, QC"_s};
        // Suggestions shown for 12 rue des é do not answer the text typed after them, so Return
        // keeps that text; shown for the exact typed text, they let Return take the first
        // suggestion.
        page->adresseDepController->showSuggestions(u"12 rue des é"_s, suggested);
        typeInto(page->adresseDepController, u"12 rue des érables"_s);
        QTest::keyClick(adresse, Qt::Key_Return);
        // The suggestions answer another text: what was typed stays.
        QCOMPARE(adresse->text(), u"12 rue des érables"_s);
        QVERIFY(page->isModified);
        page->adresseDepController->showSuggestions(u"12 rue des érables"_s, suggested);
        QTest::keyClick(adresse, Qt::Key_Return);
        QCOMPARE(adresse->text(), u"12 Rue des Érables, Montréal, QC"_s);
    }

    // ---- breed and services

    // The look-up fields' editors wait to be reached; a tap on the breed
    // brings its box with the focus.
    void lookUpFieldsWaitToBeReached()
    {
        openExisting();
        FormFieldWidget *race = page->nomRaceController;
        // None of the look-up fields has made its editor after the load.
        for (FormFieldWidget *field : {page->telMaisonController, page->telCellController,
                                       static_cast<FormFieldWidget *>(page->adresseDepController), race})
            QVERIFY2(!field->hasEditor(), qPrintable(field->objectName()));
        const QRect value = race->valueRect();
        // A click inside the breed's value area, 10 px in and halfway down, makes the editor,
        // focuses it and shows the breed box.
        QTest::mouseClick(race, Qt::LeftButton, {}, value.topLeft() + QPoint(10, value.height() / 2));
        QCOMPARE(QApplication::focusWidget(), race->lineEdit());
        QTRY_VERIFY(page->raceSuggestionBox()->isShown());
    }

    void breedFieldSuggestsAndChecks()
    {
        openSavable();
        QLineEdit *race = page->nomRaceController->lineEdit();
        race->setFocus();
        race->selectAll();
        // cha matches only Chat; choosing it asks for the services with breed 4 and the current
        // groomer.
        QTest::keyClicks(race, u"cha"_s);
        QCOMPARE(page->raceSuggestionBox()->count(), 1);
        page->raceSuggestionBox()->choose(0);
        QCOMPARE(page->nomRaceController->text(), u"Chat"_s);
        QTRY_COMPARE(fake->last(u"getSoinsByRaceToiletteur.php"_s).field(u"idRace"_s), u"4"_s);
        QCOMPARE(fake->last(u"getSoinsByRaceToiletteur.php"_s).field(u"idToiletteur"_s), page->idToiletteur);

        race->setFocus();
        race->selectAll();
        QTest::keyClicks(race, u"Licorne"_s);
        // A name that is no breed, confirmed with Return, opens an alert with no title, closed
        // with fermer.
        QTest::keyClick(race, Qt::Key_Return);
        QTRY_VERIFY(alert());
        QCOMPARE(alertTitle(), QString());
        findButton(alert(), u"fermer"_s)->click();
        QTRY_VERIFY(!alert());

        // At save a partial name is completed to the first breed holding it.
        page->nomRaceController->setText(u"anich"_s);
        pressSave();
        // Caniche is the first breed holding anich, and the field shows no error.
        QCOMPARE(page->nomRaceController->text(), u"Caniche"_s);
        QCOMPARE(page->nomRaceController->errorText(), QString());
    }

    // A box filled again for new text starts at its first row, the best
    // matches, wherever the rows of the last text were scrolled to.
    void refilledBreedSuggestionsStartAtTheirFirstRow()
    {
        open();
        QTRY_VERIFY(!page->isLoading);
        // Twenty breeds, Terrier 1 to 20, replace the list, and all of them match Ter.
        page->listRace.clear();
        for (int i = 0; i < 20; ++i) {
            RaceInfo race = emptyRecord<RaceInfo>();
            race.idRace = QString::number(i + 1);
            race.nomRaceFr = u"Terrier %1"_s.arg(i + 1);
            page->listRace << race;
        }
        QLineEdit *race = page->nomRaceController->lineEdit();
        race->setFocus();
        race->selectAll();
        QTest::keyClicks(race, u"Ter"_s);
        TypeAheadPopup *box = page->raceSuggestionBox();
        QCOMPARE(box->count(), 20);
        for (int i = 0; i < 15; ++i)
            QTest::keyClick(race, Qt::Key_Down);
        QScrollBar *scroll = box->view()->verticalScrollBar();
        QTRY_VERIFY(scroll->value() > 0);
        // One more letter, making Terr, refills the box, which must be back at its first row and
        // stay there once pending layout runs.
        QTest::keyClick(race, Qt::Key_R);
        QCOMPARE(box->count(), 20);
        QCOMPARE(scroll->value(), 0);
        // Laid out again by its pending events, it stays there.
        QCoreApplication::processEvents();
        QCOMPARE(scroll->value(), 0);
        QVERIFY(box->view()->viewport()->rect().contains(box->view()->visualRect(box->view()->model()->index(0, 0))));
    }

    // ---- pictures

    void windowsHasNoPicturePicker()
    {
        setOsKindForTesting(OsKind::Windows);
        open();
        // On Windows, a picture tile opens the Ajout d'image alert in place of a picker.
        page->pictureTile(1)->click();
        QTRY_VERIFY(alert());
        QCOMPARE(alertTitle(), u"Ajout d'image"_s);
    }

    void aPickedPictureIsCompressedUnderAFreshName()
    {
        setOsKindForTesting(OsKind::Linux);
        open();
        QTemporaryDir dir;
        QImage picture(200, 120, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString source = dir.filePath(u"photo.JPEG"_s);
        QVERIFY(picture.save(source, "jpeg"));
        // The picker hook is swapped for one that returns the source and put back right after the
        // click, so a later failure does not leave it set.
        auto &picker = CaseHorairePage::imagePicker();
        const auto saved = picker;
        picker = [source](QWidget *) { return source; };
        page->pictureTile(2)->click();
        picker = saved;
        QVERIFY(page->isModified);
        QTRY_VERIFY(page->pathImage2.endsWith(u".jpg"_s));
        QVERIFY(QFileInfo::exists(page->pathImage2));
        QCOMPARE(page->imageProvider2, page->pathImage2);
        // The copy's name is 36 characters of hex digits and dashes plus .jpg, whatever the source
        // was called, and its removal button shows.
        QVERIFY(QRegularExpression(u"^[0-9a-f-]{36}\\.jpg$"_s).match(QFileInfo(page->pathImage2).fileName()).hasMatch());
        QVERIFY(page->pictureRemoval(2)->isVisibleTo(page));
        // The copy is written under localPath, so the test removes it itself.
        QFile::remove(page->pathImage2);
    }

    void anUnreadablePictureIsRefused()
    {
        open();
        QTemporaryDir dir;
        QFile bad(dir.filePath(u"faux.jpg"_s));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // Bytes that are no image under a .jpg name are refused with a toast, and the slot's path
        // stays empty.
        bad.write("pas une image");
        bad.close();
        page->selectFileImage(1, bad.fileName());
        QCOMPARE(toast(), u"fichier invalide"_s);
        QVERIFY(page->pathImage1.isEmpty());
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
        typeInto(page->noteClient2Controller(), u"Nouvelle note"_s);
        page->findChild<QToolButton *>(u"backButton"_s)->click();
        QCOMPARE(alertTitle(), u"Voulez-vous enregistrer avant de quitter?"_s);
        QCOMPARE(visibleButtons(alert()).size(), 2);
        // ENREGISTRER runs the save, which fails its checks here because the empty breed list
        // brings no services; the page stays with the typed note.
        findButton(alert(), u"ENREGISTRER"_s)->click();
        QTRY_COMPARE(toast(), u"save error"_s);
        QVERIFY(!result.has_value());
        QCOMPARE(page->noteClient2Controller()->text(), u"Nouvelle note"_s);

        page->findChild<QToolButton *>(u"backButton"_s)->click();
        // Asked again, Ne pas enregistrer closes the page with cancel.
        findButton(alert(), u"Ne pas enregistrer"_s)->click();
        QTRY_COMPARE(result, std::optional<std::optional<QString>>(u"cancel"_s));
    }

    // Mended: a save answered with another status than 200 whose body held
    // "succes" closed the editor as saved.
    void aSaveWithAnErrorStatusIsAFailure_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("expectedToast");
        QTest::newRow("500") << 500 << "Erreur de sauvegarde : statut 500";
        QTest::newRow("502") << 502 << "Erreur de sauvegarde : statut 502";
    }
    void aSaveWithAnErrorStatusIsAFailure()
    {
        QFETCH(int, status);
        QFETCH(QString, expectedToast);
        openSavable();
        // The body reads as a success but the status is 500 or 502: the page shows the status in a
        // toast at the bottom and stays modified.
        fake->reply(u"updateFicheRDV_V8.php"_s, status, u"succes~0~a~b~c"_s);
        typeInto(page->noteRDVController, u"Changé"_s);
        pressSave();
        QTRY_COMPARE(toast(), expectedToast);
        QCOMPARE(ToastView::current()->position(), int(ToastBottom));
        QVERIFY(!result.has_value());
        QCOMPARE(page->noteRDVController->text(), u"Changé"_s);
        QVERIFY(page->isModified);
    }

    // Mended: the back arrow during a save asked the leave question, and
    // "Ne pas enregistrer" closed the page as "cancel" while the save was
    // stored; the calendar was not reloaded.
    void leavingWaitsForTheSave()
    {
        openSavable();
        // The save's reply is held until release, so the page is mid-save: the back button is
        // disabled, and onLeavePage neither asks nor closes.
        fake->hold(u"updateFicheRDV_V8.php"_s);
        typeInto(page->noteRDVController, u"Changé"_s);
        pressSave();
        QTRY_COMPARE(fake->count(u"updateFicheRDV_V8.php"_s), 1);
        auto *back = page->findChild<QToolButton *>(u"backButton"_s);
        QVERIFY(!back->isEnabled());
        page->onLeavePage();
        QVERIFY(!alert());
        QVERIFY(!result.has_value());
        fake->release(u"updateFicheRDV_V8.php"_s);
        // Once released, the save's own result closes the page.
        QTRY_COMPARE(result, std::optional<std::optional<QString>>(u"saved~succes~0~a~b~c~no"_s));
    }

    // Mended: an appointment whose load failed showed a blank form, and its
    // save posted that form over the stored appointment.
    void aFailedLoadSaysSoAndRefusesTheSave_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("status 500") << 500 << "[]" << "Fiche non chargée : statut 500.";
        QTest::newRow("garbage") << 200 << "<b>erreur</b>" << "Fiche non chargée : réponse illisible.";
        // [[[]]] is JSON but not a list of appointments, so it reads as unreadable.
        QTest::newRow("nested arrays") << 200 << "[[[]]]" << "Fiche non chargée : réponse illisible.";
        QTest::newRow("no reply") << -1 << "" << "Fiche non chargée : aucune réponse.";
    }
    void aFailedLoadSaysSoAndRefusesTheSave()
    {
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(QString, message);
        answerForSaving();
        if (status < 0)
            fake->dropConnection(u"getCaseHoraireByIdV2.php"_s);
        else
            fake->reply(u"getCaseHoraireByIdV2.php"_s, status, reply);
        Opening o;
        o.idCaseHoraire = u"5001"_s;
        open(o);
        QTRY_VERIFY(alert());
        // The alert names the reason and offers Réessayer; Fermer leaves the page with its blank
        // form.
        QVERIFY2(visibleLabelTexts(alert()).contains(message), qPrintable(visibleLabelTexts(alert()).join(u'|')));
        QVERIFY(findButton(alert(), u"Réessayer"_s));
        findButton(alert(), u"Fermer"_s)->click();
        QTRY_VERIFY(!alert());
        typeInto(page->noteRDVController, u"Changé"_s);
        pressSave();
        // A save after a failed load posts nothing and says so.
        QCOMPARE(toast(), u"Fiche non chargée : rien n'a été enregistré"_s);
        QCOMPARE(fake->count(u"updateFicheRDV_V8.php"_s), 0);

        // Tried again, it loads, and the save goes.
        fake->reply(u"getCaseHoraireByIdV2.php"_s, jsonOf(QList<CaseHoraire>{cannedAppointment()}));
        // fillInfoCaseHoraire loads again, now with the good reply in place.
        page->fillInfoCaseHoraire();
        QTRY_COMPARE(page->codeSoinsController->text(), u"B"_s);
        QTRY_VERIFY(!page->isLoading);
        // The breeds and the services follow the load; a save before them is refused.
        QTRY_VERIFY(!page->listRace.isEmpty() && page->listCodeSoins.contains(u"B"_s));
        QTRY_COMPARE(page->soinsRequests, 0);
        typeInto(page->noteRDVController, u"Changé"_s);
        pressSave();
        QTRY_COMPARE(fake->count(u"updateFicheRDV_V8.php"_s), 1);
    }

    // Mended: letters in a number field were posted as typed, or turned
    // into 0 as the focus left, through the save or the leave question.
    void aNumberFieldThatIsNoNumberStopsTheSave_data()
    {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("throughLeaving");
        // A number field holding letters or NaN keeps its text when it loses focus and stops the
        // save with its own message; two rows save through the leave question's ENREGISTRER in
        // place of the icon.
        QTest::newRow("prix sup") << "tarifExtra" << "12abc" << "Montant invalide" << false;
        QTest::newRow("min. sup, leaving") << "tempsExtra" << "45x" << "Minutes invalides" << true;
        QTest::newRow("price") << "prixFinal" << "vingt" << "Montant invalide" << false;
        QTest::newRow("prix sup NaN") << "tarifExtra" << "NaN" << "Montant invalide" << true;
    }
    void aNumberFieldThatIsNoNumberStopsTheSave()
    {
        QFETCH(QString, fieldName);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(bool, throughLeaving);
        openSavable();
        auto *field = page->findChild<FormFieldWidget *>(fieldName);
        QVERIFY(field);
        typeInto(field, typed);
        // The focus leaves: the text stays as typed.
        page->noteRDVController->editor()->setFocus(Qt::TabFocusReason);
        QCOMPARE(field->text(), typed);
        field->editor()->setFocus(Qt::MouseFocusReason);
        if (throughLeaving) {
            page->findChild<QToolButton *>(u"backButton"_s)->click();
            findButton(alert(), u"ENREGISTRER"_s)->click();
        } else {
            pressSave();
        }
        QTRY_COMPARE(field->errorText(), message);
        QCOMPARE(field->text(), typed);
        QCOMPARE(fake->count(u"updateFicheRDV_V8.php"_s), 0);
        QVERIFY(!result.has_value());
    }

    // Mended: "NaN" and "Infinity" from the service were shown and saved back.
    void numbersThatAreNotFiniteReadAsNoValue()
    {
        CaseHoraire c = cannedAppointment();
        // NaN, Infinity and 1e308 from the service all show as empty fields.
        c.tarifExtra = u"NaN"_s;
        c.prixFinal = u"Infinity"_s;
        c.prixAvTx = u"1e308"_s;
        fake->reply(u"getCaseHoraireByIdV2.php"_s, jsonOf(QList<CaseHoraire>{c}));
        openExisting();
        QCOMPARE(page->tarifExtraController->text(), QString());
        QCOMPARE(page->prixFinalController->text(), QString());
        QCOMPARE(page->prixAvTxController->text(), QString());
    }

    // Mended: a stored extra price that reads as no number ("NaN") showed a
    // blank "prix sup" whose save stopped with "champ obligatoire", on a field
    // nobody had touched.
    void anUnreadableExtraPriceSaysSo_data()
    {
        QTest::addColumn<bool>("fromTheAnimal"); // else from the appointment
        QTest::addColumn<QString>("stored");
        QTest::newRow("appointment, NaN") << false << "NaN";
        QTest::newRow("appointment, infinity") << false << "Infinity";
        QTest::newRow("animal chosen, NaN") << true << "NaN";
    }
    void anUnreadableExtraPriceSaysSo()
    {
        QFETCH(bool, fromTheAnimal);
        QFETCH(QString, stored);
        answerForSaving();
        // The stored extra price NaN comes either from the animal or from the appointment, and in
        // the second case no animal row comes to overwrite it.
        if (fromTheAnimal) {
            AnimalInfo rex = animal(u"401"_s, u"Rex"_s, u"Caniche"_s, QString());
            rex.tarifExtra = stored;
            fake->reply(u"getAnimalFromClientV2.php"_s,
                        jsonOf(QList<AnimalInfo>{rex, animal(u"0"_s, u"Nouvel animal"_s, QString(), QString())}));
        } else {
            // No animal row comes to fill the field again.
            fake->reply(u"getAnimalFromClientV2.php"_s, u"[]"_s);
            CaseHoraire c = cannedAppointment();
            c.tarifExtra = stored;
            fake->reply(u"getCaseHoraireByIdV2.php"_s, jsonOf(QList<CaseHoraire>{c}));
        }
        openExisting();
        QTRY_VERIFY(!page->isLoading);
        QTRY_COMPARE(page->soinsRequests, 0);
        QCOMPARE(page->tarifExtraController->text(), QString());
        typeInto(page->noteRDVController, u"Changé"_s);
        pressSave();
        // Left untouched, the empty field says that the stored value could not be read, rather
        // than that it is required.
        QCOMPARE(page->tarifExtraController->errorText(), u"Prix sup illisible : entrez un montant"_s);
        QCOMPARE(fake->count(u"updateFicheRDV_V8.php"_s), 0);
        // Typed and emptied again, the field is the user's: it is required.
        typeInto(page->tarifExtraController, u"5"_s);
        typeInto(page->tarifExtraController, QString());
        pressSave();
        QCOMPARE(page->tarifExtraController->errorText(), u"champ obligatoire"_s);
        // An amount typed passes.
        typeInto(page->tarifExtraController, u"5"_s);
        leave(page->tarifExtraController);
        pressSave();
        QCOMPARE(page->tarifExtraController->errorText(), QString());
        // With the animal chosen, the save then posts, sending the typed 5 as 5.00.
        if (fromTheAnimal) {
            QTRY_COMPARE(fake->count(u"updateFicheRDV_V8.php"_s), 1);
            QCOMPARE(fake->last(u"updateFicheRDV_V8.php"_s).field(u"tarifExtra"_s), u"5.00"_s);
        }
    }

    // Mended: closing the window lost what was typed, and closed without a
    // word while a save was on its way. (A window close is the desktop's own.)
    void closingTheWindowAsksTheLeaveQuestion()
    {
        openSavable();
        typeInto(page->noteRDVController, u"Changé"_s);
        // close() is refused while there are changes: the leave question opens, and a second close
        // opens no second alert.
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QCOMPARE(alertTitle(), u"Voulez-vous enregistrer avant de quitter?"_s);
        // A second close asks nothing more.
        QVERIFY(!window->close());
        QCOMPARE(openLayers<AlertDialog>(window).size(), 1);
        // Ne pas enregistrer closes the window with cancel and no post.
        findButton(alert(), u"Ne pas enregistrer"_s)->click();
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(result, std::optional<std::optional<QString>>(u"cancel"_s));
        QCOMPARE(fake->count(u"updateFicheRDV_V8.php"_s), 0);
    }

    void closingTheWindowWaitsForTheSave_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("saved") << "succes~0~a~b~c" << true;
        QTest::newRow("refused") << "non" << false;
    }
    void closingTheWindowWaitsForTheSave()
    {
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        openSavable();
        // The reply is set and then held, so the save stays in flight until release.
        fake->reply(u"updateFicheRDV_V8.php"_s, answer).hold(u"updateFicheRDV_V8.php"_s);
        typeInto(page->noteRDVController, u"Changé"_s);
        QVERIFY(!window->close());
        findButton(alert(), u"ENREGISTRER"_s)->click();
        QTRY_COMPARE(fake->count(u"updateFicheRDV_V8.php"_s), 1);
        // While the save travels, the window waits, and another close is refused with the waiting
        // toast.
        QVERIFY(window->isCloseWaiting());
        // Closed again while the save travels: the window says it waits.
        QVERIFY(!window->close());
        QCOMPARE(toast(), AppWindow::closeWaitingText());
        QVERIFY(window->isVisible());
        fake->release(u"updateFicheRDV_V8.php"_s);
        // A saved reply closes the window with the saved result; a refusal shows a toast, ends the
        // wait and keeps both the window and the typed note.
        if (closes) {
            QTRY_VERIFY(!window->isVisible());
            QCOMPARE(result, std::optional<std::optional<QString>>(u"saved~succes~0~a~b~c~no"_s));
        } else {
            QTRY_COMPARE(toast(), u"Erreur de sauvegarde non"_s);
            QTRY_VERIFY(!window->isCloseWaiting());
            QVERIFY(window->isVisible());
            QCOMPARE(page->noteRDVController->text(), u"Changé"_s);
        }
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
        // With no slot, the start sheet opens on 2000-01-01 at 12:00, read as samedi 1 janvier
        // 2000, 12:00; dismissing it writes nothing and is no change.
        QCOMPARE(sheets.first()->value(), QDateTime(QDate(2000, 1, 1), QTime(12, 0)));
        QCOMPARE(sheets.first()->summary(), u"samedi 1 janvier 2000, 12:00"_s);
        shot(u"sheet"_s);
        sheets.first()->dismiss();
        QVERIFY(!page->isModified);
        QCOMPARE(page->dateHeureController->text(), QString());

        page->findChild<QToolButton *>(u"heureFinButton"_s)->click();
        sheets = openLayers<DateTimeSheetDialog>(window);
        QCOMPARE(sheets.size(), 1);
        // The end sheet opens at the start plus the 30 minutes, 12:30.
        QCOMPARE(sheets.first()->value(), QDateTime(QDate(2000, 1, 1), QTime(12, 30)));
        sheets.first()->dismiss();

        // On Windows, the same click opens the picker dialog at the same date and time.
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
        // A date before 1900 is raised to 1900-01-01 00:00.
        QCOMPARE(sheet->value(), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        sheet->setValue(QDateTime(QDate(2024, 5, 3), QTime(7, 5)));
        sheet->accept();
        QTRY_COMPARE(page->dateHeureController->text(), u"2024-05-03 07:05"_s);
        QVERIFY(page->isModified);
    }

    void windowsStartDialogMarksTheChange()
    {
        // macOS also opens the picker dialog rather than the sheet; OK writes the chosen day with
        // the slot's 14:00 and marks the change.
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
        // An end at or before the start gives a length of 0 or below, which is written but flagged
        // invalid by validateForm.
        QTest::newRow("the start itself") << QDateTime(QDate(2024, 4, 2), QTime(14, 0)) << "0" << "valeur invalide";
        QTest::newRow("45 minutes before") << QDateTime(QDate(2024, 4, 2), QTime(13, 15)) << "-45"
                                           << "valeur invalide";
        // An end at 09:00 the next day is 19 hours after 14:00, 1140 minutes.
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
        // The end sheet opens at 14:00 plus 60 minutes, 15:00.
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
        // Even dismissed, the dialog writes the length back as whole minutes, 60.4 becoming 60,
        // which counts as a change.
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
        // 15:45 after a 14:00 start gives 105 minutes, and the start stays as it was.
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
        // Kept as typed: made "0", the letters were lost (the save's check points at them).
        QTest::newRow("letters for minutes") << "duree" << "abc" << "abc" << "";
        // Taxes of 0.63 and 1.25, each to the cent.
        QTest::newRow("12,5 dollars") << "prixFinal" << "12,5" << "12.50" << "14.38";
        // An empty price becomes 0.00, and so does its total with taxes.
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
        // Clearing the line makes sure the field is empty for the empty row.
        if (typed.isEmpty())
            edit->lineEdit()->clear();
        // Before leaving, the text is as typed and already a change; leaving is what normalises
        // it.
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
        // Each press adds an unfilled extra labelled éditer without opening the dialog.
        QCOMPARE(page->extraTags()->labels(), (QStringList{u"éditer"_s, u"éditer"_s}));
        QVERIFY(!page->extraDialog());

        ExtraDialog *dialog = openExtra(1);
        QVERIFY(dialog && dialog->isVisible());
        // The code field is hidden in the dialog of a new extra.
        QVERIFY(!dialog->codeField()->isVisibleTo(dialog));
        shot(u"extra"_s);
        typeInto(dialog->descriptionField(), u"Griffes"_s);
        typeInto(dialog->montantField(), u"10"_s);
        typeInto(dialog->minutesField(), u"15.0"_s);
        dialog->okButton()->click();
        QTRY_VERIFY(!page->extraDialog() || !page->extraDialog()->isOpen());
        // Only the confirmed extra is sent; the unfilled one is left out of the string.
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
        // Here éditer was typed as the description, so the extra is confirmed and sent like any
        // other.
        QTRY_COMPARE(page->getSoinsExtraInfoString(), u"+;éditer;5.00;5~"_s);
    }

    void extraDialogRefusesWhatTheSaveCannotCarry()
    {
        open();
        findButton(page, u"Ajouter Extra"_s)->click();
        ExtraDialog *dialog = openExtra(0);
        dialog->montantField()->setText(QString());
        dialog->minutesField()->setText(QString());
        // With all three fields empty, each is required and the dialog stays open.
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
        // A ; in the description is refused, since ; separates the fields in the sent string, and
        // nothing is added.
        QCOMPARE(dialog->descriptionField()->errorText(), separatorError());
        QCOMPARE(dialog->montantField()->errorText(), QString());
        QCOMPARE(page->getSoinsExtraInfoString(), QString());

        // Only its buttons close it.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(dialog->isOpen());
        dialog->cancelButton()->click();
        QVERIFY(!dialog->isOpen());
        // Cancel drops the edits of the unconfirmed extra, leaving its éditer chip.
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
        // Choosing a service fills its code, its amount, and its 0.25 h as 15 minutes.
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

        // The remove question opens on annuler, so Return removes nothing.
        page->extraTags()->removeButtons().at(0)->click();
        QCOMPARE(alertTitle(), u"Retirer cet extra ?"_s);
        // It opens on "annuler": Return removes nothing.
        auto *focused = qobject_cast<QPushButton *>(QApplication::focusWidget());
        QVERIFY(focused && alert()->isAncestorOf(focused));
        QCOMPARE(focused->text(), u"annuler"_s);
        QTest::keyClick(focused, Qt::Key_Return);
        QTRY_VERIFY(!alert());
        QCOMPARE(page->soinsExtras.count(), 2);

        page->extraTags()->removeButtons().at(0)->click();
        findButton(alert(), u"SUPPRIMER"_s)->click();
        // Removing Griffes leaves 60 + 10 = 70 minutes and 40 + 12 = 52.00, with taxes 52 + 2.60 +
        // 5.19 = 59.79, and the string keeps only Dents.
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
        // The dialog's normalised 8.00 changes nothing until OK; after it, 60 + 20 = 80 minutes
        // and 40 + 8 = 48.00.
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
        // T, 2 h at 80, with both extras: 120 + 15 + 10 = 145 minutes and 80 + 10 + 12 = 102.00,
        // with taxes 5.10 and 10.17 giving 117.27.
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
        // Each visible button needs an accessible name or a text, and each visible focusable line
        // or text edit needs an accessible name; a failure lists the offenders by object name.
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

    // A field's drop-down arrow is named by its field or its list, and a
    // screen reader's description (its tooltip) says nothing else.
    void theArrowsSayWhatTheyOpen_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("animal") << u"nomAnimal"_s << u"Nom animal"_s << u"Nom animal"_s;
        // The preferred groomer's arrow is named after its field but described as the list of
        // employees.
        QTest::newRow("preferred groomer") << u"toiletteurPref"_s << u"Toil. préf."_s << u"Liste des employés"_s;
        QTest::newRow("service") << u"codeSoins"_s << u"Liste des soins"_s << u"Liste des soins"_s;
    }

    void theArrowsSayWhatTheyOpen()
    {
        QFETCH(QString, field);
        QFETCH(QString, name);
        QFETCH(QString, description);
        open();
        auto *owner = page->findChild<FormFieldWidget *>(field);
        QVERIFY(owner);
        QToolButton *arrow = buttonNamed(owner, name);
        QVERIFY(arrow);
        QCOMPARE(QAccessible::queryAccessibleInterface(arrow)->text(QAccessible::Description), description);
    }

    // The service menu reads each code with its service's name.
    void serviceMenuReadsTheServicesNames()
    {
        open();
        page->listCodeSoins = {u"BS"_s, u"T"_s};
        page->listDescSoins = {u"Bain simple"_s, u"Tonte"_s};
        buttonNamed(page->codeSoinsController, u"Liste des soins"_s)->click();
        ChoiceMenu *menu = openLayers<ChoiceMenu>(window).value(0);
        QVERIFY(menu);
        QStringList items;
        for (QPushButton *entry : menu->entries()) {
            QAccessibleInterface *item = QAccessible::queryAccessibleInterface(entry);
            // Each entry reads its code as its name and its service's description, in list order.
            items << item->text(QAccessible::Name) + u" / "_s + item->text(QAccessible::Description);
        }
        QCOMPARE(items, (QStringList{u"BS / Bain simple"_s, u"T / Tonte"_s}));
        menu->dismiss();
    }

    // Escape from a field's menu gives the focus back to that field, in the
    // editor as in its extra dialog.
    void escapeFromAFieldsMenuReturnsToTheField_data()
    {
        QTest::addColumn<bool>("extra");
        QTest::addColumn<bool>("pressed");
        // The menu is opened by Tab and Space or by a click, in the service field and in an extra
        // dialog's description.
        QTest::newRow("service, keys") << false << false;
        QTest::newRow("service, pressed") << false << true;
        QTest::newRow("extra description, keys") << true << false;
        QTest::newRow("extra description, pressed") << true << true;
    }

    void escapeFromAFieldsMenuReturnsToTheField()
    {
        QFETCH(bool, extra);
        QFETCH(bool, pressed);
        openExisting();
        page->listCodeSoins = {u"G"_s};
        page->listDescSoins = {u"Coupe de griffes"_s};
        FormFieldWidget *field = page->codeSoinsController;
        QToolButton *arrow = buttonNamed(field, u"Liste des soins"_s);
        if (extra) {
            ExtraDialog *dialog = openExtra(0);
            QVERIFY(dialog);
            field = dialog->descriptionField();
            arrow = dialog->descriptionMenu();
            // Come down from the top.
            QTRY_COMPARE(dialog->content()->y(), 48);
        }
        field->editor()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(field->editor()->hasFocus());
        if (pressed) {
            QTest::mouseClick(arrow, Qt::LeftButton);
        } else {
            QTest::keyClick(field->editor(), Qt::Key_Tab);
            QTRY_VERIFY(arrow->hasFocus());
            QTest::keyClick(arrow, Qt::Key_Space);
        }
        ChoiceMenu *menu = nullptr;
        QTRY_VERIFY((menu = openLayers<ChoiceMenu>(window).value(0)));
        // The menu takes the focus; Escape closes it, and the focus must then land inside the
        // field the menu came from.
        QTRY_VERIFY(menu->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(openLayers<ChoiceMenu>(window).isEmpty());
        QWidget *focused = QApplication::focusWidget();
        QVERIFY2(focused && field->isAncestorOf(focused),
                 qPrintable(focused ? QString::fromLatin1(focused->metaObject()->className()) + u' '
                                          + focused->objectName()
                                    : u"nothing"_s));
    }
};

BRINDEL_TEST_MAIN(TestCaseHorairePage)
#include "tst_casehorairepage.moc"
