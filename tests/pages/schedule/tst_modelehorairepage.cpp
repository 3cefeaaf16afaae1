/*
 * Drives the weekly schedule template page through a fake web service and checks what it shows and
 * what it posts. Each test opens a ModeleHorairePage in the test host with a list of groomers and
 * the salon's default hours. `init` registers the kinds and a successful save reply, and tests
 * that need other answers register them again. Loading goes kinds first, then the header and its
 * rows for a stored id. Saving is refused until all of that has been read, and a refused or failed
 * save leaves the page open. The page closes with "saved" only after the service answers "succes".
 */
#include "support/recordpagetestcase.h"
#include "support/recordsjson.h"
#include "support/testenv.h"

#include "schedulefixtures.h"
#include "support/widgettest.h"

#include "model/modeleHoraireInfo.h"
#include "pages/schedule/blocdialog.h"
#include "pages/schedule/bloctagswidget.h"
#include "pages/schedule/modelehorairepage.h"
#include "widgets/dialogs/alertdialog.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/datetimesheetdialog.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/keyboardfocus.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// Kept in step with kNoms by position; the "1001" paired with "Tous" is never posted, as the new
// template test shows with -1.
const QStringList kIds{QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("1001")};
// "Tous" is the last entry, and choosing it is what makes the page post -1 as the groomer id.
const QStringList kNoms{QStringLiteral("Julie"), QStringLiteral("Marc"), QStringLiteral("Tous")};

ParamAppInfo salon()
{
    ParamAppInfo p;
    p.hreOuverture = QStringLiteral("09:00");
    p.hreFermeture = QStringLiteral("17:00");
    return p;
}

// Header of stored template 41. Its groomer "Marc" replaces the name passed to the page and is
// posted as id 8.
ModeleHoraireInfo header()
{
    ModeleHoraireInfo h;
    h.idModeleHoraire = QStringLiteral("41");
    h.nomModele = QStringLiteral("Semaine régulière");
    h.prenomToiletteur = QStringLiteral("Marc");
    return h;
}

} // namespace

// Depends on `host`, `fake` and `page` from the base test case. Each slot gets a new page through
// `open` or builds one itself.
class TestModeleHorairePage : public RecordPageTestCase
{
    Q_OBJECT

    ModeleHorairePage *modele = nullptr;

    // Id "0" opens a new template, and any other id asks the service for that template's header
    // and rows.
    void open(const QString &id, const QString &nomToiletteur = QStringLiteral("Julie"))
    {
        modele = host->open(new ModeleHorairePage(QStringLiteral("CLE"), kIds, kNoms, nomToiletteur, id, salon()));
        // Waiting for the three kinds from `init` ensures the first load has finished before the
        // test goes on.
        QTRY_COMPARE(modele->listNomTypeCase.size(), 3);
    }
    // Serves template 41 and returns once its rows have been read.
    void openStored()
    {
        // Only the Dîner row becomes a block. The rows with negative first values come back as day
        // 1's opening at 08:30 and closing at 17:45, and as a day off on day 0.
        fake->reply(QStringLiteral("getModeleHoraireById.php"), jsonArrayOf(QList<ModeleHoraireInfo>{header()}));
        fake->reply(QStringLiteral("getModeleHoraireItemV1.php"),
                    jsonArrayOf(QList<ModeleHoraireItemInfo>{
                        itemRow("-1", "0", "8.5", "1", "Avant"), itemRow("-2", "17.75", "24", "1", "Après"),
                        itemRow("4", "12", "13", "1", "Dîner"), itemRow("-5", "9", "17", "0", "Congé")}));
        open(QStringLiteral("41"));
        // The Dîner tag on day 1 appears only once the rows are read, so it marks the end of
        // loading.
        QTRY_COMPARE(modele->tagLine(1)->labels(), QStringList{QStringLiteral("Dîner 12:00-13:00")});
    }
    // Fields are found by their visible caption, so renaming a caption breaks these lookups.
    FormFieldWidget *field(const char *caption) { return modele->formField(QString::fromUtf8(caption)); }
    // Returns the latest save the fake received; tests call it only after a save has been posted.
    FakeRequest saved() const { return fake->last(QStringLiteral("updateModeleHoraireSemaineV1.php")); }
    BlocDialog *blocDialog() const
    {
        const auto dialogs = openLayers<BlocDialog>(page);
        // Returns null when zero or several block dialogs are open, so a second dialog opened by
        // mistake fails the check like a missing one.
        return dialogs.size() == 1 ? dialogs.first() : nullptr;
    }
    AlertDialog *alert() const
    {
        const auto alerts = openLayers<AlertDialog>(page);
        // Returns the topmost alert when several are stacked.
        return alerts.isEmpty() ? nullptr : alerts.last();
    }
    void pressSave() { pressSaveIcon(modele); }

private slots:
    // The save answer is set to "succes" here; the tests for failed saves register another answer
    // after this.
    void init()
    {
        RecordPageTestCase::init();
        // Two kinds share the name "Pause". When "Pause" is chosen, the block is posted with id 3,
        // the first of the two.
        fake->reply(QStringLiteral("getTypeCaseNA.php"),
                    jsonArrayOf(QList<TypeCaseInfo>{kindOf("3", "Pause"), kindOf("4", "Dîner"), kindOf("5", "Pause")}));
        fake->reply(QStringLiteral("updateModeleHoraireSemaineV1.php"), QStringLiteral("succes"));
    }

    // A new template must not ask for a header or rows, only for the kinds.
    void aNewTemplateLoadsOnlyTheKinds()
    {
        open(QStringLiteral("0"), QStringLiteral("Tous"));
        QCOMPARE(modele->title(), QStringLiteral("Horaire"));
        QCOMPARE(fake->last(QStringLiteral("getTypeCaseNA.php")).fields, (FormFields{{"license", "CLE"}}));
        QCOMPARE(fake->count(QStringLiteral("getModeleHoraireById.php")), 0);
        QCOMPARE(fake->count(QStringLiteral("getModeleHoraireItemV1.php")), 0);
        QVERIFY(field("Descriptif de l'horaire")->text().isEmpty());
        QCOMPARE(field("Toiletteur")->text(), QStringLiteral("Tous"));
        // Index 0 is the first day of the posted lists, which the refusal messages call DIM.
        for (int jour = 0; jour < 7; ++jour) {
            QCOMPARE(modele->ouvertureField(jour)->text(), QStringLiteral("09:00"));
            QCOMPARE(modele->fermetureField(jour)->text(), QStringLiteral("17:00"));
            QVERIFY(!modele->congeBox(jour)->isChecked());
            QVERIFY(modele->tagLine(jour)->isHidden());
        }
        // Saved as is: every day, "Tous" as -1.
        pressSave();
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(QStringLiteral("saved")));
        // The hours are joined with "; " but the days off with ";". The groomer "Tous" goes out as
        // -1, and with no block at all "blocs" is empty.
        QCOMPARE(saved().fields, (FormFields{{"license", "CLE"},
                                            {"idModeleHoraire", "0"},
                                            {"idToiletteur", "-1"},
                                            {"nomModele", ""},
                                            {"heuresOuv", "9.0; 9.0; 9.0; 9.0; 9.0; 9.0; 9.0"},
                                            {"heuresFerm", "17.0; 17.0; 17.0; 17.0; 17.0; 17.0; 17.0"},
                                            {"conges", "0;0;0;0;0;0;0"},
                                            {"blocs", ""}}));
    }

    // A stored template reads its header and rows with the same two fields, the license and the
    // template id.
    void aStoredTemplateShowsItsHoursDaysOffAndBlocks()
    {
        openStored();
        QCOMPARE(fake->last(QStringLiteral("getModeleHoraireById.php")).fields,
                 (FormFields{{"license", "CLE"}, {"idModeleHoraire", "41"}}));
        QCOMPARE(fake->last(QStringLiteral("getModeleHoraireItemV1.php")).fields,
                 (FormFields{{"license", "CLE"}, {"idModeleHoraire", "41"}}));
        QCOMPARE(field("Descriptif de l'horaire")->text(), QStringLiteral("Semaine régulière"));
        QCOMPARE(field("Toiletteur")->text(), QStringLiteral("Marc"));
        // Day 1 takes 08:30 and 17:45 from its rows, while the days without rows keep the salon's
        // 09:00 and 17:00.
        QCOMPARE(modele->ouvertureField(1)->text(), QStringLiteral("08:30"));
        QCOMPARE(modele->fermetureField(1)->text(), QStringLiteral("17:45"));
        // A day off hides its tag line even though the day has blocks.
        QVERIFY(modele->congeBox(0)->isChecked());
        QVERIFY(modele->tagLine(0)->isHidden());
        QVERIFY(!modele->tagLine(1)->isHidden());
        pressSave();
        QTRY_VERIFY(host->closed());
        QCOMPARE(saved().field(QStringLiteral("idModeleHoraire")), QStringLiteral("41"));
        // The header's "Marc" is posted as his id, 8.
        QCOMPARE(saved().field(QStringLiteral("idToiletteur")), QStringLiteral("8"));
        QCOMPARE(saved().field(QStringLiteral("heuresOuv")), QStringLiteral("9.0; 8.5; 9.0; 9.0; 9.0; 9.0; 9.0"));
        QCOMPARE(saved().field(QStringLiteral("heuresFerm")),
                 QStringLiteral("17.0; 17.75; 17.0; 17.0; 17.0; 17.0; 17.0"));
        QCOMPARE(saved().field(QStringLiteral("conges")), QStringLiteral("1;0;0;0;0;0;0"));
        // Each block is written as start;end;kind id;day followed by "|": Dîner from 12:00 to
        // 13:00 on day 1 gives "12.0;13.0;4;1|".
        QCOMPARE(saved().field(QStringLiteral("blocs")), QStringLiteral("12.0;13.0;4;1|"));
    }

    // A header the service no longer has is an answer: the page stands for
    // the template it is saved as.
    void anEmptyHeaderListIsAnAnswer()
    {
        // An empty list counts as an answer, so no alert is raised and saving stays allowed.
        fake->reply(QStringLiteral("getModeleHoraireById.php"), QStringLiteral("[]"));
        fake->reply(QStringLiteral("getModeleHoraireItemV1.php"),
                    jsonArrayOf(QList<ModeleHoraireItemInfo>{itemRow("-1", "0", "8.5", "1", "Avant"),
                                                             itemRow("4", "12", "13", "1", "Dîner"),
                                                             itemRow("-5", "9", "17", "0", "Congé")}));
        fake->reply(QStringLiteral("updateModeleHoraireSemaineV1.php"), QStringLiteral("succes"));
        // The groomer passed here, Julie, stays on the page because no header arrives to replace
        // it.
        open(QStringLiteral("41"));
        QTRY_COMPARE(fake->count(QStringLiteral("getModeleHoraireById.php")), 1);
        QVERIFY(field("Descriptif de l'horaire")->text().isEmpty());
        QCOMPARE(field("Toiletteur")->text(), QStringLiteral("Julie"));
        // The rows, asked beside the header, are not read without it.
        QTRY_COMPARE(fake->count(QStringLiteral("getModeleHoraireItemV1.php")), 1);
        // The pause leaves time for the rows, already answered, to be applied if the page were
        // going to; the checks below show they were not.
        QTest::qWait(100);
        QCOMPARE(modele->ouvertureField(1)->text(), QStringLiteral("09:00"));
        QVERIFY(!modele->congeBox(0)->isChecked());
        QVERIFY(modele->tagLine(1)->isHidden());
        QVERIFY(!alert());
        // Still saved over its own id.
        pressSave();
        QTRY_VERIFY(host->closed());
        QCOMPARE(saved().field(QStringLiteral("idModeleHoraire")), QStringLiteral("41"));
    }

    // Mended: after a header or rows load that failed, "enreg." posted the
    // salon's default week, without blocks, over the stored template.
    void aFailedLoadRefusesTheSave_data()
    {
        // Each row makes one of the two load requests fail, while the other is answered normally.
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message");
        const QString head = QStringLiteral("getModeleHoraireById.php");
        const QString rows = QStringLiteral("getModeleHoraireItemV1.php");
        const QString list = jsonArrayOf(QList<ModeleHoraireInfo>{header()});
        // A 500 counts as a failure even when its body is a valid header list.
        QTest::newRow("header on status 500") << head << 500 << list << "Fiche non chargée : statut 500.";
        QTest::newRow("header unreadable") << head << 200 << "<html>" << "Fiche non chargée : réponse illisible.";
        QTest::newRow("header without reply") << head << 0 << "" << "Fiche non chargée : aucune réponse.";
        // The rows request fails on its status alone, so the empty list "[]" is not read as "no
        // rows".
        QTest::newRow("rows on status 500") << rows << 500 << "[]" << "Fiche non chargée : statut 500.";
        QTest::newRow("rows without reply") << rows << 0 << "" << "Fiche non chargée : aucune réponse.";
    }

    void aFailedLoadRefusesTheSave()
    {
        QFETCH(QString, failing);
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(QString, message);
        fake->reply(QStringLiteral("getModeleHoraireById.php"), jsonArrayOf(QList<ModeleHoraireInfo>{header()}));
        fake->reply(QStringLiteral("getModeleHoraireItemV1.php"),
                    jsonArrayOf(QList<ModeleHoraireItemInfo>{itemRow("4", "12", "13", "1", "Dîner")}));
        fake->reply(QStringLiteral("updateModeleHoraireSemaineV1.php"), QStringLiteral("succes"));
        // Status 0 stands for a connection that gives no reply at all, rather than a reply with a
        // status.
        if (status == 0)
            fake->dropConnection(failing);
        else
            fake->reply(failing, status, reply);
        // The alert's message must contain the expected text among its visible labels; the failure
        // output joins all label texts with "|".
        open(QStringLiteral("41"));
        QTRY_VERIFY(alert());
        QVERIFY2(visibleLabelTexts(alert()).contains(message), qPrintable(visibleLabelTexts(alert()).join(u'|')));
        alert()->dismiss();
        QTRY_VERIFY(!alert());
        // Even after the alert is dismissed, the failed load keeps blocking the save, and nothing
        // is posted.
        pressSave();
        QCOMPARE(toast(), QStringLiteral("Fiche non chargée : rien n'a été enregistré"));
        QCOMPARE(fake->count(QStringLiteral("updateModeleHoraireSemaineV1.php")), 0);
        // The back arrow still closes the page.
        QTest::mouseClick(modele->appBar()->backButton(), Qt::LeftButton);
        QTRY_VERIFY(host->closed());
        QCOMPARE(fake->count(QStringLiteral("updateModeleHoraireSemaineV1.php")), 0);
    }

    void aFailedLoadIsTriedAgainOnRequest()
    {
        // The first header request answers 500 and every later one answers normally, so only a
        // retry can succeed.
        fake->replyOnce(QStringLiteral("getModeleHoraireById.php"), FakeAnswer::text(QStringLiteral("[]"), 500));
        fake->reply(QStringLiteral("getModeleHoraireById.php"), jsonArrayOf(QList<ModeleHoraireInfo>{header()}));
        fake->reply(QStringLiteral("getModeleHoraireItemV1.php"),
                    jsonArrayOf(QList<ModeleHoraireItemInfo>{itemRow("4", "12", "13", "1", "Dîner")}));
        fake->reply(QStringLiteral("updateModeleHoraireSemaineV1.php"), QStringLiteral("succes"));
        open(QStringLiteral("41"));
        QTRY_VERIFY(alert());
        // "Réessayer" asks for the header and rows again; the Dîner tag appearing proves the rows
        // were read this time.
        QAbstractButton *retry = findButton(alert(), QStringLiteral("Réessayer"));
        QVERIFY(retry);
        retry->click();
        QTRY_COMPARE(modele->tagLine(1)->labels().size(), 1);
        pressSave();
        QTRY_VERIFY(host->closed());
        QCOMPARE(saved().field(QStringLiteral("blocs")), QStringLiteral("12.0;13.0;4;1|"));
    }

    void aSaveWaitsForTheStoredRows()
    {
        fake->reply(QStringLiteral("getModeleHoraireById.php"), jsonArrayOf(QList<ModeleHoraireInfo>{header()}));
        // The header arrives at once but the rows arrive late, so the page is partly loaded when
        // save is pressed.
        fake->reply(QStringLiteral("getModeleHoraireItemV1.php"),
                    FakeAnswer::text(jsonArrayOf(QList<ModeleHoraireItemInfo>{itemRow("4", "12", "13", "1", "Dîner")}))
                        .late(1500));
        open(QStringLiteral("41"));
        // Seeing Marc confirms the header has been applied, so what is still pending is only the
        // rows.
        QTRY_COMPARE(field("Toiletteur")->text(), QStringLiteral("Marc"));
        pressSave();
        // Saving while rows are pending posts nothing and asks the user to try again; the same
        // press works once the Dîner tag shows.
        QTRY_COMPARE(toast(), QStringLiteral("Chargement en cours, réessayez"));
        QCOMPARE(fake->count(QStringLiteral("updateModeleHoraireSemaineV1.php")), 0);
        QTRY_COMPARE(modele->tagLine(1)->labels().size(), 1);
        pressSave();
        QTRY_VERIFY(host->closed());
        QCOMPARE(saved().field(QStringLiteral("blocs")), QStringLiteral("12.0;13.0;4;1|"));
    }

    void timePickers()
    {
        // The picker opens on the field's current time, 09:00.
        open(QStringLiteral("0"));
        QTest::mouseClick(modele->ouvertureField(2)->lineEdit(), Qt::LeftButton);
        auto sheets = openLayers<DateTimeSheetDialog>(page);
        QCOMPARE(sheets.size(), 1);
        QCOMPARE(sheets.first()->value().time(), QTime(9, 0));
        // Only the time of the chosen value is used; the date in it plays no part.
        sheets.first()->setValue(QDateTime(QDate(2020, 1, 1), QTime(8, 15)));
        QCOMPARE(sheets.first()->summary(), QStringLiteral("08:15"));
        sheets.first()->accept();
        QTRY_COMPARE(modele->ouvertureField(2)->text(), QStringLiteral("08:15"));
        // Dismissed: nothing changes.
        QTRY_VERIFY(openLayers<DateTimeSheetDialog>(page).isEmpty());
        // The boolean argument selects the field: true opens the opening-hour picker and false the
        // closing-hour one, as used here for day 2.
        modele->showTimePicker(2, false);
        sheets = openLayers<DateTimeSheetDialog>(page);
        QCOMPARE(sheets.size(), 1);
        sheets.first()->setValue(QDateTime(QDate(2020, 1, 1), QTime(20, 0)));
        sheets.first()->dismiss();
        QTRY_VERIFY(openLayers<DateTimeSheetDialog>(page).isEmpty());
        // Dismissing the sheet throws away the 20:00 that was set on it.
        QCOMPARE(modele->fermetureField(2)->text(), QStringLiteral("17:00"));
        clickBox(modele->congeBox(6));
        pressSave();
        QTRY_VERIFY(host->closed());
        // 08:15 is posted as 8 + 15/60 = 8.25 on day 2, and checking day 6 turns the last day-off
        // flag to 1.
        QCOMPARE(saved().field(QStringLiteral("heuresOuv")), QStringLiteral("9.0; 9.0; 8.25; 9.0; 9.0; 9.0; 9.0"));
        QCOMPARE(saved().field(QStringLiteral("conges")), QStringLiteral("0;0;0;0;0;0;1"));
    }

    void aBlockAddedConfirmedAndSent()
    {
        open(QStringLiteral("0"));
        // A new block shows as an "éditer" tag and makes a hidden tag line visible.
        QTest::mouseClick(modele->addButton(1), Qt::LeftButton);
        QCOMPARE(modele->tagLine(1)->labels(), QStringList{QStringLiteral("éditer")});
        QVERIFY(!modele->tagLine(1)->isHidden());
        QTest::mouseClick(modele->tagLine(1)->tags().first(), Qt::LeftButton);
        BlocDialog *dialog = blocDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->typeField()->text().isEmpty());
        // A new block opens from noon to noon with no kind.
        QCOMPARE(dialog->debutField()->text(), QStringLiteral("12:00"));
        QCOMPARE(dialog->finField()->text(), QStringLiteral("12:00"));
        // "OK" without a kind: refused, the dialog stays.
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        QCOMPARE(dialog->typeField()->errorText(), QStringLiteral("Choisissez un type dans la liste"));
        QVERIFY(blocDialog());
        QTest::mouseClick(dialog->typeMenu(), Qt::LeftButton);
        const auto menus = openLayers<ChoiceMenu>(page);
        QCOMPARE(menus.size(), 1);
        QVERIFY(menus.first()->choose(QStringLiteral("Pause")));
        QTRY_COMPARE(dialog->typeField()->text(), QStringLiteral("Pause"));
        // Each step moves the time by five minutes: twelve presses take the end from 12:00 to
        // 13:00, and one minus takes the start to 11:55.
        for (int i = 0; i < 12; ++i)
            QTest::mouseClick(dialog->finPlus(), Qt::LeftButton);
        QTest::mouseClick(dialog->debutMinus(), Qt::LeftButton);
        QCOMPARE(dialog->debutField()->text(), QStringLiteral("11:55"));
        QCOMPARE(dialog->finField()->text(), QStringLiteral("13:00"));
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        QTRY_VERIFY(!blocDialog());
        QCOMPARE(modele->tagLine(1)->labels(), QStringList{QStringLiteral("Pause 11:55-13:00")});
        // A second block left new is not sent.
        QTest::mouseClick(modele->addButton(0), Qt::LeftButton);
        pressSave();
        QTRY_VERIFY(host->closed());
        // 11:55 is posted as 11 + 55/60, printed as 11.916666666666666. The id is 3, the first
        // "Pause" kind, and the block still marked "éditer" on day 0 is left out.
        QCOMPARE(saved().field(QStringLiteral("blocs")), QStringLiteral("11.916666666666666;13.0;3;1|"));
    }

    // As the slot editor: a block that ends before it starts stays in its
    // dialog with the reason under "Heure fin", and is not sent.
    void aBlockEndingBeforeItStartsIsRefused()
    {
        openStored();
        QTest::mouseClick(modele->tagLine(1)->tags().first(), Qt::LeftButton);
        BlocDialog *dialog = blocDialog();
        QVERIFY(dialog);
        // Thirteen five-minute steps take 13:00 back to 11:55, which is before the 12:00 start.
        for (int i = 0; i < 13; ++i)
            QTest::mouseClick(dialog->finMinus(), Qt::LeftButton);
        QCOMPARE(dialog->finField()->text(), QStringLiteral("11:55"));
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        // The refused dialog stays open and the tag keeps its old times until the block is
        // accepted.
        QCOMPARE(dialog->finField()->errorText(), QStringLiteral("doit suivre l'heure de début"));
        QVERIFY(blocDialog());
        QCOMPARE(modele->tagLine(1)->labels(), QStringList{QStringLiteral("Dîner 12:00-13:00")});
        // Moved back in order: the message goes, "OK" takes it.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(dialog->finPlus(), Qt::LeftButton);
        // Three steps take the end to 12:10. The error clears as soon as the order is valid,
        // before "OK" is pressed.
        QVERIFY(dialog->finField()->errorText().isEmpty());
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        QTRY_VERIFY(!blocDialog());
        QCOMPARE(modele->tagLine(1)->labels(), QStringList{QStringLiteral("Dîner 12:00-12:10")});
        pressSave();
        QTRY_VERIFY(host->closed());
        // 12:10 is posted as 12 + 10/60 = 12.166666666666666.
        QVERIFY(saved().field(QStringLiteral("blocs")).contains(QStringLiteral("12.0;12.166666666666666;4;1|")));
    }

    void cancelKeepsTheBlock()
    {
        openStored();
        QTest::mouseClick(modele->tagLine(1)->tags().first(), Qt::LeftButton);
        BlocDialog *dialog = blocDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->typeField()->text(), QStringLiteral("Dîner"));
        QCOMPARE(dialog->debutField()->text(), QStringLiteral("12:00"));
        QTest::mouseClick(dialog->debutPlus(), Qt::LeftButton);
        // Cancel drops the five-minute shift made in the dialog, so both the tag and a reopened
        // dialog still show 12:00.
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!blocDialog());
        QCOMPARE(modele->tagLine(1)->labels(), QStringList{QStringLiteral("Dîner 12:00-13:00")});
        QTest::mouseClick(modele->tagLine(1)->tags().first(), Qt::LeftButton);
        QVERIFY(blocDialog());
        QCOMPARE(blocDialog()->debutField()->text(), QStringLiteral("12:00"));
    }

    void removingAsksFirst()
    {
        openStored();
        // Adding a new block first leaves day 1 with two tags, Dîner and "éditer", so removal can
        // be checked on each.
        QTest::mouseClick(modele->addButton(1), Qt::LeftButton);
        QTest::mouseClick(modele->tagLine(1)->removeButtons().first(), Qt::LeftButton);
        QVERIFY(alert());
        QCOMPARE(alert()->findChild<QLabel *>(QStringLiteral("alertTitle"))->text(), QStringLiteral("Retirer ce bloc?"));
        // It opens on "annuler": Return, which presses the focused button
        // as in the application's window, removes nothing.
        installReturnPressesButtons();
        // The alert must place focus on its own "annuler" button, so that Return cancels instead
        // of deleting.
        auto *focused = qobject_cast<QPushButton *>(QApplication::focusWidget());
        QVERIFY(focused && alert()->isAncestorOf(focused));
        QCOMPARE(focused->text(), QStringLiteral("annuler"));
        QTest::keyClick(focused, Qt::Key_Return);
        QTRY_VERIFY(!alert());
        // Cancelling keeps both tags.
        QCOMPARE(modele->tagLine(1)->labels().size(), 2);
        QTest::mouseClick(modele->tagLine(1)->removeButtons().first(), Qt::LeftButton);
        QTest::mouseClick(findButton(alert(), QStringLiteral("SUPPRIMER")), Qt::LeftButton);
        // Removing the first tag takes Dîner away and leaves only the new block.
        QTRY_COMPARE(modele->tagLine(1)->labels(), QStringList{QStringLiteral("éditer")});
        QTest::mouseClick(modele->tagLine(1)->removeButtons().first(), Qt::LeftButton);
        QTest::mouseClick(findButton(alert(), QStringLiteral("SUPPRIMER")), Qt::LeftButton);
        // Once the last block is removed, the day's tag line is hidden again.
        QTRY_VERIFY(modele->tagLine(1)->isHidden());
    }

    void saveReplies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("toast");
        // This page has its own wording for "doublon", unlike the grey-cell save rules.
        QTest::newRow("doublon") << "doublon" << "doublon Descriptif Horaire";
        QTest::newRow("error") << "error x" << "Erreur de sauvegarde error x";
    }

    void saveReplies()
    {
        QFETCH(QString, reply);
        QFETCH(QString, toast);
        fake->reply(QStringLiteral("updateModeleHoraireSemaineV1.php"), reply);
        open(QStringLiteral("0"));
        replaceText(field("Descriptif de l'horaire"), QStringLiteral("Semaine 2"));
        pressSave();
        // A refused save shows the toast, lifts the overlay and leaves the page open with the
        // edited text in place.
        QTRY_COMPARE(this->toast(), toast);
        QTRY_VERIFY(!modele->isSaving());
        QVERIFY(!host->closed());
        QCOMPARE(field("Descriptif de l'horaire")->text(), QStringLiteral("Semaine 2"));
    }

    void noReplyLiftsTheOverlay()
    {
        // The save request gets no reply at all.
        fake->reply(QStringLiteral("updateModeleHoraireSemaineV1.php"), FakeAnswer::dropped());
        open(QStringLiteral("0"));
        pressSave();
        // The overlay goes up as soon as save is pressed, before any answer, and ignores presses
        // while it stays up.
        QVERIFY(modele->isSaving());
        // A second press while it runs posts nothing more.
        pressSave();
        QTRY_VERIFY(!modele->isSaving());
        // Exactly one post was made, and once the overlay is lifted the page shows an error toast
        // and stays open.
        QCOMPARE(fake->count(QStringLiteral("updateModeleHoraireSemaineV1.php")), 1);
        QVERIFY(toast().startsWith(QStringLiteral("Erreur de sauvegarde")));
        QVERIFY(!host->closed());
    }

    void refusedSaves_data()
    {
        QTest::addColumn<QString>("toiletteur");
        QTest::addColumn<QString>("ouverture");
        QTest::addColumn<QString>("toast");
        QTest::newRow("a groomer not in the list") << "Sophie" << "09:00" << "Choisissez un toiletteur dans la liste";
        // The salon's opening hour fills every day, so the first day, DIM, is the one named in the
        // refusal.
        QTest::newRow("the salon's hour is not HH:MM") << "Julie" << "9h" << "Heure invalide : DIM";
    }

    void refusedSaves()
    {
        QFETCH(QString, toiletteur);
        QFETCH(QString, ouverture);
        QFETCH(QString, toast);
        ParamAppInfo p = salon();
        p.hreOuverture = ouverture;
        // The page is built without `open`, so the refusal is checked without waiting for the
        // kinds.
        modele = host->open(new ModeleHorairePage(QStringLiteral("CLE"), kIds, kNoms, toiletteur, "0", p));
        pressSave();
        QTRY_COMPARE(this->toast(), toast);
        QCOMPARE(fake->count(QStringLiteral("updateModeleHoraireSemaineV1.php")), 0);
        QVERIFY(!host->closed());
        // The time picker of such a field opens at noon.
        modele->showTimePicker(0, true);
        const auto sheets = openLayers<DateTimeSheetDialog>(page);
        QCOMPARE(sheets.size(), 1);
        // A field whose text is not HH:MM opens its picker at 12:00, while a valid one opens on
        // its own time.
        QCOMPARE(sheets.first()->value().time(), ouverture == "9h" ? QTime(12, 0) : QTime(9, 0));
    }

    void theGroomerMenu()
    {
        open(QStringLiteral("0"));
        QTest::mouseClick(modele->toiletteurMenuButton(), Qt::LeftButton);
        const auto menus = openLayers<ChoiceMenu>(page);
        QCOMPARE(menus.size(), 1);
        // The menu lists the three names of kNoms, "Tous" included.
        QCOMPARE(menus.first()->entries().size(), 3);
        QVERIFY(menus.first()->choose(QStringLiteral("Marc")));
        QTRY_COMPARE(field("Toiletteur")->text(), QStringLiteral("Marc"));
    }

    void theBackArrowClosesAtOnceWithoutResult()
    {
        open(QStringLiteral("0"));
        replaceText(field("Descriptif de l'horaire"), QStringLiteral("Change"));
        clickBox(modele->congeBox(3));
        // The back arrow asks for no confirmation despite the edits.
        QTest::mouseClick(modele->appBar()->backButton(), Qt::LeftButton);
        QTRY_VERIFY(host->closed());
        // Closing by the back arrow leaves the host with no result, unlike the "saved" result of a
        // successful save.
        QCOMPARE(host->result(), std::nullopt);
        QVERIFY(!alert());
        QCOMPARE(fake->count(QStringLiteral("updateModeleHoraireSemaineV1.php")), 0);
    }
};

BRINDEL_TEST_MAIN(TestModeleHorairePage)
#include "tst_modelehorairepage.moc"
