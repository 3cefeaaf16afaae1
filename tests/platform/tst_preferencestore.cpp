/*
 * Checks PreferenceStore, a typed key/value store kept in the user-scope native QSettings under
 * the same organisation and application names the tests open directly. init clears that store
 * before each test and cleanup undoes any forced OS kind afterwards. Most tests run once per OS
 * kind through the shared kinds_data table. They cover absent keys and type mismatches reading as
 * nullopt, values surviving into a new instance, removal, whether a write replaces the file, the
 * owner-only file mode, and the Windows mode that reads the whole map once at opening.
 */
#include "platform/osinfo.h"
#include "platform/preferencestore.h"
#include "support/testenv.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Read and written by its owner, nothing for anyone else (0600).
bool ownerOnly(const QString &path)
{
    // Owner read and write are both required, while owner execute and every group or other bit are
    // refused. So 0600 passes and 0644 or 0700 fail.
    const QFile::Permissions mode = QFileInfo(path).permissions();
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return mode.testFlags(QFile::ReadOwner | QFile::WriteOwner) && !(mode & QFile::ExeOwner)
        && !(mode & others);
}

} // namespace

class TestPreferenceStore : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Clears the shared native settings so no value leaks from one test or row into the next.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Brindel", "Brindel").clear();
    }

    // Undoes setOsKindForTesting so a later test is not run as another system.
    void cleanup() { resetOsKindForTesting(); }

    void kinds_data()
    {
        QTest::addColumn<OsKind>("kind");
        QTest::newRow("linux") << OsKind::Linux;
        QTest::newRow("windows") << OsKind::Windows;
        QTest::newRow("macos") << OsKind::MacOS;
    }

    // Reuses the three OS rows, so the test runs with Linux, Windows and macOS behaviour.
    void absentKey_data() { kinds_data(); }
    void absentKey()
    {
        QFETCH(OsKind, kind);
        setOsKindForTesting(kind);
        PreferenceStore store;
        // Each typed getter answers nullopt for a key never written.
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
        // Written by one instance and read by a fresh one, the empty string must come back as an
        // engaged optional, not as absence.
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
            // Commas, a semicolon, an accent, a false flag and a negative decimal must all survive
            // the round trip.
            store.setText("licenseKey", "ABC-123,4;5 é");
            store.setText("nomToiletteur", "Tous");
            store.setFlag("hideSunday", true);
            store.setFlag("groupRdvWeek", false);
            store.setDecimal("sfCalendarFontSize", 12.5);
            store.setDecimal("cellHeight", -1);
            store.setInteger("pensionCellEchelle", 30);
        }
        // The inner scope has destroyed the writing store, so this instance reads only what was
        // persisted.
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
        // 12.5 stored as a decimal is not read back as an integer either.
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
        // A new instance must not find the key, so the removal reached the persisted store.
        QVERIFY(!PreferenceStore().contains("licenseKey"));
    }

    // Each write replaces the file (a new one renamed over it): the value
    // the store already holds leaves the file as it is, another one does not.
    void sameValueLeavesFile_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("rewritten");
        QTest::newRow("same text") << QString("Émilie") << false;
        QTest::newRow("other text") << QString("Tous") << true;
        // The comparison is case sensitive: 'émilie' is another value than 'Émilie' and so
        // rewrites the file.
        QTest::newRow("same text, other case") << QString("émilie") << true;
    }
    void sameValueLeavesFile()
    {
        QFETCH(QString, second);
        QFETCH(bool, rewritten);
        const QString path =
            QSettings(QSettings::NativeFormat, QSettings::UserScope, "Brindel", "Brindel").fileName();
        PreferenceStore().setText("nomToiletteur", "Émilie");
        // The inode number identifies the file on disk. A file renamed over it gets a new one, and
        // 0 stands for a failed stat.
        const auto fileId = [&path] {
            struct stat info{};
            return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? quint64(info.st_ino) : 0;
        };
        const quint64 before = fileId();
        // The first write must have created the file, or the comparison below would prove nothing.
        QVERIFY(before != 0);
        PreferenceStore store;
        store.setText("nomToiletteur", second);
        QCOMPARE(fileId() != before, rewritten);
        QCOMPARE(PreferenceStore().text("nomToiletteur"), std::optional<QString>(second));
        // The owner-only mode holds whether or not the write replaced the file.
        QVERIFY(ownerOnly(path));
    }

    void bareKeyNamesInOrganisationStore()
    {
        PreferenceStore().setText("licenseKey", "K1");
        QSettings native(QSettings::NativeFormat, QSettings::UserScope, "Brindel", "Brindel");
        // Keys are stored as given, with no group prefix, and nothing else is written.
        QCOMPARE(native.allKeys(), QStringList{"licenseKey"});
        QCOMPARE(native.value("licenseKey").toString(), QString("K1"));
    }

    void windowsReadsWholeMapOnce()
    {
        setOsKindForTesting(OsKind::Windows);
        PreferenceStore().setText("licenseKey", "avant");
        PreferenceStore windows;
        // On Windows the store loads the whole map when it opens.
        QVERIFY(windows.readsWholeMap());
        // Written behind its back: the map read at opening still answers.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Brindel", "Brindel").setValue("licenseKey", "après");
        // The value written by QSettings after opening is not seen, because the map read at
        // opening still answers.
        QCOMPARE(windows.text("licenseKey"), std::optional<QString>("avant"));
        // Its own writes show at once.
        windows.setText("licenseKey", "mien");
        QCOMPARE(windows.text("licenseKey"), std::optional<QString>("mien"));

        // As Linux the store reads the native settings directly, so it sees the last value the
        // Windows instance wrote.
        setOsKindForTesting(OsKind::Linux);
        PreferenceStore system;
        QVERIFY(!system.readsWholeMap());
        QCOMPARE(system.text("licenseKey"), std::optional<QString>("mien"));
    }

    // It holds the account key.
    void fileIsTheOwnersAlone()
    {
        const QString path =
            QSettings(QSettings::NativeFormat, QSettings::UserScope, "Brindel", "Brindel").fileName();
        // Removing the file first makes the store create it, which is the path under test.
        QFile::remove(path);
        QVERIFY(!QFileInfo::exists(path));
        PreferenceStore().setText("licenseKey", "CLE-1");
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(ownerOnly(path));
        // Rewritten, it stays so.
        PreferenceStore().setText("nomToiletteur", "Tous");
        QVERIFY(ownerOnly(path));
    }

    void widerFileNarrowedAtStartUp()
    {
        const QString path =
            QSettings(QSettings::NativeFormat, QSettings::UserScope, "Brindel", "Brindel").fileName();
        PreferenceStore().setText("licenseKey", "CLE-1");
        // Widened to 0644 behind the store's back, the file must be narrowed just by opening a new
        // store.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                | QFile::ReadOther));
        PreferenceStore store;
        QVERIFY(ownerOnly(path));
        // Narrowing the mode keeps the content readable.
        QCOMPARE(store.text("licenseKey"), std::optional<QString>("CLE-1"));
    }

    void storeLivesInTestConfigFolder()
    {
        PreferenceStore().setText("licenseKey", "K");
        const QString file = QSettings(QSettings::NativeFormat, QSettings::UserScope, "Brindel", "Brindel").fileName();
        // The test environment must point XDG_CONFIG_HOME at its own folder, so the suite's
        // clearing never reaches the user's own settings.
        QVERIFY2(file.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")), qPrintable(file));
    }
};

BRINDEL_TEST_MAIN(TestPreferenceStore)
#include "tst_preferencestore.moc"
