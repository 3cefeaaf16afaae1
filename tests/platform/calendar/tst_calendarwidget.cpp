/*
 * Tests CalendarWidget by building a Calendar fixture. The fixture holds the entries and resources
 * that a TestSource reads, and shows the widget on the week of 13 March 2024 at a fixed size. Each
 * test then drives the widget with QTest mouse events, context-menu events, setters and
 * controllers. It watches the widget's signals through QSignalSpy or connected lambdas, and reads
 * results back through entryRect, grabbed pixels or a FontRecordingDevice. Most click points and
 * expected rectangles are worked out from the fixed layout described above Calendar, so changing
 * the fixture's size or settings moves those numbers.
 */
#include "calendartestsource.h"
#include "platform/calendar/calendarwidget.h"
#include "support/fontrecorder.h"
#include "support/testenv.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QtTest>

// Lets CalendarView be used as a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(CalendarView)

namespace {
// Week of 10 March 2024 in a 750 × 580 widget: header 40, view header 60,
// ruler 50, seven columns 100 wide, 07:00 to 19:00 in 20-pixel half hours.
struct Calendar
{
    // The source is built from the addresses of these two lists, so tests may edit them directly;
    // the widget sees an edit once a notify call on the source reports it.
    QList<CalendarEntryPtr> entries;
    QList<CalendarResource> resources;
    // Declared after the lists it points at, because members are built in declaration order.
    TestSource source{&entries, &resources};
    // Declared last, so it is destroyed first, before the source and the lists it reads.
    CalendarWidget widget;

    // The steps run in order: settings, view, display date, data source, then size. Every test
    // that uses the fixture therefore starts on Wednesday 13 March 2024 at 10:00.
    explicit Calendar(CalendarView view = CalendarView::Week, QSize size = QSize(750, 580))
    {
        widget.setSettings(testSettings(-1));
        widget.setView(view);
        widget.setDisplayDate(at(2024, 3, 13, 10));
        widget.setDataSource(&source);
        widget.resize(size);
    }
    // The month view with an agenda 100 high under its grid.
    void withAgenda()
    {
        // Only showAgenda and agendaHeight are set here; every other month setting keeps its
        // default.
        CalendarMonthSettings ms;
        ms.showAgenda = true;
        ms.agendaHeight = 100;
        widget.setMonthSettings(ms);
    }
    // Takes ownership of e in a shared pointer and notifies the source. It returns the stored
    // pointer so that tests can compare it by identity with what taps and callbacks report.
    CalendarEntryPtr add(TestEntry *e)
    {
        entries.append(CalendarEntryPtr(e));
        source.notifyChanged();
        return entries.last();
    }
    // Waits until the window is exposed, so that geometry such as entryRect and grabs reflect a
    // laid-out widget.
    void show()
    {
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }
    // x is the 50-pixel ruler plus the column plus half a column, which is the middle of the day.
    // y is 100 plus the minutes after 07:00 scaled by 20/30. For example, cell(3, 9, 30): 150
    // minutes give 100 pixels, so the point is (400, 201). Integer division rounds down any minute
    // value that is not a multiple of 3.
    static QPoint cell(int column, int hour, int minute) // a point inside that slot, 1 px below its top
    {
        return QPoint(50 + column * 100 + 50, 100 + ((hour - 7) * 60 + minute) * 20 / 30 + 1);
    }
};

// Turns a report into plain dates. Any reported date-time that is not at midnight makes the result
// empty, so the size checks in the callers then fail.
QList<QDate> datesOf(const CalendarViewChangedDetails &d)
{
    QList<QDate> out;
    for (const QDateTime &dt : d.visibleDates) {
        // A single non-midnight time empties the whole result rather than dropping one date.
        if (dt.time() != QTime(0, 0))
            return {};
        out.append(dt.date());
    }
    return out;
}
} // namespace

class TestCalendarWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Registration is needed for QSignalSpy to store the details argument and for value<>() to
    // read it back.
    void initTestCase() { qRegisterMetaType<CalendarViewChangedDetails>(); }

    // The test hides weekdays 6 and 7 in every row. Week still reports 7 dates from Sunday 10
    // March, work week reports 5 from Monday 11 March, and month reports 42 (six weeks) from
    // Sunday 25 February.
    void reportsVisibleDatesOncePerChange_data()
    {
        QTest::addColumn<CalendarView>("view");
        QTest::addColumn<int>("count");
        QTest::addColumn<QDate>("first");
        QTest::newRow("week from a Wednesday") << CalendarView::Week << 7 << QDate(2024, 3, 10);
        QTest::newRow("work week without the weekend") << CalendarView::WorkWeek << 5 << QDate(2024, 3, 11);
        QTest::newRow("day") << CalendarView::Day << 1 << QDate(2024, 3, 13);
        QTest::newRow("month") << CalendarView::Month << 42 << QDate(2024, 2, 25);
        QTest::newRow("timeline") << CalendarView::TimelineDay << 1 << QDate(2024, 3, 13);
    }

    void reportsVisibleDatesOncePerChange()
    {
        QFETCH(CalendarView, view);
        QFETCH(int, count);
        QFETCH(QDate, first);
        Calendar c(view);
        // Applied before showing, so the first report already reflects it.
        c.widget.setHiddenWeekdays({6, 7});
        QSignalSpy spy(&c.widget, &CalendarWidget::viewChanged);
        // Nothing has been reported before the widget is shown.
        QVERIFY(c.widget.reportedDates().isEmpty());
        c.show();
        QTRY_COMPARE(spy.count(), 1);
        const auto details = spy.at(0).at(0).value<CalendarViewChangedDetails>();
        const QList<QDate> dates = datesOf(details);
        QCOMPARE(dates.size(), count);
        QCOMPARE(dates.first(), first);
        QCOMPARE(c.widget.reportedDates(), dates);

        // The same date, or another date of the same week, reports nothing.
        c.widget.setDisplayDate(at(2024, 3, 13, 10));
        // In the multi-day views, 14 March lies in the same range as 13 March, so the second
        // setter must not report either. The day and timeline views would move by a day, so they
        // only get the same date again.
        if (view == CalendarView::Week || view == CalendarView::WorkWeek || view == CalendarView::Month)
            c.widget.setDisplayDate(at(2024, 3, 14, 10));
        QTest::qWait(20);
        QCOMPARE(spy.count(), 1);

        // Until the queued report goes out, the widget shows what it has not reported.
        c.widget.forward();
        // Right after forward(), reportedDates still holds the last emitted list while
        // visibleDates has already moved on. The QTRY then spins the event loop until the queued
        // report is delivered.
        QCOMPARE(c.widget.reportedDates(), dates);
        QVERIFY(c.widget.visibleDates() != dates);
        QTRY_COMPARE(spy.count(), 2);
        // forward() moves to a later range, so its first date comes after the first one reported.
        QVERIFY(datesOf(spy.at(1).at(0).value<CalendarViewChangedDetails>()).first() > first);
        QCOMPARE(c.widget.reportedDates(), c.widget.visibleDates());
    }

    // Going forward from March shows April's grid. It runs from Sunday 31 March for 42 days, so
    // its last day is 31 March + 41 days = 11 May.
    void monthForwardReports42Dates()
    {
        Calendar c(CalendarView::Month);
        QSignalSpy spy(&c.widget, &CalendarWidget::viewChanged);
        c.show();
        QTRY_COMPARE(spy.count(), 1);
        c.widget.forward();
        QTRY_COMPARE(spy.count(), 2);
        const QList<QDate> dates = datesOf(spy.at(1).at(0).value<CalendarViewChangedDetails>());
        QCOMPARE(dates.size(), 42);
        QCOMPARE(dates.first(), QDate(2024, 3, 31));
        QCOMPARE(dates.last(), QDate(2024, 5, 11));
    }

    void reportIsQueuedAfterTheChange()
    {
        Calendar c;
        // The spy is created after show, and the wait followed by clear() drops any report caused
        // by showing.
        c.show();
        QSignalSpy spy(&c.widget, &CalendarWidget::viewChanged);
        QTest::qWait(20);
        spy.clear();
        c.widget.setView(CalendarView::Day);
        c.widget.setDisplayDate(at(2024, 3, 20));
        // Two setters in a row produce a single report carrying the final state, a day view of 20
        // March.
        QCOMPARE(spy.count(), 0); // not from inside the setter
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(datesOf(spy.at(0).at(0).value<CalendarViewChangedDetails>()), QList<QDate>{QDate(2024, 3, 20)});
    }

    // In the work week, hiding weekday 3 removes 13 March from the report. Switching to the week
    // view reports all 7 dates again even though that day is still hidden.
    void hidingAWeekdayReportsInWorkWeekOnly()
    {
        Calendar c(CalendarView::WorkWeek);
        QSignalSpy spy(&c.widget, &CalendarWidget::viewChanged);
        c.show();
        QTRY_COMPARE(spy.count(), 1);
        c.widget.setHiddenWeekdays({3});
        QTRY_COMPARE(spy.count(), 2);
        QVERIFY(!datesOf(spy.at(1).at(0).value<CalendarViewChangedDetails>()).contains(QDate(2024, 3, 13)));
        c.widget.setView(CalendarView::Week);
        QTRY_COMPARE(spy.count(), 3);
        QCOMPARE(datesOf(spy.at(2).at(0).value<CalendarViewChangedDetails>()).size(), 7);
    }

    // The day-header point has y 70, between the 40-pixel header and the grid at 100, in column 5
    // (Friday 15 March). The header-band point has y 20 and carries no date-time.
    void tapOnCells_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("target");
        QTest::addColumn<QDateTime>("dateTime");
        QTest::newRow("09:30 on Wednesday") << Calendar::cell(3, 9, 30) << int(CalendarTarget::TimeCell)
                                            << at(2024, 3, 13, 9, 30);
        QTest::newRow("07:00 on Sunday") << Calendar::cell(0, 7, 0) << int(CalendarTarget::TimeCell)
                                         << at(2024, 3, 10, 7, 0);
        QTest::newRow("18:30 on Saturday") << Calendar::cell(6, 18, 30) << int(CalendarTarget::TimeCell)
                                           << at(2024, 3, 16, 18, 30);
        QTest::newRow("Friday's day header gives 00:00") << QPoint(50 + 5 * 100 + 30, 70)
                                                         << int(CalendarTarget::DayHeader) << at(2024, 3, 15);
        QTest::newRow("header band") << QPoint(400, 20) << int(CalendarTarget::Header) << QDateTime();
    }

    void tapOnCells()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, target);
        QFETCH(QDateTime, dateTime);
        Calendar c;
        c.show();
        QStringList order;
        CalendarTapDetails got;
        QPoint down;
        // pointerDown must come before tapped, and it carries the press position in global
        // coordinates.
        connect(&c.widget, &CalendarWidget::pointerDown, this, [&](const QPoint &p) {
            order << "down";
            down = p;
        });
        connect(&c.widget, &CalendarWidget::tapped, this, [&](const CalendarTapDetails &d) {
            order << "tap";
            got = d;
        });
        QTest::mouseClick(&c.widget, Qt::LeftButton, {}, pos);
        QCOMPARE(order, (QStringList{"down", "tap"}));
        QCOMPARE(down, c.widget.mapToGlobal(pos));
        QCOMPARE(int(got.target), target);
        QCOMPARE(got.dateTime, dateTime);
        QVERIFY(got.entries.isEmpty());
        QVERIFY(!got.resource);
        // Only a tap on a time cell is checked to move the selection to the tapped date-time.
        if (got.target == CalendarTarget::TimeCell)
            QCOMPARE(c.widget.selectedDate(), dateTime);
    }

    void overlappingEntriesReportedInStableOrder()
    {
        Calendar c;
        // Added first, so entryRect(0) is "late" and entryRect(1) is "early". Even so, the
        // earlier-starting entry takes the left lane.
        const CalendarEntryPtr late = c.add(new TestEntry("late", at(2024, 3, 13, 9, 30), at(2024, 3, 13, 11)));
        const CalendarEntryPtr early = c.add(new TestEntry("early", at(2024, 3, 13, 9), at(2024, 3, 13, 10)));
        c.show();
        QList<CalendarTapDetails> taps;
        connect(&c.widget, &CalendarWidget::tapped, this, [&](const CalendarTapDetails &d) { taps << d; });
        const QRectF left = c.widget.entryRect(1);
        const QRectF right = c.widget.entryRect(0);
        QVERIFY(left.right() < right.left());
        // The middle of the left rectangle is the middle of 09:00–10:00, so the tap reports 09:30.
        QTest::mouseClick(&c.widget, Qt::LeftButton, {}, left.center().toPoint());
        // Clicks 25 pixels below the top of the right (late) entry. The lists expected below show
        // the tapped entry first, followed by the other one it overlaps.
        QTest::mouseClick(&c.widget, Qt::LeftButton, {}, QPoint(int(right.center().x()), int(right.top()) + 25));
        QCOMPARE(taps.size(), 2);
        QCOMPARE(taps.at(0).target, CalendarTarget::Entry);
        QCOMPARE(taps.at(0).entries, (QList<CalendarEntryPtr>{early, late}));
        QCOMPARE(taps.at(0).dateTime, at(2024, 3, 13, 9, 30));
        QCOMPARE(taps.at(1).entries, (QList<CalendarEntryPtr>{late, early}));
    }

    void builderAndCallbacksGetTheVeryEntries()
    {
        Calendar c;
        const CalendarEntryPtr entry = c.add(new TestEntry("Bella", at(2024, 3, 12, 9), at(2024, 3, 12, 10)));
        QList<CalendarEntry *> built;
        QList<QRectF> rects;
        // The builder replaces the widget's own entry drawing. It is handed the same object the
        // source holds and the rectangle that entryRect reports.
        c.widget.setEntryBuilder([&](QPainter &p, const QRectF &r, const CalendarEntryPtr &e) {
            built << e.get();
            rects << r;
            p.fillRect(r, Qt::magenta);
        });
        c.show();
        QTRY_VERIFY(!built.isEmpty());
        QCOMPARE(built.first(), entry.get());
        QCOMPARE(rects.first(), c.widget.entryRect(0));
        CalendarTapDetails tap, hold;
        connect(&c.widget, &CalendarWidget::tapped, this, [&](const CalendarTapDetails &d) { tap = d; });
        connect(&c.widget, &CalendarWidget::longPressed, this, [&](const CalendarTapDetails &d) { hold = d; });
        const QPoint inside = c.widget.entryRect(0).center().toPoint();
        QTest::mouseClick(&c.widget, Qt::LeftButton, {}, inside);
        QCOMPARE(tap.firstEntry().get(), entry.get());
        QCOMPARE(tap.firstEntry(), entry);
        // A context-menu event on an entry is reported as longPressed with the Entry target and
        // the same entry.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, inside, c.widget.mapToGlobal(inside));
        QApplication::sendEvent(&c.widget, &menu);
        QCOMPARE(hold.target, CalendarTarget::Entry);
        QCOMPARE(hold.firstEntry().get(), entry.get());
    }

    void pressAndHoldIsALongPress()
    {
        Calendar c;
        c.show();
        QSignalSpy taps(&c.widget, &CalendarWidget::tapped);
        QSignalSpy holds(&c.widget, &CalendarWidget::longPressed);
        QSignalSpy downs(&c.widget, &CalendarWidget::pointerDown);
        // cell(2, 14, 0) is Tuesday 12 March at 14:00. A press alone emits pointerDown at once and
        // longPressed only after the hold time, which may take up to 5 seconds here.
        QTest::mousePress(&c.widget, Qt::LeftButton, {}, Calendar::cell(2, 14, 0));
        QCOMPARE(downs.count(), 1);
        QCOMPARE(holds.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(holds.count(), 1, 5000);
        // Releasing after the long press emits no tap.
        QTest::mouseRelease(&c.widget, Qt::LeftButton, {}, Calendar::cell(2, 14, 0));
        QCOMPARE(taps.count(), 0);
        const auto d = holds.at(0).at(0).value<CalendarTapDetails>();
        QCOMPARE(d.target, CalendarTarget::TimeCell);
        QCOMPARE(d.dateTime, at(2024, 3, 12, 14));
    }

    void rightButtonIsALongPress()
    {
        Calendar c;
        c.show();
        QStringList order;
        connect(&c.widget, &CalendarWidget::pointerDown, this, [&] { order << "down"; });
        connect(&c.widget, &CalendarWidget::longPressed, this, [&] { order << "long"; });
        connect(&c.widget, &CalendarWidget::tapped, this, [&] { order << "tap"; });
        const QPoint pos = Calendar::cell(4, 11, 0);
        // With the right button, the context-menu event becomes the long press. The release after
        // it adds no tap, so the order is only "down" then "long".
        QTest::mousePress(&c.widget, Qt::RightButton, {}, pos);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, pos, c.widget.mapToGlobal(pos));
        QApplication::sendEvent(&c.widget, &menu);
        QTest::mouseRelease(&c.widget, Qt::RightButton, {}, pos);
        QCOMPARE(order, (QStringList{"down", "long"}));
    }

    void fittedSlotsFillTheView_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("580 high") << 580;
        QTest::newRow("777 high") << 777;
    }

    // A day view 580 or 777 high, holding an entry from 06:00 to 20:00 that spans the whole shown
    // day. Its rectangle starts at the grid top (100) and ends on the last pixel row, so the slots
    // stretch to fill any height. At 580 high, 24 half hours of 20 pixels fill 100 to 580.
    void fittedSlotsFillTheView()
    {
        QFETCH(int, height);
        Calendar c(CalendarView::Day, QSize(500, height));
        c.add(new TestEntry("whole day", at(2024, 3, 13, 6), at(2024, 3, 13, 20)));
        c.show();
        const QRectF r = c.widget.entryRect(0);
        QCOMPARE(r.top(), 100.0);
        QVERIFY(qAbs(r.bottom() + 1 - height) < 0.01);
    }

    // The fonts loaded ahead of a first paint are those it draws in: one it
    // missed would be loaded by the paint.
    void textFontsAreThoseItsPaintDraws_data()
    {
        QTest::addColumn<CalendarView>("view");
        QTest::newRow("week") << CalendarView::Week;
        QTest::newRow("day") << CalendarView::Day;
        QTest::newRow("month") << CalendarView::Month;
    }
    void textFontsAreThoseItsPaintDraws()
    {
        QFETCH(CalendarView, view);
        Calendar c(view);
        // Gives the header, day names, dates, times and entries different sizes and weights, so
        // several distinct fonts get drawn.
        CalendarSettings settings = c.widget.settings();
        settings.header.textStyle.size = 19;
        settings.viewHeader.dayTextStyle.size = 13.5;
        settings.viewHeader.dateTextStyle = {Qt::black, 14, 600, false, 0, false};
        settings.timeSlot.timeTextStyle.size = 10;
        settings.decorations.entryTextStyle = {Qt::white, 12.5, 500, true, 0, false};
        c.widget.setSettings(settings);
        CalendarMonthSettings month;
        month.showAgenda = true;
        month.entryMode = CalendarMonthEntryMode::Entry;
        c.widget.setMonthSettings(month);
        c.add(new TestEntry("Rex, bain", at(2024, 3, 13, 10), at(2024, 3, 13, 12)));
        c.show();
        // A selected day gives the month agenda something to list.
        c.widget.setSelectedDate(at(2024, 3, 13));

        FontRecordingDevice device(c.widget.size());
        c.widget.render(&device);
        // Fonts are compared by their font-engine key, resolved against the widget's own font,
        // rather than by QFont equality.
        const auto key = [&c](const QFont &font) { return fontEngineKey(font, c.widget.font()); };
        QSet<QString> listed;
        for (const QFont &font : c.widget.textFonts())
            listed.insert(key(font));
        QSet<QString> drawn;
        for (const QFont &font : device.fonts())
            drawn.insert(key(font));
        // At least three distinct drawn fonts show that the recording device saw the text. Any
        // drawn font missing from textFonts() makes the set difference non-empty.
        QVERIFY(drawn.size() >= 3);
        QCOMPARE(drawn - listed, QSet<QString>());
    }

    void grabShowsTheEntryColour()
    {
        Calendar c;
        const QColor fill(0x12, 0x87, 0x5A);
        // The entry has an empty title so that no text covers the sampled pixel.
        c.add(new TestEntry("", at(2024, 3, 14, 13), at(2024, 3, 14, 15), fill));
        c.show();
        const QImage image = c.widget.grab().toImage();
        // Thursday, 14:00: column 4, two hours = 80 pixels from 13:00.
        QCOMPARE(image.pixelColor(Calendar::cell(4, 14, 0)), fill);
        // 12:00 lies above the entry, column 3 is Wednesday, and 15:30 (y 441) is past its 15:00
        // end at y 420.
        QVERIFY(image.pixelColor(Calendar::cell(4, 12, 0)) != fill);
        QVERIFY(image.pixelColor(Calendar::cell(3, 14, 0)) != fill);
        QVERIFY(image.pixelColor(Calendar::cell(4, 15, 30)) != fill);
    }

    void allDayPanelAndMidnightEnd()
    {
        Calendar c;
        // An all-day note whose start and end are both midnight of 13 March is placed in the
        // all-day panel at the top of the grid.
        const CalendarEntryPtr note = c.add(new TestEntry("note", at(2024, 3, 13), at(2024, 3, 13), Qt::red, true));
        c.add(new TestEntry("evening", at(2024, 3, 13, 17), at(2024, 3, 14, 0)));
        c.show();
        const QRectF noteRect = c.widget.entryRect(0);
        // The note starts one pixel below the view header, at 101.
        QCOMPARE(noteRect.top(), 101.0);
        CalendarTapDetails tap;
        connect(&c.widget, &CalendarWidget::tapped, this, [&](const CalendarTapDetails &d) { tap = d; });
        QTest::mouseClick(&c.widget, Qt::LeftButton, {}, noteRect.center().toPoint());
        QCOMPARE(tap.target, CalendarTarget::Entry);
        QCOMPARE(tap.firstEntry(), note);
        QCOMPARE(tap.dateTime, at(2024, 3, 13));
        // An empty spot of Friday's panel, column 5 at y 110, reports the AllDayPanel target with
        // Friday at midnight.
        QTest::mouseClick(&c.widget, Qt::LeftButton, {}, QPoint(50 + 5 * 100 + 50, 110));
        QCOMPARE(tap.target, CalendarTarget::AllDayPanel);
        QCOMPARE(tap.dateTime, at(2024, 3, 15));
        // Ends at midnight: fills Wednesday to the last hour, nothing on Thursday.
        const QRectF evening = c.widget.entryRect(1);
        QCOMPARE(evening.bottom() + 1, double(c.widget.height()));
        // The Wednesday column starts at 50 + 300, and the entry is inset one pixel from it.
        QCOMPARE(int(evening.left()), 50 + 3 * 100 + 1);
    }

    void timelinePressInRowTwo()
    {
        // A timeline 675 wide. With 60-minute slots and the 75-pixel resource panel, the 12 hours
        // take 600 pixels, so each hour is 50 pixels wide.
        Calendar c(CalendarView::TimelineDay, QSize(675, 390));
        CalendarSettings s = c.widget.settings();
        s.timeSlot.slotMinutes = 60;
        s.timeSlot.slotHeight = 100;
        s.viewHeader.height = 50;
        c.widget.setSettings(s);
        // Assigning the list directly is enough here because the source reads it through a
        // pointer; the add() calls below then notify.
        c.resources = {{"10", "Anne", Qt::red}, {"20", "Béa", Qt::green}, {"30", "Carl", Qt::blue}};
        const QColor orphan(0xAB, 0x12, 0xCD);
        const CalendarEntryPtr bea =
            c.add(new TestEntry("béa", at(2024, 3, 13, 12), at(2024, 3, 13, 14), Qt::darkGreen, false, {"20"}));
        // Resource "77" matches no row, so this entry has nowhere to be placed.
        c.add(new TestEntry("nobody", at(2024, 3, 13, 9), at(2024, 3, 13, 11), orphan, false, {"77"}));
        c.show();
        QList<CalendarTapDetails> taps;
        connect(&c.widget, &CalendarWidget::tapped, this, [&](const CalendarTapDetails &d) { taps << d; });
        // Header 40 + view header 50; rows 100 high; 12 hours in 600 after the 75-wide panel.
        QTest::mouseClick(&c.widget, Qt::LeftButton, {}, QPoint(75 + 3 * 50 + 10, 90 + 150));
        // x 335 is 12:12, inside Béa's 12:00–14:00 entry.
        QTest::mouseClick(&c.widget, Qt::LeftButton, {}, QPoint(75 + 5 * 50 + 10, 90 + 150));
        // x 30 lies in the resource panel, on the same row.
        QTest::mouseClick(&c.widget, Qt::LeftButton, {}, QPoint(30, 90 + 150));
        QTest::mouseClick(&c.widget, Qt::LeftButton, {}, QPoint(300, 20));
        QCOMPARE(taps.size(), 4);
        QCOMPARE(taps.at(0).target, CalendarTarget::TimeCell);
        QVERIFY(taps.at(0).resource);
        QCOMPARE(taps.at(0).resource->id, QStringLiteral("20"));
        QCOMPARE(taps.at(0).dateTime, at(2024, 3, 13, 10));
        QCOMPARE(taps.at(1).target, CalendarTarget::Entry);
        QCOMPARE(taps.at(1).firstEntry(), bea);
        QCOMPARE(taps.at(1).resource->id, QStringLiteral("20"));
        QCOMPARE(taps.at(2).target, CalendarTarget::ResourcePanel);
        QCOMPARE(taps.at(2).resource->displayName, QStringLiteral("Béa"));
        QCOMPARE(taps.at(3).target, CalendarTarget::Header);
        QVERIFY(!taps.at(3).resource);

        // The entry of no row is nowhere on screen.
        QVERIFY(c.widget.entryRect(1).isNull());
        const QImage image = c.widget.grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QVERIFY2(image.pixelColor(x, y) != orphan, "an entry of no row was painted");
        // A pixel 3 pixels inside the bottom-right corner of Béa's entry shows its fill colour.
        QCOMPARE(image.pixelColor(c.widget.entryRect(0).bottomRight().toPoint() - QPoint(3, 3)), QColor(Qt::darkGreen));
    }

    void timelineArrowsMoveByItsDays()
    {
        Calendar c(CalendarView::TimelineDay);
        CalendarSettings s = c.widget.settings();
        s.header.showNavigationArrows = true;
        // Three days per page, so each arrow moves the display date by three days.
        s.timeSlot.numberOfDays = 3;
        c.widget.setSettings(s);
        c.show();
        QSignalSpy taps(&c.widget, &CalendarWidget::tapped);
        // The right arrow sits near the right edge of the header and the left one near its left
        // edge. Arrow clicks emit no tapped.
        QTest::mouseClick(&c.widget, Qt::LeftButton, {}, QPoint(c.widget.width() - 10, 20));
        QCOMPARE(c.widget.displayDate().date(), QDate(2024, 3, 16));
        QTest::mouseClick(&c.widget, Qt::LeftButton, {}, QPoint(10, 20));
        QCOMPARE(c.widget.displayDate().date(), QDate(2024, 3, 13));
        QCOMPARE(taps.count(), 0);
    }

    void monthCellAndAgenda()
    {
        // In a 700×500 month view, the 100 pixels of header and view header plus the 100-pixel
        // agenda leave a grid 300 high. That gives six weeks of 50 pixels and columns 100 wide
        // with no ruler.
        Calendar c(CalendarView::Month, QSize(700, 500));
        c.withAgenda();
        const CalendarEntryPtr b = c.add(new TestEntry("b", at(2024, 3, 13, 10), at(2024, 3, 13, 11)));
        // Added after b, yet the cell lists a before b because it starts earlier.
        const CalendarEntryPtr a = c.add(new TestEntry("a", at(2024, 3, 13, 9), at(2024, 3, 13, 10)));
        c.show();
        QList<CalendarTapDetails> taps;
        connect(&c.widget, &CalendarWidget::tapped, this, [&](const CalendarTapDetails &d) { taps << d; });
        // Grid 300 high under 100: 13 March is the Wednesday of the third week.
        QTest::mouseClick(&c.widget, Qt::LeftButton, {}, QPoint(3 * 100 + 50, 100 + 2 * 50 + 25));
        QCOMPARE(taps.size(), 1);
        QCOMPARE(taps.at(0).target, CalendarTarget::MonthCell);
        QCOMPARE(taps.at(0).dateTime, at(2024, 3, 13));
        QCOMPARE(taps.at(0).entries, (QList<CalendarEntryPtr>{a, b}));
        QCOMPARE(c.widget.selectedDate(), at(2024, 3, 13));
        const QRectF row = c.widget.entryRect(0);
        QVERIFY(!row.isNull());
        // entryRect(0) is b's row in the agenda under the grid, which starts at 100 + 300.
        QVERIFY(row.top() >= 400);
        QTest::mouseClick(&c.widget, Qt::LeftButton, {}, row.center().toPoint());
        QCOMPARE(taps.size(), 2);
        QCOMPARE(taps.at(1).target, CalendarTarget::Entry);
        // An agenda row reports only its own entry and that entry's start time.
        QCOMPARE(taps.at(1).entries, QList<CalendarEntryPtr>{b});
        QCOMPARE(taps.at(1).dateTime, at(2024, 3, 13, 10));
    }

    // Once shown, the month view selects a day of the month it shows, the
    // day its agenda lists: the selected day in that month, else its first
    // (today being in none of them). The other views keep any selection.
    void monthSelectsADayOfTheMonthShown()
    {
        Calendar c(CalendarView::Week, QSize(700, 500));
        c.withAgenda();
        c.widget.setSelectedDate(at(2024, 1, 10, 9));
        c.show();
        // The week view keeps a selection outside the week it shows.
        QCOMPARE(c.widget.selectedDate(), at(2024, 1, 10, 9));
        c.widget.setView(CalendarView::Month);
        // January is not in the month shown, so switching views selects 1 March.
        QCOMPARE(c.widget.selectedDate(), at(2024, 3, 1));
        QCOMPARE(c.widget.agendaDay(), QDate(2024, 3, 1));

        c.widget.setSelectedDate(at(2024, 3, 14));
        c.widget.setDisplayDate(at(2024, 3, 28));
        // 14 March is in the month shown, so the selection stays.
        QCOMPARE(c.widget.selectedDate(), at(2024, 3, 14));
        for (int i = 0; i < 3; ++i)
            c.widget.backward();
        QCOMPARE(c.widget.displayDate().date(), QDate(2023, 12, 28));
        // Three months back, the selection falls to 1 December, and forward() then picks 1
        // January.
        QCOMPARE(c.widget.selectedDate(), at(2023, 12, 1));
        QCOMPARE(c.widget.agendaDay(), QDate(2023, 12, 1));
        c.widget.forward();
        QCOMPARE(c.widget.selectedDate(), at(2024, 1, 1));

        c.widget.setView(CalendarView::Week);
        c.widget.setSelectedDate(at(2024, 6, 5, 10));
        c.widget.forward();
        // Back in the week view, forward() keeps the 5 June selection.
        QCOMPARE(c.widget.selectedDate(), at(2024, 6, 5, 10));
    }

    void resizeEndRestoresTheEntry()
    {
        Calendar c(CalendarView::Day);
        c.widget.setAllowEntryResize(true);
        const CalendarEntryPtr e = c.add(new TestEntry("e", at(2024, 3, 13, 9), at(2024, 3, 13, 10)));
        c.show();
        QList<CalendarResizeEndDetails> ends;
        connect(&c.widget, &CalendarWidget::resizeEnded, this,
                [&](const CalendarResizeEndDetails &d) { ends << d; });
        const QRectF r = c.widget.entryRect(0);
        // Presses one pixel above the bottom edge of the entry, where a resize starts.
        const QPoint edge(int(r.center().x()), int(r.bottom()) - 1);
        QTest::mousePress(&c.widget, Qt::LeftButton, {}, edge);
        // At 40 pixels an hour in this view, 40 pixels add one hour to the end.
        QTest::mouseMove(&c.widget, edge + QPoint(0, 40)); // one hour more
        QTest::mouseRelease(&c.widget, Qt::LeftButton, {}, edge + QPoint(0, 40));
        QCOMPARE(ends.size(), 1);
        QCOMPARE(ends.at(0).entry, e);
        QCOMPARE(ends.at(0).start, at(2024, 3, 13, 9));
        QCOMPARE(ends.at(0).end, at(2024, 3, 13, 11));
        // The widget reports the new end (11:00) but leaves the entry itself ending at 10:00. Its
        // rectangle goes back to where it was.
        QCOMPARE(static_cast<TestEntry *>(e.get())->to, at(2024, 3, 13, 10));
        QCOMPARE(c.widget.entryRect(0), r);
    }

    void resizingIsOffUnlessAllowed()
    {
        Calendar c(CalendarView::Day);
        c.add(new TestEntry("e", at(2024, 3, 13, 9), at(2024, 3, 13, 10)));
        c.show();
        QSignalSpy ends(&c.widget, &CalendarWidget::resizeEnded);
        const QRectF r = c.widget.entryRect(0);
        const QPoint edge(int(r.center().x()), int(r.bottom()) - 1);
        QTest::mousePress(&c.widget, Qt::LeftButton, {}, edge);
        QTest::mouseMove(&c.widget, edge + QPoint(0, 40));
        QTest::mouseRelease(&c.widget, Qt::LeftButton, {}, edge + QPoint(0, 40));
        // The same drag as above emits no resizeEnded when resizing has not been allowed.
        QCOMPARE(ends.count(), 0);
    }

    void anotherControllerKeepsWhatIsShown()
    {
        Calendar c(CalendarView::Day);
        QSignalSpy spy(&c.widget, &CalendarWidget::viewChanged);
        c.show();
        QTRY_COMPARE(spy.count(), 1);
        CalendarController fresh;
        fresh.setView(CalendarView::Month);
        // Attaching a controller to a shown widget copies the widget's view and date into it,
        // overriding the Month set just before.
        c.widget.setController(&fresh);
        QCOMPARE(fresh.view(), CalendarView::Day);
        QCOMPARE(fresh.displayDate(), at(2024, 3, 13, 10));
        QTest::qWait(20);
        // Attaching changed nothing that is shown, so no report follows.
        QCOMPARE(spy.count(), 1);
        fresh.forward();
        QTRY_COMPARE(spy.count(), 2);
        // A forward() on the controller moves the widget's day view to 14 March and is reported.
        QCOMPARE(datesOf(spy.at(1).at(0).value<CalendarViewChangedDetails>()), QList<QDate>{QDate(2024, 3, 14)});
    }

    void aDroppedControllerLeavesTheViewAsItWas()
    {
        Calendar c(CalendarView::Week);
        c.show();
        auto *first = new CalendarController;
        c.widget.setController(first);
        first->setView(CalendarView::Day);
        first->setDisplayDate(at(2024, 5, 2, 8));
        // The controller is deleted while still attached. The widget stays on the day view of 2
        // May, which the next controller then takes up.
        delete first;
        CalendarController next;
        c.widget.setController(&next);
        QCOMPARE(next.view(), CalendarView::Day);
        QCOMPARE(next.displayDate(), at(2024, 5, 2, 8));
        QCOMPARE(c.widget.visibleDates(), QList<QDate>{QDate(2024, 5, 2)});
    }

    void aControllerSetBeforeShowIsTakenAsItIs()
    {
        CalendarWidget w;
        CalendarController ctrl;
        ctrl.setView(CalendarView::Month);
        ctrl.setDisplayDate(at(2024, 7, 4));
        // This widget is neither shown nor given a data source, and here it takes the controller's
        // view and date.
        w.setController(&ctrl);
        QCOMPARE(w.view(), CalendarView::Month);
        QCOMPARE(w.displayDate(), at(2024, 7, 4));
    }

    void dataChangesAreReadAgain()
    {
        Calendar c;
        c.show();
        // No entry has been read yet, so entryRect(0) is null.
        QVERIFY(c.widget.entryRect(0).isNull());
        c.entries.append(CalendarEntryPtr(new TestEntry("late", at(2024, 3, 13, 9), at(2024, 3, 13, 10))));
        c.source.notifyChanged();
        QVERIFY(!c.widget.entryRect(0).isNull());
    }

    // Entries added at the end are read alone; a report of an append that
    // overlaps what was read reads everything again.
    void appendedEntriesAreShown()
    {
        Calendar c;
        c.entries.append(CalendarEntryPtr(new TestEntry("first", at(2024, 3, 13, 9), at(2024, 3, 13, 10))));
        c.source.notifyChanged();
        c.show();
        QVERIFY(!c.widget.entryRect(0).isNull());
        const QRectF first = c.widget.entryRect(0);
        // Same start, longer: it goes before the first one in the lanes.
        c.entries.append(CalendarEntryPtr(new TestEntry("long", at(2024, 3, 13, 9), at(2024, 3, 13, 12))));
        c.entries.append(CalendarEntryPtr(new TestEntry("next day", at(2024, 3, 14, 9), at(2024, 3, 14, 10))));
        // notifyAppended(1) reports the entries from index 1 on as new. The long one shares the
        // first entry's start, so it takes the left lane and the first entry's rectangle moves.
        c.source.notifyAppended(1);
        QVERIFY(!c.widget.entryRect(1).isNull());
        QVERIFY(!c.widget.entryRect(2).isNull());
        QVERIFY(c.widget.entryRect(0) != first); // now beside the longer one
        QVERIFY(c.widget.entryRect(1).left() < c.widget.entryRect(0).left());

        c.entries[0] = CalendarEntryPtr(new TestEntry("moved", at(2024, 3, 15, 9), at(2024, 3, 15, 10)));
        // A report starting at index 0 overlaps entries already read, so all of them are read
        // again, and entry 0 now stands on Friday, right of Thursday's entry 2.
        c.source.notifyAppended(0);
        QVERIFY(c.widget.entryRect(0).left() > c.widget.entryRect(2).left());
    }

    // An entry replaced in place is read again alone: it shows where it now
    // is, and the others where they were.
    void entriesChangedInPlaceAreShown()
    {
        Calendar c;
        c.entries.append(CalendarEntryPtr(new TestEntry("first", at(2024, 3, 13, 9), at(2024, 3, 13, 10))));
        c.entries.append(CalendarEntryPtr(new TestEntry("second", at(2024, 3, 14, 9), at(2024, 3, 14, 10))));
        c.source.notifyChanged();
        c.show();
        const QRectF second = c.widget.entryRect(1);
        QVERIFY(!second.isNull());
        c.entries[0] = CalendarEntryPtr(new TestEntry("moved", at(2024, 3, 14, 9), at(2024, 3, 14, 12)));
        // Only index 0 is reported, and it now overlaps the second entry from the same 09:00
        // start.
        c.source.notifyEntriesChanged({0});
        // Same start, longer: it now stands beside the second, before it.
        QVERIFY(c.widget.entryRect(1) != second);
        QVERIFY(c.widget.entryRect(0).left() < c.widget.entryRect(1).left());
        QCOMPARE(c.widget.entryRect(0).top(), c.widget.entryRect(1).top());
    }
    // Calendars side by side on one hour scale, as the groomers' columns:
    // one whose all-day panel stacks two entries (a day note, the day's
    // cancellations) makes every column's panel as tall, so that 07:00 and
    // 08:00 stand level in each. A hidden column counts for nothing; the
    // panels shrink back when the entries go.
    void sideBySideCalendarsShareTheirHourScale()
    {
        // A 2250-wide parent holds the three 750-wide calendars side by side, all sharing one
        // scale group.
        QWidget row;
        row.resize(2250, 580);
        Calendar a, b, c;
        CalendarScaleGroup group;
        QList<Calendar *> columns{&a, &b, &c};
        for (int i = 0; i < 3; ++i) {
            columns[i]->widget.setParent(&row);
            columns[i]->widget.setGeometry(i * 750, 0, 750, 580);
            columns[i]->widget.setScaleGroup(&group);
            columns[i]->widget.show();
        }
        a.add(new TestEntry("note", at(2024, 3, 12), at(2024, 3, 12), Qt::yellow, true));
        a.add(new TestEntry("Annulation", at(2024, 3, 12, 9), at(2024, 3, 12, 10), Qt::red, true));
        a.add(new TestEntry("a 07:00", at(2024, 3, 12, 7), at(2024, 3, 12, 8)));
        b.add(new TestEntry("b 07:00", at(2024, 3, 13, 7), at(2024, 3, 13, 8)));
        for (int i = 0; i < 3; ++i)
            c.add(new TestEntry("c", at(2024, 3, 11), at(2024, 3, 11), Qt::blue, true));
        c.add(new TestEntry("c 07:00", at(2024, 3, 14, 7), at(2024, 3, 14, 8)));
        // The third column stacks three all-day entries but is hidden, so it does not count toward
        // the shared panel height.
        c.widget.hide();
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));

        // Two rows of 24 under the view header, in both columns shown.
        QCOMPARE(a.widget.entryRect(2).top(), 148.0);
        QCOMPARE(b.widget.entryRect(0).top(), 148.0);
        QCOMPARE(b.widget.entryRect(0).bottom(), a.widget.entryRect(2).bottom());

        c.widget.show();
        // Once the third column is shown, its three rows set every panel to 100 + 72.
        QCOMPARE(a.widget.entryRect(2).top(), 100.0 + 3 * 24);
        QCOMPARE(b.widget.entryRect(0).top(), 100.0 + 3 * 24);
        QCOMPARE(c.widget.entryRect(3).top(), 100.0 + 3 * 24);

        c.widget.hide();
        a.entries.remove(0, 2);
        a.source.notifyChanged();
        // With c hidden again and a's two all-day entries removed, every panel is empty and 07:00
        // returns to 100.
        QCOMPARE(a.widget.entryRect(0).top(), 100.0);
        QCOMPARE(b.widget.entryRect(0).top(), 100.0);

        // Another week: what each column holds there.
        a.add(new TestEntry("next week", at(2024, 3, 19), at(2024, 3, 19), Qt::yellow, true));
        // The new all-day entry is in the next week, which no column shows yet, so b stays at 100.
        QCOMPARE(b.widget.entryRect(0).top(), 100.0);
        b.widget.setDisplayDate(at(2024, 3, 20));
        a.widget.setDisplayDate(at(2024, 3, 20));
        b.add(new TestEntry("b 07:00", at(2024, 3, 20, 7), at(2024, 3, 20, 8)));
        // Once both columns show the week of 20 March, a's one all-day row puts b's 07:00 entry at
        // 124.
        QCOMPARE(b.widget.entryRect(1).top(), 124.0);
    }
    // Seven days in a groomer's column (five groomers in 1,280 pixels): a
    // day name wider than its day is drawn shorter ("D" over its number),
    // never over the next day's.
    void narrowDaysGetShorterNames_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("sunday");
        QTest::newRow("wide: the short name") << 750 << u"dim."_qs;
        QTest::newRow("28 pixels a day: the first letter") << 250 << u"D"_qs;
        QTest::newRow("3 pixels a day: the number alone") << 71 << QString();
    }

    void narrowDaysGetShorterNames()
    {
        QFETCH(int, width);
        QFETCH(QString, sunday);
        // Each day column is (width − 50) / 7 wide: 100 at 750, about 28.6 at 250, and 3 at 71.
        Calendar c(CalendarView::Week, QSize(width, 580));
        CalendarViewHeaderSettings header = c.widget.settings().viewHeader;
        header.dayTextStyle.size = 14.5;
        header.dayTextStyle.weight = 500;
        c.widget.setViewHeaderSettings(header);
        c.show();
        FontRecordingDevice device(c.widget.size());
        c.widget.render(&device);
        const double column = (width - 50) / 7.0;
        QStringList names;
        for (const RecordedText &t : device.texts()) {
            // Only texts drawn in the view-header band between y 40 and 100 are examined.
            if (t.at.y() <= 40 || t.at.y() >= 100)
                continue;
            bool number = false;
            t.text.toInt(&number);
            if (!number)
                names << t.text;
            // Within its own day (a number wider than its day is cut at its edges).
            if (number && sunday.isEmpty())
                continue;
            // Works out which day column a text starts in, then requires it to start and end
            // inside that column, allowing 0.5 pixel.
            const int day = int((t.at.x() - 50) / column);
            const double right = t.at.x() + QFontMetricsF(t.font).horizontalAdvance(t.text);
            QVERIFY2(t.at.x() >= 50 + day * column && right <= 50 + (day + 1) * column + 0.5,
                     qPrintable(t.text + u" at "_qs + QString::number(t.at.x())));
        }
        QCOMPARE(names.value(0), sunday);
        // Either all seven day names are drawn, with Sunday's first, or none are when only the
        // numbers fit.
        QCOMPARE(names.size(), sunday.isEmpty() ? 0 : 7);
    }
};

BRINDEL_TEST_MAIN(TestCalendarWidget)
#include "tst_calendarwidget.moc"
