/*
 * Drives a SectionLoader against a FakeWebService that answers each endpoint as the test sets it
 * up, and checks which reply a list shows, when it counts as loading, and what reaches the caches.
 * Before each test, init builds a fresh fake and loader and routes every recordsRead signal into
 * keepInCaches with this object's client, service and waiting-list caches and waiting-list count.
 * cleanup deletes both afterwards. Tests start loads through query(), and the fake's delayed
 * answers let a newer load overtake an earlier one. supersededReplies counts the overtaken replies
 * once they arrive.
 */
#include "mainscreen/sections/sectionloader.h"

#include "support/fakewebservice.h"
#include "support/testenv.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds a JSON array with one active client per name, using the name as both idClient and
// nomClient; an empty list gives "[]".
QString clientsJson(const QStringList &noms)
{
    QStringList objects;
    for (const QString &nom : noms)
        objects << QStringLiteral(R"({"idClient":"%1","nomClient":"%1","actif":"1"})").arg(nom);
    return QLatin1Char('[') + objects.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Gives the client names in list order; a null list yields an empty list.
QStringList noms(const QList<ClientInfo> *list)
{
    QStringList out;
    if (list) {
        for (const ClientInfo &c : *list)
            out << orEmpty(c.nomClient);
    }
    return out;
}

} // namespace

class TestSectionLoader : public QObject
{
    Q_OBJECT

private:
    FakeWebService *fake = nullptr;
    SectionLoader *loader = nullptr;
    // These are the caches keepInCaches fills; init resets them, so each test starts with empty
    // caches and a zero count.
    QList<ClientInfo> listClient;
    QList<SoinsInfo> listSoins;
    QList<AttenteInfo> listAttente;
    // Tests set this to 9 before a load, so a later check shows whether that load rewrote it.
    int nbListeAttente = 0;

    // Puts the same search text in the client, service, waiting-list and breed fields, adds the
    // groomer id, and builds the request under the license "CLE".
    SectionQuery query(SectionList list, const QString &search, const QString &idToiletteur = "1001")
    {
        SectionSearch s;
        s.searchClient = s.searchSoins = s.searchAttente = s.searchRace = search;
        s.idToiletteurAttente = idToiletteur;
        return sectionQuery(list, QStringLiteral("CLE"), s);
    }

    QStringList shownClients() { return noms(loader->shownAs<ClientInfo>(SectionList::Clients)); }

    // Each client search answers the clients named after it, the one named
    // "lent" after 400 ms.
    void answerBySearch()
    {
        fake->replyWith("searchClientV1.php", [](const FakeRequest &r) {
            const QString search = r.field("search");
            // An empty search stands for every client and answers Tous1 and Tous2; any other
            // search answers one client named after the search text.
            const QStringList found = search.isEmpty() ? QStringList{"Tous1", "Tous2"} : QStringList{search};
            const FakeAnswer answer = FakeAnswer::text(clientsJson(found));
            // Any search starting with "lent" is held back 400 ms, so "lente" is delayed as well
            // as "lent"; "ab" is also delayed.
            return search.startsWith(QLatin1String("lent")) || search == QLatin1String("ab") ? answer.late(400)
                                                                                            : answer;
        });
    }

private slots:
    void init()
    {
        fake = new FakeWebService;
        listClient.clear();
        listSoins.clear();
        listAttente.clear();
        nbListeAttente = 0;
        loader = new SectionLoader;
        // The caches kept as the main screen keeps them.
        connect(loader, &SectionLoader::recordsRead, loader,
                [this](const SectionQuery &q, const SectionRecords &records) {
                    // keepInCaches receives every query with its records; the tests below check
                    // through these members which replies changed a cache.
                    keepInCaches({listClient, listSoins, listAttente, nbListeAttente}, q, records);
                });
    }

    // QtTest runs this after each test function and each data row; nulling the pointers leaves
    // none dangling before the next init.
    void cleanup()
    {
        delete loader;
        loader = nullptr;
        delete fake;
        fake = nullptr;
    }

    void newestReplyIsShownOverAnEarlierLateOne()
    {
        answerBySearch();
        loader->load(query(SectionList::Clients, "lent"));
        // Right after load, the list counts as loading and shows nothing, because no reply has
        // come back yet.
        QVERIFY(loader->isLoading(SectionList::Clients));
        QVERIFY(!loader->shown(SectionList::Clients));
        loader->load(query(SectionList::Clients, "lente"));
        QTRY_COMPARE(shownClients(), QStringList{"lente"});
        // The first reply arrives last: read by nobody, shown nowhere.
        QTRY_COMPARE(loader->supersededReplies(), 1);
        QCOMPARE(shownClients(), QStringList{"lente"});
        QVERIFY(!loader->isLoading(SectionList::Clients));
        // Neither search was empty, so no reply here feeds the client cache.
        QVERIFY(listClient.isEmpty());
    }

    void rowsStayWhileANewerRequestRuns()
    {
        answerBySearch();
        loader->load(query(SectionList::Clients, "a"));
        QTRY_COMPARE(shownClients(), QStringList{"a"});
        QSignalSpy changed(loader, &SectionLoader::changed);
        loader->load(query(SectionList::Clients, "lent"));
        // The new load emits changed exactly once, straight away, yet the earlier rows stay shown
        // until the delayed reply lands.
        QCOMPARE(changed.size(), 1);
        QVERIFY(loader->isLoading(SectionList::Clients));
        QCOMPARE(shownClients(), QStringList{"a"});
        QTRY_COMPARE(shownClients(), QStringList{"lent"});
        QVERIFY(!loader->isLoading(SectionList::Clients));
    }

    void lateReplyToASearchKeepsTheListOfAllClients()
    {
        answerBySearch();
        loader->load(query(SectionList::Clients, "ab"));
        // The field emptied before "ab" answered.
        loader->load(query(SectionList::Clients, ""));
        // The delayed "ab" reply is dropped as superseded, so it never replaces the cached list of
        // all clients that the empty search brought.
        QTRY_COMPARE(noms(&listClient), (QStringList{"Tous1", "Tous2"}));
        QTRY_COMPARE(loader->supersededReplies(), 1);
        QCOMPARE(noms(&listClient), (QStringList{"Tous1", "Tous2"}));
        QCOMPARE(shownClients(), (QStringList{"Tous1", "Tous2"}));
    }

    void earlierReplyToAnEmptySearchStillKeepsItsList()
    {
        // The test relies on this first request getting the delayed "Ancien" answer, and on later
        // requests getting "Julie" at once.
        fake->replyOnce("searchClientV1.php", FakeAnswer::text(clientsJson({"Ancien"})).late(400));
        fake->reply("searchClientV1.php", clientsJson({"Julie"}));
        loader->load(query(SectionList::Clients, ""));
        loader->load(query(SectionList::Clients, "julie"));
        QTRY_COMPARE(shownClients(), QStringList{"Julie"});
        // Not shown, yet the list of all clients as the service last sent it.
        QTRY_COMPARE(noms(&listClient), QStringList{"Ancien"});
        QCOMPARE(shownClients(), QStringList{"Julie"});
    }

    void waitingListCountsItsLastEmptySearch()
    {
        // Groomer 12 gets one entry. Other groomers get two entries for an empty search and one
        // entry for any other search.
        fake->replyWith("searchAttenteV2.php", [](const FakeRequest &r) {
            if (r.field("idToiletteur") == QLatin1String("12"))
                return FakeAnswer::text(R"([{"idAttente":"31"}])");
            return FakeAnswer::text(r.field("search").isEmpty() ? R"([{"idAttente":"31"},{"idAttente":"32"}])"
                                                                : R"([{"idAttente":"32"}])");
        });
        nbListeAttente = 9;
        loader->load(query(SectionList::Attente, ""));
        QTRY_COMPARE(listAttente.size(), 2);
        QCOMPARE(nbListeAttente, 2);
        // A search leaves the list and counts the earlier one.
        nbListeAttente = 9;
        loader->load(query(SectionList::Attente, "tremblay"));
        // The search shows its single entry, while the cache and count keep the two entries of the
        // earlier empty search.
        QTRY_COMPARE(nbListeAttente, 2);
        QCOMPARE(listAttente.size(), 2);
        QCOMPARE(loader->shownAs<AttenteInfo>(SectionList::Attente)->size(), 1);
        // One groomer's entries, no search: that groomer's count.
        loader->load(query(SectionList::Attente, "", "12"));
        // The last request carries groomer 12, so the count becomes that groomer's single entry.
        QTRY_COMPARE(nbListeAttente, 1);
        QCOMPARE(fake->last("searchAttenteV2.php").field("idToiletteur"), QStringLiteral("12"));
    }

    void servicesAfterAReorderAnswerFromTheirList()
    {
        fake->reply("searchSoinsV1.php", R"([{"idSoins":"7"},{"idSoins":"3"}])");
        loader->load(query(SectionList::Soins, ""));
        QTRY_COMPARE(listSoins.size(), 2);
        const int posted = fake->count("searchSoinsV1.php");
        std::swap(listSoins[0], listSoins[1]);
        // Passing the reordered list lets the load finish without asking the service, so the list
        // is not loading right after the call and shows the swapped order.
        loader->load(query(SectionList::Soins, ""), &listSoins);
        QVERIFY(!loader->isLoading(SectionList::Soins));
        QCOMPARE(orEmpty(loader->shownAs<SoinsInfo>(SectionList::Soins)->first().idSoins), QStringLiteral("3"));
        // The next load asks the service again.
        loader->load(query(SectionList::Soins, ""));
        // The posted count taken earlier shows that a plain load asks the service again and brings
        // back the service's order.
        QTRY_COMPARE(fake->count("searchSoinsV1.php"), posted + 1);
        QTRY_COMPARE(orEmpty(loader->shownAs<SoinsInfo>(SectionList::Soins)->first().idSoins), QStringLiteral("7"));
    }

    // The rows cover an error status, a body that is not a JSON array, an idClient that is a
    // number instead of text, and a request that gets no reply.
    void failureOfTheNewestShowsNothing_data()
    {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::newRow("status 500") << FakeAnswer::text(clientsJson({"X"}), 500);
        QTest::newRow("not an array") << FakeAnswer::text("erreur de base de données");
        QTest::newRow("a value that is not text") << FakeAnswer::text(R"([{"idClient":7}])");
        QTest::newRow("no reply") << FakeAnswer::dropped();
    }

    void failureOfTheNewestShowsNothing()
    {
        QFETCH(FakeAnswer, answer);
        fake->reply("searchClientV1.php", clientsJson({"Tous"}));
        loader->load(query(SectionList::Clients, ""));
        QTRY_COMPARE(shownClients(), QStringList{"Tous"});
        fake->reply("searchClientV1.php", answer);
        loader->load(query(SectionList::Clients, ""));
        QTRY_VERIFY(!loader->isLoading(SectionList::Clients));
        // A failed newer load leaves nothing shown.
        QVERIFY(!loader->shown(SectionList::Clients));
        // The list of all clients stays.
        QCOMPARE(noms(&listClient), QStringList{"Tous"});
    }

    void forgetAndStop()
    {
        fake->reply("searchRace.php", FakeAnswer::text(R"([{"idRace":"1"}])").late(200));
        loader->load(query(SectionList::Races, ""));
        QTRY_VERIFY(loader->shown(SectionList::Races).has_value());
        loader->forget(SectionList::Races);
        QVERIFY(!loader->shown(SectionList::Races));
        loader->load(query(SectionList::Races, ""));
        loader->stop();
        QTRY_COMPARE(fake->count("searchRace.php"), 2);
        // This waits past the 200 ms delay, so the reply to the stopped request has had time to
        // arrive.
        QTest::qWait(400);
        QVERIFY(!loader->shown(SectionList::Races));
        loader->load(query(SectionList::Races, ""));
        // After stop, a further load posts nothing, and the count stays at two.
        QTest::qWait(50);
        QCOMPARE(fake->count("searchRace.php"), 2);
    }
};


BRINDEL_TEST_MAIN(TestSectionLoader)
#include "tst_sectionloader.moc"
