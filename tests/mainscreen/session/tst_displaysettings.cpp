#include "mainscreen/session/displaysettings.h"

#include "platform/preferencestore.h"
#include "support/testenv.h"

#include <QSettings>
#include <QtTest>

#include <functional>

using Change = std::function<void(DisplaySettings &)>;
Q_DECLARE_METATYPE(Change)

// The display preferences' owner against a store of the test's own.
class TestDisplaySettings : public QObject
{
    Q_OBJECT

private slots:
    void init() { QSettings(QStringLiteral("Brindel"), QStringLiteral("Brindel")).clear(); }

    void loadAppliesTheStore()
    {
        {
            PreferenceStore store;
            store.setText(QStringLiteral("nomToiletteur"), QStringLiteral("Julie"));
            store.setDecimal(QStringLiteral("sfCalendarFontSize"), 14.5);
            store.setDecimal(QStringLiteral("cellHeight"), -1);
            store.setFlag(QStringLiteral("hideSunday"), true);
            store.setInteger(QStringLiteral("pensionCellEchelle"), 30);
            store.setText(QStringLiteral("mapApp"), QStringLiteral("Waze"));
        }
        DisplayState state;
        DisplaySettings settings(state);
        const DisplayPreferences read = settings.load();
        QCOMPARE(read.nomToiletteur, std::optional<QString>(QStringLiteral("Julie")));
        QCOMPARE(state.calendarFontSize, 14.5);
        QCOMPARE(state.cellHeight, -1.0);
        QVERIFY(state.hideSunday);
        QCOMPARE(state.nonWorkingDays, QList<int>{7});
        QCOMPARE(state.pensionCellEchelle, 30);
        QCOMPARE(state.pensionCellTimeFormat, QStringLiteral("HH:mm"));
        QCOMPARE(state.mapApp, QStringLiteral("Waze"));
        // Absent keys give their defaults, not the state's own.
        QCOMPARE(state.calendarEchelle, 15.0);
        QVERIFY(!state.infoAbrege);
    }

    void eachChangeIsStoredAtOnce_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("scale") << Change([](DisplaySettings &s) { s.setCalendarEchelle(30); })
                               << "sfCalendarEchelle" << QVariant(30.0);
        QTest::newRow("font up") << Change([](DisplaySettings &s) { QVERIFY(s.stepCalendarFontSize(1)); })
                                 << "sfCalendarFontSize" << QVariant(10.5);
        QTest::newRow("fit to screen, then one step down")
            << Change([](DisplaySettings &s) {
                   s.setAjusterEcran();
                   QVERIFY(s.stepCellHeight(-1));
               })
            << "cellHeight" << QVariant(19.0);
        QTest::newRow("automatic height") << Change([](DisplaySettings &s) { s.setHauteurAutomatique(); })
                                          << "cellHeight" << QVariant(25.0);
        QTest::newRow("short texts") << Change([](DisplaySettings &s) { s.setInfoAbrege(false); })
                                     << "infoAbrege" << QVariant(false);
        QTest::newRow("day groups") << Change([](DisplaySettings &s) { s.setGroupRdvDay(false); })
                                    << "groupRdvDay" << QVariant(false);
        QTest::newRow("week groups") << Change([](DisplaySettings &s) { s.setGroupRdvWeek(false); })
                                     << "groupRdvWeek" << QVariant(false);
        QTest::newRow("hidden Wednesday")
            << Change([](DisplaySettings &s) { QVERIFY(s.setWeekdayHidden(3, true)); })
            << "hideWednesday" << QVariant(true);
        QTest::newRow("boarding days") << Change([](DisplaySettings &s) { s.setPensionNbDays(4); })
                                       << "pensionNbDays" << QVariant(4);
        QTest::newRow("boarding interval") << Change([](DisplaySettings &s) { s.setPensionCellEchelle(30); })
                                           << "pensionCellTimeFormat" << QVariant(QStringLiteral("HH:mm"));
        QTest::newRow("boarding width up")
            << Change([](DisplaySettings &s) { QVERIFY(s.stepPensionCellWidth(1)); })
            << "pensionCellWidth" << QVariant(61.0);
        QTest::newRow("boarding width reset") << Change([](DisplaySettings &s) { s.resetPensionCellWidth(); })
                                              << "pensionCellWidth" << QVariant(-1.0);
        QTest::newRow("map") << Change([](DisplaySettings &s) { s.setMapApp(QStringLiteral("Waze")); })
                             << "mapApp" << QVariant(QStringLiteral("Waze"));
        QTest::newRow("groomer") << Change([](DisplaySettings &s) { s.saveNomToiletteur(QStringLiteral("Tous")); })
                                 << "nomToiletteur" << QVariant(QStringLiteral("Tous"));
    }

    void eachChangeIsStoredAtOnce()
    {
        QFETCH(Change, change);
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        DisplayState state;
        DisplaySettings settings(state);
        change(settings);
        // A store opened afresh: the value is on disk, not only in the handle.
        const PreferenceStore fresh;
        switch (stored.typeId()) {
        case QMetaType::Double:
            QCOMPARE(fresh.decimal(key), stored.toDouble());
            break;
        case QMetaType::Int:
            QCOMPARE(fresh.integer(key), stored.toInt());
            break;
        case QMetaType::Bool:
            QCOMPARE(fresh.flag(key), stored.toBool());
            break;
        default:
            QCOMPARE(fresh.text(key), stored.toString());
        }
    }

    void pressesThatChangeNothingWriteNothing()
    {
        DisplayState state;
        DisplaySettings settings(state);
        state.calendarFontSize = 6;
        QVERIFY(!settings.stepCalendarFontSize(-1));
        state.cellHeight = 10;
        QVERIFY(!settings.stepCellHeight(-1));
        state.pensionCellWidth = 10;
        QVERIFY(!settings.stepPensionCellWidth(-1));
        const PreferenceStore fresh;
        QVERIFY(!fresh.contains(QStringLiteral("sfCalendarFontSize")));
        QVERIFY(!fresh.contains(QStringLiteral("cellHeight")));
        QVERIFY(!fresh.contains(QStringLiteral("pensionCellWidth")));
    }

    void theLastDayShownStays()
    {
        DisplayState state;
        DisplaySettings settings(state);
        for (int day = 1; day <= 6; ++day)
            QVERIFY(settings.setWeekdayHidden(day, true));
        QCOMPARE(state.nonWorkingDays, (QList<int>{1, 2, 3, 4, 5, 6}));
        QVERIFY(!settings.setWeekdayHidden(7, true));
        QVERIFY(!state.hideSunday);
        QVERIFY(!PreferenceStore().contains(QStringLiteral("hideSunday")));
        QVERIFY(!settings.setWeekdayHidden(0, true));
        QVERIFY(!settings.setWeekdayHidden(8, true));
        QVERIFY(settings.setWeekdayHidden(1, false));
        QCOMPARE(state.nonWorkingDays, (QList<int>{2, 3, 4, 5, 6}));
    }

    void displayOptionsToggle()
    {
        DisplayState state;
        DisplaySettings settings(state);
        settings.toggleDisplayOptions();
        QVERIFY(state.showDisplayOptions);
        settings.toggleDisplayOptions();
        QVERIFY(!state.showDisplayOptions);
    }
};

BRINDEL_TEST_MAIN(TestDisplaySettings)
#include "tst_displaysettings.moc"
