#include "platform/osinfo.h"
#include "platform/preferencestore.h"
#include "support/testenv.h"

#include <QSettings>
#include <QtTest>

class TestPreferenceStore : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Brindel", "Brindel").clear();
    }

    void cleanup() { resetOsKindForTesting(); }

    void kinds_data()
    {
        QTest::addColumn<OsKind>("kind");
        QTest::newRow("linux") << OsKind::Linux;
        QTest::newRow("windows") << OsKind::Windows;
        QTest::newRow("macos") << OsKind::MacOS;
    }

    void absentKey_data() { kinds_data(); }
    void absentKey()
    {
        QFETCH(OsKind, kind);
        setOsKindForTesting(kind);
        PreferenceStore store;
        QVERIFY(!store.contains("licenseKey"));
        QCOMPARE(store.text("licenseKey"), std::nullopt);
        QCOMPARE(store.flag("groupRdvDay"), std::nullopt);
        QCOMPARE(store.decimal("cellHeight"), std::nullopt);
        QCOMPARE(store.integer("pensionNbDays"), std::nullopt);
    }

    void emptyTextIsAValue_data() { kinds_data(); }
    void emptyTextIsAValue()
    {
        QFETCH(OsKind, kind);
        setOsKindForTesting(kind);
        PreferenceStore().setText("licenseKey", "");
        PreferenceStore store;
        QVERIFY(store.contains("licenseKey"));
        QCOMPARE(store.text("licenseKey"), std::optional<QString>(QString("")));
    }

    void typedRoundTrip_data() { kinds_data(); }
    void typedRoundTrip()
    {
        QFETCH(OsKind, kind);
        setOsKindForTesting(kind);
        {
            PreferenceStore store;
            store.setText("licenseKey", "ABC-123,4;5 é");
            store.setText("nomToiletteur", "Tous");
            store.setFlag("hideSunday", true);
            store.setFlag("groupRdvWeek", false);
            store.setDecimal("sfCalendarFontSize", 12.5);
            store.setDecimal("cellHeight", -1);
            store.setInteger("pensionCellEchelle", 30);
        }
        PreferenceStore store;
        QCOMPARE(store.text("licenseKey"), std::optional<QString>("ABC-123,4;5 é"));
        QCOMPARE(store.text("nomToiletteur"), std::optional<QString>("Tous"));
        QCOMPARE(store.flag("hideSunday"), std::optional<bool>(true));
        QCOMPARE(store.flag("groupRdvWeek"), std::optional<bool>(false));
        QCOMPARE(store.decimal("sfCalendarFontSize"), std::optional<double>(12.5));
        QCOMPARE(store.decimal("cellHeight"), std::optional<double>(-1));
        QCOMPARE(store.integer("pensionCellEchelle"), std::optional<int>(30));
        // A value of another type reads as absent, not as a wrong value.
        QCOMPARE(store.flag("licenseKey"), std::nullopt);
        QCOMPARE(store.integer("sfCalendarFontSize"), std::nullopt);
    }

    void removeForgetsKey_data() { kinds_data(); }
    void removeForgetsKey()
    {
        QFETCH(OsKind, kind);
        setOsKindForTesting(kind);
        PreferenceStore store;
        store.setText("licenseKey", "K");
        QVERIFY(store.contains("licenseKey"));
        store.remove("licenseKey");
        QVERIFY(!store.contains("licenseKey"));
        QVERIFY(!PreferenceStore().contains("licenseKey"));
    }

    void bareKeyNamesInOrganisationStore()
    {
        PreferenceStore().setText("licenseKey", "K1");
        QSettings native(QSettings::NativeFormat, QSettings::UserScope, "Brindel", "Brindel");
        QCOMPARE(native.allKeys(), QStringList{"licenseKey"});
        QCOMPARE(native.value("licenseKey").toString(), QString("K1"));
    }

    void windowsReadsWholeMapOnce()
    {
        setOsKindForTesting(OsKind::Windows);
        PreferenceStore().setText("licenseKey", "avant");
        PreferenceStore windows;
        QVERIFY(windows.readsWholeMap());
        // Written behind its back: the map read at opening still answers.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Brindel", "Brindel").setValue("licenseKey", "après");
        QCOMPARE(windows.text("licenseKey"), std::optional<QString>("avant"));
        // Its own writes show at once.
        windows.setText("licenseKey", "mien");
        QCOMPARE(windows.text("licenseKey"), std::optional<QString>("mien"));

        setOsKindForTesting(OsKind::Linux);
        PreferenceStore system;
        QVERIFY(!system.readsWholeMap());
        QCOMPARE(system.text("licenseKey"), std::optional<QString>("mien"));
    }

    void storeLivesInTestConfigFolder()
    {
        PreferenceStore().setText("licenseKey", "K");
        const QString file = QSettings(QSettings::NativeFormat, QSettings::UserScope, "Brindel", "Brindel").fileName();
        QVERIFY2(file.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")), qPrintable(file));
    }
};

BRINDEL_TEST_MAIN(TestPreferenceStore)
#include "tst_preferencestore.moc"
