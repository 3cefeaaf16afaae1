/*
 * Tests that the main screen shows the right calendar form for the groomer choice and the section,
 * with the right settings, and that each form reports back to the model. Each slot opens the
 * screen with the fixture's open(), either on the default groomer or on "Tous". It then checks the
 * single week calendar, the row of per-groomer columns, or the boarding timeline reached through
 * section 4. Reports are read from calendar(), whose visibleDates, dateDebutCharge and
 * idToiletteurCellule change when a calendar moves or is tapped.
 */
#include "support/mainscreenfixture.h"
#include "support/fakewebservice.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "app/appwindow.h"
#include "mainscreen/maincalendar.h"
#include "model/calendarCaseHoraireDataSource.h"
#include "platform/calendar/calendarwidget.h"
#include "platform/preferencestore.h"
#include "util/utils.h"

#include <QLabel>
#include <QtTest>

namespace {

// A point inside the day columns, clear of the headers and the time ruler.
QPoint inTheDays(CalendarWidget *calendar)
{
    // Fractions scale with the widget: a 900 by 600 calendar gives (600, 400). The tap test checks
    // that this spot really is a time cell before clicking it.
    return QPoint(calendar->width() * 2 / 3, calendar->height() * 2 / 3);
}

} // namespace

// The calendars of the main screen: which form shows, with what settings,
// and where their reports go.
class TestMainCalendarForms : public QObject, public MainScreenFixture
{
    Q_OBJECT

private slots:
    // Runs before each slot, so every test talks to a fresh fake service; cleanup closes the
    // screen, so the next open() builds it again.
    void init() { startFakeService(); }
    void cleanup() { closeScreen(); }

    void oneGroomerShowsTheSingleCalendar()
    {
        open();
        // With no groomer named, open() leaves groomer 12 selected, and the single calendar is
        // driven by the model's own calendarController, compared by pointer.
        QCOMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("12"));
        CalendarWidget *single = main->calendarArea()->singleCalendar();
        QVERIFY(single->isVisible());
        QVERIFY(!main->findChild<QWidget *>(QStringLiteral("groomerCalendars"))->isVisible());
        QCOMPARE(single->controller(), calendar().calendarController);
        QCOMPARE(single->view(), CalendarView::Week);
        const CalendarSettings &s = single->settings();
        // The salon's hours, the scale, and sizes from F = 12.5 with cell height 25.
        QCOMPARE(s.timeSlot.firstHour, 8.0);
        QCOMPARE(s.timeSlot.lastHour, 18.0);
        QCOMPARE(s.timeSlot.slotMinutes, 15);
        // Each expected size is a multiple of F = 12.5: 31.25 is 2.5 F, 25 is 2 F, 62.5 is 5 F and
        // 50 is 4 F.
        QCOMPARE(s.timeSlot.slotHeight, 31.25);
        QCOMPARE(s.header.height, 25.0);
        QCOMPARE(s.viewHeader.height, 62.5);
        QCOMPARE(s.timeSlot.timeRulerSize, 50.0);
        QVERIFY(s.allowEntryResize);
        // The week shown holds today.
        QVERIFY(single->visibleDates().contains(QDate::currentDate()));
    }

    void theViewChangeReachesTheScreen()
    {
        open();
        CalendarWidget *single = main->calendarArea()->singleCalendar();
        // The first view report comes in later, so visibleDates stays empty until then; once it
        // comes, the load start dateDebutCharge matches the first day shown.
        QTRY_VERIFY(calendar().visibleDates.has_value());
        const QList<QDate> shown = single->visibleDates();
        QCOMPARE(calendar().visibleDates->first().date(), shown.first());
        QCOMPARE(calendar().visibleDates->last().date(), shown.last());
        QCOMPARE(calendar().dateDebutCharge.date(), shown.first());

        // In Week view one step forward is seven days, so both the reported first date and the
        // load start move by addDays(7).
        calendar().calendarController->forward();
        QTRY_COMPARE(calendar().visibleDates->first().date(), shown.first().addDays(7));
        QCOMPARE(calendar().dateDebutCharge.date(), shown.first().addDays(7));
    }

    void tousShowsOneColumnPerGroomer()
    {
        open(QStringLiteral("Tous"));
        // "Tous" selects id 1001, hides the single calendar, and binds column i to
        // listCalendarController[i], matched by index.
        QTRY_COMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("1001"));
        QVERIFY(!main->calendarArea()->singleCalendar()->isVisible());
        const QList<CalendarWidget *> columns = main->calendarArea()->groomerCalendars();
        QCOMPARE(columns.size(), 3);
        QStringList names;
        for (int i = 0; i < 3; ++i) {
            QWidget *column = main->findChild<QWidget *>(QStringLiteral("groomerColumn%1").arg(i));
            QVERIFY(column && column->isVisible());
            names << column->findChild<QLabel *>(QStringLiteral("groomerName"))->text();
            QCOMPARE(columns[i]->controller(), calendar().listCalendarController[i]);
            const CalendarSettings &s = columns[i]->settings();
            // Unlike the single calendar (31.25 and 62.5, resizable), the columns get slotHeight
            // -1.0, a 50 high view header and no entry resizing, but keep the same hours.
            QCOMPARE(s.timeSlot.slotHeight, -1.0);
            QCOMPARE(s.viewHeader.height, 50.0);
            QCOMPARE(s.timeSlot.firstHour, 8.0);
            QCOMPARE(s.timeSlot.lastHour, 18.0);
            QVERIFY(!s.allowEntryResize);
        }
        QCOMPARE(names, (QStringList{"Émilie", "Mathieu", "Chloé"}));
        // Side by side, equal shares.
        QVERIFY(columns[0]->mapTo(window, QPoint()).x() < columns[1]->mapTo(window, QPoint()).x());
        QVERIFY(columns[1]->mapTo(window, QPoint()).x() < columns[2]->mapTo(window, QPoint()).x());
        // The 2 pixel tolerance allows for a row width that does not split evenly into three.
        QVERIFY(qAbs(columns[0]->width() - columns[2]->width()) <= 2);
        QCOMPARE(columns[0]->visibleDates(), columns[2]->visibleDates());
    }

    void aGroomerLeftOutOfTousTakesNoRoom()
    {
        open(QStringLiteral("Tous"));
        QTRY_COMPARE(main->calendarArea()->groomerCalendars().size(), 3);
        // Laid out first: three shares of the row.
        const QWidget *row = main->findChild<QWidget *>(QStringLiteral("groomerCalendars"));
        // Waits for layout to finish: three column widths within 6 pixels of the row, e.g.
        // 300-wide columns in a 902-wide row give |900 - 902| = 2. Only then is the width taken as
        // the baseline.
        QTRY_VERIFY(qAbs(main->calendarArea()->groomerCalendars()[0]->width() * 3 - row->width()) <= 6);
        const int before = main->calendarArea()->groomerCalendars()[0]->width();
        QStringList shown = main->mainSession().groomers().setToiletteurAffiche;
        shown.removeAll(QStringLiteral("Mathieu"));
        // Mathieu is the middle name in the order checked above, so dropping him from the
        // displayed list and redrawing must hide groomerColumn1 and widen the columns left.
        main->mainSession().setToiletteurAffiche(shown);
        main->redraw();
        QVERIFY(!main->findChild<QWidget *>(QStringLiteral("groomerColumn1"))->isVisible());
        QTRY_VERIFY(main->calendarArea()->groomerCalendars()[0]->width() > before);
    }

    void columnsFollowTheColumnThatMoved()
    {
        // open() waits until every column has reported its first dates: a
        // first report still queued would pull the moved column back.
        open(QStringLiteral("Tous"));
        QTRY_COMPARE(main->calendarArea()->groomerCalendars().size(), 3);
        // Checked before moving, so no first report still queued competes with the forward step on
        // controller 1.
        QVERIFY(calendarsSettled());
        const QList<QDate> before = main->calendarArea()->groomerCalendars()[0]->visibleDates();
        // Only the middle column's controller moves. All three columns and the model's reported
        // dates must follow it by seven days.
        calendar().listCalendarController[1]->forward();
        for (CalendarWidget *c : main->calendarArea()->groomerCalendars())
            QTRY_COMPARE(c->visibleDates().first(), before.first().addDays(7));
        QTRY_COMPARE(calendar().visibleDates->first().date(), before.first().addDays(7));
        QTRY_VERIFY(calendarsSettled());
    }

    void tapsTellWhichGroomer()
    {
        open();
        CalendarWidget *single = main->calendarArea()->singleCalendar();
        QCOMPARE(single->detailsAt(inTheDays(single)).target, CalendarTarget::TimeCell);
        // pressCell("1") seeds idToiletteurCellule with "1", so the checks below prove each tap
        // replaced it: 12 from the single calendar, then 13 from Chloé's column.
        main->calendarModel().pressCell(QStringLiteral("1"));
        QTest::mouseClick(single, Qt::LeftButton, {}, inTheDays(single));
        QTRY_COMPARE(calendar().idToiletteurCellule, QStringLiteral("12"));
        QCOMPARE(main->navigation().state().dateSelected, single->detailsAt(inTheDays(single)).dateTime);

        main->calendarModel().onSelectToiletteuse(QStringLiteral("Tous"));
        QTRY_COMPARE(main->calendarArea()->groomerCalendars().size(), 3);
        CalendarWidget *chloe = main->calendarArea()->groomerCalendars()[2];
        QTRY_VERIFY(chloe->isVisible());
        QTest::mouseClick(chloe, Qt::LeftButton, {}, inTheDays(chloe));
        QTRY_COMPARE(calendar().idToiletteurCellule, QStringLiteral("13"));
    }

    void boardingTimeline()
    {
        // Written before open() so the timeline reads them: 30 becomes slotMinutes 30, and 3
        // becomes numberOfDays 3 and three reported dates.
        PreferenceStore().setInteger(QStringLiteral("pensionCellEchelle"), 30);
        PreferenceStore().setInteger(QStringLiteral("pensionNbDays"), 3);
        // The boarding load stays unanswered through the test.
        fake->reply("getCaseHorairePension_V1.php", FakeAnswer::text("[]").late(60000));
        open();
        main->navigation().setSection(4);
        main->redraw();
        CalendarWidget *timeline = main->calendarArea()->pensionCalendar();
        QTRY_VERIFY(timeline->isVisible());
        QVERIFY(!main->calendarArea()->singleCalendar()->isVisible());
        QCOMPARE(timeline->view(), CalendarView::TimelineDay);
        QCOMPARE(timeline->controller(), calendar().calendarController);
        const CalendarSettings &s = timeline->settings();
        QCOMPARE(s.timeSlot.slotMinutes, 30);
        QCOMPARE(s.timeSlot.timeFormat, QStringLiteral("HH:mm"));
        QCOMPARE(s.timeSlot.numberOfDays, 3);
        QCOMPARE(s.timeSlot.timelineSlotWidth, -1.0);
        // Its view change goes to the boarding reload.
        QTRY_COMPARE(calendar().visibleDates->visibleDates.size(), 3);
        QCOMPARE(calendar().visibleDates->first().date(), timeline->visibleDates().first());

        // With no boarding load yet there are no rows: a tap reaches nobody.
        main->calendarModel().pressCell(QStringLiteral("1"));
        QTest::mouseClick(timeline, Qt::LeftButton, {}, inTheDays(timeline));
        // No change is expected, so there is nothing for QTRY to wait on. After 50 ms,
        // idToiletteurCellule must still hold the "1" from pressCell.
        QTest::qWait(50);
        QCOMPARE(calendar().idToiletteurCellule, QStringLiteral("1"));

        // Back to the calendar: the day calendar is as it was.
        main->navigation().setSection(0);
        main->redraw();
        QTRY_VERIFY(main->calendarArea()->singleCalendar()->isVisible());
        QCOMPARE(main->calendarArea()->singleCalendar()->view(), CalendarView::Week);
        // The timeline shares calendarController (see the check above), so after returning to
        // section 0 that controller must be back in Week view as well as the widget.
        QCOMPARE(calendar().calendarController->view(), CalendarView::Week);
    }

    void boardingRowsPassTheirGroomer()
    {
        open();
        // The data source gets no entries and exactly one resource row, id 21, so any row the scan
        // below finds belongs to that id.
        static const QList<CalendarCaseHorairePtr> none;
        auto *source = new CalendarCaseHoraireDataSource(
            none, {{QStringLiteral("21"), QStringLiteral("Chenil"), QColor(0x23, 0x5F, 0x21)}}, main);
        main->calendarModel().setPensionDataSourceForTest(source);
        main->navigation().setSection(4);
        main->redraw();
        CalendarWidget *timeline = main->calendarArea()->pensionCalendar();
        QTRY_VERIFY(timeline->isVisible());
        QPoint row;
        // Scans down the middle in 5 pixel steps until detailsAt reports a resource, so the test
        // does not depend on the row's height; the loop stops at the first hit.
        for (int y = 0; y < timeline->height() && row.isNull(); y += 5) {
            const QPoint at(timeline->width() / 2, y);
            if (timeline->detailsAt(at).resource)
                row = at;
        }
        QVERIFY(!row.isNull());
        QTest::mouseClick(timeline, Qt::LeftButton, {}, row);
        QTRY_COMPARE(calendar().idToiletteurCellule, QStringLiteral("21"));
    }
};

// The class is declared in this source file, so its moc output is included just below for Q_OBJECT
// to build.
BRINDEL_TEST_MAIN(TestMainCalendarForms)
#include "tst_maincalendarforms.moc"
