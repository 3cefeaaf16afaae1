/*
 * Checks the three CalendarSettings built from CalendarFormParams: the single calendar, the
 * per-groomer columns and the boarding timeline. params fixes hours 8 to 18, 30-minute slots and
 * hidden days 6 and 7, and varies only the font size F and the cell height. The expected heights
 * follow F: the header is 2F, the view header 5F (4F in the groomer columns), and the time ruler
 * 4F. The slot height is the cell height or 2.5F, and a cell height of 0 or below gives -1, which
 * is fitted.
 */
#include "mainscreen/calendarforms.h"

#include "support/testenv.h"

#include <QtTest>

namespace {

CalendarFormParams params(double fontSize, double cellHeight)
{
    CalendarFormParams p;
    p.calendarFontSize = fontSize;
    p.cellHeight = cellHeight;
    p.heureDebutJour = 8;
    p.heureFinJour = 18;
    p.intervalleMinutes = 30;
    // These become hiddenWeekdays in every form.
    p.nonWorkingDays = {6, 7};
    return p;
}

} // namespace

class TestCalendarForms : public QObject
{
    Q_OBJECT

private slots:
    void sizesFollowTheFontSize_data()
    {
        QTest::addColumn<double>("f");
        QTest::addColumn<double>("cellHeight");
        QTest::addColumn<double>("slot");
        QTest::addColumn<double>("header");
        QTest::addColumn<double>("viewHeader");
        QTest::addColumn<double>("groomerViewHeader");
        QTest::addColumn<double>("ruler");
        // With F 12.5 the slot is 31.25 (2.5 × 12.5), above the cell height of 25. With F 10 it is
        // 35, the cell height, since 2.5 × 10 = 25 is below.
        QTest::newRow("F 12.5, cell 25") << 12.5 << 25.0 << 31.25 << 25.0 << 62.5 << 50.0 << 50.0;
        QTest::newRow("F 10, cell 35") << 10.0 << 35.0 << 35.0 << 20.0 << 50.0 << 40.0 << 40.0;
        // Cell heights of -1 and 0 both give -1.
        QTest::newRow("cell -1 fits") << 12.5 << -1.0 << -1.0 << 25.0 << 62.5 << 50.0 << 50.0;
        QTest::newRow("cell 0 fits") << 12.5 << 0.0 << -1.0 << 25.0 << 62.5 << 50.0 << 50.0;
    }

    void sizesFollowTheFontSize()
    {
        QFETCH(double, f);
        QFETCH(double, cellHeight);
        QFETCH(double, slot);
        QFETCH(double, header);
        QFETCH(double, viewHeader);
        QFETCH(double, groomerViewHeader);
        QFETCH(double, ruler);
        const CalendarSettings single = singleCalendarSettings(params(f, cellHeight));
        QCOMPARE(single.timeSlot.slotHeight, slot);
        QCOMPARE(single.header.height, header);
        QCOMPARE(single.viewHeader.height, viewHeader);
        QCOMPARE(single.timeSlot.timeRulerSize, ruler);

        // The groomer columns share the header and ruler sizes, but use a 4F view header and are
        // always fitted.
        const CalendarSettings column = groomerCalendarSettings(params(f, cellHeight));
        QCOMPARE(column.timeSlot.slotHeight, -1.0); // always fitted
        QCOMPARE(column.header.height, header);
        QCOMPARE(column.viewHeader.height, groomerViewHeader);
        QCOMPARE(column.timeSlot.timeRulerSize, ruler);
    }

    void textsOfTheSingleCalendar()
    {
        const CalendarSettings s = singleCalendarSettings(params(12.5, 25));
        // With F 12.5 the entry text is 13, the header 16.5, the day name 14.5, and the date and
        // time text 12.5.
        QCOMPARE(s.decorations.entryTextStyle.size, 13.0);
        QCOMPARE(s.decorations.entryTextStyle.color, QColor(Qt::white));
        QCOMPARE(s.decorations.entryTextStyle.weight, 500);
        QVERIFY(s.decorations.entryTextStyle.tabularFigures);
        QCOMPARE(s.header.textStyle.size, 16.5);
        QCOMPARE(s.header.textStyle.color, QColor(0x80, 0x00, 0x80));
        QVERIFY(s.header.textStyle.italic);
        QCOMPARE(s.header.textStyle.letterSpacing, 4.0);
        QVERIFY(s.header.alignment & Qt::AlignHCenter);
        QVERIFY(!s.header.showNavigationArrows);
        QCOMPARE(s.viewHeader.dayTextStyle.size, 14.5);
        QCOMPARE(s.viewHeader.dayTextStyle.color, QColor(0x39, 0xC9, 0xBB));
        QCOMPARE(s.viewHeader.dateTextStyle.size, 12.5);
        QCOMPARE(s.timeSlot.timeTextStyle.color, QColor(0x42, 0x42, 0x42));
        QCOMPARE(s.timeSlot.timeTextStyle.size, 12.5);
        QCOMPARE(s.timeSlot.timeFormat, QStringLiteral("HH:mm"));
        QCOMPARE(s.timeSlot.dayFormat, QStringLiteral("EEE"));
        QCOMPARE(s.timeSlot.dateFormat, QStringLiteral("d"));
        QCOMPARE(s.timeSlot.minimumEntryMinutes, 15);
        QCOMPARE(s.decorations.todayHighlightColor, QColor(0x39, 0xC9, 0xBB));
        QCOMPARE(s.decorations.selection.border, QColor(0x39, 0xC9, 0xBB));
        QCOMPARE(s.decorations.selection.borderWidth, 2.0);
        QCOMPARE(s.decorations.selection.radius, 4.0);
        QVERIFY(s.allowEntryResize);
    }

    void hoursSlotsAndHiddenDaysReachEveryForm()
    {
        const CalendarFormParams p = params(12.5, 25);
        // Hours and hidden days are the same in all three forms. The slot minutes follow
        // intervalleMinutes only in the first two; the timeline takes them from
        // pensionCellEchelle.
        for (const CalendarSettings &s :
             {singleCalendarSettings(p), groomerCalendarSettings(p), boardingTimelineSettings(p)}) {
            QCOMPARE(s.timeSlot.firstHour, 8.0);
            QCOMPARE(s.timeSlot.lastHour, 18.0);
            QCOMPARE(s.hiddenWeekdays, (QList<int>{6, 7}));
        }
        QCOMPARE(singleCalendarSettings(p).timeSlot.slotMinutes, 30);
        QCOMPARE(groomerCalendarSettings(p).timeSlot.slotMinutes, 30);
    }

    void groomerColumnsDiffer()
    {
        const CalendarSettings s = groomerCalendarSettings(params(12.5, 25));
        QCOMPARE(s.header.textStyle.size, 12.5);
        QCOMPARE(s.header.textStyle.letterSpacing, 2.0);
        QVERIFY(!s.allowEntryResize);
        // The groomer name above a column is 16.5 at F 12.5, the same size as the single
        // calendar's header.
        QCOMPARE(groomerNameStyle(12.5).size, 16.5);
        QCOMPARE(groomerNameStyle(12.5).color, QColor(0x42, 0x42, 0x42));
    }

    void monthOfTheDayViews()
    {
        const CalendarSettings s = singleCalendarSettings(params(12.5, 25));
        QVERIFY(s.month.showAgenda);
        QCOMPARE(s.month.numberOfWeeks, 6);
        QCOMPARE(s.month.entriesPerCell, 3);
        QCOMPARE(s.month.entryMode, CalendarMonthEntryMode::Indicator);
        QCOMPARE(s.month.dayFormat, QStringLiteral("EE"));
        QVERIFY(s.month.showLeadingAndTrailingDates);
    }

    void boardingTimeline_data()
    {
        QTest::addColumn<int>("echelle");
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("days");
        // A width of -1 fits the timeline to the view; 80 scrolls, here over three days.
        QTest::newRow("hourly, fitted") << 60 << "HH" << -1.0 << 1;
        QTest::newRow("half hours, scrolled, three days") << 30 << "HH:mm" << 80.0 << 3;
    }

    void boardingTimeline()
    {
        QFETCH(int, echelle);
        QFETCH(QString, format);
        QFETCH(double, width);
        QFETCH(int, days);
        CalendarFormParams p = params(12.5, 25);
        p.pensionCellEchelle = echelle;
        p.pensionCellTimeFormat = format;
        p.pensionCellWidth = width;
        // A cell height of -1 makes the timeline's slot height -1 too.
        p.pensionCellHeight = -1;
        p.pensionNbDays = days;
        const CalendarSettings s = boardingTimelineSettings(p);
        QCOMPARE(s.timeSlot.slotMinutes, echelle);
        QCOMPARE(s.timeSlot.timeFormat, format);
        QCOMPARE(s.timeSlot.timelineSlotWidth, width);
        QCOMPARE(s.timeSlot.slotHeight, -1.0);
        QCOMPARE(s.timeSlot.numberOfDays, days);
        // The entry height is 200 in every row, whatever the other parameters.
        QCOMPARE(s.timeSlot.timelineEntryHeight, 200.0);
        QCOMPARE(s.decorations.entryTextStyle.size, 13.0);
        // The timeline keeps the default header height instead of 2F, and shows the navigation
        // arrows.
        QCOMPARE(s.header.height, CalendarHeaderSettings().height);
        QVERIFY(s.header.showNavigationArrows);
        QCOMPARE(s.resourcePanelWidth, 75.0);
        QVERIFY(!s.allowEntryResize);
    }
};

BRINDEL_TEST_MAIN(TestCalendarForms)
#include "tst_calendarforms.moc"
