/*
 * Checks alignGroomerCalendars, which takes the list of calendar controllers, the one that
 * changed, and 30. Every other controller whose display date differs takes the changed one's
 * display date. It also takes its selected date, unless its own selected date already falls in the
 * same 30-minute slot: 14:05 and 14:20 both lie in 14:00–14:30. A controller that already shows
 * the same display date is left untouched and emits nothing.
 */
#include "mainscreen/calendaralign.h"

#include "support/testenv.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Parses ISO text; input that is not valid ISO text gives an invalid QDateTime.
QDateTime at(const char *text) { return QDateTime::fromString(QLatin1String(text), Qt::ISODate); }

} // namespace

class TestCalendarAlign : public QObject
{
    Q_OBJECT

private slots:
    void columnsFollowTheChangedOne();
    void sameDisplayDateLeftAlone();
    void selectedDateInTheSameSlotKept();
};

void TestCalendarAlign::columnsFollowTheChangedOne()
{
    CalendarController a, b, c;
    for (CalendarController *x : {&a, &b, &c}) {
        x->setDisplayDate(at("2024-03-10T00:00:00"));
        x->setSelectedDate(at("2024-03-12T09:00:00"));
    }
    b.setDisplayDate(at("2024-03-17T00:00:00"));
    b.setSelectedDate(at("2024-03-18T14:00:00"));

    // The changed controller is in the list too; only a and c are checked.
    alignGroomerCalendars({&a, &b, &c}, b, 30);
    for (CalendarController *x : {&a, &c}) {
        QCOMPARE(x->displayDate(), at("2024-03-17T00:00:00"));
        QCOMPARE(x->selectedDate(), at("2024-03-18T14:00:00"));
    }
}

void TestCalendarAlign::sameDisplayDateLeftAlone()
{
    CalendarController a, b;
    a.setDisplayDate(at("2024-03-17T00:00:00"));
    a.setSelectedDate(at("2024-03-12T09:00:00"));
    b.setDisplayDate(at("2024-03-17T00:00:00"));
    b.setSelectedDate(at("2024-03-18T14:00:00"));
    // The spy shows that selectedDate is not even set again when the display dates already match.
    QSignalSpy spy(&a, &CalendarController::selectedDateChanged);

    alignGroomerCalendars({&a, &b}, b, 30);
    QCOMPARE(a.selectedDate(), at("2024-03-12T09:00:00"));
    QCOMPARE(spy.count(), 0);
}

void TestCalendarAlign::selectedDateInTheSameSlotKept()
{
    CalendarController a, b;
    a.setDisplayDate(at("2024-03-10T00:00:00"));
    a.setSelectedDate(at("2024-03-18T14:05:00"));
    b.setDisplayDate(at("2024-03-17T00:00:00"));
    b.setSelectedDate(at("2024-03-18T14:20:00"));

    alignGroomerCalendars({&a, &b}, b, 30);
    QCOMPARE(a.displayDate(), at("2024-03-17T00:00:00"));
    // Only the display date moved; the selected date kept 14:05.
    QCOMPARE(a.selectedDate(), at("2024-03-18T14:05:00"));
}

BRINDEL_TEST_MAIN(TestCalendarAlign)
#include "tst_calendaralign.moc"
