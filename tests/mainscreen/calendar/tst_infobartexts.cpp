/*
 * Checks the text and font sizes that infoBarContent builds for a calendar record's info bar. The
 * wide layout puts appointment details on the left and trimmed notes on the right. The phone
 * layout packs everything into one left column. Each test starts from one fixed appointment and
 * changes a field or two, so every expected string can be traced back to the fields that feed it.
 * The price cases come from the shared stored-amount table, so the bar is held to the same amount
 * readings as the other screens' tests.
 */
#include "mainscreen/calendar/infobartexts.h"

#include "support/storedamounts.h"
#include "support/testenv.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Hours are fractional, so 9.5 shows as 09:30 and 10.75 as 10:45. The same number for home phone
// and mobile makes the bar mark the phone with C. The before-tax price 68.985 rounds to 68.99$ and
// the final 60 shows as 60.00$.
CaseHoraire appointment()
{
    CaseHoraire r;
    r.typeCase = u"1"_s;
    r.dateJour = u"2024-03-15"_s;
    r.hreDebut = u"9.5"_s;
    r.hreFin = u"10.75"_s;
    r.tel = u"5145551234"_s;
    r.telCell = u"5145551234"_s;
    r.prenomClient = u"Julie"_s;
    r.nomClient = u"Roy"_s;
    r.nomAnimal = u"Rex"_s;
    r.nomFr = u"Caniche"_s;
    r.codeSoins = u"B"_s;
    r.codeSoinsExtras = u"+G"_s;
    r.prixFinal = u"60"_s;
    r.prixAvTx = u"68.985"_s;
    return r;
}

} // namespace

class TestInfoBarTexts : public QObject
{
    Q_OBJECT

private slots:
    void appointmentWide_data();
    void appointmentWide();
    void appointmentPhone();
    void storedAmounts_data();
    void storedAmounts();
    void notes();
    void dayNoteAndBlock();
};

void TestInfoBarTexts::appointmentWide_data()
{
    QTest::addColumn<int>("bottomIndex");
    QTest::addColumn<QString>("telCell");
    QTest::addColumn<QString>("expected");
    // Lines shared by every wide row: the client's name, animal and breed separated by two spaces,
    // then the care codes followed by both prices.
    const QString rest = u"Julie Roy\nRex  Caniche\n[B]+G 60.00$  (68.99$)"_s;
    QTest::newRow("calendar, the mobile is the main number")
        << 0 << "5145551234" << u"09:30 - 10:45\nC514-555-1234\n"_s + rest;
    // A mobile that differs from the home number switches the prefix to M, while the digits shown
    // stay the home number's.
    QTest::newRow("calendar, a home number") << 0 << "4505550000" << u"09:30 - 10:45\nM514-555-1234\n"_s + rest;
    // Bottom index 4, and index 1 below, put the day taken from dateJour before each time; index 0
    // shows the times alone.
    QTest::newRow("boarding shows the days") << 4 << "5145551234"
                                             << u"15 mars 09:30 - 15 mars 10:45\nC514-555-1234\n"_s + rest;
    QTest::newRow("a list section too") << 1 << "" << u"15 mars 09:30 - 15 mars 10:45\nM514-555-1234\n"_s + rest;
}

void TestInfoBarTexts::appointmentWide()
{
    QFETCH(int, bottomIndex);
    QFETCH(QString, telCell);
    QFETCH(QString, expected);
    CaseHoraire r = appointment();
    r.telCell = telCell;
    // With base size 10 the wide layout sets the left column one point larger (11) and the right
    // at the base size; with no notes the right column is empty.
    const InfoBarContent c = infoBarContent(r, InfoBarKind::Appointment, false, bottomIndex, 10);
    QVERIFY(c.twoColumns);
    QCOMPARE(c.left, expected);
    QCOMPARE(c.leftSize, 11.0);
    QCOMPARE(c.right, QString());
    QCOMPARE(c.rightSize, 10.0);
}

void TestInfoBarTexts::appointmentPhone()
{
    CaseHoraire r = appointment();
    r.noteAnimal = u" Mord "_s;
    // The phone layout keeps the base size (12 stays 12), shortens the first name to an initial,
    // brackets the phone, joins animal and breed with a dash and ends with the trimmed animal note
    // after NA:.
    InfoBarContent c = infoBarContent(r, InfoBarKind::Appointment, true, 0, 12);
    QVERIFY(!c.twoColumns);
    QCOMPARE(c.left, u"09:30 - 10:45  [C514-555-1234] J. Roy\nRex - Caniche [B]+G 60.00$  (68.99$)\nNA: Mord"_s);
    QCOMPARE(c.leftSize, 12.0);

    // Without a first name only the last name is shown; a mobile unlike the home number gives the
    // M prefix.
    r.prenomClient = QString();
    r.telCell = u"4385550000"_s;
    c = infoBarContent(r, InfoBarKind::Appointment, true, 0, 12);
    QVERIFY(c.left.startsWith(u"09:30 - 10:45  [M514-555-1234] Roy\n"_s));

    // A fresh fixture, so the edits above do not carry over; only the first line is checked for
    // the day prefix.
    c = infoBarContent(appointment(), InfoBarKind::Appointment, true, 4, 12);
    QCOMPARE(c.left.section(u'\n', 0, 0), u"15 mars 09:30 - 15 mars 10:45"_s);
}

void TestInfoBarTexts::storedAmounts_data()
{
    storedAmountRows();
}

// Both prices read as every screen reads them; an amount no salon uses is
// left out with its "$" and brackets, in both layouts.
void TestInfoBarTexts::storedAmounts()
{
    QFETCH(QString, amount);
    QFETCH(QString, shown);
    CaseHoraire r = withPrices(appointment(), amount);
    // An empty shown amount means nothing at all follows the codes, not even a space.
    const QString prices = shown.isEmpty() ? QString() : u" "_s + shown + u"$  ("_s + shown + u"$)"_s;
    // The fixture has no notes, so from the fifth wide line on, and from the second phone line on,
    // the text is the single codes-and-prices line.
    QCOMPARE(infoBarContent(r, InfoBarKind::Appointment, false, 0, 10).left.section(u'\n', 4),
             u"[B]+G"_s + prices);
    QCOMPARE(infoBarContent(r, InfoBarKind::Appointment, true, 0, 10).left.section(u'\n', 1),
             u"Rex - Caniche [B]+G"_s + prices);

    // Only the final price now comes from the table; the before-tax one is put back to 68.985,
    // which still shows as (68.99$) when the final amount is dropped.
    r.prixAvTx = u"68.985"_s;
    QCOMPARE(infoBarContent(r, InfoBarKind::Appointment, false, 0, 10).left.section(u'\n', 4),
             u"[B]+G "_s + withDollar(shown) + (shown.isEmpty() ? QString() : u"  "_s) + u"(68.99$)"_s);
}

void TestInfoBarTexts::notes()
{
    CaseHoraire r = appointment();
    // A padded client note is trimmed, and an animal note made only of spaces is left out
    // entirely.
    r.noteClient = u"  Paie comptant "_s;
    r.noteAnimal = u"   "_s;
    r.noteRDV = u"Coupe courte"_s;
    InfoBarContent c = infoBarContent(r, InfoBarKind::Appointment, false, 0, 10);
    QCOMPARE(c.right, u"NC: Paie comptant\nNR: Coupe courte"_s);

    r.noteClient = QString();
    c = infoBarContent(r, InfoBarKind::Appointment, false, 0, 10);
    QCOMPARE(c.right, u"NR: Coupe courte"_s);

    r.noteClient = u"Paie comptant"_s;
    // In the phone layout the notes follow the prices in the single left column.
    c = infoBarContent(r, InfoBarKind::Appointment, true, 0, 10);
    QVERIFY(c.left.endsWith(u"(68.99$)\nNC: Paie comptant\nNR: Coupe courte"_s));
}

void TestInfoBarTexts::dayNoteAndBlock()
{
    // A day note spanning 0 to 24 shows only a fixed label in the left column, at the enlarged
    // size, with nothing on the right.
    CaseHoraire note;
    note.typeCase = u"-99"_s;
    note.dateJour = u"2024-03-15"_s;
    note.hreDebut = u"0"_s;
    note.hreFin = u"24"_s;
    InfoBarContent c = infoBarContent(note, InfoBarKind::DayNote, false, 0, 10);
    QCOMPARE(c.left, u"note du jour"_s);
    QCOMPARE(c.leftSize, 11.0);
    QCOMPARE(c.right, QString());

    CaseHoraire block = note;
    block.typeCase = u"-3"_s;
    block.hreDebut = u"12"_s;
    block.hreFin = u"13.25"_s;
    block.noteRDV = u"  Dîner d'équipe "_s;
    // A block shows its hour range on the left (13.25 becomes 13:15) and its trimmed note on the
    // right.
    c = infoBarContent(block, InfoBarKind::Block, false, 0, 10);
    QCOMPARE(c.left, u"12:00 - 13:15"_s);
    QCOMPARE(c.right, u"Dîner d'équipe"_s);
}

BRINDEL_TEST_MAIN(TestInfoBarTexts)
#include "tst_infobartexts.moc"
