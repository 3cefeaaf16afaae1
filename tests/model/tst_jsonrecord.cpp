/*
 * Checks that recordsFromJson<ClientInfo> accepts and rejects exactly the replies that
 * QJsonDocument followed by ClientInfo::fromJson accept, and that both give equal objects when
 * they succeed. Each table row states the expected outcome, and both the reference path and the
 * reader are checked against it, so a row fails if either side disagrees. Further tests push
 * nesting under an unknown key to the reference parser's depth limit, check the exact wording of
 * messages that name the failing key and element index, and send texts written by QJsonDocument
 * back through the reader.
 */
#include "model/clientInfo.h"
#include "model/jsonrecord.h"
#include "support/testenv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// What QJsonDocument and ClientInfo::fromJson make of the same reply: the
// fast reader must agree with them on every input.
std::optional<QList<QJsonObject>> referenceDecode(const QString &reply)
{
    // QJsonDocument parses bytes, so the reply goes through UTF-8 first. A parse error, or any
    // top-level value other than an array, gives nullopt.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(reply.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<QJsonObject> written;
    // Every element is decoded and then written back with toJson, so the reader's records are
    // compared after the same round trip. One non-object element, or one record that fromJson
    // rejects, fails the whole reply.
    for (const QJsonValue &element : document.array()) {
        if (!element.isObject())
            return std::nullopt;
        const std::optional<ClientInfo> client = ClientInfo::fromJson(element.toObject());
        if (!client)
            return std::nullopt;
        written << client->toJson();
    }
    return written;
}

} // namespace

// Each slot ending in _data fills a table, and QtTest runs the slot of the same name once for each
// row.
class TestJsonRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void agreesWithQJsonDocument_data();
    void agreesWithQJsonDocument();
    void deepNestingUnderUnknownKey_data();
    void deepNestingUnderUnknownKey();
    void typeErrorNamesKeyAndElement();
    void sameTextsAsQJsonDocument();
};

// The "reply" column holds the raw text and "decodes" says whether both decoders must succeed.
// With a repeated key, the type of the last value decides: "number then text" decodes, while "text
// then number" fails.
void TestJsonRecord::agreesWithQJsonDocument_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("decodes");

    auto row = [](const char *name, const QString &reply, bool decodes) {
        QTest::newRow(name) << reply << decodes;
    };
    row("empty list", u"[]"_s, true);
    row("blanks around", u" \n[ ]\r\n\t"_s, true);
    row("byte-order mark", u"\uFEFF[{\"idClient\":\"4\"}]"_s, true);
    // One leading U+FEFF is accepted, but a second one makes the reply invalid for both decoders.
    row("two byte-order marks", u"\uFEFF\uFEFF[{\"idClient\":\"4\"}]"_s, false);
    row("blanks everywhere", u"\n[\t{ \"idClient\" : \"4\" ,\"nomClient\"\n:null } ,\r\n{}]\n"_s,
        true);
    row("empty object", u"[{}]"_s, true);
    row("escapes", uR"([{"nomClient":"a\"b\\c\/d\b\f\n\r\t|"}])"_s, true);
    row("unicode escapes", uR"([{"nomClient":"\u00e9\u00C9 \ud83d\udc36"}])"_s, true);
    row("lone surrogate escape", uR"([{"nomClient":"\ud800x"}])"_s, true);
    row("unknown escape", uR"([{"nomClient":"a\xb\qc"}])"_s, true);
    row("short unicode escape", uR"([{"nomClient":"\u12"}])"_s, false);
    // A backslash directly before a non-ASCII character must fail under any key. Once the
    // backslash itself is escaped, as in the row two lines below, the accent is plain text and the
    // reply decodes.
    row("escaped accent", u"[{\"nomClient\":\"C\\\u00f4t\u00e9\"}]"_s, false);
    row("escaped accent in unknown key", u"[{\"x\":\"\\\u00e9\"}]"_s, false);
    row("escaped emoji", u"[{\"note\":\"\\🐶\"}]"_s, false);
    row("escaped backslash before accent", u"[{\"nomClient\":\"C\\\\\u00f4t\u00e9\"}]"_s,
        true);
    row("raw line break in text", u"[{\"note\":\"ligne 1\nligne 2\"}]"_s, true);
    row("accents and emoji", u"[{\"nomClient\":\"Côté 🐶\"}]"_s, true);
    // U+FEFF within a text: QJsonDocument drops it at the start of a text
    // without escapes and keeps it everywhere else.
    row("byte-order mark starting a text", u"[{\"nomClient\":\"\uFEFFX\",\"prenomClient\":\"\uFEFF\"}]"_s, true);
    row("byte-order mark after an escape", u"[{\"nomClient\":\"a\\n\uFEFF\\t\uFEFF\uFEFFb\"}]"_s, true);
    row("byte-order mark starting a text with escapes", u"[{\"nomClient\":\"\uFEFFa\\n\"}]"_s, true);
    row("escaped key", uR"([{"nom\u0043lient":"x","id\"Client":"y"}])"_s, true);
    row("unknown keys of every kind",
        uR"([{"a":1,"b":-0.5e+3,"c":true,"d":false,"e":null,"f":[1,[2,{}]],"g":{"h":"i"},"idClient":"4"}])"_s,
        true);
    // Number syntax follows QJsonDocument rather than strict JSON: "1.", ".5" and "1.e5" pass,
    // while "01", "+1", "1e" and "1e+" fail.
    row("number 1.", uR"([{"x":1.}])"_s, true);
    row("number 01", uR"([{"x":01}])"_s, false);
    row("number -", uR"([{"x":-}])"_s, false);
    row("number .5", uR"([{"x":.5}])"_s, true);
    row("number -.5", uR"([{"x":-.5}])"_s, true);
    row("number 1.e5", uR"([{"x":1.e5}])"_s, true);
    row("number .", uR"([{"x":.}])"_s, false);
    row("number +1", uR"([{"x":+1}])"_s, false);
    row("number 1e+", uR"([{"x":1e+}])"_s, false);
    row("number 1.5.5", uR"([{"x":1.5.5}])"_s, false);
    row("number NaN", uR"([{"x":NaN}])"_s, false);
    row("number 1e", uR"([{"x":1e}])"_s, false);
    // Values outside the double range fail in both directions. 1e999 overflows, and 2e-324
    // underflows to zero. 4.9e-324 is the smallest positive subnormal and passes, and 0e999 is
    // zero whatever its exponent.
    row("number 1e999", uR"([{"x":1e999}])"_s, false);
    row("number -1e309", uR"([{"x":-1e309}])"_s, false);
    row("number 1e-999", uR"([{"x":1e-999}])"_s, false);
    row("number 2e-324", uR"([{"x":2e-324}])"_s, false);
    row("number 4.9e-324", uR"([{"x":4.9e-324}])"_s, true);
    row("number 0e999", uR"([{"x":0e999}])"_s, true);
    row("number largest double", uR"([{"x":1.7976931348623157e308}])"_s, true);
    row("number past largest double", uR"([{"x":1.7976931348623159e308}])"_s, false);
    // Four hundred nines is about 1e400, far above the largest double, so it fails just like
    // 1e999.
    row("number of 400 digits", u"[{\"x\":"_s + QString(400, u'9') + u"}]"_s, false);
    row("number 1e999 deep in unknown key", uR"([{"x":[{"y":[1e999]}],"idClient":"4"}])"_s,
        false);
    // The out-of-range number fails the reply even though a later duplicate of the key would
    // replace it.
    row("number 1e999 under known key", uR"([{"idClient":1e999,"idClient":"4"}])"_s, false);
    // Known keys take only text or null. A number, boolean, array or object under one fails the
    // reply, even though the JSON is valid.
    row("known key number", uR"([{"idClient":4}])"_s, false);
    row("known key true", uR"([{"actif":true}])"_s, false);
    row("known key array", uR"([{"note":["a"]}])"_s, false);
    row("known key object", uR"([{"note":{}}])"_s, false);
    row("number then text", uR"([{"idClient":4,"idClient":"4"}])"_s, true);
    row("text then number", uR"([{"idClient":"4","idClient":4}])"_s, false);
    row("text then null", uR"([{"idClient":"4","idClient":null}])"_s, true);
    row("null then text", uR"([{"idClient":null,"idClient":"5"}])"_s, true);
    // The first record is fine, yet a bad second record still fails the whole reply.
    row("second record fails", uR"([{"idClient":"4"},{"idClient":5}])"_s, false);
    row("text element", uR"(["x"])"_s, false);
    row("number element", uR"([1])"_s, false);
    row("null element", uR"([null])"_s, false);
    row("array element", uR"([[]])"_s, false);
    row("object, not a list", uR"({"idClient":"4"})"_s, false);
    row("text, not a list", uR"("x")"_s, false);
    row("null reply", u"null"_s, false);
    // A null QString stands for an empty reply, and it must fail just like blank text.
    row("empty reply", QString(), false);
    row("blank reply", u"  "_s, false);
    row("html", u"<html>error</html>"_s, false);
    row("unclosed list", u"["_s, false);
    row("unclosed object", u"[{"_s, false);
    row("unclosed text", uR"([{"nomClient":"abc]")"_s, false);
    row("key without value", uR"([{"a"}])"_s, false);
    row("colon without value", uR"([{"a":}])"_s, false);
    row("comma before brace", uR"([{"a":"b",}])"_s, false);
    row("comma before bracket", uR"([{},])"_s, false);
    row("missing comma", uR"([{} {}])"_s, false);
    row("text after the list", uR"([{}]x)"_s, false);
    row("two texts", uR"([{"nomClient":"x" "y"}])"_s, false);
    row("bad null", uR"([{"nomClient":nul}])"_s, false);
    row("bad true in unknown key", uR"([{"x":tru}])"_s, false);
    row("unquoted key", uR"([{idClient:"4"}])"_s, false);
    row("unclosed nested", uR"([{"x":[1,2}])"_s, false);
}

// The reference decoder is checked against the row first, so a wrong row shows up there rather
// than as a fault in the reader. On failure only the message prefix is checked. On success the
// error must stay empty and the written-back records must equal the reference objects.
void TestJsonRecord::agreesWithQJsonDocument()
{
    QFETCH(QString, reply);
    QFETCH(bool, decodes);

    const std::optional<QList<QJsonObject>> expected = referenceDecode(reply);
    QCOMPARE(expected.has_value(), decodes);

    QString error;
    const std::optional<QList<ClientInfo>> records = recordsFromJson<ClientInfo>(reply, &error);
    QCOMPARE(records.has_value(), decodes);
    if (!records) {
        QVERIFY(error.startsWith(u"Réponse du serveur illisible"_s));
        return;
    }
    QVERIFY(error.isEmpty());
    QList<QJsonObject> written;
    for (const ClientInfo &client : *records)
        written << client.toJson();
    QCOMPARE(written, *expected);
}

void TestJsonRecord::deepNestingUnderUnknownKey_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<QString>("inner");
    QTest::addColumn<bool>("decodes");

    // The reply's list and the record count as two levels of QJsonDocument's 1,024.
    QTest::newRow("100 lists") << 100 << QString() << true;
    // The 1,022 lists plus the reply's list and the record make 1,024 levels, which is accepted.
    // An inner {} adds one more level and fails, and so does a 1,023rd list. A number inside adds
    // no level, which is why 1,022 lists around 1 still decodes.
    QTest::newRow("1,022 lists") << 1022 << QString() << true;
    QTest::newRow("1,022 lists around a number") << 1022 << u"1"_s << true;
    QTest::newRow("1,022 lists around an empty object") << 1022 << u"{}"_s << false;
    QTest::newRow("1,023 lists") << 1023 << QString() << false;
    QTest::newRow("1,024 lists around a number") << 1024 << u"1"_s << false;
    QTest::newRow("5,000 lists") << 5000 << QString() << false;
}

void TestJsonRecord::deepNestingUnderUnknownKey()
{
    QFETCH(int, depth);
    QFETCH(QString, inner);
    QFETCH(bool, decodes);

    // Builds [{"x":[[…inner…]],"idClient":"4"}] with depth brackets on each side. Because idClient
    // comes after the deep value, reading it back shows that the reader resumed correctly after
    // skipping the value.
    const QString reply = u"[{\"x\":"_s + QString(depth, u'[') + inner + QString(depth, u']') +
                          u",\"idClient\":\"4\"}]"_s;
    QCOMPARE(referenceDecode(reply).has_value(), decodes);
    QString error;
    const auto records = recordsFromJson<ClientInfo>(reply, &error);
    QCOMPARE(records.has_value(), decodes);
    if (decodes)
        QCOMPARE(records->first().idClient, OptionalText(u"4"_s));
    else
        QVERIFY(error.contains(u"imbriqué"_s));
}

void TestJsonRecord::typeErrorNamesKeyAndElement()
{
    QString error;
    // Elements are counted from zero, so the second record is "élément 1", and the key appears
    // between French quotes.
    QVERIFY(!recordsFromJson<ClientInfo>(uR"([{"idClient":"1"},{"nomClient":"x","actif":1}])"_s,
                                         &error));
    QCOMPARE(error, u"Réponse du serveur illisible : élément 1, la valeur de « actif » n'est pas "
                    "un texte."_s);

    // The same error string is reused, so this second call must replace the earlier message rather
    // than add to it.
    QVERIFY(!recordsFromJson<ClientInfo>(u"[{\"idClient\":\"1\"},7]"_s, &error));
    QCOMPARE(error, u"Réponse du serveur illisible : l'élément 1 n'est pas un objet."_s);
}

// Long texts, and texts with escapes at their very start and end.
void TestJsonRecord::sameTextsAsQJsonDocument()
{
    QJsonArray array;
    const QStringList texts{u"\"début"_s,        u"fin\\"_s,    u"\n"_s,
                            QString(5000, u'é'), u"a\u0001b"_s, u"x\"y\"z"_s,
                            u"\t\u00A0\u2028"_s};
    for (const QString &text : texts)
        array.append(QJsonObject{{u"note"_s, text}});
    // The reply is written by Qt's own serializer, so each text arrives with exactly the escapes
    // QJsonDocument chooses.
    const QString reply = QString::fromUtf8(QJsonDocument(array).toJson());
    // No error pointer is passed here, which shows that the argument is optional.
    const auto records = recordsFromJson<ClientInfo>(reply);
    QVERIFY(records);
    QCOMPARE(records->size(), texts.size());
    // Records must come back in array order, one for each text, and each note must equal its
    // source text exactly.
    for (qsizetype i = 0; i < texts.size(); ++i)
        QCOMPARE(records->at(i).note, OptionalText(texts.at(i)));
}

BRINDEL_TEST_MAIN(TestJsonRecord)
#include "tst_jsonrecord.moc"
