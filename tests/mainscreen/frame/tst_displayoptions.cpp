/*
 * Checks the pure step functions that move the calendar font size, the cell height and the
 * boarding cell width one notch up or down. Each returns an empty optional when the step is
 * refused. It also checks the rule that keeps at least one weekday shown, and the fixed texts and
 * choice lists of the display options rows. No widget is created; each test compares return values
 * only.
 */
#include "mainscreen/frame/displayoptions.h"

#include "support/testenv.h"

#include <QtTest>

using Step = std::optional<double>;
// Registering std::optional<double> lets it serve as a QTest column, so an expected refusal is
// written as an empty Step.
Q_DECLARE_METATYPE(Step)

class TestDisplayOptions : public QObject
{
    Q_OBJECT

private slots:
    void fontSize_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<int>("direction");
        QTest::addColumn<Step>("to");
        // Font steps are half a point: from 12.5, plus gives 13.0 and minus gives 12.0.
        QTest::newRow("plus") << 12.5 << 1 << Step(13.0);
        QTest::newRow("minus") << 12.5 << -1 << Step(12.0);
        // The floor is 6.0. From 6.5, minus reaches 6.0. From 6.0 or below, minus is refused, yet
        // plus from 2.0 still moves to 2.5, so a size under the floor can climb back.
        QTest::newRow("minus to the floor") << 6.5 << -1 << Step(6.0);
        QTest::newRow("minus at the floor") << 6.0 << -1 << Step();
        QTest::newRow("minus below the floor") << 2.0 << -1 << Step();
        QTest::newRow("plus below the floor") << 2.0 << 1 << Step(2.5);
    }

    void fontSize()
    {
        QFETCH(double, from);
        QFETCH(int, direction);
        QFETCH(Step, to);
        QCOMPARE(calendarFontSizeStep(from, direction), to);
    }

    void cellHeight_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<int>("direction");
        QTest::addColumn<Step>("to");
        // A height of -1.0 means fit to screen, and a step from it starts at 20: plus gives 21,
        // minus 19.
        QTest::newRow("fit to screen, plus") << -1.0 << 1 << Step(21.0);
        QTest::newRow("fit to screen, minus") << -1.0 << -1 << Step(19.0);
        QTest::newRow("minus") << 25.0 << -1 << Step(24.0);
        // The height floor is 10: from 11, minus gives 10; from 10, minus is refused.
        QTest::newRow("minus at 11") << 11.0 << -1 << Step(10.0);
        QTest::newRow("minus at 10") << 10.0 << -1 << Step();
        // Growing has no upper bound: 300 steps to 301.
        QTest::newRow("plus has no bound") << 300.0 << 1 << Step(301.0);
    }

    void cellHeight()
    {
        QFETCH(double, from);
        QFETCH(int, direction);
        QFETCH(Step, to);
        QCOMPARE(cellHeightStep(from, direction), to);
    }

    void pensionCellWidth_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<int>("direction");
        QTest::addColumn<Step>("to");
        // The automatic width -1.0 steps from 60: plus gives 61, minus 59.
        QTest::newRow("automatic, plus") << -1.0 << 1 << Step(61.0);
        QTest::newRow("automatic, minus") << -1.0 << -1 << Step(59.0);
        // Refusal hangs on the starting width: from 10, minus is refused, while from 10.5 it still
        // steps down by 1 to 9.5.
        QTest::newRow("minus at 10") << 10.0 << -1 << Step();
        QTest::newRow("minus at 10.5") << 10.5 << -1 << Step(9.5);
    }

    void pensionCellWidth()
    {
        QFETCH(double, from);
        QFETCH(int, direction);
        QFETCH(Step, to);
        QCOMPARE(pensionCellWidthStep(from, direction), to);
    }

    void hidingWeekdays()
    {
        // With nothing hidden, hiding Monday is allowed. Days run from 1 for Monday to 7 for
        // Sunday, as the names checked below show.
        std::array<bool, 7> hidden{};
        QVERIFY(canSetWeekdayHidden(hidden, 1, true));
        // Six days hidden, Sunday still shown.
        hidden = {true, true, true, true, true, true, false};
        // The seventh is refused, showing any of the six is always allowed.
        QVERIFY(!canSetWeekdayHidden(hidden, 7, true));
        for (int day = 1; day <= 6; ++day)
            QVERIFY(canSetWeekdayHidden(hidden, day, false));
        // Ticking a box already ticked is no seventh day.
        QVERIFY(canSetWeekdayHidden(hidden, 3, true));
        // The message shown when the last visible day would be hidden.
        QCOMPARE(kHideAllDaysRefused, QStringLiteral("Impossible de cacher toutes les journées"));
        QStringList names;
        for (int day = 1; day <= 7; ++day)
            names << weekdayName(day);
        QCOMPARE(names, (QStringList{"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"}));
    }

    void rowTexts()
    {
        // Row labels join the number and its unit: a scale of 15.0 shows as "15min", and three
        // boarding days as "3 Jour".
        QCOMPARE(echelleText(15.0), QStringLiteral("15min"));
        QCOMPARE(pensionEchelleText(120), QStringLiteral("120min"));
        QCOMPARE(pensionNbDaysText(3), QStringLiteral("3 Jour"));
        QCOMPARE(mapRowText("Waze"), QStringLiteral("Map :  Waze"));
    }

    void choices()
    {
        QStringList labels;
        QList<int> values;
        // Boarding scale choices carry their value in minutes, so the label "2h" holds 120.
        for (const OptionChoice &c : pensionEchelleChoices()) {
            labels << c.label;
            values << c.value;
        }
        QCOMPARE(labels, (QStringList{"30 min", "1h", "2h", "3h", "4h", "5h"}));
        QCOMPARE(values, (QList<int>{30, 60, 120, 180, 240, 300}));
        labels.clear();
        values.clear();
        // The calendar scale choices, also in minutes, from 5 to 60.
        for (const OptionChoice &c : echelleChoices()) {
            labels << c.label;
            values << c.value;
        }
        QCOMPARE(labels, (QStringList{"5 min", "10 min", "15 min", "20 min", "30 min", "60 min"}));
        QCOMPARE(values, (QList<int>{5, 10, 15, 20, 30, 60}));
        QCOMPARE(mapAppChoices(), (QStringList{"Google maps", "Apple map", "Waze"}));
    }
};

BRINDEL_TEST_MAIN(TestDisplayOptions)
#include "tst_displayoptions.moc"
