/*
 * Feeds the demo service's calendar answers through the app's own reply reader and its entry and
 * boarding builders. rows wraps each answer as a successful WebReply carrying the answer's status
 * and body, and returns no rows if it can't be read. The week test then builds grouped week
 * columns from a settings object. The boarding tests build a timeline and check how stays spread
 * over days and date ranges.
 */
#include "mainscreen/load/boardingbuilder.h"
#include "mainscreen/load/calendarentrybuilder.h"
#include "mainscreen/load/calendarload.h"
#include "demoservice.h"
#include "support/entrylists.h"
#include "support/testenv.h"

#include <QtTest>

namespace {

const QDate kWednesday(2024, 3, 13);

// An unreadable reply gives an empty list, so the count checks in the tests also catch read
// failures.
QList<CaseHorairePtr> rows(const DemoService &demo, const QString &endpoint,
                           const DemoService::Fields &fields)
{
    const HttpAnswer answer = demo.answer(endpoint, fields);
    const CalendarReply read =
        readCalendarReply(WebReply{true, answer.status, QString::fromUtf8(answer.body), {}});
    return read.rows.value_or(QList<CaseHorairePtr>());
}

QList<StatutInfo> statuts()
{
    QList<StatutInfo> list;
    // One StatutInfo for each of these ids, all with the same colour, so the builder finds a
    // status for every id in this list.
    for (const char *id : {"1", "2", "3", "5", "7", "8", "101", "102"}) {
        StatutInfo s;
        s.idStatut = QString::fromLatin1(id);
        s.couleur = u"#446688"_qs;
        list << s;
    }
    return list;
}

} // namespace

class TestDemoCalendar : public QObject
{
    Q_OBJECT

private slots:
    void weekUnderTous();
    void oneGroomerOnly();
    void reminders();
    void boarding();
    void boardingStayIsSeenOnEachOfItsDays();
};

void TestDemoCalendar::weekUnderTous()
{
    const DemoService demo(DemoSalon::sample(kWednesday));
    const QList<CaseHorairePtr> cells =
        rows(demo, u"getCaseHoraireByToiletteurV14.php"_qs,
             {{u"license"_qs, u"K"_qs}, {u"idToiletteur"_qs, u"1001"_qs},
              {u"dateDebut"_qs, u"2024-03-10"_qs}, {u"dateFin"_qs, u"2024-03-16"_qs}});
    // The week for "1001", meaning all groomers, is expected to hold more than 50 cells.
    QVERIFY(cells.size() > 50);

    EntryBuildSettings s;
    s.view = CalendarView::Week;
    // Settings for "Tous": every groomer's first name plus "Tous" itself, days from 7 to 18, and
    // appointments grouped in the week view.
    s.nomToiletteurSelected = u"Tous"_qs;
    s.heureDebutJour = 7;
    s.heureFinJour = 18;
    s.groupRdvWeek = true;
    for (const ToiletteurInfo &t : demo.salon().groomers)
        s.listNomToiletteur << orEmpty(t.prenomToiletteur);
    s.listNomToiletteur << u"Tous"_qs;
    s.listStatut = statuts();
    const CalendarEntries built = fillCalendarFromListCaseHoraire(cells, s);

    // value(0) gives a default failure when there is none, so the message is empty on success.
    QVERIFY2(!built.failed(), qPrintable(built.failures.value(0).reason));
    // Three columns are expected. Each must hold at least ten appointments (type "1"), a day note
    // ("-99") and a "-3" entry.
    QCOMPARE(built.columns.size(), 3);
    for (const auto &column : built.columns) {
        const QStringList k = entryKinds(column);
        QVERIFY(k.count(u"1"_qs) >= 10);
        QVERIFY(k.contains(u"-99"_qs));
        QVERIFY(k.contains(u"-3"_qs));
    }
    QVERIFY(entryKinds(built.columns[0]).contains(u"-2001"_qs));
    // The second column is expected to end with a "-1000" entry.
    QCOMPARE(entryKinds(built.columns[1]).last(), u"-1000"_qs);
    // With grouped week columns, nothing is expected in the single list.
    QVERIFY(built.single.isEmpty());
}

void TestDemoCalendar::oneGroomerOnly()
{
    const DemoService demo(DemoSalon::sample(kWednesday));
    const QList<CaseHorairePtr> cells =
        rows(demo, u"getCaseHoraireByToiletteurV14.php"_qs,
             {{u"license"_qs, u"K"_qs}, {u"idToiletteur"_qs, u"12"_qs},
              {u"dateDebut"_qs, u"2024-03-13"_qs}, {u"dateFin"_qs, u"2024-03-13"_qs}});
    QVERIFY(!cells.isEmpty());
    int notes = 0;
    // Every row must be on the asked day. Only the day note is exempt from the groomer check, and
    // exactly one note is expected.
    for (const CaseHorairePtr &c : cells) {
        QCOMPARE(c->dateJour, u"2024-03-13"_qs);
        // The day note is the salon's, whoever wrote it.
        if (c->typeCase == u"-99"_qs)
            ++notes;
        else
            QCOMPARE(c->idToiletteur, u"12"_qs);
    }
    QCOMPARE(notes, 1);
}

void TestDemoCalendar::reminders()
{
    const DemoService demo(DemoSalon::sample(kWednesday));
    const QList<CaseHorairePtr> cells = rows(demo, u"getRappel.php"_qs, {{u"license"_qs, u"K"_qs}});
    // Two reminders are expected, the first of type "-98".
    QCOMPARE(cells.size(), 2);
    QCOMPARE(cells[0]->typeCase, u"-98"_qs);
}

void TestDemoCalendar::boarding()
{
    const DemoService demo(DemoSalon::sample(kWednesday));
    const QList<CaseHorairePtr> cells =
        rows(demo, u"getCaseHorairePension_V1.php"_qs,
             {{u"license"_qs, u"K"_qs}, {u"dateDebut"_qs, u"2024-03-10"_qs},
              {u"dateFin"_qs, u"2024-03-16"_qs}});
    // Pension resources come from the salon's pension groomers, open from 08:00 to 18:00.
    BoardingSettings s;
    s.listToiletteurPension = demo.salon().pensionGroomers;
    s.hreOuverture = u"08:00"_qs;
    s.hreFermeture = u"18:00"_qs;
    const BoardingTimeline t = buildBoardingTimeline(cells, s);
    QVERIFY(!t.failed());
    QCOMPARE(t.listResourcePension.size(), 2);
    // The three-piece stay's first piece is expected to be labelled "(1/3) ", and one pension
    // cancellation is counted.
    QCOMPARE(t.listCaseHorairePension.size(), 4); // a stay in three pieces and one within a day
    QVERIFY(t.listCaseHorairePension[0]->subject().startsWith(u"(1/3) "_qs));
    QCOMPARE(t.nbAnnulationPension, 1);
}

void TestDemoCalendar::boardingStayIsSeenOnEachOfItsDays()
{
    const DemoService demo(DemoSalon::sample(kWednesday));
    // The three-day stay began the day before; the one-day stay is tomorrow.
    const QList<CaseHorairePtr> today =
        rows(demo, u"getCaseHorairePension_V1.php"_qs,
             {{u"license"_qs, u"K"_qs}, {u"dateDebut"_qs, u"2024-03-13"_qs},
              {u"dateFin"_qs, u"2024-03-13"_qs}});
    // Asking only for the 13th returns the stay dated the 12th. The range therefore matches stays
    // that cover the day, not only those starting in it.
    QCOMPARE(today.size(), 1);
    QCOMPARE(today[0]->dateJour, u"2024-03-12"_qs);
    const QList<CaseHorairePtr> after =
        rows(demo, u"getCaseHorairePension_V1.php"_qs,
             {{u"license"_qs, u"K"_qs}, {u"dateDebut"_qs, u"2024-03-15"_qs},
              {u"dateFin"_qs, u"2024-03-15"_qs}});
    // The 15th is after both stays, so nothing is returned.
    QVERIFY(after.isEmpty());
}

BRINDEL_TEST_MAIN(TestDemoCalendar)
#include "tst_democalendar.moc"
