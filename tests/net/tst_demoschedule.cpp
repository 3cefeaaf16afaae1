/*
 * Each test opens a schedule page in the host with the groomer ids and first names read from the
 * demo salon, acts on it through its fields and save button, then checks the host's result and
 * what the demo salon now stores. init rebuilds the two name lists before every test, so each page
 * gets the demo's groomers in order followed by one extra trailing entry. Checks that depend on
 * loading wait with QTRY macros, because the pages fill their lists from replies that arrive after
 * the page is opened.
 */
#include "demopagetestcase.h"
#include "net/webservice.h"
#include "pages/common/recordappbar.h"
#include "pages/schedule/bloctagswidget.h"
#include "pages/schedule/horairepage.h"
#include "pages/schedule/modelehorairepage.h"
#include "support/pagehost.h"
#include "support/recordpagetestcase.h"
#include "support/testenv.h"
#include "support/widgettest.h"
#include "widgets/dialogs/alertdialog.h"
#include "widgets/fields/formfieldwidget.h"

#include <QCheckBox>
#include <QDir>
#include <QtTest>

// The two schedule pages on the demo service: the stored templates open
// with their days off and blocks and save back, a template applied to a
// week writes its grey slots into the calendar, and they can be deleted.
// With BRINDEL_SHOTS set to a folder, each page is saved there as PNG.
class TestDemoSchedule : public DemoPageTestCase
{
    Q_OBJECT

    QStringList ids;
    // Parallel to ids: the entry at an index is the first name of the groomer whose id sits at the
    // same index, and both lists are passed together to every page.
    QStringList noms;

    // Opens a stored template by id, or an empty one with "0", with the first name preselected. It
    // returns only after the page's list of cell type names holds six entries, so callers read
    // fields that are already filled.
    ModeleHorairePage *openModele(const QString &id)
    {
        auto *modele = host->open(new ModeleHorairePage(demo->salon().licenseKey, ids, noms, noms.first(), id,
                                                        demo->salon().settings));
        // QTRY_COMPARE returns from the enclosing function when it fails, which cannot compile
        // inside a function returning a pointer. An immediately invoked void lambda takes that
        // return; a failure still fails the test, but the page is handed back.
        [&] { QTRY_COMPARE(modele->listNomTypeCase.size(), 6); }();
        return modele;
    }
    // Counts the demo's cells of one groomer and one type whose ISO date falls in the inclusive
    // range from..to. With Monday and Monday+6, that covers a seven-day week.
    int greySlots(const QDate &from, const QDate &to, const QString &idToiletteur, const QString &type) const
    {
        int count = 0;
        for (const CaseHoraire &cell : demo->salon().cells) {
            const QDate day = QDate::fromString(orEmpty(cell.dateJour), Qt::ISODate);
            if (day >= from && day <= to && cell.idToiletteur == idToiletteur && cell.typeCase == type)
                ++count;
        }
        return count;
    }

private slots:
    void init()
    {
        // The base init must run first because it sets up the demo that the loop reads.
        DemoPageTestCase::init();
        ids.clear();
        noms.clear();
        for (const ToiletteurInfo &g : demo->salon().groomers) {
            ids << orEmpty(g.idToiletteur);
            noms << orEmpty(g.prenomToiletteur);
        }
        // The extra entry is appended after the groomers, so ids.at(1) and ids.at(2) still name
        // the demo's second and third groomers.
        ids << QStringLiteral("1001");
        noms << QStringLiteral("Tous");
    }

    // The template is checked as loaded, one weekday is turned into a day off and saved, and then
    // it is reopened to prove that the change was stored.
    void aStoredTemplateOpensAndSavesBack()
    {
        ModeleHorairePage *modele = openModele(QStringLiteral("41"));
        QTRY_COMPARE(modele->tagLine(1)->labels(), QStringList{QStringLiteral("Dîner 12:00-13:00")});
        QCOMPARE(modele->formField(QStringLiteral("Descriptif de l'horaire"))->text(),
                 QStringLiteral("Semaine régulière"));
        QVERIFY(modele->congeBox(0)->isChecked());
        QVERIFY(modele->congeBox(6)->isChecked());
        QVERIFY(!modele->congeBox(3)->isChecked());
        QCOMPARE(modele->ouvertureField(3)->text(), QStringLiteral("09:00"));
        shot(QStringLiteral("modele-horaire"));
        // Day 3 starts as a working day with a 09:00 opening, so checking it is a change that the
        // reopened page must show.
        modele->congeBox(3)->setChecked(true);
        QTest::mouseClick(modele->appBar()->saveIconButton(), Qt::LeftButton);
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(QStringLiteral("saved")));

        ModeleHorairePage *again = openModele(QStringLiteral("41"));
        QTRY_VERIFY(again->congeBox(3)->isChecked());
        QCOMPARE(again->tagLine(1)->labels(), QStringList{QStringLiteral("Dîner 12:00-13:00")});
        // The day off's block is no block of its own.
        QCOMPARE(again->tagLine(3)->labels(), QStringList{QStringLiteral("Dîner 12:00-13:00")});
    }

    // Saving a new template under a name already taken only raises the duplicate toast and leaves
    // the page open, so the same page can be renamed and saved again. That second save is the only
    // one to add a template.
    void aNewTemplateOfATakenNameIsADuplicate()
    {
        ModeleHorairePage *modele = openModele(QStringLiteral("0"));
        modele->formField(QStringLiteral("Descriptif de l'horaire"))->setText(QStringLiteral("Horaire d'été"));
        QTest::mouseClick(modele->appBar()->saveIconButton(), Qt::LeftButton);
        QTRY_COMPARE(toast(), QStringLiteral("doublon Descriptif Horaire"));
        modele->formField(QStringLiteral("Descriptif de l'horaire"))->setText(QStringLiteral("Fin de semaine"));
        QTest::mouseClick(modele->appBar()->saveIconButton(), Qt::LeftButton);
        QTRY_VERIFY(host->closed());
        QCOMPARE(demo->salon().modeles.size(), 3);
    }

    // The template is applied to one groomer's week, and then a second page over the same range
    // removes the grey cells again.
    void aTemplateAppliedOverAWeekThenDeleted()
    {
        // dayOfWeek runs from 1 for Monday to 7 for Sunday, so on a Thursday (4) this adds -3 days
        // and lands on that week's Monday.
        const QDate monday = QDate::currentDate().addDays(1 - QDate::currentDate().dayOfWeek());
        auto *horaire = host->open(new HorairePage(demo->salon().licenseKey, ids, noms, noms.at(1),
                                                   QDateTime(monday, QTime(10, 0)), demo->salon().settings));
        QTRY_COMPARE(horaire->listNomModele.size(), 3);
        // Taken before the save, so that the later comparison shows the template wrote nothing for
        // the other groomer.
        const int others = greySlots(monday, monday.addDays(6), ids.at(2), QStringLiteral("-3"));
        horaire->onSelectModele(QStringLiteral("Semaine régulière"));
        // The end date is set after the template is selected and before saving, which makes the
        // range run from Monday through Sunday.
        horaire->dateFin = monday.addDays(6);
        shot(QStringLiteral("horaire"));
        QTest::mouseClick(horaire->appBar()->saveIconButton(), Qt::LeftButton);
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(QStringLiteral("saved")));
        // Lunch on the five weekdays, the weekend off, for Mathieu only.
        QCOMPARE(greySlots(monday, monday.addDays(6), ids.at(1), QStringLiteral("-3")), 5);
        QCOMPARE(greySlots(monday, monday.addDays(6), ids.at(1), QStringLiteral("-5")), 2);
        QCOMPARE(greySlots(monday, monday.addDays(6), ids.at(2), QStringLiteral("-3")), others);

        auto *suppression = host->open(new HorairePage(demo->salon().licenseKey, ids, noms, noms.at(1),
                                                        QDateTime(monday, QTime(10, 0)), demo->salon().settings));
        QTRY_COMPARE(suppression->listNomModele.size(), 3);
        // The deletion template is applied over the same range. This save is followed by waiting
        // for an alert on the page, not for the host to close.
        suppression->onSelectModele(QStringLiteral("Supression cases grises"));
        suppression->dateFin = monday.addDays(6);
        QTest::mouseClick(suppression->appBar()->saveIconButton(), Qt::LeftButton);
        QTRY_VERIFY(!openLayers<AlertDialog>(page).isEmpty());
        // Both cell types written by the first save are now gone for that groomer over the week.
        QCOMPARE(greySlots(monday, monday.addDays(6), ids.at(1), QStringLiteral("-3")), 0);
        QCOMPARE(greySlots(monday, monday.addDays(6), ids.at(1), QStringLiteral("-5")), 0);
    }
};

BRINDEL_TEST_MAIN(TestDemoSchedule)
#include "tst_demoschedule.moc"
