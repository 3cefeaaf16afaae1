/*
 * Table-driven tests of CalendarDates and CalendarController. CalendarDates turns a view, display
 * date, hidden weekdays and timeline length into the dates shown, steps a display date by one
 * view, formats dates with a pattern and builds titles. Each *_data slot fills rows that the Qt
 * test runner hands, one at a time, to the slot of the same name through QFETCH. Weeks start on
 * Sunday. Expected strings are French, so the format and title rows pass only where CalendarDates
 * writes French names.
 */
#include "platform/calendar/calendarcontroller.h"
#include "platform/calendar/calendardates.h"
#include "support/testenv.h"

#include <QSignalSpy>
#include <QtTest>

// Lets CalendarView go into QTest columns and QFETCH, which carry values as QVariant.
Q_DECLARE_METATYPE(CalendarView)

class TestCalendarDates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void visibleDates_data()
    {
        QTest::addColumn<CalendarView>("view");
        QTest::addColumn<QDate>("display");
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<int>("timelineDays");
        QTest::addColumn<int>("count");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");

        // 13 March 2024 is a Wednesday, so the rows anchored on it expect the week of Sunday 10 to
        // Saturday 16 March.
        const QDate wed(2024, 3, 13);
        QTest::newRow("day is the date") << CalendarView::Day << wed << QList<int>() << 1 << 1 << wed << wed;
        QTest::newRow("week: a Wednesday gives Sunday to Saturday")
            << CalendarView::Week << wed << QList<int>() << 1 << 7 << QDate(2024, 3, 10) << QDate(2024, 3, 16);
        QTest::newRow("week from its Sunday") << CalendarView::Week << QDate(2024, 3, 10) << QList<int>() << 1 << 7
                                              << QDate(2024, 3, 10) << QDate(2024, 3, 16);
        QTest::newRow("week from its Saturday") << CalendarView::Week << QDate(2024, 3, 16) << QList<int>() << 1 << 7
                                                << QDate(2024, 3, 10) << QDate(2024, 3, 16);
        // Hidden days use QDate::dayOfWeek numbers, 1 for Monday to 7 for Sunday, so {6, 7} drops
        // Saturday 16 and Sunday 10 and leaves Monday 11 to Friday 15.
        QTest::newRow("work week without Saturday and Sunday")
            << CalendarView::WorkWeek << wed << QList<int>{6, 7} << 1 << 5 << QDate(2024, 3, 11) << QDate(2024, 3, 15);
        // Hidden days apply only to WorkWeek; Week still shows all seven.
        QTest::newRow("hidden days leave the week view alone")
            << CalendarView::Week << wed << QList<int>{6, 7} << 1 << 7 << QDate(2024, 3, 10) << QDate(2024, 3, 16);
        // Hiding only Monday 11 leaves six days, still running from Sunday 10 to Saturday 16.
        QTest::newRow("work week with only Monday hidden")
            << CalendarView::WorkWeek << wed << QList<int>{1} << 1 << 6 << QDate(2024, 3, 10) << QDate(2024, 3, 16);
        // Hiding all seven days would leave nothing to show, so the full week comes back instead.
        QTest::newRow("every day hidden shows the week")
            << CalendarView::WorkWeek << wed << QList<int>{1, 2, 3, 4, 5, 6, 7} << 1 << 7 << QDate(2024, 3, 10)
            << QDate(2024, 3, 16);
        // 1 March 2024 is a Friday, so the grid starts on Sunday 25 February, and 42 days (six
        // rows of seven) end on Saturday 6 April.
        QTest::newRow("month: 42 days from the Sunday before the 1st")
            << CalendarView::Month << wed << QList<int>() << 1 << 42 << QDate(2024, 2, 25) << QDate(2024, 4, 6);
        // 1 September 2024 is itself a Sunday, so the grid starts on it rather than a week
        // earlier: 1 + 41 days runs to 12 October.
        QTest::newRow("month starting on a Sunday") << CalendarView::Month << QDate(2024, 9, 20) << QList<int>() << 1
                                                    << 42 << QDate(2024, 9, 1) << QDate(2024, 10, 12);
        // The timeline starts at the display date itself, not at a week start, and covers
        // timelineDays days: 13 to 15 March.
        QTest::newRow("timeline of three days") << CalendarView::TimelineDay << wed << QList<int>() << 3 << 3 << wed
                                                << QDate(2024, 3, 15);
    }

    void visibleDates()
    {
        QFETCH(CalendarView, view);
        QFETCH(QDate, display);
        QFETCH(QList<int>, hidden);
        QFETCH(int, timelineDays);
        QFETCH(int, count);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        const QList<QDate> dates = CalendarDates::visibleDates(view, display, hidden, timelineDays);
        QCOMPARE(dates.size(), count);
        QCOMPARE(dates.first(), first);
        QCOMPARE(dates.last(), last);
        // Strictly increasing dates also rule out duplicates.
        for (qsizetype i = 1; i < dates.size(); ++i)
            QVERIFY(dates.at(i - 1) < dates.at(i));
        // In WorkWeek, no shown date may fall on a hidden weekday unless all seven are hidden and
        // the whole week comes back.
        for (const QDate &d : dates)
            QVERIFY(view != CalendarView::WorkWeek || !hidden.contains(d.dayOfWeek()) || hidden.size() == 7);
    }

    void steps_data()
    {
        QTest::addColumn<CalendarView>("view");
        QTest::addColumn<QDate>("display");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QDate>("expected");
        // 2024 is a leap year, so one day forward from 29 February lands on 1 March.
        QTest::newRow("day forward") << CalendarView::Day << QDate(2024, 2, 29) << 1 << QDate(2024, 3, 1);
        QTest::newRow("week back") << CalendarView::Week << QDate(2024, 3, 13) << -1 << QDate(2024, 3, 6);
        QTest::newRow("work week forward") << CalendarView::WorkWeek << QDate(2024, 3, 13) << 1 << QDate(2024, 3, 20);
        // One month forward from 31 January clamps to the last day of February, 29 in 2024, rather
        // than spilling into March.
        QTest::newRow("month forward from the 31st") << CalendarView::Month << QDate(2024, 1, 31) << 1
                                                     << QDate(2024, 2, 29);
        QTest::newRow("month back over the year") << CalendarView::Month << QDate(2024, 1, 15) << -1
                                                  << QDate(2023, 12, 15);
        // The timeline steps by its own length, the 3 passed to step below: 13 + 3 = 16.
        QTest::newRow("timeline by its three days") << CalendarView::TimelineDay << QDate(2024, 3, 13) << 1
                                                    << QDate(2024, 3, 16);
    }

    void steps()
    {
        QFETCH(CalendarView, view);
        QFETCH(QDate, display);
        QFETCH(int, direction);
        QFETCH(QDate, expected);
        QCOMPARE(CalendarDates::step(view, display, direction, 3), expected);
    }

    // Forward in Month view keeps the day, moving 13 March to 13 April. 1 April 2024 is a Monday,
    // so that grid starts on Sunday 31 March.
    void monthForwardGives42Dates()
    {
        CalendarController controller;
        controller.setView(CalendarView::Month);
        controller.setDisplayDate(at(2024, 3, 13));
        controller.forward();
        QCOMPARE(controller.displayDate(), at(2024, 4, 13));
        const QList<QDate> dates =
            CalendarDates::visibleDates(CalendarView::Month, controller.displayDate().date(), {}, 1);
        QCOMPARE(dates.size(), 42);
        QCOMPARE(dates.first(), QDate(2024, 3, 31));
    }

    void formats_data()
    {
        // EE and EEE give the short weekday name, EEEE the full name, d and dd the day without or
        // with a leading zero, and MMM the short month; quoted text is copied as it stands.
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        const QDate sun(2024, 3, 10);
        QTest::newRow("EEE Sunday") << sun << "EEE" << "dim.";
        QTest::newRow("EE Saturday") << QDate(2024, 3, 16) << "EE" << "sam.";
        QTest::newRow("EEE Wednesday") << QDate(2024, 3, 13) << "EEE" << "mer.";
        QTest::newRow("EEEE Friday") << QDate(2024, 3, 15) << "EEEE" << "vendredi";
        QTest::newRow("d") << sun << "d" << "10";
        QTest::newRow("dd of the 5th") << QDate(2024, 3, 5) << "dd" << "05";
        QTest::newRow("d MMM yyyy") << QDate(2024, 2, 5) << "d MMM yyyy" << "5 févr. 2024";
        QTest::newRow("quoted text") << sun << "'le' d" << "le 10";
    }

    void formats()
    {
        QFETCH(QDate, date);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(CalendarDates::format(date, pattern), expected);
    }

    void titles_data()
    {
        QTest::addColumn<CalendarView>("view");
        QTest::addColumn<QDate>("display");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("expected");
        QTest::newRow("week in one month") << CalendarView::Week << QDate(2024, 3, 13) << 1 << "mars 2024";
        // The week of Sunday 31 March runs to 6 April, so the title names both months joined by an
        // en dash, followed by one shared year.
        QTest::newRow("week over two months") << CalendarView::Week << QDate(2024, 3, 31) << 1 << "mars – avril 2024";
        QTest::newRow("month") << CalendarView::Month << QDate(2024, 3, 13) << 1 << "mars 2024";
        QTest::newRow("timeline of one day") << CalendarView::TimelineDay << QDate(2024, 3, 13) << 1
                                             << "13 mars 2024";
        // A three-day timeline from 13 March ends on 15 March, so the range shares one month and
        // year.
        QTest::newRow("timeline of three days") << CalendarView::TimelineDay << QDate(2024, 3, 13) << 3
                                                << "13 – 15 mars 2024";
    }

    void titles()
    {
        QFETCH(CalendarView, view);
        QFETCH(QDate, display);
        QFETCH(int, days);
        QFETCH(QString, expected);
        // The title is built from the visible dates as well as the display date, so these rows
        // also depend on visibleDates.
        QCOMPARE(CalendarDates::title(view, CalendarDates::visibleDates(view, display, {}, days), display), expected);
    }

    // A second set with an equal value emits nothing, so each spy counts only the first set.
    void controllerEmitsOnlyOnChange()
    {
        CalendarController c;
        QSignalSpy views(&c, &CalendarController::viewChanged);
        QSignalSpy dates(&c, &CalendarController::displayDateChanged);
        QSignalSpy selected(&c, &CalendarController::selectedDateChanged);
        c.setView(CalendarView::Day);
        c.setView(CalendarView::Day);
        c.setDisplayDate(at(2024, 3, 13, 9));
        c.setDisplayDate(at(2024, 3, 13, 9));
        c.setSelectedDate(at(2024, 3, 13, 9, 30));
        c.setSelectedDate(at(2024, 3, 13, 9, 30));
        QCOMPARE(views.count(), 1);
        QCOMPARE(dates.count(), 1);
        QCOMPARE(selected.count(), 1);
        // Backward in Day view moves back one day, keeps the time of day and emits
        // displayDateChanged again.
        c.backward();
        QCOMPARE(c.displayDate(), at(2024, 3, 12, 9));
        QCOMPARE(dates.count(), 2);
    }

    void sameTimeSlot_data()
    {
        QTest::addColumn<QDateTime>("a");
        QTest::addColumn<QDateTime>("b");
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("same");
        // Slot is a length in minutes. Two times match when they fall in the same slot-sized block
        // of the same day: 9:30 and 9:59 share 9:30–10:00, while 9:29 and 9:30 sit on either side
        // of a boundary. A null QDateTime on either side never matches.
        QTest::newRow("same minute") << at(2024, 3, 13, 9, 30) << at(2024, 3, 13, 9, 30).addSecs(20) << 1 << true;
        QTest::newRow("next minute") << at(2024, 3, 13, 9, 30) << at(2024, 3, 13, 9, 31) << 1 << false;
        QTest::newRow("same half hour") << at(2024, 3, 13, 9, 30) << at(2024, 3, 13, 9, 59) << 30 << true;
        QTest::newRow("other half hour") << at(2024, 3, 13, 9, 29) << at(2024, 3, 13, 9, 30) << 30 << false;
        QTest::newRow("other day") << at(2024, 3, 13, 9, 30) << at(2024, 3, 14, 9, 30) << 30 << false;
        QTest::newRow("one missing") << at(2024, 3, 13, 9, 30) << QDateTime() << 30 << false;
    }

    void sameTimeSlot()
    {
        QFETCH(QDateTime, a);
        QFETCH(QDateTime, b);
        QFETCH(int, slot);
        QFETCH(bool, same);
        QCOMPARE(CalendarController::isSameTimeSlot(a, b, slot), same);
    }

private:
    // Hour and minute default to midnight, so rows that need only a date stay short.
    static QDateTime at(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }
};

BRINDEL_TEST_MAIN(TestCalendarDates)
#include "tst_calendardates.moc"
