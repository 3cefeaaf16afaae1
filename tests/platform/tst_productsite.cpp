/*
 * Checks the two product-site link builders. downloadPageUrl and invoicesPageUrl accept a site
 * address that may lack a scheme or a trailing slash, or may sit in a folder. Both force https,
 * and they append download.html or factures/ with an idkey and token query. The keys are trimmed
 * and fully percent-encoded so they cannot add parameters, and a blank site yields an empty URL.
 */
#include "platform/productsite.h"

#include "support/testenv.h"

#include <QtTest>

class TestProductSite : public QObject
{
    Q_OBJECT

private slots:
    void pages_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("download");
        QTest::addColumn<QString>("invoices");
        QTest::newRow("with slash") << "https://www.exemple.ca/" << "https://www.exemple.ca/download.html"
                                    << "https://www.exemple.ca/factures/?idkey=K1&token=T1";
        QTest::newRow("without slash") << "https://www.exemple.ca" << "https://www.exemple.ca/download.html"
                                       << "https://www.exemple.ca/factures/?idkey=K1&token=T1";
        // A folder in the site address is kept, and the pages are appended under it.
        QTest::newRow("in a folder") << "https://exemple.ca/brindel"
                                     << "https://exemple.ca/brindel/download.html"
                                     << "https://exemple.ca/brindel/factures/?idkey=K1&token=T1";
        // http is upgraded to https, as is an address with no scheme in the next row.
        QTest::newRow("plain http becomes https") << "http://exemple.ca/" << "https://exemple.ca/download.html"
                                                  << "https://exemple.ca/factures/?idkey=K1&token=T1";
        QTest::newRow("no scheme") << "exemple.ca" << "https://exemple.ca/download.html"
                                   << "https://exemple.ca/factures/?idkey=K1&token=T1";
    }

    void pages()
    {
        QFETCH(QString, site);
        QFETCH(QString, download);
        QFETCH(QString, invoices);
        QCOMPARE(QString::fromLatin1(downloadPageUrl(site).toEncoded()), download);
        QCOMPARE(QString::fromLatin1(invoicesPageUrl(site, "K1", "T1").toEncoded()), invoices);
    }

    void invoiceKeysAreTrimmedAndEncoded_data()
    {
        QTest::addColumn<QString>("idkey");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("query");
        QTest::newRow("blanks around") << " K1 \n" << "\tT1 " << "idkey=K1&token=T1";
        // '+' must become %2B, since a form decoder would read a bare '+' as a space. '/' and '='
        // are encoded too.
        QTest::newRow("plus stays a plus") << "a+b" << "c/d=" << "idkey=a%2Bb&token=c%2Fd%3D";
        // An '&' or '#' in a key stays inside its value instead of starting another parameter or a
        // fragment.
        QTest::newRow("no extra parameter") << "K&admin=1" << "T#x" << "idkey=K%26admin%3D1&token=T%23x";
        // An empty token still gives an empty token= item, and the accent is encoded as UTF-8
        // bytes.
        QTest::newRow("space and accent") << "clé 1" << "" << "idkey=cl%C3%A9%201&token=";
    }

    void invoiceKeysAreTrimmedAndEncoded()
    {
        QFETCH(QString, idkey);
        QFETCH(QString, token);
        QFETCH(QString, query);
        const QUrl url = invoicesPageUrl("https://exemple.ca/", idkey, token);
        QCOMPARE(QString::fromLatin1(url.toEncoded()), "https://exemple.ca/factures/?" + query);
        // What the hand-off receives parses back to the same two values.
        const QUrlQuery parsed(url);
        // Exactly two items, whatever the keys held.
        QCOMPARE(parsed.queryItems(QUrl::FullyDecoded).size(), 2);
        QCOMPARE(parsed.queryItemValue("idkey", QUrl::FullyDecoded), idkey.trimmed());
        QCOMPARE(parsed.queryItemValue("token", QUrl::FullyDecoded), token.trimmed());
    }

    void noSiteNoPage()
    {
        QVERIFY(downloadPageUrl("").isEmpty());
        // A site that is blank after trimming counts as no site.
        QVERIFY(invoicesPageUrl("  ", "K", "T").isEmpty());
    }
};

BRINDEL_TEST_MAIN(TestProductSite)
#include "tst_productsite.moc"
