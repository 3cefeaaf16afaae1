/*
 * Checks Navigation, whose NavigationState, read by reference through state(), holds the bottom
 * bar index, the index within the more menu, the calendar view shown, the view to restore in the
 * schedule (calendarViewHoraire), one search text per list, and the selected date. Each test makes
 * its own Navigation and reads the same reference after each call. The tests show that chooseView
 * records the view to restore while setView does not, that showMore moves to section 5, and that
 * enterSection clears moreIndex while setSection keeps it.
 */
#include "mainscreen/session/navigation.h"

#include "support/testenv.h"

#include <QtTest>

// The enums go through QVariant in the data columns, so they must be declared as metatypes.
Q_DECLARE_METATYPE(CalendarView)
Q_DECLARE_METATYPE(SectionList)

class TestNavigation : public QObject
{
    Q_OBJECT

private slots:
    void startsOnTheCalendarsWeek()
    {
        // The selected date is set to the current time, so the test brackets it between two clock
        // readings.
        const QDateTime before = QDateTime::currentDateTime();
        const Navigation navigation;
        const NavigationState &state = navigation.state();
        QCOMPARE(state.bottomIndex, 0);
        QCOMPARE(state.moreIndex, 0);
        QCOMPARE(state.calendarView, CalendarView::Week);
        QCOMPARE(state.calendarViewHoraire, CalendarView::WorkWeek);
        QVERIFY(state.dateSelected >= before);
        QVERIFY(state.dateSelected <= QDateTime::currentDateTime());
    }

    void moreViews_data()
    {
        QTest::addColumn<int>("moreIndex");
        QTest::addColumn<CalendarView>("view");
        // Indexes 6 and 8 keep the Day view that was chosen. Index 10 switches calendarView to
        // Month, while calendarViewHoraire stays Day.
        QTest::newRow("waiting list keeps the view") << 6 << CalendarView::Day;
        QTest::newRow("expenses keep the view") << 8 << CalendarView::Day;
        QTest::newRow("reminders show the month") << 10 << CalendarView::Month;
    }

    void moreViews()
    {
        QFETCH(int, moreIndex);
        QFETCH(CalendarView, view);
        Navigation navigation;
        const NavigationState &state = navigation.state();
        // chooseView sets both the shown view and calendarViewHoraire, as the last check shows.
        navigation.chooseView(CalendarView::Day);
        navigation.showMore(moreIndex);
        // Any showMore call moves the bottom bar to section 5.
        QCOMPARE(state.bottomIndex, 5);
        QCOMPARE(state.moreIndex, moreIndex);
        QCOMPARE(state.calendarView, view);
        QCOMPARE(state.calendarViewHoraire, CalendarView::Day);
    }

    void horaireRestoresTheChosenView()
    {
        Navigation navigation;
        const NavigationState &state = navigation.state();
        navigation.chooseView(CalendarView::Day);
        navigation.showMore(10);
        // showMore(10) had switched to Month; showHoraire goes back to section 0, sub-view 0, and
        // the view held in calendarViewHoraire.
        navigation.showHoraire();
        QCOMPARE(state.bottomIndex, 0);
        QCOMPARE(state.moreIndex, 0);
        QCOMPARE(state.calendarView, CalendarView::Day);
    }

    void enteringASectionLeavesTheSubView_data()
    {
        QTest::addColumn<bool>("entered");
        QTest::addColumn<int>("moreIndex");
        QTest::newRow("chosen in the bottom bar") << true << 0;
        // enterSection resets moreIndex to 0, while setSection leaves the 10 set by showMore.
        QTest::newRow("set by a groomer change") << false << 10;
    }

    void enteringASectionLeavesTheSubView()
    {
        QFETCH(bool, entered);
        QFETCH(int, moreIndex);
        Navigation navigation;
        const NavigationState &state = navigation.state();
        navigation.showMore(10);
        if (entered)
            navigation.enterSection(2);
        else
            navigation.setSection(2);
        QCOMPARE(state.bottomIndex, 2);
        QCOMPARE(state.moreIndex, moreIndex);
    }

    void aViewForNowIsNotRestored()
    {
        Navigation navigation;
        const NavigationState &state = navigation.state();
        // setView changes only the shown view; calendarViewHoraire keeps its default, WorkWeek.
        navigation.setView(CalendarView::Day);
        QCOMPARE(state.calendarView, CalendarView::Day);
        QCOMPARE(state.calendarViewHoraire, CalendarView::WorkWeek);
        navigation.setSection(2);
        navigation.showHoraire();
        // Returning to the schedule restores WorkWeek, not the Day view set with setView.
        QCOMPARE(state.calendarView, CalendarView::WorkWeek);
    }

    // One row per SectionList. Each expected list gives the five fields in the order in the column
    // comment. ModeleHoraire and Depense write none of those five fields.
    void searches_data()
    {
        QTest::addColumn<SectionList>("list");
        QTest::addColumn<QStringList>("expected"); // client, race, soins, attente, recu
        QTest::newRow("clients") << SectionList::Clients << QStringList{"Côté", "", "", "", ""};
        QTest::newRow("breeds") << SectionList::Races << QStringList{"", "Côté", "", "", ""};
        QTest::newRow("services") << SectionList::Soins << QStringList{"", "", "Côté", "", ""};
        QTest::newRow("waiting list") << SectionList::Attente << QStringList{"", "", "", "Côté", ""};
        QTest::newRow("receipts") << SectionList::Recu << QStringList{"", "", "", "", "Côté"};
        QTest::newRow("templates keep theirs in their field")
            << SectionList::ModeleHoraire << QStringList{"", "", "", "", ""};
        QTest::newRow("expenses keep theirs in their field")
            << SectionList::Depense << QStringList{"", "", "", "", ""};
    }

    void searches()
    {
        QFETCH(SectionList, list);
        QFETCH(QStringList, expected);
        Navigation navigation;
        const NavigationState &state = navigation.state();
        navigation.setSearch(list, QStringLiteral("Côté"));
        // The fields are gathered in the fixed order so one comparison covers all five.
        QCOMPARE((QStringList{state.searchClient, state.searchRace, state.searchSoins, state.searchAttente,
                              state.searchRecu}),
                 expected);
    }

    void selectsTheDate()
    {
        Navigation navigation;
        const NavigationState &state = navigation.state();
        const QDateTime when(QDate(2024, 3, 15), QTime(14, 45));
        navigation.selectDate(when);
        // An exact comparison: the date is stored as given, not rounded to a slot or a day.
        QCOMPARE(state.dateSelected, when);
    }
};

BRINDEL_TEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
