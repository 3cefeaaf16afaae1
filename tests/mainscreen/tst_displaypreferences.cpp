/*
 * Checks how display preferences are read from PreferenceStore. It covers the defaults for an
 * empty store, saved values of each kind, fallbacks when a key holds a value of the wrong type,
 * and the two helpers pensionTimeFormat and nonWorkingDays. Values are written through one
 * PreferenceStore and read through a new one, so the tests rely on stored values outliving a
 * single instance. init wipes that persisted state before each test.
 */
#include "mainscreen/displaypreferences.h"

#include "platform/preferencestore.h"
#include "support/testenv.h"

#include <QSettings>
#include <QtTest>

class TestDisplayPreferences : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Clears the QSettings scope that the store's persisted values live in, so a value written
        // by one test cannot reach the next; emptyStoreGivesTheDefaults depends on this.
        QSettings(QStringLiteral("Brindel"), QStringLiteral("Brindel")).clear();
    }

    void emptyStoreGivesTheDefaults()
    {
        const DisplayPreferences p = readDisplayPreferences(PreferenceStore());
        QCOMPARE(p.nomToiletteur, std::optional<QString>());
        QCOMPARE(p.calendarFontSize, 12.5);
        QCOMPARE(p.calendarEchelle, 15.0);
        QCOMPARE(p.cellHeight, 25.0);
        QVERIFY(!p.groupRdvWeek);
        QVERIFY(!p.groupRdvDay);
        QVERIFY(!p.infoAbrege);
        QCOMPARE(p.mapApp, QStringLiteral("Google Maps"));
        QCOMPARE(p.nonWorkingDays(), QList<int>());
        // Both boarding cell sizes default to -1, and cellHeight can also be saved as -1 and is
        // read back unchanged.
        QCOMPARE(p.pensionCellHeight, -1.0);
        QCOMPARE(p.pensionCellWidth, -1.0);
        QCOMPARE(p.pensionCellEchelle, 60);
        // Nothing is stored for this: the default 60-minute boarding scale gives "HH", as
        // boardingTimeLabels shows.
        QCOMPARE(p.pensionCellTimeFormat(), QStringLiteral("HH"));
        QCOMPARE(p.pensionNbDays, 1);
    }

    void savedValuesAreRead()
    {
        PreferenceStore store;
        store.setText(QStringLiteral("nomToiletteur"), QStringLiteral("Tous"));
        store.setDecimal(QStringLiteral("sfCalendarFontSize"), 14.5);
        store.setDecimal(QStringLiteral("sfCalendarEchelle"), 30);
        store.setDecimal(QStringLiteral("cellHeight"), -1);
        store.setFlag(QStringLiteral("groupRdvWeek"), true);
        store.setFlag(QStringLiteral("groupRdvDay"), true);
        store.setFlag(QStringLiteral("infoAbrege"), true);
        store.setText(QStringLiteral("mapApp"), QStringLiteral("Waze"));
        store.setFlag(QStringLiteral("hideSaturday"), true);
        store.setFlag(QStringLiteral("hideSunday"), true);
        // Monday is set to false explicitly, so a false flag adds no day; only Saturday and Sunday
        // give {6, 7}.
        store.setFlag(QStringLiteral("hideMonday"), false);
        store.setDecimal(QStringLiteral("pensionCellHeight"), 40);
        store.setDecimal(QStringLiteral("pensionCellWidth"), 120);
        store.setInteger(QStringLiteral("pensionCellEchelle"), 30);
        store.setInteger(QStringLiteral("pensionNbDays"), 3);
        // Not read: the format follows the interval.
        store.setText(QStringLiteral("pensionCellTimeFormat"), QStringLiteral("HH"));

        const DisplayPreferences p = readDisplayPreferences(PreferenceStore());
        QCOMPARE(p.nomToiletteur, std::optional<QString>("Tous"));
        QCOMPARE(p.calendarFontSize, 14.5);
        QCOMPARE(p.calendarEchelle, 30.0);
        QCOMPARE(p.cellHeight, -1.0);
        QVERIFY(p.groupRdvWeek);
        QVERIFY(p.groupRdvDay);
        QVERIFY(p.infoAbrege);
        QCOMPARE(p.mapApp, QStringLiteral("Waze"));
        QCOMPARE(p.nonWorkingDays(), (QList<int>{6, 7}));
        QCOMPARE(p.pensionCellHeight, 40.0);
        QCOMPARE(p.pensionCellWidth, 120.0);
        QCOMPARE(p.pensionCellEchelle, 30);
        // 30 minutes is below 60, hence "HH:mm".
        QCOMPARE(p.pensionCellTimeFormat(), QStringLiteral("HH:mm"));
        QCOMPARE(p.pensionNbDays, 3);
    }

    void aValueOfAnotherTypeTakesTheDefault()
    {
        PreferenceStore store;
        // Text stored under a decimal key and text stored under a flag key are both read as
        // missing, giving 12.5 and false.
        store.setText(QStringLiteral("sfCalendarFontSize"), QStringLiteral("grand"));
        store.setText(QStringLiteral("hideFriday"), QStringLiteral("peut-être"));
        const DisplayPreferences p = readDisplayPreferences(PreferenceStore());
        QCOMPARE(p.calendarFontSize, 12.5);
        QVERIFY(!p.hideFriday);
    }

    void anEmptyMapAppStaysEmpty()
    {
        // A stored empty string counts as a set value, so the "Google Maps" default applies only
        // when the key is absent.
        PreferenceStore().setText(QStringLiteral("mapApp"), QString());
        QCOMPARE(readDisplayPreferences(PreferenceStore()).mapApp, QString());
    }

    void boardingTimeLabels_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("format");
        // Below 60 minutes the labels show minutes: 59 gives "HH:mm", while 60 and above give
        // "HH".
        QTest::newRow("30") << 30 << "HH:mm";
        QTest::newRow("59") << 59 << "HH:mm";
        QTest::newRow("60") << 60 << "HH";
        QTest::newRow("120") << 120 << "HH";
    }

    void boardingTimeLabels()
    {
        QFETCH(int, minutes);
        QFETCH(QString, format);
        QCOMPARE(pensionTimeFormat(minutes), format);
    }

    void hiddenDaysMondayFirst_data()
    {
        QTest::addColumn<QList<bool>>("hidden"); // Monday to Sunday
        QTest::addColumn<QList<int>>("days");
        QTest::newRow("none") << QList<bool>{false, false, false, false, false, false, false} << QList<int>{};
        QTest::newRow("weekend") << QList<bool>{false, false, false, false, false, true, true}
                                 << QList<int>{6, 7};
        QTest::newRow("Monday and Sunday") << QList<bool>{true, false, false, false, false, false, true}
                                           << QList<int>{1, 7};
        QTest::newRow("all") << QList<bool>{true, true, true, true, true, true, true}
                             << QList<int>{1, 2, 3, 4, 5, 6, 7};
    }

    void hiddenDaysMondayFirst()
    {
        QFETCH(QList<bool>, hidden);
        QFETCH(QList<int>, days);
        // Arguments go from Monday to Sunday, and hidden days come back as ascending numbers from
        // 1 to 7 with Monday as 1, as the {1, 7} of the "Monday and Sunday" row shows.
        QCOMPARE(nonWorkingDays(hidden[0], hidden[1], hidden[2], hidden[3], hidden[4], hidden[5],
                                hidden[6]),
                 days);
    }
};

BRINDEL_TEST_MAIN(TestDisplayPreferences)
#include "tst_displaypreferences.moc"
