/*
 * Checks the calendar's tap rules without any widget: decideTap turns a tap, described by
 * CalendarTapDetails, and a TapContext into a TapDecision. Each data row names a sequence of taps
 * built by tapNamed from fixed entries on Friday 15 March 2024. taps() plays them in order and
 * feeds every decision back through remember(), so each tap sees the memory, view and load start
 * the main screen would keep. Only the last decision is compared, rendered by describe() as a
 * string whose parts always come in the same order. weekdayText checks the weekday-and-time label
 * the toasts show.
 */
#include "mainscreen/calendar/taprules.h"

#include "support/testenv.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Lets CalendarView travel through addColumn and QFETCH as a test data column.
Q_DECLARE_METATYPE(CalendarView)

namespace {

// A fixed now, so the weekday toasts and the 45-day bounds in the expected strings do not depend
// on when the test runs.
const QDateTime kNow(QDate(2024, 3, 15), QTime(8, 0)); // a Friday

// Builds an entry on 15 March 2024 from 9:30 to 10:45. The record's hours are decimal, 9.5 and
// 10.75, and the displayed span adds the same 75 minutes to its start. Client and animal ids
// derive from the entry id: 608 gives a-608 and c-608, which the reminder row expects in its
// AnimalPage output.
CalendarCaseHorairePtr entry(const QString &id, const QString &typeCase, const QString &note = QString())
{
    auto record = std::make_shared<CaseHoraire>();
    record->idCaseHoraire = id;
    record->typeCase = typeCase;
    record->idAnimal = u"a-"_s + id;
    record->idClient = u"c-"_s + id;
    record->dateJour = u"2024-03-15"_s;
    record->hreDebut = u"9.5"_s;
    record->hreFin = u"10.75"_s;
    record->noteRDV = note;
    const QDateTime from(QDate(2024, 3, 15), QTime(9, 30));
    // Groups list their members' ids, each followed by ";".
    const QString entryId = typeCase.startsWith(u"-200"_s) || typeCase == u"-1000"_s ? id + u";b;"_s : id;
    // The displayed entry carries the grouped id while the record keeps the bare one, so a group
    // tap lists "601;b;" rather than "601".
    return std::make_shared<CalendarCaseHoraire>(u"sujet"_s, from, from.addSecs(75 * 60), QColor(Qt::blue),
                                                 false, entryId, typeCase, record);
}

// The taps a row plays, by name.
CalendarTapDetails tapNamed(const QString &name)
{
    CalendarTapDetails d;
    const QDate day(2024, 3, 15);
    // Built on the first call only, so every tap of a row hands decideTap the same pointer it may
    // have remembered from an earlier tap. "dispo" has an empty id, which the free-slot rows rely
    // on.
    static const QHash<QString, CalendarCaseHorairePtr> entries{
        {u"A"_s, entry(u"501"_s, u"1"_s)},
        {u"B"_s, entry(u"502"_s, u"1"_s)},
        {u"annul"_s, entry(u"601"_s, u"-1000"_s)},
        {u"groupe"_s, entry(u"602"_s, u"-2000"_s)},
        {u"groupeClient"_s, entry(u"603"_s, u"-2001"_s)},
        {u"note"_s, entry(u"604"_s, u"-99"_s, u"  Vétérinaire  "_s)},
        {u"pause"_s, entry(u"605"_s, u"-3"_s)},
        {u"pauseNote"_s, entry(u"606"_s, u"-3"_s, u"Formation"_s)},
        {u"dispo"_s, entry(u""_s, u"-100"_s)},
        {u"zero"_s, entry(u"607"_s, u"0"_s)},
        {u"rappel"_s, entry(u"608"_s, u"-98"_s)},
    };
    // Entry taps land at the entry's own start, 9:30. A name matching no branch returns target
    // None, which taps() rejects, so a misspelt tap fails the row.
    if (entries.contains(name)) {
        d.target = CalendarTarget::Entry;
        d.entries = {entries.value(name)};
        d.dateTime = QDateTime(day, QTime(9, 30));
    } else if (name == u"cell") {
        d.target = CalendarTarget::TimeCell;
        d.dateTime = QDateTime(day, QTime(14, 15));
    } else if (name == u"cellAutre") {
        d.target = CalendarTarget::TimeCell;
        d.dateTime = QDateTime(day, QTime(15, 0));
    } else if (name == u"ancienne") {
        // 1 December 2023 lies before the context's load start of 10 March 2024, which is what the
        // past-date rows exercise.
        d.target = CalendarTarget::TimeCell;
        d.dateTime = QDateTime(QDate(2023, 12, 1), QTime(10, 0));
    } else if (name == u"entete") {
        // Headers and month cells are tapped at midnight, so their toasts read "vendredi 00:00".
        d.target = CalendarTarget::DayHeader;
        d.dateTime = QDateTime(day, QTime(0, 0));
    } else if (name == u"mois") {
        d.target = CalendarTarget::MonthCell;
        d.dateTime = QDateTime(day, QTime(0, 0));
    }
    return d;
}

// Minute precision, the form used for open dates and view dates in the expected strings.
QString at(const QDateTime &t) { return t.toString(u"yyyy-MM-dd HH:mm"_s); }

// Parts are joined by "; " in a fixed order: open, list, bar, close bar, phone toast, weekday
// toast, view, past; "nothing" when none applies. Each name table is indexed by its enum's integer
// value, so it must follow that enum's order. The tables with an empty first slot never print it,
// because their None value is checked before the lookup.
QString describe(const TapDecision &d)
{
    QStringList parts;
    static const char *pages[] = {"", "CaseHorairePage", "CaseNaPage", "AnimalPage"};
    if (d.open != TapOpen::None) {
        QString open = u"open "_s + QLatin1String(pages[int(d.open)]) + u' ' + d.id;
        // The animal page is followed by the client id instead of a date, as in "open AnimalPage
        // a-608 c-608".
        if (d.open == TapOpen::AnimalPage)
            open += u' ' + d.idClient;
        else
            open += u' ' + at(d.date);
        // Only the appointment page says which lists it uses: "pension" for Boarding,
        // "toiletteurs" for any other value.
        if (d.open == TapOpen::CaseHorairePage)
            open += d.lists == TapLists::Boarding ? u" pension"_s : u" toiletteurs"_s;
        parts << open;
    }
    // A zero listMode means no list. Example output: "list 888 601;b; 2024-03-15".
    if (d.listMode)
        parts << u"list %1 %2 %3"_s.arg(d.listMode).arg(d.listIds, d.listDate);
    static const char *bars[] = {"", "note", "bloc", "rdv"};
    if (d.bar != TapBar::None)
        parts << u"bar "_s + QLatin1String(bars[int(d.bar)]);
    if (d.dismissInfoBar)
        parts << u"close bar"_s;
    if (!d.phoneToast.isEmpty())
        parts << u"phone toast"_s;
    if (!d.weekdayToast.isEmpty())
        parts << u"toast "_s + d.weekdayToast;
    if (d.newView) {
        static const char *views[] = {"day", "week", "workWeek", "month", "timeline"};
        // " selected" marks a view date that also becomes the selected date, as in the month cell
        // tapped twice.
        parts << u"view %1 %2%3"_s.arg(QLatin1String(views[int(*d.newView)]), at(d.viewDate),
                                      d.selectViewDate ? u" selected"_s : QString());
    }
    static const char *past[] = {"", "refuse", "load back to", "bound"};
    if (d.pastDate != PastDate::None) {
        QString p = u"past "_s + QLatin1String(past[int(d.pastDate)]);
        // A refusal carries no date; loading back and moving the bound print the new load start.
        if (d.pastDate != PastDate::Refuse)
            p += u' ' + d.newDateDebutCharge.toString(u"yyyy-MM-dd"_s);
        parts << p;
    }
    return parts.isEmpty() ? u"nothing"_s : parts.join(u"; "_s);
}

// What the main screen keeps of a decision.
void remember(TapContext &c, const TapDecision &d, const CalendarTapDetails &details, const QString &groomer)
{
    // Mirrors the main screen's tap memory. Remember stores the tap's time and groomer, Forget
    // clears both, ForgetDateTime clears only the time, and Keep leaves both as they were.
    switch (d.tap) {
    case TapMemory::Remember:
        c.lastTapDateTime = details.dateTime;
        c.lastTapIdToiletteur = groomer;
        break;
    case TapMemory::Forget:
        c.lastTapDateTime.reset();
        c.lastTapIdToiletteur.clear();
        break;
    case TapMemory::ForgetDateTime:
        c.lastTapDateTime.reset();
        break;
    case TapMemory::Keep:
        break;
    }
    // The remembered entry changes only on Remember or Forget; any other value leaves it.
    if (d.entry == TapMemory::Remember)
        c.lastEntry = d.selectedEntry;
    else if (d.entry == TapMemory::Forget)
        c.lastEntry = CalendarCaseHoraire::empty();
    if (d.newView)
        c.view = *d.newView;
    // Later taps in the row are judged against this load start; a refusal leaves it unchanged.
    if (d.pastDate == PastDate::LoadBack || d.pastDate == PastDate::MoveBound)
        c.dateDebutCharge = d.newDateDebutCharge;
}

} // namespace

// Data-driven tests of decideTap and of the weekday label. No window is created.
class TestTapRules : public QObject
{
    Q_OBJECT

private slots:
    void taps_data();
    void taps();
    void weekdayText();
};

void TestTapRules::taps_data()
{
    QTest::addColumn<QString>("taps");  // played in order, "/" between them
    QTest::addColumn<int>("bottomIndex");
    QTest::addColumn<int>("moreIndex");
    QTest::addColumn<QString>("typeCompte");
    QTest::addColumn<CalendarView>("view");
    QTest::addColumn<bool>("phone");
    QTest::addColumn<QString>("expected"); // of the last tap

    const auto week = CalendarView::Week;
    QTest::newRow("first tap on an appointment informs") << "A" << 0 << 0 << "admin" << week << false << "bar rdv";
    QTest::newRow("same appointment twice opens it")
        << "A/A" << 0 << 0 << "admin" << week << false
        << "open CaseHorairePage 501 2024-03-15 09:30 toiletteurs";
    QTest::newRow("in boarding, with the boarding lists")
        << "A/A" << 4 << 0 << "admin" << CalendarView::TimelineDay << false
        << "open CaseHorairePage 501 2024-03-15 09:30 pension";
    // The tap on B replaces the remembered entry, so the final A counts as a first tap.
    QTest::newRow("A, then another, then A is a first tap") << "A/B/A" << 0 << 0 << "admin" << week << false
                                                            << "bar rdv";
    // The empty cell between them keeps the remembered entry, so the second A still opens it.
    QTest::newRow("A, an empty cell, A opens A")
        << "A/cell/A" << 0 << 0 << "admin" << week << false
        << "open CaseHorairePage 501 2024-03-15 09:30 toiletteurs";
    // Opening forgets the entry, so the third A only informs.
    QTest::newRow("after it opened, a tap is a first tap again") << "A/A/A" << 0 << 0 << "admin" << week << false
                                                                  << "bar rdv";
    QTest::newRow("cancellations list at the first tap")
        << "annul" << 0 << 0 << "admin" << week << false << "list 888 601;b; 2024-03-15; close bar";
    QTest::newRow("cancellations list at the second tap too")
        << "annul/annul" << 0 << 0 << "admin" << week << false << "list 888 601;b; 2024-03-15; close bar";
    QTest::newRow("a group lists its appointments")
        << "groupe/groupe" << 0 << 0 << "admin" << week << false << "list 777 602;b; 2024-03-15; close bar";
    QTest::newRow("a group of one client too")
        << "groupeClient" << 0 << 0 << "admin" << week << false << "list 777 603;b; 2024-03-15; close bar";
    QTest::newRow("day note informs") << "note" << 0 << 0 << "admin" << week << false << "bar note";
    QTest::newRow("day note twice opens the slot editor")
        << "note/note" << 0 << 0 << "admin" << week << false << "open CaseNaPage 604 2024-03-15 09:30";
    QTest::newRow("a block without a note shows nothing") << "pause" << 0 << 0 << "admin" << week << false
                                                          << "nothing";
    QTest::newRow("a block with a note shows its bar") << "pauseNote" << 0 << 0 << "admin" << week << false
                                                       << "bar bloc";
    QTest::newRow("on a phone a block's note is a toast")
        << "pauseNote" << 0 << 0 << "admin" << week << true << "phone toast";
    QTest::newRow("a block twice opens the slot editor")
        << "pause/pause" << 0 << 0 << "admin" << week << false << "open CaseNaPage 605 2024-03-15 09:30";
    QTest::newRow("kind 0 opens nothing") << "zero/zero" << 0 << 0 << "admin" << week << false << "nothing";
    QTest::newRow("a reminder twice opens the animal")
        << "rappel/rappel" << 5 << 10 << "admin" << CalendarView::Month << false << "open AnimalPage a-608 c-608";
    QTest::newRow("a free slot twice opens a new appointment at its start")
        << "dispo/dispo" << 0 << 0 << "admin" << week << false
        << "open CaseHorairePage 0 2024-03-15 09:30 toiletteurs";
    // Without an id there is nothing to match, so the first tap on a free slot shows nothing.
    QTest::newRow("a free slot without id is no second tap at first") << "dispo" << 0 << 0 << "admin" << week
                                                                      << false << "nothing";
    // The bound 2024-01-30 is 45 days before 15 March 2024: 15 days back to 29 February, then 30
    // more.
    QTest::newRow("empty cell once: toast") << "cell" << 0 << 0 << "admin" << week << false
                                            << "toast vendredi 14:15; past bound 2024-01-30";
    // The second tap on the same cell opens a new appointment with id 0 and moves no bound.
    QTest::newRow("empty cell twice: new appointment")
        << "cell/cell" << 0 << 0 << "admin" << week << false
        << "open CaseHorairePage 0 2024-03-15 14:15 toiletteurs; toast vendredi 14:15";
    QTest::newRow("then a third tap is a first tap")
        << "cell/cell/cell" << 0 << 0 << "admin" << week << false << "toast vendredi 14:15; past bound 2024-01-30";
    QTest::newRow("two different cells: no appointment")
        << "cell/cellAutre" << 0 << 0 << "admin" << week << false << "toast vendredi 15:00; past bound 2024-01-30";
    QTest::newRow("boarding cell twice")
        << "cell/cell" << 4 << 0 << "admin" << CalendarView::TimelineDay << false
        << "open CaseHorairePage 0 2024-03-15 14:15 pension; toast vendredi 14:15";
    // In boarding a third tap opens again, unlike the week-view row above, where it is a first
    // tap.
    QTest::newRow("boarding cell three times opens again")
        << "cell/cell/cell" << 4 << 0 << "admin" << CalendarView::TimelineDay << false
        << "open CaseHorairePage 0 2024-03-15 14:15 pension; toast vendredi 14:15";
    QTest::newRow("month cell once selects") << "mois" << 0 << 0 << "admin" << CalendarView::Month << false
                                             << "toast vendredi 00:00; past bound 2024-01-30";
    QTest::newRow("month cell twice opens the day")
        << "mois/mois" << 0 << 0 << "admin" << CalendarView::Month << false
        << "toast vendredi 00:00; view day 2024-03-15 00:00 selected";
    // A header opens its day at noon, 2024-03-15 12:00, not at the tapped midnight.
    QTest::newRow("day header in the week view: the day")
        << "entete" << 0 << 0 << "admin" << week << false
        << "toast vendredi 00:00; view day 2024-03-15 12:00; past bound 2024-01-30";
    QTest::newRow("day header in the work week: the day")
        << "entete" << 0 << 0 << "admin" << CalendarView::WorkWeek << false
        << "toast vendredi 00:00; view day 2024-03-15 12:00; past bound 2024-01-30";
    QTest::newRow("day header in the day view: back to the work week")
        << "entete" << 0 << 0 << "admin" << CalendarView::Day << false
        << "toast vendredi 00:00; view workWeek 2024-03-15 12:00; past bound 2024-01-30";
    QTest::newRow("a header twice switches twice, never a new appointment")
        << "entete/entete" << 0 << 0 << "admin" << week << false
        << "toast vendredi 00:00; view workWeek 2024-03-15 12:00; past bound 2024-01-30";
    QTest::newRow("section 5: toast only") << "cell/cell" << 5 << 6 << "admin" << week << false
                                           << "toast vendredi 14:15";
    QTest::newRow("after the reminders, toast only in the calendar too")
        << "cell/cell" << 0 << 10 << "admin" << week << false << "toast vendredi 14:15";
    QTest::newRow("after the reminders, a header still switches")
        << "entete" << 0 << 10 << "admin" << week << false << "toast vendredi 00:00; view day 2024-03-15 12:00";
    QTest::newRow("user before the bound: refused")
        << "ancienne" << 0 << 0 << "user" << week << false << "toast vendredi 10:00; past refuse";
    QTest::newRow("single before the bound: refused")
        << "ancienne" << 0 << 0 << "single" << week << false << "toast vendredi 10:00; past refuse";
    // 2023-12-01 minus 45 days: 30 days back to 1 November, 15 more to 17 October 2023.
    QTest::newRow("admin before the bound: loads back 45 days before")
        << "ancienne" << 0 << 0 << "admin" << week << false << "toast vendredi 10:00; past load back to 2023-10-17";
}

void TestTapRules::taps()
{
    QFETCH(QString, taps);
    QFETCH(int, bottomIndex);
    QFETCH(int, moreIndex);
    QFETCH(QString, typeCompte);
    QFETCH(CalendarView, view);
    QFETCH(bool, phone);
    QFETCH(QString, expected);

    TapContext context;
    context.bottomIndex = bottomIndex;
    context.moreIndex = moreIndex;
    context.typeCompte = typeCompte;
    context.view = view;
    context.phoneLayout = phone;
    context.now = kNow;
    // The start of the loaded range; "ancienne" falls before it, while the 15 March taps fall
    // after it.
    context.dateDebutCharge = QDateTime(QDate(2024, 3, 10), QTime(0, 0));
    // Starts with no remembered entry, so the first tap of every row is a first tap.
    context.lastEntry = CalendarCaseHoraire::empty();
    TapDecision last;
    // Each tap is decided against the context left by the taps before it.
    for (const QString &name : taps.split(u'/')) {
        const CalendarTapDetails details = tapNamed(name);
        QVERIFY2(details.target != CalendarTarget::None, qPrintable(name));
        // The same groomer, "12", goes to decideTap and to remember, so a second tap matches the
        // groomer stored by the first.
        last = decideTap(context, details, u"12"_s);
        remember(context, last, details, u"12"_s);
    }
    // Only the last decision is checked; earlier taps matter through the context they leave
    // behind.
    QCOMPARE(describe(last), expected);
}

void TestTapRules::weekdayText()
{
    // Seconds are dropped and the weekday comes out in lowercase French; 17 March 2024 is a
    // Sunday.
    QCOMPARE(weekdayTimeText(QDateTime(QDate(2024, 3, 15), QTime(9, 30, 42))), u"vendredi 09:30"_s);
    QCOMPARE(weekdayTimeText(QDateTime(QDate(2024, 3, 17), QTime(0, 0))), u"dimanche 00:00"_s);
}

BRINDEL_TEST_MAIN(TestTapRules)
#include "tst_taprules.moc"
