/*
 * Drives RacePage through a fake web service. init answers the size list, the species' services
 * according to the idEspece field, and the save. open waits for the size list, and openLoaded also
 * answers the breed record and waits for its name and its three dog services. Tests then use the
 * size menu, the services dialog and the back and save buttons, and check the page's fields, its
 * modified flag and the fields posted to insertRace.php. Some tests replace a reply before opening
 * the page, because the page asks as soon as it opens.
 */
#include "support/recordpagetestcase.h"
#include "support/recordsjson.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "net/webservice.h"
#include "pages/breed/racepage.h"
#include "pages/common/recordappbar.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/multiselectdialog.h"
#include "widgets/fields/formfieldwidget.h"

#include "breedfixtures.h"

#include <QCheckBox>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

// A loaded breed of species 1 with tempsExtra in hours (0.5, shown as 30 minutes), a tarif of 10,
// and linked services A and B written as bracketed codes.
RaceInfo caniche()
{
    RaceInfo r;
    r.idRace = QStringLiteral("5");
    r.idEspece = QStringLiteral("1");
    r.nomRaceFr = QStringLiteral("Caniche");
    r.nomTaille = QStringLiteral("Petit chien");
    r.tempsExtra = QStringLiteral("0.5");
    r.tarifExtra = QStringLiteral("10");
    r.actif = QStringLiteral("1");
    r.soins = QStringLiteral("[A][B]");
    return r;
}

// Three dog services, of which the record links A and B, and one cat service.
const QList<SoinsInfo> kDogServices{soins("A", "Bain"), soins("B", "Coupe"), soins("C", "Griffes")};
const QList<SoinsInfo> kCatServices{soins("T", "Toilettage chat")};

} // namespace

class TestRacePage : public RecordPageTestCase
{
    Q_OBJECT

    RacePage *race = nullptr;

    // Waits until the size list is in, so that the size menu and the species checks see all of
    // kTailles.
    void open(const QString &idRace)
    {
        race = host->open(new RacePage(idRace, QStringLiteral("CLE")));
        QTRY_COMPARE(race->sizes().names.size(), kTailles.size());
    }
    // Answers getRaceById with the record, then waits for the form to show its name and for the
    // dog services to arrive.
    void openLoaded(RaceInfo record = caniche())
    {
        fake->reply(QStringLiteral("getRaceById.php"), jsonArrayOf(QList<RaceInfo>{record}));
        open(QStringLiteral("5"));
        QTRY_COMPARE(field("Race")->text(), orEmpty(record.nomRaceFr));
        QTRY_COMPARE(race->serviceChoices().size(), 3);
    }
    FormFieldWidget *field(const char *caption) { return race->formField(QString::fromUtf8(caption)); }
    void replace(const char *caption, const QString &text) { replaceText(field(caption), text); }
    void chooseSize(const QString &name)
    {
        QTest::mouseClick(race->tailleMenuButton(), Qt::LeftButton);
        // The menu opens as a layer over the page; exactly one must be open for the choice to be
        // unambiguous.
        const auto menus = openLayers<ChoiceMenu>(page);
        QCOMPARE(menus.size(), 1);
        QVERIFY(menus.first()->choose(name));
    }
    MultiSelectDialog *openServicesDialog()
    {
        QTest::mouseClick(race->soinsButton(), Qt::LeftButton);
        const auto dialogs = openLayers<MultiSelectDialog>(page);
        // Returns null when no dialog or more than one opened, so callers can QVERIFY the result.
        return dialogs.size() == 1 ? dialogs.first() : nullptr;
    }
    // Finds the dialog row whose checkbox label matches, or null if none matches.
    static QCheckBox *row(MultiSelectDialog *dialog, const QString &label)
    {
        for (QCheckBox *r : dialog->rows()) {
            if (r->text() == label)
                return r;
        }
        return nullptr;
    }
    void pressSave() { pressSaveIcon(race); }
    FakeRequest saved() const { return fake->last(QStringLiteral("insertRace.php")); }

private slots:
    void init()
    {
        RecordPageTestCase::init();
        fake->reply(QStringLiteral("getTaille.php"), jsonArrayOf(kTailles));
        // Answers with dog services for idEspece 1 and cat services for any other id, so a change
        // to the cat size yields one choice.
        fake->replyWith(QStringLiteral("getSoinsByIdEspece.php"), [](const FakeRequest &request) {
            return FakeAnswer::text(jsonArrayOf(request.field(QStringLiteral("idEspece")) == QLatin1String("1")
                                                    ? kDogServices
                                                    : kCatServices));
        });
        // insertRace answers succes by default; tests that expect a failure reply override it.
        fake->reply(QStringLiteral("insertRace.php"), QStringLiteral("succes"));
    }

    void aNewBreedOpensWithNoExtras()
    {
        open(QStringLiteral("0"));
        // The title is padded with spaces to a fixed length.
        QCOMPARE(race->title(), QStringLiteral("Nouvelle race              "));
        QCOMPARE(field("Prix")->text(), QStringLiteral("0.00"));
        QCOMPARE(field("Minutes")->text(), QStringLiteral("0"));
        QVERIFY(field("Race")->text().isEmpty());
        QVERIFY(field("Espèce")->text().isEmpty());
        QVERIFY(field("Soins")->text().isEmpty());
        // A new breed asks only for the sizes, with the license as its only field, and never
        // fetches a record.
        QCOMPARE(fake->last(QStringLiteral("getTaille.php")).fields, (FormFields{{"license", "CLE"}}));
        QCOMPARE(fake->count(QStringLiteral("getRaceById.php")), 0);
    }

    void anExistingBreedLoadsWithItsServices()
    {
        RaceInfo inactive = caniche();
        // actif 0 on the record shows as the Inactif box ticked.
        inactive.actif = QStringLiteral("0");
        openLoaded(inactive);
        QCOMPARE(race->title(), QStringLiteral("Modif. race               "));
        QCOMPARE(fake->last(QStringLiteral("getRaceById.php")).fields, (FormFields{{"license", "CLE"}, {"idRace", "5"}}));
        QCOMPARE(fake->last(QStringLiteral("getSoinsByIdEspece.php")).fields,
                 (FormFields{{"license", "CLE"}, {"idEspece", "1"}}));
        QCOMPARE(field("Espèce")->text(), QStringLiteral("Petit chien"));
        QCOMPARE(field("Prix")->text(), QStringLiteral("10.00"));
        QCOMPARE(field("Minutes")->text(), QStringLiteral("30"));
        QCOMPARE(field("Soins")->text(), QStringLiteral("[A][B]"));
        QCOMPARE(race->tickedCodes(), (QStringList{"A", "B"}));
        QVERIFY(race->formCheckBox(QStringLiteral("Inactif"))->isChecked());
        // Loading fills the form without marking it modified.
        QVERIFY(!race->isModified());
        // Saved after a change of its price: still inactive.
        replace("Prix", QStringLiteral("11"));
        pressSave();
        QTRY_VERIFY(host->closed());
        // The save keeps actif at 0 because the box was loaded ticked.
        QCOMPARE(saved().field(QStringLiteral("actif")), QStringLiteral("0"));
    }

    void untouched_data()
    {
        QTest::addColumn<QString>("idRace");
        QTest::addColumn<bool>("back");
        QTest::addColumn<std::optional<QString>>("result");
        // Saving an untouched page closes it with cancel, and the back arrow closes it with no
        // result; neither one posts.
        QTest::newRow("new, save") << "0" << false << std::optional<QString>("cancel");
        QTest::newRow("new, back arrow") << "0" << true << std::optional<QString>();
        QTest::newRow("existing, save") << "5" << false << std::optional<QString>("cancel");
        QTest::newRow("existing, back arrow") << "5" << true << std::optional<QString>();
    }

    void untouched()
    {
        QFETCH(QString, idRace);
        QFETCH(bool, back);
        QFETCH(std::optional<QString>, result);
        if (idRace == QLatin1String("0"))
            open(idRace);
        else
            openLoaded();
        // The back button and the save text button have different types, so they are cast to a
        // common base for the click.
        QTest::mouseClick(back ? static_cast<QAbstractButton *>(race->appBar()->backButton())
                              : race->appBar()->saveTextButton(),
                         Qt::LeftButton);
        QVERIFY(host->closed());
        QCOMPARE(host->result(), result);
        QCOMPARE(fake->count(QStringLiteral("insertRace.php")), 0);
    }

    void aSizeOfAnotherSpeciesEmptiesTheServices()
    {
        openLoaded();
        // Chat belongs to species 2 while the record is species 1, so the services linked so far
        // no longer apply.
        chooseSize(QStringLiteral("Chat"));
        QTRY_COMPARE(field("Espèce")->text(), QStringLiteral("Chat"));
        QVERIFY(field("Soins")->text().isEmpty());
        QVERIFY(race->tickedCodes().isEmpty());
        QVERIFY(race->isModified());
        // The cat services reply replaces the three dog choices with one.
        QTRY_COMPARE(race->serviceChoices().size(), 1);
        QCOMPARE(race->serviceChoices().first().codeSoins, QStringLiteral("T"));
    }

    void aSizeOfTheSameSpeciesKeepsThem()
    {
        openLoaded();
        chooseSize(QStringLiteral("Grand chien"));
        QTRY_COMPARE(field("Espèce")->text(), QStringLiteral("Grand chien"));
        QCOMPARE(field("Soins")->text(), QStringLiteral("[A][B]"));
        // The same species is asked for again, a second request, and the ticked codes survive it.
        QTRY_COMPARE(fake->count(QStringLiteral("getSoinsByIdEspece.php")), 2);
        QTRY_COMPARE(race->tickedCodes(), (QStringList{"A", "B"}));
        QCOMPARE(race->serviceChoices().size(), 3);
    }

    void theFirstSizeOfANewBreedLoadsItsServices()
    {
        open(QStringLiteral("0"));
        chooseSize(QStringLiteral("Chat"));
        QTRY_COMPARE(race->serviceChoices().size(), 1);
        QVERIFY(field("Soins")->text().isEmpty());
        QVERIFY(race->tickedCodes().isEmpty());
    }

    // Mended: a late reply for the species of the breed replaced the choices
    // of the size chosen since.
    void aLateReplyForAnEarlierSpeciesIsDropped()
    {
        // The dog reply is made late, so the cat reply that the size change asks for arrives
        // before it.
        fake->replyWith(QStringLiteral("getSoinsByIdEspece.php"), [](const FakeRequest &request) {
            const bool dogs = request.field(QStringLiteral("idEspece")) == QLatin1String("1");
            const FakeAnswer answer = FakeAnswer::text(jsonArrayOf(dogs ? kDogServices : kCatServices));
            return dogs ? answer.late(400) : answer;
        });
        fake->reply(QStringLiteral("getRaceById.php"), jsonArrayOf(QList<RaceInfo>{caniche()}));
        // Counts every finished network reply, to know when the late reply has been delivered.
        QSignalSpy replies(webService().network(), &QNetworkAccessManager::finished);
        open(QStringLiteral("5"));
        QTRY_COMPARE(fake->count(QStringLiteral("getSoinsByIdEspece.php")), 1);
        chooseSize(QStringLiteral("Chat"));
        QTRY_COMPARE(race->serviceChoices().size(), 1);
        // getTaille, getRaceById and both species' services have all come back.
        QTRY_COMPARE(replies.count(), 4);
        // The late dog list must not replace the cat choice.
        QCOMPARE(race->serviceChoices().size(), 1);
        QCOMPARE(race->serviceChoices().first().codeSoins, QStringLiteral("T"));
    }

    void servicesTickedInTheDialogFollowTheLinkedOnes()
    {
        openLoaded();
        MultiSelectDialog *dialog = openServicesDialog();
        QVERIFY(dialog);
        QVERIFY(row(dialog, "Bain")->isChecked());
        QVERIFY(row(dialog, "Coupe")->isChecked());
        QVERIFY(!row(dialog, "Griffes")->isChecked());
        // The click lands near the left edge, on the checkbox indicator, so it toggles the row.
        QTest::mouseClick(row(dialog, "Griffes"), Qt::LeftButton, {}, QPoint(8, row(dialog, "Griffes")->height() / 2));
        QTest::mouseClick(findButton(dialog, QStringLiteral("OK")), Qt::LeftButton);
        // Confirming the dialog writes the ticked codes as a bracketed list, A and B followed by
        // the newly ticked C.
        QTRY_COMPARE(field("Soins")->text(), QStringLiteral("[A][B][C]"));
        QVERIFY(race->isModified());
        pressSave();
        QTRY_VERIFY(host->closed());
        QCOMPARE(saved().field(QStringLiteral("soins")), QStringLiteral("[A][B][C]"));
    }

    void cancellingTheDialogChangesNothing()
    {
        openLoaded();
        MultiSelectDialog *dialog = openServicesDialog();
        QTest::mouseClick(row(dialog, "Bain"), Qt::LeftButton, {}, QPoint(8, row(dialog, "Bain")->height() / 2));
        // CANCEL closes the dialog and discards the toggle of Bain.
        QTest::mouseClick(findButton(dialog, QStringLiteral("CANCEL")), Qt::LeftButton);
        QTRY_VERIFY(openLayers<MultiSelectDialog>(page).isEmpty());
        QCOMPARE(field("Soins")->text(), QStringLiteral("[A][B]"));
        QCOMPARE(race->tickedCodes(), (QStringList{"A", "B"}));
        QVERIFY(!race->isModified());
    }

    void focusFormatting()
    {
        open(QStringLiteral("0"));
        replace("Minutes", QStringLiteral("12.5"));
        replace("Prix", QStringLiteral("7"));
        // Left: minutes stay as typed, the price is formatted.
        QCOMPARE(field("Minutes")->text(), QStringLiteral("12.5"));
        field("Race")->lineEdit()->setFocus();
        QCOMPARE(field("Prix")->text(), QStringLiteral("7.00"));
        // Entered again: whole minutes.
        field("Minutes")->lineEdit()->setFocus();
        QCOMPARE(field("Minutes")->text(), QStringLiteral("13"));
    }

    void saveOfANewBreed()
    {
        open(QStringLiteral("0"));
        replace("Race", QStringLiteral("Shih Tzu"));
        // Grand chien is idTaille 2 in species 1, which is what the post carries.
        chooseSize(QStringLiteral("Grand chien"));
        QTRY_COMPARE(race->serviceChoices().size(), 3);
        replace("Minutes", QStringLiteral("45"));
        pressSave();
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(QStringLiteral("saved")));
        // 45 minutes is posted as 0.75 hours, nomRaceEn repeats the name, and the default price
        // posts as 0.00.
        QCOMPARE(saved().fields, (FormFields{{"license", "CLE"},
                                            {"idRace", "0"},
                                            {"actif", "1"},
                                            {"nomRace", "Shih Tzu"},
                                            {"nomRaceEn", "Shih Tzu"},
                                            {"tarifExtra", "0.00"},
                                            {"soinsTempsExtra", "0.75"},
                                            {"idTaille", "2"},
                                            {"idEspece", "1"},
                                            {"soins", ""}}));
    }

    void saveOfAnExistingBreed()
    {
        openLoaded();
        // The record is active, so this click ticks Inactif, and the post sends actif 0 with the
        // loaded 0.5 hours unchanged.
        QTest::mouseClick(race->formCheckBox(QStringLiteral("Inactif")), Qt::LeftButton);
        pressSave();
        QTRY_VERIFY(host->closed());
        QCOMPARE(saved().fields, (FormFields{{"license", "CLE"},
                                            {"idRace", "5"},
                                            {"actif", "0"},
                                            {"nomRace", "Caniche"},
                                            {"nomRaceEn", "Caniche"},
                                            {"tarifExtra", "10.00"},
                                            {"soinsTempsExtra", "0.5"},
                                            {"idTaille", "1"},
                                            {"idEspece", "1"},
                                            {"soins", "[A][B]"}}));
    }

    void requiredFields()
    {
        open(QStringLiteral("0"));
        // A name of one space is not reported, but an empty size and an emptied price are both
        // reported as required, and nothing is posted.
        replace("Race", QStringLiteral(" "));
        field("Prix")->setText(QString());
        pressSave();
        QCOMPARE(field("Race")->errorText(), QString());
        QCOMPARE(field("Espèce")->errorText(), QStringLiteral("champ obligatoire"));
        QCOMPARE(field("Prix")->errorText(), QStringLiteral("champ obligatoire"));
        QCOMPARE(field("Minutes")->errorText(), QString());
        QCOMPARE(fake->count(QStringLiteral("insertRace.php")), 0);
    }

    // Mended: a size class missing from the loaded list posted no size.
    void anUnknownSizeClassPostsNothing()
    {
        RaceInfo gone = caniche();
        // Moyen chien is not in kTailles, so the size text shows but matches no size class.
        gone.nomTaille = QStringLiteral("Moyen chien");
        openLoaded(gone);
        replace("Prix", QStringLiteral("11"));
        pressSave();
        QCOMPARE(field("Espèce")->errorText(), QStringLiteral("Espèce inexistante"));
        QCOMPARE(fake->count(QStringLiteral("insertRace.php")), 0);
        // Picking a known size clears the error, and the save then goes through.
        chooseSize(QStringLiteral("Petit chien"));
        pressSave();
        QTRY_VERIFY(host->closed());
    }

    void anErrorReplyKeepsThePage()
    {
        // A reply other than succes is shown in the toast, and the page stays open with the typed
        // price formatted.
        fake->reply(QStringLiteral("insertRace.php"), QStringLiteral("error x"));
        openLoaded();
        replace("Prix", QStringLiteral("11"));
        pressSave();
        QTRY_VERIFY(!race->isSaving());
        QCOMPARE(toast(), QStringLiteral("Erreur de sauvegarde error x"));
        QVERIFY(!host->closed());
        QCOMPARE(field("Prix")->text(), QStringLiteral("11.00"));
    }

    void aFailedLoadRefusesTheSave()
    {
        // A 500 reply leaves the record unloaded, and the page then refuses to save even a filled
        // form.
        fake->reply(QStringLiteral("getRaceById.php"), FakeAnswer::text(QStringLiteral("[]"), 500));
        open(QStringLiteral("5"));
        QTRY_COMPARE(fake->count(QStringLiteral("getRaceById.php")), 1);
        replace("Race", QStringLiteral("Caniche"));
        chooseSize(QStringLiteral("Petit chien"));
        pressSave();
        QCOMPARE(toast(), QStringLiteral("Fiche non chargée : rien n'a été enregistré"));
        QCOMPARE(fake->count(QStringLiteral("insertRace.php")), 0);
    }
};

BRINDEL_TEST_MAIN(TestRacePage)
#include "tst_racepage.moc"
