#include "demosalon.h"
#include "model/casehorairestore.h"
#include "model/jsonrecord.h"
#include "net/webreply.h"
#include "support/cannedreply.h"

#include <QFile>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Every field of every record, absent fields told apart from empty ones.
QStringList dump(const QList<CaseHoraire> &records)
{
    QStringList lines;
    for (const CaseHoraire &record : records) {
        QString line;
        for (const auto &field : CaseHoraire::fields()) {
            const CompactText &text = record.*(field.member);
            line += field.key + (text ? u"=\""_s + *text + u'"' : u"=null"_s) + u';';
        }
        lines << line;
    }
    return lines;
}

QStringList dump(const QList<CaseHoraireStore::Row> &rows)
{
    QList<CaseHoraire> records;
    for (const CaseHoraireStore::Row &row : rows)
        records << *row;
    return dump(records);
}

QByteArray fixture(const QString &name)
{
    QFile file(QFINDTESTDATA(u"../fuzz/corpus/"_s + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QByteArray kOne = R"([{"typeCase":"1","idCaseHoraire":"7","nomClient":"NAME","prenomClient":"Julie",)"
                        R"("noteRDV":null,"couleur":"#3366FF","autre":{"x":[1,2]}}])";

QByteArray withName(const QByteArray &name)
{
    return QByteArray(kOne).replace("NAME", name);
}

} // namespace

class TestCaseHoraireStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Records read into the store are those the record reader makes of the
    // same reply, whatever its charset, byte-order mark or broken sequence;
    // and a reply it refuses, the store refuses with the same reason.
    void sameRecordsAsTheRecordReader_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        const QByteArray utf8 = "application/json; charset=utf-8";
        QTest::newRow("week of the fuzz corpus") << utf8 << fixture(u"casehoraire-week.json"_s);
        QTest::newRow("escaped texts") << utf8 << fixture(u"casehoraire-escaped.json"_s);
        QTest::newRow("utf-8") << utf8 << withName("Cl\xC3\xA9ment");
        QTest::newRow("byte-order mark") << QByteArray("text/html; charset=UTF-8")
                                         << QByteArray("\xEF\xBB\xBF") + withName("Cl\xC3\xA9ment");
        QTest::newRow("byte-order mark inside a text") << utf8 << withName("\xEF\xBB\xBFX");
        QTest::newRow("broken sequence") << QByteArray("text/html; charset=UTF-8") << withName("Cl\xC3ment \xFF");
        QTest::newRow("sequence cut at the text's end") << utf8 << withName("Cl\xC3");
        QTest::newRow("no charset") << QByteArray("text/html") << withName("Cl\xE9ment");
        QTest::newRow("windows-1252") << QByteArray("text/html; charset=windows-1252") << withName("l\x92\x80");
        QTest::newRow("escapes and a slash") << utf8 << withName("a\\\"b\\\\c\\/d\\u00e9\\n");
        QTest::newRow("empty text") << utf8 << withName("");
        QTest::newRow("same texts in two records")
            << utf8 << QByteArray(R"([{"nomClient":"Roy","prenomClient":"Roy"},{"nomClient":"Roy","tel":""},{}])");
        QTest::newRow("a later key replaces, null clears")
            << utf8 << QByteArray(R"([{"nomClient":"A","nomClient":"B","tel":"1","tel":null}])");
        QTest::newRow("empty list") << utf8 << QByteArray("[]");
        QTest::newRow("not JSON") << utf8 << QByteArray("<html>");
        QTest::newRow("a number where a text goes") << utf8 << QByteArray(R"([{"idClient":"1"},{"nomClient":4}])");
        QTest::newRow("cut short") << utf8 << QByteArray("[{\"nomClient\":\"Roy\"},{\"nomCl");
    }

    void sameRecordsAsTheRecordReader()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QVERIFY(!body.isEmpty());
        const WebReply reply = cannedUndecodedReply(body, contentType);
        QString expectedError;
        const std::optional<QList<CaseHoraire>> expected =
            recordsFromJsonUtf8<CaseHoraire>(reply.textUtf8(), &expectedError);
        QString error;
        const std::optional<QList<CaseHoraireStore::Row>> rows = CaseHoraireStore::read(reply.textUtf8(), &error);
        QCOMPARE(rows.has_value(), expected.has_value());
        QCOMPARE(error, expectedError);
        if (expected)
            QCOMPARE(dump(*rows), dump(*expected));
    }

    // The large demo salon's year, as the service sends it.
    void largeDemoYear()
    {
        const DemoSalon salon = DemoSalon::large(QDate(2025, 3, 12));
        QVERIFY(salon.cells.size() > 15000);
        const QByteArray reply = recordsToJsonUtf8(salon.cells);
        const std::optional<QList<CaseHoraire>> expected = recordsFromJsonUtf8<CaseHoraire>(reply);
        const std::optional<QList<CaseHoraireStore::Row>> rows = CaseHoraireStore::read(reply);
        QVERIFY(expected && rows);
        QCOMPARE(rows->size(), salon.cells.size());
        QCOMPARE(dump(*rows), dump(*expected));
        // The year repeats its clients, animals, services, dates and hours.
        QVERIFY(rows->first().use_count() > 1);
    }

    // Each text once per reply, shared by the records holding it, and a
    // record in the room of one pointer per field.
    void equalTextsHeldOnce()
    {
        const std::optional<QList<CaseHoraireStore::Row>> rows = CaseHoraireStore::read(
            R"([{"nomClient":"Roy","prenomClient":"Luc"},{"nomClient":"Roy","prenomClient":"Roy"}])");
        QVERIFY(rows && rows->size() == 2);
        QCOMPARE(rows->at(0)->nomClient->constData(), rows->at(1)->nomClient->constData());
        QCOMPARE(rows->at(1)->prenomClient->constData(), rows->at(1)->nomClient->constData());
        QVERIFY(sizeof(CaseHoraire) <= sizeof(void *) * CaseHoraire::fields().size());
    }

    // A page appends to the texts it copies (a subject, a line of a
    // message): the copy grows from its own length, however far into the
    // reply its text came.
    void copiesGrowFromTheirOwnText()
    {
        QByteArray reply = "[";
        for (int i = 0; i < 2000; ++i)
            reply += "{\"idCaseHoraire\":\"" + QByteArray::number(i) + "\",\"noteRDV\":\"Note "
                + QByteArray::number(i) + " " + QByteArray(40, 'x') + "\"},";
        reply += "{\"nomClient\":\"Roy\"}]";
        const std::optional<QList<CaseHoraireStore::Row>> rows = CaseHoraireStore::read(reply);
        QVERIFY(rows && rows->size() == 2001);
        QString subject = *rows->last()->nomClient;
        subject += u'\n';
        QCOMPARE(subject, u"Roy\n"_s);
        QVERIFY2(subject.capacity() < 64, qPrintable(QString::number(subject.capacity())));
        const QString line = orEmpty(rows->at(1999)->noteRDV) + u" !"_s;
        QVERIFY2(line.capacity() < 128, qPrintable(QString::number(line.capacity())));
    }

    // What a page takes from a record (a text, a copy of the record) stays
    // whole after the reply's records are gone, and changing it changes
    // nothing else.
    void copiesOutliveTheStore()
    {
        std::optional<QList<CaseHoraireStore::Row>> rows = CaseHoraireStore::read(
            R"([{"nomClient":"Tremblay","prenomClient":"Julie","noteRDV":"Chien nerveux"},)"
            R"({"nomClient":"Tremblay","prenomClient":"Marc"}])");
        QVERIFY(rows && rows->size() == 2);
        QString name = *rows->at(0)->nomClient;
        const QString first = *rows->at(1)->prenomClient;
        CaseHoraire copy = *rows->at(0);
        CaseHoraire moved = std::move(*rows->at(1));
        // The status menu changes the record the entries share.
        rows->at(0)->idStatut = u"99"_s;
        QCOMPARE(*rows->at(0)->idStatut, u"99"_s);
        QVERIFY(!copy.idStatut);
        rows.reset();
        name.append(u"-Roy"_s);
        QCOMPARE(name, u"Tremblay-Roy"_s);
        QCOMPARE(first, u"Marc"_s);
        QCOMPARE(*copy.nomClient, u"Tremblay"_s);
        QCOMPARE(*copy.noteRDV, u"Chien nerveux"_s);
        QCOMPARE(*moved.prenomClient, u"Marc"_s);
        copy.nomClient = u"Gagnon"_s;
        QCOMPARE(*moved.nomClient, u"Tremblay"_s);
        QVERIFY(copy.nomClient != moved.nomClient);
    }
};

QTEST_GUILESS_MAIN(TestCaseHoraireStore)
#include "tst_casehorairestore.moc"
