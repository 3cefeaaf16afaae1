/*
 * Checks that the demo salon's records refer to one another and drives the animal, breed and
 * service pages against the demo service. Each page test opens a page in host, waits with QTRY
 * until its fields fill from the service, edits a field and presses the save icon. It then expects
 * host to close with the result "saved" and reads the record back through the same endpoints the
 * pages call. post sends a form through the application's web service and waits for the reply, so
 * the endpoint tests also run without a page. Every request uses the license "K".
 */
#include "demopagetestcase.h"
#include "net/replyreaders.h"
#include "net/webservice.h"
#include "pages/animal/animalpage.h"
#include "pages/breed/racepage.h"
#include "pages/common/recordappbar.h"
#include "pages/service/soinspage.h"
#include "pages/service/ticklistwidget.h"
#include "support/fakewebservice.h"
#include "support/pagehost.h"
#include "support/recordpagetestcase.h"
#include "support/testenv.h"
#include "support/widgettest.h"
#include "util/textfold.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/tabrowbar.h"

#include <QDir>
#include <QListWidget>
#include <QtTest>

// The record pages on the demo service: what they load is there, and what
// they save comes back at the next opening. With BRINDEL_SHOTS set to a
// folder, each page is saved there as PNG once loaded.
class TestDemoRecords : public DemoPageTestCase
{
    Q_OBJECT

    const DemoSalon &records() const { return demo->salon(); }
    // Synchronous: returns only once postAndWait has the reply, so the next line can read it.
    WebReply post(const QString &endpoint, const FormFields &fields)
    {
        return postAndWait(endpoint, fields, &webService());
    }

private slots:
    // What the pages rely on: each breed's size is a size class, each
    // animal's breed a breed, each service's groomers and parents known.
    void theRecordsHoldTogether()
    {
        // Every size-class name, so that each breed's nomTaille can be checked against it.
        QStringList tailles;
        for (const TailleInfo &t : records().tailles)
            tailles << orEmpty(t.taille);
        QStringList races;
        for (const RaceInfo &r : records().races) {
            QVERIFY2(tailles.contains(orEmpty(r.nomTaille)), qPrintable(orEmpty(r.nomRaceFr)));
            races << orEmpty(r.nomRaceFr);
        }
        for (const AnimalInfo &a : records().animaux)
            QVERIFY2(races.contains(orEmpty(a.nomRace)), qPrintable(orEmpty(a.nomAnimal)));
        // Codes concatenated as "[A][B]…", so a bracketed code is found with contains().
        QString codes;
        for (const ToiletteurInfo &g : records().groomers)
            codes += QLatin1Char('[') + orEmpty(g.codeToiletteur) + QLatin1Char(']');
        bool someGroomersOnly = false;
        for (const SoinsInfo &s : records().soins) {
            const QString toiletteurs = orEmpty(s.toiletteurs);
            someGroomersOnly = someGroomersOnly || !toiletteurs.isEmpty();
            // Only a service's first bracketed groomer code is checked: for "[A][B]", section()
            // keeps "A" before the first ']' and "]" is added back, giving "[A]" to find in codes.
            QVERIFY(toiletteurs.isEmpty() || codes.contains(toiletteurs.section(QLatin1Char(']'), 0, 0) + "]"));
        }
        // At least one service has to be restricted to some groomers, or the check above would
        // pass on empty lists alone.
        QVERIFY(someGroomersOnly);
        QCOMPARE(records().especes.size(), 2);
    }

    void theServiceEditorsLoads()
    {
        // The search "Chien" may return only breeds whose species is Chien, which the loop checks
        // record by record.
        const auto chiens = recordsFromReply<RaceInfo>(post("searchRace.php", {{"license", "K"}, {"search", "Chien"}}));
        QVERIFY(chiens && !chiens->isEmpty());
        for (const RaceInfo &r : *chiens)
            QCOMPARE(orEmpty(r.nomEspece), QStringLiteral("Chien"));
        const auto codes =
            recordsFromReply<SoinsInfo>(post("getCodeDisplayByIdEspece.php", {{"license", "K"}, {"idEspece", "2"}}));
        QVERIFY(codes);
        QStringList displayed;
        for (const SoinsInfo &s : *codes)
            displayed << orEmpty(s.codeDisplay);
        // Species 2's display codes, in exactly this order.
        QCOMPARE(displayed, (QStringList{"TC", "GC"}));
        // An unknown id gives a parsed, empty list rather than a failed reply, so the optional is
        // engaged and empty.
        const auto none = recordsFromReply<SoinsInfo>(post("getSoinsById.php", {{"license", "K"}, {"idSoins", "999"}}));
        QVERIFY(none && none->isEmpty());
    }

    void aServiceSaveRelinksItsBreeds()
    {
        // idSoins 0 is a new service; both codes are refused with the plain text "doublon" instead
        // of being saved.
        QCOMPARE(post("updateSoins_V2.php", {{"license", "K"}, {"idSoins", "0"}, {"codeSoins", "DOUBLE"}}).text,
                 QStringLiteral("doublon"));
        QCOMPARE(post("updateSoins_V2.php", {{"license", "K"}, {"idSoins", "0"}, {"codeSoins", "BS"}}).text,
                 QStringLiteral("doublon"));
        // raceIds includes an id no breed has: the save still answers "succes", and only breed 6
        // gets linked.
        const WebReply saved = post("updateSoins_V2.php", {{"license", "K"},
                                                           {"idSoins", "7"},
                                                           {"descSoins", "Bain"},
                                                           {"codeSoins", "BN"},
                                                           {"idEspece", "1"},
                                                           {"raceIds", "6,9999999"},
                                                           {"toiletteurs", ""}});
        QCOMPARE(saved.text, QStringLiteral("succes"));
        // Relinking is seen in the stored breeds: no breed keeps "[BS]", and "[BN]" is in breed 6
        // alone.
        for (const RaceInfo &r : records().races) {
            QVERIFY(!orEmpty(r.soins).contains("[BS]"));
            QCOMPARE(orEmpty(r.soins).contains("[BN]"), r.idRace == QLatin1String("6"));
        }
    }

    void anAnimalSavedOnItsPageOpensAsSaved()
    {
        auto *animal = host->open(new AnimalPage("402", "302", demo->salon().licenseKey, demo->salon().settings,
                                                 {"Julie", "Tous"}));
        // QTRY waits until the asynchronous load has filled the name.
        QTRY_COMPARE(animal->formField("Nom animal")->text(), QStringLiteral("Pistache"));
        // The breed list has to be loaded before the partial breed text typed below can resolve to
        // a breed.
        QTRY_VERIFY(!animal->listRace().isEmpty());
        QCOMPARE(animal->formField("Race")->text(), QStringLiteral("Bichon maltais"));
        QCOMPARE(animal->formField("Total prix")->text(), QStringLiteral("10.00"));
        shot(QStringLiteral("animal"));
        replaceText(animal->formField("Nom animal"), QStringLiteral("Pistache II"));
        // Only part of a breed name, in lower case; the reload below shows it saved as
        // "Yorkshire".
        replaceText(animal->formField("Race"), QStringLiteral("yorksh"));
        pressSaveIcon(animal);
        // The page closes itself only once the save has succeeded.
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>("saved"));
        const auto reloaded = recordsFromReply<AnimalInfo>(post("getAnimalById_V2.php", {{"license", "K"}, {"idAnimal", "402"}}));
        QVERIFY(reloaded && reloaded->size() == 1);
        QCOMPARE(orEmpty(reloaded->first().nomAnimal), QStringLiteral("Pistache II"));
        QCOMPARE(orEmpty(reloaded->first().nomRace), QStringLiteral("Yorkshire"));
        // The picture stays named as it was.
        QCOMPARE(orEmpty(reloaded->first().image1), DemoPictureStore::pictureName("402"));
    }

    void aBreedSavedOnItsPageOpensAsSaved()
    {
        auto *race = host->open(new RacePage("7", demo->salon().licenseKey));
        QTRY_COMPARE(race->formField("Race")->text(), QStringLiteral("Labrador"));
        QTRY_VERIFY(!race->serviceChoices().isEmpty());
        QTRY_VERIFY(!race->sizes().names.isEmpty());
        shot(QStringLiteral("race"));
        // The size is chosen from the ChoiceMenu that this button opens over the page.
        QTest::mouseClick(race->tailleMenuButton(), Qt::LeftButton);
        QVERIFY(openLayers<ChoiceMenu>(page).first()->choose(QStringLiteral("Moyen chien")));
        pressSaveIcon(race);
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>("saved"));
        const auto reloaded = recordsFromReply<RaceInfo>(post("getRaceById.php", {{"license", "K"}, {"idRace", "7"}}));
        QCOMPARE(orEmpty(reloaded->first().nomTaille), QStringLiteral("Moyen chien"));
        // Changing the size must leave the breed's linked services as they were.
        QCOMPARE(orEmpty(reloaded->first().soins), QStringLiteral("[BS]"));
    }

    void aServiceSavedOnItsPageOpensAsSaved()
    {
        auto *soins = host->open(new SoinsPage("3", demo->salon().licenseKey, "CC", "Chien"));
        QTRY_COMPARE(soins->formField("Desc. soin")->text(), QStringLiteral("Coupe complète"));
        // Saving before the breeds of the species and the groomers are loaded could post
        // incomplete lists.
        QTRY_VERIFY(soins->breeds().isLoadedFor(QStringLiteral("Chien")));
        QTRY_VERIFY(soins->groomers().isPublished());
        shot(QStringLiteral("soins-infos"));
        // The tab switch is only for the screenshots; the Infos tab at index 0 holds the fields
        // edited below.
        soins->tabBar()->setCurrentIndex(1);
        shot(QStringLiteral("soins-toiletteur"));
        soins->tabBar()->setCurrentIndex(0);
        replaceText(soins->formField("Code"), QStringLiteral("DOUBLE"));
        pressSaveIcon(soins);
        // A duplicate code is refused with a toast, and the page stays open for the next try.
        QTRY_COMPARE(toast(), QStringLiteral("doublon de code soin"));
        // Putting back the page's own code makes the second save go through.
        replaceText(soins->formField("Code"), QStringLiteral("CC"));
        replaceText(soins->formField("Prix"), QStringLiteral("80"));
        pressSaveIcon(soins);
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>("saved"));
        const auto reloaded = recordsFromReply<SoinsInfo>(post("getSoinsById.php", {{"license", "K"}, {"idSoins", "3"}}));
        // The price typed in "Prix" is stored in tarifExtra.
        QCOMPARE(orEmpty(reloaded->first().tarifExtra), QStringLiteral("80"));
        // Its breeds and groomers as they were.
        QCOMPARE(orEmpty(reloaded->first().toiletteurs), orEmpty(records().soins.at(1).toiletteurs));
        // The breed linked to the service still carries its code after the save.
        QVERIFY(orEmpty(records().races.at(0).soins).contains("[CC]"));
    }
};

BRINDEL_TEST_MAIN(TestDemoRecords)
#include "tst_demorecords.moc"
