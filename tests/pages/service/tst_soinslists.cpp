/*
 * Tests the two list models behind the service page: the breed list, queried per species text and
 * ticked against a service code, and the groomer list, queried once and ticked only once stored
 * codes are published. Both follow one call order: needsQuery decides, queryPosted records the
 * request, and replyArrived takes the answer or std::nullopt for a failure. The breed list accepts
 * a reply only for the latest posted text and recomputes its ticks from the code on each accepted
 * reply. The groomer list holds its reply pending until publish supplies the codes to tick.
 */
#include "support/testenv.h"

#include "pages/service/soinslists.h"

#include <QtTest>

namespace {
// Each fake breed gets a name built from its id and a soins string of bracketed service codes that
// decides its tick.
RaceInfo race(const QString &id, const QString &soins)
{
    RaceInfo r;
    r.idRace = id;
    r.nomRaceFr = QStringLiteral("Race ") + id;
    r.soins = soins;
    return r;
}

// Id, first name and code all come from one code; the id is its lower-case form.
ToiletteurInfo groomer(const QString &code)
{
    ToiletteurInfo g;
    g.idToiletteur = code.toLower();
    g.prenomToiletteur = code;
    g.codeToiletteur = code;
    return g;
}

// Against "CC" only breed 12 holds "[CC]"; against "BS", breeds 12 and 40 do; breed 41 has an
// empty soins string.
const QList<RaceInfo> kChiens{race("12", "[CC][BS]"), race("40", "[BS]"), race("41", QString())};
} // namespace

class TestSoinsLists : public QObject
{
    Q_OBJECT

private slots:
    void theFirstQueryGoesWithTheEmptySpecies()
    {
        SoinsBreedList breeds;
        QVERIFY(breeds.needsQuery(QString()));
        breeds.queryPosted(QString());
        // The same text while its query runs: no second request.
        QVERIFY(!breeds.needsQuery(QString()));
        // The species arrives: its own query goes out.
        QVERIFY(breeds.needsQuery(QStringLiteral("Chien")));
        breeds.queryPosted(QStringLiteral("Chien"));
        // Mended: the reply to "" came after, and stood for the species' breeds.
        QVERIFY(!breeds.replyArrived(QString(), QList<RaceInfo>{race("99", "[CC]")}, QStringLiteral("CC")));
        QVERIFY(breeds.races().isEmpty());
        QVERIFY(!breeds.hasList());
        // A reply for the latest posted species is accepted, and the ticks follow kChiens against
        // CC: true, false, false.
        QVERIFY(breeds.replyArrived(QStringLiteral("Chien"), kChiens, QStringLiteral("CC")));
        QVERIFY(breeds.isLoadedFor(QStringLiteral("Chien")));
        QCOMPARE(breeds.ticks(), (QList<bool>{true, false, false}));
        // Cached while the species stays.
        QVERIFY(!breeds.needsQuery(QStringLiteral("Chien")));
        // A different species text needs its own query even while a list is cached.
        QVERIFY(breeds.needsQuery(QStringLiteral("Chat")));
    }

    void aFailedOrEmptyListIsAskedAgain()
    {
        SoinsBreedList breeds;
        breeds.queryPosted(QStringLiteral("Chien"));
        // std::nullopt is a failed request: the reply is refused and the species stays unloaded,
        // so the same species needs a query again.
        QVERIFY(!breeds.replyArrived(QStringLiteral("Chien"), std::nullopt, QStringLiteral("CC")));
        QVERIFY(!breeds.isLoadedFor(QStringLiteral("Chien")));
        QVERIFY(breeds.needsQuery(QStringLiteral("Chien")));
        breeds.queryPosted(QStringLiteral("Chien"));
        QVERIFY(breeds.replyArrived(QStringLiteral("Chien"), QList<RaceInfo>{}, QStringLiteral("CC")));
        // An empty list is an answer the save may post...
        QVERIFY(breeds.isLoadedFor(QStringLiteral("Chien")));
        // With no breed ticked, raceIds is just the trailing 9999999.
        QCOMPARE(breeds.raceIds(), QStringLiteral("9999999"));
        // ...and is asked again.
        QVERIFY(breeds.needsQuery(QStringLiteral("Chien")));
    }

    void aNewSpeciesDropsTheTicksChangedByHand()
    {
        SoinsBreedList breeds;
        breeds.queryPosted(QStringLiteral("Chien"));
        breeds.replyArrived(QStringLiteral("Chien"), kChiens, QStringLiteral("BS"));
        // With code BS the ticks are true, true, false; toggling index 2 turns the third breed on.
        breeds.toggle(2);
        QCOMPARE(breeds.ticks(), (QList<bool>{true, true, true}));
        breeds.queryPosted(QStringLiteral("Chat"));
        // Accepting a reply for a new species recomputes each tick from the code, so the tick set
        // by hand on index 2 is lost even though the breeds are the same.
        breeds.replyArrived(QStringLiteral("Chat"), kChiens, QStringLiteral("BS"));
        QCOMPARE(breeds.ticks(), (QList<bool>{true, true, false}));
    }

    void raceIds_data()
    {
        QTest::addColumn<QList<int>>("toggled");
        QTest::addColumn<QString>("raceIds");
        // Toggling index 1 adds 40 to the ticked 12; ids are joined by commas in list order, with
        // 9999999 closing the list.
        QTest::newRow("12 and 40") << QList<int>{1} << "12,40,9999999";
        // Toggling 12 off leaves no id, so only 9999999 remains.
        QTest::newRow("none") << QList<int>{0} << "9999999";
        QTest::newRow("all") << QList<int>{1, 2} << "12,40,41,9999999";
    }

    void raceIds()
    {
        QFETCH(QList<int>, toggled);
        QFETCH(QString, raceIds);
        SoinsBreedList breeds;
        breeds.queryPosted(QStringLiteral("Chien"));
        breeds.replyArrived(QStringLiteral("Chien"), kChiens, QStringLiteral("CC"));
        for (int i : toggled)
            breeds.toggle(i);
        QCOMPARE(breeds.raceIds(), raceIds);
    }

    void aNewServiceTicksAgainstAnEmptyCode()
    {
        SoinsBreedList breeds;
        breeds.queryPosted(QString());
        // With an empty code the tick looks for "[]": breed 2 holds it and breed 1 does not.
        breeds.replyArrived(QString(), QList<RaceInfo>{race("1", "[A]"), race("2", "[A][]")}, QString());
        QCOMPARE(breeds.ticks(), (QList<bool>{false, true}));
    }

    void groomersWaitForTheirTicks()
    {
        SoinsGroomerList groomers;
        QVERIFY(groomers.needsQuery());
        groomers.queryPosted();
        QVERIFY(!groomers.needsQuery());
        // Three groomers arrive but stay pending: none is shown, and no new query is needed before
        // publish.
        groomers.replyArrived(QList<ToiletteurInfo>{groomer("AB"), groomer("CD"), groomer("EF")});
        QVERIFY(groomers.hasPending());
        QVERIFY(!groomers.isPublished());
        QVERIFY(groomers.groomers().isEmpty());
        QVERIFY(!groomers.needsQuery());
        // publish ticks each groomer whose code appears bracketed in the stored string, here AB
        // and EF.
        groomers.publish(QStringLiteral("[AB][EF]"));
        QVERIFY(groomers.isPublished());
        QCOMPARE(groomers.groomers().size(), 3);
        QCOMPARE(groomers.ticks(), (QList<bool>{true, false, true}));
        QVERIFY(!groomers.needsQuery());
    }

    void aFailedGroomerLoadKeepsTheList()
    {
        SoinsGroomerList groomers;
        groomers.queryPosted();
        // A failed reply leaves nothing pending, so a new query is needed.
        groomers.replyArrived(std::nullopt);
        QVERIFY(!groomers.hasPending());
        QVERIFY(groomers.needsQuery());
        groomers.queryPosted();
        groomers.replyArrived(QList<ToiletteurInfo>{});
        groomers.publish(QString());
        // Empty: an answer, asked again at the next change.
        QVERIFY(groomers.isPublished());
        QVERIFY(groomers.needsQuery());
        // With no groomers the posted string is empty.
        QCOMPARE(groomers.toiletteurs(), QString());
    }

    void toiletteurs_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<int>>("toggled");
        QTest::addColumn<QString>("posted");
        // An empty stored string ticks nobody; ticking AB and EF posts their bracketed codes in
        // list order.
        QTest::newRow("AB and EF of three") << "" << QList<int>{0, 2} << "[AB][EF]";
        // All three ticked posts an empty string, the same as none ticked.
        QTest::newRow("all three") << "[AB][CD][EF]" << QList<int>{} << "";
        QTest::newRow("none") << "[CD]" << QList<int>{1} << "";
        // An untouched selection posts codes rebuilt from the ticks, which equal the stored string
        // here.
        QTest::newRow("as stored") << "[CD]" << QList<int>{} << "[CD]";
    }

    void toiletteurs()
    {
        QFETCH(QString, stored);
        QFETCH(QList<int>, toggled);
        QFETCH(QString, posted);
        SoinsGroomerList groomers;
        groomers.queryPosted();
        groomers.replyArrived(QList<ToiletteurInfo>{groomer("AB"), groomer("CD"), groomer("EF")});
        groomers.publish(stored);
        for (int i : toggled)
            groomers.toggle(i);
        QCOMPARE(groomers.toiletteurs(), posted);
    }
};

BRINDEL_TEST_MAIN(TestSoinsLists)
#include "tst_soinslists.moc"
