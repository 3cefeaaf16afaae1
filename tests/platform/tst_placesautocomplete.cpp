/*
 * Checks PlacesAutocomplete from request to reply. requestUrl must put exactly four query items on
 * the given path: the trimmed input, the key, a country restriction and a language.
 * readPredictions must keep the descriptions in order and tell an empty list apart from an error
 * status or a body that is not JSON. isAvailable depends on the key and the scheme. The last test
 * runs a real search against a local HTTP server and checks that the callback receives the text as
 * asked together with the descriptions.
 */
#include "platform/placesautocomplete.h"

#include "support/testenv.h"

#include "localhttp/localhttpserver.h"

#include <QUrlQuery>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestPlacesAutocomplete : public QObject
{
    Q_OBJECT

private slots:
    void theRequestCarriesTheTrimmedTextTheKeyCanadaAndFrench()
    {
        // The key holds an '&' and an accent, so reading it back FullyDecoded proves it was
        // percent-encoded instead of splitting the query. The input's outer blanks must be gone.
        const QUrl url = PlacesAutocomplete::requestUrl(u"https://maps.example.com/place/autocomplete/json"_s,
                                                        u"clé&1"_s, u"  12 rue des Érables  "_s);
        QCOMPARE(url.path(), u"/place/autocomplete/json"_s);
        const QUrlQuery query(url);
        QCOMPARE(query.queryItemValue(u"input"_s, QUrl::FullyDecoded), u"12 rue des Érables"_s);
        QCOMPARE(query.queryItemValue(u"key"_s, QUrl::FullyDecoded), u"clé&1"_s);
        QCOMPARE(query.queryItemValue(u"components"_s, QUrl::FullyDecoded), u"country:ca"_s);
        QCOMPARE(query.queryItemValue(u"language"_s, QUrl::FullyDecoded), u"fr"_s);
        // Exactly four items: nothing else may travel with the request.
        QCOMPARE(query.queryItems().size(), 4);
    }

    void predictionsInOrder()
    {
        QCOMPARE(PlacesAutocomplete::readPredictions(
                     R"({"predictions":[{"description":"12 Rue A, Montréal"},{"description":"12 Rue B"}]})"),
                 std::optional<QStringList>({u"12 Rue A, Montréal"_s, u"12 Rue B"_s}));
        // An empty list is a successful answer, an engaged optional holding no strings, unlike the
        // nullopt returned when predictions is missing or the body does not parse.
        QCOMPARE(PlacesAutocomplete::readPredictions(R"({"predictions":[],"status":"ZERO_RESULTS"})"),
                 std::optional<QStringList>(QStringList()));
        QVERIFY(!PlacesAutocomplete::readPredictions(R"({"status":"OVER_QUERY_LIMIT"})"));
        QVERIFY(!PlacesAutocomplete::readPredictions("pas du JSON"));
    }

    void withoutAKeyNothingIsAsked()
    {
        // Without a key the service is unavailable. Plain http is refused for a remote host but
        // accepted for the loopback address, which is what lets the local server below be used.
        QVERIFY(!PlacesAutocomplete(u"https://maps.example.com/x"_s, QString()).isAvailable());
        QVERIFY(!PlacesAutocomplete(u"http://maps.example.com/x"_s, u"k"_s).isAvailable());
        QVERIFY(PlacesAutocomplete(u"http://127.0.0.1:9/x"_s, u"k"_s).isAvailable());
    }

    void aReplyGivesTheDescriptionsOfTheTextAsked()
    {
        LocalHttpServer server;
        QVERIFY(server.listen());
        QByteArray target;
        // The handler keeps the raw request target so the query can be checked as it was encoded
        // on the wire.
        server.setHandler([&target](const HttpRequest &request) {
            target = request.target;
            return HttpAnswer::bytes(R"({"predictions":[{"description":"1 Rue Principale, Laval"}]})",
                                     "application/json");
        });
        PlacesAutocomplete places(server.baseUrl().toString() + u"/place/json"_s, u"k"_s);
        QStringList got;
        QString answered;
        places.search(u"1 rue "_s, [&](const QString &text, const QStringList &descriptions) {
            answered = text;
            got = descriptions;
        });
        // The reply arrives asynchronously, so the descriptions are polled until they show.
        QTRY_COMPARE(got, QStringList{u"1 Rue Principale, Laval"_s});
        // The callback gets the text exactly as asked, trailing blank included. The query sent
        // carries it trimmed, so '1 rue ' becomes input=1%20rue followed by another item.
        QCOMPARE(answered, u"1 rue "_s);
        QVERIFY(target.contains("input=1%20rue&"));
    }
};

BRINDEL_TEST_MAIN(TestPlacesAutocomplete)
#include "tst_placesautocomplete.moc"
