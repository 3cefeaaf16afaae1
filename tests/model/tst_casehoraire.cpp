/*
 * Checks the text renderings and the colour of a single schedule record across its kinds:
 * appointments ("1"), amounts ("0"), opening and closing ("-1", "-2"), lunch-like blocks ("-3"),
 * reminders ("-98") and day notes ("-99"). Each rendering returns an optional text that is empty
 * when the date or hours cannot be read, and getColor returns an optional colour. Rows start from
 * one worked appointment or one plain cell of a kind, and changed() copies it with one alteration.
 * Each row says whether the rendering succeeds and, if so, its exact text.
 */
#include "model/casehoraire.h"
#include "support/storedamounts.h"
#include "support/testenv.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Lets whole records travel through QTest data columns by value.
Q_DECLARE_METATYPE(CaseHoraire)

namespace {

// The worked appointment: 9.5 to 10.75 on 2024-05-15, the mobile as main phone.
CaseHoraire appointment()
{
    CaseHoraire cell;
    cell.typeCase = u"1"_s;
    cell.idCaseHoraire = u"12"_s;
    cell.dateJour = u"2024-05-15"_s;
    cell.hreDebut = u"9.5"_s;
    cell.hreFin = u"10.75"_s;
    // tel equals telCell here, so renderings prefix the phone with "C" and format it as
    // 514-555-1234; when tel equals telMaison the prefix becomes "M".
    cell.tel = u"5145551234"_s;
    cell.telCell = u"5145551234"_s;
    cell.telMaison = u"4505559876"_s;
    cell.prenomClient = u"Julie"_s;
    cell.nomClient = u"Roy"_s;
    cell.nomAnimal = u"Rex"_s;
    cell.nomFr = u"Caniche"_s;
    cell.codeSoins = u"B"_s;
    // The extras code is shown as "T" in the long rendering, but kept raw as ";T;" in the
    // timeline.
    cell.codeSoinsExtras = u";T;"_s;
    cell.prixFinal = u"60"_s;
    cell.prixAvTx = u"52.18"_s;
    cell.noteRDV = u""_s;
    cell.noteClient = u""_s;
    cell.noteAnimal = u""_s;
    cell.couleur = u"#3366FF"_s;
    return cell;
}

// Builds a non-appointment cell of the given kind with a description and a note, so the block,
// reminder and amount rows can show which of the two each rendering uses.
CaseHoraire cellOfKind(const QString &kind, const QString &start, const QString &end)
{
    CaseHoraire cell;
    cell.typeCase = kind;
    cell.dateJour = u"2024-05-15"_s;
    cell.hreDebut = start;
    cell.hreFin = end;
    cell.descFr = u"Dîner"_s;
    cell.noteRDV = u"cuisine"_s;
    cell.couleur = u"#808080"_s;
    return cell;
}

// The cell is taken by value, so the base record stays as it was and each variant is an
// independent copy.
template <typename Change>
CaseHoraire changed(CaseHoraire cell, Change change)
{
    change(cell);
    return cell;
}

} // namespace

class TestCaseHoraire : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void renderings_data();
    void renderings();
    void storedAmounts_data();
    void storedAmounts();
    void colours_data();
    void colours();
};

void TestCaseHoraire::renderings_data()
{
    QTest::addColumn<CaseHoraire>("cell");
    QTest::addColumn<QString>("rendering");
    QTest::addColumn<bool>("renders");
    QTest::addColumn<QString>("expected");

    // Row names join the case and the rendering name so that each of the four renderings of a case
    // gets its own row.
    auto row = [](const QByteArray &name, const CaseHoraire &cell, const QString &rendering,
                  const QString &expected) {
        QTest::newRow(name + " / " + rendering.toLatin1()) << cell << rendering << true << expected;
    };
    // A failing row expects no text at all; the empty expected string is never compared.
    auto fails = [](const QByteArray &name, const CaseHoraire &cell, const QString &rendering) {
        QTest::newRow(name + " / " + rendering.toLatin1())
            << cell << rendering << false << QString();
    };
    const QStringList all{u"long"_s, u"short"_s, u"timeline"_s, u"singleLine"_s};

    const CaseHoraire rdv = appointment();
    row("appointment", rdv, u"long"_s,
        u"09:30 - 10:45\nC514-555-1234 Julie Roy\nRex\n[B]T\nCaniche\n60.00$  (52.18$)"_s);
    // The short rendering has start, end, animal, main code, breed and final price only, with no
    // name, phone, extras or notes, as the note row below also expects.
    row("appointment", rdv, u"short"_s, u"09:30\n10:45\nRex\n[B]\nCaniche\n60.00$ "_s);
    row("appointment", rdv, u"timeline"_s,
        u"15 mai 09:30 - 15 mai 10:45\nJulie Roy - Caniche 514-555-1234\n[B];T;   $60.00 (52.18)"_s);
    row("appointment", rdv, u"singleLine"_s, u"C514-555-1234 [B] Rex Roy"_s);

    const CaseHoraire home = changed(rdv, [](CaseHoraire &c) {
        c.tel = c.telMaison;
    });
    row("home phone", home, u"long"_s,
        u"09:30 - 10:45\nM450-555-9876 Julie Roy\nRex\n[B]T\nCaniche\n60.00$  (52.18$)"_s);
    row("home phone", home, u"singleLine"_s, u"M450-555-9876 [B] Rex Roy"_s);

    const CaseHoraire blankNote = changed(rdv, [](CaseHoraire &c) {
        // A note of only spaces is treated as no note and adds nothing to the long text.
        c.noteRDV = u"   "_s;
    });
    row("blank note", blankNote, u"long"_s,
        u"09:30 - 10:45\nC514-555-1234 Julie Roy\nRex\n[B]T\nCaniche\n60.00$  (52.18$)"_s);

    const CaseHoraire nervous = changed(rdv, [](CaseHoraire &c) {
        c.noteRDV = u"  chien nerveux  "_s;
    });
    row("appointment note", nervous, u"long"_s,
        u"09:30 - 10:45\nC514-555-1234 Julie Roy\nRex\n[B]T\nCaniche\n60.00$  (52.18$)"
        "\n\nNote RDV: chien nerveux"_s);
    row("appointment note", nervous, u"timeline"_s,
        u"15 mai 09:30 - 15 mai 10:45\nJulie Roy - Caniche 514-555-1234\n[B];T;   $60.00 (52.18)"
        "\nNote RDV: chien nerveux"_s);
    row("appointment note", nervous, u"short"_s, u"09:30\n10:45\nRex\n[B]\nCaniche\n60.00$ "_s);

    const CaseHoraire threeNotes = changed(rdv, [](CaseHoraire &c) {
        c.noteRDV = u"r"_s;
        c.noteClient = u"c"_s;
        c.noteAnimal = u"a"_s;
    });
    // The long rendering lists the notes as appointment, client, animal, each after a blank line;
    // the timeline uses single lines and puts the animal note before the client note.
    row("three notes", threeNotes, u"long"_s,
        u"09:30 - 10:45\nC514-555-1234 Julie Roy\nRex\n[B]T\nCaniche\n60.00$  (52.18$)"
        "\n\nNote RDV: r\n\nnote client: c\n\nNote animal: a"_s);
    row("three notes", threeNotes, u"timeline"_s,
        u"15 mai 09:30 - 15 mai 10:45\nJulie Roy - Caniche 514-555-1234\n[B];T;   $60.00 (52.18)"
        "\nNote RDV: r\nNote animal: a\nnote client: c"_s);

    // An end past 24 rolls into the next day: 25.5 is 24 + 1.5, so the end is 01:30 on 1 March,
    // 2024 being a leap year. The long rendering shows only the clock times.
    const CaseHoraire overnight = changed(rdv, [](CaseHoraire &c) {
        c.hreDebut = u"23"_s;
        c.hreFin = u"25.5"_s;
        c.dateJour = u"2024-02-29"_s;
    });
    row("past midnight", overnight, u"timeline"_s,
        u"29 févr. 23:00 - 1 mars 01:30\nJulie Roy - Caniche 514-555-1234\n[B];T;   $60.00 (52.18)"_s);
    row("past midnight", overnight, u"long"_s,
        u"23:00 - 01:30\nC514-555-1234 Julie Roy\nRex\n[B]T\nCaniche\n60.00$  (52.18$)"_s);

    // A missing text reads as "": one cell with a missing note or phone must
    // not empty the whole calendar.
    const CaseHoraire sparse = changed(rdv, [](CaseHoraire &c) {
        c.tel.reset();
        c.telCell.reset();
        c.prenomClient.reset();
        c.nomClient.reset();
        c.nomAnimal.reset();
        c.nomFr.reset();
        c.codeSoins.reset();
        c.codeSoinsExtras.reset();
        c.noteRDV.reset();
        c.noteClient.reset();
        c.noteAnimal.reset();
        c.prixFinal.reset();
    });
    // Absent texts render as empty and an absent final price as 0.00, while the untouched pre-tax
    // price still shows 52.18.
    row("absent texts", sparse, u"long"_s, u"09:30 - 10:45\nC  \n\n[]\n\n0.00$  (52.18$)"_s);
    row("absent texts", sparse, u"short"_s, u"09:30\n10:45\n\n[]\n\n0.00$ "_s);
    row("absent texts", sparse, u"timeline"_s,
        u"15 mai 09:30 - 15 mai 10:45\n  -  \n[]   $0.00 (52.18)"_s);
    row("absent texts", sparse, u"singleLine"_s, u"C []  "_s);

    // An amount cell's long, short and single-line renderings show only the final price to two
    // decimals; the timeline shows hours, description and note instead.
    const CaseHoraire debit = changed(cellOfKind(u"0"_s, u"8"_s, u"8"_s), [](CaseHoraire &c) {
        c.prixFinal = u"-12.5"_s;
    });
    row("amount", debit, u"long"_s, u"-12.50$"_s);
    row("amount", debit, u"short"_s, u"-12.50$"_s);
    row("amount", debit, u"singleLine"_s, u"-12.50$"_s);
    row("amount", debit, u"timeline"_s, u"08:00 - 08:00\nDîner\ncuisine"_s);

    // An opening block ("-1") shows "Ouvert" with its end hour, 09:00, and a closing block ("-2")
    // shows "Fermé" with its start hour, 18:00; "18.0" reads like "18".
    const CaseHoraire opening = cellOfKind(u"-1"_s, u"0"_s, u"9"_s);
    row("opening", opening, u"long"_s, u"Ouvert\n09:00\ncuisine"_s);
    row("opening", opening, u"short"_s, u"Ouvert\n09:00\ncuisine"_s);
    row("opening", opening, u"timeline"_s, u"Ouvert - 09:00\ncuisine"_s);
    row("opening", opening, u"singleLine"_s, u"Ouvert 09:00 cuisine\n"_s);

    const CaseHoraire closing = cellOfKind(u"-2"_s, u"18.0"_s, u"24"_s);
    row("closing", closing, u"long"_s, u"Fermé\n18:00\ncuisine"_s);
    row("closing", closing, u"short"_s, u"Fermé\n18:00\ncuisine"_s);
    row("closing", closing, u"timeline"_s, u"Fermé - 18:00\ncuisine"_s);
    row("closing", closing, u"singleLine"_s, u"Fermé 18:00 cuisine\n1"_s);

    const CaseHoraire reminder =
        changed(cellOfKind(u"-98"_s, u"14.0"_s, u"14.25"_s), [](CaseHoraire &c) {
            c.descFr = u"Rappel vaccin"_s;
        });
    // The short rendering of a reminder drops the description and note for "Rappel" and its start
    // time.
    row("reminder", reminder, u"short"_s, u"Rappel\n14:00"_s);
    row("reminder", reminder, u"long"_s, u"14:00 - 14:15\nRappel vaccin\ncuisine"_s);
    row("reminder", reminder, u"timeline"_s, u"14:00 - 14:15\nRappel vaccin\ncuisine"_s);
    row("reminder", reminder, u"singleLine"_s, u"Rappel vaccin cuisine"_s);

    const CaseHoraire dayNote = changed(cellOfKind(u"-99"_s, u"0"_s, u"0"_s), [](CaseHoraire &c) {
        c.noteRDV = u" Inventaire "_s;
    });
    // A day note renders as its note text, spaces kept, in every rendering.
    for (const QString &rendering : all)
        row("day note", dayNote, rendering, u" Inventaire "_s);

    const CaseHoraire lunch = cellOfKind(u"-3"_s, u"12"_s, u"13"_s);
    row("block", lunch, u"long"_s, u"12:00 - 13:00\nDîner\ncuisine"_s);
    row("block", lunch, u"short"_s, u"12:00\n13:00\nDîner\ncuisine"_s);
    row("block", lunch, u"timeline"_s, u"12:00 - 13:00\nDîner\ncuisine"_s);
    row("block", lunch, u"singleLine"_s, u"Dîner cuisine"_s);

    const CaseHoraire bareBlock = changed(lunch, [](CaseHoraire &c) {
        c.descFr.reset();
        c.noteRDV.reset();
    });
    row("block without texts", bareBlock, u"long"_s, u"12:00 - 13:00\n\n"_s);
    row("block without texts", bareBlock, u"singleLine"_s, u" "_s);
    const CaseHoraire bareNote = changed(dayNote, [](CaseHoraire &c) {
        c.noteRDV.reset();
    });
    // A day note without text still renders, as an empty text, unlike a day note without a date
    // below.
    row("day note without text", bareNote, u"long"_s, QString());

    // Times that cannot be read fail that one rendering, whatever the kind.
    for (const QString &rendering : all) {
        // A date that is not year-month-day fails even though the long rendering of a day note
        // shows no date at all.
        fails("date not year-month-day",
              changed(rdv,
                      [](CaseHoraire &c) {
                          c.dateJour = u"15/05/2024"_s;
                      }),
              rendering);
        fails("comma in start",
              changed(rdv,
                      [](CaseHoraire &c) {
                          // Only a dot is read as the decimal separator in hours; "9,5" fails.
                          c.hreDebut = u"9,5"_s;
                      }),
              rendering);
        fails("end absent",
              changed(lunch,
                      [](CaseHoraire &c) {
                          c.hreFin.reset();
                      }),
              rendering);
        fails("day note without date",
              changed(dayNote,
                      [](CaseHoraire &c) {
                          c.dateJour.reset();
                      }),
              rendering);
        // An amount cell fails on a bad start although three of its renderings show only the
        // amount, so the hours are read whatever is shown.
        fails("amount with bad start",
              changed(debit,
                      [](CaseHoraire &c) {
                          c.hreDebut = u"huit"_s;
                      }),
              rendering);
    }
}

// Picks the rendering by name; any name other than long, short or timeline goes to the single-line
// rendering.
void TestCaseHoraire::renderings()
{
    QFETCH(CaseHoraire, cell);
    QFETCH(QString, rendering);
    QFETCH(bool, renders);
    QFETCH(QString, expected);

    std::optional<QString> text;
    if (rendering == u"long"_s)
        text = cell.toStringLong();
    else if (rendering == u"short"_s)
        text = cell.toStringShort();
    else if (rendering == u"timeline"_s)
        text = cell.toStringTimeline();
    else
        text = cell.toStringSingleLine();
    QCOMPARE(text.has_value(), renders);
    if (renders)
        QCOMPARE(*text, expected);
}

void TestCaseHoraire::storedAmounts_data()
{
    // The amount and shown columns come from the shared stored-amount rows used by every screen's
    // tests.
    storedAmountRows();
}

// Every rendering reads an amount as every screen does: one no salon uses is
// left out with its "$" and brackets.
void TestCaseHoraire::storedAmounts()
{
    QFETCH(QString, amount);
    QFETCH(QString, shown);
    CaseHoraire rdv = withPrices(appointment(), amount);
    // The expected timeline assumes both prices render as shown. An amount shown as empty drops
    // the whole price part, dollar sign and brackets included.
    QCOMPARE(rdv.toStringTimeline().value(),
             u"15 mai 09:30 - 15 mai 10:45\nJulie Roy - Caniche 514-555-1234\n[B];T;"_s
                 + (shown.isEmpty() ? QString() : u"   $"_s + shown + u" ("_s + shown + u")"_s));
    // Putting back a readable pre-tax price isolates the final price. section(u'\n', 2) keeps the
    // third line on, where the bracketed 52.18 stays even when the final price is left out.
    rdv.prixAvTx = u"52.18"_s;
    QCOMPARE(rdv.toStringTimeline().value().section(u'\n', 2),
             u"[B];T;   "_s + (shown.isEmpty() ? QString() : u"$"_s + shown + u" "_s) + u"(52.18)"_s);

    CaseHoraire cell = cellOfKind(u"0"_s, u"8"_s, u"8"_s);
    cell.prixFinal = amount;
    // On an amount cell the three renderings show only the amount, so each must equal the
    // stored-amount helper's dollar form.
    QCOMPARE(cell.toStringLong().value(), withDollar(shown));
    QCOMPARE(cell.toStringShort().value(), withDollar(shown));
    QCOMPARE(cell.toStringSingleLine().value(), withDollar(shown));
}

void TestCaseHoraire::colours_data()
{
    QTest::addColumn<CaseHoraire>("cell");
    QTest::addColumn<bool>("coloured");
    QTest::addColumn<QString>("argb");

    const CaseHoraire rdv = appointment();
    QTest::newRow("appointment") << rdv << true << u"#ff3366ff"_s;
    // Hex colours are read whatever their letter case. A colour word such as "blue", or an absent
    // colour, gives no colour.
    QTest::newRow("lower-case colour") << changed(rdv, [](CaseHoraire &c) {
        c.couleur = u"#ca2c92"_s;
    }) << true << u"#ffca2c92"_s;
    QTest::newRow("colour word") << changed(rdv, [](CaseHoraire &c) {
        c.couleur = u"blue"_s;
    }) << false << QString();
    QTest::newRow("colour absent") << changed(rdv, [](CaseHoraire &c) {
        c.couleur.reset();
    }) << false << QString();
    // The colour does not depend on the hours, so a record that cannot render can still be
    // coloured.
    QTest::newRow("bad times do not matter") << changed(rdv, [](CaseHoraire &c) {
        c.hreDebut = u"x"_s;
    }) << true << u"#ff3366ff"_s;

    // Amount cells get a word colour on purpose: their colour must come from the sign of the final
    // price, not from couleur.
    auto amount = [](const QString &prix) {
        CaseHoraire cell = cellOfKind(u"0"_s, u"8"_s, u"8"_s);
        cell.prixFinal = prix;
        cell.couleur = u"blue"_s;
        return cell;
    };
    // A negative amount takes one colour; zero, positive and NaN take another; a comma amount or
    // none gives no colour.
    QTest::newRow("debit") << amount(u"-12.5"_s) << true << u"#ff92ca2c"_s;
    QTest::newRow("zero") << amount(u"0"_s) << true << u"#ffca2c92"_s;
    QTest::newRow("credit") << amount(u"12.5"_s) << true << u"#ffca2c92"_s;
    QTest::newRow("NaN") << amount(u"NaN"_s) << true << u"#ffca2c92"_s;
    QTest::newRow("comma") << amount(u"12,5"_s) << false << QString();
    QTest::newRow("amount absent") << changed(amount(u"1"_s), [](CaseHoraire &c) {
        c.prixFinal.reset();
    }) << false << QString();

    CaseHoraire dayNote = cellOfKind(u"-99"_s, u"0"_s, u"0"_s);
    dayNote.couleur = u"blue"_s;
    // A day note takes a fixed colour, the same one the calendar entry test expects, whatever its
    // couleur says.
    QTest::newRow("day note") << dayNote << true << u"#ffdec742"_s;
}

void TestCaseHoraire::colours()
{
    QFETCH(CaseHoraire, cell);
    QFETCH(bool, coloured);
    QFETCH(QString, argb);

    const std::optional<QColor> color = cell.getColor();
    QCOMPARE(color.has_value(), coloured);
    if (coloured) {
        // HexArgb names the colour as #AARRGGBB, and every colour found must be fully opaque.
        QCOMPARE(color->name(QColor::HexArgb), argb);
        QCOMPARE(color->alpha(), 255);
    }
}

BRINDEL_TEST_MAIN(TestCaseHoraire)
#include "tst_casehoraire.moc"
