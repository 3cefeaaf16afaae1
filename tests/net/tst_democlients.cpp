/*
 * Exercises the client endpoints of a DemoService started fresh for each test, through the same
 * web service object the pages use, and then drives the client page itself against that service.
 * init starts the service on the sample salon dated today and points webService() at it. cleanup
 * deletes it, so no client or merge written by one test reaches the next. The helpers post a form
 * and wait for the reply, read a client's animals with or without the trailing record, and find a
 * sample client with at least two animals, which the merge and page tests rely on.
 */
#include "demoservice.h"
#include "model/animalInfo.h"
#include "model/clientInfo.h"
#include "net/replyreaders.h"
#include "net/webservice.h"
#include "pages/client/clientpage.h"
#include "platform/placesautocomplete.h"
#include "support/fakewebservice.h"
#include "support/pagehost.h"
#include "support/testenv.h"
#include "support/windowtestcase.h"
#include "widgets/tabrowbar.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// The client page's endpoints on the demo service: a client read, created
// and changed; its animals with the trailing record; a merge; and the
// address suggestions the demo plays.
class TestDemoClients : public WindowTestCase
{
    Q_OBJECT

    DemoService *demo = nullptr;

    // Blocks until the demo answers; every request goes through webService(), whose base URL init
    // sets.
    WebReply post(const QString &endpoint, const FormFields &fields)
    {
        return postAndWait(endpoint, fields, &webService());
    }
    // addNew is sent as "0" or "1". With "1" the reply holds one more record than with "0", as the
    // tests below check. A reply that cannot be read as animals gives an empty list rather than a
    // failure, so callers see it only as a count of zero.
    QList<AnimalInfo> animals(const QString &idClient, const QString &addNew)
    {
        const WebReply reply = post(u"getAnimalFromClientV1.php"_s,
                                    {{u"license"_s, u"demo"_s}, {u"idClient"_s, idClient}, {u"addNew"_s, addNew}});
        return recordsFromReply<AnimalInfo>(reply).value_or(QList<AnimalInfo>());
    }
    // A client of the sample salon with two animals or more.
    QString clientWithTwoAnimals()
    {
        for (const ClientInfo &c : demo->salon().clients) {
            if (animals(orEmpty(c.idClient), u"0"_s).size() >= 2)
                return orEmpty(c.idClient);
        }
        // An empty id means no sample client qualifies; twoAnimalsMerge checks for it before using
        // the id.
        return {};
    }

private slots:
    // The service is rebuilt for each test, so the insert and the merge below always start from
    // the same sample data.
    void init()
    {
        WindowTestCase::init();
        demo = new DemoService(DemoSalon::sample(QDate::currentDate()));
        QVERIFY(demo->listen());
        webService().setBaseUrl(demo->baseUrl());
    }

    void cleanup()
    {
        WindowTestCase::cleanup();
        delete demo;
        demo = nullptr;
    }

    void aNewClientIsStoredAndReadBack()
    {
        // idClient "0" asks for a new client. The order of these pairs matters because fields[1]
        // and fields[4] are changed by index below: index 1 is idClient and index 4 is nom.
        FormFields fields{{u"license"_s, u"demo"_s}, {u"idClient"_s, u"0"_s},      {u"actif"_s, u"1"_s},
                          {u"prenom"_s, u"Léa"_s},   {u"nom"_s, u"Côté"_s},        {u"telMaison"_s, u""_s},
                          {u"telCell"_s, u"5149990000"_s}, {u"courriel"_s, u""_s}, {u"anniversaire"_s, u""_s},
                          {u"adresseDep"_s, u""_s},  {u"noteClient"_s, u""_s},     {u"noteClient2"_s, u""_s},
                          {u"noteClient3"_s, u""_s}, {u"noteClient4"_s, u""_s},    {u"disableWeb"_s, u"0"_s}};
        const WebReply inserted = post(u"insertClientV2.php"_s, fields);
        // A successful insert answers "succes~" followed by the new id. mid(7) drops those seven
        // characters, so "succes~812" gives "812".
        QVERIFY(inserted.text.startsWith(u"succes~"_s));
        const QString id = inserted.text.mid(7);
        QVERIFY(!id.isEmpty());
        // Posting the very same fields again, still with idClient "0", is refused as "doublon"
        // instead of creating a second client.
        QCOMPARE(post(u"insertClientV2.php"_s, fields).text, u"doublon"_s);
        // updateClientV1 takes the same field set, now carrying the new id and a changed last
        // name.
        fields[1].second = id;
        fields[4].second = u"Côté-Roy"_s;
        QCOMPARE(post(u"updateClientV1.php"_s, fields).text, u"succes"_s);
        const auto read = recordsFromReply<ClientInfo>(
            post(u"getClientById.php"_s, {{u"license"_s, u"demo"_s}, {u"idClient"_s, id}}));
        // read is an optional list that is empty when the reply could not be parsed, so both
        // checks must pass before first() is used.
        QVERIFY(read && read->size() == 1);
        QCOMPARE(orEmpty(read->first().nomClient), u"Côté-Roy"_s);
        // A new client has no animal, only the trailing record.
        QCOMPARE(animals(id, u"0"_s).size(), 0);
        QCOMPARE(animals(id, u"1"_s).size(), 1);
    }

    void twoAnimalsMerge()
    {
        const QString id = clientWithTwoAnimals();
        QVERIFY(!id.isEmpty());
        const QList<AnimalInfo> before = animals(id, u"0"_s);
        // With addNew "1" the list has exactly one more record than without, e.g. 2 animals give 3
        // records.
        QCOMPARE(animals(id, u"1"_s).size(), before.size() + 1);
        const QString keep = orEmpty(before.at(0).idAnimal);
        const QString remove = orEmpty(before.at(1).idAnimal);
        // The first listed animal is kept and the second deleted; the endpoint answers "succes".
        QCOMPARE(post(u"mergeAnimal.php"_s, {{u"license"_s, u"demo"_s}, {u"idAnimalToKeep"_s, keep},
                                            {u"idAnimalToDelete"_s, remove}})
                     .text,
                 u"succes"_s);
        const QList<AnimalInfo> after = animals(id, u"0"_s);
        // One fewer animal, e.g. 2 before and 1 after, and none of those left carries the deleted
        // id.
        QCOMPARE(after.size(), before.size() - 1);
        for (const AnimalInfo &a : after)
            QVERIFY(a.idAnimal != remove);
    }

    void addressesAreSuggested()
    {
        // The autocomplete is pointed at the demo service's maps path with key "demo".
        PlacesAutocomplete places(demo->baseUrl().toString() + u"maps/api/place/autocomplete/json"_s, u"demo"_s);
        QVERIFY(places.isAvailable());
        QStringList got;
        // The callback runs when the search answers, so QTRY_COMPARE polls until got is filled;
        // the callback ignores its first argument.
        places.search(u"rue des é"_s, [&got](const QString &, const QStringList &descriptions) { got = descriptions; });
        QTRY_COMPARE(got, QStringList{u"12 Rue des Érables, Laval, QC, Canada"_s});
    }

    void aDemoClientOpensWithItsThreeTabs()
    {
        const QString id = clientWithTwoAnimals();
        PageHost host(page);
        // The settings are the demo salon's own; the other arguments are fixed values for the demo
        // license and user.
        auto *client = host.open(new ClientPage(id, u"demo"_s, u"admin"_s, {u"1001"_s}, {u"Tous"_s}, {}, {},
                                                demo->salon().settings));
        QCOMPARE(client->tabBar()->count(), 3);
        // Each tab's data arrives from the service after the page opens, so these checks poll. The
        // filter needs three names or more, which for two animals is each name plus "Tous", as the
        // next test shows.
        QTRY_VERIFY(client->form().prenom.size() > 0);
        QTRY_VERIFY(client->animalFilter().names.size() >= 3);
        QTRY_VERIFY(client->listAnimal().size() >= 2);
        QTRY_VERIFY(!client->listCaseHoraire().isEmpty());
    }

    // The "RDV" tab opens on the client's first animal and lists its coming
    // appointments as well as its past ones.
    void oneAnimalsTabListsItsComingAppointments()
    {
        const DemoSalon &salon = demo->salon();
        const QString today = salon.today.toString(Qt::ISODate);
        std::optional<CaseHoraire> coming;
        for (const CaseHoraire &c : salon.cells) {
            // Keeps the first appointment (type "1") of animal 403 dated after today. ISO date
            // strings sort in date order, so comparing them as strings works.
            if (c.typeCase == u"1"_s && c.idAnimal == u"403"_s && orEmpty(c.dateJour) > today)
                coming = coming ? coming : std::optional<CaseHoraire>(c);
        }
        QVERIFY(coming);
        PageHost host(page);
        // Noémie Pelletier brings Câline and Praline.
        auto *client = host.open(new ClientPage(u"303"_s, u"demo"_s, u"admin"_s, {u"1001"_s}, {u"Tous"_s}, {}, {},
                                                salon.settings));
        // The filter settles on 403, the first of the client's animals, without any selection by
        // the test.
        QTRY_COMPARE(client->animalFilter().idAnimal, u"403"_s);
        QCOMPARE(client->animalFilter().names, (QStringList{u"Câline"_s, u"Praline"_s, u"Tous"_s}));
        // Evaluated anew on each QTRY_VERIFY attempt, since the list fills in from the service.
        const auto listed = [client, &coming] {
            const QList<CaseHoraire> rows = client->listCaseHoraire();
            return std::any_of(rows.cbegin(), rows.cend(),
                               [&coming](const CaseHoraire &c) { return c.idCaseHoraire == coming->idCaseHoraire; });
        };
        QTRY_VERIFY(listed());
        // Every row listed belongs to the selected animal; the other animal's rows are not shown.
        for (const CaseHoraire &c : client->listCaseHoraire())
            QCOMPARE(orEmpty(c.idAnimal), u"403"_s);
    }
};

BRINDEL_TEST_MAIN(TestDemoClients)
#include "tst_democlients.moc"
