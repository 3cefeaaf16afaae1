/*
 * Checks the CSV export: the revenue file built from calendar appointments, the expense file and
 * the client list, compared with canned JSON records and expected files under data/. It also
 * checks the cell escaping, the receipt picture address and the Windows-1252 encoding of the text.
 * The builders that can fail return an optional string and, when given an error pointer, a message
 * naming the record and field that stopped the file; the tests check both. Revenue rows recompute
 * their taxes and total from the price and the two rates, and each file ends with a TOTAL line
 * that adds up its columns. Tables of hostile amounts and rates come from support/hostileamounts.h
 * and serve both the revenue and the expense tests.
 */
#include "pages/export/exportcsvbuilder.h"
#include "pages/export/windows1252encoder.h"
#include "support/hostileamounts.h"
#include "support/testenv.h"
#include "util/numbers.h"
#include "util/taxes.h"

#include <QtTest>

namespace {

// The download base given to depensesCsv and receiptDownloadUrl. receiptAddress shows that a
// trailing slash on it makes no difference.
const QString downloadUrl = QStringLiteral("https://storage.example.com/v0/b/demo-bucket");

// Reads a file of data/ as raw bytes, located by QFINDTESTDATA. A missing file stops the whole run
// through qFatal instead of failing one row.
QByteArray golden(const QString &name)
{
    QFile file(QFINDTESTDATA("data/" + name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("test data missing");
    return file.readAll();
}

// The records of a JSON file of data/.
template <typename Record>
QList<Record> records(const QString &name)
{
    // recordsFromJsonUtf8 gives nothing when the bytes do not decode into records, and that also
    // stops the run.
    const std::optional<QList<Record>> list = recordsFromJsonUtf8<Record>(golden(name));
    if (!list)
        qFatal("canned records do not decode");
    return *list;
}

// The revenue file starts with this header, and revenueAmounts skips exactly this many characters
// to reach the first row.
const QString revenueHeader = QStringLiteral("# Reçu;TOILETTEUR;DATE;CLIENT;ANIMAL;SERVICE;PRIX;TVQ;TPS;MONTANT\n");

// The amounts of the only row of a one-appointment revenue file.
QString revenueAmounts(const QString &prixFinal, const QString &prixAvTx, const QString &tps, const QString &tvq)
{
    CaseHoraire rdv = emptyRecord<CaseHoraire>();
    rdv.prixFinal = prixFinal;
    rdv.prixAvTx = prixAvTx;
    rdv.tauxTPS = tps;
    rdv.tauxTVQ = tvq;
    // A refused file gives an empty result. section(u';', 6) then keeps columns 6 to the end,
    // PRIX;TVQ;TPS;MONTANT.
    const QString csv = revenueCsv({rdv}).value_or(QString());
    const QString row = csv.mid(revenueHeader.size()).section(u'\n', 0, 0);
    return row.section(u';', 6);
}

// A record of the service from its JSON keys; an absent amount is a key left
// out.
template <typename Record>
Record fromKeys(QJsonObject object, const QString &key, const QString &amount, bool absent)
{
    // The key is removed rather than set empty, so an absent amount differs from an empty one. The
    // record then decodes through Record::fromJson, and a record that does not decode stops the
    // run.
    if (absent)
        object.remove(key);
    else
        object[key] = amount;
    const std::optional<Record> record = Record::fromJson(object);
    if (!record)
        qFatal("record does not decode");
    return *record;
}

// A receipt with taxes added: prixFinal is the price, 50.00, and prixAvTx is the total, 57.49,
// with both rates positive.
const QJsonObject soundAppointment{{"dateJour", "2026-03-02"}, {"prenomClient", "Marie"}, {"nomClient", "Dupont"},
                                   {"nomAnimal", "Filou"},     {"prixFinal", "50.00"},    {"prixAvTx", "57.49"},
                                   {"tauxTPS", "0.05"},        {"tauxTVQ", "0.09975"}};
// Every refusal message about soundAppointment ends with this text: the date, the first and last
// names, and the animal.
const QString appointmentNamed = QStringLiteral("(RDV du 2026-03-02, Marie Dupont, Filou)");

// Expense R-7, whose amounts add up: 20.00 + 1.99 + 1.00 = 22.99.
const QJsonObject soundExpense{{"refNum", "R-7"},          {"dateDepense", "2026-03-02"}, {"descDepense", "Essence"},
                               {"retourDomicile", "0"},    {"km", "12.50"},               {"montantDepense", "20.00"},
                               {"montantTvq", "1.99"},     {"montantTps", "1.00"},        {"montantTotal", "22.99"},
                               {"image1", ""},             {"image2", ""}};

// The cells of the only row of a file, and of its totals line.
QStringList rowCells(const QString &csv)
{
    return csv.section(u'\n', 1, 1).split(u';');
}
QStringList totalCells(const QString &csv)
{
    return csv.section(u'\n', -1).split(u';');
}

} // namespace

class TestExportCsvBuilder : public QObject
{
    Q_OBJECT

private slots:
    // The bytes must match the expected file exactly, so any change to column order, number format
    // or escaping shows up here.
    void revenueFile()
    {
        const auto appointments = records<CaseHoraire>("revenu-service.json");
        const std::optional<QString> csv = revenueCsv(appointments);
        QVERIFY(csv);
        QCOMPARE(csv->toUtf8(), golden("revenu-service.csv"));
    }

    // With positive rates, prixFinal is the price and prixAvTx the stored total; with both rates
    // negative, the roles swap. Expected cells come in the order PRIX;TVQ;TPS;MONTANT.
    void revenueAmounts_data()
    {
        QTest::addColumn<QString>("prixFinal");
        QTest::addColumn<QString>("prixAvTx");
        QTest::addColumn<QString>("tps");
        QTest::addColumn<QString>("tvq");
        QTest::addColumn<QString>("amounts");
        // 50 × 9.975% = 4.9875 → 4.99 and 50 × 5% = 2.50, for a total of 57.49.
        QTest::newRow("taxes added") << "50.00" << "57.49" << "0.05" << "0.09975" << "50.00;4.99;2.50;57.49";
        QTest::newRow("taxes included, rates negative")
            << "57.49" << "50.00" << "-0.05" << "-0.09975" << "50.00;4.99;2.50;57.49";
        // A TPS rate of 0 gives a zero TPS cell. The price 40.00 stays the price and only TVQ is
        // added.
        QTest::newRow("TPS rate 0 takes the price as it is")
            << "40.00" << "43.99" << "0" << "0.09975" << "40.00;3.99;0.00;43.99";
        // Comma decimals are read too. The total 11.96 = 10.40 + 1.04 + 0.52 is recomputed, not
        // taken from the stored 12,07.
        QTest::newRow("comma decimals") << "10,40" << "12,07" << "0,05" << "0,09975" << "10.40;1.04;0.52;11.96";
        // Each tax on the exact decimals to the cent, halves away from zero.
        QTest::newRow("100 stored at 114.97") << "100.00" << "114.97" << "0.05" << "0.09975"
                                              << "100.00;9.98;5.00;114.98";
        // The MONTANT cell is recomputed, so a stored total a cent off is corrected: 60 gives
        // 5.985 → 5.99 and 3.00, so 68.99 is written although 68.98 is stored.
        QTest::newRow("60 stored at 68.98") << "60.00" << "68.98" << "0.05" << "0.09975" << "60.00;5.99;3.00;68.99";
        QTest::newRow("60 with the taxes included")
            << "68.99" << "60.00" << "-0.05" << "-0.09975" << "60.00;5.99;3.00;68.99";
        QTest::newRow("0.10") << "0.10" << "0.11" << "0.05" << "0.09975" << "0.10;0.01;0.01;0.12";
        QTest::newRow("2.675 is 2.68") << "2.675" << "3.07" << "0.05" << "0.09975" << "2.68;0.27;0.13;3.08";
        QTest::newRow("1.005 is 1.01") << "1.005" << "1.15" << "0.05" << "0.09975" << "1.01;0.10;0.05;1.16";
        QTest::newRow("0.125 is 0.13") << "0.125" << "0.14" << "0.05" << "0.09975" << "0.13;0.01;0.01;0.15";
        // A refund keeps its sign everywhere and rounds -5.985 away from zero to -5.99.
        QTest::newRow("a refund") << "-60.00" << "-68.98" << "0.05" << "0.09975" << "-60.00;-5.99;-3.00;-68.99";
    }

    void revenueAmounts()
    {
        QFETCH(QString, prixFinal);
        QFETCH(QString, prixAvTx);
        QFETCH(QString, tps);
        QFETCH(QString, tvq);
        QFETCH(QString, amounts);
        QCOMPARE(::revenueAmounts(prixFinal, prixAvTx, tps, tvq), amounts);
    }

    // The totals line adds up its own columns, and so does every row: the
    // stored amounts of the calendar may be a cent off the rule.
    void revenueAddsUp()
    {
        QList<CaseHoraire> appointments;
        const QStringList prices{"60.00", "100.00", "0.10", "2.675", "1.005", "0.125", "-60.00", "57.49", "33.33",
                                 "45.55", "12.34", "99.99", "150.00", "75.25", "28.75", "1.45"};
        for (const QString &prix : prices) {
            CaseHoraire rdv = emptyRecord<CaseHoraire>();
            rdv.prixFinal = prix;
            // Each stored total is the price × 1.14975 taken in binary doubles to two decimals, so
            // some are a cent off the rule, and the file must still add up.
            rdv.prixAvTx = QString::number(prix.toDouble() * 1.14975, 'f', 2);
            rdv.tauxTPS = "0.05";
            rdv.tauxTVQ = "0.09975";
            appointments << rdv;
        }
        const std::optional<QString> csv = revenueCsv(appointments);
        QVERIFY(csv);
        const QStringList lines = csv->split(u'\n');
        QCOMPARE(lines.size(), prices.size() + 2);
        QCOMPARE(lines.last(), ";;;;;TOTAL:;608.07;60.64;30.41;699.12");
        qlonglong totals[4] = {0, 0, 0, 0};
        // Skips the header. Every later line, the totals included, has its PRIX, TVQ, TPS and
        // MONTANT cells in columns 6 to 9.
        for (const QString &line : lines.mid(1)) {
            const QStringList cells = line.split(u';');
            qlonglong cents[4];
            for (int i = 0; i < 4; ++i)
                cents[i] = QString(cells.at(6 + i)).remove(u'.').toLongLong();
            // The TOTAL line must equal the sums of the rows before it.
            if (line == lines.last()) {
                for (int i = 0; i < 4; ++i)
                    QCOMPARE(cents[i], totals[i]);
            } else {
                for (int i = 0; i < 4; ++i)
                    totals[i] += cents[i];
            }
            // Every line, the totals too, must satisfy price + TVQ + TPS = total.
            QCOMPARE(cents[0] + cents[1] + cents[2], cents[3]);
        }
    }

    void revenueOfAnEmptyPeriod()
    {
        // An empty list still gives a file: the header and a TOTAL line of zeros, with no row
        // between them.
        QCOMPARE(revenueCsv({}), revenueHeader + ";;;;;TOTAL:;0.00;0.00;0.00;0.00");
    }

    // An appointment not billed yet has no idRecu: its cell stays empty.
    void revenueWithoutReceipt()
    {
        CaseHoraire rdv = emptyRecord<CaseHoraire>();
        // idRecu is an optional, and reset leaves it with no value.
        rdv.idRecu.reset();
        rdv.tauxTPS = "0.05";
        rdv.tauxTVQ = "0.09975";
        rdv.prixFinal = "10";
        rdv.prixAvTx = "11.50";
        const std::optional<QString> csv = revenueCsv({rdv});
        QVERIFY(csv);
        // The row's first cell, the receipt number, is empty. The amounts follow as for any
        // appointment: 10 × 9.975% = 0.9975 → 1.00 TVQ, 0.50 TPS, 11.50 in all.
        QVERIFY(csv->contains("\n; ;; ;;;10.00;1.00;0.50;11.50\n"));
    }

    // Each price a broken service may store: a sound one is written as the
    // screens show it, any other stops the file and names the appointment.
    void revenuePrices_data() { documentAmountRows(); }

    // Columns from documentAmountRows: the stored text, whether the key is left out, and the text
    // expected on screen, which is empty when the amount must be refused.
    void revenuePrices()
    {
        QFETCH(QString, amount);
        QFETCH(bool, absent);
        QFETCH(QString, printed);
        // Four placements of the amount: as the price or as the total, with taxes added or, with
        // both rates negative, taxes included.
        const struct
        {
            const char *key;
            bool included; // both rates negative: prixAvTx is the price
            bool isPrice;
        } cases[] = {{"prixFinal", false, true},
                     {"prixAvTx", false, false},
                     {"prixAvTx", true, true},
                     {"prixFinal", true, false}};
        for (const auto &c : cases) {
            const QString key = QString::fromLatin1(c.key);
            QJsonObject object = soundAppointment;
            if (c.included) {
                object["prixFinal"] = "57.49";
                object["prixAvTx"] = "50.00";
                object["tauxTPS"] = "-0.05";
                object["tauxTVQ"] = "-0.09975";
            }
            const CaseHoraire rdv = fromKeys<CaseHoraire>(object, key, amount, absent);
            // A readable appointment goes first, so a refusal has to come from a row after the
            // first.
            const CaseHoraire sound = fromKeys<CaseHoraire>(object, key, c.isPrice ? "10.00" : "11.50", false);
            QString error;
            const std::optional<QString> csv = revenueCsv({sound, rdv}, &error);
            // An empty printed value means the amount must be refused: there is no file, and the
            // message names the appointment.
            if (printed.isEmpty()) {
                QVERIFY2(!csv, c.key);
                QCOMPARE(error, "Export impossible : montant illisible " + appointmentNamed);
                continue;
            }
            QVERIFY2(csv, c.key);
            QVERIFY(error.isEmpty());
            // Built alone so that the row and the TOTAL line belong to this record. When the
            // amount is the total, the price cell keeps 50.00, so a readable stored total never
            // reaches the PRIX column.
            const std::optional<QString> alone = revenueCsv({rdv});
            QVERIFY(alone);
            QCOMPARE(rowCells(*alone).at(6), c.isPrice ? printed : "50.00");
            QCOMPARE(totalCells(*alone).at(6), c.isPrice ? printed : "50.00");
        }
    }

    // The rates a receipt may use: any other pair stops the file and names
    // the appointment.
    void revenueRates_data() { documentRateRows(); }

    // Columns from documentRateRows: the two stored rates, and whether the pair is one a receipt
    // may use.
    void revenueRates()
    {
        QFETCH(QString, tauxTPS);
        QFETCH(QString, tauxTVQ);
        QFETCH(bool, usable);
        QJsonObject object = soundAppointment;
        object["tauxTPS"] = tauxTPS;
        object["tauxTVQ"] = tauxTVQ;
        const auto rdv = CaseHoraire::fromJson(object);
        QVERIFY(rdv);
        QString error;
        const std::optional<QString> csv = revenueCsv({*rdv}, &error);
        QCOMPARE(csv.has_value(), usable);
        QCOMPARE(error, usable ? QString() : "Export impossible : taux de taxes illisible " + appointmentNamed);
        if (usable) {
            // Each tax on the price, the rates' signs set aside.
            const QStringList cells = rowCells(*csv);
            // The TPS cell, column 8, must equal quebecTaxes applied to the printed price with the
            // TPS rate stripped of its minus sign, taken to two decimals.
            QCOMPARE(cells.at(8), quebecTaxes(*strToDecimal(cells.at(6)),
                                              *strToDecimal(QString(tauxTPS).remove(u'-')), Decimal())
                                      .taxe1.toFixed(2));
        }
    }

    // An appointment is named as a refused receipt names it
    // (appointmentNaming, tested with the messages).
    void expensesNamed()
    {
        // The label gives the refNum and then the date. An absent refNum drops that word, and an
        // empty date drops " du" along with the date.
        DepenseInfo depense = emptyRecord<DepenseInfo>();
        depense.refNum = "F-2291";
        depense.dateDepense = "2026-03-02";
        QCOMPARE(expenseLabel(depense), "dépense F-2291 du 2026-03-02");
        depense.refNum.reset();
        QCOMPARE(expenseLabel(depense), "dépense du 2026-03-02");
        depense.refNum = "F-2291";
        depense.dateDepense = "";
        QCOMPARE(expenseLabel(depense), "dépense F-2291");
    }

    void clientFile()
    {
        // The client list has no failing case: clientsCsv returns a plain string.
        const auto clients = records<ClientInfo>("liste-clients.json");
        QCOMPARE(clientsCsv(clients).toUtf8(), golden("liste-clients.csv"));
    }

    void expenseFile()
    {
        const auto depenses = records<DepenseInfo>("calcul-depenses.json");
        const std::optional<QString> csv = depensesCsv(depenses, downloadUrl, "42");
        QVERIFY(csv);
        QCOMPARE(csv->toUtf8(), golden("calcul-depenses.csv"));
    }

    // Each amount and the kilometres as a broken service may store them: a
    // sound one is written as the screens show it (the kilometres as
    // stored) and counted, any other stops the file and names the expense
    // and the field.
    void expenseAmounts_data() { documentAmountRows(); }

    void expenseAmounts()
    {
        // The same hostile table as revenuePrices, applied in turn to the kilometres and to each
        // of the four amounts.
        QFETCH(QString, amount);
        QFETCH(bool, absent);
        QFETCH(QString, printed);
        const struct
        {
            // The column each field lands in, and the refusal text that must follow "Export
            // impossible : ".
            const char *key;
            int column;
            const char *refusal;
        } fields[] = {
            {"km", 6, "distance illisible (dépense R-7 du 2026-03-02)"},
            {"montantDepense", 7, "montant illisible (Montant de la dépense R-7 du 2026-03-02)"},
            {"montantTvq", 8, "montant illisible (TVQ de la dépense R-7 du 2026-03-02)"},
            {"montantTps", 9, "montant illisible (TPS de la dépense R-7 du 2026-03-02)"},
            {"montantTotal", 10, "montant illisible (Montant total de la dépense R-7 du 2026-03-02)"},
        };
        // The readable expense carries R-6, so a message naming R-7 shows the refusal points at
        // the broken record, not the first one.
        const DepenseInfo sound = fromKeys<DepenseInfo>(soundExpense, "refNum", "R-6", false);
        for (const auto &f : fields) {
            const DepenseInfo depense = fromKeys<DepenseInfo>(soundExpense, f.key, amount, absent);
            QString error;
            const std::optional<QString> csv = depensesCsv({sound, depense}, downloadUrl, "42", &error);
            if (printed.isEmpty()) {
                QVERIFY2(!csv, f.key);
                QCOMPARE(error, "Export impossible : " + QString::fromUtf8(f.refusal));
                continue;
            }
            QVERIFY2(csv, f.key);
            QVERIFY(error.isEmpty());
            const std::optional<QString> alone = depensesCsv({depense}, downloadUrl, "42");
            QVERIFY(alone);
            // The KM cell is written as stored, while its total is formatted. The amounts are
            // formatted in both places.
            QCOMPARE(rowCells(*alone).at(f.column), f.column == 6 ? amount : printed);
            QCOMPARE(totalCells(*alone).at(f.column), printed);
        }
    }

    void expensesOfAnEmptyPeriod()
    {
        // Five amount columns, KM, PRIX, TVQ, TPS and MONTANT, total 0.00 when there is no
        // expense.
        QCOMPARE(depensesCsv({}, downloadUrl, "42"),
                 QString("No Réf.;DATE;Description de la dépense;Départ;Destination;Retour à domicile;KM;PRIX;TVQ;TPS;"
                 "MONTANT;Url Image 1;Url Image 2\n;;;;;TOTAL:;0.00;0.00;0.00;0.00;0.00"));
    }

    void receiptAddress_data()
    {
        // A base with a trailing slash gives a single slash before o/. An empty picture name or an
        // empty base gives an empty address.
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("idSalon");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::newRow("stored") << downloadUrl + "/" << "42" << "a.jpg"
                                << downloadUrl + "/o/brindel%2F42%2Fa.jpg?alt=media";
        QTest::newRow("no picture") << downloadUrl << "42" << "" << "";
        QTest::newRow("storage not set") << "" << "42" << "a.jpg" << "";
        // The name is percent-encoded along with its slashes, so ../x?y#z stays inside the object
        // name under brindel/42/ and cannot add a query or a fragment.
        QTest::newRow("name cannot leave its object") << downloadUrl << "42" << "../x?y#z"
                                                      << downloadUrl + "/o/brindel%2F42%2F..%2Fx%3Fy%23z?alt=media";
    }

    void receiptAddress()
    {
        QFETCH(QString, base);
        QFETCH(QString, idSalon);
        QFETCH(QString, name);
        QFETCH(QString, address);
        QCOMPARE(receiptDownloadUrl(base, idSalon, name), address);
    }

    // A cell a spreadsheet would run as a formula is defused; one that
    // would split its row is quoted; everything else stays byte for byte.
    void textCells_data()
    {
        // The apostrophe prefix makes a spreadsheet read the cell as text. Quoting doubles each
        // inner quote.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        QTest::newRow("plain") << "Marie Dupont" << "Marie Dupont";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("equals") << "=SUM(A1)" << "'=SUM(A1)";
        QTest::newRow("plus") << "+1 514 555" << "'+1 514 555";
        QTest::newRow("minus text") << "-rabais" << "'-rabais";
        QTest::newRow("at") << "@achat" << "'@achat";
        QTest::newRow("tab") << "\tx" << "'\tx";
        // A carriage return gets the prefix and, because it breaks a line, the quotes around it as
        // well.
        QTest::newRow("carriage return") << "\rx" << "\"'\rx\"";
        // A cell that reads as a signed number, with a point or a comma, keeps its sign without a
        // prefix. A minus sign alone does not count as a number.
        QTest::newRow("negative number") << "-12.50" << "-12.50";
        QTest::newRow("signed comma number") << "+3,5" << "+3,5";
        QTest::newRow("minus alone") << "-" << "'-";
        QTest::newRow("semicolon") << "a;b" << "\"a;b\"";
        QTest::newRow("quote") << "dit \"oui\"" << "\"dit \"\"oui\"\"\"";
        QTest::newRow("line break") << "a\nb" << "\"a\nb\"";
        // The prefix goes inside the quotes.
        QTest::newRow("formula and semicolon") << "=A1;B1" << "\"'=A1;B1\"";
        QTest::newRow("apostrophe inside") << "l'ami" << "l'ami";
    }

    void textCells()
    {
        QFETCH(QString, text);
        QFETCH(QString, cell);
        QCOMPARE(csvTextCell(text), cell);
    }

    // é and ÿ keep their code point as the byte. €, œ, ’ and Ÿ take the code page's bytes in 0x80
    // to 0x9F, and a character the page lacks becomes a question mark.
    void windows1252_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << "Reçu;1\n" << QByteArray("Re\xE7u;1\n");
        QTest::newRow("e acute") << "é" << QByteArray("\xE9");
        QTest::newRow("euro") << "€" << QByteArray("\x80");
        QTest::newRow("oe") << "œ" << QByteArray("\x9C");
        QTest::newRow("right quote") << "’" << QByteArray("\x92");
        QTest::newRow("eng") << "ŋ" << QByteArray("?");
        QTest::newRow("y diaeresis, Y diaeresis") << "ÿŸ" << QByteArray("\xFF\x9F");
        QTest::newRow("C1 control the code page lacks") << QString(QChar(0x81)) << QByteArray("?");
        // A surrogate pair counts as one character and gives one question mark, and a lone
        // surrogate gives one too.
        QTest::newRow("one mark per character outside the BMP") << "a😀b" << QByteArray("a?b");
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
        QTest::newRow("nul kept") << QString(QChar(0)) << QByteArray(1, '\0');
    }

    void windows1252()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(toWindows1252(text), bytes);
    }

    // Every character the code page holds comes back from Qt's own decoder.
    void windows1252RoundTrip()
    {
        // The five skipped bytes are the ones Windows-1252 leaves undefined. Every other byte must
        // survive decoding by Qt and encoding back.
        for (int b = 0; b < 256; ++b) {
            if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
                continue;
            const QByteArray byte(1, char(b));
            QStringDecoder decoder("windows-1252");
            if (!decoder.isValid())
                QSKIP("no Windows-1252 decoder here");
            const QString text = decoder(byte);
            QCOMPARE(toWindows1252(text), byte);
        }
    }
};

BRINDEL_TEST_MAIN(TestExportCsvBuilder)
#include "tst_exportcsvbuilder.moc"
