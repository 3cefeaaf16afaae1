/*
 * Exercises DisplaySettings, which reads display preferences from a PreferenceStore with
 * loadSharedPref, reports them through preferencesLoaded and keeps them in a DisplayState. Its
 * setters and steppers write each change to the store at once, and they return false when a press
 * changes nothing. Every slot starts from a cleared settings scope and ends with the OS kind
 * reset, so values written in one test cannot show up in another. Tests write keys through their
 * own PreferenceStore handles and read them back through fresh ones, so what is checked is what
 * reached the shared store.
 */
#include "mainscreen/session/displaysettings.h"

#include "platform/osinfo.h"
#include "platform/preferencestore.h"
#include "support/testenv.h"

#include <QSettings>
#include <QtTest>

#include <functional>
#include <optional>
#include <tuple>

using Change = std::function<void(DisplaySettings &)>;
// Lets a data row carry code: either a write to the store before a load, or a call on the settings
// under test.
Q_DECLARE_METATYPE(Change)

// The display preferences' owner against a store of the test's own.
class TestDisplaySettings : public QObject
{
    Q_OBJECT

private:
    // What the load said it read, if it said so.
    std::optional<DisplayPreferences> loaded(DisplaySettings &settings)
    {
        // The lambda holds a reference to read, so it must run during loadSharedPref itself; the
        // connection is dropped before returning so no later emission writes through a dangling
        // reference.
        std::optional<DisplayPreferences> read;
        const QMetaObject::Connection c = connect(&settings, &DisplaySettings::preferencesLoaded, this,
                                                  [&read](const DisplayPreferences &p) { read = p; });
        settings.loadSharedPref();
        disconnect(c);
        return read;
    }

private slots:
    // Runs before every slot and clears the application's QSettings scope, so each test starts
    // with no stored keys.
    void init() { QSettings(QStringLiteral("Brindel"), QStringLiteral("Brindel")).clear(); }
    // Undoes setOsKindForTesting after every slot, so one test's Windows mode does not carry into
    // the next.
    void cleanup() { resetOsKindForTesting(); }

    void loadAppliesTheStore()
    {
        {
            // The writing handle is gone before DisplaySettings is built, so the load sees only
            // what reached the shared store.
            PreferenceStore store;
            store.setText(QStringLiteral("nomToiletteur"), QStringLiteral("Julie"));
            store.setDecimal(QStringLiteral("sfCalendarFontSize"), 14.5);
            store.setDecimal(QStringLiteral("cellHeight"), -1);
            store.setFlag(QStringLiteral("hideSunday"), true);
            store.setInteger(QStringLiteral("pensionCellEchelle"), 30);
            store.setText(QStringLiteral("mapApp"), QStringLiteral("Waze"));
        }
        DisplaySettings settings;
        // state() is a reference taken before the load; the load updates it in place, so the
        // checks after it see the values read.
        const DisplayState &state = settings.state();
        const std::optional<DisplayPreferences> read = loaded(settings);
        QVERIFY(read);
        QCOMPARE(read->nomToiletteur, std::optional<QString>(QStringLiteral("Julie")));
        QCOMPARE(state.calendarFontSize, 14.5);
        // A stored cellHeight of -1 comes through unchanged.
        QCOMPARE(state.cellHeight, -1.0);
        QVERIFY(state.hideSunday);
        // Weekdays are numbered 1 to 7, with Sunday as 7, matching hideSunday.
        QCOMPARE(state.nonWorkingDays(), QList<int>{7});
        QCOMPARE(state.pensionCellEchelle, 30);
        QCOMPARE(state.pensionCellTimeFormat(), QStringLiteral("HH:mm"));
        QCOMPARE(state.mapApp, QStringLiteral("Waze"));
        // Absent keys give their defaults, not the state's own.
        QCOMPARE(state.calendarEchelle, 15.0);
        QVERIFY(!state.infoAbrege);
    }

    // One set of defaults, those of absent keys: the state starts from them,
    // and the load of an empty store leaves it as it was.
    void anEmptyStoreGivesTheDefaults()
    {
        DisplaySettings settings;
        const DisplayState &state = settings.state();
        const DisplayPreferences d;
        QCOMPARE(static_cast<const DisplayPreferences &>(state), d);
        // Checks six starting values in one comparison: font size 12.5, cell height 25, both
        // groupings and short texts off, and the default map app.
        QVERIFY((std::tuple{state.calendarFontSize, state.cellHeight, state.groupRdvWeek, state.groupRdvDay,
                            state.infoAbrege, state.mapApp}
                 == std::tuple{12.5, 25.0, false, false, false, QStringLiteral("Google Maps")}));
        const std::optional<DisplayPreferences> read = loaded(settings);
        QVERIFY(read);
        // An empty store still emits preferencesLoaded, with the groomer name absent rather than
        // empty.
        QCOMPARE(read->nomToiletteur, std::nullopt);
        QCOMPARE(static_cast<const DisplayPreferences &>(state), d);
    }

    void storedFieldsAreRead_data()
    {
        QTest::addColumn<Change>("store");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        // Each helper returns a Change that ignores the settings and writes one key through a
        // throwaway store; key names differ from the state fields they feed.
        const auto decimal = [](const char *key, double v) {
            return Change([key, v](DisplaySettings &) { PreferenceStore().setDecimal(QString::fromLatin1(key), v); });
        };
        const auto flag = [](const char *key) {
            return Change([key](DisplaySettings &) { PreferenceStore().setFlag(QString::fromLatin1(key), true); });
        };
        const auto integer = [](const char *key, int v) {
            return Change([key, v](DisplaySettings &) { PreferenceStore().setInteger(QString::fromLatin1(key), v); });
        };
        QTest::newRow("scale") << decimal("sfCalendarEchelle", 30) << "calendarEchelle" << QVariant(30.0);
        QTest::newRow("boarding height") << decimal("pensionCellHeight", 40) << "pensionCellHeight" << QVariant(40.0);
        QTest::newRow("boarding width") << decimal("pensionCellWidth", 80) << "pensionCellWidth" << QVariant(80.0);
        QTest::newRow("week groups") << flag("groupRdvWeek") << "groupRdvWeek" << QVariant(true);
        QTest::newRow("day groups") << flag("groupRdvDay") << "groupRdvDay" << QVariant(true);
        QTest::newRow("short texts") << flag("infoAbrege") << "infoAbrege" << QVariant(true);
        QTest::newRow("boarding days") << integer("pensionNbDays", 3) << "pensionNbDays" << QVariant(3);
        QTest::newRow("boarding interval 59") << integer("pensionCellEchelle", 59) << "pensionCellTimeFormat"
                                              << QVariant(QStringLiteral("HH:mm"));
        // Intervals of 30 and 59 keep minutes, while 120 drops them and shows hours only.
        QTest::newRow("boarding interval 120") << integer("pensionCellEchelle", 120) << "pensionCellTimeFormat"
                                               << QVariant(QStringLiteral("HH"));
        // Hiding both weekend days gives days 6 and 7, in ascending order.
        QTest::newRow("weekend hidden") << Change([](DisplaySettings &) {
            PreferenceStore store;
            store.setFlag(QStringLiteral("hideSaturday"), true);
            store.setFlag(QStringLiteral("hideSunday"), true);
        }) << "nonWorkingDays" << QVariant::fromValue(QList<int>{6, 7});
    }

    void storedFieldsAreRead()
    {
        QFETCH(Change, store);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        DisplaySettings settings;
        // The write comes after construction and before loadSharedPref, so the value can only
        // reach the state through the load.
        store(settings);
        settings.loadSharedPref();
        const DisplayState &s = settings.state();
        const QHash<QString, QVariant> fields{
            {"calendarEchelle", s.calendarEchelle},   {"pensionCellHeight", s.pensionCellHeight},
            {"pensionCellWidth", s.pensionCellWidth}, {"groupRdvWeek", s.groupRdvWeek},
            {"groupRdvDay", s.groupRdvDay},           {"infoAbrege", s.infoAbrege},
            {"pensionNbDays", s.pensionNbDays},       {"pensionCellTimeFormat", s.pensionCellTimeFormat()},
            {"nonWorkingDays", QVariant::fromValue(s.nonWorkingDays())}};
        // Fails with the field's name when a data row names a field missing from the table above.
        QVERIFY2(fields.contains(field), qPrintable(field));
        QCOMPARE(fields.value(field), value);
    }

    // On Windows the whole store is read once, into the handle the later
    // writes use: a value written beside it afterwards is not read again.
    void windowsReadsTheStoreOnce()
    {
        // Forced before the settings are built and loaded, so their store reads the whole map.
        setOsKindForTesting(OsKind::Windows);
        PreferenceStore().setDecimal(QStringLiteral("sfCalendarFontSize"), 14.0);
        DisplaySettings settings;
        settings.loadSharedPref();
        QVERIFY(settings.store().readsWholeMap());
        QCOMPARE(settings.state().calendarFontSize, 14.0);
        PreferenceStore *handle = &settings.store();
        // Written through another handle after the first load, so the second load still shows
        // 14.0.
        PreferenceStore().setDecimal(QStringLiteral("sfCalendarFontSize"), 18.0);
        settings.loadSharedPref();
        QCOMPARE(&settings.store(), handle);
        QCOMPARE(settings.state().calendarFontSize, 14.0);
        // Its own writes are in the map it reads.
        QVERIFY(settings.stepCalendarFontSize(1));
        settings.loadSharedPref();
        QCOMPARE(settings.state().calendarFontSize, 14.5);
    }

    void eachChangeIsStoredAtOnce_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        // Each row applies one change, then names the stored key and the value a fresh store must
        // read back; the value's type picks the getter used below.
        QTest::newRow("scale") << Change([](DisplaySettings &s) { s.setCalendarEchelle(30); })
                               << "sfCalendarEchelle" << QVariant(30.0);
        // One step up from the 12.5 default gives 13.0.
        QTest::newRow("font up") << Change([](DisplaySettings &s) { QVERIFY(s.stepCalendarFontSize(1)); })
                                 << "sfCalendarFontSize" << QVariant(13.0);
        QTest::newRow("fit to screen, then one step down")
            << Change([](DisplaySettings &s) {
                   s.setAjusterEcran();
                   QVERIFY(s.stepCellHeight(-1));
               })
            << "cellHeight" << QVariant(19.0);
        // Automatic height writes 25, the same as the starting cell height.
        QTest::newRow("automatic height") << Change([](DisplaySettings &s) { s.setHauteurAutomatique(); })
                                          << "cellHeight" << QVariant(25.0);
        QTest::newRow("short texts") << Change([](DisplaySettings &s) { s.setInfoAbrege(false); })
                                     << "infoAbrege" << QVariant(false);
        QTest::newRow("day groups") << Change([](DisplaySettings &s) { s.setGroupRdvDay(false); })
                                    << "groupRdvDay" << QVariant(false);
        QTest::newRow("week groups") << Change([](DisplaySettings &s) { s.setGroupRdvWeek(false); })
                                     << "groupRdvWeek" << QVariant(false);
        // Weekday 3 is stored under hideWednesday.
        QTest::newRow("hidden Wednesday")
            << Change([](DisplaySettings &s) { QVERIFY(s.setWeekdayHidden(3, true)); })
            << "hideWednesday" << QVariant(true);
        QTest::newRow("boarding days") << Change([](DisplaySettings &s) { s.setPensionNbDays(4); })
                                       << "pensionNbDays" << QVariant(4);
        // The interval change stores the derived time format text, HH:mm for 30, under its own
        // key.
        QTest::newRow("boarding interval") << Change([](DisplaySettings &s) { s.setPensionCellEchelle(30); })
                                           << "pensionCellTimeFormat" << QVariant(QStringLiteral("HH:mm"));
        // One step up reads back 61, and the reset row stores -1.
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
        DisplaySettings settings;
        const DisplayState &state = settings.state();
        change(settings);
        // A store opened afresh: the value is on disk, not only in the handle.
        const PreferenceStore fresh;
        // Dispatches on the expected value's type so each key is read with its typed getter;
        // strings fall to the default branch.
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
        DisplaySettings settings;
        const DisplayState &state = settings.state();
        // stateForTesting writes the state directly without touching the store. At these low
        // values a step down is refused and returns false. The fresh store below shows nothing was
        // written, since init left it empty.
        settings.stateForTesting().calendarFontSize = 6;
        QVERIFY(!settings.stepCalendarFontSize(-1));
        settings.stateForTesting().cellHeight = 10;
        QVERIFY(!settings.stepCellHeight(-1));
        settings.stateForTesting().pensionCellWidth = 10;
        QVERIFY(!settings.stepPensionCellWidth(-1));
        const PreferenceStore fresh;
        QVERIFY(!fresh.contains(QStringLiteral("sfCalendarFontSize")));
        QVERIFY(!fresh.contains(QStringLiteral("cellHeight")));
        QVERIFY(!fresh.contains(QStringLiteral("pensionCellWidth")));
    }

    void theLastDayShownStays()
    {
        DisplaySettings settings;
        const DisplayState &state = settings.state();
        for (int day = 1; day <= 6; ++day)
            QVERIFY(settings.setWeekdayHidden(day, true));
        QCOMPARE(state.nonWorkingDays(), (QList<int>{1, 2, 3, 4, 5, 6}));
        // Hiding Sunday too would leave no day shown, so it is refused, and neither the state nor
        // the store changes.
        QVERIFY(!settings.setWeekdayHidden(7, true));
        QVERIFY(!state.hideSunday);
        QVERIFY(!PreferenceStore().contains(QStringLiteral("hideSunday")));
        // Day numbers outside 1 to 7 are refused.
        QVERIFY(!settings.setWeekdayHidden(0, true));
        QVERIFY(!settings.setWeekdayHidden(8, true));
        // Showing a day again is accepted.
        QVERIFY(settings.setWeekdayHidden(1, false));
        QCOMPARE(state.nonWorkingDays(), (QList<int>{2, 3, 4, 5, 6}));
    }

    void displayOptionsToggle()
    {
        DisplaySettings settings;
        const DisplayState &state = settings.state();
        // The options start hidden, and each call flips them.
        settings.toggleDisplayOptions();
        QVERIFY(state.showDisplayOptions);
        settings.toggleDisplayOptions();
        QVERIFY(!state.showDisplayOptions);
    }
};

BRINDEL_TEST_MAIN(TestDisplaySettings)
#include "tst_displaysettings.moc"
