/*
 * Checks the pure rules behind the expense form: adding or removing the two sales taxes (TPS and
 * TVQ), the total left after a tax is cleared, the amounts filled in at save, the kilometres and
 * address warnings read from a distance reply, the fields of a new or loaded form and of a save
 * request, and the reading of server replies. Most slots are data driven. Each _data slot fills a
 * table with QTest::addColumn and newRow, and QtTest runs its partner slot once per row, which
 * reads the columns by name with QFETCH. Nothing here reaches the network: distance replies are
 * built from JSON text by the helpers in the anonymous namespace.
 */
#include "support/testenv.h"

#include "pages/expense/depenserequests.h"
#include "pages/expense/depenserules.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// DistanceOutcome has to be registered as a metatype before QTest::addColumn<DistanceOutcome> can
// store it in a row, as distance_data does.
Q_DECLARE_METATYPE(DistanceOutcome)

namespace {

// Builds the outcome of a reply with one route found, of the given length in metres. The %1 in the
// JSON text is filled by arg, so negative or very large values reach classifyDistanceReply as
// written.
DistanceOutcome measured(qint64 metres)
{
    return classifyDistanceReply(
        QStringLiteral(R"({ "destination_addresses" : [ "Laval, QC" ], "origin_addresses" : [ "Montréal, QC" ],
  "rows" : [ { "elements" : [ { "distance" : { "text" : "x km", "value" : %1 }, "status" : "OK" } ] } ],
  "status" : "OK" })")
            .arg(metres));
}

// Builds the outcome of a reply whose only element has status NOT_FOUND. Origins and destinations
// are JSON array text spliced in unchanged, so a caller passes [ "" ] for an address that could
// not be placed.
DistanceOutcome notFound(const QString &origins, const QString &destinations)
{
    return classifyDistanceReply(u"{\n   \"destination_addresses\" : "_s + destinations
                                 + u",\n   \"origin_addresses\" : "_s + origins
                                 + u",\n   \"rows\" : [ { \"elements\" : [ { \"status\" : \"NOT_FOUND\" } ] } ]\n}"_s);
}

} // namespace

class TestDepenseRules : public QObject
{
    Q_OBJECT

private slots:
    // Columns: whether the typed text is a total to split (removeTaxes) or an amount to tax
    // (addTaxes), the text itself, and the four strings expected back. The rows match TPS at 5%
    // and TVQ at 9.975% of the amount: 100 gives 5.00 and 9.975, which rounds to 9.98, for a total
    // of 114.98.
    void taxes_data()
    {
        QTest::addColumn<bool>("fromTotal");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected"); // montant, tps, tvq, total
        QTest::newRow("Montant 100") << false << u"100"_s
                                     << QStringList{u"100.00"_s, u"5.00"_s, u"9.98"_s, u"114.98"_s};
        // 2.50 × 5% = 0.125 rounds up to 0.13, and 2.50 × 9.975% = 0.249375 gives 0.25, so the
        // total is 2.88.
        QTest::newRow("Montant 2.50: half a cent up") << false << u"2.50"_s
                                                      << QStringList{u"2.50"_s, u"0.13"_s, u"0.25"_s, u"2.88"_s};
        // A comma is read as the decimal separator: 1.50 gives 0.075 → 0.08 and 0.149625 → 0.15,
        // for 1.73.
        QTest::newRow("Montant with a comma") << false << u"1,5"_s
                                              << QStringList{u"1.50"_s, u"0.08"_s, u"0.15"_s, u"1.73"_s};
        // Text that is not a number yields zero in every column rather than an error.
        QTest::newRow("Montant unreadable") << false << u"abc"_s
                                            << QStringList{u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s};
        // Splitting a total recomputes it. 114.97 / 1.14975 is 99.9957, which rounds to 100.00,
        // and the taxes on 100.00 bring the total to 114.98, so the typed total is not kept.
        QTest::newRow("total 114.97: a cent off") << true << u"114.97"_s
                                                  << QStringList{u"100.00"_s, u"5.00"_s, u"9.98"_s, u"114.98"_s};
        // 50 / 1.14975 = 43.488, so the amount is 43.49. Its taxes, 2.1745 → 2.17 and 4.338 →
        // 4.34, land back on 50.00.
        QTest::newRow("total 50") << true << u"50"_s
                                  << QStringList{u"43.49"_s, u"2.17"_s, u"4.34"_s, u"50.00"_s};
        // Each tax on the exact decimals, to the cent, halves away from zero.
        QTest::newRow("Montant 60") << false << u"60"_s
                                    << QStringList{u"60.00"_s, u"3.00"_s, u"5.99"_s, u"68.99"_s};
        // Even the smallest taxes round up from the half: 0.005 and 0.009975 both become 0.01.
        QTest::newRow("Montant 0.10") << false << u"0.10"_s
                                      << QStringList{u"0.10"_s, u"0.01"_s, u"0.01"_s, u"0.12"_s};
        // Binary doubles hold 2.675 and 1.005 just below their halves, so these rows pass only if
        // rounding works on exact decimals. The total adds the shown values: 2.68 + 0.13 + 0.27 =
        // 3.08.
        QTest::newRow("Montant 2.675 is 2.68") << false << u"2.675"_s
                                               << QStringList{u"2.68"_s, u"0.13"_s, u"0.27"_s, u"3.08"_s};
        QTest::newRow("Montant 1.005 is 1.01") << false << u"1.005"_s
                                               << QStringList{u"1.01"_s, u"0.05"_s, u"0.10"_s, u"1.16"_s};
        QTest::newRow("Montant 0.125 is 0.13") << false << u"0.125"_s
                                               << QStringList{u"0.13"_s, u"0.01"_s, u"0.01"_s, u"0.15"_s};
        // A negative amount keeps its sign in every column, and halves round away from zero:
        // -5.985 becomes -5.99.
        QTest::newRow("a refund") << false << u"-60"_s
                                  << QStringList{u"-60.00"_s, u"-3.00"_s, u"-5.99"_s, u"-68.99"_s};
        QTest::newRow("total 68.99") << true << u"68.99"_s
                                     << QStringList{u"60.00"_s, u"3.00"_s, u"5.99"_s, u"68.99"_s};
        QTest::newRow("total 0.12") << true << u"0.12"_s
                                    << QStringList{u"0.10"_s, u"0.01"_s, u"0.01"_s, u"0.12"_s};
        QTest::newRow("total 114.98") << true << u"114.98"_s
                                      << QStringList{u"100.00"_s, u"5.00"_s, u"9.98"_s, u"114.98"_s};
        QTest::newRow("total 3.08") << true << u"3.08"_s
                                    << QStringList{u"2.68"_s, u"0.13"_s, u"0.27"_s, u"3.08"_s};
        QTest::newRow("refund total") << true << u"-68.99"_s
                                      << QStringList{u"-60.00"_s, u"-3.00"_s, u"-5.99"_s, u"-68.99"_s};
    }
    // Picks the direction from fromTotal, then compares the four strings in the order montant,
    // tps, tvq, montantTotal, the order of the expected column.
    void taxes()
    {
        QFETCH(bool, fromTotal);
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        const DepenseAmounts a = fromTotal ? removeTaxes(typed) : addTaxes(typed);
        QCOMPARE((QStringList{a.montant, a.tps, a.tvq, a.montantTotal}), expected);
    }

    // afterDeleteTaxe takes montant, tps and tvq as strings and gives the new total, or nothing
    // when an amount cannot be read.
    void clearedTax_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("total");
        // 100.00 + 0.00 + 9.98 = 109.98: a cleared tax simply drops out of the sum.
        QTest::newRow("TPS cleared") << QStringList{u"100.00"_s, u"0.00"_s, u"9.98"_s} << u"109.98"_s;
        QTest::newRow("both cleared") << QStringList{u"100.00"_s, u"0.00"_s, u"0.00"_s} << u"100.00"_s;
        // An unreadable amount gives no total, which clearedTax turns into an empty string through
        // value_or.
        QTest::newRow("an amount unreadable") << QStringList{u"cent"_s, u"0.00"_s, u"9.98"_s} << QString();
    }
    void clearedTax()
    {
        QFETCH(QStringList, amounts);
        QFETCH(QString, total);
        const auto after = afterDeleteTaxe(amounts[0], amounts[1], amounts[2]);
        QCOMPARE(after.value_or(QString()), total);
    }

    // The typed column puts the total before tvq, unlike taxes_data. When only montant or only the
    // total is non-zero, the other copies it with no tax added. Typed taxes are only reformatted
    // to two decimals, and empty fields, km included, are saved as 0.00.
    void saveFillsAMissingAmount_data()
    {
        QTest::addColumn<QStringList>("typed"); // montant, tps, total, tvq, km
        QTest::addColumn<QStringList>("saved");
        QTest::newRow("only Montant") << QStringList{u"20"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s}
                                      << QStringList{u"20.00"_s, u"0.00"_s, u"20.00"_s, u"0.00"_s, u"0.00"_s};
        QTest::newRow("only the total") << QStringList{u"0.00"_s, u"0.00"_s, u"57.49"_s, u"0.00"_s, u"3"_s}
                                        << QStringList{u"57.49"_s, u"0.00"_s, u"57.49"_s, u"0.00"_s, u"3.00"_s};
        QTest::newRow("with taxes: as typed") << QStringList{u"10"_s, u"0.50"_s, u"11.50"_s, u"1"_s, u""_s}
                                              << QStringList{u"10.00"_s, u"0.50"_s, u"11.50"_s, u"1.00"_s, u"0.00"_s};
        QTest::newRow("Distance KM emptied") << QStringList{u"0"_s, u""_s, u""_s, u""_s, u""_s}
                                             << QStringList{u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s};
    }
    void saveFillsAMissingAmount()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, saved);
        // Fields not set here keep the defaults of a DepenseForm.
        DepenseForm form;
        form.montant = typed[0];
        form.tps = typed[1];
        form.montantTotal = typed[2];
        form.tvq = typed[3];
        form.km = typed[4];
        const DepenseForm out = formForSave(form);
        QCOMPARE((QStringList{out.montant, out.tps, out.montantTotal, out.tvq, out.km}), saved);
    }

    // Columns: the classified reply, whether the trip goes there and back, the expected kilometre
    // text, and how many invalid-address messages are expected. The kilometre text is empty when
    // distanceKmText gives nothing, so the field keeps what it shows.
    void distance_data()
    {
        QTest::addColumn<DistanceOutcome>("outcome");
        QTest::addColumn<bool>("retour");
        QTest::addColumn<QString>("km");
        QTest::addColumn<int>("toasts");
        // 8765 m is 8.765 km, which rounds to 8.77. With the return trip, the doubled 17.53 is
        // exact.
        QTest::newRow("8765 m") << measured(8765) << false << u"8.77"_s << 0;
        QTest::newRow("8765 m and back") << measured(8765) << true << u"17.53"_s << 0;
        // 12345 m gives 12.345 → 12.35, but there and back gives 24.69, not 2 × 12.35 = 24.70, so
        // the doubling comes before the rounding.
        QTest::newRow("12345 m") << measured(12345) << false << u"12.35"_s << 0;
        QTest::newRow("12345 m and back") << measured(12345) << true << u"24.69"_s << 0;
        // Zero metres still gives a text, 0.00, even there and back.
        QTest::newRow("0 m") << measured(0) << true << u"0.00"_s << 0;
        // A NOT_FOUND reply sets the field to 0.00 and counts one message per empty address: 2
        // when both are empty, 1 when only the destination is, 0 when neither is.
        QTest::newRow("neither placed") << notFound(u"[ \"\" ]"_s, u"[ \"\" ]"_s) << false << u"0.00"_s << 2;
        QTest::newRow("both placed") << notFound(u"[ \"Montréal, QC\" ]"_s, u"[ \"Laval, QC\" ]"_s) << false
                                     << u"0.00"_s << 0;
        QTest::newRow("destination not placed") << notFound(u"[ \"Montréal, QC\" ]"_s, u"[ \"\" ]"_s) << true
                                                << u"0.00"_s << 1;
        // A reply refused as a whole also sets 0.00 and gives one message. Text that is not JSON
        // gives neither a distance nor a message.
        QTest::newRow("refused") << classifyDistanceReply(u"{ \"status\" : \"INVALID_REQUEST\" }"_s) << false
                                 << u"0.00"_s << 1;
        QTest::newRow("no distance: the field keeps its text") << classifyDistanceReply(u"<html>"_s) << false
                                                               << QString() << 0;
        // Past a day's driving, or backwards, the reply is unreadable too.
        QTest::newRow("2,000 km") << measured(2'000'000) << false << u"2000.00"_s << 0;
        // 2,000,000 m still reads as 2000.00, but one metre more gives no distance at all, and so
        // do 1e13 m and -1 m.
        QTest::newRow("2,000 km and 1 m: the field keeps its text") << measured(2'000'001) << true << QString() << 0;
        QTest::newRow("1e13 m: the field keeps its text") << measured(10'000'000'000'000) << false << QString() << 0;
        QTest::newRow("-1 m: the field keeps its text") << measured(-1) << false << QString() << 0;
    }
    void distance()
    {
        QFETCH(DistanceOutcome, outcome);
        QFETCH(bool, retour);
        QFETCH(QString, km);
        QFETCH(int, toasts);
        // A missing distance compares as an empty string through value_or.
        QCOMPARE(distanceKmText(outcome, retour).value_or(QString()), km);
        QCOMPARE(invalidAddressToasts(outcome), toasts);
    }

    void newAndLoadedForms()
    {
        // A new form takes the date in ISO form and the given departure address, starts every
        // amount at 0.00, and has no destination and no return trip.
        const DepenseForm fresh = newDepenseForm(QDate(2024, 3, 5), u"12 rue Principale"_s);
        QCOMPARE(fresh.dateDepense, u"2024-03-05"_s);
        QCOMPARE(fresh.adresseDep, u"12 rue Principale"_s);
        QCOMPARE((QStringList{fresh.montant, fresh.tps, fresh.montantTotal, fresh.tvq, fresh.km}),
                 QStringList(5, u"0.00"_s));
        QVERIFY(fresh.adresseDest.isEmpty() && !fresh.retourDomicile);

        // The record holds its amounts as free text. Loading writes each with two decimals, reads
        // retourDomicile "1" as true and copies refNum as it is.
        DepenseInfo record;
        record.dateDepense = u"2024-02-01"_s;
        record.montantDepense = u"10"_s;
        record.montantTps = u"0.5"_s;
        record.montantTvq = u"1"_s;
        record.montantTotal = u"11.5"_s;
        record.km = u"24"_s;
        record.retourDomicile = u"1"_s;
        record.refNum = u"F-12"_s;
        const DepenseForm loaded = depenseFormFromRecord(record);
        QCOMPARE((QStringList{loaded.montant, loaded.tps, loaded.montantTotal, loaded.tvq, loaded.km}),
                 (QStringList{u"10.00"_s, u"0.50"_s, u"11.50"_s, u"1.00"_s, u"24.00"_s}));
        QVERIFY(loaded.retourDomicile);
        QCOMPARE(loaded.refNum, u"F-12"_s);
    }

    void saveFieldsInOrder()
    {
        // The ampersand shows that field values come back in their pairs unchanged.
        DepenseForm form = newDepenseForm(QDate(2024, 3, 5), u"Départ & co"_s);
        form.retourDomicile = true;
        form.descDepense = u"Essence"_s;
        // Arguments as used here: the licence key, the expense id, the form, then the two image
        // names. The result is an ordered list of name and value pairs.
        const FormFields fields = updateDepenseFields(u"CLE"_s, u"52"_s, form, u"a.jpg"_s, u""_s);
        QStringList names;
        for (const auto &f : fields)
            names << f.first;
        QCOMPARE(names, (QStringList{u"license"_s, u"idDepense"_s, u"retourDom"_s, u"descDepense"_s,
                                     u"idCatDepense"_s, u"dateDepense"_s, u"montantDepense"_s,
                                     u"montantTotalDepense"_s, u"tpsDepense"_s, u"tvqDepense"_s, u"adresseDep"_s,
                                     u"adresseDest"_s, u"refNum"_s, u"km"_s, u"image1"_s, u"image2"_s}));
        // Index 2 is retourDom, sent as "1" for true. Index 4 is idCatDepense, "0" on a fresh
        // form. Index 14 is image1.
        QCOMPARE(fields.at(2).second, u"1"_s);
        QCOMPARE(fields.at(4).second, u"0"_s);
        QCOMPARE(fields.at(10).second, u"Départ & co"_s);
        QCOMPARE(fields.at(14).second, u"a.jpg"_s);
    }

    void loadReplies()
    {
        // The reply is filled by hand: whether it was received, its HTTP status and its body.
        WebReply reply;
        reply.received = true;
        reply.status = 200;
        reply.text = u"[{\"idDepense\":\"52\",\"km\":\"24\"}]"_s;
        const auto read = readDepenseReply(reply);
        QVERIFY(read && read->size() == 1);
        // An error status is no record, whatever its body: "[]" there
        // would turn the stored expense into a new one.
        reply.status = 500;
        QVERIFY(!readDepenseReply(reply));
        reply.text = u"[]"_s;
        QVERIFY(!readDepenseReply(reply));
        reply.text = u"<html>erreur</html>"_s;
        QVERIFY(!readDepenseReply(reply));
        QVERIFY(!readCatDepenseReply(reply));
        // With status 200, HTML is still refused, while an empty JSON array is a valid empty list
        // that callers can tell apart from a refusal.
        reply.status = 200;
        QVERIFY(!readDepenseReply(reply));
        reply.text = u"[]"_s;
        QVERIFY(readDepenseReply(reply)->isEmpty());
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
BRINDEL_TEST_MAIN(TestDepenseRules)
#include "tst_depenserules.moc"
