/*
 * Checks the demo main screen's week calendar through DemoScreenFixture: init opens it on the demo
 * with appointment grouping on, and cleanup closes it. Each test switches groomer, week or
 * section, waits for the calendar to settle with waitForRest, checks loadFailed, and then runs
 * checkWeek on the loaded entries, whose kinds entryKinds lists. Entry counts are also compared
 * with the calendar widget's data source, so the widget shows exactly what the model loaded.
 */
#include "demoscreenfixture.h"
#include "support/entrylists.h"
#include "support/mainscreenfixture.h"
#include "support/testenv.h"

#include "app/appwindow.h"
#include "mainscreen/maincalendar.h"
#include "model/calendarCaseHoraireDataSource.h"
#include "platform/calendar/calendarwidget.h"
#include "platform/preferencestore.h"

#include <QScrollBar>
#include <QtTest>

// The main screen on the demo service, as scripts/run shows it: the week of
// today for each groomer and under "Tous", and a week ahead and back.
// With BRINDEL_SHOTS set to a folder, each screen is saved there as PNG, and
// the calendar is scrolled to the afternoon for a second picture.
class TestDemoWeek : public QObject, public DemoScreenFixture
{
    Q_OBJECT

private:
    void shot(const QString &name)
    {
        // saveShot reports whether a picture was saved; when none was, the afternoon picture and
        // the scrolling are skipped too.
        if (!saveShot(name))
            return;
        // Only visible vertical bars are moved, so hidden calendars and horizontal bars keep their
        // position.
        QList<QScrollBar *> bars;
        for (QScrollBar *bar : main->findChildren<QScrollBar *>())
            if (bar->isVisible() && bar->orientation() == Qt::Vertical)
                bars << bar;
        if (bars.isEmpty())
            return;
        for (QScrollBar *bar : bars)
            bar->setValue(bar->maximum());
        saveShot(name + QStringLiteral("-pm"));
        // The bars go back to their minimum, the top, not to where they were before, so later
        // steps start from the morning.
        for (QScrollBar *bar : bars)
            bar->setValue(bar->minimum());
    }

    // What a week with the demo's appointments shows in one calendar.
    static void checkWeek(const QList<CalendarCaseHorairePtr> &entries)
    {
        // At least ten appointments of kind "1" are required, and the failure message lists every
        // kind found.
        const QStringList k = entryKinds(entries);
        QVERIFY2(k.count(QStringLiteral("1")) >= 10, qPrintable(k.join(u' ')));
        QVERIFY(k.contains(QStringLiteral("-2001"))); // two animals of one client
        QVERIFY(k.contains(QStringLiteral("-1000"))); // the day's cancellations
        QVERIFY(k.contains(QStringLiteral("-99")));   // the day note
        QVERIFY(k.contains(QStringLiteral("-3")));    // lunch
    }

private slots:
    void init()
    {
        windowSize = QSize(1280, 800);
        // Appointments that start together make one entry (off by default).
        openOnDemo([] { PreferenceStore().setFlag(QStringLiteral("groupRdvWeek"), true); });
    }

    void cleanup()
    {
        closeDemo();
    }

    void eachGroomerSeesTheWeek()
    {
        // listNomToiletteur ends with "Tous", so dropping its last name leaves the demo's three
        // groomers.
        const QStringList noms = main->mainSession().groomers().listNomToiletteur.mid(0, main->mainSession().groomers().listNomToiletteur.size() - 1);
        QCOMPARE(noms.size(), 3);
        for (const QString &nom : noms) {
            // Each switch first waits for the previous load to settle.
            waitForRest();
            main->calendarModel().onSelectToiletteuse(nom);
            QCOMPARE(main->mainSession().groomers().nomToiletteurSelected, nom);
            // The switch is done once the first entry belongs to the chosen groomer, matched by
            // first name.
            QTRY_VERIFY(!calendar().listCalendarCaseHoraire.isEmpty()
                        && calendar().listCalendarCaseHoraire.first()->caseHoraire->prenomToiletteur == nom);
            waitForRest();
            QVERIFY(!calendar().loadFailed);
            checkWeek(calendar().listCalendarCaseHoraire);
            // The widget's data source holds exactly the entries the model loaded.
            QCOMPARE(main->calendarArea()->singleCalendar()->dataSource()->count(),
                     calendar().listCalendarCaseHoraire.size());
            shot(QStringLiteral("week-") + nom);
        }
    }

    void tousShowsEveryColumn()
    {
        waitForRest();
        main->calendarModel().onSelectToiletteuse(QStringLiteral("Tous"));
        // Choosing "Tous" selects id "1001"; the wait on column index 2 holds until the third
        // groomer's entries are in.
        QTRY_COMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("1001"));
        QTRY_VERIFY(!calendar().listCalendarCaseHoraireToiletteur.value(2).isEmpty());
        waitForRest();
        QVERIFY(!calendar().loadFailed);
        const QList<CalendarWidget *> columns = main->calendarArea()->groomerCalendars();
        QCOMPARE(columns.size(), 3);
        for (int i = 0; i < 3; ++i) {
            // Each of the three columns gets the same week checks as a single groomer.
            checkWeek(calendar().listCalendarCaseHoraireToiletteur[i]);
            QCOMPARE(columns[i]->dataSource()->count(), calendar().listCalendarCaseHoraireToiletteur[i].size());
        }
        shot(QStringLiteral("tous"));
    }

    void aWeekAheadAndBack()
    {
        waitForRest();
        CalendarWidget *single = main->calendarArea()->singleCalendar();
        // The visible dates are kept so the next week's entries can be compared with this week's
        // last day.
        const QList<QDate> week = single->visibleDates();
        checkWeek(calendar().listCalendarCaseHoraire);

        // The next week has its own appointments, and no group or cancellation.
        calendar().calendarController->forward();
        // Going forward moves the loaded start by seven days, and every loaded entry falls after
        // the week first shown.
        QTRY_COMPARE(calendar().dateDebutCharge.date(), week.first().addDays(7));
        QTRY_VERIFY(!calendar().listCalendarCaseHoraire.isEmpty()
                    && calendar().listCalendarCaseHoraire.first()->from.date() > week.last());
        waitForRest();
        QVERIFY(!calendar().loadFailed);
        const QStringList next = entryKinds(calendar().listCalendarCaseHoraire);
        QVERIFY(next.count(QStringLiteral("1")) >= 10);
        QVERIFY(!next.contains(QStringLiteral("-1000")));
        for (const auto &e : std::as_const(calendar().listCalendarCaseHoraire))
            QVERIFY(e->from.date() > week.last());
        shot(QStringLiteral("next-week"));

        // Going back restores the first start date, and the cancellations entry returns with this
        // week.
        calendar().calendarController->backward();
        QTRY_COMPARE(calendar().dateDebutCharge.date(), week.first());
        QTRY_VERIFY(entryKinds(calendar().listCalendarCaseHoraire).contains(QStringLiteral("-1000")));
        waitForRest();
        checkWeek(calendar().listCalendarCaseHoraire);
        shot(QStringLiteral("back"));
    }

    // scripts/run --salon large: the same screen on a year of a large salon.
    void theLargeSalonOpens()
    {
        // The sample salon is closed and the large one opened without the grouping flag.
        closeDemo();
        openOnDemo({}, DemoSalon::large(QDate::currentDate()));
        QCOMPARE(main->mainSession().groomers().listNomToiletteur.size(), 6); // five groomers and "Tous"
        waitForRest();
        QVERIFY(!calendar().loadFailed);
        QVERIFY(entryKinds(calendar().listCalendarCaseHoraire).count(QStringLiteral("1")) >= 10);
        // Tapping item 1 of the frame loads the client list; the wait allows 30 seconds for more
        // than 4000 clients.
        main->frame()._onItemTapped(1);
        QTRY_VERIFY_WITH_TIMEOUT(main->sections().state().listClient.size() > 4000, 30000);
        shot(QStringLiteral("large-clients"));
    }

    void boardingTimeline()
    {
        QTRY_COMPARE(main->mainSession().groomers().listToiletteurPension.size(), 2);
        waitForRest();
        // Section 4 with a redraw builds the boarding data source, whose resources are the two
        // boarding groomers.
        main->navigation().setSection(4);
        main->redraw();
        QTRY_VERIFY(calendar().pensionDataSource);
        waitForRest();
        QVERIFY(!calendar().loadFailed);
        QCOMPARE(calendar().pensionDataSource->resources().size(), 2);
        shot(QStringLiteral("pension"));
    }
};

BRINDEL_TEST_MAIN(TestDemoWeek)
#include "tst_demoweek.moc"
