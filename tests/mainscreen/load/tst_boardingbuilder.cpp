/*
 * Tests buildBoardingTimeline. It turns shared cells and BoardingSettings into one row per
 * boarding groomer, day-by-day pieces of each stay, the cancelled stays with their count, and the
 * cells it could not place. The tests also cover isAnnulationPension, annulationPensionIds and
 * boardingRowColor. Stays are cut at the salon's opening and closing hours, or at the calendar's
 * day hours when the salon hours are empty. Spans are compared as "day HH:mm - day HH:mm" text.
 */
#include "mainscreen/load/boardingbuilder.h"

#include "support/testenv.h"
#include "cellfixtures.h"

#include <QtTest>

#include <ctime>

using namespace fixtures;
using namespace Qt::StringLiterals;

namespace {

// Text of the 15–17 March stay built from the rdv fixture, expected after its "(k/n) " piece
// prefix.
const QString kStay = u"15 mars 14:00 - 17 mars 14:00\nJulie Roy - Caniche 514-555-1234\n[B]   $60.00 (68.99)"_qs;

BoardingTimeline timeline(const QList<CaseHoraire> &cells, const BoardingSettings &s)
{
    return buildBoardingTimeline(shared(cells), s);
}

// Two boarding groomers, salon hours 08:00–18:00, and calendar hours 7 to 20 that bound the pieces
// only when the salon hours are empty.
BoardingSettings settings()
{
    BoardingSettings s;
    s.listToiletteurPension = {toiletteur(u"7"_qs, u"Annie"_qs), toiletteur(u"9"_qs, u"Benoit"_qs)};
    s.hreOuverture = u"08:00"_qs;
    s.hreFermeture = u"18:00"_qs;
    s.heureDebutJour = 7;
    s.heureFinJour = 20;
    return s;
}

// Only the day of the month is shown, so spans are compared within one month; the year-long rows
// end on the same day number.
QString span(const CalendarCaseHorairePtr &e)
{
    return e->from.toString(u"d HH:mm"_qs) + u" - "_qs + e->to.toString(u"d HH:mm"_qs);
}

} // namespace

class TestBoardingBuilder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void annulationPension_data();
    void annulationPension();
    void annulationPensionIds();
    void rows();
    void stayOverSeveralDays();
    void stayWithoutSalonHours();
    void stayToMidnight();
    void blocks();
    void cancelledStays();
    void badCellLeftOut();
    void hostileHours_data();
    void hostileHours();
};

void TestBoardingBuilder::initTestCase()
{
    // A fixed POSIX TZ string and tzset give every machine the same local-time arithmetic,
    // including daylight-saving changes.
    qputenv("TZ", "EST5EDT,M3.2.0,M11.1.0");
    tzset();
}

// Four groomers give four rows in list order, each with its colour; boardingRowColor(4) is the
// fifth colour. No cells gives no pieces and no cancellations.
void TestBoardingBuilder::rows()
{
    BoardingSettings s = settings();
    s.listToiletteurPension << toiletteur(u"11"_qs, u"Chloé"_qs) << toiletteur(u"12"_qs, u"Denis"_qs);
    const BoardingTimeline t = timeline({}, s);
    QCOMPARE(t.listNomResourcePension,
             (QStringList{u"Annie"_qs, u"Benoit"_qs, u"Chloé"_qs, u"Denis"_qs}));
    QCOMPARE(t.listResourcePension.size(), 4);
    const QStringList colours = {u"#235f21"_qs, u"#2d8484"_qs, u"#37a9e7"_qs, u"#41ce4b"_qs};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(t.listResourcePension[i].color.name(), colours[i]);
        QCOMPARE(t.listResourcePension[i].displayName, t.listNomResourcePension[i]);
    }
    QCOMPARE(t.listResourcePension[2].id, u"11"_qs);
    QCOMPARE(boardingRowColor(4).name(), u"#4bf3ae"_qs);
    QVERIFY(t.listCaseHorairePension.isEmpty());
    QCOMPARE(t.nbAnnulationPension, 0);
}

// hreFin 62 counts from midnight on the 15th: 62 = 48 + 14, so the stay ends on the 17th at 14:00.
// The first piece ends at the 18:00 closing, the middle one runs 08:00–18:00 and the last runs
// 08:00–14:00. Each piece carries "(k/3)", groomer id 7 and the cell's colour.
void TestBoardingBuilder::stayOverSeveralDays()
{
    const BoardingTimeline t =
        timeline({rdv(u"50"_qs, u"2024-03-15"_qs, u"14"_qs, u"62"_qs)}, settings());
    QCOMPARE(t.listCaseHorairePension.size(), 3);
    const QStringList spans = {u"15 14:00 - 15 18:00"_qs, u"16 08:00 - 16 18:00"_qs,
                               u"17 08:00 - 17 14:00"_qs};
    for (int k = 0; k < 3; ++k) {
        const auto &e = t.listCaseHorairePension[k];
        QCOMPARE(span(e), spans[k]);
        QCOMPARE(e->subject(), u"(%1/3) "_qs.arg(k + 1) + kStay);
        QCOMPARE(e->resourceIds ? *e->resourceIds : QStringList(), QStringList{u"7"_qs});
        QCOMPARE(e->idCaseHoraire, u"50"_qs);
        QCOMPARE(e->background, QColor(u"#3366FF"_qs));
        QVERIFY(!e->isAllDay);
    }
    QVERIFY(!t.failed());
}

// With both salon hours cleared, the pieces run from 7:00 to 20:00, the calendar's heureDebutJour
// and heureFinJour.
void TestBoardingBuilder::stayWithoutSalonHours()
{
    // The salon's hours not set yet: the calendar's hours bound the days.
    BoardingSettings s = settings();
    s.hreOuverture.clear();
    s.hreFermeture.clear();
    const BoardingTimeline t =
        timeline({rdv(u"50"_qs, u"2024-03-15"_qs, u"14"_qs, u"62"_qs)}, s);
    QCOMPARE(t.listCaseHorairePension.size(), 3);
    QCOMPARE(span(t.listCaseHorairePension[0]), u"15 14:00 - 15 20:00"_qs);
    QCOMPARE(span(t.listCaseHorairePension[1]), u"16 07:00 - 16 20:00"_qs);
    QCOMPARE(span(t.listCaseHorairePension[2]), u"17 07:00 - 17 14:00"_qs);
    QVERIFY(!t.failed());
}

// An end of 24 is midnight of the next day and still makes one piece, with no "(1/1)" prefix.
void TestBoardingBuilder::stayToMidnight()
{
    const BoardingTimeline t =
        timeline({rdv(u"50"_qs, u"2024-03-15"_qs, u"14"_qs, u"24"_qs)}, settings());
    QCOMPARE(t.listCaseHorairePension.size(), 1);
    QCOMPARE(t.listCaseHorairePension[0]->to, at("2024-03-16T00:00:00"));
    QVERIFY(!t.listCaseHorairePension[0]->subject().startsWith(u"("_qs));
}

// The "-1" block from 0 to 8 starts at the day's first hour 7:00 and reads "Ouvert - 08:00". The
// "-2" block from 18 to 24 ends at 20:00. The "-99" note and the cancelled block are left off, so
// only ids 62, 63 and 64 are drawn.
void TestBoardingBuilder::blocks()
{
    CaseHoraire note = cell(u"-99"_qs, u"60"_qs, u"2024-03-15"_qs, u"0"_qs, u"24"_qs);
    CaseHoraire annule = cell(u"-5"_qs, u"61"_qs, u"2024-03-15"_qs, u"12"_qs, u"13"_qs);
    annule.idStatut = u"99"_qs;
    const BoardingTimeline t = timeline(
        {cell(u"-1"_qs, u"62"_qs, u"2024-03-15"_qs, u"0"_qs, u"8"_qs),
         cell(u"-2"_qs, u"63"_qs, u"2024-03-15"_qs, u"18"_qs, u"24"_qs), note, annule,
         cell(u"-5"_qs, u"64"_qs, u"2024-03-15"_qs, u"12"_qs, u"13"_qs)},
        settings());
    QCOMPARE(t.listCaseHorairePension.size(), 3);
    QCOMPARE(span(t.listCaseHorairePension[0]), u"15 07:00 - 15 08:00"_qs);
    QCOMPARE(t.listCaseHorairePension[0]->subject(), u"Ouvert - 08:00\n"_qs);
    QCOMPARE(span(t.listCaseHorairePension[1]), u"15 18:00 - 15 20:00"_qs);
    QCOMPARE(span(t.listCaseHorairePension[2]), u"15 12:00 - 15 13:00"_qs);
    QCOMPARE(t.listCaseHorairePension[2]->idCaseHoraire, u"64"_qs);
}

// Cancelled stays (status 99) are not drawn but are counted and kept in input order for the
// "Annulation" button.
void TestBoardingBuilder::cancelledStays()
{
    CaseHoraire a = rdv(u"70"_qs, u"2024-03-15"_qs, u"14"_qs, u"62"_qs);
    a.idStatut = u"99"_qs;
    CaseHoraire b = rdv(u"71"_qs, u"2024-03-16"_qs, u"9"_qs, u"10"_qs);
    b.idStatut = u"99"_qs;
    const BoardingTimeline t = timeline(
        {a, rdv(u"72"_qs, u"2024-03-15"_qs, u"9"_qs, u"10"_qs), b}, settings());
    QCOMPARE(t.listCaseHorairePension.size(), 1);
    QCOMPARE(t.nbAnnulationPension, 2);
    QCOMPARE(t.listAnnulationPension.size(), 2);
    QCOMPARE(orEmpty(t.listAnnulationPension[1].idCaseHoraire), u"71"_qs);
    // What the "Annulation" button then asks for.
    QCOMPARE(::annulationPensionIds(t.listAnnulationPension, t.nbAnnulationPension), u"70,71,-999"_qs);

    // The next load counts from 0 again.
    QCOMPARE(timeline({}, settings()).nbAnnulationPension, 0);
}

// An unreadable colour and an unreadable date each give a failure. The good stay is still drawn,
// and failed() reports the load.
void TestBoardingBuilder::badCellLeftOut()
{
    CaseHoraire bad = rdv(u"80"_qs, u"2024-03-15"_qs, u"9"_qs, u"10"_qs);
    bad.couleur = u"bleu"_qs;
    CaseHoraire badDate = rdv(u"81"_qs, u"demain"_qs, u"9"_qs, u"10"_qs);
    const BoardingTimeline t = timeline(
        {bad, badDate, rdv(u"82"_qs, u"2024-03-15"_qs, u"11"_qs, u"12"_qs)}, settings());
    QCOMPARE(t.listCaseHorairePension.size(), 1);
    QCOMPARE(t.listCaseHorairePension[0]->idCaseHoraire, u"82"_qs);
    QCOMPARE(t.failures.size(), 2);
    QVERIFY(t.failed());
}

// Only an appointment (type "1") with status 99 counts as a cancelled stay; a block with the same
// status does not.
void TestBoardingBuilder::annulationPension_data()
{
    QTest::addColumn<QString>("typeCase");
    QTest::addColumn<QString>("idStatut");
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("cancelled appointment") << u"1"_s << u"99"_s << true;
    QTest::newRow("confirmed appointment") << u"1"_s << u"3"_s << false;
    QTest::newRow("cancelled block") << u"-3"_s << u"99"_s << false;
}

void TestBoardingBuilder::annulationPension()
{
    QFETCH(QString, typeCase);
    QFETCH(QString, idStatut);
    QFETCH(bool, cancelled);
    CaseHoraire cell;
    cell.typeCase = typeCase;
    cell.idStatut = idStatut;
    QCOMPARE(isAnnulationPension(cell), cancelled);
}

// annulationPensionIds joins the first n ids with commas and always ends with -999. An n beyond
// the list stops at its end, e.g. n = 4 on three ids gives "5,9,14,-999"; an empty list gives
// "-999" alone.
void TestBoardingBuilder::annulationPensionIds()
{
    QList<CaseHoraire> list;
    QCOMPARE(::annulationPensionIds(list, 0), u"-999"_s);
    for (const QString &id : {u"5"_s, u"9"_s, u"14"_s}) {
        CaseHoraire cell;
        cell.idCaseHoraire = id;
        list.append(cell);
    }
    QCOMPARE(::annulationPensionIds(list, 2), u"5,9,-999"_s);
    QCOMPARE(::annulationPensionIds(list, 3), u"5,9,14,-999"_s);
    QCOMPARE(::annulationPensionIds(list, 4), u"5,9,14,-999"_s);
    list.clear();
    QCOMPARE(::annulationPensionIds(list, 3), u"-999"_s);
}

void TestBoardingBuilder::hostileHours_data()
{
    // pieces is the expected piece count, lastSpan the span of the last piece and failures the
    // expected number of failures recorded for the stay.
    QTest::addColumn<QString>("hreFin");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<QString>("lastSpan");
    QTest::addColumn<int>("failures");

    // 15 March 2024 plus 365 days is 15 March 2025.
    QTest::newRow("a year to the hour: 366 pieces") << "8783" << 366 << "15 08:00 - 15 23:00" << 0;
    // Ends beyond a year are cut to 366 pieces whose last one stops at the 18:00 closing, and two
    // failures are expected.
    QTest::newRow("16000000: cut to 366") << "16000000" << 366 << "15 08:00 - 15 18:00" << 2;
    QTest::newRow("1e7: cut to 366") << "1e7" << 366 << "15 08:00 - 15 18:00" << 2;
    // An end that gives no usable time (1e300, NaN) draws nothing; an end far before the start is
    // kept as one piece ending at midnight, with a failure.
    QTest::newRow("1e300: no text, left out") << "1e300" << 0 << "" << 1;
    QTest::newRow("NaN: left out") << "NaN" << 0 << "" << 1;
    QTest::newRow("-1e9: brought to midnight") << "-1e9" << 1 << "15 14:00 - 15 00:00" << 1;
}

// Absurd hours cost a bounded amount of work: at most a year of pieces, or
// the stay left out; the refresh button tells.
void TestBoardingBuilder::hostileHours()
{
    QFETCH(QString, hreFin);
    QFETCH(int, pieces);
    QFETCH(QString, lastSpan);
    QFETCH(int, failures);

    const BoardingTimeline t =
        timeline({rdv(u"50"_qs, u"2024-03-15"_qs, u"14"_qs, hreFin)}, settings());
    // Stays cut to a year are still drawn, so a long stay's last piece reads "(366/366)" and every
    // failure names the stay's id 50.
    QCOMPARE(t.listCaseHorairePension.size(), pieces);
    if (pieces > 0)
        QCOMPARE(span(t.listCaseHorairePension.last()), lastSpan);
    if (pieces > 1)
        QVERIFY(t.listCaseHorairePension.last()->subject().startsWith(u"(366/366) "_qs));
    QCOMPARE(t.failures.size(), failures);
    for (const CellFailure &f : t.failures)
        QCOMPARE(f.idCaseHoraire, u"50"_qs);
}

// The test executable runs this class; the moc include supplies the meta code of the Q_OBJECT
// class declared in this .cpp.
BRINDEL_TEST_MAIN(TestBoardingBuilder)
#include "tst_boardingbuilder.moc"
