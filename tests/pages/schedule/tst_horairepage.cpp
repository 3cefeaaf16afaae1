/*
 * Exercises HorairePage, which either applies a schedule template over a date range for a groomer
 * or deletes grey slots over that range. Each test opens the page through the host from
 * RecordPageTestCase and waits for the template list. It picks entries from ChoiceMenus and dates
 * from DatePickerDialogs, presses save, then checks the insert or delete request fields, the toast
 * or alert shown, and whether and how the host closed. init() registers three templates, two
 * sharing a name, and success replies for both writes.
 */
#include "support/recordpagetestcase.h"
#include "support/recordsjson.h"
#include "support/testenv.h"

#include "schedulefixtures.h"
#include "support/widgettest.h"

#include "pages/common/recordappbar.h"
#include "pages/schedule/horairepage.h"
#include "widgets/busyoverlay.h"
#include "widgets/dialogs/alertdialog.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/datepickerdialog.h"
#include "widgets/fields/formfieldwidget.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

Q_DECLARE_METATYPE(HttpAnswer)

namespace {

// Parallel lists: the id at an index belongs to the name at the same index. "Tous" maps to "1001",
// the id applyOverARange expects.
const QStringList kIds{QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("1001")};
const QStringList kNoms{QStringLiteral("Julie"), QStringLiteral("Marc"), QStringLiteral("Tous")};

} // namespace

class TestHorairePage : public RecordPageTestCase
{
    Q_OBJECT

    HorairePage *horaire = nullptr;

    // Waits only for the single template-list request, not for its reply to be read.
    void open(const QString &nomToiletteur = QStringLiteral("Marc"), const QDate &date = QDate(2024, 11, 2))
    {
        horaire = host->open(new HorairePage(QStringLiteral("CLE"), kIds, kNoms, nomToiletteur,
                                             QDateTime(date, QTime(10, 30)), std::nullopt));
        QTRY_COMPARE(fake->count(QStringLiteral("getModeleHoraire.php")), 1);
    }
    // Four names: the three templates plus the deletion entry the page appends.
    void openLoaded(const QString &nomToiletteur = QStringLiteral("Marc"))
    {
        open(nomToiletteur);
        QTRY_COMPARE(horaire->listNomModele.size(), 4);
    }
    // Exactly one menu must open from the click before the entry is chosen.
    void choose(QToolButton *menuButton, const QString &entry)
    {
        QTest::mouseClick(menuButton, Qt::LeftButton);
        const auto menus = openLayers<ChoiceMenu>(page);
        QCOMPARE(menus.size(), 1);
        QVERIFY(menus.first()->choose(entry));
    }
    // Both pickers are expected to open on dateFin, whichever one is shown.
    void pick(bool debut, const QDate &date)
    {
        if (debut)
            horaire->showPickerDateDeb();
        else
            horaire->showPickerDateFin();
        const auto pickers = openLayers<DatePickerDialog>(page);
        QCOMPARE(pickers.size(), 1);
        QCOMPARE(pickers.first()->calendar()->selectedDate(), horaire->dateFin);
        pickers.first()->calendar()->setSelectedDate(date);
        pickers.first()->accept();
        QTRY_VERIFY(openLayers<DatePickerDialog>(page).isEmpty());
    }
    AlertDialog *alert() const
    {
        const auto alerts = openLayers<AlertDialog>(page);
        return alerts.isEmpty() ? nullptr : alerts.last();
    }
    void pressSave() { QTest::mouseClick(horaire->appBar()->saveIconButton(), Qt::LeftButton); }
    void pressBack() { QTest::mouseClick(horaire->appBar()->backButton(), Qt::LeftButton); }

private slots:
    void init()
    {
        RecordPageTestCase::init();
        fake->reply(QStringLiteral("getModeleHoraire.php"),
                    jsonArrayOf(QList<ModeleHoraireInfo>{modeleOf("41", "Semaine"), modeleOf("42", "Été"),
                                                         modeleOf("43", "Semaine")}));
        fake->reply(QStringLiteral("insertCaseNaFromModele_V3.php"), QStringLiteral("succes"));
        fake->reply(QStringLiteral("deleteCaseNaByDates_V3.php"), QStringLiteral("succes"));
    }

    void opensOnThePressedCell()
    {
        openLoaded();
        QCOMPARE(fake->last(QStringLiteral("getModeleHoraire.php")).fields, (FormFields{{"license", "CLE"}}));
        QVERIFY(horaire->modeleField()->text().isEmpty());
        QCOMPARE(horaire->modeleField()->hint(), QStringLiteral("Sélectionnez un modèle"));
        QCOMPARE(horaire->toiletteurField()->text(), QStringLiteral("Marc"));
        QCOMPARE(horaire->dateDebutField()->text(), QStringLiteral("2024-11-02"));
        QCOMPARE(horaire->dateFinField()->text(), QStringLiteral("2024-11-02"));
        QTest::mouseClick(horaire->modeleMenuButton(), Qt::LeftButton);
        const auto menus = openLayers<ChoiceMenu>(page);
        QCOMPARE(menus.size(), 1);
        QStringList entries;
        for (QPushButton *entry : menus.first()->entries())
            entries << entry->text();
        QCOMPARE(entries, (QStringList{"Semaine", "Été", "Semaine", "Supression cases grises"}));
    }

    void applyOverARange_data()
    {
        QTest::addColumn<QDate>("fin");
        QTest::addColumn<QString>("dates");
        QTest::newRow("one day") << QDate(2024, 11, 2) << "2024-11-02;";
        QTest::newRow("across the autumn change") << QDate(2024, 11, 5)
                                                  << "2024-11-02;2024-11-03;2024-11-04;2024-11-05;";
    }

    // The first "Semaine" is chosen, so id "41" is sent even though "43" has the same name. Every
    // day from start to end inclusive is sent, each followed by ";", so a four-day range yields
    // four entries.
    void applyOverARange()
    {
        QFETCH(QDate, fin);
        QFETCH(QString, dates);
        openLoaded();
        choose(horaire->modeleMenuButton(), QStringLiteral("Semaine"));
        QTRY_COMPARE(horaire->modeleField()->text(), QStringLiteral("Semaine"));
        choose(horaire->toiletteurMenuButton(), QStringLiteral("Tous"));
        QTRY_COMPARE(horaire->toiletteurField()->text(), QStringLiteral("Tous"));
        // The one-day row keeps the default end, so the picker is used only when the end differs.
        if (fin != horaire->dateFin)
            pick(false, fin);
        pressSave();
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(QStringLiteral("saved")));
        QCOMPARE(fake->last(QStringLiteral("insertCaseNaFromModele_V3.php")).fields,
                 (FormFields{{"license", "CLE"}, {"idModeleHoraire", "41"}, {"dates", dates}, {"idToiletteur", "1001"}}));
    }

    // A start picked after the end pulls the end up to it. An end picked before the start pulls
    // the start down. A start before the end leaves the end alone.
    void datesStayInOrder()
    {
        openLoaded();
        pick(true, QDate(2024, 11, 10));
        QCOMPARE(horaire->dateDebutField()->text(), QStringLiteral("2024-11-10"));
        QCOMPARE(horaire->dateFinField()->text(), QStringLiteral("2024-11-10"));
        pick(false, QDate(2024, 11, 20));
        // The start picker opens at the end date too (checked in pick()).
        pick(false, QDate(2024, 11, 8));
        QCOMPARE(horaire->dateDebutField()->text(), QStringLiteral("2024-11-08"));
        QCOMPARE(horaire->dateFinField()->text(), QStringLiteral("2024-11-08"));
        pick(true, QDate(2024, 11, 1));
        QCOMPARE(horaire->dateDebutField()->text(), QStringLiteral("2024-11-01"));
        QCOMPARE(horaire->dateFinField()->text(), QStringLiteral("2024-11-08"));
        const auto pickers = openLayers<DatePickerDialog>(page);
        QVERIFY(pickers.isEmpty());
        horaire->showPickerDateDeb();
        const auto opened = openLayers<DatePickerDialog>(page);
        // The start picker is labelled "Date début" and its calendar is bounded at both ends.
        QCOMPARE(opened.first()->helpText(), QStringLiteral("Date début"));
        QCOMPARE(opened.first()->calendar()->minimumDate(), QDate(2000, 1, 1));
        QCOMPARE(opened.first()->calendar()->maximumDate(), QDate(2101, 1, 1));
    }

    void checksBeforeSending()
    {
        // An empty groomer name leaves both required fields unset. Each reports its own error,
        // nothing is sent and the page stays open.
        openLoaded(QString());
        pressSave();
        QCOMPARE(horaire->modeleField()->errorText(), QStringLiteral("champ obligatoire"));
        QCOMPARE(horaire->toiletteurField()->errorText(), QStringLiteral("Please enter term value"));
        QCOMPARE(fake->count(QStringLiteral("insertCaseNaFromModele_V3.php")), 0);
        QVERIFY(!host->closed());
    }

    void aGroomerNotInTheListSendsNothing()
    {
        // A name absent from kNoms passes the field check but is refused with a toast before any
        // request.
        openLoaded(QStringLiteral("Sophie"));
        choose(horaire->modeleMenuButton(), QStringLiteral("Été"));
        pressSave();
        QTRY_COMPARE(toast(), QStringLiteral("Choisissez un toiletteur dans la liste"));
        QCOMPARE(fake->count(QStringLiteral("insertCaseNaFromModele_V3.php")), 0);
        QVERIFY(!host->closed());
    }

    // The deletion entry sends the start, the chosen end and the default groomer's id "8", never
    // an insert. The success alert offers another template; accepting keeps the page open with the
    // entry still selected. Back then closes with "saved" because a deletion happened.
    void deletingGreySlots()
    {
        openLoaded();
        choose(horaire->modeleMenuButton(), QStringLiteral("Supression cases grises"));
        pick(false, QDate(2024, 11, 4));
        pressSave();
        QTRY_VERIFY(alert());
        QCOMPARE(fake->last(QStringLiteral("deleteCaseNaByDates_V3.php")).fields,
                 (FormFields{{"license", "CLE"}, {"dateDeb", "2024-11-02"}, {"dateFin", "2024-11-04"},
                             {"idToiletteur", "8"}}));
        QCOMPARE(fake->count(QStringLiteral("insertCaseNaFromModele_V3.php")), 0);
        QVERIFY(horaire->isDeleted);
        QCOMPARE(toast(), QStringLiteral("sauvegardé"));
        QCOMPARE(alert()->findChild<QLabel *>(QStringLiteral("alertTitle"))->text(), QStringLiteral("Traitement réussi"));
        QCOMPARE(alert()->findChild<QLabel *>(QStringLiteral("alertMessage"))->text(),
                 QStringLiteral("Voulez-vous appliquer un autre modèle horaire ?"));
        QTest::mouseClick(findButton(alert(), QStringLiteral("Appliquer un autre modèle")), Qt::LeftButton);
        QTRY_VERIFY(!alert());
        QVERIFY(!host->closed());
        QCOMPARE(horaire->modeleField()->text(), QStringLiteral("Supression cases grises"));
        pressBack();
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(QStringLiteral("saved")));
    }

    void jaiTermineCloses()
    {
        openLoaded();
        choose(horaire->modeleMenuButton(), QStringLiteral("Supression cases grises"));
        pressSave();
        QTRY_VERIFY(alert());
        // "J'ai terminé" closes the page at once with "saved".
        QTest::mouseClick(findButton(alert(), QStringLiteral("J'ai terminé")), Qt::LeftButton);
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(QStringLiteral("saved")));
    }

    // A server template with the deletion entry's name also deletes, so the choice is made by
    // name. The list holds that template plus the appended entry.
    void aTemplateNamedLikeTheDeletionDeletes()
    {
        fake->reply(QStringLiteral("getModeleHoraire.php"),
                    jsonArrayOf(QList<ModeleHoraireInfo>{modeleOf("44", "Supression cases grises")}));
        open();
        QTRY_COMPARE(horaire->listNomModele.size(), 2);
        choose(horaire->modeleMenuButton(), QStringLiteral("Supression cases grises"));
        pressSave();
        QTRY_COMPARE(fake->count(QStringLiteral("deleteCaseNaByDates_V3.php")), 1);
        QCOMPARE(fake->count(QStringLiteral("insertCaseNaFromModele_V3.php")), 0);
    }

    void failures_data()
    {
        QTest::addColumn<bool>("deletion");
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<QString>("toast");
        // "doublon" yields the duplicate-phone toast, other bodies are appended to the save error,
        // a "succes" body with status 500 still fails, and a dropped reply has its own text.
        QTest::newRow("apply doublon") << false << FakeAnswer::text("doublon") << "doublon de téléphone";
        QTest::newRow("apply error") << false << FakeAnswer::text("error x") << "Erreur de sauvegarde error x";
        QTest::newRow("delete error") << true << FakeAnswer::text("erreur") << "Erreur de sauvegarde erreur";
        QTest::newRow("delete succes on 500") << true << FakeAnswer::text("succes", 500)
                                              << "Erreur de sauvegarde : statut 500";
        QTest::newRow("apply without reply") << false << FakeAnswer::dropped()
                                             << "Erreur de sauvegarde : le service web n'a pas répondu";
        QTest::newRow("delete without reply") << true << FakeAnswer::dropped()
                                              << "Erreur de sauvegarde : le service web n'a pas répondu";
    }

    void failures()
    {
        QFETCH(bool, deletion);
        QFETCH(FakeAnswer, answer);
        QFETCH(QString, toast);
        fake->reply(deletion ? QStringLiteral("deleteCaseNaByDates_V3.php") : QStringLiteral("insertCaseNaFromModele_V3.php"),
                    answer);
        openLoaded();
        choose(horaire->modeleMenuButton(), deletion ? QStringLiteral("Supression cases grises") : QStringLiteral("Été"));
        pressSave();
        // The page is busy right after save, before any reply; after the failure it is idle again
        // and stays open with the choice kept.
        QVERIFY(horaire->isLoading);
        QVERIFY(horaire->busyOverlay()->isBusy());
        QTRY_COMPARE(this->toast(), toast);
        QVERIFY(!horaire->isLoading);
        QVERIFY(!horaire->busyOverlay()->isBusy());
        QVERIFY(!horaire->isDeleted);
        QVERIFY(!host->closed());
        QCOMPARE(horaire->modeleField()->text(), deletion ? QStringLiteral("Supression cases grises") : QStringLiteral("Été"));
        pressBack();
        QTRY_VERIFY(host->closed());
        // Backing out after a failed save gives no result.
        QCOMPARE(host->result(), std::nullopt);
    }

    // A reply that is not a list leaves the template menu closed or empty.
    void aTemplateListThatIsNotAListOffersNothing()
    {
        fake->reply(QStringLiteral("getModeleHoraire.php"), QStringLiteral("error"));
        open();
        QTest::mouseClick(horaire->modeleMenuButton(), Qt::LeftButton);
        const auto menus = openLayers<ChoiceMenu>(page);
        QVERIFY(menus.isEmpty() || menus.first()->entries().isEmpty());
    }
};

BRINDEL_TEST_MAIN(TestHorairePage)
#include "tst_horairepage.moc"
