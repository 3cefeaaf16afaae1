#include "demosalon.h"
#include "model/casehorairestore.h"
#include "model/jsonrecord.h"
#include "net/webreply.h"
#include "support/cannedreply.h"
#include "util/utils.h"

#include <QFile>
#include <QtTest>

#include <functional>
#include <thread>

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

// The date, hours, amount and colour fields: read once per distinct text in
// the store, and read from that exactly as their texts read.
using FieldOf = CompactText CaseHoraire::*;
const QList<FieldOf> kFactFields{&CaseHoraire::dateJour,  &CaseHoraire::hreDebut,
                                                    &CaseHoraire::hreFin,    &CaseHoraire::prixFinal,
                                                    &CaseHoraire::prixAvTx,  &CaseHoraire::couleur,
                                                    &CaseHoraire::borderColor};

// Empty when every such field carries facts and reads as its text does;
// else the first that does not.
QString factsDiffer(const QList<CaseHoraireStore::Row> &rows)
{
    for (const CaseHoraireStore::Row &row : rows) {
        for (const auto &field : CaseHoraire::fields()) {
            const CompactText &text = (*row).*(field.member);
            if (!text || !kFactFields.contains(field.member))
                continue;
            if (!text.facts())
                return field.key + u" has no facts"_s;
            const QString t = *text;
            const std::optional<CellHours> hours = readCellHours(t);
            const std::optional<CellHours> fromFacts = factCellHours(text);
            if (factDate(text) != getDateFromString(t) || factMinutes(text) != getMinutesFromHours(t)
                || hours.has_value() != fromFacts.has_value()
                || (hours && (hours->hours != fromFacts->hours || hours->clamped != fromFacts->clamped))
                || factMoney(text) != serviceMoneyText(t)
                || factColor(text) != HexColor(t)
                || factDecimal(text).has_value() != parseDecimal(t).has_value()
                || (parseDecimal(t) && !std::isnan(*parseDecimal(t)) && factDecimal(text) != parseDecimal(t)))
                return field.key + u" reads otherwise: "_s + t;
            // A copy leaves the store: it reads its text again, the same.
            const CompactText copy = text;
            if (copy.facts() || factMoney(copy) != factMoney(text) || factDateTime(row->dateJour, copy) !=
                    getDateTimeFromStrings(orEmpty(row->dateJour), t))
                return field.key + u" copied reads otherwise"_s;
        }
    }
    return {};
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

// `count` records of about 300 bytes.
QByteArray manyRecords(int count)
{
    QByteArray reply = "[";
    for (int i = 0; i < count; ++i) {
        const QString record = u"{'typeCase':'1','idCaseHoraire':'%1','dateJour':'2025-03-%2','hreDebut':'%3',"
                               u"'hreFin':'18','couleur':'#3366FF','nomClient':'Roy %4','tel':'%3',"
                               u"'prenomClient':'Julie','nomAnimal':'Rex','descFr':'Bain et coupe, griffes',"
                               u"'noteRDV':'Entr\u00e9e par la cour','autre':{'x':[1,2]},'prixFinal':'%5.25'}"_s
                                   .arg(i)
                                   .arg(10 + i % 7)
                                   .arg(8 + i % 9)
                                   .arg(i % 40)
                                   .arg(40 + i % 30);
        reply += (i ? "," : "") + record.toUtf8().replace('\'', '"');
    }
    return reply + "]";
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
        QCOMPARE(factsDiffer(*rows), QString());
    }

    // The dates, hours, amounts and colours are read once, when the reply
    // is, and what the renderings and the entry builder then take from
    // them is what their texts read as, odd texts included.
    void factsReadAsTheirTexts_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("week of the fuzz corpus") << fixture(u"casehoraire-week.json"_s);
        QTest::newRow("escaped texts") << fixture(u"casehoraire-escaped.json"_s);
        // Quoted with ' here for the reading's sake.
        QTest::newRow("odd texts")
            << QByteArray("[{'idCaseHoraire':'77','dateJour':'2024-02-30','hreDebut':'25.5','hreFin':'-1',"
                          "'prixFinal':'12,5','prixAvTx':'1e400','couleur':'#GGG','borderColor':''},"
                          "{'dateJour':'2024-03-10','hreDebut':'2.5','hreFin':'NaN','prixFinal':' 7 ',"
                          "'prixAvTx':'-0.005','couleur':'#3366ff','borderColor':'#FFFFFF'},"
                          "{'dateJour':'2024-03-10','hreDebut':'9000','hreFin':'9.25','prixFinal':'abc',"
                          "'couleur':'2024-03-10','tel':'9.25','nomClient':'#3366ff'}]")
                   .replace('\'', '"');
    }

    void factsReadAsTheirTexts()
    {
        QFETCH(QByteArray, body);
        const std::optional<QList<CaseHoraireStore::Row>> rows = CaseHoraireStore::read(body);
        QVERIFY(rows && !rows->isEmpty());
        QCOMPARE(factsDiffer(*rows), QString());
        const CaseHoraireStore::Row &first = rows->first();
        if (first->dateJour && *first->dateJour == u"2024-02-30"_s) {
            // One distinct text, one reading, whichever fields hold it.
            QCOMPARE(rows->at(1)->dateJour.facts(), rows->at(2)->dateJour.facts());
            QCOMPARE(rows->at(2)->couleur.facts(), rows->at(2)->dateJour.facts());
            QCOMPARE(rows->at(2)->tel.facts(), rows->at(2)->hreFin.facts());
            QVERIFY(!rows->at(0)->idCaseHoraire.facts());
        }
    }

    // The rows are handed out as the parser finishes them, a block at a
    // time in their order, already whole (texts and facts in place), and
    // never change afterwards: the entries can be built from them while
    // the rest of the reply is read. A reply cut short further on still
    // fails as a whole.
    void rowsHandedOutAsFinished_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("cutShort");
        QTest::addColumn<QList<int>>("blocks");
        QTest::newRow("empty list") << 0 << false << QList<int>();
        QTest::newRow("one row") << 1 << false << QList<int>{1};
        QTest::newRow("one block") << 256 << false << QList<int>{256};
        QTest::newRow("a block and a row") << 257 << false << QList<int>{256, 1};
        QTest::newRow("several blocks") << 700 << false << QList<int>{256, 256, 188};
        QTest::newRow("cut short after two blocks") << 600 << true << QList<int>{256, 256};
    }

    void rowsHandedOutAsFinished()
    {
        QFETCH(int, count);
        QFETCH(bool, cutShort);
        QFETCH(QList<int>, blocks);
        QByteArray reply = "[";
        for (int i = 0; i < count; ++i) {
            const QString record = u"{'typeCase':'1','idCaseHoraire':'%1','dateJour':'2025-03-%2','hreDebut':'%3',"
                                   u"'hreFin':'18','couleur':'#3366FF','nomClient':'Roy %4','tel':'%3'}"_s
                                       .arg(i)
                                       .arg(10 + i % 7)
                                       .arg(8 + i % 9)
                                       .arg(i % 40);
            reply += (i ? "," : "") + record.toUtf8().replace('\'', '"');
        }
        reply += cutShort ? ",{\"nomCl" : "]";
        QList<CaseHoraireStore::Row> handed;
        QList<int> sizes;
        QStringList seen;
        QString factsThen;
        const std::optional<QList<CaseHoraireStore::Row>> rows =
            CaseHoraireStore::read(reply, nullptr, [&](const QList<CaseHoraireStore::Row> &block) {
                sizes << int(block.size());
                handed += block;
                seen += dump(block);
                if (factsThen.isEmpty())
                    factsThen = factsDiffer(block);
            });
        QCOMPARE(sizes, blocks);
        QCOMPARE(factsThen, QString());
        QCOMPARE(rows.has_value(), !cutShort);
        if (cutShort)
            return;
        QCOMPARE(rows->size(), count);
        for (qsizetype i = 0; i < handed.size(); ++i)
            QCOMPARE(handed.at(i).get(), rows->at(i).get());
        QCOMPARE(seen, dump(*rows));
        const std::optional<QList<CaseHoraire>> expected = recordsFromJsonUtf8<CaseHoraire>(reply);
        QVERIFY(expected);
        QCOMPARE(seen, dump(*expected));
        QCOMPARE(factsDiffer(*rows), QString());
    }

    // A large reply read in two halves, the second by another thread:
    // the rows, their order and the failures are those of one reading,
    // whether the other thread read its half before the first, beside it,
    // never, or only once all was over (then it does nothing); a comma in a
    // text where the reply is cut is read as text. Every row goes to
    // `ready` in order before read returns.
    void secondHalfReadElsewhere_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("secondStore");
        const QByteArray large = manyRecords(4000);
        QVERIFY(large.size() > 2 * 512 * 1024);
        QByteArray wrongFirst = large;
        wrongFirst.replace("\"idCaseHoraire\":\"10\"", "\"idCaseHoraire\":10");
        QByteArray wrongSecond = large;
        wrongSecond.replace("\"idCaseHoraire\":\"3990\"", "\"idCaseHoraire\":[]");
        QByteArray cut = large;
        cut.chop(100);
        // The middle falls in the second record's text, full of "},{".
        const QByteArray inText = QByteArray("[{'nomClient':'" + QByteArray(300000, 'a') + "'},{'noteRDV':'"
                                             + QByteArray("x},{y").repeated(80000) + "'},{'tel':'1'}]")
                                      .replace('\'', '"');
        const QByteArray wrongInText = QByteArray(inText).replace("{\"tel\":\"1\"}", "{\"tel\":1}");
        for (const char *mode : {"at once", "on a thread", "never", "after"}) {
            const QString m = QString::fromLatin1(mode);
            // Whether the last row comes from the other thread's store.
            const QString atOnce = m == u"at once"_s ? u"yes"_s : m == u"on a thread"_s ? u"either"_s : u"no"_s;
            QTest::newRow(qPrintable(m + u", a year"_s)) << large << m << atOnce;
            QTest::newRow(qPrintable(m + u", first half unreadable"_s)) << wrongFirst << m << u"no"_s;
            QTest::newRow(qPrintable(m + u", second half unreadable"_s)) << wrongSecond << m << u"no"_s;
            QTest::newRow(qPrintable(m + u", cut short"_s)) << cut << m << u"no"_s;
            QTest::newRow(qPrintable(m + u", cut in a text"_s)) << inText << m << u"no"_s;
            QTest::newRow(qPrintable(m + u", cut in a text, unreadable"_s)) << wrongInText << m << u"no"_s;
        }
        QTest::newRow("too small to cut") << manyRecords(300) << u"at once"_s << u"no"_s;
    }

    void secondHalfReadElsewhere()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, elsewhere);
        QFETCH(QString, secondStore);
        QString expectedError;
        const std::optional<QList<CaseHoraireStore::Row>> expected = CaseHoraireStore::read(body, &expectedError);

        std::function<void()> later;
        std::thread thread;
        int asked = 0;
        const CaseHoraireStore::Elsewhere run = [&](std::function<void()> work) {
            ++asked;
            if (elsewhere == u"at once"_s)
                work();
            else if (elsewhere == u"on a thread"_s)
                thread = std::thread(std::move(work));
            else if (elsewhere == u"after"_s)
                later = std::move(work);
        };
        QList<CaseHoraireStore::Row> handed;
        QString error;
        const std::optional<QList<CaseHoraireStore::Row>> rows = CaseHoraireStore::read(
            body, &error, [&](const QList<CaseHoraireStore::Row> &block) { handed += block; }, run);
        if (thread.joinable())
            thread.join();
        if (later)
            later();
        QCOMPARE(asked, body.size() > 512 * 1024 ? 1 : 0);
        QCOMPARE(error, expectedError);
        QCOMPARE(rows.has_value(), expected.has_value());
        if (!expected)
            return;
        QCOMPARE(dump(*rows), dump(*expected));
        QCOMPARE(handed.size(), rows->size());
        for (qsizetype i = 0; i < handed.size(); ++i)
            QCOMPARE(handed.at(i).get(), rows->at(i).get());
        QCOMPARE(factsDiffer(*rows), QString());
        const bool twoStores = rows->first().owner_before(rows->last()) || rows->last().owner_before(rows->first());
        if (secondStore != u"either"_s)
            QCOMPARE(twoStores, secondStore == u"yes"_s);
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
