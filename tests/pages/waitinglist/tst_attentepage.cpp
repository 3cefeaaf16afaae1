/*
 * Drives AttentePage, the waiting-list entry form, through a fake web service whose canned replies
 * init sets before each test. Each test opens the page through open, which waits for the breed
 * list, then works the fields by caption, the search boxes and the menus. It then checks the
 * page's state, the requests the fake recorded and the fields posted to updateAttenteV1.php. Breed
 * 1 gets services BS and CC and breed 3 gets only TC, so the listed codes show which breed was
 * loaded. Data-driven tests pair a _data slot that fills rows with a slot that reads them through
 * QFETCH.
 */
#include "support/recordpagetestcase.h"
#include "support/recordsjson.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "attentefixtures.h"

#include "pages/common/addressfieldwidget.h"
#include "pages/common/recordappbar.h"
#include "pages/waitinglist/attentepage.h"
#include "widgets/busyoverlay.h"
#include "widgets/dialogs/alertdialog.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/fields/typeaheadpopup.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

// Registers FakeAnswer with Qt's metatype system, which QTest::addColumn and QFETCH need before
// they can carry it as a data column in the replies and overlay tests.
Q_DECLARE_METATYPE(FakeAnswer)

namespace {

// Passed to every page as the license, and expected back as the "license" field of each request
// the fake records.
const QString kLicense = QStringLiteral("CLE");
// Groomer names and ids are paired by position: "7" is the first name, "8" the second and "1001"
// the third. open defaults to "7", and an id outside kIds, such as "99", leaves the title empty.
const QStringList kNoms{"Julie", "Marc", "Tous"};
const QStringList kIds{"7", "8", "1001"};

// The note, email and address are derived from the names, so a test can tell text taken from a
// client from text taken from an entry. For example, client 301's courriel uses the lowercased
// first name, unlike the entry's own address.
ClientInfo client(const QString &id, const QString &prenom, const QString &nom, const QString &maison,
                  const QString &cell, const QString &animaux)
{
    ClientInfo c = ClientInfo::empty();
    c.idClient = id;
    c.prenomClient = prenom;
    c.nomClient = nom;
    c.telMaison = maison;
    c.telCell = cell;
    c.animaux = animaux;
    c.note = QStringLiteral("Note de ") + prenom;
    c.courriel = prenom.toLower() + QStringLiteral("@exemple.ca");
    c.adresseDep = QStringLiteral("1, rue ") + nom;
    return c;
}

// The phones are chosen so digit searches split the clients: "51" is only in 301's cell, and "55"
// is in one phone of each client. Clients 302 and 303 each have one empty phone.
const QList<ClientInfo> kClients{
    client("301", "Geneviève", "Bélanger", "4505550301", "5145551234", "Biscuit"),
    client("302", "Marie", "Tremblay", "", "4385559876", "Câline"),
    client("303", "Jean", "Côté", "8195554444", "", "Moka, Filou"),
};

// The placeholder row with id "0" that follows a client's animals; choosing it is what lets a new
// animal name be typed.
AnimalInfo nouvelAnimal()
{
    return attenteAnimal("0", "Nouvel animal", "", "0", "0");
}

// The appointment returned for idCaseHoraire 5012: client 302 with animal Câline, whose breed Chat
// (id 3) offers only TC, the code set here.
CaseHoraire rdv()
{
    CaseHoraire c = emptyRecord<CaseHoraire>();
    c.idCaseHoraire = "5012";
    c.idClient = "302";
    c.nomAnimal = "Câline";
    c.codeDisplay = "TC";
    return c;
}

// Entry 31 has groomer "8", which differs from the "7" tests open with. Its client note, email and
// address also differ from client 301's derived ones, so a save shows which source won.
AttenteInfo entry()
{
    AttenteInfo a = emptyRecord<AttenteInfo>();
    a.idAttente = "31";
    a.idToiletteur = "8";
    a.idClient = "301";
    a.prenomClient = "Geneviève";
    a.nomClient = "Bélanger";
    a.telMaison = "4505550301";
    a.telCell = "5145551234";
    a.courriel = "gen@exemple.ca";
    a.adresse = "12, rue des Érables";
    a.noteClient1 = "Matins";
    a.noteDispo = "Lundi";
    a.codeDisplay = "CC";
    a.nomAnimal = "Biscuit";
    return a;
}

// Answers getAnimalFromClientV1.php by the posted idClient. Client 303 has two animals named "A"
// with different breeds and notes, so a test can tell which one the page picks.
QString animalsOf(const FakeRequest &request)
{
    const QString id = request.field("idClient");
    QList<AnimalInfo> animals;
    if (id == QLatin1String("301"))
        animals = {attenteAnimal("201", "Biscuit", "Caniche nain", "5", "0.25", "Craint le séchoir")};
    else if (id == QLatin1String("302"))
        animals = {attenteAnimal("202", "Câline", "Chat", "0", "0"),
                   attenteAnimal("203", "Moustache", "Chat", "2", "0.5")};
    else if (id == QLatin1String("303"))
        animals = {attenteAnimal("204", "A", "Caniche nain", "1", "0", "premier"),
                   attenteAnimal("205", "B", "Chat", "0", "0"),
                   attenteAnimal("206", "A", "Caniche royal", "3", "0.3333", "second")};
    // Every reply ends with the new-animal row, and an unknown id gets that row alone.
    animals.append(nouvelAnimal());
    return jsonArrayOf(animals);
}

// Types the text key by key, accented letters too (QTest's own clicks take ASCII only).
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // Key_unknown, with the character as the event text, makes the widget insert it from
        // text(). Each press is followed by its release, and sendEvent delivers both
        // synchronously.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace

// RecordPageTestCase supplies host, page and fake through init. attente points at the page under
// test only after open has run.
class TestAttentePage : public RecordPageTestCase
{
    Q_OBJECT

    AttentePage *attente = nullptr;

    // Opens the page for idAttente ("0" for a new entry) and idCaseHoraire ("0" for no
    // appointment), with callers as the clients already known. It returns only after getRace.php
    // was called once and its three breeds are listed.
    void open(const QString &idAttente, const QString &idCaseHoraire = QStringLiteral("0"),
              const QString &idToiletteur = QStringLiteral("7"), const QList<ClientInfo> &callers = {})
    {
        // afficherAdresse "1" makes the address field visible, and labelNote1 becomes the client
        // note's caption, so field("Note client") and a visible "adresse" can be found.
        ParamAppInfo settings;
        settings.afficherAdresse = QStringLiteral("1");
        settings.labelNote1 = QStringLiteral("Note client");
        attente = host->open(
            new AttentePage(idAttente, callers, kNoms, kIds, idToiletteur, kLicense, settings, idCaseHoraire));
        QTRY_COMPARE(fake->count(QStringLiteral("getRace.php")), 1);
        QTRY_COMPARE(attente->listRace().size(), 3);
    }
    // A new entry also loads the client list through searchClient.php. Waiting for all three
    // clients keeps suggestion checks from running before that load ends.
    void openNew()
    {
        open(QStringLiteral("0"));
        QTRY_COMPARE(attente->listClient().size(), kClients.size());
    }
    // A new entry with the client found by the search.
    void openWithClient(const QString &search)
    {
        openNew();
        attente->searchField()->setFocus();
        QTest::keyClicks(attente->searchField(), search);
        // Enter picks the client the search found. The waits cover the animal load that follows
        // and the end of the page's loading state.
        QTest::keyClick(attente->searchField(), Qt::Key_Return);
        QTRY_VERIFY(!attente->listNomAnimal().isEmpty());
        QTRY_VERIFY(!attente->isLoading());
    }
    // Fields are found by their visible caption; accented captions are written as UTF-8 literals.
    FormFieldWidget *field(const char *caption) const { return attente->formField(QString::fromUtf8(caption)); }
    void replace(const char *caption, const QString &text) { replaceText(field(caption), text); }
    // Clearing focus from whichever widget holds it is what makes the page format the field being
    // left, as extraFieldsFormatWhenLeft checks.
    void leaveField() { QApplication::focusWidget()->clearFocus(); }
    void chooseSoins(const QString &code)
    {
        // Services arrive asynchronously once a breed is known, so the code is awaited in
        // listCodeSoins before onSelectSoins picks it.
        QTRY_VERIFY(attente->listCodeSoins().contains(code));
        attente->onSelectSoins(code);
    }
    void pressSave() { pressSaveIcon(attente); }
    // The last form posted to the save endpoint; its fields are what the page sends to be stored.
    FakeRequest saved() const { return fake->last(QStringLiteral("updateAttenteV1.php")); }
    // Reads column 0 of each row in the popup view's model, in the order the popup shows them.
    QStringList suggestionTitles(TypeAheadPopup *box) const
    {
        QStringList titles;
        for (int row = 0; row < box->count(); ++row)
            titles << box->view()->model()->index(row, 0).data().toString();
        return titles;
    }

private slots:
    // Sets a default canned reply for each endpoint before each test. A test that needs another
    // reply calls fake->reply again before open.
    void init()
    {
        RecordPageTestCase::init();
        // Returns all three clients whatever the search text, so the filtering that search checks
        // happens in the page.
        fake->reply(QStringLiteral("searchClient.php"), jsonArrayOf(kClients));
        fake->reply(QStringLiteral("getRace.php"),
                    jsonArrayOf(QList<RaceInfo>{attenteRace("1", "Caniche nain"), attenteRace("2", "Caniche royal"),
                                                attenteRace("3", "Chat")}));
        fake->replyWith(QStringLiteral("getAnimalFromClientV1.php"),
                        [](const FakeRequest &r) { return FakeAnswer::text(animalsOf(r)); });
        // Services depend on the posted idRace: breed 3 gets TC (id 43), and any other breed gets
        // BS (41) and CC (42).
        fake->replyWith(QStringLiteral("getSoinsByRaceToiletteur.php"), [](const FakeRequest &r) {
            const QList<SoinsInfo> offered = r.field("idRace") == QLatin1String("3")
                                                 ? QList<SoinsInfo>{attenteSoins("43", "TC")}
                                                 : QList<SoinsInfo>{attenteSoins("41", "BS", "Bain simple"),
                                                                    attenteSoins("42", "CC", "Coupe complète")};
            return FakeAnswer::text(jsonArrayOf(offered));
        });
        fake->reply(QStringLiteral("getCaseHoraireByIdV1.php"), jsonArrayOf(QList<CaseHoraire>{rdv()}));
        fake->reply(QStringLiteral("getAttenteByIdV1.php"), jsonArrayOf(QList<AttenteInfo>{entry()}));
        // Every save succeeds with the text "succes" unless a test overrides the reply, as replies
        // does.
        fake->reply(QStringLiteral("updateAttenteV1.php"), QStringLiteral("succes"));
    }

    void aNewEntryOpensOnTheClientSearch()
    {
        openNew();
        QCOMPARE(fake->last(QStringLiteral("searchClient.php")).fields,
                 (FormFields{{"license", kLicense}, {"search", ""}}));
        QCOMPARE(fake->last(QStringLiteral("getRace.php")).fields, (FormFields{{"license", kLicense}}));
        // The title is the kNoms name paired with the opened groomer id "7".
        QCOMPARE(attente->title(), QStringLiteral("Julie"));
        QCOMPARE(attente->clientHeader(), QStringLiteral(" INFO CLIENT"));
        QVERIFY(attente->searchField()->isVisible());
        QVERIFY(attente->clearButton(true)->isVisible());
        QVERIFY(!attente->swapButton(true)->isVisible());
        QVERIFY(!attente->loadingOverlay()->isBusy());
        QVERIFY(field("Note client"));
        QVERIFY(field("adresse")->isVisible());
        QCOMPARE(attente->groomerMenu()->toolTip(), QStringLiteral("Liste des employés"));
        // A new entry never asks for a stored entry, and an opened page starts unmodified.
        QCOMPARE(fake->count(QStringLiteral("getAttenteByIdV1.php")), 0);
        QVERIFY(!attente->isModified());
    }

    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("gene") << "gene" << QStringList{"Geneviève Bélanger"};
        // Matching ignores case and accents, so "Gène" still finds client 301. Blanks alone open
        // an empty box.
        QTest::newRow("Gène") << "Gène" << QStringList{"Geneviève Bélanger"};
        QTest::newRow("blanks only") << "   " << QStringList{};
        QTest::newRow("first name and start of last name") << "Marie Tr" << QStringList{"Marie Tremblay"};
        // "555030" lies inside 4505550301, and "5559876" inside 4385559876, so digit fragments
        // match inside either phone.
        QTest::newRow("part of a home phone") << "555030" << QStringList{"Geneviève Bélanger"};
        QTest::newRow("part of a cell phone") << "5559876" << QStringList{"Marie Tremblay"};
        QTest::newRow("an animal's name") << "filou" << QStringList{"Jean Côté"};
    }
    void search()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        openNew();
        attente->searchField()->setFocus();
        // typeText is used instead of keyClicks so the accented rows reach the field as typed.
        typeText(attente->searchField(), typed);
        TypeAheadPopup *box = attente->clientSuggestionBox();
        QTRY_VERIFY(box->isShown());
        QCOMPARE(suggestionTitles(box), found);
    }

    void phoneLookUps_data()
    {
        QTest::addColumn<QString>("idAttente");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // A phone lookup needs at least two digits. "51" matches only 5145551234, while "55"
        // matches a phone of all three clients, listed in client order.
        QTest::newRow("one digit: nothing") << "0" << "5" << QStringList{};
        QTest::newRow("two digits: every client holding them")
            << "0" << "51" << QStringList{"Geneviève Bélanger"};
        QTest::newRow("in a home or a cell phone")
            << "0" << "55" << QStringList{"Geneviève Bélanger", "Marie Tremblay", "Jean Côté"};
        // An existing entry offers no clients from its phone field, even though callers were
        // passed to open.
        QTest::newRow("an existing entry: nothing") << "31" << "55" << QStringList{};
    }
    void phoneLookUps()
    {
        QFETCH(QString, idAttente);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        open(idAttente, QStringLiteral("0"), QStringLiteral("7"), kClients);
        // An existing entry waits for its loaded home phone before typing over it. A new one waits
        // for the client list that the suggestions draw from.
        if (idAttente != QLatin1String("0"))
            QTRY_COMPARE(field("fixe")->text(), QStringLiteral("4505550301"));
        else
            QTRY_COMPARE(attente->listClient().size(), kClients.size());
        replace("fixe", typed);
        TypeAheadPopup *box = attente->phoneSuggestionBox(true);
        if (found.isEmpty()) {
            QVERIFY(!box->isShown());
            // For an existing entry the empty result comes from clientSuggestions itself, not only
            // from a hidden box.
            if (idAttente != QLatin1String("0"))
                QCOMPARE(attente->clientSuggestions(typed, true).size(), qsizetype(0));
        } else {
            QTRY_VERIFY(box->isShown());
            QCOMPARE(suggestionTitles(box), found);
        }
    }

    void aFoundClientFillsTheFormAndItsAnimal()
    {
        openNew();
        attente->searchField()->setFocus();
        QTest::keyClicks(attente->searchField(), QStringLiteral("gene"));
        QTRY_VERIFY(attente->clientSuggestionBox()->isShown());
        // Choosing the first suggestion fills the client and starts the animal load, whose first
        // animal then fills the animal fields.
        attente->clientSuggestionBox()->choose(0);
        QTRY_COMPARE(field("Nom animal")->text(), QStringLiteral("Biscuit"));
        QTRY_VERIFY(!attente->isLoading());
        QCOMPARE(attente->clientHeader(), QStringLiteral(" CLIENT TROUVÉ"));
        QCOMPARE(attente->idClient(), QStringLiteral("301"));
        QCOMPARE(attente->clientColor(), QColor(0x39, 0xC9, 0xBB));
        // The search text is emptied once a client is chosen.
        QCOMPARE(attente->searchField()->text(), QString());
        QCOMPARE(field("prénom")->text(), QStringLiteral("Geneviève"));
        QCOMPARE(field("nom")->text(), QStringLiteral("Bélanger"));
        QCOMPARE(field("fixe")->text(), QStringLiteral("4505550301"));
        QCOMPARE(field("cellulaire")->text(), QStringLiteral("5145551234"));
        QCOMPARE(field("Note client")->text(), QStringLiteral("Note de Geneviève"));
        QCOMPARE(field("courriel")->text(), QStringLiteral("geneviève@exemple.ca"));
        QCOMPARE(field("adresse")->text(), QStringLiteral("1, rue Bélanger"));
        // addNew "1" asks for the new-animal row after the client's animals, so the list ends with
        // "Nouvel animal".
        QCOMPARE(fake->last(QStringLiteral("getAnimalFromClientV1.php")).fields,
                 (FormFields{{"license", kLicense}, {"idClient", "301"}, {"addNew", "1"}}));
        QCOMPARE(attente->listNomAnimal(), (QStringList{"Biscuit", "Nouvel animal"}));
        QCOMPARE(field("Nom animal")->text(), QStringLiteral("Biscuit"));
        // A found client's listed animal is read-only; only the new-animal row allows typing a
        // name.
        QVERIFY(field("Nom animal")->isReadOnly());
        QCOMPARE(field("Race")->text(), QStringLiteral("Caniche nain"));
        // tarifExtra "5" is shown with two decimals as "5.00", and soinsTempsExtra 0.25 hours is
        // shown as 15 minutes (0.25 × 60).
        QCOMPARE(field("prix sup")->text(), QStringLiteral("5.00"));
        QCOMPARE(field("min. sup")->text(), QStringLiteral("15"));
        QCOMPARE(field("Note animal")->text(), QStringLiteral("Craint le séchoir"));
        // Services load once, for breed 1 and the groomer the page was opened with, and list BS
        // before CC.
        QTRY_COMPARE(fake->count(QStringLiteral("getSoinsByRaceToiletteur.php")), 1);
        QCOMPARE(fake->last(QStringLiteral("getSoinsByRaceToiletteur.php")).fields,
                 (FormFields{{"license", kLicense}, {"idRace", "1"}, {"idToiletteur", "7"}}));
        QTRY_COMPARE(attente->listCodeSoins(), (QStringList{"BS", "CC"}));
        // The service menu reads each code with its service's name.
        attente->soinsMenu()->click();
        // The menu opens as a layer over page. value(0) gives null when no menu opened, which the
        // next check catches.
        ChoiceMenu *menu = openLayers<ChoiceMenu>(page).value(0);
        QVERIFY(menu);
        QStringList items;
        for (QPushButton *entry : menu->entries()) {
            QAccessibleInterface *item = QAccessible::queryAccessibleInterface(entry);
            items << item->text(QAccessible::Name) + QStringLiteral(" / ") + item->text(QAccessible::Description);
        }
        QCOMPARE(items, (QStringList{"BS / Bain simple", "CC / Coupe complète"}));
        menu->dismiss();
        // The animal's arrow is described by its field, not by "pour".
        QCOMPARE(QAccessible::queryAccessibleInterface(attente->animalMenu())->text(QAccessible::Description),
                 QStringLiteral("Nom animal"));
        // Filling is no change: leaving asks nothing.
        QVERIFY(!attente->isModified());
    }

    void whatWasTypedBeforeTheClientStillCounts()
    {
        openNew();
        field("Note sur disponibilité")->textEdit()->setFocus();
        QTest::keyClicks(field("Note sur disponibilité")->textEdit(), QStringLiteral("Lundi"));
        // fillClientFieldsByClientInfo fills the same fields a chosen suggestion would, without
        // going through the box.
        attente->fillClientFieldsByClientInfo(kClients.first());
        QTRY_COMPARE(field("Nom animal")->text(), QStringLiteral("Biscuit"));
        QTRY_VERIFY(!attente->isLoading());
        // The note typed before the fill keeps the page modified, so back raises one alert and the
        // host stays open.
        QVERIFY(attente->isModified());
        QTest::mouseClick(attente->appBar()->backButton(), Qt::LeftButton);
        QCOMPARE(openLayers<AlertDialog>(page).size(), 1);
        QVERIFY(!host->closed());
    }

    void anAddressChosenIsAChangeTypingIsNot()
    {
        openNew();
        auto *adresse = qobject_cast<AddressFieldWidget *>(field("adresse"));
        QVERIFY(adresse);
        replaceText(adresse, QStringLiteral("12 rue"));
        // Typing into the address is no change by itself. Choosing a suggestion from its box is a
        // change, and the suggestion replaces the text.
        QVERIFY(!attente->isModified());
        adresse->showSuggestions(QStringLiteral("12 rue"), {QStringLiteral("12, rue des Érables, Laval")});
        adresse->suggestionBox()->choose(0);
        QCOMPARE(adresse->text(), QStringLiteral("12, rue des Érables, Laval"));
        QVERIFY(attente->isModified());
    }

    void theLastAnimalOfTheNameIsChosen()
    {
        openNew();
        field("Nom animal")->lineEdit()->setFocus();
        // "A" is typed into the animal name before client 303, who has two animals named "A", is
        // filled.
        QTest::keyClicks(field("Nom animal")->lineEdit(), QStringLiteral("A"));
        attente->fillClientFieldsByClientInfo(kClients.at(2));
        // The page takes the last animal of that name, id 206: note "second", breed Caniche royal,
        // and 0.3333 hours shown as 20 minutes (19.998 rounded).
        QTRY_COMPARE(field("Note animal")->text(), QStringLiteral("second"));
        QCOMPARE(field("Race")->text(), QStringLiteral("Caniche royal"));
        QCOMPARE(field("min. sup")->text(), QStringLiteral("20"));
        chooseSoins(QStringLiteral("CC"));
        pressSave();
        QTRY_COMPARE(fake->count(QStringLiteral("updateAttenteV1.php")), 1);
        // The animal chosen is the one saved, not the first of its name.
        QCOMPARE(saved().field("idAnimal"), QStringLiteral("206"));
    }

    void aClientWithoutAnimalsGetsTheNewAnimalRow()
    {
        // Overriding the reply leaves client 302 with only the new-animal row.
        fake->reply(QStringLiteral("getAnimalFromClientV1.php"), jsonArrayOf(QList<AnimalInfo>{nouvelAnimal()}));
        openWithClient(QStringLiteral("Marie"));
        QCOMPARE(attente->listNomAnimal(), QStringList{"Nouvel animal"});
        QCOMPARE(field("Nom animal")->text(), QString());
        // With no real animal, the name stays empty, editable and focused, and the extra price and
        // minutes show their zero forms.
        QVERIFY(!attente->isAnimalExisting());
        QVERIFY(!field("Nom animal")->isReadOnly());
        QTRY_VERIFY(field("Nom animal")->lineEdit()->hasFocus());
        QCOMPARE(field("prix sup")->text(), QStringLiteral("0.00"));
        QCOMPARE(field("min. sup")->text(), QStringLiteral("0"));
    }

    void theAnimalMenuChoosesByPosition()
    {
        openNew();
        attente->fillClientFieldsByClientInfo(kClients.at(2));
        QTRY_COMPARE(attente->listNomAnimal().size(), 4);
        QTest::mouseClick(attente->animalMenu(), Qt::LeftButton);
        const auto menus = openLayers<ChoiceMenu>(page);
        QCOMPARE(menus.size(), 1);
        QStringList labels;
        for (QPushButton *entry : menus.first()->entries())
            labels << entry->text();
        // The menu lists animals in reply order and keeps duplicates. Choosing "B" takes the
        // second row, of breed Chat, which renames the breed glyph and counts as a change.
        QCOMPARE(labels, (QStringList{"A", "B", "A", "Nouvel animal"}));
        QVERIFY(menus.first()->choose(QStringLiteral("B")));
        QTRY_COMPARE(field("Nom animal")->text(), QStringLiteral("B"));
        QCOMPARE(field("Race")->text(), QStringLiteral("Chat"));
        QVERIFY(attente->isModified());
        QCOMPARE(attente->breedGlyph()->accessibleName(), QStringLiteral("chat"));
    }

    void extraFieldsFormatWhenLeft_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Minutes round to whole numbers, so "12,6" gives 13, and blank becomes 0. A comma is read
        // as the decimal point, so price "12,5" becomes "12.50".
        QTest::newRow("min. sup 12,6") << "min. sup" << "12,6" << "13";
        QTest::newRow("min. sup blank") << "min. sup" << "" << "0";
        QTest::newRow("prix sup 12,5") << "prix sup" << "12,5" << "12.50";
        // Kept as typed, "Montant invalide" under it: made "0.00", the letters were lost.
        QTest::newRow("prix sup abc") << "prix sup" << "abc" << "abc";
    }
    void extraFieldsFormatWhenLeft()
    {
        QFETCH(QString, caption);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        openNew();
        FormFieldWidget *f = attente->formField(caption);
        // "7" is set first so each row has a prior value, and leaving shows what the typed text
        // turned into.
        f->setText(QStringLiteral("7"));
        replaceText(f, typed);
        // The empty row types nothing, so Backspace is pressed in the line edit as the key edit.
        if (typed.isEmpty())
            QTest::keyClick(f->lineEdit(), Qt::Key_Backspace);
        leaveField();
        QCOMPARE(f->text(), shown);
        // Only the unreadable amount gets an error text, yet every row leaves the page modified.
        QCOMPARE(f->errorText().isEmpty(), typed != QLatin1String("abc"));
        QVERIFY(attente->isModified());
    }

    void aBreedChosenWithoutAnAnimalNameLoadsNoServices()
    {
        openWithClient(QStringLiteral("gene"));
        chooseSoins(QStringLiteral("CC"));
        // The animal name is blanked after a service was chosen. The service load count is kept to
        // show that no new load follows.
        field("Nom animal")->setText(QString());
        const int loads = fake->count(QStringLiteral("getSoinsByRaceToiletteur.php"));
        replace("Race", QStringLiteral("cha"));
        TypeAheadPopup *box = attente->raceSuggestionBox();
        QTRY_VERIFY(box->isShown());
        QCOMPARE(suggestionTitles(box), QStringList{"Chat"});
        box->choose(0);
        // Choosing Chat while no animal is named leaves the typed "cha" in Race and empties both
        // Soins and the service list.
        QCOMPARE(field("Race")->text(), QStringLiteral("cha"));
        QCOMPARE(field("Soins")->text(), QString());
        QVERIFY(attente->listCodeSoins().isEmpty());
        // The wait gives any load the choice might have started time to reach the fake before the
        // count is compared.
        QTest::qWait(50);
        QCOMPARE(fake->count(QStringLiteral("getSoinsByRaceToiletteur.php")), loads);
    }

    void enterInRaceCompletesOrRefuses()
    {
        openWithClient(QStringLiteral("gene"));
        replace("Race", QStringLiteral("royal"));
        // Enter completes a partial breed to its one match, "royal" to "Caniche royal", and
        // reloads services for id "2".
        QTest::keyClick(field("Race")->lineEdit(), Qt::Key_Return);
        QCOMPARE(field("Race")->text(), QStringLiteral("Caniche royal"));
        QTRY_COMPARE(fake->last(QStringLiteral("getSoinsByRaceToiletteur.php")).field("idRace"), QStringLiteral("2"));
        // A breed that matches nothing makes Enter raise an alert saying the breed does not exist.
        replace("Race", QStringLiteral("Licorne"));
        QTest::keyClick(field("Race")->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(openLayers<AlertDialog>(page).size(), 1);
        QVERIFY(visibleLabelTexts(openLayers<AlertDialog>(page).first()).contains(QStringLiteral("Race inexistante")));
    }

    void aNewEntryIsSavedWithItsTwentyFields()
    {
        openWithClient(QStringLiteral("gene"));
        chooseSoins(QStringLiteral("CC"));
        field("Note sur disponibilité")->textEdit()->setFocus();
        QTest::keyClicks(field("Note sur disponibilité")->textEdit(), QStringLiteral("Lundi"));
        pressSave();
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(QStringLiteral("saved")));
        // idAttente and idCase are "0", and idSoins "42" is CC. tarifExtra keeps the shown "5.00",
        // and soinsTempsExtra turns the shown 15 minutes back into "0.25" hours. noteClient,
        // courriel and adresseDep come from client 301's record.
        QCOMPARE(saved().fields,
                 (FormFields{{"license", kLicense},
                             {"idAttente", "0"},
                             {"idAnimal", "201"},
                             {"idRace", "1"},
                             {"nomAnimal", "Biscuit"},
                             {"noteAnimal", "Craint le séchoir"},
                             {"soinsTempsExtra", "0.25"},
                             {"tarifExtra", "5.00"},
                             {"idClient", "301"},
                             {"prenomClient", "Geneviève"},
                             {"nomClient", "Bélanger"},
                             {"telMaison", "4505550301"},
                             {"telCell", "5145551234"},
                             {"noteClient", "Note de Geneviève"},
                             {"courriel", "geneviève@exemple.ca"},
                             {"adresseDep", "1, rue Bélanger"},
                             {"idToiletteur", "7"},
                             {"noteDispo", "Lundi"},
                             {"idSoins", "42"},
                             {"idCase", "0"}}));
    }

    void aTypedAnimalAndNegativeMinutes()
    {
        openWithClient(QStringLiteral("gene"));
        chooseSoins(QStringLiteral("CC"));
        // A found client's listed animal cannot be typed over: choose the new-animal row.
        attente->onSelectAnimal(1);
        // With the new-animal row chosen, the typed name is saved with idAnimal "0".
        replace("Nom animal", QStringLiteral("Biscotte"));
        // -15 minutes is saved as -0.25 hours, so negative extra time is kept rather than refused.
        replace("min. sup", QStringLiteral("-15"));
        replace("Race", QStringLiteral("Caniche nain"));
        // CC is chosen again after Race is set, waiting until it is listed.
        chooseSoins(QStringLiteral("CC"));
        pressSave();
        QTRY_COMPARE(fake->count(QStringLiteral("updateAttenteV1.php")), 1);
        QCOMPARE(saved().field("idAnimal"), QStringLiteral("0"));
        QCOMPARE(saved().field("nomAnimal"), QStringLiteral("Biscotte"));
        QCOMPARE(saved().field("soinsTempsExtra"), QStringLiteral("-0.25"));
    }

    void minutesStillFocusedAreFormattedFirst()
    {
        openWithClient(QStringLiteral("gene"));
        chooseSoins(QStringLiteral("CC"));
        replace("min. sup", QStringLiteral("30,2"));
        // Focus is still in the minutes field when save is pressed. "30,2" is rounded to 30
        // minutes first and saved as 0.5 hours.
        QVERIFY(field("min. sup")->lineEdit()->hasFocus());
        pressSave();
        QTRY_COMPARE(fake->count(QStringLiteral("updateAttenteV1.php")), 1);
        QCOMPARE(saved().field("soinsTempsExtra"), QStringLiteral("0.5"));
    }

    void replies_data()
    {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<QString>("toast");
        // Any save reply other than "succes" maps to a toast. The two doublon texts get their own
        // messages, any other text is appended to "Erreur de sauvegarde", and a dropped request
        // gives the no-response message.
        QTest::newRow("doublon client") << FakeAnswer::text("doublon client") << "doublon de téléphone";
        QTest::newRow("doublon attente")
            << FakeAnswer::text("doublon attente") << "Client déjà sur la liste d'attente";
        QTest::newRow("anything else") << FakeAnswer::text("x") << "Erreur de sauvegarde x";
        QTest::newRow("no reply") << FakeAnswer::dropped()
                                  << "Erreur de sauvegarde : le service web n'a pas répondu";
    }
    void replies()
    {
        QFETCH(FakeAnswer, answer);
        QFETCH(QString, toast);
        fake->reply(QStringLiteral("updateAttenteV1.php"), answer);
        openWithClient(QStringLiteral("gene"));
        chooseSoins(QStringLiteral("CC"));
        pressSave();
        // After a failed save the page stays open and idle, keeps what was filled, and still
        // counts as modified.
        QTRY_COMPARE(RecordPageTestCase::toast(), toast);
        QVERIFY(!host->closed());
        QVERIFY(!attente->isSaving());
        QCOMPARE(field("prénom")->text(), QStringLiteral("Geneviève"));
        QVERIFY(attente->isModified());
    }

    void aSecondPressWhileSavingPostsNothing()
    {
        // The success reply is delayed 300 ms, so both later presses land while the first save is
        // pending.
        fake->reply(QStringLiteral("updateAttenteV1.php"), FakeAnswer::text("succes").late(300));
        openWithClient(QStringLiteral("gene"));
        chooseSoins(QStringLiteral("CC"));
        pressSave();
        QVERIFY(attente->isSaving());
        // Neither a second press of the save icon nor the text save button posts another request.
        pressSave();
        QTest::mouseClick(attente->appBar()->saveTextButton(), Qt::LeftButton);
        QTRY_VERIFY(host->closed());
        QCOMPARE(fake->count(QStringLiteral("updateAttenteV1.php")), 1);
    }

    void aServiceNotLoadedIsRefused()
    {
        openWithClient(QStringLiteral("gene"));
        QTRY_COMPARE(attente->listCodeSoins().size(), 2);
        // TC is offered only for breed 3, and client 301's animal is breed 1. The choice therefore
        // leaves Soins empty with a required-field error, and nothing is posted.
        attente->onSelectSoins(QStringLiteral("TC"));
        pressSave();
        QCOMPARE(field("Soins")->errorText(), QStringLiteral("champ obligatoire"));
        QCOMPARE(RecordPageTestCase::toast(), QStringLiteral("save error"));
        // The wait lets any stray request reach the fake before the count is checked.
        QTest::qWait(50);
        QCOMPARE(fake->count(QStringLiteral("updateAttenteV1.php")), 0);
    }

    void bothPhonesEmptyAreRefused()
    {
        openWithClient(QStringLiteral("gene"));
        chooseSoins(QStringLiteral("CC"));
        // The clear button got with false empties at least both phones and the first name, as the
        // errors checked below show.
        attente->clearButton(false)->click();
        pressSave();
        const QString message = QStringLiteral("au moins un numéro doit être spécifié");
        QCOMPARE(field("fixe")->errorText(), message);
        QCOMPARE(field("cellulaire")->errorText(), message);
        QCOMPARE(field("prénom")->errorText(), QStringLiteral("champ obligatoire"));
        QCOMPARE(RecordPageTestCase::toast(), QStringLiteral("save error"));
        QCOMPARE(fake->count(QStringLiteral("updateAttenteV1.php")), 0);
    }

    void theClearButtonStartsANewClient()
    {
        openWithClient(QStringLiteral("gene"));
        QTest::mouseClick(attente->clearButton(true), Qt::LeftButton);
        // The clear button resets the client id to "0", switches the header and colour to a new
        // client, and blanks the client and animal fields listed below.
        QCOMPARE(attente->idClient(), QStringLiteral("0"));
        QCOMPARE(attente->clientHeader(), QStringLiteral(" NOUVEAU CLIENT"));
        QVERIFY(attente->isNewClient());
        QCOMPARE(attente->clientColor(), QColor(0x80, 0x00, 0x80));
        for (const char *caption : {"fixe", "cellulaire", "prénom", "nom", "Note client", "adresse", "courriel",
                                    "Nom animal", "Note animal", "Race"})
            QCOMPARE(field(caption)->text(), QString());
        // The extra price and minutes return to their zero forms rather than blank. The emptied
        // animal list makes the name editable.
        QCOMPARE(field("prix sup")->text(), QStringLiteral("0.00"));
        QCOMPARE(field("min. sup")->text(), QStringLiteral("0"));
        QVERIFY(attente->listNomAnimal().isEmpty());
        QVERIFY(!field("Nom animal")->isReadOnly());
    }

    void anExistingEntryIsFilledAndSaved()
    {
        open(QStringLiteral("31"), QStringLiteral("0"), QStringLiteral("7"), kClients);
        QTRY_COMPARE(field("prénom")->text(), QStringLiteral("Geneviève"));
        QCOMPARE(fake->last(QStringLiteral("getAttenteByIdV1.php")).fields,
                 (FormFields{{"license", kLicense}, {"idAttente", "31"}}));
        // An existing entry is filled from getAttenteByIdV1.php alone; the client list is never
        // searched.
        QCOMPARE(fake->count(QStringLiteral("searchClient.php")), 0);
        // The entry's groomer in the title; the services for the one opened with.
        QCOMPARE(attente->title(), QStringLiteral("Marc"));
        QCOMPARE(attente->idToiletteurSelected(), QStringLiteral("7"));
        QCOMPARE(field("adresse")->text(), QStringLiteral("12, rue des Érables"));
        QCOMPARE(field("Note client")->text(), QStringLiteral("Matins"));
        QCOMPARE(field("Note sur disponibilité")->text(), QStringLiteral("Lundi"));
        QVERIFY(!attente->searchField()->isVisible());
        QVERIFY(attente->swapButton(true)->isVisible());
        QVERIFY(!attente->clearButton(true)->isVisible());
        QCOMPARE(attente->clientHeader(), QStringLiteral(" INFO CLIENT"));
        // The breed is not part of the entry and appears only after the client's animals load. The
        // entry's code CC then becomes the chosen service.
        QTRY_COMPARE(field("Race")->text(), QStringLiteral("Caniche nain"));
        QTRY_COMPARE(fake->last(QStringLiteral("getSoinsByRaceToiletteur.php")).field("idToiletteur"),
                     QStringLiteral("7"));
        QTRY_COMPARE(attente->listCodeSoins().size(), 2);
        QCOMPARE(field("Soins")->text(), QStringLiteral("CC"));
        QVERIFY(!attente->isLoading());
        // An existing entry's client stays "new" for the animal name: it can be typed.
        QVERIFY(!field("Nom animal")->isReadOnly());

        // Swap exchanges the home and cell phones and counts as a change.
        QTest::mouseClick(attente->swapButton(true), Qt::LeftButton);
        QCOMPARE(field("fixe")->text(), QStringLiteral("5145551234"));
        QCOMPARE(field("cellulaire")->text(), QStringLiteral("4505550301"));
        QVERIFY(attente->isModified());
        pressSave();
        QTRY_VERIFY(host->closed());
        QCOMPARE(saved().field("idAttente"), QStringLiteral("31"));
        QCOMPARE(saved().field("idClient"), QStringLiteral("301"));
        // The save keeps the entry's groomer "8", not the "7" the page was opened with, and the
        // home phone after the swap.
        QCOMPARE(saved().field("idToiletteur"), QStringLiteral("8"));
        QCOMPARE(saved().field("telMaison"), QStringLiteral("5145551234"));
        QCOMPARE(saved().field("idSoins"), QStringLiteral("42"));
        QCOMPARE(saved().field("idCase"), QStringLiteral("0"));
    }

    // The entry's save posts the form whether or not it was changed: there
    // is no "cancel" for an untouched entry.
    void anUntouchedEntryIsSavedAllTheSame()
    {
        open(QStringLiteral("31"), QStringLiteral("0"), QStringLiteral("7"), kClients);
        QTRY_COMPARE(field("Race")->text(), QStringLiteral("Caniche nain"));
        QTRY_COMPARE(attente->listCodeSoins().size(), 2);
        QTRY_VERIFY(!attente->isLoading());
        QVERIFY(!attente->isModified());
        pressSave();
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(QStringLiteral("saved")));
        // Unlike a new entry's save, noteClient, courriel and adresseDep are the entry's own
        // values, and idToiletteur is the entry's "8".
        QCOMPARE(saved().fields,
                 (FormFields{{"license", kLicense},
                             {"idAttente", "31"},
                             {"idAnimal", "201"},
                             {"idRace", "1"},
                             {"nomAnimal", "Biscuit"},
                             {"noteAnimal", "Craint le séchoir"},
                             {"soinsTempsExtra", "0.25"},
                             {"tarifExtra", "5.00"},
                             {"idClient", "301"},
                             {"prenomClient", "Geneviève"},
                             {"nomClient", "Bélanger"},
                             {"telMaison", "4505550301"},
                             {"telCell", "5145551234"},
                             {"noteClient", "Matins"},
                             {"courriel", "gen@exemple.ca"},
                             {"adresseDep", "12, rue des Érables"},
                             {"idToiletteur", "8"},
                             {"noteDispo", "Lundi"},
                             {"idSoins", "42"},
                             {"idCase", "0"}}));
    }

    void anUnknownEntryOpensAsANewOne()
    {
        fake->reply(QStringLiteral("getAttenteByIdV1.php"), QStringLiteral("[]"));
        open(QStringLiteral("77"), QStringLiteral("0"), QStringLiteral("7"), kClients);
        // An empty array for the requested entry turns the page into a new entry: id "0", with
        // search and clear shown.
        QTRY_COMPARE(attente->idAttente(), QStringLiteral("0"));
        QVERIFY(attente->searchField()->isVisible());
        QVERIFY(attente->clearButton(true)->isVisible());
        QVERIFY(!attente->isLoading());
        // The caller's clients are offered.
        QCOMPARE(attente->clientSuggestions(QStringLiteral("gene"), false).size(), qsizetype(1));
    }

    void anEntryFromAnAppointment()
    {
        open(QStringLiteral("0"), QStringLiteral("5012"));
        QCOMPARE(fake->last(QStringLiteral("getCaseHoraireByIdV1.php")).fields,
                 (FormFields{{"license", kLicense}, {"idCaseHoraire", "5012"}}));
        // The appointment supplies client 302 and animal Câline, id 202 of breed Chat. Only TC (id
        // 43) is listed, and it is preselected from the appointment's code.
        QTRY_COMPARE(attente->idClient(), QStringLiteral("302"));
        QTRY_COMPARE(field("Nom animal")->text(), QStringLiteral("Câline"));
        QTRY_COMPARE(attente->listCodeSoins(), QStringList{"TC"});
        QCOMPARE(field("Soins")->text(), QStringLiteral("TC"));
        QTRY_VERIFY(!attente->isLoading());
        pressSave();
        QTRY_VERIFY(host->closed());
        // The appointment's id is saved as idCase, with the service and animal ids it led to.
        QCOMPARE(saved().field("idCase"), QStringLiteral("5012"));
        QCOMPARE(saved().field("idSoins"), QStringLiteral("43"));
        QCOMPARE(saved().field("idAnimal"), QStringLiteral("202"));
    }

    void anUnknownAppointmentSavesNoAppointment()
    {
        fake->reply(QStringLiteral("getCaseHoraireByIdV1.php"), QStringLiteral("[]"));
        open(QStringLiteral("0"), QStringLiteral("5012"));
        // An empty appointment reply resets idCaseHoraire to "0" and loads the client list as for
        // a new entry. The save then carries idCase "0".
        QTRY_COMPARE(attente->idCaseHoraire(), QStringLiteral("0"));
        QTRY_COMPARE(attente->listClient().size(), kClients.size());
        QTRY_VERIFY(!attente->isLoading());
        QCOMPARE(attente->idClient(), QStringLiteral("0"));
        attente->fillClientFieldsByClientInfo(kClients.first());
        chooseSoins(QStringLiteral("CC"));
        pressSave();
        QTRY_VERIFY(host->closed());
        QCOMPARE(saved().field("idCase"), QStringLiteral("0"));
    }

    void theOverlayGoesWhenALoadEndsWithoutAClient_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<FakeAnswer>("answer");
        // Each row makes one load on the appointment path end without a client: an empty client
        // list, a failing client list, or a dropped appointment request.
        QTest::newRow("an appointment, an empty client list")
            << "searchClient.php" << FakeAnswer::text(QStringLiteral("[]"));
        QTest::newRow("an appointment, the client list fails")
            << "searchClient.php" << FakeAnswer::text(QStringLiteral("[]"), 500);
        QTest::newRow("the appointment load fails") << "getCaseHoraireByIdV1.php" << FakeAnswer::dropped();
    }
    void theOverlayGoesWhenALoadEndsWithoutAClient()
    {
        QFETCH(QString, endpoint);
        QFETCH(FakeAnswer, answer);
        fake->reply(endpoint, answer);
        open(QStringLiteral("0"), QStringLiteral("5012"));
        // Waiting for that one request first makes sure the failure was handled before the loading
        // state is checked.
        QTRY_COMPARE(fake->count(endpoint), 1);
        QTRY_VERIFY(!attente->isLoading());
        QVERIFY(!attente->loadingOverlay()->isBusy());
        QCOMPARE(attente->idClient(), QStringLiteral("0"));
        QVERIFY(attente->isNewClient());
    }

    void theOverlayGoesWhenTheEntryLoadFails()
    {
        fake->reply(QStringLiteral("getAttenteByIdV1.php"), FakeAnswer::dropped());
        open(QStringLiteral("31"), QStringLiteral("0"), QStringLiteral("7"), kClients);
        QTRY_COMPARE(fake->count(QStringLiteral("getAttenteByIdV1.php")), 1);
        QTRY_VERIFY(!attente->isLoading());
        // A dropped entry load ends loading but, unlike an empty reply, keeps idAttente "31".
        QCOMPARE(attente->idAttente(), QStringLiteral("31"));
    }

    void tousSendsItsId()
    {
        // Id "1001" is the third kNoms entry; it is sent unchanged to the services request and to
        // the save.
        open(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1001"));
        QCOMPARE(attente->title(), QStringLiteral("Tous"));
        attente->fillClientFieldsByClientInfo(kClients.first());
        QTRY_COMPARE(fake->last(QStringLiteral("getSoinsByRaceToiletteur.php")).field("idToiletteur"),
                     QStringLiteral("1001"));
        chooseSoins(QStringLiteral("CC"));
        pressSave();
        QTRY_VERIFY(host->closed());
        QCOMPARE(saved().field("idToiletteur"), QStringLiteral("1001"));
    }

    void aGroomerNotInTheListMustBeChosen()
    {
        // Id "99" is not in kIds, so the title is empty and save is refused with a toast until a
        // groomer is picked from the menu.
        open(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("99"));
        QCOMPARE(attente->title(), QString());
        attente->fillClientFieldsByClientInfo(kClients.first());
        chooseSoins(QStringLiteral("CC"));
        pressSave();
        QCOMPARE(RecordPageTestCase::toast(), QStringLiteral("Choisissez un toiletteur"));
        QTest::qWait(50);
        QCOMPARE(fake->count(QStringLiteral("updateAttenteV1.php")), 0);

        QTest::mouseClick(attente->groomerMenu(), Qt::LeftButton);
        const auto menus = openLayers<ChoiceMenu>(page);
        QCOMPARE(menus.size(), 1);
        QVERIFY(menus.first()->choose(QStringLiteral("Marc")));
        QTRY_COMPARE(attente->title(), QStringLiteral("Marc"));
        pressSave();
        QTRY_VERIFY(host->closed());
        // Picking the second name from the menu saves its paired id "8".
        QCOMPARE(saved().field("idToiletteur"), QStringLiteral("8"));
    }

    void anEntryWhoseGroomerLeftShowsNobody()
    {
        AttenteInfo gone = entry();
        // An entry whose groomer id is not in kIds also shows an empty title, and after a typed
        // change its save is refused the same way.
        gone.idToiletteur = "99";
        fake->reply(QStringLiteral("getAttenteByIdV1.php"), jsonArrayOf(QList<AttenteInfo>{gone}));
        open(QStringLiteral("31"), QStringLiteral("0"), QStringLiteral("7"), kClients);
        QTRY_COMPARE(field("prénom")->text(), QStringLiteral("Geneviève"));
        QCOMPARE(attente->title(), QString());
        QTRY_COMPARE(attente->listCodeSoins().size(), 2);
        field("Note sur disponibilité")->textEdit()->setFocus();
        QTest::keyClicks(field("Note sur disponibilité")->textEdit(), QStringLiteral("x"));
        pressSave();
        QCOMPARE(RecordPageTestCase::toast(), QStringLiteral("Choisissez un toiletteur"));
        QCOMPARE(fake->count(QStringLiteral("updateAttenteV1.php")), 0);
    }

    void leavingWithoutChanges_data()
    {
        QTest::addColumn<QString>("idAttente");
        // Neither a freshly loaded entry nor a new one where only a groomer was chosen counts as a
        // change, so back closes the page at once with no result.
        QTest::newRow("right after an entry loaded") << "31";
        QTest::newRow("after choosing only a groomer") << "0";
    }
    void leavingWithoutChanges()
    {
        QFETCH(QString, idAttente);
        open(idAttente, QStringLiteral("0"), QStringLiteral("7"), kClients);
        if (idAttente == QLatin1String("31")) {
            QTRY_COMPARE(field("prénom")->text(), QStringLiteral("Geneviève"));
            QTRY_VERIFY(!attente->isLoading());
            QTRY_COMPARE(attente->listCodeSoins().size(), 2);
        } else {
            attente->onSelectToiletteuse(QStringLiteral("Marc"));
            QCOMPARE(attente->title(), QStringLiteral("Marc"));
        }
        QTest::mouseClick(attente->appBar()->backButton(), Qt::LeftButton);
        QVERIFY(openLayers<AlertDialog>(page).isEmpty());
        QVERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>());
    }

    // Enter in the search fills the client found; its animal load ends
    // unchanged, so leaving asks nothing. Enter that finds nobody is a change.
    void enterInTheSearch_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("asks");
        QTest::newRow("a client found") << "gene" << false;
        QTest::newRow("nobody found") << "zzz" << true;
    }
    void enterInTheSearch()
    {
        QFETCH(QString, search);
        QFETCH(bool, asks);
        openNew();
        attente->searchField()->setFocus();
        QTest::keyClicks(attente->searchField(), search);
        QTest::keyClick(attente->searchField(), Qt::Key_Return);
        // Only the found-client row waits for the animal load and the id "301"; the nobody row
        // checks right after Enter.
        if (!asks) {
            QTRY_VERIFY(!attente->listNomAnimal().isEmpty());
            QTRY_VERIFY(!attente->isLoading());
            QCOMPARE(attente->idClient(), QStringLiteral("301"));
        }
        QCOMPARE(attente->isModified(), asks);
        QTest::mouseClick(attente->appBar()->backButton(), Qt::LeftButton);
        QCOMPARE(openLayers<AlertDialog>(page).size(), asks ? 1 : 0);
        QCOMPARE(host->closed(), !asks);
    }

    void leavingAfterAChangeAsks()
    {
        openNew();
        replace("prénom", QStringLiteral("Lea"));
        QTest::mouseClick(attente->appBar()->backButton(), Qt::LeftButton);
        const auto alerts = openLayers<AlertDialog>(page);
        QCOMPARE(alerts.size(), 1);
        // Choosing not to save closes the page with the result "cancel". A save gives "saved", and
        // leaving without changes gives an empty result.
        QAbstractButton *dont = findButton(alerts.first(), QStringLiteral("Ne pas enregistrer"));
        QVERIFY(dont);
        QTest::mouseClick(dont, Qt::LeftButton);
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(QStringLiteral("cancel")));
    }
};

BRINDEL_TEST_MAIN(TestAttentePage)
#include "tst_attentepage.moc"
