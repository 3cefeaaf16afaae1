/*
 * Unit-tests the readers that turn web service replies into values. They cover form encoding of
 * request bodies, reply text decoding by Content-Type charset, and JSON record lists. They also
 * cover the save outcome and refusal message, and the tilde-separated fields, counts and versions
 * that some replies carry. Most tests are data-driven: each _data slot adds rows that its twin
 * slot fetches with QFETCH and checks against one reader call. The rows pin down edge cases such
 * as empty input, case and accents, bytes that are not valid UTF-8, markup bodies and out-of-range
 * indexes.
 */
#include "model/especeInfo.h"
#include "model/jsonrecord.h"
#include "model/raceInfo.h"
#include "net/webreply.h"
#include "net/formencoding.h"
#include "net/replyreaders.h"
#include "net/savereplytext.h"
#include "net/replytext.h"
#include "support/cannedreply.h"
#include "support/testenv.h"

#include <QtTest>

// SaveOutcome is used as a QTest column type, which needs it declared as a metatype.
Q_DECLARE_METATYPE(SaveOutcome)

class TestReplyReaders : public QObject
{
    Q_OBJECT

private slots:
    void percentEncoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("encoded");
        // Letters, digits and "-._~" pass through; everything else becomes %XX of its UTF-8 bytes,
        // so a space is %20 rather than "+", and "é" becomes the two bytes %C3%A9.
        QTest::newRow("plain") << "abcXYZ019" << QByteArray("abcXYZ019");
        QTest::newRow("unreserved") << "-._~" << QByteArray("-._~");
        QTest::newRow("plus") << "+" << QByteArray("%2B");
        QTest::newRow("space") << " " << QByteArray("%20");
        QTest::newRow("ampersand and equals") << "&=" << QByteArray("%26%3D");
        QTest::newRow("e acute in utf-8") << QString::fromUtf8("é") << QByteArray("%C3%A9");
        QTest::newRow("percent") << "%" << QByteArray("%25");
        QTest::newRow("empty") << "" << QByteArray("");
    }

    void percentEncoding()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, encoded);
        QCOMPARE(percentEncodeFormValue(text), encoded);
    }

    void formBody()
    {
        // Pairs are joined in the given order as name=value with "&", each value percent-encoded,
        // and an empty value still writes "vide="; no fields give an empty body.
        const FormFields fields{{"license", "a+b"}, {"nom", QString::fromUtf8("Gagné & fils")}, {"vide", ""}};
        QCOMPARE(encodeForm(fields), QByteArray("license=a%2Bb&nom=Gagn%C3%A9%20%26%20fils&vide="));
        QCOMPARE(encodeForm({}), QByteArray());
    }

    void contentTypeCharset_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("charset");
        // The charset comes back lower-cased and unquoted, and the parameter name is matched in
        // any case, even after other parameters; a header without a charset, or no header at all,
        // gives a null array.
        QTest::newRow("none") << QByteArray("text/html") << QByteArray();
        QTest::newRow("plain") << QByteArray("text/html; charset=UTF-8") << QByteArray("utf-8");
        QTest::newRow("no space") << QByteArray("text/html;charset=iso-8859-1") << QByteArray("iso-8859-1");
        QTest::newRow("quoted") << QByteArray("text/html; charset=\"utf-8\"") << QByteArray("utf-8");
        QTest::newRow("after another parameter") << QByteArray("text/html; q=1; Charset=utf-8") << QByteArray("utf-8");
        QTest::newRow("empty header") << QByteArray() << QByteArray();
    }

    void contentTypeCharset()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, charset);
        QCOMPARE(charsetOfContentType(contentType), charset);
    }

    void decoding()
    {
        // With no charset, and with us-ascii, the lone byte 0xE9 still gives "é" as Latin-1 reads
        // it; a declared UTF-8 decodes the two-byte form of the same letter.
        const QByteArray latin1("Cl\xE9ment");
        QCOMPARE(decodeReplyText(latin1, "text/html"), QString::fromUtf8("Clément"));
        QCOMPARE(decodeReplyText(latin1, "text/html; charset=us-ascii"), QString::fromUtf8("Clément"));
        QCOMPARE(decodeReplyText("Cl\xC3\xA9ment", "text/html; charset=utf-8"), QString::fromUtf8("Clément"));
        // A "Locale" charset must not pick up the machine's own encoding.
        QCOMPARE(decodeReplyText(latin1, "text/html; charset=locale"), QString::fromUtf8("Clément"));
    }

    // The records read from an undecoded reply's bytes are those read from
    // its decoded text, whatever the charset, a byte-order mark or a broken
    // sequence.
    void undecodedRepliesReadAsTheirText_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        const QByteArray json = R"([{"idRace":"1","nomRaceFr":"NAME"}])";
        // Each row puts its name bytes into one fixed JSON record, so only the charset and bytes
        // differ between rows; the "not JSON" row has no record at all.
        const auto with = [&json](const QByteArray &name) { return QByteArray(json).replace("NAME", name); };
        QTest::newRow("utf-8") << QByteArray("application/json; charset=utf-8") << with("Cl\xC3\xA9ment");
        QTest::newRow("UTF-8, quoted") << QByteArray("text/html; charset=\"UTF-8\"") << with("Cl\xC3\xA9ment");
        QTest::newRow("utf8") << QByteArray("text/html; charset=utf8") << with("Cl\xC3\xA9ment");
        QTest::newRow("byte-order mark") << QByteArray("text/html; charset=UTF-8")
                                         << QByteArray("\xEF\xBB\xBF") + with("Cl\xC3\xA9ment");
        QTest::newRow("broken sequence") << QByteArray("text/html; charset=UTF-8") << with("Cl\xC3ment \xFF");
        QTest::newRow("no charset") << QByteArray("text/html") << with("Cl\xE9ment");
        QTest::newRow("windows-1252") << QByteArray("text/html; charset=windows-1252") << with("l\x92\x80");
        QTest::newRow("not JSON") << QByteArray("text/html; charset=UTF-8") << QByteArray("<html>");
    }

    void undecodedRepliesReadAsTheirText()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        const WebReply undecoded = cannedUndecodedReply(body, contentType);
        WebReply decoded = undecoded;
        decoded.decodeText();

        // A list that cannot be read becomes the single name "(illisible)", so an unreadable body
        // must be unreadable on both paths to compare equal.
        const auto names = [](const std::optional<QList<RaceInfo>> &breeds) {
            if (!breeds)
                return QStringList{"(illisible)"};
            QStringList list;
            for (const RaceInfo &r : *breeds)
                list << r.nomRaceFr.value_or(QString());
            return list;
        };
        // The decoded text read as QString is the reference; the UTF-8 bytes of both the undecoded
        // and the decoded reply must give the same names.
        const QStringList expected = names(recordsFromJson<RaceInfo>(decoded.text));
        QCOMPARE(names(recordsFromJsonUtf8<RaceInfo>(undecoded.textUtf8())), expected);
        QCOMPARE(names(recordsFromJsonUtf8<RaceInfo>(decoded.textUtf8())), expected);
    }

    void saveOutcomes_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<SaveOutcome>("outcome");
        // Save replies are read case-sensitively: "succes" anywhere in the text wins, even beside
        // "doublon"; "doublon" alone is a duplicate; accented or capitalised forms, other text and
        // the empty reply are failures.
        QTest::newRow("succes") << "succes" << SaveOutcome::Succes;
        QTest::newRow("succes inside") << "123~succes~" << SaveOutcome::Succes;
        QTest::newRow("succes before doublon") << "doublon succes" << SaveOutcome::Succes;
        QTest::newRow("doublon") << "doublon" << SaveOutcome::Doublon;
        QTest::newRow("accented succès is not succes") << QString::fromUtf8("succès") << SaveOutcome::Failure;
        QTest::newRow("capital Succes is not succes") << "Succes" << SaveOutcome::Failure;
        QTest::newRow("error") << "error: duplicate" << SaveOutcome::Failure;
        QTest::newRow("empty") << "" << SaveOutcome::Failure;
    }

    void saveOutcomes()
    {
        QFETCH(QString, reply);
        QFETCH(SaveOutcome, outcome);
        QCOMPARE(saveOutcome(reply), outcome);
    }

    void saveRefusals_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("logged");
        const QString illisible = QStringLiteral("Erreur de sauvegarde : réponse illisible");
        // Readable text is trimmed and shown after "Erreur de sauvegarde" and one blank; a blank
        // or empty reply shows the prefix alone.
        QTest::newRow("short text, after one blank") << "erreur" << "Erreur de sauvegarde erreur" << false;
        QTest::newRow("words and a number") << "erreur SQL 1452 : clé étrangère"
                                            << "Erreur de sauvegarde erreur SQL 1452 : clé étrangère" << false;
        QTest::newRow("blanks around it go") << "  refus\n" << "Erreur de sauvegarde refus" << false;
        QTest::newRow("blank reply") << " \n" << "Erreur de sauvegarde" << false;
        QTest::newRow("empty reply") << "" << "Erreur de sauvegarde" << false;
        QTest::newRow("a comparison is no markup") << "valeur < 5 refusée" << "Erreur de sauvegarde valeur < 5 refusée"
                                                   << false;
        // Markup, U+FFFD replacement characters, control characters, text mostly without letters,
        // or a lone number show the fixed unreadable message, and the reply is logged instead.
        QTest::newRow("an error page") << "<html><body><h1>500</h1><script>x()</script></body></html>" << illisible
                                       << true;
        QTest::newRow("a warning in markup") << "<br />\n<b>Warning</b>: mysqli error" << illisible << true;
        QTest::newRow("a doctype") << "<!DOCTYPE html><p>x" << illisible << true;
        QTest::newRow("bytes that were not UTF-8") << QString(200, QChar::ReplacementCharacter) << illisible << true;
        QTest::newRow("one such byte in words") << "erreur " + QString(QChar::ReplacementCharacter) << illisible << true;
        QTest::newRow("control characters") << QStringLiteral("erreur\x01\x02\x7f") << illisible << true;
        QTest::newRow("mostly not letters") << "#*!{}[]-=+%$12345 ab" << illisible << true;
        QTest::newRow("a number alone") << "-1" << illisible << true;
        // Letters of any script count as letters, and an emoji, a surrogate pair in QString, is
        // not taken for a broken byte.
        QTest::newRow("accents and letters of other scripts are letters") << "échec Ошибка"
                                                                         << "Erreur de sauvegarde échec Ошибка" << false;
        QTest::newRow("an emoji is no broken byte") << QString::fromUtf8("refus \U0001F436 chien")
                                                    << QString::fromUtf8("Erreur de sauvegarde refus \U0001F436 chien")
                                                    << false;
        // Text is cut after 200 characters and ends with an ellipsis: of the 5150, the 150 "a" and
        // the first 50 "b" remain.
        QTest::newRow("long text is cut") << QString(150, u'a') + QString(5000, u'b')
                                          << "Erreur de sauvegarde " + QString(150, u'a') + QString(50, u'b') + u'…'
                                          << false;
    }

    // One reader for every refused save: the user reads a reply only when
    // it is text, and what is not goes to the log.
    void saveRefusals()
    {
        QFETCH(QString, reply);
        QFETCH(QString, shown);
        QFETCH(bool, logged);
        if (logged)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^save refused with a reply")));
        QCOMPARE(saveRefusalText(reply), shown);
    }

    void errorWords()
    {
        // The words are matched with their case, "error" and "erreur" in lower case only, and
        // neither reader accepts the other language's word.
        QVERIFY(containsError("<html>Fatal error on line 3</html>"));
        QVERIFY(!containsError("Error"));
        QVERIFY(containsErreur("erreur de base"));
        QVERIFY(!containsErreur("error"));
        QVERIFY(!containsError("erreur"));
    }

    void fields_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("items");
        // Replies split on every "~" with nothing trimmed; empty items are kept, and a reply
        // without a tilde, even an empty one, is a single item.
        QTest::newRow("six items") << "a~b~c~12~admin~KEY" << QStringList{"a", "b", "c", "12", "admin", "KEY"};
        QTest::newRow("not trimmed") << " a ~ b\n" << QStringList{" a ", " b\n"};
        QTest::newRow("empty items kept") << "~~x~" << QStringList{"", "", "x", ""};
        QTest::newRow("no tilde") << "error" << QStringList{"error"};
        QTest::newRow("empty") << "" << QStringList{""};
    }

    void fields()
    {
        QFETCH(QString, reply);
        QFETCH(QStringList, items);
        QCOMPARE(replyFields(reply), items);
        for (int i = 0; i < items.size(); ++i)
            QCOMPARE(replyField(reply, i), std::optional<QString>(items.at(i)));
        // An index one past the last item, or below zero, gives nullopt rather than an empty
        // string.
        QCOMPARE(replyField(reply, int(items.size())), std::nullopt);
        QCOMPARE(replyField(reply, -1), std::nullopt);
    }

    void counts_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("readable");
        // Counts are trimmed and then read as base-ten integers, so "010" is 10; anything else,
        // including decimals and inner spaces, gives nullopt, and the expected count in those rows
        // is not checked.
        QTest::newRow("plain") << "7" << 7 << true;
        QTest::newRow("spaces and newline") << "  12\n" << 12 << true;
        QTest::newRow("zero") << "0" << 0 << true;
        QTest::newRow("leading zeros are decimal") << "010" << 10 << true;
        QTest::newRow("empty") << "" << 0 << false;
        QTest::newRow("text") << "error" << 0 << false;
        QTest::newRow("decimal point") << "3.5" << 0 << false;
        QTest::newRow("inner space") << "1 2" << 0 << false;
    }

    void counts()
    {
        QFETCH(QString, reply);
        QFETCH(int, count);
        QFETCH(bool, readable);
        const std::optional<int> read = replyCount(reply);
        QCOMPARE(read.has_value(), readable);
        if (readable)
            QCOMPARE(*read, count);
    }

    void versions()
    {
        // The version is the reply with the whitespace around it removed, carriage return
        // included.
        QCOMPARE(replyVersion(" 3.2.31\r\n"), QString("3.2.31"));
        QCOMPARE(replyVersion("3.2.30"), QString("3.2.30"));
    }

    void recordLists()
    {
        const QString two = QString::fromUtf8(R"([{"idEspece":"1","nomEspece":"Chien"},{"idEspece":"2","nomEspece":"Chat"}])");
        const auto names = [](const std::optional<QList<EspeceInfo>> &list) {
            QStringList out;
            for (const EspeceInfo &e : *list)
                out << orEmpty(e.nomEspece);
            return out;
        };

        // A 200 reply with a JSON array gives its records in order.
        const WebReply ok{true, 200, two, {}};
        QVERIFY(recordsFromReply<EspeceInfo>(ok));
        QCOMPARE(names(recordsFromReply<EspeceInfo>(ok)), QStringList({"Chien", "Chat"}));

        // A non-200 status gives nullopt unless NonOkStatus::EmptyList asks for an empty list
        // instead.
        const WebReply notFound{true, 404, two, {}};
        QVERIFY(!recordsFromReply<EspeceInfo>(notFound));
        const auto empty = recordsFromReply<EspeceInfo>(notFound, NonOkStatus::EmptyList);
        QVERIFY(empty && empty->isEmpty());

        // A failed reply with no status gives nullopt even with EmptyList, as does a 200 body that
        // is not JSON.
        const WebReply none{false, 0, {}, "refused"};
        QVERIFY(!recordsFromReply<EspeceInfo>(none));
        QVERIFY(!recordsFromReply<EspeceInfo>(none, NonOkStatus::EmptyList));

        const WebReply html{true, 200, "<html>error</html>", {}};
        QVERIFY(!recordsFromReply<EspeceInfo>(html));
        QVERIFY(!recordsFromReply<EspeceInfo>(html, NonOkStatus::EmptyList));

        // A number where the record expects text makes the whole list unreadable.
        const WebReply number{true, 200, R"([{"idEspece":1}])", {}};
        QVERIFY(!recordsFromReply<EspeceInfo>(number));
    }
};

BRINDEL_TEST_MAIN(TestReplyReaders)
#include "tst_replyreaders.moc"
