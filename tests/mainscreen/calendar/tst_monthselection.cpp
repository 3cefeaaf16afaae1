#include "calendartapstest.h"

#include "mainscreen/frame/frameactions.h"
#include "mainscreen/session/navigation.h"
#include "platform/calendar/access/calendaraccessibleitems.h"

// The month view selects one day: the day framed in its grid is the day its
// agenda lists and the day the week and day views open on; paging a month
// moves that day into the month shown.
class TestMonthSelection : public CalendarTapsTest
{
    Q_OBJECT

    // The calendars in front: the single one, or each groomer's under "Tous".
    QList<CalendarWidget *> shown() const
    {
        QList<CalendarWidget *> front;
        if (main->calendarArea()->singleCalendar()->isVisible())
            front << main->calendarArea()->singleCalendar();
        for (CalendarWidget *c : main->calendarArea()->groomerCalendars()) {
            if (c->isVisible())
                front << c;
        }
        return front;
    }

    void openOn(const QString &nom)
    {
        salon.answer(*fake);
        answerCells();
        fake->reply(CannedSalon::kReminders, QStringLiteral("[]"));
        fake->reply(CannedSalon::kBoardingCalendar, QStringLiteral("[]"));
        open(nom);
        QVERIFY(!shown().isEmpty());
    }

    void settle()
    {
        QTRY_VERIFY(calendarsSettled());
        waitForRest();
    }

    // The first and last dates of the latest calendar request.
    QString asked() const
    {
        const FakeRequest r = fake->last(CannedSalon::kCalendar);
        return r.field(QStringLiteral("dateDebut")) + QStringLiteral(" - ") + r.field(QStringLiteral("dateFin"));
    }

    // Every calendar in front frames `day` and its agenda lists it.
    void verifySelected(const QDate &day)
    {
        for (CalendarWidget *c : shown()) {
            QCOMPARE(c->selectedDate().date(), day);
            QCOMPARE(c->agendaDay(), day);
        }
    }

    void tapMonthDay(const QDate &day)
    {
        CalendarWidget *c = shown().last();
        QTRY_VERIFY(c->accessibleItem(calendarMonthCellKey(day)).has_value());
        QTest::mouseClick(c, Qt::LeftButton, {}, c->accessibleItem(calendarMonthCellKey(day))->rect.center().toPoint());
    }

private slots:
    void pagingMovesTheSelectedDay_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::newRow("one groomer") << QStringLiteral("Mathieu");
        QTest::newRow("Tous") << QStringLiteral("Tous");
    }

    // December, the 14th tapped, "<" three times: September selects its 1st,
    // and "Semaine" asks for that week.
    void pagingMovesTheSelectedDay()
    {
        QFETCH(QString, nom);
        openOn(nom);
        main->frame().jumpToDate(QDate(2026, 12, 16));
        main->frame().onSelectView(CalendarView::Month);
        settle();
        QCOMPARE(asked(), QStringLiteral("2026-11-29 - 2027-01-09"));
        verifySelected(QDate(2026, 12, 16));

        // Under "Tous" a day tapped in one column is every column's.
        tapMonthDay(QDate(2026, 12, 14));
        verifySelected(QDate(2026, 12, 14));
        for (int i = 0; i < 3; ++i)
            main->frame().gotoPreviousCalendar();
        settle();
        QCOMPARE(asked(), QStringLiteral("2026-08-30 - 2026-10-10"));
        verifySelected(QDate(2026, 9, 1));

        main->frame().onSelectView(CalendarView::Week);
        settle();
        QCOMPARE(asked(), QStringLiteral("2026-08-30 - 2026-09-05"));
        QCOMPARE(main->navigation().state().dateSelected.date(), QDate(2026, 9, 1));

        // Back to the month and paged forward: October selects its 1st, and
        // "Jour" opens on it.
        main->frame().onSelectView(CalendarView::Month);
        settle();
        verifySelected(QDate(2026, 9, 1));
        main->frame().gotoNextCalendar();
        settle();
        QCOMPARE(asked(), QStringLiteral("2026-09-27 - 2026-11-07"));
        verifySelected(QDate(2026, 10, 1));
        main->frame().onSelectView(CalendarView::Day);
        settle();
        QCOMPARE(main->navigation().state().dateSelected.date(), QDate(2026, 10, 1));
        for (CalendarWidget *c : shown())
            QCOMPARE(c->visibleDates(), QList<QDate>{QDate(2026, 10, 1)});
    }

    void monthOfTheWeekShown_data() { pagingMovesTheSelectedDay_data(); }

    // From the week of 14 March 2027, "Mois" frames and lists the 14th, and
    // "Semaine" goes back to that week.
    void monthOfTheWeekShown()
    {
        QFETCH(QString, nom);
        openOn(nom);
        main->frame().jumpToDate(QDate(2027, 3, 14));
        settle();
        QCOMPARE(asked(), QStringLiteral("2027-03-14 - 2027-03-20"));

        main->frame().onSelectView(CalendarView::Month);
        settle();
        QCOMPARE(asked(), QStringLiteral("2027-02-28 - 2027-04-10"));
        verifySelected(QDate(2027, 3, 14));

        main->frame().onSelectView(CalendarView::Week);
        settle();
        QCOMPARE(asked(), QStringLiteral("2027-03-14 - 2027-03-20"));
    }

    // A day of the neighbouring month shown in the grid is framed and listed
    // when tapped.
    void neighbouringDayTapped_data() { pagingMovesTheSelectedDay_data(); }

    void neighbouringDayTapped()
    {
        QFETCH(QString, nom);
        openOn(nom);
        main->frame().jumpToDate(QDate(2027, 3, 14));
        main->frame().onSelectView(CalendarView::Month);
        settle();
        tapMonthDay(QDate(2027, 2, 28));
        verifySelected(QDate(2027, 2, 28));
        main->frame().onSelectView(CalendarView::Week);
        settle();
        QCOMPARE(asked(), QStringLiteral("2027-02-28 - 2027-03-06"));
    }
};

BRINDEL_TEST_MAIN(TestMonthSelection)
#include "tst_monthselection.moc"
