/*
 * Checks two functions. readSignInReply turns the server's sign-in reply into a groomer id, an
 * account type and a key. signInFields builds the sign-in form fields in order. The data rows show
 * the reply split on '~', with its fourth, fifth and sixth items taken as they stand, spaces
 * included, and any later items ignored. A reply with fewer than six items is refused, and so is
 * one whose sixth item is "error".
 */
#include "support/testenv.h"

#include "app/signinreply.h"

#include <QtTest>

class TestSignInReply : public QObject
{
    Q_OBJECT
private slots:
    void read_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("groomer");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("key");
        // "x~y~z~42~admin~KEY-1" gives item 4 = 42 (groomer), item 5 = admin (type) and item 6 =
        // KEY-1 (key).
        QTest::newRow("six items") << "x~y~z~42~admin~KEY-1" << true << "42" << "admin" << "KEY-1";
        QTest::newRow("more than six") << "~~~7~public~K~extra~more" << true << "7" << "public" << "K";
        QTest::newRow("items kept as they are") << "a~b~c~ 3 ~user~ K " << true << " 3 " << "user" << " K ";
        // A trailing '~' still makes six items, the last of them empty, so the reply is accepted
        // with an empty key.
        QTest::newRow("empty key item") << "a~b~c~3~single~" << true << "3" << "single" << "";
        QTest::newRow("error") << "error" << false << "" << "" << "";
        // Six items, but the sixth is "error", so the reply is refused.
        QTest::newRow("error among six items") << "a~b~c~3~admin~error" << false << "" << "" << "";
        QTest::newRow("html page mentioning error")
            << "<html><body>Internal Server error</body></html>" << false << "" << "" << "";
        QTest::newRow("five items") << "a~b~c~3~admin" << false << "" << "" << "";
        QTest::newRow("empty text") << "" << false << "" << "" << "";
    }

    void read()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        const auto reply = readSignInReply(text);
        QCOMPARE(reply.has_value(), accepted);
        // The expected fields are only read for accepted rows; a refused reply is an empty
        // optional with nothing to compare.
        if (accepted) {
            QFETCH(QString, groomer);
            QFETCH(QString, type);
            QFETCH(QString, key);
            QCOMPARE(reply->groomerId, groomer);
            QCOMPARE(reply->accountType, type);
            QCOMPARE(reply->accountKey, key);
        }
    }

    void fieldsInOrder()
    {
        // The empty license and the '+', '&', '=' and 'é' characters come back unchanged; no
        // encoding happens at this step, and the order is license, username, password.
        const FormFields fields = signInFields("", "a+b@x.ca", "p&=é");
        QCOMPARE(fields, (FormFields{{"license", ""}, {"username", "a+b@x.ca"}, {"password", "p&=é"}}));
    }
};

BRINDEL_TEST_MAIN(TestSignInReply)
#include "tst_signinreply.moc"
