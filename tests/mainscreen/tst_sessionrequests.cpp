/*
 * Tests the request helpers of the main screen's session. It covers the form fields sent with the
 * license, groomer and unpaid-invoice requests, the latest-version endpoint chosen per platform,
 * the update badge decision, and which refresh a timer tick performs for a given section and app
 * lifecycle state.
 */
#include "mainscreen/sessionrequests.h"

#include "net/replyreaders.h"
#include "support/testenv.h"

#include <QtTest>

// Declared so the three enums can be test data columns.
Q_DECLARE_METATYPE(OsKind)
Q_DECLARE_METATYPE(AppLifecycle)
Q_DECLARE_METATYPE(RefreshTick)

class TestSessionRequests : public QObject
{
    Q_OBJECT

private slots:
    void fields()
    {
        QCOMPARE(licenseFields("K"), (FormFields{{"license", "K"}}));
        QCOMPARE(toiletteurFields("K5", "12", "admin"),
                 (FormFields{{"license", "K5"}, {"idToiletteur", "12"}, {"typeCompte", "admin"}}));
        // Leading and trailing whitespace, newline and tab included, is trimmed from both values.
        QCOMPARE(factureNonPayeFields(" cle \n", "\tjeton "),
                 (FormFields{{"idkey", "cle"}, {"token", "jeton"}}));
    }

    void versionEndpoint_data()
    {
        QTest::addColumn<OsKind>("os");
        QTest::addColumn<QString>("endpoint");
        QTest::newRow("windows") << OsKind::Windows << "getLatestVersionWindows.php";
        QTest::newRow("macos") << OsKind::MacOS << "getLatestVersionMacos.php";
        QTest::newRow("android") << OsKind::Android << "getLatestVersionAndroid.php";
        QTest::newRow("ios") << OsKind::IOS << "getLatestVersionIos.php";
        // Any platform without its own endpoint, Linux here, falls back to the iOS one.
        QTest::newRow("any other") << OsKind::Linux << "getLatestVersionIos.php";
    }

    void versionEndpoint()
    {
        QFETCH(OsKind, os);
        QFETCH(QString, endpoint);
        QCOMPARE(latestVersionEndpoint(os), endpoint);
    }

    void updateBadge_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("badge");
        QTest::newRow("same version") << "3.2.30" << false;
        // replyVersion trims blanks and line breaks, so this reply equals "3.2.30" and shows no
        // badge.
        QTest::newRow("blanks and a line break") << "  3.2.30\r\n" << false;
        QTest::newRow("later") << "3.2.31" << true;
        // The badge shows for any reply other than "3.2.30", an earlier one included, so the check
        // is inequality, not ordering.
        QTest::newRow("earlier") << "3.2.29" << true;
        QTest::newRow("not a plain ordering") << "3.2.30.1" << true;
        // An empty reply also counts as different and shows the badge.
        QTest::newRow("nothing yet") << "" << true;
    }

    void updateBadge()
    {
        QFETCH(QString, reply);
        QFETCH(bool, badge);
        QCOMPARE(updateAvailable(replyVersion(reply)), badge);
    }

    void refreshTickBySection_data()
    {
        QTest::addColumn<int>("bottomIndex");
        QTest::addColumn<AppLifecycle>("lifecycle");
        QTest::addColumn<RefreshTick>("tick");
        // Only the calendar (index 0) and boarding (index 4) reload on a tick, and only while the
        // app is Resumed; every other index, 5 included, just clears.
        QTest::newRow("calendar") << 0 << AppLifecycle::Resumed << RefreshTick::ReloadCalendar;
        QTest::newRow("clients") << 1 << AppLifecycle::Resumed << RefreshTick::ClearOnly;
        QTest::newRow("breeds") << 2 << AppLifecycle::Resumed << RefreshTick::ClearOnly;
        QTest::newRow("services") << 3 << AppLifecycle::Resumed << RefreshTick::ClearOnly;
        QTest::newRow("boarding") << 4 << AppLifecycle::Resumed << RefreshTick::ReloadPension;
        QTest::newRow("more") << 5 << AppLifecycle::Resumed << RefreshTick::ClearOnly;
        // Not being in front turns a reloading section into ClearOnly.
        QTest::newRow("calendar, not in front") << 0 << AppLifecycle::Paused << RefreshTick::ClearOnly;
        QTest::newRow("boarding, inactive") << 4 << AppLifecycle::Inactive << RefreshTick::ClearOnly;
    }

    void refreshTickBySection()
    {
        QFETCH(int, bottomIndex);
        QFETCH(AppLifecycle, lifecycle);
        QFETCH(RefreshTick, tick);
        QCOMPARE(refreshTick(bottomIndex, lifecycle), tick);
    }
};

BRINDEL_TEST_MAIN(TestSessionRequests)
#include "tst_sessionrequests.moc"
