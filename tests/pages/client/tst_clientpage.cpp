/*
 * Drives ClientPage end to end over a fake web service, with a RecordingPageFactory that records
 * the pages opened from it. init answers the client record, its animals (two for a known client,
 * plus an extra entry when addNew is 1), two appointments, and success for status and SMS posts.
 * openLoaded then waits for the form, the animal filter and the appointment rows. Tests cover the
 * form and its save, the three tabs and the lazy building of their contents, animal merging and
 * focus, the appointment history and its status menu, and address suggestions. cleanup restores
 * the install settings and the OS kind that some tests change.
 */
#include "support/accessiblewalk.h"
#include "support/cannedappointment.h"
#include "support/namedpaints.h"
#include "support/recordingpagefactory.h"
#include "support/recordpagetestcase.h"
#include "support/recordsjson.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "model/animalInfo.h"
#include "model/clientInfo.h"
#include "pages/history/historytabwidget.h"
#include "pages/client/clientpage.h"
#include "pages/common/addressfieldwidget.h"
#include "platform/installsettings.h"
#include "platform/osinfo.h"
#include "widgets/busyoverlay.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/datepickerdialog.h"
#include "widgets/tabrowbar.h"

#include <QApplication>
#include <QPointer>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Names of the endpoints the fake answers; kPlaces is a URL path, because the address service is
// reached by URL.
const QString kGetClient = u"getClientById.php"_s;
const QString kInsert = u"insertClientV2.php"_s;
const QString kUpdate = u"updateClientV1.php"_s;
const QString kAnimals = u"getAnimalFromClientV1.php"_s;
const QString kMerge = u"mergeAnimal.php"_s;
const QString kRdv = u"getCaseHoraireByClientV4.php"_s;
const QString kStatut = u"updateCaseStatut.php"_s;
const QString kSms = u"insertSendSms.php"_s;
const QString kPlaces = u"/maps/place/autocomplete/json"_s;

// An inactive client (actif 0) with web booking disabled (disableWeb 1), an empty home phone and
// the third note empty, so that a save after typing in Note 3 shows every field posted.
ClientInfo julie()
{
    ClientInfo c = emptyRecord<ClientInfo>();
    c.idClient = u"301"_s;
    c.prenomClient = u"Julie"_s;
    c.nomClient = u"Roy"_s;
    c.telMaison = u""_s;
    c.telCell = u"5145551234"_s;
    c.courriel = u"julie@exemple.ca"_s;
    c.anniversaire = u"1985-06-03"_s;
    c.adresseDep = u"12, rue des Érables"_s;
    c.note = u"Mord parfois"_s;
    c.note2 = u"Allergique"_s;
    c.note3 = u""_s;
    c.note4 = u"Paie comptant"_s;
    c.actif = u"0"_s;
    c.disableWeb = u"1"_s;
    return c;
}

AnimalInfo animal(const QString &id, const QString &nom, const QString &race = QString())
{
    AnimalInfo a = AnimalInfo::empty();
    a.idAnimal = id;
    a.idClient = u"301"_s;
    a.nomAnimal = nom;
    a.nomRace = race;
    return a;
}

// An appointment built from the canned one, varying only its id and mobile number plus a few
// display fields.
CaseHoraire rdv(const QString &id, const QString &telCell)
{
    CaseHoraire c = cannedAppointment();
    c.idCaseHoraire = id;
    c.telCell = telCell;
    c.couleur = u"#2196F3"_s;
    c.descSoins = u"Bain"_s;
    c.descSoinsExtras = u""_s;
    c.nomToiletteur = u"Tremblay"_s;
    return c;
}

// Salon settings whose note labels become the captions of the note fields, and whose message
// templates use the vNomSalon, vNomAnimal and vRDV placeholders that the status tests see filled
// in.
ParamAppInfo salon()
{
    ParamAppInfo p = emptyRecord<ParamAppInfo>();
    p.nomSalon = u"Salon Brindille"_s;
    p.labelNote1 = u"Note 1"_s;
    p.labelNote2 = u"Note 2"_s;
    p.labelNote3 = u"Note 3"_s;
    p.labelNote4 = u"Note 4"_s;
    p.msgConfirmation = u"vNomSalon: vNomAnimal;vRDV"_s;
    p.msgTermine = u"vNomAnimal est prêt"_s;
    return p;
}

} // namespace

class TestClientPage : public RecordPageTestCase
{
    Q_OBJECT

    RecordingPageFactory *factory = nullptr;
    ClientPage *client = nullptr;

    // Waits for the animals request, which every open sends whether or not the client exists.
    void open(const QString &idClient, const QString &typeCompte = u"admin"_s)
    {
        client = host->open(new ClientPage(idClient, u"CLE"_s, typeCompte, {u"11"_s, u"1001"_s},
                                           {u"Émilie"_s, u"Tous"_s}, {u"Paul"_s}, {u"21"_s}, salon()));
        QTRY_VERIFY(fake->count(kAnimals) >= 1);
    }
    // The filter holds the two animals plus Tous, three names, and the rows come from the
    // appointments asked for the first animal.
    void openLoaded(const QString &typeCompte = u"admin"_s)
    {
        open(u"301"_s, typeCompte);
        QTRY_COMPARE(field("prénom")->text(), u"Julie"_s);
        // The filter's own load, then the appointments for it.
        QTRY_COMPARE(client->animalFilter().names.size(), 3);
        QTRY_VERIFY(client->rdvTab()->rows().size() == 2);
    }
    FormFieldWidget *field(const char *caption) const { return client->formField(QString::fromUtf8(caption)); }
    // Types key by key into the focused field, so the page sees real edits rather than a setText.
    void type(const char *caption, const QString &text)
    {
        FormFieldWidget *f = field(caption);
        f->lineEdit()->setFocus();
        QTest::keyClicks(f->lineEdit(), text);
    }
    void fillValidNewClient()
    {
        type("prénom", u"Lea"_s);
        type("nom", u"Cote"_s);
        type("cellulaire", u"5145559876"_s);
    }
    void tapTab(int index) { client->tabBar()->tab(index)->click(); }
    // The topmost open menu, or null when none is open.
    ChoiceMenu *menu() const
    {
        const auto menus = openLayers<ChoiceMenu>(page);
        return menus.isEmpty() ? nullptr : menus.last();
    }
    int count(const QString &endpoint) const { return fake->count(endpoint); }
    DatePickerDialog *picker() const
    {
        const auto pickers = openLayers<DatePickerDialog>(page);
        return pickers.size() == 1 ? pickers.first() : nullptr;
    }
    // A loaded client whose address field was typed in until a suggestion came.
    AddressFieldWidget *typeAddressUntilSuggested()
    {
        // Gives the address service a key and points its URL at the fake; mid(1) drops the path's
        // leading slash so it joins the base URL.
        InstallSettings settings = installSettings();
        settings.mapsApiKey = u"CLE-MAPS"_s;
        settings.placesUrl = fake->baseUrl().toString() + kPlaces.mid(1);
        setInstallSettings(settings);
        fake->reply(kPlaces, FakeAnswer::bytes(R"({"predictions":[{"description":"12 Rue Laval, Montréal, QC"}]})",
                                               "application/json"));
        openLoaded();
        AddressFieldWidget *adresse = client->adresseField();
        adresse->lineEdit()->setFocus();
        adresse->lineEdit()->selectAll();
        QTest::keyClicks(adresse->lineEdit(), u"12 rue la"_s);
        // Replies to the earlier keystrokes may arrive first: wait for the text's own.
        [&] { QTRY_COMPARE(adresse->answeredText(), u"12 rue la"_s); }();
        // The QTRY and QCOMPARE macros return on failure, so they are wrapped in lambdas inside
        // this function that returns a pointer.
        [&] { QCOMPARE(adresse->suggestions().size(), 1); }();
        return adresse;
    }

    // An "autonome" account on a machine with no SMS application, the first
    // row's status menu open.
    void openAutonomeStatusMenu()
    {
        setOsKindForTesting(OsKind::Linux);
        // The clipboard is cleared so that later checks see only the text this test copies.
        QApplication::clipboard()->clear();
        openLoaded(u"autonome"_s);
        tapTab(ClientPage::RdvTab);
        [&] { QTRY_COMPARE(client->rdvTab()->rows().size(), 2); }();
        client->rdvTab()->statusButton(0)->click();
        [&] { QTRY_VERIFY(menu()); }();
    }

private slots:
    void init()
    {
        RecordPageTestCase::init();
        factory = new RecordingPageFactory;
        fake->reply(kGetClient, jsonArrayOf(QList<ClientInfo>{julie()}));
        // The animal list depends on the request: none for client 0, two otherwise, and an entry
        // with id 99 appended when addNew is 1.
        fake->replyWith(kAnimals, [](const FakeRequest &r) {
            QList<AnimalInfo> list;
            if (r.field(u"idClient"_s) != u"0"_s)
                list = {animal(u"41"_s, u"Max"_s, u"Caniche"_s), animal(u"42"_s, u"Rex"_s, u"Boxer"_s)};
            if (r.field(u"addNew"_s) == u"1"_s)
                list.append(animal(u"99"_s, u"Nouvel animal"_s));
            return FakeAnswer::text(jsonArrayOf(list));
        });
        // The second appointment has no mobile number.
        fake->reply(kRdv, jsonArrayOf(QList<CaseHoraire>{rdv(u"7001"_s, u"5145551234"_s), rdv(u"7002"_s, QString())}));
        fake->reply(kStatut, u"succes"_s);
        fake->reply(kSms, u"succes"_s);
    }

    void cleanup()
    {
        // Dismisses any toast and clears the address settings before the base cleanup, then drops
        // the factory and resets the OS kind.
        ToastView::dismiss();
        InstallSettings settings = installSettings();
        settings.mapsApiKey.clear();
        settings.placesUrl.clear();
        setInstallSettings(settings);
        RecordPageTestCase::cleanup();
        delete factory;
        factory = nullptr;
        client = nullptr;
        resetOsKindForTesting();
    }

    void aNewClientAsksForNothingButTheTabLists()
    {
        open(u"0"_s);
        QCOMPARE(client->title(), u"Nouveau client              "_s);
        // The title is padded to 28 characters.
        QCOMPARE(client->title().size(), 28);
        QCOMPARE(client->form().idClient, u"0"_s);
        QTRY_VERIFY(count(kRdv) >= 1);
        QCOMPARE(count(kGetClient), 0);
        // A new client asks for its animals and appointments with id 0, but never for a client
        // record.
        QCOMPARE(fake->last(kAnimals).fields,
                 (FormFields{{u"license"_s, u"CLE"_s}, {u"idClient"_s, u"0"_s}, {u"addNew"_s, u"0"_s}}));
        QCOMPARE(fake->last(kRdv).fields,
                 (FormFields{{u"license"_s, u"CLE"_s}, {u"idAnimal"_s, u"0"_s}, {u"idClient"_s, u"0"_s}}));
    }

    void aLoadedClientFillsTheFormAndKeepsItsBoxesWhenSaved()
    {
        openLoaded();
        QCOMPARE(client->title(), u"Modif. client               "_s);
        QVERIFY(client->formCheckBox(u"Inactif"_s)->isChecked());
        QVERIFY(client->formCheckBox(u"Bloquer rdv web"_s)->isChecked());
        QCOMPARE(field("anniversaire")->text(), u"1985-06-03"_s);
        QCOMPARE(client->adresseField()->text(), u"12, rue des Érables"_s);
        // Loading does not count as a change; typing in Note 3 does.
        QVERIFY(!client->isModified());
        fake->reply(kUpdate, u"succes"_s);
        field("Note 3")->textEdit()->setFocus();
        QTest::keyClicks(field("Note 3")->textEdit(), u"Chien nerveux"_s);
        QVERIFY(client->isModified());
        pressSaveIcon(client);
        QTRY_COMPARE(count(kUpdate), 1);
        // The post carries every loaded field unchanged, with actif 0 and disableWeb 1 kept from
        // the record.
        QCOMPARE(fake->last(kUpdate).fields,
                 (FormFields{{u"license"_s, u"CLE"_s},
                             {u"idClient"_s, u"301"_s},
                             {u"actif"_s, u"0"_s},
                             {u"prenom"_s, u"Julie"_s},
                             {u"nom"_s, u"Roy"_s},
                             {u"telMaison"_s, u""_s},
                             {u"telCell"_s, u"5145551234"_s},
                             {u"courriel"_s, u"julie@exemple.ca"_s},
                             {u"anniversaire"_s, u"1985-06-03"_s},
                             {u"adresseDep"_s, u"12, rue des Érables"_s},
                             {u"noteClient"_s, u"Mord parfois"_s},
                             {u"noteClient2"_s, u"Allergique"_s},
                             {u"noteClient3"_s, u"Chien nerveux"_s},
                             {u"noteClient4"_s, u"Paie comptant"_s},
                             {u"disableWeb"_s, u"1"_s}}));
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(u"saved"_s));
    }

    void anEmptyLoadMakesTheClientNew()
    {
        // An empty array means there is no such client, so the page falls back to id 0 and saves
        // with insert rather than update.
        fake->reply(kGetClient, u"[]"_s);
        // The insert reply is succes followed by a tilde and the new id.
        fake->reply(kInsert, u"succes~555"_s);
        open(u"301"_s);
        QTRY_COMPARE(client->idClient(), u"0"_s);
        fillValidNewClient();
        pressSaveIcon(client);
        QTRY_COMPARE(count(kInsert), 1);
        QCOMPARE(count(kUpdate), 0);
    }

    void bothPhonesEmptyAreRefused()
    {
        open(u"0"_s);
        type("prénom", u"Lea"_s);
        type("nom", u"Cote"_s);
        pressSaveIcon(client);
        QTRY_COMPARE(toast(), u"Certains champs sont invalides"_s);
        // Both phone fields get the same message when neither one is filled.
        QCOMPARE(field("fixe")->errorText(), u"au moins un numéro doit être spécifié"_s);
        QCOMPARE(field("cellulaire")->errorText(), u"au moins un numéro doit être spécifié"_s);
        QCOMPARE(count(kInsert), 0);
        QVERIFY(!host->closed());
    }

    void theSwapButtonExchangesThePhones()
    {
        openLoaded();
        // The swap button is the tool button inside the fixe field.
        auto *swap = qobject_cast<QToolButton *>(field("fixe")->findChild<QToolButton *>());
        QVERIFY(swap);
        QCOMPARE(swap->toolTip(), u"Inverser les numéros de téléphone"_s);
        swap->click();
        QCOMPARE(field("fixe")->text(), u"5145551234"_s);
        QCOMPARE(field("cellulaire")->text(), u""_s);
        QVERIFY(client->isModified());
    }

    // A message belongs to the number it was about: the swap takes it along.
    void theSwapButtonTakesThePhonesMessagesAlong()
    {
        openLoaded();
        type("fixe", u"514555"_s);
        pressSaveIcon(client);
        QTRY_COMPARE(toast(), u"Certains champs sont invalides"_s);
        // A number short of 10 digits is refused on save.
        QCOMPARE(field("fixe")->errorText(), u"doit contenir 10 chiffres."_s);
        QCOMPARE(field("cellulaire")->errorText(), QString());
        field("fixe")->findChild<QToolButton *>()->click();
        QCOMPARE(field("fixe")->text(), u"5145551234"_s);
        QCOMPARE(field("fixe")->errorText(), QString());
        QCOMPARE(field("cellulaire")->text(), u"514555"_s);
        QCOMPARE(field("cellulaire")->errorText(), u"doit contenir 10 chiffres."_s);
        QCOMPARE(count(kUpdate), 0);
    }

    // After "Effacer" the next tap on the birthday opens nothing; the one
    // after opens the picker, at 2000-01-01 for an empty field.
    void birthdayClearButtonSkipsOneTap()
    {
        openLoaded();
        QToolButton *clear = fieldButton(field("anniversaire"), u"Effacer"_s);
        QVERIFY(clear);
        QTest::mouseClick(clear, Qt::LeftButton);
        QVERIFY(field("anniversaire")->text().isEmpty());
        QVERIFY(client->isModified());
        QVERIFY(!picker());
        QTest::mouseClick(field("anniversaire")->lineEdit(), Qt::LeftButton);
        QVERIFY(!picker());
        QTest::mouseClick(field("anniversaire")->lineEdit(), Qt::LeftButton);
        QVERIFY(picker());
        QCOMPARE(picker()->calendar()->selectedDate(), QDate(2000, 1, 1));
        picker()->calendar()->setSelectedDate(QDate(1985, 7, 4));
        picker()->accept();
        // The accepted date is written into the field as yyyy-MM-dd.
        QTRY_COMPARE(field("anniversaire")->text(), u"1985-07-04"_s);
    }

    void anUntouchedNewClientLeftForAnimauxOrTheFabCancels_data()
    {
        QTest::addColumn<bool>("fab");
        QTest::newRow("tab Animaux") << false;
        QTest::newRow("Nouv. Animal") << true;
    }
    void anUntouchedNewClientLeftForAnimauxOrTheFabCancels()
    {
        QFETCH(bool, fab);
        open(u"0"_s);
        // Leaving an untouched new client closes the page with cancel, and nothing is inserted.
        if (fab)
            client->fab()->click();
        else
            tapTab(ClientPage::AnimauxTab);
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(u"cancel"_s));
        QCOMPARE(count(kInsert), 0);
    }

    void anInvalidNewClientLeftForRdvReturnsToInfos()
    {
        open(u"0"_s);
        type("prénom", u"Lea"_s);
        tapTab(ClientPage::RdvTab);
        // With only a first name the form is invalid, so the tab switch is undone and the Infos
        // tab and its form show again.
        QTRY_COMPARE(toast(), u"Certains champs sont invalides"_s);
        QCOMPARE(client->tabBar()->currentIndex(), int(ClientPage::InfosTab));
        QCOMPARE(client->currentTab(), int(ClientPage::InfosTab));
        QVERIFY(field("prénom")->isVisible());
        QCOMPARE(count(kInsert), 0);
        QVERIFY(!host->closed());
    }

    void aValidNewClientIsSavedOnTheWayToItsFirstAnimal()
    {
        fake->reply(kInsert, u"succes~123"_s);
        fake->reply(kUpdate, u"succes"_s);
        open(u"0"_s);
        fillValidNewClient();
        tapTab(ClientPage::AnimauxTab);
        // The valid new client is inserted on the way, posted with id 0.
        QTRY_COMPARE(count(kInsert), 1);
        QCOMPARE(fake->last(kInsert).field(u"idClient"_s), u"0"_s);
        QTRY_COMPARE(factory->count(u"AnimalPage"_s), 1);
        // AnimalPage gets 0 for a new animal, the id 123 from the insert reply, and the license.
        QCOMPARE(factory->last(u"AnimalPage"_s)->args.mid(0, 3), (QVariantList{u"0"_s, u"123"_s, u"CLE"_s}));
        QCOMPARE(client->idClient(), u"123"_s);
        QVERIFY(!host->closed());
        // Once the animal page closes, the client's next save is an update carrying id 123.
        factory->last(u"AnimalPage"_s)->instance->closePage(u"cancel"_s);
        QTRY_VERIFY(!factory->last(u"AnimalPage"_s)->instance);
        pressSaveIcon(client);
        QTRY_COMPARE(count(kUpdate), 1);
        QCOMPARE(fake->last(kUpdate).field(u"idClient"_s), u"123"_s);
        QTRY_COMPARE(host->result(), std::optional<QString>(u"saved"_s));
    }

    void aSaveAndAddWithoutAnIdClosesSaved()
    {
        // A success reply without an id leaves no client to attach an animal to, so the page
        // closes saved and opens no AnimalPage.
        fake->reply(kInsert, u"succes"_s);
        open(u"0"_s);
        fillValidNewClient();
        client->fab()->click();
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(u"saved"_s));
        QCOMPARE(factory->count(u"AnimalPage"_s), 0);
    }

    void saveRefusalsKeepThePageOpen_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("shown");
        // The doublon reply shows as a duplicate phone message, and any other reply is shown
        // prefixed as a save error.
        QTest::newRow("duplicate") << "doublon" << "doublon de téléphone";
        QTest::newRow("error") << "error x" << "Erreur de sauvegarde error x";
    }
    void saveRefusalsKeepThePageOpen()
    {
        QFETCH(QString, reply);
        QFETCH(QString, shown);
        fake->reply(kInsert, reply);
        open(u"0"_s);
        fillValidNewClient();
        pressSaveIcon(client);
        QTRY_COMPARE(toast(), shown);
        QVERIFY(!host->closed());
        QCOMPARE(field("prénom")->text(), u"Lea"_s);
    }

    void addressTypingIsNoChangeButEnterIs()
    {
        AddressFieldWidget *adresse = typeAddressUntilSuggested();
        QCOMPARE(adresse->suggestions().size(), 1);
        // Typing and the suggestions that follow do not mark the page modified.
        QVERIFY(!client->isModified());
        // Typed only: the back arrow leaves at once, with no question.
        client->appBar()->backButton()->click();
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::nullopt);
    }

    void addressEnterTakesTheFirstSuggestion()
    {
        AddressFieldWidget *adresse = typeAddressUntilSuggested();
        QCOMPARE(adresse->suggestions().size(), 1);
        // Suggestions are limited to Canada by the components query parameter.
        QCOMPARE(fake->last(kPlaces).queryItem(u"components"_s), u"country:ca"_s);
        // Return puts the first suggestion's description into the field and marks the page
        // modified.
        QTest::keyClick(adresse->lineEdit(), Qt::Key_Return);
        QCOMPARE(adresse->text(), u"12 Rue Laval, Montréal, QC"_s);
        QVERIFY(client->isModified());
    }

    void mergingTwoAnimals()
    {
        fake->reply(kMerge, u"succes"_s);
        openLoaded();
        tapTab(ClientPage::AnimauxTab);
        QTRY_COMPARE(client->animalRows().size(), 2);
        client->animalMergeButton(0)->click();
        QVERIFY(client->mergeBar()->isVisible());
        // The bar's label gives the first animal's name and breed, each on its own line.
        QCOMPARE(client->mergeBarLabel()->text(), u"Fusionner \nMax \nCaniche \nAvec..."_s);
        client->animalMergeButton(1)->click();
        QTRY_VERIFY(findButton(page, u"Fusionner"_s));
        QVERIFY(findButton(page, u"annuler"_s));
        // The number of animal requests before the merge, used to see the list asked for again
        // afterward.
        const int asked = count(kAnimals);
        findButton(page, u"Fusionner"_s)->click();
        QTRY_COMPARE(count(kMerge), 1);
        // The animal chosen first is kept and the second one is deleted.
        QCOMPARE(fake->last(kMerge).fields, (FormFields{{u"license"_s, u"CLE"_s},
                                                        {u"idAnimalToKeep"_s, u"41"_s},
                                                        {u"idAnimalToDelete"_s, u"42"_s}}));
        QTRY_COMPARE(toast(), u"Fusion réussie"_s);
        QVERIFY(!client->mergeBar()->isVisible());
        // A successful merge clears the pending animal and hides the bar.
        QCOMPARE(orEmpty(client->animalMerge().idAnimal), u""_s);
        QTRY_VERIFY(count(kAnimals) > asked);
    }

    // The second animal's merge button holds the focus and the mouse merges:
    // once the service answers the animals are read again, and the focus is
    // on the same button of the row in its place, or on the "Animaux" tab
    // when that row is gone; a screen reader reads every node on the way.
    void aMergeKeepsTheFocusInTheAnimals_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("rowStays");
        QTest::newRow("merged, its row gone") << u"succes"_s << false;
        QTest::newRow("refused, its row read again") << u"error: animal introuvable"_s << true;
    }

    void aMergeKeepsTheFocusInTheAnimals()
    {
        QFETCH(QString, reply);
        QFETCH(bool, rowStays);
        fake->reply(kMerge, reply);
        openLoaded();
        tapTab(ClientPage::AnimauxTab);
        QTRY_COMPARE(client->animalRows().size(), 2);
        clickWithMouse(client->animalMergeButton(0));
        QVERIFY(client->mergeBar()->isVisible());
        QToolButton *second = client->animalMergeButton(1);
        second->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(second->hasFocus());
        clickWithMouse(second);
        QTRY_VERIFY(findButton(page, u"Fusionner"_s));
        verifyAccessibleTree(page);
        // On success the next animal list holds only the kept animal, so the second row is gone
        // for good.
        if (!rowStays)
            fake->reply(kAnimals, jsonArrayOf(QList<AnimalInfo>{animal(u"41"_s, u"Max"_s, u"Caniche"_s)}));
        // A guarded pointer to the second row, which becomes null once that row is deleted,
        // including when a refused merge rebuilds it.
        const QPointer<QWidget> row = client->animalRows().at(1);
        clickWithMouse(findButton(page, u"Fusionner"_s));
        verifyAccessibleTree(page);
        QTRY_COMPARE(count(kMerge), 1);
        QTRY_VERIFY(!row);
        QCOMPARE(client->animalRows().size(), rowStays ? 2 : 1);
        // Focus lands on the rebuilt row's merge button, or on the Animaux tab when no row takes
        // that place.
        QCOMPARE(QApplication::focusWidget(),
                 rowStays ? static_cast<QWidget *>(client->animalMergeButton(1))
                          : client->tabBar()->tab(ClientPage::AnimauxTab));
        verifyAccessibleTree(page);
    }

    void mergingAnAnimalWithItselfIsRefused()
    {
        openLoaded();
        tapTab(ClientPage::AnimauxTab);
        QTRY_COMPARE(client->animalRows().size(), 2);
        // Choosing the same row twice is refused without a request, and the bar stays open with
        // that animal pending.
        client->animalMergeButton(0)->click();
        client->animalMergeButton(0)->click();
        QTRY_VERIFY(findButton(page, u"Fusionner"_s));
        findButton(page, u"Fusionner"_s)->click();
        QTRY_COMPARE(toast(), u"Fusion impossilble"_s);
        QCOMPARE(count(kMerge), 0);
        QVERIFY(client->mergeBar()->isVisible());
        QCOMPARE(orEmpty(client->animalMerge().idAnimal), u"41"_s);
    }

    void aMergeWithoutReplyIsAFailure()
    {
        // The connection closes with no reply; the bar and the pending animal stay, and the close
        // button then hides the bar.
        fake->dropConnection(kMerge);
        openLoaded();
        tapTab(ClientPage::AnimauxTab);
        QTRY_COMPARE(client->animalRows().size(), 2);
        client->animalMergeButton(0)->click();
        client->animalMergeButton(1)->click();
        QTRY_VERIFY(findButton(page, u"Fusionner"_s));
        findButton(page, u"Fusionner"_s)->click();
        QTRY_COMPARE(toast(), u"Échec de la fusion"_s);
        QVERIFY(client->mergeBar()->isVisible());
        QCOMPARE(orEmpty(client->animalMerge().idAnimal), u"41"_s);
        client->mergeBarClose()->click();
        QVERIFY(!client->mergeBar()->isVisible());
    }

    void theFabHidesOnRdv()
    {
        openLoaded();
        QVERIFY(client->fab()->isVisible());
        tapTab(ClientPage::AnimauxTab);
        QVERIFY(client->fab()->isVisible());
        tapTab(ClientPage::RdvTab);
        // The floating button shows on Infos and Animaux and hides on the appointments tab.
        QVERIFY(!client->fab()->isVisible());
        // An existing client's tab switch saves nothing.
        QCOMPARE(count(kUpdate), 0);
        QVERIFY(!host->closed());
    }

    // The floating button paints its own look, with no style sheet to parse
    // and polish as the page opens, and opens a new animal from the keyboard.
    void theFabOpensANewAnimalFromTheKeyboard()
    {
        openLoaded();
        QToolButton *fab = client->fab();
        QVERIFY(fab->styleSheet().isEmpty());
        QVERIFY(client->styleSheet().isEmpty());
        QCOMPARE(fab->accessibleName(), u"Nouv. Animal"_s);
        QCOMPARE(fab->text(), u"Nouv. Animal"_s);
        QVERIFY(fab->font().bold());
        QVERIFY(fab->focusPolicy() & Qt::TabFocus);
        fab->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(fab->hasFocus());
        // Space activates the focused button as a click would, opening AnimalPage with 0 for a new
        // animal of client 301.
        QTest::keyClick(fab, Qt::Key_Space);
        QTRY_COMPARE(factory->count(u"AnimalPage"_s), 1);
        QCOMPARE(factory->last(u"AnimalPage"_s)->args.mid(0, 2), (QVariantList{u"0"_s, u"301"_s}));
    }

    void theFilterListsTheAnimalsThenTous()
    {
        openLoaded();
        // Tous comes after the animals, and the first animal is selected and sent as the idAnimal
        // for the appointments.
        QCOMPARE(client->animalFilter().names, (QStringList{u"Max"_s, u"Rex"_s, u"Tous"_s}));
        QCOMPARE(client->animalFilter().nom, u"Max"_s);
        QTRY_COMPARE(fake->last(kRdv).fields,
                     (FormFields{{u"license"_s, u"CLE"_s}, {u"idAnimal"_s, u"41"_s}, {u"idClient"_s, u"301"_s}}));
        tapTab(ClientPage::RdvTab);
        client->rdvTab()->filterButton()->click();
        QTRY_VERIFY(menu());
        QVERIFY(menu()->choose(u"Tous"_s));
        // Choosing Tous sends id 99, the extra entry that the filter's load asked for with addNew
        // 1.
        QTRY_COMPARE(fake->last(kRdv).field(u"idAnimal"_s), u"99"_s);
    }

    // Until its first list the tab shows the progress circle; the reload
    // button only once a request failed, and pressing it asks again.
    void theRdvTabWaitsWithItsProgressCircle()
    {
        // An identical request in flight would be joined, not sent again:
        // the first one itself fails, late.
        fake->replyOnce(kRdv, FakeAnswer::text(QString(), 500).late(1500));
        open(u"301"_s);
        tapTab(ClientPage::RdvTab);
        QTRY_VERIFY(count(kRdv) >= 1);
        QVERIFY(client->rdvTab()->busyOverlay()->isBusy());
        QVERIFY(client->rdvTab()->busyOverlay()->isVisible());
        QVERIFY(!client->rdvTab()->noteButton()->isVisible());

        // The delayed failure stops the progress circle and shows the reload button; the timeout
        // is raised above QTRY's default of five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(client->rdvTab()->noteButton()->isVisible(), 10000);
        QVERIFY(!client->rdvTab()->busyOverlay()->isBusy());

        // Later requests get a one-row list, so the reload's success shows one row and hides the
        // button again.
        fake->reply(kRdv, jsonArrayOf(QList<CaseHoraire>{rdv(u"1"_s, QString())}));
        client->rdvTab()->noteButton()->click();
        QTRY_COMPARE(client->rdvTab()->rows().size(), 1);
        QVERIFY(!client->rdvTab()->noteButton()->isVisible());
        QVERIFY(!client->rdvTab()->busyOverlay()->isBusy());
    }

    // The appointments come with the page, but their tab and rows are made
    // only when the tab first shows, and work from there.
    void theRdvTabIsMadeWhenFirstShown()
    {
        open(u"301"_s);
        // The two appointments are in hand before any history widget exists.
        QTRY_COMPARE(client->listCaseHoraire().size(), 2);
        QVERIFY(!client->findChild<HistoryTabWidget *>());
        tapTab(ClientPage::RdvTab);
        auto *tab = client->findChild<HistoryTabWidget *>();
        QVERIFY(tab);
        QVERIFY(tab->isVisible());
        QCOMPARE(tab->rows().size(), 2);
        QCOMPARE(tab->filterButton()->isVisible(), true);
        tab->statusButton(0)->click();
        QTRY_VERIFY(menu());
    }

    // The animals come with the page; their rows are made when their tab
    // first shows, and again only once a changed list is shown.
    void theAnimalRowsAreMadeWhenTheirTabShows()
    {
        open(u"301"_s);
        QTRY_COMPARE(client->listAnimal().size(), 2);
        // There are no rows yet, although the list is loaded.
        QVERIFY(client->animalRows().isEmpty());
        tapTab(ClientPage::AnimauxTab);
        QCOMPARE(client->animalRows().size(), 2);
        QVERIFY(client->animalRows().first()->isVisible());
        QCOMPARE(client->animalRows().first()->accessibleName(), u"Max"_s);
        client->animalMergeButton(0)->click();
        QVERIFY(client->mergeBar()->isVisible());
    }

    // The "Animaux" tab is made when it first shows: under its progress
    // circle while the list is on its way, with its rows once it is in.
    void theAnimauxTabIsMadeWhenFirstShown_data()
    {
        QTest::addColumn<bool>("listOnItsWay");
        QTest::newRow("list in before the tab") << false;
        QTest::newRow("list on its way") << true;
    }
    void theAnimauxTabIsMadeWhenFirstShown()
    {
        QFETCH(bool, listOnItsWay);
        // hold keeps the animal replies back until release, so the tab opens while the list is
        // still on its way.
        if (listOnItsWay)
            fake->hold(kAnimals);
        open(u"301"_s);
        if (!listOnItsWay)
            QTRY_COMPARE(client->listAnimal().size(), 2);
        // The tab widget does not exist until it first shows.
        QVERIFY(!client->findChild<QWidget *>(u"animauxTab"_s));
        tapTab(ClientPage::AnimauxTab);
        QWidget *tab = client->findChild<QWidget *>(u"animauxTab"_s);
        QVERIFY(tab);
        QCOMPARE(client->animauxTab(), tab);
        QVERIFY(tab->isVisible());
        // True while any progress overlay inside the tab is both busy and visible.
        const auto waiting = [tab] {
            const QList<BusyOverlay *> overlays = tab->findChildren<BusyOverlay *>();
            return std::any_of(overlays.cbegin(), overlays.cend(),
                               [](const BusyOverlay *o) { return o->isBusy() && o->isVisible(); });
        };
        if (listOnItsWay) {
            QVERIFY(waiting());
            QVERIFY(client->animalRows().isEmpty());
            fake->release(kAnimals);
        } else {
            // Drawn at once from the list in hand, while it is asked again.
            QCOMPARE(client->animalRows().size(), 2);
        }
        QTRY_COMPARE(client->animalRows().size(), 2);
        QTRY_VERIFY(!waiting());
        QCOMPARE(client->animalRows().at(1)->accessibleName(), u"Rex"_s);
        // Rows the reply made again show from the next turn of the loop.
        QTRY_VERIFY(client->animalRows().at(1)->isVisible());
        QVERIFY(client->animalMergeButton(1)->isVisible());
        QCOMPARE(client->animalMergeButton(1)->accessibleName(), u"Fusionner"_s);
    }

    // The merge bar is made when an animal is first chosen to merge, under
    // the tabs, above the floating button.
    void theMergeBarIsMadeWhenFirstShown()
    {
        open(u"301"_s);
        tapTab(ClientPage::AnimauxTab);
        QTRY_COMPARE(client->animalRows().size(), 2);
        QVERIFY(!client->findChild<QWidget *>(u"mergeBar"_s));
        // The floating button's bottom before the bar appears, used to show it moving up and then
        // back.
        const int fabBottom = client->fab()->geometry().bottom();
        client->animalMergeButton(0)->click();
        QWidget *bar = client->findChild<QWidget *>(u"mergeBar"_s);
        QVERIFY(bar);
        QCOMPARE(client->mergeBar(), bar);
        QVERIFY(bar->isVisible());
        QCOMPARE(client->mergeBarLabel()->text(), u"Fusionner \nMax \nCaniche \nAvec..."_s);
        QCOMPARE(client->mergeBarClose()->accessibleName(), u"Terminer"_s);
        QTRY_VERIFY(bar->height() > 0);
        // The bar's bottom edge meets the bottom of the page.
        QCOMPARE(bar->mapTo(client, QPoint(0, bar->height())).y(), client->height());
        // The Animaux tab stays inside the page's stacked widget once the bar is in place.
        QVERIFY(client->findChild<QStackedWidget *>()->isAncestorOf(client->animauxTab()));
        QVERIFY(client->fab()->geometry().bottom() < fabBottom);
        client->mergeBarClose()->click();
        QVERIFY(!bar->isVisible());
        QCOMPARE(client->fab()->geometry().bottom(), fabBottom);
    }

    // The form is painted once, filled: not empty under its veil first.
    void theFormIsPaintedOnceFilled()
    {
        bool filledAtFirstPaint = false;
        // The callback records whether the first name and the filter were already filled when the
        // prenom widget painted.
        NamedPaints paints(u"prenom"_s, [&] {
            filledAtFirstPaint = field("prénom")->text() == u"Julie"_s && !client->animalFilter().names.isEmpty();
        });
        open(u"301"_s);
        QTRY_COMPARE(field("prénom")->text(), u"Julie"_s);
        QTRY_VERIFY(paints.count > 0);
        // Past the hold and any paint a second pass would ask for.
        QTest::qWait(200);
        if (!filledAtFirstPaint) {
            // A machine too busy to bring the loads within the hold shows
            // the form veiled first, but not before the hold is over.
            QVERIFY2(paints.firstPaintMs >= 100, "the form was painted before its loads came");
            return;
        }
        // When filled in time, the form must have been painted only once.
        QCOMPARE(paints.count, 1);
    }

    // The rows are asked for, and built, once: for the filter shown, never
    // first for every animal.
    void theRowsAreAskedOnceForTheFilterShown()
    {
        openLoaded();
        QTest::qWait(200);
        // One appointment request, for the first animal (41), and two animal requests: the page's
        // and the filter's.
        QCOMPARE(count(kRdv), 1);
        QCOMPARE(fake->last(kRdv).field(u"idAnimal"_s), u"41"_s);
        QCOMPARE(count(kAnimals), 2);
        QCOMPARE(client->rdvTab()->rows().size(), 2);
    }

    // Hundreds of rows: what the window shows is built first, the others
    // over the next turns of the event loop.
    void aLongHistoryShowsItsFirstRowsFirst()
    {
        QList<CaseHoraire> rows;
        // 300 rows with ids 8000 to 8299, none with a mobile number.
        for (int i = 0; i < 300; ++i)
            rows << rdv(QString::number(8000 + i), QString());
        fake->reply(kRdv, jsonArrayOf(rows));
        open(u"301"_s);
        tapTab(ClientPage::RdvTab);
        HistoryTabWidget *tab = client->rdvTab();
        QTRY_VERIFY(!tab->rows().isEmpty());
        // Fewer than 300 rows come at first, with the rest pending, but together they are tall
        // enough to fill the tab.
        QVERIFY(tab->rows().size() < 300);
        QVERIFY(tab->rowsPending() > 0);
        qsizetype shown = 0;
        for (QWidget *row : tab->rows())
            shown += row->sizeHint().height();
        QVERIFY(shown >= tab->height());
        QTRY_COMPARE(tab->rows().size(), 300);
        QCOMPARE(tab->rowsPending(), 0);
    }

    void onlyTheNewestRowsShow()
    {
        openLoaded();
        tapTab(ClientPage::RdvTab);
        QTRY_VERIFY(client->rdvTab()->isVisible() && !client->rdvTab()->busyOverlay()->isVisible());
        // The first request gets one row, late; the second gets three at once.
        fake->replyOnce(kRdv, FakeAnswer::text(jsonArrayOf(QList<CaseHoraire>{rdv(u"1"_s, QString())})).late(1500));
        fake->replyOnce(kRdv, FakeAnswer::text(jsonArrayOf(QList<CaseHoraire>{rdv(u"2"_s, QString()),
                                                                              rdv(u"3"_s, QString()),
                                                                              rdv(u"4"_s, QString())})));
        const int asked = count(kRdv);
        // redraw sends the first request, the one answered late.
        client->redraw();
        // Another filter asks again while the first request travels (the
        // same request would join it).
        client->rdvTab()->filterButton()->click();
        QTRY_VERIFY(menu());
        QVERIFY(menu()->choose(u"Rex"_s));
        QTRY_COMPARE(count(kRdv), asked + 2);
        QTRY_COMPARE(client->listCaseHoraire().size(), 3);
        // The late reply to the first request arrives and changes nothing.
        QTest::qWait(1700);
        QCOMPARE(client->listCaseHoraire().size(), 3);
        QCOMPARE(client->rdvTab()->rows().size(), 3);
    }

    void aRowShowsItsDurationAndOpensTheEditor()
    {
        openLoaded();
        tapTab(ClientPage::RdvTab);
        QTRY_COMPARE(client->rdvTab()->rows().size(), 2);
        const QStringList texts = visibleLabelTexts(client->rdvTab()->rows().first());
        // The row shows the services and the animal on one label, and the start, the duration in
        // hours and minutes, and a note on another.
        QVERIFY2(texts.contains(u"Bain \nRex / Mathieu T"_s), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(u"2024-03-15 09:30 (01h30)\nMuseler"_s));
        // The click lands inside the row, away from its buttons, which opens the editor.
        QTest::mouseClick(client->rdvTab()->rows().first(), Qt::LeftButton, {}, QPoint(200, 10));
        QTRY_COMPARE(factory->count(u"CaseHorairePage"_s), 1);
        const QVariantList args = factory->last(u"CaseHorairePage"_s)->args;
        // The editor gets the appointment id first and the page's groomer list as its third
        // argument.
        QCOMPARE(args.at(0).toString(), u"7001"_s);
        QCOMPARE(args.at(2).toStringList(), (QStringList{u"Émilie"_s, u"Tous"_s}));
        QCOMPARE(args.at(4).toString(), u"12"_s);
        QCOMPARE(args.at(9).toString(), u"0"_s);
        const int asked = count(kRdv);
        // A result beginning with saved reloads the appointments and shows no toast.
        factory->last(u"CaseHorairePage"_s)->instance->closePage(u"saved~succes~no"_s);
        QTRY_VERIFY(count(kRdv) > asked);
        QCOMPARE(toast(), QString());
    }

    void aBoardingRowOpensWithTheBoardingStaff()
    {
        CaseHoraire pension = rdv(u"7003"_s, QString());
        pension.nomToiletteur = u"pension"_s;
        fake->reply(kRdv, jsonArrayOf(QList<CaseHoraire>{pension}));
        open(u"301"_s);
        QTRY_COMPARE(client->animalFilter().names.size(), 3);
        tapTab(ClientPage::RdvTab);
        QTRY_COMPARE(client->rdvTab()->rows().size(), 1);
        QTRY_VERIFY(!client->rdvTab()->busyOverlay()->isVisible());
        QTest::mouseClick(client->rdvTab()->rows().first(), Qt::LeftButton, {}, QPoint(200, 10));
        QTRY_COMPARE(factory->count(u"CaseHorairePage"_s), 1);
        const QVariantList args = factory->last(u"CaseHorairePage"_s)->args;
        // A row whose groomer is pension opens the editor with the page's third and fourth lists
        // in place of the groomers.
        QCOMPARE(args.at(2).toStringList(), QStringList{u"Paul"_s});
        QCOMPARE(args.at(3).toStringList(), QStringList{u"21"_s});
        const int asked = count(kRdv);
        factory->last(u"CaseHorairePage"_s)->instance->closePage(u"cancel"_s);
        QTest::qWait(100);
        // Closing with cancel asks for nothing more.
        QCOMPARE(count(kRdv), asked);
    }

    void autonomeStatusConfirmationGoesToTheSmsApplication()
    {
        openAutonomeStatusMenu();
        QVERIFY(menu()->choose(u"Sms conf."_s));
        QTRY_COMPARE(count(kStatut), 1);
        // The status is recorded and the confirmation text goes to the clipboard, with no SMS
        // post.
        QCOMPARE(fake->last(kStatut).field(u"idStatut"_s), u"2"_s);
        // vNomSalon and vNomAnimal are filled in, and the semicolon before vRDV has become a line
        // break.
        QTRY_VERIFY(QApplication::clipboard()->text().startsWith(u"Salon Brindille: Rex\n"_s));
        QCOMPARE(count(kSms), 0);

        // From the more menu, Sms conf. posts an SMS of type 1 and records the status again.
        client->rdvTab()->moreButton(0)->click();
        QTRY_VERIFY(menu());
        QVERIFY(menu()->choose(u"Sms conf."_s));
        QTRY_COMPARE(count(kSms), 1);
        QCOMPARE(fake->last(kSms).field(u"type"_s), u"1"_s);
        QTRY_COMPARE(count(kStatut), 2);
        QCOMPARE(fake->last(kStatut).field(u"idStatut"_s), u"2"_s);
    }

    void autonomeCareFinishedIsKeptWithoutAnSmsApplication()
    {
        openAutonomeStatusMenu();
        QVERIFY(menu()->choose(u"Soins terminés"_s));
        QTRY_COMPARE(count(kStatut), 1);
        // Soins terminés records its own status, copies the filled-in ready message, and says so
        // in a toast.
        QCOMPARE(fake->last(kStatut).field(u"idStatut"_s), u"8"_s);
        QTRY_COMPARE(QApplication::clipboard()->text(), u"Rex est prêt"_s);
        QTRY_COMPARE(toast(), u"Message copié dans presse-papier"_s);
        QCOMPARE(count(kSms), 0);
    }

    void aStatusReplyReloadsTheRows()
    {
        openLoaded();
        tapTab(ClientPage::RdvTab);
        QTRY_COMPARE(client->rdvTab()->rows().size(), 2);
        const int asked = count(kRdv);
        client->rdvTab()->statusButton(0)->click();
        QTRY_VERIFY(menu());
        QVERIFY(menu()->choose(u"Confirmer"_s));
        QTRY_COMPARE(count(kStatut), 1);
        // Any status reply reloads the appointment rows.
        QTRY_VERIFY(count(kRdv) > asked);
    }
};

BRINDEL_TEST_MAIN(TestClientPage)
#include "tst_clientpage.moc"
