/*
 * Checks the main screen frame's pure rules: free functions of the bottom-bar index and the "more"
 * menu index that give the "+" tooltip, the app bar kind, the search hint, whether the calendar
 * area shows and which floating buttons appear. Two more rules pick the refresh button's look from
 * the load flags and decide the menu button's dot. Each *_data slot declares named columns and
 * rows. QtTest then runs the matching slot once per row, which fetches the columns by name and
 * compares them with the rule's output. No widget is built.
 */
#include "mainscreen/frame/framerules.h"

#include "support/testenv.h"

#include <QtTest>

// Registering the enums lets QTest::addColumn and QFETCH carry them through QVariant. Without it,
// the AppBarKind and RefreshLook columns would not compile.
Q_DECLARE_METATYPE(RefreshLook)
Q_DECLARE_METATYPE(AppBarKind)

class TestFrameRules : public QObject
{
    Q_OBJECT

private slots:
    void sections_data()
    {
        QTest::addColumn<int>("bottomIndex");
        QTest::addColumn<int>("moreIndex");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<AppBarKind>("appBar");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("calendarArea");

        // With bottom index 0, the "more" index does not change the result. Moving it from 0 to 10
        // gives the same calendar answers in the next row.
        QTest::newRow("Horaire") << 0 << 0 << "" << AppBarKind::Calendar << "" << true;
        QTest::newRow("Horaire after Rappel") << 0 << 10 << "" << AppBarKind::Calendar << "" << true;
        QTest::newRow("Client") << 1 << 0 << "Nouv. Client" << AppBarKind::Search << "Recherche client" << false;
        // Outside bottom index 5, the "more" index is ignored. Here it is 7 and Race still gives
        // its own tooltip and hint.
        QTest::newRow("Race") << 2 << 7 << "Nouv. Race" << AppBarKind::Search << "Recherche race" << false;
        QTest::newRow("Soins") << 3 << 0 << "Nouv. Soin" << AppBarKind::Search << "Recherche soins" << false;
        // Pensions has neither a "+" tooltip nor a search hint, but it keeps the calendar area
        // with its own Boarding app bar.
        QTest::newRow("Pensions") << 4 << 6 << "" << AppBarKind::Boarding << "" << true;
        // Under bottom index 5, the "more" index from 6 to 10 picks the section.
        QTest::newRow("waiting list") << 5 << 6 << "Ajout de client à la liste d'attente" << AppBarKind::Search
                                      << "Recherche liste d'attente" << false;
        QTest::newRow("templates") << 5 << 7 << "Ajout d'un modèle horaire" << AppBarKind::Search
                                   << "Rechercher horaire" << false;
        QTest::newRow("expenses") << 5 << 8 << "Ajouter dépense" << AppBarKind::Search << "Rechercher dépense"
                                  << false;
        // Receipts can be searched but have no "+" tooltip, so nothing can be added from this
        // section.
        QTest::newRow("receipts") << 5 << 9 << "" << AppBarKind::Search << "Rechercher reçu" << false;
        // Reminders are the one row with no app bar at all, yet the calendar area shows.
        QTest::newRow("reminders") << 5 << 10 << "" << AppBarKind::None << "" << true;
    }

    // All four rules run on the same index pair, so each row also checks that they agree about one
    // section.
    void sections()
    {
        QFETCH(int, bottomIndex);
        QFETCH(int, moreIndex);
        QFETCH(QString, tooltip);
        QFETCH(AppBarKind, appBar);
        QFETCH(QString, hint);
        QFETCH(bool, calendarArea);
        // An empty expected tooltip is how a row says the section has no "+" button text.
        QCOMPARE(getFabTooltip(bottomIndex, moreIndex), tooltip);
        QCOMPARE(appBarKind(bottomIndex, moreIndex), appBar);
        QCOMPARE(searchHint(bottomIndex, moreIndex), hint);
        QCOMPARE(showsCalendarArea(bottomIndex, moreIndex), calendarArea);
    }

    void floatingButtons_data()
    {
        QTest::addColumn<int>("bottomIndex");
        QTest::addColumn<int>("moreIndex");
        QTest::addColumn<bool>("tous");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("plus");
        QTest::addColumn<bool>("arrows");

        // For the calendar with one groomer, the arrows appear only in landscape. Choosing "Tous"
        // shows them in portrait too.
        QTest::newRow("one groomer, portrait") << 0 << 0 << false << false << false << false;
        QTest::newRow("one groomer, landscape") << 0 << 0 << false << true << false << true;
        QTest::newRow("Tous, portrait") << 0 << 0 << true << false << false << true;
        QTest::newRow("Client") << 1 << 0 << false << true << true << false;
        QTest::newRow("Race under Tous") << 2 << 0 << true << false << true << false;
        QTest::newRow("Soins") << 3 << 0 << false << false << true << false;
        // Pensions shows its arrows only in landscape. In portrait, "Tous" does not bring them
        // back.
        QTest::newRow("Pensions portrait, Tous") << 4 << 0 << true << false << false << false;
        QTest::newRow("Pensions landscape") << 4 << 0 << false << true << false << true;
        QTest::newRow("waiting list") << 5 << 6 << false << true << true << false;
        QTest::newRow("templates") << 5 << 7 << false << false << true << false;
        // Rows 74 to 76 set both "Tous" and landscape to show that neither adds arrows in the
        // sections under bottom index 5.
        QTest::newRow("expenses") << 5 << 8 << true << true << true << false;
        QTest::newRow("receipts") << 5 << 9 << true << true << false << false;
        QTest::newRow("reminders") << 5 << 10 << true << true << false << false;
    }

    void floatingButtons()
    {
        QFETCH(int, bottomIndex);
        QFETCH(int, moreIndex);
        QFETCH(bool, tous);
        QFETCH(bool, landscape);
        QFETCH(bool, plus);
        QFETCH(bool, arrows);
        const FabVisibility v = fabVisibility(bottomIndex, moreIndex, tous, landscape);
        // The refresh button is expected visible in every row, whatever the section, groomer
        // choice or orientation.
        QVERIFY(v.refresh);
        QCOMPARE(v.plus, plus);
        QCOMPARE(v.arrows, arrows);
    }

    void refreshLooks_data()
    {
        QTest::addColumn<bool>("loadFailed");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<RefreshLook>("look");
        // The look depends only on the two flags. All four combinations are listed.
        QTest::newRow("idle") << false << false << RefreshLook::Normal;
        QTest::newRow("loading") << false << true << RefreshLook::Loading;
        QTest::newRow("failed") << true << false << RefreshLook::Failed;
        // A failure wins over the loading flag: true and true still gives Failed, not Loading.
        QTest::newRow("failed while the flag is still set") << true << true << RefreshLook::Failed;
    }

    void refreshLooks()
    {
        QFETCH(bool, loadFailed);
        QFETCH(bool, loading);
        QFETCH(RefreshLook, look);
        QCOMPARE(refreshLook(loadFailed, loading), look);
    }

    void menuDot_data()
    {
        QTest::addColumn<int>("factures");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("dot");
        // The dot is off only when there are no invoices and the version matches BRINDEL_VERSION.
        // An empty version, another version or any invoices each turn it on.
        QTest::newRow("nothing to say") << 0 << QString::fromLatin1(BRINDEL_VERSION) << false;
        QTest::newRow("version not received yet") << 0 << "" << true;
        QTest::newRow("another version") << 0 << "9.9.9" << true;
        QTest::newRow("unpaid invoices") << 3 << QString::fromLatin1(BRINDEL_VERSION) << true;
    }

    void menuDot()
    {
        QFETCH(int, factures);
        QFETCH(QString, version);
        QFETCH(bool, dot);
        QCOMPARE(menuButtonDot(factures, version), dot);
    }
};

BRINDEL_TEST_MAIN(TestFrameRules)
#include "tst_framerules.moc"
