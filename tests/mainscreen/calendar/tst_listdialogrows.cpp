/*
 * Checks the pure helpers behind the list dialog's rows: the title chosen by list mode, the text
 * lines each mode puts in a row, and the status disc drawn from a record's colours and care code.
 * Rows are compared through one pipe-joined string, so a whole row is checked in a single
 * comparison.
 */
#include "mainscreen/calendar/listdialogrows.h"

#include "support/storedamounts.h"
#include "support/testenv.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The note is padded to show trimming, the border colour is empty, and times 9.5 to 10.75 read as
// 09:30-10:45.
CaseHoraire record()
{
    CaseHoraire r;
    r.typeCase = u"1"_s;
    r.idCaseHoraire = u"501"_s;
    r.dateJour = u"2024-03-15"_s;
    r.hreDebut = u"9.5"_s;
    r.hreFin = u"10.75"_s;
    r.prenomClient = u"Julie"_s;
    r.nomClient = u"Roy"_s;
    r.nomAnimal = u"Rex"_s;
    r.nomFr = u"Caniche"_s;
    r.codeDisplay = u"B+G"_s;
    r.codeSoins = u"B"_s;
    r.tel = u"5145551234"_s;
    r.noteRDV = u" Malade "_s;
    r.couleur = u"#F44336"_s;
    r.borderColor = u""_s;
    r.prixFinal = u"60"_s;
    r.prixAvTx = u"68.99"_s;
    return r;
}

// Joins the lines' texts with a pipe, keeping their order, so a row compares as one string.
QString joined(const QList<TextLine> &lines)
{
    QStringList texts;
    for (const TextLine &l : lines)
        texts << l.text;
    return texts.join(u'|');
}

} // namespace

class TestListDialogRows : public QObject
{
    Q_OBJECT

private slots:
    void titles();
    void rowsByMode();
    void storedAmounts_data();
    void storedAmounts();
    void discs_data();
    void discs();
};

void TestListDialogRows::titles()
{
    // Modes 888 and 734 both give the cancellation title and 777 the appointment title; another
    // mode, such as 5, gives none.
    QCOMPARE(listDialogTitle(888, u"2024-03-15"_s), u"Annulation\n2024-03-15"_s);
    QCOMPARE(listDialogTitle(734, u"2024-03-15"_s), u"Annulation\n2024-03-15"_s);
    QCOMPARE(listDialogTitle(777, u"2024-03-15"_s), u"RDV\n2024-03-15"_s);
    QVERIFY(!listDialogTitle(5, u"2024-03-15"_s));
}

void TestListDialogRows::rowsByMode()
{
    // Mode 888 shows three lines: name, animal with breed and display code, and the phone as 3-3-4
    // digits. The first line has weight 500 and the second is blue. The second text is the time
    // range without spaces followed by the trimmed note.
    ListRowTexts t = listRowTexts(record(), 888);
    QCOMPARE(joined(t.main), u"Julie Roy|Rex (Caniche) [B+G]|514-555-1234"_s);
    QCOMPARE(t.main.at(0).weight, 500);
    QCOMPARE(t.main.at(1).color, QColor(0x21, 0x96, 0xF3));
    QCOMPARE(t.second, u"09:30-10:45\nMalade"_s);

    // Mode 777 drops the phone line but keeps the same second text.
    t = listRowTexts(record(), 777);
    QCOMPARE(joined(t.main), u"Julie Roy|Rex (Caniche) [B+G]"_s);
    QCOMPARE(t.second, u"09:30-10:45\nMalade"_s);

    // Mode 734 uses the record's own timeline text as its only line and has no second text; mode 1
    // gets no texts at all.
    t = listRowTexts(record(), 734);
    QCOMPARE(t.main.size(), 1);
    QCOMPARE(t.main.first().text, record().toStringTimeline().value());
    QCOMPARE(t.second, QString());

    t = listRowTexts(record(), 1);
    QVERIFY(t.main.isEmpty());
    QCOMPARE(t.second, QString());
}

void TestListDialogRows::storedAmounts_data()
{
    storedAmountRows();
}

// A boarding cancellation's row shows both prices as every screen reads them.
void TestListDialogRows::storedAmounts()
{
    QFETCH(QString, amount);
    QFETCH(QString, shown);
    // Mode 734's third line carries the care code, then three spaces, the amount with the dollar
    // sign in front, then the amount again in brackets.
    const ListRowTexts t = listRowTexts(withPrices(record(), amount), 734);
    QCOMPARE(t.main.size(), 1);
    QCOMPARE(t.main.first().text.section(u'\n', 2, 2),
             u"[B]"_s + (shown.isEmpty() ? QString() : u"   $"_s + shown + u" ("_s + shown + u")"_s));
}

void TestListDialogRows::discs_data()
{
    QTest::addColumn<QString>("couleur");
    QTest::addColumn<QString>("borderColor");
    QTest::addColumn<QString>("codeSoins");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("border");
    QTest::addColumn<QString>("letter");
    // The border comes from borderColor and the letter is the first character of the care code.
    QTest::newRow("colours and a border") << "#F44336" << "#000000" << "BC" << QColor(0xF4, 0x43, 0x36)
                                          << QColor(Qt::black) << "B";
    // A fill without a leading # still reads, and an empty border is transparent.
    QTest::newRow("no border") << "4CAF50" << "" << "T" << QColor(0x4C, 0xAF, 0x50) << QColor(Qt::transparent)
                               << "T";
    // An unreadable fill falls back to grey, an unreadable border to transparent, and an empty
    // care code gives no letter.
    QTest::newRow("colours that do not read") << "rouge" << "#zz" << "" << QColor(0x9E, 0x9E, 0x9E)
                                              << QColor(Qt::transparent) << "";
}

void TestListDialogRows::discs()
{
    QFETCH(QString, couleur);
    QFETCH(QString, borderColor);
    QFETCH(QString, codeSoins);
    CaseHoraire r = record();
    r.couleur = couleur;
    r.borderColor = borderColor;
    r.codeSoins = codeSoins;
    const StatusDisc d = statusDisc(r);
    QTEST(d.fill, "fill");
    QTEST(d.border, "border");
    QTEST(d.letter, "letter");
}

BRINDEL_TEST_MAIN(TestListDialogRows)
#include "tst_listdialogrows.moc"
