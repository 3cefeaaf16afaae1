/*
 * Drives the main window through the MainFrameTest helpers (open, selectGroomer, layers, calendar
 * and the fake service's request log) to check how the screen moves between dates, periods and
 * sections. Each slot opens the window, acts on the real widgets: the date picker, the FAB arrows,
 * the "more" menu and the bottom bar items. It then checks three things: the navigation state, the
 * calendar model's controllers and the requests recorded by the fake service. Groomer ids here
 * come from the test salon: "Tous" selects id 1001 and "Émilie" selects id 11.
 */
#include "mainframetest.h"

#include "mainscreen/frame/mainappbar.h"
#include "mainscreen/frame/mainbottombar.h"
#include "mainscreen/frame/mainfabarea.h"
#include "platform/calendar/calendarwidget.h"
#include "platform/preferencestore.h"
#include "widgets/badgebutton.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/datepickerdialog.h"

#include <QCalendarWidget>
#include <QPushButton>

// Moving between sections, periods and dates.
class TestMainSections : public MainFrameTest
{
    Q_OBJECT

private slots:
    // With "Tous" selected, a date chosen in the picker must reach every calendar controller, and
    // the picker must keep its dates between 2000-01-01 and 2101-01-01.
    void dateJumpBoundsAndTargets()
    {
        open();
        selectGroomer(QStringLiteral("Tous"));
        // Guards the precondition: the jump below is the all-groomers case, where every column
        // controller is expected to move.
        QCOMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("1001"));
        main->frame().showPickerJumpToDate();
        auto pickers = layers<DatePickerDialog>();
        QCOMPARE(pickers.size(), 1);
        QCalendarWidget *calendar = pickers.first()->calendar();
        QCOMPARE(pickers.first()->helpText(), QStringLiteral("Sauter à la date"));
        QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate(2101, 1, 1));
        // The picker opens on today, so a dismissed or untouched picker cannot shift the calendar
        // to some other day.
        QCOMPARE(calendar->selectedDate(), QDate::currentDate());
        calendar->setSelectedDate(QDate(1999, 12, 31));
        // A date one day before the minimum is expected to come back as the minimum itself,
        // 2000-01-01, rather than be kept.
        QCOMPARE(calendar->selectedDate(), QDate(2000, 1, 1));
        calendar->setSelectedDate(QDate(2030, 6, 12));
        // Accepting applies the picked date at midnight, both as the navigation's dateSelected and
        // as each controller's display and selected date.
        pickers.first()->accept();
        const QDateTime day(QDate(2030, 6, 12), QTime(0, 0));
        QCOMPARE(main->navigation().state().dateSelected, day);
        for (CalendarController *c : main->calendarModel().state().listCalendarController) {
            QCOMPARE(c->displayDate().date(), day.date());
            QCOMPARE(c->selectedDate(), day);
        }

        // One groomer: only the single calendar moves, nothing is selected.
        selectGroomer(QStringLiteral("Émilie"));
        QCOMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("11"));
        // Column 1's selection is cleared first, so the check below can prove that a jump made
        // with a single groomer leaves it empty rather than just unchanged.
        main->calendarModel().state().listCalendarController.at(1)->setSelectedDate(QDateTime());
        main->frame().jumpToDate(QDate(2031, 1, 5));
        // Only the single calendar's controller follows the jump to 2031-01-05; column 1 still
        // shows 2030-06-12 from the earlier jump under "Tous".
        QCOMPARE(main->calendarModel().state().calendarController->displayDate().date(), QDate(2031, 1, 5));
        QCOMPARE(main->calendarModel().state().listCalendarController.at(1)->displayDate().date(), QDate(2030, 6, 12));
        QVERIFY(!main->calendarModel().state().listCalendarController.at(1)->selectedDate().isValid());

        // Dismissed: nothing moves.
        main->frame().showPickerJumpToDate();
        // Dismissing the picker must not apply its date: the single calendar stays on 2031-01-05.
        layers<DatePickerDialog>().first()->dismiss();
        QCOMPARE(main->calendarModel().state().calendarController->displayDate().date(), QDate(2031, 1, 5));
    }

    // In week view each arrow moves every controller by seven days. One "previous" click gives -7;
    // two "next" clicks then give -7 + 14 = +7 from the dates captured here.
    void periodMoves()
    {
        open();
        selectGroomer(QStringLiteral("Tous"));
        QCOMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("1001"));
        main->frame().onSelectView(CalendarView::Week);
        // Dates are captured per controller, so each column is compared with its own starting
        // date.
        QList<QDate> before;
        for (CalendarController *c : calendar().listCalendarController)
            before << c->displayDate().date();
        main->fabs()->previousButton()->click();
        for (int i = 0; i < before.size(); ++i)
            QCOMPARE(calendar().listCalendarController.at(i)->displayDate().date(), before.at(i).addDays(-7));
        main->fabs()->nextButton()->click();
        main->fabs()->nextButton()->click();
        for (int i = 0; i < before.size(); ++i)
            QCOMPARE(calendar().listCalendarController.at(i)->displayDate().date(), before.at(i).addDays(7));
    }

    // Rows for the "Rappel" section: the salon's own groomer (id 13, "Chloé") is shown when it is
    // in the list; the unknown id 99 falls back to "Émilie", the first groomer.
    void rappelFallsBackToTheFirstGroomer_data()
    {
        QTest::addColumn<QString>("ownGroomer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("own groomer in the list") << "13" << "Chloé";
        QTest::newRow("own groomer missing") << "99" << "Émilie";
    }

    // Starting under "Tous", choosing "Rappel" must show one groomer's name while the selected id
    // stays 1001, switch to month view and hide the app bar.
    void rappelFallsBackToTheFirstGroomer()
    {
        QFETCH(QString, ownGroomer);
        QFETCH(QString, shown);
        salon.ownGroomer = ownGroomer;
        // The stored preference makes the window open on "Tous", so the section's own groomer
        // choice is what changes the displayed name.
        PreferenceStore().setText(QStringLiteral("nomToiletteur"), QStringLiteral("Tous"));
        open();
        // The groomer selection is only settled once loading is done, hence the retrying compare.
        QTRY_COMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("1001"));
        main->bottomBar()->openMorePopup();
        auto menus = layers<ChoiceMenu>();
        QCOMPARE(menus.size(), 1);
        QStringList entries;
        for (QPushButton *b : menus.first()->entries())
            entries << b->text();
        // The menu's five entries, in order; "Rappel" must be among them for the choice below to
        // succeed.
        QCOMPARE(entries, (QStringList{"Liste d'attente", "Modele Horaire", "Dépenses", "Liste des reçus", "Rappel"}));
        QVERIFY(menus.first()->choose(QStringLiteral("Rappel")));
        // "Rappel" is reached as bottom index 5 with more index 10; leaving it below resets the
        // more index to 0.
        QCOMPARE(main->navigation().state().bottomIndex, 5);
        QCOMPARE(main->navigation().state().moreIndex, 10);
        QCOMPARE(main->mainSession().groomers().nomToiletteurSelected, shown);
        QCOMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("1001"));
        QCOMPARE(main->navigation().state().calendarView, CalendarView::Month);
        QCOMPARE(calendar().calendarController->view(), CalendarView::Month);
        QVERIFY(!main->appBar()->isVisible());

        // "Horaire" leaves the month view for the view of the section.
        main->bottomBar()->items().at(0)->click();
        // Returning to "Horaire" through the first bottom item restores the section's work-week
        // view instead of keeping the month view.
        QCOMPARE(main->navigation().state().bottomIndex, 0);
        QCOMPARE(main->navigation().state().calendarView, CalendarView::WorkWeek);
        // The reminders are left with their section: cells answer again.
        QCOMPARE(main->navigation().state().moreIndex, 0);
    }

    // The boarding section (bottom item 4) shows the boarding calendar and an "Annulation" button
    // whose badge follows the session's count. Leaving it must reload the schedule for the single
    // calendar's own dates.
    void boardingSectionShowsTheTimeline()
    {
        open();
        // Its bar is built when the section first shows.
        QVERIFY(!main->appBar()->annulationButton());
        main->bottomBar()->items().at(4)->click();
        QCOMPARE(main->navigation().state().bottomIndex, 4);
        QVERIFY(main->calendarArea()->pensionCalendar()->isVisible());
        QVERIFY(main->appBar()->annulationButton()->isVisible());
        QCOMPARE(main->appBar()->annulationButton()->toolTip(), QStringLiteral("Annulation"));
        // The badge reads the session's count only on redraw: 3 set here shows as 3 after
        // main->redraw().
        main->mainSession().setNbAnnulationPension(3);
        main->redraw();
        QCOMPARE(main->appBar()->annulationButton()->badgeCount(), 3);
        QVERIFY(main->bottomBar()->items().at(4)->isCurrent());

        // Back on "Horaire", the calendar loads its own dates, not the timeline's day.
        QTRY_VERIFY(fake->count("getCaseHorairePension_V1.php") > 0);
        // The boarding load must have finished and narrowed the visible dates to one day, so that
        // the next request can be checked against that single day.
        QTRY_VERIFY(!calendar().isLoadingCalendar);
        QTRY_COMPARE(calendar().visibleDates->visibleDates.size(), 1);
        // Requests are counted before switching, so the wait below detects a new load rather than
        // an earlier one.
        const int loads = fake->count("getCaseHoraireByToiletteurV14.php");
        main->bottomBar()->items().at(0)->click();
        QTRY_VERIFY(fake->count("getCaseHoraireByToiletteurV14.php") > loads);
        const QList<QDate> shown = main->calendarArea()->singleCalendar()->visibleDates();
        // The new request spans the single calendar's first to last visible date, and more than
        // one date is shown, so it did not reuse the timeline's one day.
        QTRY_COMPARE(fake->last("getCaseHoraireByToiletteurV14.php").field("dateFin"),
                     shown.last().toString(Qt::ISODate));
        QCOMPARE(fake->last("getCaseHoraireByToiletteurV14.php").field("dateDebut"),
                 shown.first().toString(Qt::ISODate));
        QVERIFY(shown.size() > 1);
    }
};

// The test executable runs this class; the generated moc file is included because the Q_OBJECT
// class is declared in this .cpp.
BRINDEL_TEST_MAIN(TestMainSections)
#include "tst_mainsections.moc"
