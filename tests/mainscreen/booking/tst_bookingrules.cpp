/*
 * Checks the booking rules as plain functions, with no widgets. It covers the request URLs and
 * fields, the dialog width, the texts of client, history and availability rows, the choice of
 * service code and its duration, the search date range, and what picking a free slot does to the
 * groomer selection. Each slot builds its input by hand and compares the output as one string, or
 * as one table row at a time. Three local helpers flatten requests, build services and join row
 * lines, so that each check is a single comparison.
 */
#include "mainscreen/booking/bookingrules.h"
#include "mainscreen/calendar/calendarrequests.h"

#include "support/storedamounts.h"
#include "support/testenv.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Joins the endpoint and each key=value pair in field order, so one comparison checks the
// endpoint, the order of the fields and their values together.
QString text(const LoadRequest &request)
{
    QStringList parts;
    for (const auto &[key, value] : request.fields)
        parts << key + u'=' + value;
    return request.endpoint + u'?' + parts.join(u'&');
}

// Builds a service with only its code and extra time set, which is all that chooseCodeSoins and
// bookingDuration read in these checks.
SoinsInfo soins(const QString &code, const QString &temps)
{
    SoinsInfo s;
    s.codeSoins = code;
    s.soinsTempsExtra = temps;
    return s;
}

// Joins the line texts with '|', so an empty line shows up as two bars side by side.
QString lines(const QList<TextLine> &list)
{
    QStringList texts;
    for (const TextLine &l : list)
        texts << l.text;
    return texts.join(u'|');
}

} // namespace

class TestBookingRules : public QObject
{
    Q_OBJECT

private slots:
    void requests();
    void dialogWidth();
    void clientRows();
    void historyRow();
    void historyRowAmount_data();
    void historyRowAmount();
    void dispoRow();
    void codeAndDuration_data();
    void codeAndDuration();
    void range();
    void choosingASlot_data();
    void choosingASlot();
};

void TestBookingRules::requests()
{
    // The ids string goes through unchanged, trailing semicolon included.
    QCOMPARE(text(caseHoraireByIdsRequest(u"K"_s, u"501;502;"_s)), u"getCaseHoraireByIdsV2.php?license=K&ids=501;502;"_s);
    // The search text loses its accents in the request: "Noémie Côté" is sent as "Noemie Cote".
    QCOMPARE(text(searchAnimalClientRequest(u"K"_s, u"Noémie Côté"_s)),
             u"searchAnimalClient.php?license=K&search=Noemie Cote"_s);
    QCOMPARE(text(historyRequest(u"K"_s, u"401"_s, u"301"_s)),
             u"getCaseHoraireByClientV4.php?license=K&idAnimal=401&idClient=301"_s);
    QCOMPARE(text(soinsByAnimalRequest(u"K"_s, u"401"_s)), u"getSoinsByAnimal.php?license=K&idAnimal=401"_s);
    // The availability fields come in the order idToiletteur, dateDeb, dateFin, tempsEstime, and
    // the estimated time keeps its stored text "1.5".
    QCOMPARE(text(dispoRequest(u"K"_s, u"1001"_s, u"2024-03-10"_s, u"2024-06-08"_s, u"1.5"_s)),
             u"getDispoV3.php?license=K&idToiletteur=1001&dateDeb=2024-03-10&dateFin=2024-06-08&tempsEstime=1.5"_s);
}

void TestBookingRules::dialogWidth()
{
    // Widths 1920 and 740 both give 600, while 700 gives 560, so the result stays at 600 on wide
    // screens and shrinks below that.
    QCOMPARE(getDialogWidth(1920), 600.0);
    QCOMPARE(getDialogWidth(740), 600.0);
    QCOMPARE(getDialogWidth(700), 560.0);
}

void TestBookingRules::clientRows()
{
    // The bare case: the estimated time "1.5" shows as 01:30, the phone number is split as
    // 514-555-1234, and there are no notes.
    AnimalClientInfo c = AnimalClientInfo::empty();
    c.prenomClient = u"Julie"_s;
    c.nomClient = u"Roy"_s;
    c.nomAnimal = u"Rex"_s;
    c.nomRace = u"Caniche"_s;
    c.tempsEstime = u"1.5"_s;
    c.tel = u"5145551234"_s;
    ClientRowTexts t = clientRowTexts(c, 600);
    QCOMPARE(lines(t.title), u"Julie Roy|Rex (Caniche) 01:30|514-555-1234"_s);
    QVERIFY(t.notes.isEmpty());
    // With no cell number and no email, no way of contacting the client is offered.
    QVERIFY(!t.canSms && !t.canMail && !t.canDirect);

    // A preferred groomer goes in brackets on the third title line, above the phone number.
    c.toiletteurPref = u"Émilie"_s;
    c.noteClient = u"Paie comptant"_s;
    c.noteAnimal = u"Mord"_s;
    c.telCell = u"5145551234"_s;
    c.courriel = u"julie@exemple.ca"_s;
    t = clientRowTexts(c, 600);
    QCOMPARE(t.title.at(2).text, u"[Émilie]\n514-555-1234"_s);
    QCOMPARE(lines(t.notes), u"Client: |Paie comptant|Animal: |Mord"_s);
    // A cell number and an email turn on SMS and mail, while canDirect stays false.
    QVERIFY(t.canSms && t.canMail && !t.canDirect);
    // A narrow picker keeps the notes and drops their labels.
    QCOMPARE(lines(clientRowTexts(c, 599).notes), u"|Paie comptant||Mord"_s);
    QCOMPARE(bonjour(u"Julie"_s), u"Bonjour Julie"_s);
}

// Start hour "9,5" with a comma reads as 9.5 and shows as 09:30; with an end of 11, the length is
// 01h30.
void TestBookingRules::historyRow()
{
    CaseHoraire r;
    r.descSoins = u"Toilettage complet"_s;
    r.descSoinsExtras = u"Griffes"_s;
    r.prenomToiletteur = u"Émilie"_s;
    r.dateJour = u"2024-02-02"_s;
    r.hreDebut = u"9,5"_s;
    r.hreFin = u"11"_s;
    r.noteRDV = u"Coupe courte"_s;
    r.prixFinal = u"60"_s;
    HistoryRowTexts t = historyRowTexts(r);
    // The extras follow the description after two spaces and a '+', and the groomer comes on a
    // second line.
    QCOMPARE(t.title, u"Toilettage complet  + Griffes\nPar Émilie"_s);
    QCOMPARE(t.subtitle, u"2024-02-02 09:30 (01h30)\nCoupe courte"_s);
    QCOMPARE(t.price, u"60.00"_s);

    // Without extras the description keeps one trailing space, and an end hour that does not read
    // gives a length of 00h00.
    r.descSoinsExtras = QString();
    r.hreFin = u"fin"_s;
    t = historyRowTexts(r);
    QCOMPARE(t.title, u"Toilettage complet \nPar Émilie"_s);
    QCOMPARE(t.subtitle, u"2024-02-02 09:30 (00h00)\nCoupe courte"_s);
}

void TestBookingRules::historyRowAmount_data()
{
    // The amount and shown rows come from the shared stored-amount table, so history prices are
    // formatted the same way as elsewhere.
    storedAmountRows();
}

void TestBookingRules::historyRowAmount()
{
    QFETCH(QString, amount);
    QFETCH(QString, shown);
    CaseHoraire r;
    r.prixFinal = amount;
    QCOMPARE(historyRowTexts(r).price, shown);
}

void TestBookingRules::dispoRow()
{
    CaseHoraire slot;
    slot.prenomToiletteur = u"Chloé"_s;
    slot.dateJour = u"2024-03-15"_s;
    // 13.5 shows as 13:30, and the day shows as a French abbreviated weekday and month, here "ven.
    // 15 mars".
    slot.hreDebut = u"13.5"_s;
    slot.hreFin = u"15"_s;
    const DispoRowTexts t = dispoRowTexts(slot);
    QCOMPARE(t.groomer, u"Chloé"_s);
    QCOMPARE(t.day, u"ven. 15 mars"_s);
    QCOMPARE(t.hours, u"13:30-15:00"_s);
}

void TestBookingRules::codeAndDuration_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("withServices");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("duration");
    // An empty choice takes the first service's code "B" with its stored time "1.5". A code with
    // no matching service gets "0.00".
    QTest::newRow("the first service when none is chosen") << "" << true << "B" << "1.5";
    QTest::newRow("the chosen one") << "T" << true << "T" << "0.75";
    QTest::newRow("no services") << "" << false << "" << "0.00";
    // A code the animal has no service for is still returned unchanged, but its duration falls
    // back to "0.00".
    QTest::newRow("a code the animal lacks") << "X" << true << "X" << "0.00";
}

void TestBookingRules::codeAndDuration()
{
    QFETCH(QString, chosen);
    QFETCH(bool, withServices);
    const QList<SoinsInfo> services =
        withServices ? QList<SoinsInfo>{soins(u"B"_s, u"1.5"_s), soins(u"T"_s, u"0.75"_s)} : QList<SoinsInfo>{};
    const QString code = chooseCodeSoins(chosen, services);
    QTEST(code, "code");
    QTEST(bookingDuration(services, code), "duration");
}

void TestBookingRules::range()
{
    // The range runs 90 days from the given day: 2024-03-10 plus 21 days in March, 30 in April, 31
    // in May and 8 in June gives 2024-06-08.
    const DispoRange r = dispoRange(QDateTime(QDate(2024, 3, 10), QTime(0, 0)));
    QCOMPARE(r.dateDeb, u"2024-03-10"_s);
    QCOMPARE(r.dateFin, u"2024-06-08"_s);
}

void TestBookingRules::choosingASlot_data()
{
    QTest::addColumn<QString>("prenomToiletteur");
    QTest::addColumn<QString>("dateJour");
    QTest::addColumn<QString>("nomSelected");
    QTest::addColumn<QString>("idSelected");
    QTest::addColumn<QString>("expected");
    // Visible: Sunday 10 to Saturday 16 March.
    QTest::newRow("the groomer shown") << "Émilie" << "2024-03-13" << "Émilie" << "11" << "keep 2024-03-13 13:30";
    QTest::newRow("another groomer inside the week") << "Chloé" << "2024-03-13" << "Émilie" << "11"
                                                     << "switch Chloé 13 2024-03-13 13:30";
    QTest::newRow("another groomer later") << "Chloé" << "2024-03-28" << "Émilie" << "11"
                                           << "select Chloé 13 2024-03-28 13:30";
    QTest::newRow("under Tous nobody switches") << "Chloé" << "2024-03-13" << "Tous" << "1001"
                                                << "keep 2024-03-13 13:30";
    QTest::newRow("a groomer not in the list") << "Inconnu" << "2024-03-13" << "Émilie" << "11"
                                               << "keep 2024-03-13 13:30";
    // A dateJour that does not parse as a date makes the choice invalid, whatever the groomer.
    QTest::newRow("a date that does not read") << "Chloé" << "13 mars" << "Émilie" << "11" << "invalid";
}

void TestBookingRules::choosingASlot()
{
    QFETCH(QString, prenomToiletteur);
    QFETCH(QString, dateJour);
    QFETCH(QString, nomSelected);
    QFETCH(QString, idSelected);
    QFETCH(QString, expected);
    CaseHoraire slot;
    slot.prenomToiletteur = prenomToiletteur;
    slot.dateJour = dateJour;
    slot.hreDebut = u"13.5"_s;
    // The names and ids lists are parallel, and the visible week runs from the 10th to the 16th,
    // which decides between switch and select.
    const DispoChoice c =
        dispoChoice(slot, nomSelected, idSelected, QDateTime(QDate(2024, 3, 10), QTime(0, 0)),
                    QDateTime(QDate(2024, 3, 16), QTime(0, 0)), {u"Émilie"_s, u"Mathieu"_s, u"Chloé"_s, u"Tous"_s},
                    {u"11"_s, u"12"_s, u"13"_s, u"1001"_s});
    // Encodes the choice as one string, giving the kind, then for switch and select the name and
    // id, then the slot time from the day plus hreDebut 13.5.
    QString got = u"invalid"_s;
    if (c.valid) {
        const QString when = c.when.toString(u"yyyy-MM-dd HH:mm"_s);
        got = c.groomer == DispoChoice::Groomer::Keep ? u"keep "_s + when
              : (c.groomer == DispoChoice::Groomer::Switch ? u"switch "_s : u"select "_s) + c.nomToiletteur + u' '
                    + c.idToiletteur + u' ' + when;
    }
    QCOMPARE(got, expected);
}

BRINDEL_TEST_MAIN(TestBookingRules)
#include "tst_bookingrules.moc"
