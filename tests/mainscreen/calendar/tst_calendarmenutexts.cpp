/*
 * Checks the texts the calendar menu builds from one appointment: pressePapierText for the
 * clipboard and menuConfirmationText for the confirmation message. Each test starts from the
 * appointment() record and changes one field, so the expected strings differ from each other only
 * in that field.
 */
#include "mainscreen/calendar/calendarmenutexts.h"

#include "model/jsonrecord.h"
#include "support/storedamounts.h"
#include "support/testenv.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Builds a type 1 appointment with every field the clipboard text reads. Hours are decimal, so
// hreDebut 14.5 and hreFin 15.75 come out as 14:30 - 15:45 in the expected texts.
CaseHoraire appointment()
{
    CaseHoraire ch = emptyRecord<CaseHoraire>();
    ch.typeCase = u"1"_s;
    ch.dateJour = u"2024-03-04"_s;
    ch.hreDebut = u"14.5"_s;
    ch.hreFin = u"15.75"_s;
    ch.tel = u"5145551234"_s;
    ch.telCell = u"5145551234"_s;
    ch.prenomClient = u"Julie"_s;
    ch.nomClient = u"Roy"_s;
    ch.nomAnimal = u"Rex"_s;
    ch.nomFr = u"Caniche"_s;
    ch.codeSoins = u"BC"_s;
    ch.codeSoinsExtras = u"+G"_s;
    ch.prixFinal = u"60"_s;
    return ch;
}

} // namespace

class TestCalendarMenuTexts : public QObject
{
    Q_OBJECT

private slots:
    void clipboardText_data()
    {
        QTest::addColumn<QString>("tel");
        QTest::addColumn<QString>("expected");
        // When tel equals telCell the number is prefixed C, otherwise M, and it is split 3-3-4, as
        // the two rows' expected texts show.
        QTest::newRow("mobile is the main number")
            << u"5145551234"_s << u"14:30 - 15:45\nC514-555-1234\nJulie Roy\nRex  Caniche\n[BC]+G 60.00$"_s;
        QTest::newRow("home number") << u"4505550000"_s
                                     << u"14:30 - 15:45\nM450-555-0000\nJulie Roy\nRex  Caniche\n[BC]+G 60.00$"_s;
    }

    void clipboardText()
    {
        QFETCH(QString, tel);
        QFETCH(QString, expected);
        CaseHoraire ch = appointment();
        ch.tel = tel;
        QCOMPARE(pressePapierText(ch), expected);
    }

    // Shares the amount and shown columns with other suites, so every screen is held to the same
    // price rule; shown may be empty.
    void clipboardAmount_data() { storedAmountRows(); }

    // The copied text's price reads as every screen reads it.
    void clipboardAmount()
    {
        QFETCH(QString, amount);
        QFETCH(QString, shown);
        CaseHoraire ch = appointment();
        ch.prixFinal = amount;
        // section(u'\n', 4) keeps the fifth line onward, the care codes and price; an empty shown
        // value means no price follows the codes.
        QCOMPARE(pressePapierText(ch).section(u'\n', 4),
                 u"[BC]+G"_s + (shown.isEmpty() ? QString() : u" "_s + withDollar(shown)));
    }

    void confirmationReplacesOnlyTheAnimalAndTheDate()
    {
        ParamAppInfo param = emptyRecord<ParamAppInfo>();
        param.nomSalon = u"Poil Doux"_s;
        param.msgConfirmation = u"vNomSalon: vNomAnimal le vRDV, vNomAnimal!"_s;
        // Only vNomAnimal, at each place it occurs, and vRDV are replaced; vNomSalon stays literal
        // although nomSalon is set. vRDV becomes weekday, day, month and start, so 2024-03-04 at
        // 14.5 reads lundi, 4 mars 14:30.
        QCOMPARE(menuConfirmationText(param, appointment()), u"vNomSalon: Rex le lundi, 4 mars 14:30, Rex!"_s);
    }
};

BRINDEL_TEST_MAIN(TestCalendarMenuTexts)
#include "tst_calendarmenutexts.moc"
