/*
 * Tests the calendar's layout code without a widget: the entry index that finds entries by date,
 * the time axis that turns minutes into positions, the lanes of overlapping spans, and the day,
 * month and timeline layouts' rects and hit tests. Fixture keeps the entries and resources behind
 * a TestSource. Its input() rebuilds the index and packs view, visible dates, size, settings and
 * pointers into a CalendarLayoutInput for a layout's build(). Tests then read the layout's public
 * rects or call hitTest with a point and a scroll. Most numbers follow from testSettings(40):
 * 07:00 to 19:00 at 40 per half hour, 100-wide columns after a 50-wide ruler, and a body starting
 * at y 100.
 */
#include "calendartestsource.h"
#include "platform/calendar/calendardates.h"
#include "platform/calendar/calendardaylayout.h"
#include "platform/calendar/calendarentryindex.h"
#include "platform/calendar/calendarlanes.h"
#include "platform/calendar/calendarmonthlayout.h"
#include "platform/calendar/calendartimelinelayout.h"
#include "support/testenv.h"

#include <QtTest>

namespace {
// Everything a layout reads. input() must be called again after entries or resources change,
// because it rebuilds the index and copies the resources.
struct Fixture
{
    QList<CalendarEntryPtr> entries;
    QList<CalendarResource> resources;
    // Built from pointers to the two lists above, so it is declared after them.
    TestSource source{&entries, &resources};
    CalendarSettings settings = testSettings(40);
    CalendarEntryIndex index;

    // Ownership passes to the CalendarEntryPtr appended to the list.
    void add(TestEntry *e) { entries.append(CalendarEntryPtr(e)); }
    CalendarLayoutInput input(CalendarView view, QDate display, QSizeF size, int days = 1)
    {
        // Rebuilt on every call so entries added since are indexed, using the settings' minimum
        // entry length.
        index.rebuild(&source, settings.timeSlot.minimumEntryMinutes);
        CalendarLayoutInput in;
        in.view = view;
        in.displayDate = display;
        in.dates = CalendarDates::visibleDates(view, display, settings.hiddenWeekdays, days);
        in.size = size;
        in.settings = &settings;
        in.source = &source;
        in.index = &index;
        // A copy taken at the time of the call.
        in.resources = resources;
        return in;
    }
};
} // namespace

class TestCalendarLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Entries read in two goes, the second appended at the end, index as
    // if read at once: same items, same order, long spans included.
    void appendedEntriesIndexAsARebuild_data()
    {
        // 0 appends everything and 20 appends nothing; the others split the list between the two
        // calls.
        QTest::addColumn<int>("split");
        for (int split : {0, 1, 7, 19, 20})
            QTest::newRow(qPrintable(u"first %1 read"_qs.arg(split))) << split;
    }

    void appendedEntriesIndexAsARebuild()
    {
        QFETCH(int, split);
        Fixture all;
        for (int i = 0; i < 20; ++i) {
            // For instance, i = 3 starts on 10 + 21 % 12 = 19 March at 11:00; starts range from 10
            // to 21 March, 08:00 to 12:00.
            const QDateTime from = at(2024, 3, 10 + (i * 7) % 12, 8 + i % 5);
            // Entries 0, 6, 12 and 18 last 216 hours; entries 0, 9 and 18 are all-day.
            const int hours = i % 6 == 0 ? 24 * 9 : 1 + i % 3; // a few past a week
            all.add(new TestEntry(QString::number(i), from, from.addSecs(hours * 3600), Qt::red, i % 9 == 0));
        }
        all.index.rebuild(&all.source, 15);

        Fixture parts;
        parts.entries = all.entries.mid(0, split);
        parts.index.rebuild(&parts.source, 15);
        // Then the whole list: append reads only entries past those already read, so readCount
        // reaches 20.
        parts.entries = all.entries;
        parts.index.append(&parts.source, 15);
        QCOMPARE(parts.index.readCount(), 20);
        QCOMPARE(parts.index.size(), all.index.size());

        // Positions in the order itemsBetween yields them, so both membership and order are
        // compared.
        const auto positions = [](const CalendarEntryIndex &index, QDate first, QDate last) {
            QList<qsizetype> out;
            for (const CalendarEntryIndex::Item &item : index.itemsBetween(first, last))
                out << item.index;
            return out;
        };
        // Three-day windows every two days from 8 March, reaching past both ends of the entries'
        // range.
        for (int day = 8; day <= 24; day += 2) {
            const QDate first(2024, 3, day);
            QCOMPARE(positions(parts.index, first, first.addDays(2)), positions(all.index, first, first.addDays(2)));
        }
    }

    // Entries replaced in place and read again alone index as if all were
    // read again: moved, stretched past a week or back, left out (no start)
    // or back in.
    void changedEntriesIndexAsARebuild_data()
    {
        // 0 moves an entry and makes it an hour long, 1 stretches it to ten days, 2 clears its
        // dates, and 3 keeps its times.
        QTest::addColumn<QList<int>>("changed");
        QTest::addColumn<int>("kind");
        QTest::newRow("one moved to another day") << QList<int>{3} << 0;
        // Entry 5 is listed twice, so update receives a duplicate position.
        QTest::newRow("several moved, one twice") << QList<int>{0, 5, 19, 5} << 0;
        // Entry 4 lasts two hours and becomes ten days long.
        QTest::newRow("a short one past a week") << QList<int>{4} << 1;
        // Entry 6 is one of the nine-day entries.
        QTest::newRow("a long one back to an hour") << QList<int>{6} << 0;
        QTest::newRow("left out, no start") << QList<int>{2, 6} << 2;
        QTest::newRow("same time, new text") << QList<int>{7} << 3;
    }

    void changedEntriesIndexAsARebuild()
    {
        QFETCH(QList<int>, changed);
        QFETCH(int, kind);
        Fixture parts;
        for (int i = 0; i < 20; ++i) {
            const QDateTime from = at(2024, 3, 10 + (i * 7) % 12, 8 + i % 5);
            const int hours = i % 6 == 0 ? 24 * 9 : 1 + i % 3;
            parts.add(new TestEntry(QString::number(i), from, from.addSecs(hours * 3600), Qt::red, i % 9 == 0));
        }
        parts.index.rebuild(&parts.source, 15);
        // An entry that was left out comes back with the others.
        parts.entries[11] = CalendarEntryPtr(new TestEntry(QStringLiteral("no start"), QDateTime(), QDateTime()));
        parts.index.rebuild(&parts.source, 15);
        // Position 11 goes to update with the changed ones, since the next line gives it dates
        // again.
        QList<qsizetype> positions{11};
        parts.entries[11] = CalendarEntryPtr(new TestEntry(QStringLiteral("back"), at(2024, 3, 12, 9), at(2024, 3, 12, 10)));
        for (int i : changed) {
            const auto *old = static_cast<const TestEntry *>(parts.entries.at(i).get());
            // Odd positions move three days on and even ones two days back, both half an hour
            // later: entry 3 goes from 19 March 11:00 to 22 March 11:30.
            QDateTime from = old->from.addDays(i % 2 ? 3 : -2).addSecs(1800);
            QDateTime to = from.addSecs(3600);
            if (kind == 1)
                to = from.addDays(10);
            if (kind == 2)
                from = to = QDateTime();
            if (kind == 3) {
                from = old->from;
                to = old->to;
            }
            parts.entries[i] = CalendarEntryPtr(new TestEntry(QStringLiteral("changed"), from, to));
            positions << i;
        }
        // Only the listed positions are read again, yet the result must match a full rebuild of
        // the same list.
        parts.index.update(&parts.source, positions, 15);

        Fixture all;
        all.entries = parts.entries;
        all.index.rebuild(&all.source, 15);
        QCOMPARE(parts.index.size(), all.index.size());
        // Compares each item's end minute too, so a stretched or shortened entry must have its end
        // updated as well as its place.
        const auto found = [](const CalendarEntryIndex &index, QDate first, QDate last) {
            QList<qsizetype> out;
            QList<double> ends;
            for (const CalendarEntryIndex::Item &item : index.itemsBetween(first, last)) {
                out << item.index;
                ends << item.endMinute;
            }
            return std::make_pair(out, ends);
        };
        // Three-day windows on odd days across the whole of March.
        for (int day = 1; day <= 31; day += 2) {
            const QDate first(2024, 3, day);
            QCOMPARE(found(parts.index, first, first.addDays(2)), found(all.index, first, first.addDays(2)));
        }
    }

    // Position = (minute − first hour × 60) / slot minutes × extent, clamped to the axis: 570
    // gives (570 − 420) / 30 × 40 = 200.
    void axisPositions_data()
    {
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("last");
        QTest::addColumn<int>("slot");
        QTest::addColumn<double>("extent");
        QTest::addColumn<double>("minute");
        QTest::addColumn<double>("position");
        QTest::newRow("first hour at 0") << 7.0 << 19.0 << 30 << 40.0 << 420.0 << 0.0;
        QTest::newRow("09:30 is five slots down") << 7.0 << 19.0 << 30 << 40.0 << 570.0 << 200.0;
        QTest::newRow("before the first hour clamps") << 7.0 << 19.0 << 30 << 40.0 << 300.0 << 0.0;
        // 19:00 is (1140 − 420) / 30 = 24 slots, giving 960, the furthest a position goes.
        QTest::newRow("after the last hour clamps") << 7.0 << 19.0 << 30 << 40.0 << 1300.0 << 960.0;
        // The axis starts at 07:30 (450), so 480 is 30 minutes in: half of a 60-wide hour.
        QTest::newRow("half-hour first hour") << 7.5 << 19.0 << 60 << 60.0 << 480.0 << 30.0;
        // A first hour after the last is taken as 0 to 24: 720 / 60 × 10 = 120.
        QTest::newRow("nonsense range is the whole day") << 20.0 << 8.0 << 60 << 10.0 << 720.0 << 120.0;
    }

    void axisPositions()
    {
        QFETCH(double, first);
        QFETCH(double, last);
        QFETCH(int, slot);
        QFETCH(double, extent);
        QFETCH(double, minute);
        QFETCH(double, position);
        // Arguments: first hour, last hour, slot minutes, extent per slot.
        QCOMPARE(CalendarTimeAxis(first, last, slot, extent).position(minute), position);
    }

    // The start of the slot holding a minute, in extent units, or none outside the axis: 585 is
    // 5.5 slots in, so slot 5 at 200.
    void slotOfAMinute_data()
    {
        QTest::addColumn<double>("first");
        QTest::addColumn<int>("slot");
        QTest::addColumn<double>("minute");
        QTest::addColumn<double>("position"); // -1: none
        QTest::newRow("the first minute") << 7.0 << 30 << 420.0 << 0.0;
        QTest::newRow("09:45 is in the 09:30 slot") << 7.0 << 30 << 585.0 << 200.0;
        // 1139 is 23.97 slots in: slot 23, at 920.
        QTest::newRow("the last minute before the end") << 7.0 << 30 << 1139.0 << 920.0;
        QTest::newRow("before the first hour") << 7.0 << 30 << 419.0 << -1.0;
        // The last hour is the axis's end, not a slot.
        QTest::newRow("the last hour itself") << 7.0 << 30 << 1140.0 << -1.0;
        // From 07:30 (450), 510 is one 60-minute slot in, at 40.
        QTest::newRow("hours from a half hour") << 7.5 << 60 << 510.0 << 40.0;
    }

    void slotOfAMinute()
    {
        QFETCH(double, first);
        QFETCH(int, slot);
        QFETCH(double, minute);
        QFETCH(double, position);
        // The last hour is 19 and the extent 40 for every row.
        const std::optional<double> at = CalendarTimeAxis(first, 19, slot, 40).slotPositionOf(minute);
        // value_or turns "none" into the column's -1.
        QCOMPARE(at.value_or(-1), position);
    }

    // Slot rects are in body coordinates. Wednesday's column starts at 3 × 100, and 09:45 falls in
    // the 09:30 slot, five slots down at 200.
    void selectedSlots()
    {
        Fixture f;
        CalendarDayLayout week;
        week.build(f.input(CalendarView::Week, QDate(2024, 3, 13), QSizeF(750, 580)));
        QCOMPARE(week.slotRect(at(2024, 3, 13, 9, 45)), QRectF(300, 200, 100, 40));
        // 19:00 is outside the hours and 20 March outside the week shown, so both rects are null.
        QVERIFY(week.slotRect(at(2024, 3, 13, 19)).isNull());
        QVERIFY(week.slotRect(at(2024, 3, 20, 9)).isNull());

        f.resources = {{"10", "Anne", Qt::red}, {"20", "Béa", Qt::green}};
        f.settings.timeSlot.slotMinutes = 60;
        f.settings.timeSlot.slotHeight = 100;
        // Fitted, 12 hours in 600 give 50 per hour.
        f.settings.timeSlot.timelineSlotWidth = -1;
        CalendarTimelineLayout timeline;
        // 12 hours in 600 wide beside a 75-wide panel.
        timeline.build(f.input(CalendarView::TimelineDay, QDate(2024, 3, 13), QSizeF(675, 390)));
        // Béa's row is row 1, 100 high; 10:30 falls in the 10:00 slot, three slots in at 150.
        QCOMPARE(timeline.slotRect(at(2024, 3, 13, 10, 30), 1), QRectF(150, 100, 50, 100));
        QVERIFY(timeline.slotRect(at(2024, 3, 13, 6), 1).isNull());
        // 06:00 is before the hours, and row 2 doesn't exist with two resources.
        QVERIFY(timeline.slotRect(at(2024, 3, 13, 10), 2).isNull());
    }

    // Fitted extent = available / number of slots; 12 hours of 30 minutes are 24 slots, so 480 /
    // 24 = 20.
    void fittedSlotsFillTheView_data()
    {
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("last");
        QTest::addColumn<int>("slot");
        QTest::addColumn<double>("available");
        QTest::addColumn<double>("slotExtent");
        QTest::newRow("12 hours of 30 minutes in 480") << 7.0 << 19.0 << 30 << 480.0 << 20.0;
        // 07:30 to 19:00 is 11.5 one-hour slots: 460 / 11.5 = 40.
        QTest::newRow("11.5 hours of 60 minutes in 460") << 7.5 << 19.0 << 60 << 460.0 << 40.0;
        // 10 hours of 15 minutes are 40 slots: 800 / 40 = 20.
        QTest::newRow("15-minute slots") << 8.0 << 18.0 << 15 << 800.0 << 20.0;
    }

    void fittedSlotsFillTheView()
    {
        QFETCH(double, first);
        QFETCH(double, last);
        QFETCH(int, slot);
        QFETCH(double, available);
        QFETCH(double, slotExtent);
        const double fitted = CalendarTimeAxis::fittedSlotExtent(available, first, last, slot);
        QCOMPARE(fitted, slotExtent);
        // An axis built with the fitted extent spans exactly the space given.
        QCOMPARE(CalendarTimeAxis(first, last, slot, fitted).extent(), available);
    }

    // 580 less the 100 above the body leaves 480 for 24 half-hour slots of 20 each, with nothing
    // to scroll. 750 less the 50-wide ruler gives seven columns of 100.
    void fittedDayViewFillsItsHeight()
    {
        Fixture f;
        f.settings.timeSlot.slotHeight = -1;
        CalendarDayLayout layout;
        layout.build(f.input(CalendarView::Week, QDate(2024, 3, 13), QSizeF(750, 580)));
        QVERIFY(!layout.verticalScroll);
        QCOMPARE(layout.body.top(), 100.0);
        QCOMPARE(layout.contentHeight, 480.0);
        QCOMPARE(layout.axis.slotExtent(), 20.0);
        QCOMPARE(layout.columnWidth, 100.0);
    }

    // Slot width for a timeline: -1 fits the hours of all days shown into the width, any other
    // negative gives 60, and a positive value is kept.
    void timelineSlotWidths_data()
    {
        QTest::addColumn<double>("setting");
        QTest::addColumn<int>("days");
        QTest::addColumn<double>("width");
        QTest::newRow("-1 fits one day of 12 hours in 600") << -1.0 << 1 << 50.0;
        // Three days of 12 one-hour slots are 36: 600 / 36 = 50 / 3.
        QTest::newRow("-1 fits three days") << -1.0 << 3 << 50.0 / 3;
        QTest::newRow("other negative gives 60") << -5.0 << 1 << 60.0;
        QTest::newRow("positive is kept") << 80.0 << 1 << 80.0;
    }

    void timelineSlotWidths()
    {
        QFETCH(double, setting);
        QFETCH(int, days);
        QFETCH(double, width);
        // 600 wide, hours 07:00 to 19:00, one-hour slots.
        QCOMPARE(CalendarTimeAxis::timelineSlotWidth(setting, 600, days, 7, 19, 60), width);
    }

    // Each span takes the lowest lane free at its start; laneCount is the number of lanes its
    // group of overlapping spans needs.
    void lanes_data()
    {
        QTest::addColumn<QList<double>>("spans"); // start, end pairs
        QTest::addColumn<QList<int>>("lanes");
        QTest::addColumn<QList<int>>("counts");
        // 0–30 and 30–60 touch without overlapping, so both take lane 0 in groups of one.
        QTest::newRow("apart") << QList<double>{0, 30, 30, 60} << QList<int>{0, 0} << QList<int>{1, 1};
        QTest::newRow("two overlap") << QList<double>{0, 60, 30, 90} << QList<int>{0, 1} << QList<int>{2, 2};
        // The third starts at 60 as the first ends, so it reuses lane 0; the three still form one
        // group of two lanes.
        QTest::newRow("third reuses the first lane")
            << QList<double>{0, 60, 30, 90, 60, 120} << QList<int>{0, 1, 0} << QList<int>{2, 2, 2};
        // The third starts after both others end, so it forms a group of its own with one lane.
        QTest::newRow("chain then a free one") << QList<double>{0, 60, 30, 90, 120, 150} << QList<int>{0, 1, 0}
                                               << QList<int>{2, 2, 1};
        QTest::newRow("three at once") << QList<double>{0, 60, 0, 60, 0, 60} << QList<int>{0, 1, 2}
                                       << QList<int>{3, 3, 3};
    }

    void lanes()
    {
        QFETCH(QList<double>, spans);
        QFETCH(QList<int>, lanes);
        QFETCH(QList<int>, counts);
        QList<CalendarSpan> in;
        // The last field of each span is its pair number.
        for (qsizetype i = 0; i + 1 < spans.size(); i += 2)
            in.append({spans.at(i), spans.at(i + 1), i / 2});
        // arrange is given the spans already sorted.
        CalendarLanes::sort(in);
        const QList<CalendarLane> out = CalendarLanes::arrange(in);
        for (qsizetype i = 0; i < out.size(); ++i) {
            QCOMPARE(out.at(i).lane, lanes.at(i));
            QCOMPARE(out.at(i).laneCount, counts.at(i));
        }
    }

    // Entries 0 to 4 in the order added; only those reaching into the dates asked for are found,
    // ordered by start.
    void indexFindsOnlyTheRange()
    {
        Fixture f;
        f.add(new TestEntry("a", at(2024, 3, 12, 9), at(2024, 3, 12, 10)));
        // It ends at midnight, so it isn't found on the 14th.
        f.add(new TestEntry("midnight", at(2024, 3, 13, 22), at(2024, 3, 14, 0)));
        f.add(new TestEntry("next week", at(2024, 3, 20, 9), at(2024, 3, 20, 10)));
        // It runs from January to June, so it is found in both ranges, and first because it starts
        // earliest.
        f.add(new TestEntry("long", at(2024, 1, 1, 9), at(2024, 6, 1, 10)));
        f.add(new TestEntry("earlier start", at(2024, 3, 14, 8), at(2024, 3, 14, 9)));
        // Called only for the index rebuild; the input it returns isn't used.
        f.input(CalendarView::Day, QDate(2024, 3, 14), QSizeF(100, 100));
        QList<qsizetype> found;
        for (const auto &item : f.index.itemsBetween(QDate(2024, 3, 14), QDate(2024, 3, 14)))
            found.append(item.index);
        QCOMPARE(found, (QList<qsizetype>{3, 4}));
        found.clear();
        for (const auto &item : f.index.itemsBetween(QDate(2024, 3, 10), QDate(2024, 3, 16)))
            found.append(item.index);
        // 10 to 16 March holds all but next week's entry, ordered by start: January, then the
        // 12th, 13th and 14th.
        QCOMPARE(found, (QList<qsizetype>{3, 0, 1, 4}));
    }

    void dayPresses_data()
    {
        QTest::addColumn<QPointF>("pos");
        QTest::addColumn<int>("target");
        QTest::addColumn<QDateTime>("dateTime");
        // Week of 10 March 2024, columns 100 wide from x 50, body from y 100, 40 per half hour from 07:00.
        QTest::newRow("09:30 on Wednesday") << QPointF(50 + 3 * 100 + 50, 100 + 5 * 40 + 1) << int(CalendarTarget::TimeCell)
                                            << at(2024, 3, 13, 9, 30);
        // 100 + 6 × 40 − 1 = 339 is the last point of the 09:30 slot.
        QTest::newRow("09:59 is still the 09:30 slot")
            << QPointF(50 + 3 * 100 + 50, 100 + 6 * 40 - 1) << int(CalendarTarget::TimeCell) << at(2024, 3, 13, 9, 30);
        // y 70 is above the body, in the band of day headers; x 560 is in Friday, the sixth
        // column.
        QTest::newRow("day header of Friday") << QPointF(50 + 5 * 100 + 10, 70) << int(CalendarTarget::DayHeader)
                                              << at(2024, 3, 15);
        // y 10 is in the top header band, which carries no date.
        QTest::newRow("header band") << QPointF(300, 10) << int(CalendarTarget::Header) << QDateTime();
        // x 20 is in the time ruler, left of the first column at 50.
        QTest::newRow("time ruler reports nothing") << QPointF(20, 300) << int(CalendarTarget::None) << QDateTime();
    }

    void dayPresses()
    {
        QFETCH(QPointF, pos);
        QFETCH(int, target);
        QFETCH(QDateTime, dateTime);
        Fixture f;
        CalendarDayLayout layout;
        layout.build(f.input(CalendarView::Week, QDate(2024, 3, 13), QSizeF(750, 580)));
        // With an empty scroll, the point is read as given.
        const CalendarHit hit = layout.hitTest(pos, {});
        QCOMPARE(int(hit.target), target);
        QCOMPARE(hit.dateTime, dateTime);
    }

    // 300 high can't hold the 960 of hours, so the day scrolls.
    void scrolledPressTakesTheScrollIntoAccount()
    {
        Fixture f;
        CalendarDayLayout layout;
        layout.build(f.input(CalendarView::Day, QDate(2024, 3, 13), QSizeF(750, 300)));
        QVERIFY(layout.verticalScroll);
        // With 200 of vertical scroll, y 101 is 1 into the body plus 200, which is slot 5, 09:30.
        const CalendarHit hit = layout.hitTest(QPointF(300, 101), CalendarScroll{0, 200, 0});
        QCOMPARE(hit.dateTime, at(2024, 3, 13, 9, 30));
    }

    void overlappingEntriesSideBySide()
    {
        Fixture f;
        f.add(new TestEntry("later", at(2024, 3, 13, 9, 30), at(2024, 3, 13, 11)));
        f.add(new TestEntry("first", at(2024, 3, 13, 9), at(2024, 3, 13, 10)));
        CalendarDayLayout layout;
        layout.build(f.input(CalendarView::Day, QDate(2024, 3, 13), QSizeF(450, 1100)));
        QCOMPARE(layout.timed.size(), 2);
        // "first" starts earlier: left lane.
        QCOMPARE(layout.timed.at(0).index, 1);
        QCOMPARE(layout.timed.at(1).index, 0);
        QVERIFY(layout.timed.at(0).rect.right() <= layout.timed.at(1).rect.left());
        // 09:00 is four slots of 40 below 07:00, at 160; 09:30 is five, at 200.
        QCOMPARE(layout.timed.at(0).rect.top(), 160.0);
        QCOMPARE(layout.timed.at(1).rect.top(), 200.0);

        // 20 below the centre of "first" (160 to 240) is y 220, which "later" also covers in time.
        // The hit lists the entry pressed, then the one it overlaps.
        const QPointF left = layout.body.topLeft() + layout.timed.at(0).rect.center() + QPointF(0, 20);
        const QPointF right = layout.body.topLeft() + layout.timed.at(1).rect.center();
        CalendarHit hit = layout.hitTest(left, {});
        QCOMPARE(hit.target, CalendarTarget::Entry);
        QCOMPARE(hit.indices, (QList<qsizetype>{1, 0}));
        hit = layout.hitTest(right, {});
        QCOMPARE(hit.indices, (QList<qsizetype>{0, 1}));
    }

    // Rects are in body coordinates at 40 per half hour from 07:00; 1100 high, so nothing scrolls.
    void entriesClippedToTheHours_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("bottom"); // -1: not drawn
        // The check adds 1 to rect.bottom(), so 09:00–10:00 is expected to end at 239.
        QTest::newRow("inside") << at(2024, 3, 13, 9) << at(2024, 3, 13, 10) << 160.0 << 240.0;
        // Clipped to 07:00 at 0; 08:00 is two slots down, at 80.
        QTest::newRow("starts before the first hour") << at(2024, 3, 13, 6) << at(2024, 3, 13, 8) << 0.0 << 80.0;
        // Ending at midnight, it runs to the last hour, 19:00 at 960; 17:00 is at 800.
        QTest::newRow("ends at midnight fills the day") << at(2024, 3, 13, 17) << at(2024, 3, 14, 0) << 800.0 << 960.0;
        // Drawn for 15 minutes from its start, half a slot: 160 + 20 = 180.
        QTest::newRow("end before start draws 15 minutes") << at(2024, 3, 13, 9) << at(2024, 3, 13, 8) << 160.0
                                                           << 180.0;
        QTest::newRow("zero length draws 15 minutes") << at(2024, 3, 13, 9) << at(2024, 3, 13, 9) << 160.0 << 180.0;
        // None of it falls within 07:00 to 19:00, so it gets no rect.
        QTest::newRow("wholly before the hours") << at(2024, 3, 13, 5) << at(2024, 3, 13, 6) << -1.0 << -1.0;
        QTest::newRow("from the day before") << at(2024, 3, 12, 20) << at(2024, 3, 13, 8) << 0.0 << 80.0;
    }

    void entriesClippedToTheHours()
    {
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(double, top);
        QFETCH(double, bottom);
        Fixture f;
        f.add(new TestEntry("e", from, to));
        CalendarDayLayout layout;
        layout.build(f.input(CalendarView::Day, QDate(2024, 3, 13), QSizeF(450, 1100)));
        // -1 marks the row whose entry isn't laid out.
        if (bottom < 0) {
            QVERIFY(layout.timed.isEmpty());
            return;
        }
        QCOMPARE(layout.timed.size(), 1);
        QCOMPARE(layout.timed.first().rect.top(), top);
        QCOMPARE(layout.timed.first().rect.bottom() + 1, bottom);
    }

    // Two all-day entries need two rows, 24 high each in a 48-high panel; the timed entry stays in
    // the body.
    void allDayPanel()
    {
        Fixture f;
        // Starting and ending at the same midnight, the note still covers the 12th.
        f.add(new TestEntry("note", at(2024, 3, 12), at(2024, 3, 12), Qt::red, true));
        // Ends at midnight: covers the 12th to the 14th.
        f.add(new TestEntry("span", at(2024, 3, 12), at(2024, 3, 15), Qt::blue, true));
        f.add(new TestEntry("timed", at(2024, 3, 12, 9), at(2024, 3, 12, 10)));
        CalendarDayLayout layout;
        layout.build(f.input(CalendarView::Week, QDate(2024, 3, 13), QSizeF(750, 628)));
        QCOMPARE(layout.allDayRows, 2);
        QCOMPARE(layout.allDay.height(), 48.0);
        QCOMPARE(layout.timed.size(), 1);
        // The longer span takes the first row; on Tuesday the note lies under it.
        CalendarHit hit = layout.hitTest(QPointF(50 + 2 * 100 + 50, 100 + 36), {});
        // On Tuesday at y 136, in the second row: the note, then the span above it that day.
        QCOMPARE(hit.target, CalendarTarget::Entry);
        QCOMPARE(hit.indices, (QList<qsizetype>{0, 1}));
        QCOMPARE(hit.dateTime, at(2024, 3, 12));
        // Thursday's second row is empty, so the panel reports the day and the span covering it.
        hit = layout.hitTest(QPointF(50 + 4 * 100 + 50, 100 + 36), {});
        QCOMPARE(hit.target, CalendarTarget::AllDayPanel);
        QCOMPARE(hit.dateTime, at(2024, 3, 14));
        QCOMPARE(hit.indices, (QList<qsizetype>{1}));
        // Friday comes after the span's midnight end, so nothing covers it.
        hit = layout.hitTest(QPointF(50 + 5 * 100 + 50, 100 + 10), {});
        QCOMPARE(hit.target, CalendarTarget::AllDayPanel);
        QCOMPARE(hit.indices, (QList<qsizetype>{}));
        // Wednesday's first row is the span.
        hit = layout.hitTest(QPointF(50 + 3 * 100 + 50, 100 + 10), {});
        QCOMPARE(hit.target, CalendarTarget::Entry);
        QCOMPARE(hit.indices, (QList<qsizetype>{1}));
    }

    // 700 by 500 with a 100-high agenda. The grid takes 300, six rows of 50 below 100 of headers,
    // with seven columns of 100.
    void monthCells()
    {
        Fixture f;
        f.add(new TestEntry("b", at(2024, 3, 13, 10), at(2024, 3, 13, 11)));
        f.add(new TestEntry("a", at(2024, 3, 13, 9), at(2024, 3, 13, 10, 30)));
        f.settings.month.showAgenda = true;
        f.settings.month.agendaHeight = 100;
        CalendarLayoutInput in = f.input(CalendarView::Month, QDate(2024, 3, 13), QSizeF(700, 500));
        in.selectedDate = at(2024, 3, 13);
        CalendarMonthLayout layout;
        layout.build(in);
        // Six weeks of seven days, from Sunday 25 February.
        QCOMPARE(layout.cells.size(), 42);
        QCOMPARE(layout.grid.height(), 300.0);
        // 13 March is the Wednesday of the third row.
        const CalendarHit hit = layout.hitTest(QPointF(3 * 100 + 50, 100 + 2 * 50 + 25), {});
        QCOMPARE(hit.target, CalendarTarget::MonthCell);
        QCOMPARE(hit.dateTime, at(2024, 3, 13));
        // "a" (index 1) starts at 09:00, before "b" at 10:00, so it comes first.
        QCOMPARE(hit.indices, (QList<qsizetype>{1, 0}));
        QCOMPARE(layout.agendaBoxes.size(), 2);
        // Agenda box rects are relative to agendaRows; box 1 is "b" at 10:00.
        const CalendarHit row = layout.hitTest(layout.agendaRows.topLeft() + layout.agendaBoxes.at(1).rect.center(), {});
        QCOMPARE(row.target, CalendarTarget::Entry);
        QCOMPARE(row.indices, (QList<qsizetype>{0}));
        QCOMPARE(row.dateTime, at(2024, 3, 13, 10));
        // The first cell, 25 February, lies outside March.
        QVERIFY(!layout.cells.first().inPeriod);
    }

    // The month view comes to a day of the month shown, never one of
    // another month; the agenda lists the selected day while the grid shows
    // it, framed.
    void monthAgendaDayIsInTheMonthShown_data()
    {
        // monthAgendaDay(selected, display, today) must give day; agenda is the day the built
        // layout's agenda lists.
        QTest::addColumn<QDate>("selected");
        QTest::addColumn<QDate>("display");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDate>("agenda");
        const QDate today(2026, 12, 15);
        QTest::newRow("selected day of the month")
            << QDate(2027, 3, 14) << QDate(2027, 3, 1) << today << QDate(2027, 3, 14) << QDate(2027, 3, 14);
        // 30 December isn't in March's grid and today isn't in March, so the day is 1 March.
        QTest::newRow("December's day selected, March shown")
            << QDate(2026, 12, 30) << QDate(2027, 3, 1) << today << QDate(2027, 3, 1) << QDate(2027, 3, 1);
        // December is today's month, so today wins over a selected day in March.
        QTest::newRow("March's day selected, December shown: today")
            << QDate(2027, 3, 14) << QDate(2026, 12, 1) << today << today << today;
        // 28 February is a leading day of March's grid: the day is 1 March, but the agenda lists
        // the 28th.
        QTest::newRow("a leading day of the grid selected: listed")
            << QDate(2027, 2, 28) << QDate(2027, 3, 20) << today << QDate(2027, 3, 1) << QDate(2027, 2, 28);
        // With nothing selected, the first of the month, or today if the month shown is today's.
        QTest::newRow("nothing selected") << QDate() << QDate(2027, 3, 20) << today << QDate(2027, 3, 1)
                                          << QDate(2027, 3, 1);
        QTest::newRow("nothing selected, today's month") << QDate() << QDate(2026, 12, 1) << today << today << today;
    }

    void monthAgendaDayIsInTheMonthShown()
    {
        QFETCH(QDate, selected);
        QFETCH(QDate, display);
        QFETCH(QDate, today);
        QFETCH(QDate, day);
        QFETCH(QDate, agenda);
        QCOMPARE(monthAgendaDay(selected, display, today), day);

        Fixture f;
        f.add(new TestEntry("other month", at(2026, 12, 30, 9), at(2026, 12, 30, 10)));
        f.add(new TestEntry("first", at(2027, 3, 1, 9), at(2027, 3, 1, 10)));
        f.settings.month.showAgenda = true;
        f.settings.month.agendaHeight = 100;
        CalendarLayoutInput in = f.input(CalendarView::Month, display, QSizeF(700, 500));
        // An invalid QDate gives an invalid date-time, the "nothing selected" case.
        in.selectedDate = selected.startOfDay();
        in.today = today;
        CalendarMonthLayout layout;
        layout.build(in);
        QCOMPARE(layout.agendaDay, agenda);
        QList<qsizetype> listed;
        for (const CalendarEntryBox &box : layout.agendaBoxes)
            listed << box.index;
        // Only 1 March holds an entry ("first", index 1); in none of the rows is 30 December the
        // agenda day.
        QCOMPARE(listed, agenda == QDate(2027, 3, 1) ? QList<qsizetype>{1} : QList<qsizetype>{});
    }

    // Three rows of 100 beside a 75-wide panel; 12 one-hour slots in 600 give 50 each.
    void timelineRows()
    {
        Fixture f;
        f.resources = {{"10", "Anne", Qt::red}, {"20", "Béa", Qt::green}, {"30", "Carl", Qt::blue}};
        f.add(new TestEntry("anne", at(2024, 3, 13, 9), at(2024, 3, 13, 11), Qt::red, false, {"10"}));
        // Id "99" matches no resource and the next entry lists none, so neither is painted.
        f.add(new TestEntry("nobody", at(2024, 3, 13, 9), at(2024, 3, 13, 11), Qt::red, false, {"99"}));
        // Listed under two ids, it is painted in each of their rows, making three boxes with
        // Anne's.
        f.add(new TestEntry("carl and béa", at(2024, 3, 13, 12), at(2024, 3, 13, 13), Qt::red, false, {"30", "20"}));
        f.add(new TestEntry("no ids", at(2024, 3, 13, 12), at(2024, 3, 13, 13)));
        f.settings.timeSlot.slotMinutes = 60;
        f.settings.timeSlot.slotHeight = 100;
        f.settings.timeSlot.timelineSlotWidth = -1;
        f.settings.viewHeader.height = 50;
        CalendarTimelineLayout layout;
        // 12 hours in 600 wide beside a 75-wide panel.
        layout.build(f.input(CalendarView::TimelineDay, QDate(2024, 3, 13), QSizeF(675, 390)));
        QCOMPARE(layout.body.left(), 75.0);
        QCOMPARE(layout.axis.slotExtent(), 50.0);
        QCOMPARE(layout.boxes.size(), 3);
        QList<qsizetype> painted;
        for (const auto &b : layout.boxes)
            painted.append(b.index);
        QVERIFY(!painted.contains(1));
        QVERIFY(!painted.contains(3));

        // Row 2 (the second, id "20") at 10:10 is an empty cell of 10:00.
        CalendarHit hit = layout.hitTest(QPointF(75 + 3 * 50 + 10, 90 + 100 + 50), {});
        // x 75 + 3 × 50 + 10 is 10:10; y 240 lies in the second row, the rows of 100 starting at y
        // 90.
        QCOMPARE(hit.target, CalendarTarget::TimeCell);
        QCOMPARE(hit.resourceRow, 1);
        QCOMPARE(f.resources.at(hit.resourceRow).id, QStringLiteral("20"));
        QCOMPARE(hit.dateTime, at(2024, 3, 13, 10));
        // At 12:10 in Béa's row, the point falls inside "carl and béa".
        hit = layout.hitTest(QPointF(75 + 5 * 50 + 10, 90 + 100 + 50), {});
        QCOMPARE(hit.target, CalendarTarget::Entry);
        QCOMPARE(hit.indices, (QList<qsizetype>{2}));
        // x 30 is in the resource panel, and y 340 is in the third row.
        hit = layout.hitTest(QPointF(30, 90 + 250), {});
        QCOMPARE(hit.target, CalendarTarget::ResourcePanel);
        QCOMPARE(hit.resourceRow, 2);
        // y 20 is in the header, which belongs to no row, hence -1.
        hit = layout.hitTest(QPointF(300, 20), {});
        QCOMPARE(hit.target, CalendarTarget::Header);
        QCOMPARE(hit.resourceRow, -1);
    }

    // One row: 09–11 and 10–12 overlap, while 12–13 only touches the second.
    void timelinePressOnOverlapsGivesBoth()
    {
        Fixture f;
        f.resources = {{"10", "Anne", Qt::red}};
        f.add(new TestEntry("first", at(2024, 3, 13, 9), at(2024, 3, 13, 11), Qt::red, false, {"10"}));
        f.add(new TestEntry("later", at(2024, 3, 13, 10), at(2024, 3, 13, 12), Qt::red, false, {"10"}));
        f.add(new TestEntry("after", at(2024, 3, 13, 12), at(2024, 3, 13, 13), Qt::red, false, {"10"}));
        f.settings.timeSlot.slotMinutes = 60;
        f.settings.timeSlot.slotHeight = 100;
        f.settings.timeSlot.timelineSlotWidth = -1;
        CalendarTimelineLayout layout;
        layout.build(f.input(CalendarView::TimelineDay, QDate(2024, 3, 13), QSizeF(675, 390)));
        QCOMPARE(layout.boxes.size(), 3);
        // The box rect is relative to the body, so the centre is shifted into layout coordinates;
        // a null point if the entry has no box.
        const auto centreOf = [&layout](qsizetype index) {
            for (const CalendarEntryBox &b : layout.boxes) {
                if (b.index == index)
                    return layout.body.topLeft() + b.rect.center();
            }
            return QPointF();
        };
        // The one pressed first, then those of its row it overlaps; touching is not overlapping.
        CalendarHit hit = layout.hitTest(centreOf(0), {});
        QCOMPARE(hit.target, CalendarTarget::Entry);
        QCOMPARE(hit.indices, (QList<qsizetype>{0, 1}));
        hit = layout.hitTest(centreOf(1), {});
        // Whichever of the two is pressed comes first.
        QCOMPARE(hit.indices, (QList<qsizetype>{1, 0}));
        hit = layout.hitTest(centreOf(2), {});
        QCOMPARE(hit.indices, (QList<qsizetype>{2}));
    }
};

BRINDEL_TEST_MAIN(TestCalendarLayout)
#include "tst_calendarlayout.moc"
