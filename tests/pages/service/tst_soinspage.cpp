/*
 * Drives the service editing page through a fake web service and checks both what it shows and
 * what it posts. init installs canned replies for species, sizes, breeds, groomers, the service
 * record and parent codes, and the breed and parent-code replies depend on the request's fields.
 * Tests that need a late, empty or failing reply override one before opening the page. open builds
 * the page inside the host; openReady also waits until the breeds for the shown species and the
 * groomer ticks are in. Tests then act through fields, check boxes, tab taps and row clicks, and
 * read the last updateSoins_V2.php request to check the posted fields.
 */
#include "support/recordpagetestcase.h"
#include "support/recordsjson.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "net/webservice.h"
#include "pages/common/recordappbar.h"
#include "pages/service/soinspage.h"
#include "pages/service/ticklistwidget.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/multiselectdialog.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/tabrowbar.h"

#include <QCheckBox>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

EspeceInfo espece(const QString &id, const QString &nom)
{
    EspeceInfo e;
    e.idEspece = id;
    e.nomEspece = nom;
    return e;
}

// codeTaille is the first letter of the size name. Every breed gets 0.5 h of extra time and an
// extra fee of 10, which the breed row's subtitle shows as 00h30 and 10.00.
RaceInfo race(const QString &id, const QString &nom, const QString &taille, const QString &soins)
{
    RaceInfo r;
    r.idRace = id;
    r.nomRaceFr = nom;
    r.nomTaille = taille;
    r.codeTaille = taille.left(1);
    r.tempsExtra = QStringLiteral("0.5");
    r.tarifExtra = QStringLiteral("10");
    r.soins = soins;
    return r;
}

ToiletteurInfo groomer(const QString &id, const QString &prenom, const QString &nom, const QString &code)
{
    ToiletteurInfo g;
    g.idToiletteur = id;
    g.prenomToiletteur = prenom;
    g.nomToiletteur = nom;
    g.codeToiletteur = code;
    return g;
}

TailleInfo taille(const QString &id, const QString &nom, const QString &idEspece)
{
    TailleInfo t;
    t.idTaille = id;
    t.taille = nom;
    t.idEspece = idEspece;
    return t;
}

// Builds a parent-code entry with only its display code set.
SoinsInfo codeDisplay(const QString &code)
{
    SoinsInfo s;
    s.codeDisplay = code;
    return s;
}

// Chien has id 1, which the save posts as idEspece and the parent-code fake checks for.
const QList<EspeceInfo> kEspeces{espece("1", "Chien"), espece("2", "Chat")};
// Against CC, Caniche and Berger allemand hold the code and Labrador holds none; against BS, only
// Caniche does.
const QList<RaceInfo> kChiens{race("12", "Caniche", "Petit chien", "[BS][CC]"),
                              race("40", "Berger allemand", "Grand chien", "[CC]"),
                              race("41", "Labrador", "Grand chien", "")};
const QList<RaceInfo> kChats{race("50", "Persan", "Chat", "[TC]")};
// Groomer rows are titled first name then last name; the codes are what the service's toiletteurs
// string holds.
const QList<ToiletteurInfo> kGroomers{groomer("1", "Annie", "Bouchard", "AB"), groomer("2", "Carl", "Dubé", "CD"),
                                      groomer("3", "Émilie", "Fortin", "EF")};

// The stored service has 2 hours of extra time, shown as 120 minutes, and a fee of 75, shown as
// 75.00. Groomers AB and EF are ticked; the service is an extra with parent BS and is not for all
// breeds.
SoinsInfo coupe()
{
    SoinsInfo s;
    s.idSoins = QStringLiteral("7");
    s.codeSoins = QStringLiteral("CC");
    s.codeDisplay = QStringLiteral("CC");
    s.descSoins = QStringLiteral("Coupe complète");
    s.soinsTempsExtra = QStringLiteral("2");
    s.tarifExtra = QStringLiteral("75");
    s.idEspece = QStringLiteral("1");
    s.nomEspece = QStringLiteral("Chien");
    s.toiletteurs = QStringLiteral("[AB][EF]");
    s.nonUtilise = QStringLiteral("0");
    s.tarifAbsolu = QStringLiteral("1");
    s.tempsAbsolu = QStringLiteral("0");
    s.dispoWeb = QStringLiteral("1");
    s.allRaces = QStringLiteral("0");
    s.isExtra = QStringLiteral("1");
    s.idSoinsParent = QStringLiteral("[BS]");
    return s;
}

} // namespace

class TestSoinsPage : public RecordPageTestCase
{
    Q_OBJECT

    SoinsPage *soins = nullptr;

    // The page receives the record id, the license "CLE" posted with each request, the code its
    // breeds are ticked against, and the species name.
    void open(const QString &idSoins, const QString &codeSoins = QString(), const QString &nomEspece = QString())
    {
        soins = host->open(new SoinsPage(idSoins, QStringLiteral("CLE"), codeSoins, nomEspece));
    }
    // Opened, and everything a save needs has come back.
    void openReady(const QString &idSoins, const QString &codeSoins = QString())
    {
        // A new record is given no species; aNewServiceOpens shows that Espèce then reads Chien,
        // which the wait below relies on.
        open(idSoins, codeSoins, idSoins == QLatin1String("0") ? QString() : QStringLiteral("Chien"));
        // Both conditions are needed, because the empty species text can count as loaded after the
        // first query.
        QTRY_VERIFY(soins->breeds().isLoadedFor(field("Espèce")->text()) && !field("Espèce")->text().isEmpty());
        QTRY_VERIFY(soins->groomers().isPublished());
    }
    FormFieldWidget *field(const char *caption) { return soins->formField(QString::fromUtf8(caption)); }
    QCheckBox *box(const char *text) { return soins->formCheckBox(QString::fromUtf8(text)); }
    void replace(const char *caption, const QString &text) { replaceText(field(caption), text); }
    void pressSave() { pressSaveIcon(soins); }
    void tapTab(int index)
    {
        // Clicks the tab widget itself, so the page's handling of tab taps runs.
        QTest::mouseClick(soins->tabBar()->tab(index), Qt::LeftButton);
    }
    QStringList titles(TickListWidget *list)
    {
        QStringList t;
        // A ✓ suffix marks the ticked rows, so lists can be compared as plain strings.
        for (const TickRow &row : list->rows())
            t << row.title + (row.ticked ? QStringLiteral(" ✓") : QString());
        return t;
    }
    void tapRow(TickListWidget *list, const QString &title)
    {
        for (int i = 0; i < list->rows().size(); ++i) {
            if (list->rows().at(i).title == title) {
                QListWidget *view = list->list();
                // Clicks the centre of the row inside the viewport, so the tick toggles through
                // the list's own mouse handling.
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->item(i)).center());
                return;
            }
        }
        QFAIL("no such row");
    }
    // The last save request; tests compare its fields after the page closes.
    FakeRequest saved() const { return fake->last(QStringLiteral("updateSoins_V2.php")); }

private slots:
    void init()
    {
        RecordPageTestCase::init();
        fake->reply(QStringLiteral("searchEspece.php"), jsonArrayOf(kEspeces));
        fake->reply(QStringLiteral("getTaille.php"),
                    jsonArrayOf(QList<TailleInfo>{taille("1", "Petit chien", "1"), taille("2", "Grand chien", "1"),
                                                  taille("3", "Chat", "2")}));
        // The breed fake answers by the search field: Chien gives the dogs, Chat the cats, and
        // anything else, the empty first query included, both lists.
        fake->replyWith(QStringLiteral("searchRace.php"), [](const FakeRequest &r) {
            const QString search = r.field(QStringLiteral("search"));
            return FakeAnswer::text(jsonArrayOf(search == QLatin1String("Chien")  ? kChiens
                                                : search == QLatin1String("Chat") ? kChats
                                                                                  : kChiens + kChats));
        });
        fake->reply(QStringLiteral("getToiletteurs.php"), jsonArrayOf(kGroomers));
        fake->reply(QStringLiteral("getSoinsById.php"), jsonArrayOf(QList<SoinsInfo>{coupe()}));
        // idEspece 1 gives three parent codes; any other id gives only TC.
        fake->replyWith(QStringLiteral("getCodeDisplayByIdEspece.php"), [](const FakeRequest &r) {
            const bool chien = r.field(QStringLiteral("idEspece")) == QLatin1String("1");
            return FakeAnswer::text(jsonArrayOf(chien ? QList<SoinsInfo>{codeDisplay("BS"), codeDisplay("CC"),
                                                                         codeDisplay("GR")}
                                                      : QList<SoinsInfo>{codeDisplay("TC")}));
        });
        // A plain "succes" body is the save reply; saveOfANewService shows that the page then
        // closes with "saved".
        fake->reply(QStringLiteral("updateSoins_V2.php"), QStringLiteral("succes"));
    }

    void aNewServiceOpens()
    {
        openReady(QStringLiteral("0"));
        // The title is compared exactly, trailing padding included.
        QCOMPARE(soins->title(), QStringLiteral("Nouveau soin              "));
        QCOMPARE(field("Prix")->text(), QStringLiteral("0.00"));
        QCOMPARE(field("Minutes")->text(), QStringLiteral("0"));
        QCOMPARE(field("Espèce")->text(), QStringLiteral("Chien"));
        QVERIFY(box("Pour toutes races")->isChecked());
        QVERIFY(box("Dispo. RDV web")->isChecked());
        for (const char *off : {"Inactif", "est Extra", "Tarif fixe", "Temps fixe"})
            QVERIFY2(!box(off)->isChecked(), off);
        QVERIFY(!soins->breedList()->isVisible());
        QVERIFY(!field("Soins parents")->isVisible());
        QCOMPARE(soins->currentTab(), 0);
        // A new service reads no record.
        QCOMPARE(fake->count(QStringLiteral("getSoinsById.php")), 0);
        // The breeds were asked first with the empty species, then with its name.
        const auto queries = fake->requests(QStringLiteral("searchRace.php"));
        QCOMPARE(queries.first().field(QStringLiteral("search")), QString());
        QCOMPARE(queries.last().field(QStringLiteral("search")), QStringLiteral("Chien"));
        // A new service ticks against an empty code: none here.
        QVERIFY(!soins->breeds().ticks().contains(true));
        QCOMPARE(soins->groomers().ticks(), (QList<bool>{false, false, false}));
        QTRY_COMPARE(soins->parentCodes(), (QStringList{"BS", "CC", "GR"}));
        // Defaults filled in at opening do not count as a change.
        QVERIFY(!soins->isModified());
    }

    void anExistingServiceLoads()
    {
        openReady(QStringLiteral("7"), QStringLiteral("CC"));
        QCOMPARE(soins->title(), QStringLiteral("Modif. soin               "));
        // The record request carries only the license and the id.
        QCOMPARE(fake->last(QStringLiteral("getSoinsById.php")).fields, (FormFields{{"license", "CLE"}, {"idSoins", "7"}}));
        QCOMPARE(field("Desc. soin")->text(), QStringLiteral("Coupe complète"));
        QCOMPARE(field("Code")->text(), QStringLiteral("CC"));
        // soinsTempsExtra 2 is in hours: 2 × 60 = 120 minutes.
        QCOMPARE(field("Minutes")->text(), QStringLiteral("120"));
        QCOMPARE(field("Prix")->text(), QStringLiteral("75.00"));
        QCOMPARE(field("Espèce")->text(), QStringLiteral("Chien"));
        QCOMPARE(field("Soins parents")->text(), QStringLiteral("[BS]"));
        QVERIFY(box("Tarif fixe")->isChecked());
        QVERIFY(box("est Extra")->isChecked());
        QVERIFY(!box("Pour toutes races")->isChecked());
        QVERIFY(field("Soins parents")->isVisible());
        QVERIFY(soins->breedList()->isVisible());
        QCOMPARE(titles(soins->breedList()), (QStringList{"Caniche ✓", "Berger allemand ✓", "Labrador"}));
        // The subtitle formats the breed's 0.5 h as 00h30 and its fee, padded, as 10.00.
        QCOMPARE(soins->breedList()->rows().first().subtitle, QStringLiteral("Temps : 00h30\nTarif :    10.00"));
        QCOMPARE(titles(soins->groomerList()), (QStringList{"Annie Bouchard ✓", "Carl Dubé", "Émilie Fortin ✓"}));
        // The parent choices wait for the record's species.
        QTRY_COMPARE(soins->parentCodes(), (QStringList{"BS", "CC", "GR"}));
        // The stored [BS] is split into the chosen code BS.
        QCOMPARE(soins->parentChosen(), QStringList{"BS"});
        QCOMPARE(fake->last(QStringLiteral("getCodeDisplayByIdEspece.php")).field(QStringLiteral("idEspece")),
                 QStringLiteral("1"));
        QVERIFY(!soins->isModified());
    }

    void untouched_data()
    {
        QTest::addColumn<QString>("idSoins");
        QTest::addColumn<bool>("back");
        QTest::addColumn<std::optional<QString>>("result");
        // With nothing changed, the save icon closes with "cancel" and the back arrow closes with
        // no result; neither posts.
        QTest::newRow("new, save") << "0" << false << std::optional<QString>("cancel");
        QTest::newRow("new, back arrow") << "0" << true << std::optional<QString>();
        QTest::newRow("existing, save") << "7" << false << std::optional<QString>("cancel");
        QTest::newRow("existing, back arrow") << "7" << true << std::optional<QString>();
    }

    void untouched()
    {
        QFETCH(QString, idSoins);
        QFETCH(bool, back);
        QFETCH(std::optional<QString>, result);
        openReady(idSoins, QStringLiteral("CC"));
        QTest::mouseClick(back ? soins->appBar()->backButton() : soins->appBar()->saveIconButton(), Qt::LeftButton);
        QVERIFY(host->closed());
        QCOMPARE(host->result(), result);
        QCOMPARE(fake->count(QStringLiteral("updateSoins_V2.php")), 0);
    }

    void breedsAreTickedAgainstTheCallersCode()
    {
        openReady(QStringLiteral("7"), QStringLiteral("BS"));
        // Caniche holds [BS] while Berger allemand holds only [CC], so with BS given at opening
        // Berger allemand is unticked.
        QCOMPARE(titles(soins->breedList()), (QStringList{"Caniche ✓", "Berger allemand", "Labrador"}));
        // Editing the Code field does not re-tick; the ticks stay tied to the code given to the
        // page.
        replace("Code", QStringLiteral("CC"));
        QCOMPARE(titles(soins->breedList()), (QStringList{"Caniche ✓", "Berger allemand", "Labrador"}));
    }

    // Mended: the reply to the first query (empty species) could come last
    // and stand for the species' breeds.
    void aLateReplyForAnEarlierSpeciesIsDropped()
    {
        fake->replyWith(QStringLiteral("searchRace.php"), [](const FakeRequest &r) {
            const bool all = r.field(QStringLiteral("search")).isEmpty();
            const FakeAnswer answer = FakeAnswer::text(jsonArrayOf(all ? kChiens + kChats : kChiens));
            // Only the empty-species query is answered late, by 400 ms and with all four breeds,
            // so it arrives after the Chien reply.
            return all ? answer.late(400) : answer;
        });
        QSignalSpy replies(webService().network(), &QNetworkAccessManager::finished);
        open(QStringLiteral("0"));
        QTRY_VERIFY(soins->breeds().isLoadedFor(QStringLiteral("Chien")));
        QTRY_COMPARE(fake->count(QStringLiteral("searchRace.php")), 2);
        // Waits until each fake request has been answered, so the late reply has arrived before
        // the count is checked.
        QTRY_COMPARE(replies.count(), fake->count());
        // Three races means the late four-breed reply was dropped.
        QCOMPARE(soins->breeds().races().size(), kChiens.size());
    }

    void choosingAnotherSpeciesReplacesTheBreeds()
    {
        openReady(QStringLiteral("7"), QStringLiteral("CC"));
        // With Labrador ticked by hand, all three breeds are ticked.
        tapRow(soins->breedList(), QStringLiteral("Labrador"));
        QCOMPARE(titles(soins->breedList()), (QStringList{"Caniche ✓", "Berger allemand ✓", "Labrador ✓"}));
        QTest::mouseClick(soins->especeMenuButton(), Qt::LeftButton);
        QVERIFY(openLayers<ChoiceMenu>(page).first()->choose(QStringLiteral("Chat")));
        // Persan holds [TC], not CC, so it comes unticked: the new species' list is ticked again
        // from the code.
        QTRY_COMPARE(titles(soins->breedList()), QStringList{"Persan"});
        QVERIFY(soins->isModified());
        // The parent choices stay those of the species the service had.
        QCOMPARE(soins->parentCodes(), (QStringList{"BS", "CC", "GR"}));
        // The parent codes were fetched once, for the record's species.
        QCOMPARE(fake->count(QStringLiteral("getCodeDisplayByIdEspece.php")), 1);
    }

    void filters()
    {
        openReady(QStringLiteral("7"), QStringLiteral("CC"));
        // The search matches breed names regardless of case, and filtering alone is not a change.
        replace("Recherche race", QStringLiteral("LAB"));
        QCOMPARE(titles(soins->breedList()), QStringList{"Labrador"});
        QVERIFY(!soins->isModified());
        QTest::mouseClick(soins->tailleMenuButton(), Qt::LeftButton);
        QVERIFY(openLayers<ChoiceMenu>(page).first()->choose(QStringLiteral("Grand chien")));
        // Choosing a size sets Taille, counts as a change and clears the search.
        QTRY_COMPARE(field("Taille")->text(), QStringLiteral("Grand chien"));
        QVERIFY(field("Recherche race")->text().isEmpty());
        QCOMPARE(titles(soins->breedList()), (QStringList{"Berger allemand ✓", "Labrador"}));
        QVERIFY(soins->isModified());
        // Typing a search empties the size.
        replace("Recherche race", QStringLiteral("a"));
        QVERIFY(field("Taille")->text().isEmpty());
        // The typed partial size "Grand" matches no breed, although the full name "Grand chien"
        // did.
        replace("Taille", QStringLiteral("Grand"));
        QVERIFY(titles(soins->breedList()).isEmpty());
        field("Taille")->setText(QString());
        // Races cochées clears the search and shows only the ticked breeds.
        clickBox(box("Races cochées"));
        QVERIFY(field("Recherche race")->text().isEmpty());
        QCOMPARE(titles(soins->breedList()), (QStringList{"Caniche ✓", "Berger allemand ✓"}));
    }

    void aTapOnToiletteurChecksTheForm()
    {
        openReady(QStringLiteral("0"));
        tapTab(1);
        // The tab change is refused because Desc. soin and Code are empty; both the page and its
        // tab bar stay on tab 0.
        QCOMPARE(soins->currentTab(), 0);
        QCOMPARE(soins->tabBar()->currentIndex(), 0);
        QCOMPARE(field("Desc. soin")->errorText(), QStringLiteral("champ obligatoire"));
        QCOMPARE(field("Code")->errorText(), QStringLiteral("champ obligatoire"));
        // Prix at 0.00 raises no error, so a zero price passes the check.
        QCOMPARE(field("Prix")->errorText(), QString());
        replace("Desc. soin", QStringLiteral("Bain"));
        // A single space is accepted as a code by the tab check.
        replace("Code", QStringLiteral(" "));
        tapTab(1);
        QCOMPARE(soins->currentTab(), 1);
        QVERIFY(soins->groomerList()->isVisible());
        tapTab(0);
        QCOMPARE(soins->currentTab(), 0);
    }

    void saveOnToiletteurSendsBackToInfos()
    {
        openReady(QStringLiteral("7"), QStringLiteral("CC"));
        tapTab(1);
        tapRow(soins->groomerList(), QStringLiteral("Carl Dubé"));
        pressSave();
        // A save from the groomer tab posts nothing, shows this toast and returns to the first
        // tab.
        QCOMPARE(toast(), QStringLiteral("Revenez au 1er onglet pour sauvegarder"));
        QCOMPARE(soins->currentTab(), 0);
        QCOMPARE(soins->tabBar()->currentIndex(), 0);
        QCOMPARE(fake->count(QStringLiteral("updateSoins_V2.php")), 0);
        pressSave();
        QTRY_VERIFY(host->closed());
        // Ticking Carl made all three groomers ticked, which posts an empty toiletteurs string.
        QCOMPARE(saved().field(QStringLiteral("toiletteurs")), QString());
    }

    void groomerTicksStayAcrossTabs()
    {
        openReady(QStringLiteral("7"), QStringLiteral("CC"));
        tapTab(1);
        tapRow(soins->groomerList(), QStringLiteral("Annie Bouchard"));
        tapTab(0);
        tapTab(1);
        QCOMPARE(titles(soins->groomerList()), (QStringList{"Annie Bouchard", "Carl Dubé", "Émilie Fortin ✓"}));
        // Switching tabs neither reloads the groomers nor resets their ticks.
        QCOMPARE(fake->count(QStringLiteral("getToiletteurs.php")), 1);
        tapTab(0);
        pressSave();
        QTRY_VERIFY(host->closed());
        // Unticking Annie leaves only EF of the stored [AB][EF].
        QCOMPARE(saved().field(QStringLiteral("toiletteurs")), QStringLiteral("[EF]"));
    }

    void saveOfANewService()
    {
        openReady(QStringLiteral("0"));
        replace("Desc. soin", QStringLiteral("Bain"));
        replace("Code", QStringLiteral("BN"));
        pressSave();
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(QStringLiteral("saved")));
        // 0 minutes is posted as 0.0 hours and the price as 0.00; idEspece is 1 from Chien, and
        // raceIds is only 9999999 because no breed is ticked.
        QCOMPARE(saved().fields, (FormFields{{"license", "CLE"},
                                            {"idSoins", "0"},
                                            {"descSoins", "Bain"},
                                            {"codeSoins", "BN"},
                                            {"idEspece", "1"},
                                            {"tarifExtra", "0.00"},
                                            {"soinsTempsExtra", "0.0"},
                                            {"inactif", "0"},
                                            {"tempsAbsolu", "0"},
                                            {"tarifAbsolu", "0"},
                                            {"allRaces", "1"},
                                            {"dispoWeb", "1"},
                                            {"raceIds", "9999999"},
                                            {"isExtra", "0"},
                                            {"toiletteurs", ""},
                                            {"idSoinsParent", ""}}));
    }

    void saveOfAnExistingService()
    {
        openReady(QStringLiteral("7"), QStringLiteral("CC"));
        // The comma is read as a decimal point: 45.5 / 60 = 0.7583333333333333 hours is posted.
        replace("Minutes", QStringLiteral("45,5"));
        // Unticking Caniche leaves Berger allemand, id 40, in raceIds.
        tapRow(soins->breedList(), QStringLiteral("Caniche"));
        clickBox(box("Inactif"));
        pressSave();
        QTRY_VERIFY(host->closed());
        QCOMPARE(saved().fields, (FormFields{{"license", "CLE"},
                                            {"idSoins", "7"},
                                            {"descSoins", "Coupe complète"},
                                            {"codeSoins", "CC"},
                                            {"idEspece", "1"},
                                            {"tarifExtra", "75.00"},
                                            {"soinsTempsExtra", "0.7583333333333333"},
                                            {"inactif", "1"},
                                            {"tempsAbsolu", "0"},
                                            {"tarifAbsolu", "1"},
                                            {"allRaces", "0"},
                                            {"dispoWeb", "1"},
                                            {"raceIds", "40,9999999"},
                                            {"isExtra", "1"},
                                            {"toiletteurs", "[AB][EF]"},
                                            {"idSoinsParent", "[BS]"}}));
    }

    void ticksHiddenByTheFiltersAreStillPosted()
    {
        openReady(QStringLiteral("7"), QStringLiteral("CC"));
        tapRow(soins->breedList(), QStringLiteral("Labrador"));
        replace("Recherche race", QStringLiteral("caniche"));
        // allRaces is posted as 1, while the ticks of the breeds hidden by the search are still
        // listed.
        clickBox(box("Pour toutes races"));
        pressSave();
        QTRY_VERIFY(host->closed());
        QCOMPARE(saved().field(QStringLiteral("raceIds")), QStringLiteral("12,40,41,9999999"));
        QCOMPARE(saved().field(QStringLiteral("allRaces")), QStringLiteral("1"));
    }

    // Mended: before the breeds and the groomer ticks were known, a save
    // posted every breed unlinked and every groomer allowed.
    void aSaveBeforeTheListsArriveIsRefused()
    {
        // Only the groomer reply is late, so the record and the breeds can be in while the groomer
        // ticks are not.
        fake->reply(QStringLiteral("getToiletteurs.php"), FakeAnswer::text(jsonArrayOf(kGroomers)).late(400));
        open(QStringLiteral("7"), QStringLiteral("CC"), QStringLiteral("Chien"));
        QTRY_COMPARE(field("Desc. soin")->text(), QStringLiteral("Coupe complète"));
        QTRY_VERIFY(soins->breeds().isLoadedFor(QStringLiteral("Chien")));
        replace("Prix", QStringLiteral("80"));
        pressSave();
        // The save is refused with a toast, and nothing is posted until the groomers are
        // published.
        QCOMPARE(toast(), QStringLiteral("Chargement en cours, réessayez"));
        QCOMPARE(fake->count(QStringLiteral("updateSoins_V2.php")), 0);
        QTRY_VERIFY(soins->groomers().isPublished());
        pressSave();
        QTRY_VERIFY(host->closed());
        QCOMPARE(saved().field(QStringLiteral("toiletteurs")), QStringLiteral("[AB][EF]"));
    }

    void anEmptyGroomerListIsFine()
    {
        // An empty groomer array still lets the list be published and the save go through.
        fake->reply(QStringLiteral("getToiletteurs.php"), QStringLiteral("[]"));
        openReady(QStringLiteral("0"));
        replace("Desc. soin", QStringLiteral("Bain"));
        replace("Code", QStringLiteral("BN"));
        pressSave();
        QTRY_VERIFY(host->closed());
        QCOMPARE(saved().field(QStringLiteral("toiletteurs")), QString());
    }

    void aFailedRecordLoadRefusesTheSave()
    {
        // The record request fails with status 500.
        fake->reply(QStringLiteral("getSoinsById.php"), FakeAnswer::text(QStringLiteral("erreur"), 500));
        open(QStringLiteral("7"), QStringLiteral("CC"), QStringLiteral("Chien"));
        QTRY_VERIFY(fake->count(QStringLiteral("getSoinsById.php")) >= 1);
        QTRY_VERIFY(soins->breeds().isLoadedFor(QStringLiteral("Chien")));
        replace("Desc. soin", QStringLiteral("Bain"));
        pressSave();
        // With the record not loaded the save is refused, even after an edit.
        QCOMPARE(toast(), QStringLiteral("Fiche non chargée : rien n'a été enregistré"));
        QCOMPARE(fake->count(QStringLiteral("updateSoins_V2.php")), 0);
        // The groomer ticks stay unpublished in this state.
        QVERIFY(!soins->groomers().isPublished());
    }

    void saveReplies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("expected");
        QTest::newRow("doublon") << "doublon" << "doublon de code soin";
        // Any other reply is shown after "Erreur de sauvegarde ".
        QTest::newRow("error") << "error x" << "Erreur de sauvegarde error x";
    }

    void saveReplies()
    {
        QFETCH(QString, reply);
        QFETCH(QString, expected);
        fake->reply(QStringLiteral("updateSoins_V2.php"), reply);
        openReady(QStringLiteral("7"), QStringLiteral("CC"));
        replace("Code", QStringLiteral("BS"));
        pressSave();
        QTRY_VERIFY(!soins->isSaving() && fake->count(QStringLiteral("updateSoins_V2.php")) == 1);
        QCOMPARE(toast(), expected);
        QVERIFY(!host->closed());
        // On a refused save the page stays open and still modified.
        QVERIFY(soins->isModified());
    }

    void parentsDialog()
    {
        openReady(QStringLiteral("7"), QStringLiteral("CC"));
        // Waits for the three parent codes before opening the dialog.
        QTRY_COMPARE(soins->parentCodes().size(), 3);
        QTest::mouseClick(soins->parentsButton(), Qt::LeftButton);
        auto dialogs = openLayers<MultiSelectDialog>(page);
        QCOMPARE(dialogs.size(), 1);
        // The same selection again changes nothing.
        QTest::mouseClick(findButton(dialogs.first(), QStringLiteral("OK")), Qt::LeftButton);
        QTRY_VERIFY(openLayers<MultiSelectDialog>(page).isEmpty());
        QVERIFY(!soins->isModified());
        QTest::mouseClick(soins->parentsButton(), Qt::LeftButton);
        dialogs = openLayers<MultiSelectDialog>(page);
        for (QCheckBox *row : dialogs.first()->rows()) {
            // Clicks near the row's left edge, on the check indicator, to toggle GR.
            if (row->text() == QLatin1String("GR"))
                QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(8, row->height() / 2));
        }
        QTest::mouseClick(findButton(dialogs.first(), QStringLiteral("OK")), Qt::LeftButton);
        // The chosen codes are written as bracketed codes in list order, BS then GR.
        QTRY_COMPARE(field("Soins parents")->text(), QStringLiteral("[BS][GR]"));
        QVERIFY(soins->isModified());
        // Hidden while "est Extra" is unticked, and still saved.
        clickBox(box("est Extra"));
        QVERIFY(!field("Soins parents")->isVisible());
        pressSave();
        QTRY_VERIFY(host->closed());
        QCOMPARE(saved().field(QStringLiteral("idSoinsParent")), QStringLiteral("[BS][GR]"));
        // idSoinsParent is posted even with isExtra at 0.
        QCOMPARE(saved().field(QStringLiteral("isExtra")), QStringLiteral("0"));
    }

    void focusFormatting()
    {
        openReady(QStringLiteral("0"));
        replace("Minutes", QStringLiteral("12.5"));
        replace("Prix", QStringLiteral("12,5"));
        // Minutes keeps the text as typed while Prix is being edited.
        QCOMPARE(field("Minutes")->text(), QStringLiteral("12.5"));
        field("Desc. soin")->lineEdit()->setFocus();
        // Leaving Prix reformats 12,5 with two decimals.
        QCOMPARE(field("Prix")->text(), QStringLiteral("12.50"));
        field("Minutes")->lineEdit()->setFocus();
        // After focus moves to Minutes, the field shows 13, the typed 12.5 rounded to a whole
        // number of minutes.
        QCOMPARE(field("Minutes")->text(), QStringLiteral("13"));
    }
};

BRINDEL_TEST_MAIN(TestSoinsPage)
#include "tst_soinspage.moc"
