/*
 * Drives AnimalPage through a fake web service in widget-level tests. The fake answers the breed
 * list, the animal lookup and the update with defaults set in init(), and a test may override one
 * before opening the page. Each test opens the page through open(), which waits for the breed
 * request and, for a non-zero id, the animal request. It then types, clicks or presses save, and
 * checks field text, error text, toasts, open dialogs and the posted update fields. Totals are
 * derived from the chosen breed's time and price plus the extra minutes and price.
 */
#include "support/recordpagetestcase.h"
#include "support/recordsjson.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "animalfixtures.h"

#include "pages/animal/animalpage.h"
#include "pages/common/recordappbar.h"
#include "pages/common/suggestionlistwidget.h"
#include "widgets/dialogs/alertdialog.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/datepickerdialog.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/toast.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

// Needed so FakeAnswer can be a QTest data column in aFailedLoadRefusesTheSave_data.
Q_DECLARE_METATYPE(FakeAnswer)

namespace {

// The record returned by the animal lookup: extras of 5 and 0.25 hours on a Labrador (0.5 h, 10),
// which the tests read back as 15 minutes and totals of 45 minutes and 15.00.
AnimalInfo pistache()
{
    AnimalInfo a;
    a.idAnimal = QStringLiteral("201");
    a.idClient = QStringLiteral("101");
    a.nomAnimal = QStringLiteral("Pistache");
    a.nomRace = QStringLiteral("Labrador");
    a.tarifExtra = QStringLiteral("5");
    a.soinsTempsExtra = QStringLiteral("0.25");
    a.tarifEstime = QStringLiteral("10");
    a.tempsEstime = QStringLiteral("0.5");
    a.note = QStringLiteral("Craint le séchoir");
    a.anniversaireAnimal = QStringLiteral("2019-06-01");
    a.toiletteurPref = QStringLiteral("Julie");
    a.actif = QStringLiteral("1");
    a.rappelAEnvoyer = QStringLiteral("1");
    a.rappelAutorise = QStringLiteral("1");
    a.dateRappel = QStringLiteral("2024-05-01");
    a.image1 = QStringLiteral("0b0c6a52-4f0e-4d2a-9a55-2d1c2a3b4c5d.jpg");
    a.image2 = QStringLiteral("");
    return a;
}

// "Tous" is passed to the page but must not appear in the groomer menu, which
// groomerMenuLeavesOutTous checks.
const QStringList kGroomers{"Julie", "Marc", "Tous"};
// Compared exactly, so the trailing spaces are part of the expected title.
const QString kNewTitle = QStringLiteral("Nouvel animal              ");
const QString kEditTitle = QStringLiteral("Modif. animal               ");

} // namespace

// The host, fake service and page pointer come from RecordPageTestCase; each slot opens a fresh
// AnimalPage into the host.
class TestAnimalPage : public RecordPageTestCase
{
    Q_OBJECT

    AnimalPage *animal = nullptr;

    // Opens the page for client "101" with license "CLE" and salon "salon-7", then blocks until
    // the breed list has arrived and filled listRace(). Id "0" means a new animal, so no lookup is
    // awaited for it. A lookup that answers with a failure still counts as one request, which lets
    // aFailedLoadRefusesTheSave reuse this.
    void open(const QString &idAnimal)
    {
        ParamAppInfo settings;
        settings.idSalon = QStringLiteral("salon-7");
        animal = host->open(new AnimalPage(idAnimal, QStringLiteral("101"), QStringLiteral("CLE"), settings, kGroomers));
        QTRY_COMPARE(fake->count(QStringLiteral("getRace.php")), 1);
        QTRY_COMPARE(animal->listRace().size(), kRaces.size());
        if (idAnimal != QLatin1String("0"))
            QTRY_COMPARE(fake->count(QStringLiteral("getAnimalById_V2.php")), 1);
    }
    // Waits for the name to appear, because the lookup reply is applied after the request is
    // counted.
    void openLoaded()
    {
        open(QStringLiteral("201"));
        QTRY_COMPARE(field("Nom animal")->text(), QStringLiteral("Pistache"));
    }
    // Captions are decoded as UTF-8 so accented ones such as "Toil. préf." match the page's
    // labels.
    FormFieldWidget *field(const char *caption) { return animal->formField(QString::fromUtf8(caption)); }
    // Focuses the line edit before sending keys, so the page's typing handlers (suggestions,
    // modified flag) run as for a user; text is added to what the field already holds.
    void type(const char *caption, const QString &text)
    {
        FormFieldWidget *f = field(caption);
        f->lineEdit()->setFocus();
        QTest::keyClicks(f->lineEdit(), text);
    }
    void replace(const char *caption, const QString &text) { replaceText(field(caption), text); }
    void pressSave() { pressSaveIcon(animal); }
    // The last update request the fake recorded; tests read its fields in posting order.
    FakeRequest saved() const { return fake->last(QStringLiteral("updateAnimal_V4.php")); }
    // Returns null unless exactly one date picker is open, so a check for no picker also fails if
    // two are stacked.
    DatePickerDialog *picker() const
    {
        const auto pickers = openLayers<DatePickerDialog>(page);
        return pickers.size() == 1 ? pickers.first() : nullptr;
    }

private slots:
    // Default replies for every test; a test that needs another answer calls reply() again before
    // opening the page, and the later one is used.
    void init()
    {
        RecordPageTestCase::init();
        fake->reply(QStringLiteral("getRace.php"), jsonArrayOf(kRaces));
        fake->reply(QStringLiteral("getAnimalById_V2.php"), jsonArrayOf(QList<AnimalInfo>{pistache()}));
        fake->reply(QStringLiteral("updateAnimal_V4.php"), QStringLiteral("succes"));
    }

    // Mended: "12abc" in "Tarif extra", the focus still in it, was posted
    // as typed, and "45x" in "Minutes extra" as 0 through the leave question.
    void aNumberThatDoesNotReadStopsTheSave_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("throughLeaving");
        QTest::newRow("Tarif extra") << "Tarif extra" << "12abc" << "Montant invalide" << false;
        QTest::newRow("Minutes extra, leaving") << "Minutes extra" << "45x" << "Minutes invalides" << true;
        QTest::newRow("Tarif extra NaN") << "Tarif extra" << "NaN" << "Montant invalide" << false;
        QTest::newRow("Minutes extra 1e308") << "Minutes extra" << "1e308" << "Minutes invalides" << true;
    }
    // With throughLeaving, the back arrow on a modified page raises an alert whose ENREGISTRER
    // button triggers the save. Either path must stop at the unreadable number: the field shows
    // the error, keeps the typed text, nothing is posted and the page stays open.
    void aNumberThatDoesNotReadStopsTheSave()
    {
        QFETCH(QString, caption);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(bool, throughLeaving);
        openLoaded();
        replaceText(animal->formField(caption), typed);
        if (throughLeaving) {
            QTest::mouseClick(animal->appBar()->backButton(), Qt::LeftButton);
            QAbstractButton *save = findButton(openLayers<AlertDialog>(page).value(0), QStringLiteral("ENREGISTRER"));
            QVERIFY(save);
            save->click();
        } else {
            pressSave();
        }
        QTRY_COMPARE(animal->formField(caption)->errorText(), message);
        QCOMPARE(animal->formField(caption)->text(), typed);
        QCOMPARE(fake->count(QStringLiteral("updateAnimal_V4.php")), 0);
        QVERIFY(!host->closed());
    }

    // Mended: "NaN" and "Infinity" from the service were shown and saved back.
    void numbersNoSalonUsesReadAsNoValue()
    {
        // NaN, Infinity and 1e308 are fed in as the service's values for extra price, extra time
        // and estimated price.
        AnimalInfo odd = pistache();
        odd.tarifExtra = QStringLiteral("NaN");
        odd.soinsTempsExtra = QStringLiteral("Infinity");
        odd.tarifEstime = QStringLiteral("1e308");
        fake->reply(QStringLiteral("getAnimalById_V2.php"), jsonArrayOf(QList<AnimalInfo>{odd}));
        openLoaded();
        QCOMPARE(field("Tarif extra")->text(), QString());
        QCOMPARE(field("Minutes extra")->text(), QString());
        // The totals are only checked for not showing NaN or infinity, not for a value.
        for (const char *caption : {"Total prix", "Total duree"}) {
            QVERIFY(!field(caption)->text().contains(QStringLiteral("NaN")));
            QVERIFY(!field(caption)->text().contains(QStringLiteral("inf"), Qt::CaseInsensitive));
        }
    }

    void aNewAnimalOpensWithNoExtras()
    {
        // A new animal starts with zero extras formatted as "0.00" and "0", today's reminder date,
        // empty totals and the page not marked modified.
        open(QStringLiteral("0"));
        QCOMPARE(animal->title(), kNewTitle);
        QCOMPARE(field("Tarif extra")->text(), QStringLiteral("0.00"));
        QCOMPARE(field("Minutes extra")->text(), QStringLiteral("0"));
        QCOMPARE(field("Date de rappel")->text(), QDate::currentDate().toString(Qt::ISODate));
        QVERIFY(field("Total prix")->text().isEmpty());
        QVERIFY(field("Total duree")->text().isEmpty());
        QVERIFY(!animal->formCheckBox("Inactif")->isChecked());
        QCOMPARE(fake->count(QStringLiteral("getAnimalById_V2.php")), 0);
        // The breed request carries only the license.
        QCOMPARE(fake->last(QStringLiteral("getRace.php")).fields, (FormFields{{"license", "CLE"}}));
        QVERIFY(!animal->isModified());
    }

    void anExistingAnimalFillsTheForm()
    {
        openLoaded();
        QCOMPARE(animal->title(), kEditTitle);
        QCOMPARE(fake->last(QStringLiteral("getAnimalById_V2.php")).fields,
                 (FormFields{{"license", "CLE"}, {"idAnimal", "201"}}));
        QCOMPARE(field("Race")->text(), QStringLiteral("Labrador"));
        QCOMPARE(field("Tarif extra")->text(), QStringLiteral("5.00"));
        // 0.25 hours shown as 15 minutes; totals are Labrador's 30 minutes + 15 = 45 and 10 + 5 =
        // 15.00.
        QCOMPARE(field("Minutes extra")->text(), QStringLiteral("15"));
        QCOMPARE(field("Total prix")->text(), QStringLiteral("15.00"));
        QCOMPARE(field("Total duree")->text(), QStringLiteral("45"));
        QCOMPARE(field("anniversaire")->text(), QStringLiteral("2019-06-01"));
        QCOMPARE(field("Toil. préf.")->text(), QStringLiteral("Julie"));
        QCOMPARE(field("Date de rappel")->text(), QStringLiteral("2024-05-01"));
        QCOMPARE(field("Note animal")->text(), QStringLiteral("Craint le séchoir"));
        QVERIFY(animal->formCheckBox("Rappel autorisé")->isChecked());
        QVERIFY(animal->formCheckBox("Rappel à envoyer")->isChecked());
        QVERIFY(!animal->formCheckBox("Inactif")->isChecked());
        QVERIFY(!animal->isModified());
    }

    void untouched_data()
    {
        QTest::addColumn<QString>("idAnimal");
        QTest::addColumn<bool>("back");
        QTest::addColumn<std::optional<QString>>("result");
        QTest::newRow("new, save") << "0" << false << std::optional<QString>("cancel");
        QTest::newRow("new, back arrow") << "0" << true << std::optional<QString>();
        QTest::newRow("existing, save") << "201" << false << std::optional<QString>("cancel");
        QTest::newRow("existing, back arrow") << "201" << true << std::optional<QString>();
    }

    // On a page that was not changed, the save icon closes it with "cancel" and the back arrow
    // closes it with no result. Neither posts an update.
    void untouched()
    {
        QFETCH(QString, idAnimal);
        QFETCH(bool, back);
        QFETCH(std::optional<QString>, result);
        open(idAnimal);
        if (idAnimal != QLatin1String("0"))
            QTRY_COMPARE(field("Nom animal")->text(), QStringLiteral("Pistache"));
        QTest::mouseClick(back ? animal->appBar()->backButton() : animal->appBar()->saveIconButton(), Qt::LeftButton);
        QVERIFY(host->closed());
        QCOMPARE(host->result(), result);
        QCOMPARE(fake->count(QStringLiteral("updateAnimal_V4.php")), 0);
    }

    void typingInRaceSuggestsFoldedMatches()
    {
        open(QStringLiteral("0"));
        // Matching ignores case and finds the text anywhere in the name, so "LAB" gives both
        // Labrador and Retriever du Labrador; the first row is bold.
        type("Race", QStringLiteral("LAB"));
        QVERIFY(animal->raceSuggestions()->isVisible());
        QCOMPARE(animal->raceSuggestions()->suggestions(), (QStringList{"Labrador", "Retriever du Labrador"}));
        QVERIFY(animal->raceSuggestions()->item(0)->font().bold());
        QVERIFY(animal->isModified());
        // Appended to the field, giving "LABzz". With no match, suggestions() is empty but the
        // list shows the "Aucun résultat" row.
        type("Race", QStringLiteral("zz"));
        QVERIFY(animal->raceSuggestions()->suggestions().isEmpty());
        QCOMPARE(animal->raceSuggestions()->item(0)->text(), QStringLiteral("Aucun résultat"));
    }

    // A list filled again for new text starts at its first row, the best
    // matches, wherever the rows of the last text were scrolled to.
    void refilledRaceSuggestionsStartAtTheirFirstRow()
    {
        // Twenty rows and fifteen Down presses are enough to scroll the list; refilling it with
        // the same rows must bring the scroll bar back to 0.
        open(QStringLiteral("0"));
        type("Race", QStringLiteral("r"));
        SuggestionListWidget *list = animal->raceSuggestions();
        QStringList many;
        for (int i = 1; i <= 20; ++i)
            many << QStringLiteral("Terrier %1").arg(i);
        list->showSuggestions(many, QStringLiteral("Aucun résultat"));
        for (int i = 0; i < 15; ++i)
            QTest::keyClick(field("Race")->lineEdit(), Qt::Key_Down);
        QScrollBar *scroll = list->verticalScrollBar();
        QTRY_VERIFY(scroll->value() > 0);
        list->showSuggestions(many, QStringLiteral("Aucun résultat"));
        // Lets any queued scroll settle before the position is read.
        QCoreApplication::processEvents();
        QCOMPARE(scroll->value(), 0);
    }

    void choosingASuggestionComputesTheTotals()
    {
        open(QStringLiteral("0"));
        type("Minutes extra", QStringLiteral("5"));
        type("Race", QStringLiteral("retr"));
        SuggestionListWidget *list = animal->raceSuggestions();
        // Clicking the first row's centre picks it, fills the field and hides the list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QCOMPARE(field("Race")->text(), QStringLiteral("Retriever du Labrador"));
        QVERIFY(!list->isVisible());
        // Retriever's 1 hour is 60 minutes, plus the 5 typed gives 65; price is 15 plus the new
        // animal's 0.00 extra.
        QCOMPARE(field("Total duree")->text(), QStringLiteral("65"));
        QCOMPARE(field("Total prix")->text(), QStringLiteral("15.00"));
    }

    void aPartlyTypedBreedIsCompletedBySave()
    {
        // The update answers late, so the page can be seen in its saving state before it closes.
        fake->replyLate(QStringLiteral("updateAnimal_V4.php"), 200, QStringLiteral("succes"));
        open(QStringLiteral("0"));
        type("Nom animal", QStringLiteral("Rex"));
        type("Race", QStringLiteral("lab"));
        pressSave();
        QVERIFY(animal->isSaving());
        // "lab" is completed to the first match, Labrador (id 3), before posting, not to Retriever
        // du Labrador.
        QCOMPARE(field("Race")->text(), QStringLiteral("Labrador"));
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(QStringLiteral("saved")));
        QCOMPARE(saved().field(QStringLiteral("idRace")), QStringLiteral("3"));
    }

    void enterInAnEmptyRaceTakesTheFirstBreed()
    {
        open(QStringLiteral("0"));
        field("Race")->lineEdit()->setFocus();
        // Return in an empty Race field takes the first breed in the list: Berger allemand, 1.5 h
        // = 90 minutes and 25 + 0 = 25.00.
        QTest::keyClick(field("Race")->lineEdit(), Qt::Key_Return);
        QCOMPARE(field("Race")->text(), QStringLiteral("Berger allemand"));
        QCOMPARE(field("Total duree")->text(), QStringLiteral("90"));
        QCOMPARE(field("Total prix")->text(), QStringLiteral("25.00"));
        QVERIFY(animal->isModified());
    }

    void enterOnAnUnknownBreedSaysSo()
    {
        open(QStringLiteral("0"));
        type("Race", QStringLiteral("caniche"));
        // Return on text that matches no breed raises an alert instead of completing.
        QTest::keyClick(field("Race")->lineEdit(), Qt::Key_Return);
        const auto alerts = openLayers<AlertDialog>(page);
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(visibleLabelTexts(alerts.first()), QStringList{QStringLiteral("Race inexistante")});
        QTest::mouseClick(findButton(alerts.first(), QStringLiteral("fermer")), Qt::LeftButton);
        // Closing the alert gives focus back to Race with the typed text kept.
        QTRY_VERIFY(field("Race")->lineEdit()->hasFocus());
        QCOMPARE(field("Race")->text(), QStringLiteral("caniche"));
    }

    void extrasAreFormattedWhenLeft()
    {
        open(QStringLiteral("0"));
        // Return on the exact name selects Labrador (30 minutes, 10).
        type("Race", QStringLiteral("Labrador"));
        QTest::keyClick(field("Race")->lineEdit(), Qt::Key_Return);
        replace("Minutes extra", QStringLiteral("15"));
        replace("Tarif extra", QStringLiteral("2,5"));
        // Minutes need no reformatting and update the total at once: 30 + 15 = 45.
        QCOMPARE(field("Minutes extra")->text(), QStringLiteral("15"));
        QCOMPARE(field("Total duree")->text(), QStringLiteral("45"));
        // Moving focus away formats the price: "2,5" is read with a comma and shown as "2.50",
        // giving 10 + 2.50 = 12.50.
        field("Nom animal")->lineEdit()->setFocus();
        QCOMPARE(field("Tarif extra")->text(), QStringLiteral("2.50"));
        QCOMPARE(field("Total prix")->text(), QStringLiteral("12.50"));
    }

    void saveOfANewAnimal()
    {
        open(QStringLiteral("0"));
        type("Nom animal", QStringLiteral("Moka"));
        type("Race", QStringLiteral("berger"));
        // Calls the page's groomer slot directly instead of going through the menu.
        animal->onSelectToiletteur(QStringLiteral("Marc"));
        QTest::mouseClick(animal->formCheckBox("Inactif"), Qt::LeftButton);
        replace("Minutes extra", QStringLiteral("90"));
        // Posted as shown: the field still has the focus, unformatted.
        replace("Tarif extra", QStringLiteral("7"));
        pressSave();
        QTRY_VERIFY(host->closed());
        // "berger" completes to idRace 1; the checked Inactif posts actif "0"; 90 minutes post as
        // 1.5 hours; unchecked reminder boxes post "0"; the empty birthday and pictures post empty
        // strings.
        QCOMPARE(saved().fields,
                 (FormFields{{"license", "CLE"},
                             {"idAnimal", "0"},
                             {"actif", "0"},
                             {"idClient", "101"},
                             {"nomAnimal", "Moka"},
                             {"idRace", "1"},
                             {"tarifExtra", "7"},
                             {"soinsTempsExtra", "1.5"},
                             {"noteAnimal", ""},
                             {"rappelAutorise", "0"},
                             {"rappelAEnvoyer", "0"},
                             {"dateRappel", QDate::currentDate().toString(Qt::ISODate)},
                             {"codeDegriffe", ""},
                             {"codeDifficulte", ""},
                             {"anniversaireAnimal", ""},
                             {"toiletteurPref", "Marc"},
                             {"image1", ""},
                             {"image2", ""}}));
    }

    void saveOfALoadedAnimalKeepsItsPictures()
    {
        openLoaded();
        // 20 minutes post as 20 / 60 = 0.3333333333333333 hours; the price posts as its formatted
        // text "5.00", and the loaded image name is posted back unchanged.
        replace("Minutes extra", QStringLiteral("20"));
        pressSave();
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(QStringLiteral("saved")));
        QCOMPARE(saved().fields,
                 (FormFields{{"license", "CLE"},
                             {"idAnimal", "201"},
                             {"actif", "1"},
                             {"idClient", "101"},
                             {"nomAnimal", "Pistache"},
                             {"idRace", "3"},
                             {"tarifExtra", "5.00"},
                             {"soinsTempsExtra", "0.3333333333333333"},
                             {"noteAnimal", "Craint le séchoir"},
                             {"rappelAutorise", "1"},
                             {"rappelAEnvoyer", "1"},
                             {"dateRappel", "2024-05-01"},
                             {"codeDegriffe", ""},
                             {"codeDifficulte", ""},
                             {"anniversaireAnimal", "2019-06-01"},
                             {"toiletteurPref", "Julie"},
                             {"image1", "0b0c6a52-4f0e-4d2a-9a55-2d1c2a3b4c5d.jpg"},
                             {"image2", ""}}));
    }

    void aNoteTypedAloneIsSaved()
    {
        openLoaded();
        // A change in the note alone must mark the page modified, since no line edit is touched.
        QPlainTextEdit *note = field("Note animal")->textEdit();
        note->setFocus();
        note->moveCursor(QTextCursor::End);
        QTest::keyClick(note, Qt::Key_Return);
        QTest::keyClicks(note, QStringLiteral("et le coupe-griffes"));
        QVERIFY(animal->isModified());
        pressSave();
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(QStringLiteral("saved")));
        const QPair<QString, QString> posted(QStringLiteral("noteAnimal"),
                                             QStringLiteral("Craint le séchoir\net le coupe-griffes"));
        // Index 8 is noteAnimal in the posting order seen in the full-field comparisons above.
        QCOMPARE(saved().fields.value(8), posted);
    }

    void requiredFieldsAndBreedAreChecked()
    {
        // Name left empty, an unknown breed and a cleared price are all reported on one save.
        // "Minutes extra" still holds "0", which counts as filled.
        open(QStringLiteral("0"));
        type("Race", QStringLiteral("caniche"));
        field("Tarif extra")->setText(QString());
        pressSave();
        QCOMPARE(field("Nom animal")->errorText(), QStringLiteral("champ obligatoire"));
        QCOMPARE(field("Tarif extra")->errorText(), QStringLiteral("champ obligatoire"));
        QCOMPARE(field("Minutes extra")->errorText(), QString());
        QCOMPARE(field("Race")->errorText(), QStringLiteral("Race inexistante"));
        QCOMPARE(fake->count(QStringLiteral("updateAnimal_V4.php")), 0);
    }

    void saveReplies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("expected");
        // A reply starting "error" is shown after the "Erreur de sauvegarde" prefix; "doublon"
        // gets its own message.
        QTest::newRow("error, after a blank") << "error x" << "Erreur de sauvegarde error x";
        QTest::newRow("doublon") << "doublon" << "doublon de téléphone";
    }

    void saveReplies()
    {
        QFETCH(QString, reply);
        QFETCH(QString, expected);
        fake->reply(QStringLiteral("updateAnimal_V4.php"), reply);
        openLoaded();
        // Appends to "Pistache", so the kept text is "Pistachee".
        type("Nom animal", QStringLiteral("e"));
        pressSave();
        // After a refused reply the page leaves its saving state but stays open and modified with
        // the typed text.
        QTRY_VERIFY(!animal->isSaving());
        QCOMPARE(toast(), expected);
        QVERIFY(!host->closed());
        QVERIFY(animal->isModified());
        QCOMPARE(field("Nom animal")->text(), QStringLiteral("Pistachee"));
    }

    void aFailedLoadRefusesTheSave_data()
    {
        QTest::addColumn<FakeAnswer>("answer");
        // Three load failures: no reply at all, status 500 with a readable empty array, and a body
        // that is not JSON.
        QTest::newRow("no reply") << FakeAnswer::dropped();
        QTest::newRow("failing status") << FakeAnswer::text(QStringLiteral("[]"), 500);
        QTest::newRow("unreadable body") << FakeAnswer::text(QStringLiteral("<html>erreur</html>"));
    }

    void aFailedLoadRefusesTheSave()
    {
        QFETCH(FakeAnswer, answer);
        fake->reply(QStringLiteral("getAnimalById_V2.php"), answer);
        open(QStringLiteral("201"));
        type("Nom animal", QStringLiteral("Rex"));
        type("Race", QStringLiteral("lab"));
        // The form is valid after these edits, so the refusal comes only from the failed load.
        pressSave();
        QCOMPARE(toast(), QStringLiteral("Fiche non chargée : rien n'a été enregistré"));
        QCOMPARE(fake->count(QStringLiteral("updateAnimal_V4.php")), 0);
        QVERIFY(!host->closed());
    }

    void anEmptyLoadMakesANewAnimal()
    {
        // Unlike the 500 case above, a successful empty reply is taken as "no such animal": the
        // page switches to id "0" and saves as a new one.
        fake->reply(QStringLiteral("getAnimalById_V2.php"), QStringLiteral("[]"));
        open(QStringLiteral("201"));
        QTRY_VERIFY(animal->idAnimal() == QLatin1String("0"));
        type("Nom animal", QStringLiteral("Rex"));
        type("Race", QStringLiteral("lab"));
        // Price and minutes are set to 0, so the save does not stop on them.
        replace("Tarif extra", QStringLiteral("0"));
        replace("Minutes extra", QStringLiteral("0"));
        pressSave();
        QTRY_VERIFY(host->closed());
        QCOMPARE(saved().field(QStringLiteral("idAnimal")), QStringLiteral("0"));
    }

    void groomerMenuLeavesOutTous()
    {
        open(QStringLiteral("0"));
        // The page's list drops "Tous" from the groomers given at open.
        QCOMPARE(animal->listNomToiletteur(), (QStringList{"Julie", "Marc"}));
        // Named by its field, described by its list.
        QToolButton *menu = fieldButton(field("Toil. préf."), QStringLiteral("Liste des employés"));
        QVERIFY(menu);
        QAccessibleInterface *item = QAccessible::queryAccessibleInterface(menu);
        QCOMPARE(item->text(QAccessible::Name), QStringLiteral("Toil. préf."));
        QCOMPARE(item->text(QAccessible::Description), QStringLiteral("Liste des employés"));
        QTest::mouseClick(menu, Qt::LeftButton);
        const auto menus = openLayers<ChoiceMenu>(page);
        QCOMPARE(menus.size(), 1);
        QStringList labels;
        for (QPushButton *entry : menus.first()->entries())
            labels << entry->text();
        QCOMPARE(labels, (QStringList{"Julie", "Marc"}));
        // choose() returns whether an entry with that text was found; the field is set afterwards,
        // hence the waiting compare.
        QVERIFY(menus.first()->choose(QStringLiteral("Marc")));
        QTRY_COMPARE(field("Toil. préf.")->text(), QStringLiteral("Marc"));
        QVERIFY(animal->isModified());
    }

    void birthdayPickerAndItsClearButton()
    {
        open(QStringLiteral("0"));
        // Clicking the empty birthday field opens a picker on 2000-01-01, bounded by 1900-01-01
        // and 3000-12-31.
        QTest::mouseClick(field("anniversaire")->lineEdit(), Qt::LeftButton);
        QVERIFY(picker());
        QCOMPARE(picker()->calendar()->selectedDate(), QDate(2000, 1, 1));
        QCOMPARE(picker()->calendar()->minimumDate(), QDate(1900, 1, 1));
        QCOMPARE(picker()->calendar()->maximumDate(), QDate(3000, 12, 31));
        picker()->calendar()->setSelectedDate(QDate(2018, 7, 4));
        // Accepting writes the date in ISO form and closes the picker.
        picker()->accept();
        QTRY_COMPARE(field("anniversaire")->text(), QStringLiteral("2018-07-04"));
        QVERIFY(animal->isModified());
        QTRY_VERIFY(!picker());

        // "Effacer" empties the field and opens no picker, nor does the next
        // tap; the one after does.
        QToolButton *clear = fieldButton(field("anniversaire"), QStringLiteral("Effacer"));
        QVERIFY(clear);
        QTest::mouseClick(clear, Qt::LeftButton);
        QVERIFY(field("anniversaire")->text().isEmpty());
        QVERIFY(!picker());
        QTest::mouseClick(field("anniversaire")->lineEdit(), Qt::LeftButton);
        QVERIFY(!picker());
        QTest::mouseClick(field("anniversaire")->lineEdit(), Qt::LeftButton);
        QVERIFY(picker());
        // With the field empty again, the picker returns to 2000-01-01 rather than the date last
        // chosen.
        QCOMPARE(picker()->calendar()->selectedDate(), QDate(2000, 1, 1));
    }

    void reminderPickerOnlyWithBothBoxes()
    {
        open(QStringLiteral("0"));
        // The reminder date opens no picker until both "Rappel autorisé" and "Rappel à envoyer"
        // are checked; clicking with one box checked still opens none.
        QTest::mouseClick(field("Date de rappel")->lineEdit(), Qt::LeftButton);
        QVERIFY(!picker());
        QTest::mouseClick(animal->formCheckBox("Rappel autorisé"), Qt::LeftButton);
        QTest::mouseClick(field("Date de rappel")->lineEdit(), Qt::LeftButton);
        QVERIFY(!picker());
        QTest::mouseClick(animal->formCheckBox("Rappel à envoyer"), Qt::LeftButton);
        QTest::mouseClick(field("Date de rappel")->lineEdit(), Qt::LeftButton);
        QVERIFY(picker());
        // For a new animal the picker starts on today, the field's initial value.
        QCOMPARE(picker()->calendar()->selectedDate(), QDate::currentDate());
        picker()->calendar()->setSelectedDate(QDate(2030, 1, 9));
        picker()->accept();
        QTRY_COMPARE(field("Date de rappel")->text(), QStringLiteral("2030-01-09"));
    }
};

BRINDEL_TEST_MAIN(TestAnimalPage)
#include "tst_animalpage.moc"
