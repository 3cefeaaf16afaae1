/*
 * Tests fillCalendarFromListCaseHoraire, which turns shared cells and EntryBuildSettings into
 * CalendarEntries. It builds a single list for one groomer or per-groomer columns under "Tous",
 * and also records the failures and the last id read. It also tests getInfosFromListCaseHoraire,
 * leftOutTexts and handOverEntries. Settings choose the view, the selected groomer, the day's
 * hours (7.5 to 20), the slot length, the grouping preferences and the statuses. Each test changes
 * one setting or one cell field, then compares spans, ids, subjects and colours.
 */
#include "mainscreen/load/calendarentrybuilder.h"
#include "mainscreen/load/groupbuilder.h"

#include "cellfixtures.h"
#include "support/storedamounts.h"
#include "support/testenv.h"

#include <QtTest>

#include <ctime>

using namespace fixtures;

// These declarations let QTest data columns and QFETCH carry views and whole cells.
Q_DECLARE_METATYPE(CalendarView)
Q_DECLARE_METATYPE(CaseHoraire)

namespace {

// Body texts of the rdv fixture after its time lines: the long one opens with the marked phone and
// client name, the short one with the animal.
const QString kLong = u"\nC514-555-1234 Julie Roy\nRex\n[B]\nCaniche\n60.00$  (68.99$)"_qs;
const QString kShort = u"Rex\n[B]\nCaniche\n60.00$ "_qs;

CalendarEntries build(const QList<CaseHoraire> &cells, const EntryBuildSettings &s)
{
    return fillCalendarFromListCaseHoraire(shared(cells), s);
}

// "Annie" is selected, so cells of other groomers are expected in columns only under "Tous".
// "Tous" is itself in the name list but gets no column: the tests see two columns.
EntryBuildSettings settings(CalendarView view = CalendarView::Day)
{
    EntryBuildSettings s;
    s.view = view;
    s.nomToiletteurSelected = u"Annie"_qs;
    s.heureDebutJour = 7.5;
    s.heureFinJour = 20;
    s.intervalleMinutes = 30;
    s.listNomToiletteur = {u"Annie"_qs, u"Benoit"_qs, u"Tous"_qs};
    s.listStatut = statuts();
    return s;
}

EntryBuildSettings tous(CalendarView view = CalendarView::Day)
{
    EntryBuildSettings s = settings(view);
    s.nomToiletteurSelected = u"Tous"_qs;
    return s;
}

QString span(const CalendarCaseHorairePtr &e)
{
    return e->from.toString(u"d HH:mm"_qs) + u" - "_qs + e->to.toString(u"d HH:mm"_qs);
}

QStringList spans(const QList<CalendarCaseHorairePtr> &entries)
{
    QStringList out;
    for (const auto &e : entries)
        out << span(e);
    return out;
}

QStringList ids(const QList<CalendarCaseHorairePtr> &entries)
{
    QStringList out;
    for (const auto &e : entries)
        out << e->idCaseHoraire;
    return out;
}

// Copies the cell with another groomer; a name absent from listNomToiletteur has no column under
// "Tous".
CaseHoraire ofGroomer(CaseHoraire c, const QString &prenom)
{
    c.prenomToiletteur = prenom;
    return c;
}

} // namespace

class TestCalendarEntryBuilder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void minimumLength_data();
    void minimumLength();
    void appointmentTexts_data();
    void appointmentTexts();
    void storedAmounts_data();
    void storedAmounts();
    void blockTexts_data();
    void blockTexts();
    void groupWithoutStatusesShowsBoth();
    void toMidnight();
    void multiDay_data();
    void multiDay();
    void blocksClamped_data();
    void blocksClamped();
    void blocksClampedToNothing_data();
    void blocksClampedToNothing();
    void dayNote();
    void reminder();
    void hiddenKinds();
    void cancellations();
    void cancellationsPerColumn();
    void grouping();
    void groupGoesToItsOwnEntry();
    void groupsStayInTheirColumn();
    void badCellLeftOut_data();
    void badCellLeftOut();
    void hostileHours_data();
    void hostileHours();
    void leftOutCellsAreTold_data();
    void leftOutCellsAreTold();
    void impossibleHours_data();
    void impossibleHours();
    void groupSizes_data();
    void groupSizes();
    void handOver();
};

void TestCalendarEntryBuilder::initTestCase()
{
    qputenv("TZ", "EST5EDT,M3.2.0,M11.1.0");
    tzset();
}

// Entries shorter than one slot are lengthened to intervalleMinutes: 09:00–09:15 becomes
// 09:00–09:30 with 30-minute slots and stays as is with 15-minute slots.
void TestCalendarEntryBuilder::minimumLength_data()
{
    QTest::addColumn<QString>("typeCase");
    QTest::addColumn<QString>("hreFin");
    QTest::addColumn<int>("intervalle");
    QTest::addColumn<QString>("expected");

    QTest::newRow("15 minutes, 30-minute slots") << "1" << "9.25" << 30 << "15 09:00 - 15 09:30";
    QTest::newRow("15 minutes, 15-minute slots") << "1" << "9.25" << 15 << "15 09:00 - 15 09:15";
    // An appointment that ends before it starts is told instead (impossibleHours).
    QTest::newRow("block ending before its start, 30-minute slots") << "-5" << "8" << 30 << "15 09:00 - 15 09:30";
    QTest::newRow("30 minutes stay") << "1" << "9.5" << 30 << "15 09:00 - 15 09:30";
}

void TestCalendarEntryBuilder::minimumLength()
{
    QFETCH(QString, typeCase);
    QFETCH(QString, hreFin);
    QFETCH(int, intervalle);
    QFETCH(QString, expected);

    EntryBuildSettings s = settings();
    s.intervalleMinutes = intervalle;
    CaseHoraire c = rdv(u"1"_qs, u"2024-03-15"_qs, u"9"_qs, hreFin);
    c.typeCase = typeCase;
    const CalendarEntries built = build({c}, s);
    QCOMPARE(spans(built.single), QStringList{expected});
}

// The text follows the view: the day view is long even when abridged, the week is long unless
// abridged, the abridged work week is short and the month is one line. In section 4 the month
// gives the short text.
void TestCalendarEntryBuilder::appointmentTexts_data()
{
    QTest::addColumn<CalendarView>("view");
    QTest::addColumn<bool>("infoAbrege");
    QTest::addColumn<int>("bottomIndex");
    QTest::addColumn<QString>("subject");

    const QString longText = u"09:00 - 10:30"_qs + kLong;
    const QString shortText = u"09:00\n10:30\n"_qs + kShort;
    const QString line = u"C514-555-1234 [B] Rex Roy"_qs;
    QTest::newRow("day view: long") << CalendarView::Day << true << 0 << longText;
    QTest::newRow("week: long") << CalendarView::Week << false << 0 << longText;
    QTest::newRow("work week, abridged: short") << CalendarView::WorkWeek << true << 0 << shortText;
    QTest::newRow("month: one line") << CalendarView::Month << true << 0 << line;
    QTest::newRow("month in section 4: short or long") << CalendarView::Month << true << 4 << shortText;
}

void TestCalendarEntryBuilder::appointmentTexts()
{
    QFETCH(CalendarView, view);
    QFETCH(bool, infoAbrege);
    QFETCH(int, bottomIndex);
    QFETCH(QString, subject);

    EntryBuildSettings s = settings(view);
    s.infoAbrege = infoAbrege;
    s.bottomIndex = bottomIndex;
    const CalendarEntries built =
        build({rdv(u"1"_qs, u"2024-03-15"_qs, u"9"_qs, u"10.5"_qs)}, s);
    // Section 4 puts appointments into their groomer's column.
    const auto &list = bottomIndex == 4 ? built.columns[0] : built.single;
    QCOMPARE(list.size(), 1);
    // A year of entries holds no text until one is shown.
    QVERIFY(list[0]->rendering() != CalendarCaseHoraire::Rendering::Text);
    QCOMPARE(list[0]->subject(), subject);
    QCOMPARE(list[0]->background, QColor(u"#3366FF"_qs));
    QCOMPARE(list[0]->typeCase, u"1"_qs);
    QCOMPARE(list[0]->idCaseHoraire, u"1"_qs);
    QVERIFY(!list[0]->isAllDay);
}

// Rows come from storedAmountRows, shared with other tests: an amount column and the text expected
// for it, empty when the amount is not shown.
void TestCalendarEntryBuilder::storedAmounts_data()
{
    storedAmountRows();
}

// Both prices of an entry read as every screen reads them: an amount no salon
// uses is left out with its "$" and brackets.
void TestCalendarEntryBuilder::storedAmounts()
{
    QFETCH(QString, amount);
    QFETCH(QString, shown);
    // Three builds: the full day-view text, the abridged work-week text, and one where prixFinal
    // is set back to "60" so only the before-taxes amount comes from the row.
    CaseHoraire r = withPrices(rdv(u"1"_qs, u"2024-03-15"_qs, u"9"_qs, u"10.5"_qs), amount);
    EntryBuildSettings abridged = settings(CalendarView::WorkWeek);
    abridged.infoAbrege = true;
    const CalendarEntries full = build({r}, settings(CalendarView::Day));
    const CalendarEntries brief = build({r}, abridged);
    r.prixFinal = u"60"_qs;
    const CalendarEntries oneKnown = build({r}, settings(CalendarView::Day));
    QCOMPARE(full.single.size(), 1);
    QCOMPARE(brief.single.size(), 1);
    QCOMPARE(oneKnown.single.size(), 1);

    const QString start = u"09:00 - 10:30\nC514-555-1234 Julie Roy\nRex\n[B]\nCaniche\n"_qs;
    const QString beforeTaxes = shown.isEmpty() ? QString() : u"("_qs + shown + u"$)"_qs;
    // With an empty shown text the price part disappears with its "$" and brackets, leaving the
    // text to end after "Caniche\n".
    QCOMPARE(full.single[0]->subject(), start + (shown.isEmpty() ? QString() : shown + u"$  "_qs + beforeTaxes));
    QCOMPARE(brief.single[0]->subject(),
             u"09:00\n10:30\nRex\n[B]\nCaniche\n"_qs + (shown.isEmpty() ? QString() : shown + u"$ "_qs));
    // A known price beside one that is not shown stands alone.
    QCOMPARE(oneKnown.single[0]->subject(),
             start + u"60.00$"_qs + (shown.isEmpty() ? QString() : u"  "_qs + beforeTaxes));
}

void TestCalendarEntryBuilder::blockTexts_data()
{
    QTest::addColumn<CalendarView>("view");
    QTest::addColumn<bool>("infoAbrege");
    QTest::addColumn<QString>("subject");

    // A block's text is its hours, then descFr, then noteRDV: on separate lines, with the hours on
    // one line in long form, or joined by a space in the month.
    QTest::newRow("day view: long") << CalendarView::Day << true << "12:00 - 13:00\nDîner\nsieste";
    QTest::newRow("week: long") << CalendarView::Week << false << "12:00 - 13:00\nDîner\nsieste";
    QTest::newRow("week, abridged: short") << CalendarView::Week << true << "12:00\n13:00\nDîner\nsieste";
    QTest::newRow("month: one line") << CalendarView::Month << false << "Dîner sieste";
}

void TestCalendarEntryBuilder::blockTexts()
{
    QFETCH(CalendarView, view);
    QFETCH(bool, infoAbrege);
    QFETCH(QString, subject);

    CaseHoraire diner = cell(u"-3"_qs, u"8"_qs, u"2024-03-15"_qs, u"12"_qs, u"13"_qs);
    diner.noteRDV = u"sieste"_qs;
    EntryBuildSettings s = settings(view);
    s.infoAbrege = infoAbrege;
    const CalendarEntries built = build({diner}, s);
    QCOMPARE(built.single.size(), 1);
    QVERIFY(built.single[0]->rendering() != CalendarCaseHoraire::Rendering::Text);
    QCOMPARE(built.single[0]->subject(), subject);
    QCOMPARE(built.single[0]->background, QColor(u"#3366FF"_qs));
    QVERIFY(!built.single[0]->isAllDay);
}

void TestCalendarEntryBuilder::groupWithoutStatusesShowsBoth()
{
    // The statuses have not arrived yet: the group cannot be coloured, so
    // both appointments show on their own and the load says something failed.
    EntryBuildSettings on = settings();
    on.groupRdvDay = true;
    on.listStatut.clear();
    const CalendarEntries built = build({rdv(u"12"_qs, u"2024-03-15"_qs, u"9"_qs, u"10"_qs),
                                         rdv(u"15"_qs, u"2024-03-15"_qs, u"9"_qs, u"10.5"_qs)},
                                        on);
    // The failure names id 15, the second appointment of the would-be group, while both still show
    // on their own.
    QCOMPARE(ids(built.single), (QStringList{u"12"_qs, u"15"_qs}));
    QVERIFY(built.failed());
    QCOMPARE(built.failures[0].idCaseHoraire, u"15"_qs);
}

void TestCalendarEntryBuilder::toMidnight()
{
    // An end of 24 lands on next-day midnight as one entry, not split at the day's end.
    const CalendarEntries built = build(
        {rdv(u"1"_qs, u"2024-03-15"_qs, u"22"_qs, u"24"_qs)}, settings());
    QCOMPARE(built.single.size(), 1);
    QCOMPARE(built.single[0]->from, at("2024-03-15T22:00:00"));
    QCOMPARE(built.single[0]->to, at("2024-03-16T00:00:00"));
}

void TestCalendarEntryBuilder::multiDay_data()
{
    QTest::addColumn<QString>("hreFin");
    QTest::addColumn<CalendarView>("view");
    QTest::addColumn<QStringList>("spans");
    QTest::addColumn<QString>("subject");

    // 33.5 hours from midnight on the 10th is 09:30 on the 11th. The first piece runs from 09:00
    // to the day end 20:00, the second from the day start 07:30 to 09:30. Every piece carries the
    // dates of the whole stay.
    QTest::newRow("33.5 hours, day view: two pieces")
        << "33.5" << CalendarView::Day
        << QStringList{u"10 09:00 - 10 20:00"_qs, u"11 07:30 - 11 09:30"_qs}
        << u"10 mars 09:00\n11 mars 09:30\n"_qs + kLong;
    QTest::newRow("33.5 hours, week view")
        << "33.5" << CalendarView::Week
        << QStringList{u"10 09:00 - 10 20:00"_qs, u"11 07:30 - 11 09:30"_qs}
        << u"10 mars 09:00\n11 mars 09:30\n"_qs + kShort;
    // 60 hours is 12:00 on the 12th, so a full middle day 07:30–20:00 is drawn between the first
    // and last pieces.
    QTest::newRow("60 hours: three pieces")
        << "60" << CalendarView::Day
        << QStringList{u"10 09:00 - 10 20:00"_qs, u"11 07:30 - 11 20:00"_qs, u"12 07:30 - 12 12:00"_qs}
        << u"10 mars 09:00\n12 mars 12:00\n"_qs + kLong;
    QTest::newRow("60 hours, month view: one line")
        << "60" << CalendarView::Month
        << QStringList{u"10 09:00 - 10 20:00"_qs, u"11 07:30 - 11 20:00"_qs, u"12 07:30 - 12 12:00"_qs}
        << u"C514-555-1234 [B] Rex Roy"_qs;
}

void TestCalendarEntryBuilder::multiDay()
{
    QFETCH(QString, hreFin);
    QFETCH(CalendarView, view);
    QFETCH(QStringList, spans);
    QFETCH(QString, subject);

    EntryBuildSettings s = settings(view);
    // Both grouping preferences are on, and id 6 starts at the same 09:00, so a grouped piece
    // would show up as a combined id.
    s.groupRdvDay = s.groupRdvWeek = true;
    const CalendarEntries built = build(
        {rdv(u"5"_qs, u"2024-03-10"_qs, u"9"_qs, hreFin),
         rdv(u"6"_qs, u"2024-03-10"_qs, u"9"_qs, u"10"_qs)}, // pieces are never grouped
        s);
    QCOMPARE(::spans(built.single.mid(0, spans.size())), spans);
    for (qsizetype i = 0; i < spans.size(); ++i) {
        QCOMPARE(built.single[i]->subject(), subject);
        QCOMPARE(built.single[i]->idCaseHoraire, u"5"_qs);
        QCOMPARE(built.single[i]->typeCase, u"1"_qs);
    }
    // Exactly one entry follows the pieces: id 6, on its own.
    QCOMPARE(built.single.size(), spans.size() + 1);
    QCOMPARE(built.single.last()->idCaseHoraire, u"6"_qs);
}

void TestCalendarEntryBuilder::blocksClamped_data()
{
    QTest::addColumn<QString>("typeCase");
    QTest::addColumn<QString>("hreDebut");
    QTest::addColumn<QString>("hreFin");
    QTest::addColumn<QString>("expected");

    // Blocks are clamped to the day's hours 7.5 to 20: 6–8 becomes 07:30–08:00 and 19.5–21 becomes
    // 19:30–20:00. A reminder from 7 to 7.25 keeps zero length at 07:30 rather than being
    // lengthened to a slot.
    QTest::newRow("lunch from 6 to 8, first hour 7.5") << "-5" << "6.0" << "8.0" << "15 07:30 - 15 08:00";
    QTest::newRow("closed before opening") << "-1" << "0" << "9" << "15 07:30 - 15 09:00";
    QTest::newRow("closed after closing, last hour 20") << "-2" << "18" << "24" << "15 18:00 - 15 20:00";
    QTest::newRow("free slot") << "-100" << "19.5" << "21" << "15 19:30 - 15 20:00";
    QTest::newRow("reminder") << "-98" << "7" << "7.25" << "15 07:30 - 15 07:30";
    QTest::newRow("inside the hours: as is") << "-5" << "12" << "13" << "15 12:00 - 15 13:00";
}

void TestCalendarEntryBuilder::blocksClamped()
{
    QFETCH(QString, typeCase);
    QFETCH(QString, hreDebut);
    QFETCH(QString, hreFin);
    QFETCH(QString, expected);

    const CalendarEntries built = build(
        {cell(typeCase, u"3"_qs, u"2024-03-15"_qs, hreDebut, hreFin)}, settings());
    QCOMPARE(spans(built.single), QStringList{expected});
    QVERIFY(!built.failed());
}

// The salon opens at 08:00: the block closed before it ends where the
// calendar starts. Clamped, it has nothing left and takes no room: the 08:00
// appointment keeps the whole width, as on the load that did not clamp it.
void TestCalendarEntryBuilder::blocksClampedToNothing_data()
{
    QTest::addColumn<QString>("typeCase");
    QTest::addColumn<QString>("hreDebut");
    QTest::addColumn<QString>("hreFin");
    QTest::addColumn<CalendarView>("view");
    QTest::addColumn<bool>("tous");

    QTest::newRow("opening 00:00-08:00, day view") << "-1" << "0" << "8" << CalendarView::Day << false;
    QTest::newRow("opening 00:00-08:00, week") << "-1" << "0" << "8.0" << CalendarView::Week << false;
    QTest::newRow("opening 00:00-08:00, work week, Tous") << "-1" << "0" << "8" << CalendarView::WorkWeek << true;
    QTest::newRow("a break ending before the day") << "-5" << "6" << "7" << CalendarView::Week << false;
    QTest::newRow("closing from the last hour") << "-2" << "20" << "24" << CalendarView::Day << false;
}

void TestCalendarEntryBuilder::blocksClampedToNothing()
{
    QFETCH(QString, typeCase);
    QFETCH(QString, hreDebut);
    QFETCH(QString, hreFin);
    QFETCH(CalendarView, view);
    QFETCH(bool, tous);

    // The day starts at 8 here, so a block from 0 to 8 or from 6 to 7 is clamped to nothing and
    // dropped. A block from 20 to 24 is also dropped. None of these drops records a failure.
    EntryBuildSettings s = tous ? ::tous(view) : settings(view);
    s.heureDebutJour = 8;
    const CalendarEntries built = build(
        {cell(typeCase, u"3"_qs, u"2024-03-15"_qs, hreDebut, hreFin), rdv(u"4"_qs, u"2024-03-15"_qs, u"8"_qs, u"9"_qs)},
        s);
    const QList<CalendarCaseHorairePtr> &list = tous ? built.columns.value(0) : built.single;
    QCOMPARE(ids(list), QStringList{u"4"_qs});
    QCOMPARE(spans(list), QStringList{u"15 08:00 - 15 09:00"_qs});
    QVERIFY(!built.failed());

    // Within the hours, the same block is drawn.
    s.heureDebutJour = 5;
    const CalendarEntries wide = build({cell(typeCase, u"3"_qs, u"2024-03-15"_qs, hreDebut, hreFin)}, s);
    QCOMPARE((tous ? wide.columns.value(0) : wide.single).size(), qsizetype(typeCase == u"-2"_qs ? 0 : 1));
}

// A "-99" day note is an all-day entry in the day and week views, coloured #DEC742 with its
// noteRDV as text, but not all-day in the month. Under "Tous" one shared entry is put in both
// columns, whatever its groomer.
void TestCalendarEntryBuilder::dayNote()
{
    CaseHoraire note = cell(u"-99"_qs, u"9"_qs, u"2024-03-15"_qs, u"0"_qs, u"24"_qs);
    note.noteRDV = u"Fermé à midi"_qs;
    note.prenomToiletteur = u"Personne"_qs; // a note needs no column

    for (CalendarView view : {CalendarView::Day, CalendarView::Week}) {
        const CalendarEntries built = build({note}, settings(view));
        QCOMPARE(built.single.size(), 1);
        QVERIFY(built.single[0]->isAllDay);
        QCOMPARE(built.single[0]->subject(), u"Fermé à midi"_qs);
        QCOMPARE(built.single[0]->background, QColor(u"#DEC742"_qs));
    }
    const CalendarEntries month = build({note}, settings(CalendarView::Month));
    QVERIFY(!month.single[0]->isAllDay);

    const CalendarEntries all = build({note}, tous());
    QVERIFY(all.single.isEmpty());
    QCOMPARE(all.columns.size(), 2);
    QCOMPARE(all.columns[0].size(), 1);
    QCOMPARE(all.columns[1].size(), 1);
    QVERIFY(all.columns[0][0] == all.columns[1][0]); // the same entry in each column
    QVERIFY(!all.failed());
}

// A "-98" reminder is shown even when cancelled. Its text is descFr, then the animal and phone.
// Under "Tous" it still goes to the single list and leaves every column empty.
void TestCalendarEntryBuilder::reminder()
{
    CaseHoraire rappel = rdv(u"4"_qs, u"2024-03-15"_qs, u"14"_qs, u"14.5"_qs);
    rappel.typeCase = u"-98"_qs;
    rappel.descFr = u"Rappel vaccin"_qs;
    rappel.idStatut = u"99"_qs; // cancelled reminders show all the same

    for (const EntryBuildSettings &s : {settings(), tous()}) {
        const CalendarEntries built = build({rappel}, s);
        QCOMPARE(built.single.size(), 1); // also in "Tous": the single list
        QCOMPARE(built.single[0]->subject(), u"Rappel vaccin: Rex 514-555-1234\n"_qs);
        QCOMPARE(built.single[0]->typeCase, u"-98"_qs);
        for (const auto &column : built.columns)
            QVERIFY(column.isEmpty());
    }
}

// A type "0" amount shows as "-12.50$" on #92ca2c. A cancelled amount, a cancelled block and a
// type "5" cell give no entry and no failure.
void TestCalendarEntryBuilder::hiddenKinds()
{
    CaseHoraire montant = cell(u"0"_qs, u"20"_qs, u"2024-03-15"_qs, u"8"_qs, u"9"_qs);
    montant.prixFinal = u"-12.5"_qs;
    CaseHoraire montantAnnule = montant;
    montantAnnule.idCaseHoraire = u"21"_qs;
    montantAnnule.idStatut = u"99"_qs;
    CaseHoraire blocAnnule = cell(u"-5"_qs, u"22"_qs, u"2024-03-15"_qs, u"12"_qs, u"13"_qs);
    blocAnnule.idStatut = u"99"_qs;
    const CaseHoraire cinq = cell(u"5"_qs, u"23"_qs, u"2024-03-15"_qs, u"12"_qs, u"13"_qs);

    const CalendarEntries built =
        build({montant, montantAnnule, blocAnnule, cinq}, settings());
    QCOMPARE(ids(built.single), QStringList{u"20"_qs});
    QCOMPARE(built.single[0]->subject(), u"-12.50$"_qs);
    QCOMPARE(built.single[0]->background, QColor(u"#92ca2c"_qs));
    QVERIFY(!built.failed());
}

// A day's cancelled appointments become one all-day entry typed -1000 on #F44336. Its id joins
// theirs as "a;b;c;", and it keeps the first one's cell and span. Another day gets its own entry
// "d;". These entries come after the others, in date order.
void TestCalendarEntryBuilder::cancellations()
{
    QList<CaseHoraire> cells;
    const auto annule = [](const QString &id, const QString &date, const QString &prenom) {
        CaseHoraire c = rdv(id, date, u"9"_qs, u"10"_qs);
        c.idStatut = u"99"_qs;
        c.prenomClient = prenom;
        return c;
    };
    cells << annule(u"a"_qs, u"2024-03-15"_qs, u"Léa"_qs) << rdv(u"1"_qs, u"2024-03-15"_qs, u"11"_qs, u"12"_qs)
          << annule(u"b"_qs, u"2024-03-15"_qs, u"Marc"_qs) << annule(u"c"_qs, u"2024-03-15"_qs, u"Zoé"_qs)
          << annule(u"d"_qs, u"2024-03-16"_qs, u"Paul"_qs)
          << cell(u"-5"_qs, u"2"_qs, u"2024-03-16"_qs, u"12"_qs, u"13"_qs);

    const CalendarEntries built = build(cells, settings());
    QCOMPARE(ids(built.single), (QStringList{u"1"_qs, u"2"_qs, u"a;b;c;"_qs, u"d;"_qs}));

    const auto &day = built.single[2];
    // Each cancelled appointment adds a separator, the client's name, then its phone, hours and
    // short text.
    const QString block = u"514-555-1234\n09:00\n10:00\n"_qs + kShort;
    QCOMPARE(day->subject(), u"Annulation\n==========\nLéa Roy\n"_qs + block + u"\n"_qs
                               + u"\n==========\nMarc Roy\n"_qs + block
                               + u"\n==========\nZoé Roy\n"_qs + block);
    QCOMPARE(day->typeCase, u"-1000"_qs);
    QVERIFY(day->isAllDay);
    QCOMPARE(day->background, QColor(u"#F44336"_qs));
    QCOMPARE(day->caseHoraire->idCaseHoraire, u"a"_qs);
    QCOMPARE(span(day), u"15 09:00 - 15 10:00"_qs);
    QCOMPARE(built.single[3]->idCaseHoraire, u"d;"_qs);
}

// Under "Tous" cancellations are gathered per groomer column: a and c for Annie, b for Benoit, and
// nothing in the single list.
void TestCalendarEntryBuilder::cancellationsPerColumn()
{
    CaseHoraire a = rdv(u"a"_qs, u"2024-03-15"_qs, u"9"_qs, u"10"_qs);
    a.idStatut = u"99"_qs;
    CaseHoraire b = ofGroomer(a, u"Benoit"_qs);
    b.idCaseHoraire = u"b"_qs;
    CaseHoraire c = a;
    c.idCaseHoraire = u"c"_qs;

    const CalendarEntries built = build({a, b, c}, tous());
    QCOMPARE(ids(built.columns[0]), QStringList{u"a;c;"_qs});
    QCOMPARE(ids(built.columns[1]), QStringList{u"b;"_qs});
    QVERIFY(built.single.isEmpty());
}

// Grouping in the day view needs groupRdvDay; groupRdvWeek alone leaves both entries.
void TestCalendarEntryBuilder::grouping()
{
    CaseHoraire second = rdv(u"15"_qs, u"2024-03-15"_qs, u"9"_qs, u"10.5"_qs);
    const QList<CaseHoraire> cells = {rdv(u"12"_qs, u"2024-03-15"_qs, u"9"_qs, u"10"_qs), second};

    EntryBuildSettings off = settings();
    QCOMPARE(ids(build(cells, off).single), (QStringList{u"12"_qs, u"15"_qs}));

    EntryBuildSettings weekOnly = settings();
    weekOnly.groupRdvWeek = true; // not the day view's preference
    QCOMPARE(build(cells, weekOnly).single.size(), 2);

    // Appointments starting together become one entry. Its id joins theirs and its span runs to
    // the latest end, 10:30. One client gives type -2001 on status 102's colour, with "2[B]"
    // counting the services; two clients give -2000 on status 101's colour.
    EntryBuildSettings on = settings();
    on.groupRdvDay = true;
    const CalendarEntries built = build(cells, on);
    QCOMPARE(built.single.size(), 1);
    const auto &g = built.single[0];
    QCOMPARE(g->idCaseHoraire, u"12;15;"_qs);
    QCOMPARE(g->typeCase, u"-2001"_qs);
    QCOMPARE(span(g), u"15 09:00 - 15 10:30"_qs);
    QCOMPARE(g->subject(), u"GROUPE CLIENT\n09:00\n10:30\nJulie Roy\n2[B]\n"_qs);
    QCOMPARE(g->background, QColor(u"#102102"_qs));
    QCOMPARE(g->caseHoraire->idCaseHoraire, u"12"_qs);

    second.idClient = u"41"_qs;
    const CalendarEntries two = build(
        {rdv(u"12"_qs, u"2024-03-15"_qs, u"9"_qs, u"10"_qs), second}, on);
    QCOMPARE(two.single[0]->typeCase, u"-2000"_qs);
    QCOMPARE(two.single[0]->background, QColor(u"#101010"_qs));
}

// The group takes the place of its first member, and the reminder and block keep their own entries
// after it, in input order.
void TestCalendarEntryBuilder::groupGoesToItsOwnEntry()
{
    // A reminder and a block land between two appointments that start together.
    CaseHoraire rappel = rdv(u"30"_qs, u"2024-03-15"_qs, u"9"_qs, u"9.5"_qs);
    rappel.typeCase = u"-98"_qs;
    EntryBuildSettings on = settings();
    on.groupRdvDay = true;
    const CalendarEntries built = build(
        {rdv(u"12"_qs, u"2024-03-15"_qs, u"9"_qs, u"10"_qs), rappel,
         cell(u"-5"_qs, u"31"_qs, u"2024-03-15"_qs, u"9"_qs, u"10"_qs),
         rdv(u"15"_qs, u"2024-03-15"_qs, u"9"_qs, u"10.5"_qs)},
        on);
    QCOMPARE(ids(built.single), (QStringList{u"12;15;"_qs, u"30"_qs, u"31"_qs}));
    QCOMPARE(built.single[1]->typeCase, u"-98"_qs);
    QCOMPARE(built.single[2]->typeCase, u"-5"_qs);
    QCOMPARE(span(built.single[2]), u"15 09:00 - 15 10:00"_qs);
}

// Grouping works within each column: 12 and 16 start together in Annie's column though they end at
// 10 and 11, while Benoit's 15 stays alone.
void TestCalendarEntryBuilder::groupsStayInTheirColumn()
{
    EntryBuildSettings on = tous();
    on.groupRdvDay = true;
    const CalendarEntries built = build(
        {rdv(u"12"_qs, u"2024-03-15"_qs, u"9"_qs, u"10"_qs),
         ofGroomer(rdv(u"15"_qs, u"2024-03-15"_qs, u"9"_qs, u"10"_qs), u"Benoit"_qs),
         rdv(u"16"_qs, u"2024-03-15"_qs, u"9"_qs, u"11"_qs)},
        on);
    QCOMPARE(ids(built.columns[0]), QStringList{u"12;16;"_qs});
    QCOMPARE(ids(built.columns[1]), QStringList{u"15"_qs});
    QVERIFY(!built.failed());
}

void TestCalendarEntryBuilder::badCellLeftOut_data()
{
    // inTous marks rows whose fault shows only under "Tous": a groomer without a column.
    QTest::addColumn<CaseHoraire>("bad");
    QTest::addColumn<bool>("inTous");

    CaseHoraire c = rdv(u"99"_qs, u"2024-03-15"_qs, u"10"_qs, u"11"_qs);
    CaseHoraire date = c;
    date.dateJour = u"15/03/2024"_qs;
    QTest::newRow("unreadable date") << date << false;
    CaseHoraire hour = c;
    hour.hreDebut = u"10h"_qs;
    QTest::newRow("unreadable hour") << hour << false;
    CaseHoraire colour = c;
    colour.couleur = u"bleu"_qs;
    QTest::newRow("bad colour") << colour << false;
    CaseHoraire kind = c;
    kind.typeCase = u"rdv"_qs;
    QTest::newRow("unreadable kind") << kind << false;
    QTest::newRow("groomer without a column") << ofGroomer(c, u"Inconnu"_qs) << true;
    CaseHoraire cancelled = ofGroomer(c, u"Inconnu"_qs);
    cancelled.idStatut = u"99"_qs;
    QTest::newRow("cancelled, groomer without a column") << cancelled << true;
}

// The bad cell is dropped with exactly one failure naming it, its neighbours keep their places,
// and lastIdCaseHoraire still reaches "2", the last cell read.
void TestCalendarEntryBuilder::badCellLeftOut()
{
    QFETCH(CaseHoraire, bad);
    QFETCH(bool, inTous);

    const CalendarEntries built = build(
        {rdv(u"1"_qs, u"2024-03-15"_qs, u"9"_qs, u"10"_qs), bad,
         rdv(u"2"_qs, u"2024-03-15"_qs, u"13"_qs, u"14"_qs)},
        inTous ? tous() : settings());
    const auto &list = inTous ? built.columns[0] : built.single;
    QCOMPARE(ids(list), (QStringList{u"1"_qs, u"2"_qs}));
    QVERIFY(built.failed());
    QCOMPARE(built.failures.size(), 1);
    QCOMPARE(built.failures[0].idCaseHoraire, u"99"_qs);
    QCOMPARE(built.lastIdCaseHoraire, u"2"_qs);
}

void TestCalendarEntryBuilder::hostileHours_data()
{
    QTest::addColumn<QString>("hreDebut");
    QTest::addColumn<QString>("hreFin");
    // pieces is the expected number of pieces for id 5, and lastSpan the day and hours of the last
    // one.
    QTest::addColumn<int>("pieces");
    QTest::addColumn<QString>("lastSpan"); // of the last piece, day of month
    QTest::addColumn<bool>("failed");

    // 10 March 2024 plus 365 days is 10 March 2025.
    QTest::newRow("a year to the hour: 366 pieces") << "9" << "8783" << 366 << "10 07:30 - 10 23:00" << false;
    QTest::newRow("a year and a day: cut to 366") << "9" << "8784" << 366 << "10 07:30 - 10 20:00" << true;
    QTest::newRow("16000000: cut to 366") << "9" << "16000000" << 366 << "10 07:30 - 10 20:00" << true;
    QTest::newRow("2400000: cut to 366") << "9" << "2400000" << 366 << "10 07:30 - 10 20:00" << true;
    QTest::newRow("1e7: cut to 366") << "9" << "1e7" << 366 << "10 07:30 - 10 20:00" << true;
    // Starts or ends that give no usable time, or an end before the start, draw nothing and are
    // reported.
    QTest::newRow("1e300: no text, left out") << "9" << "1e300" << 0 << "" << true;
    QTest::newRow("NaN: left out") << "9" << "NaN" << 0 << "" << true;
    QTest::newRow("Infinity: left out") << "9" << "Infinity" << 0 << "" << true;
    QTest::newRow("-1e9: before its start, left out") << "9" << "-1e9" << 0 << "" << true;
    QTest::newRow("start -1e9: left out") << "-1e9" << "10" << 0 << "" << true;
    QTest::newRow("start 1e300: no text, left out") << "1e300" << "10" << 0 << "" << true;
}

// A service that sends absurd hours costs a bounded amount of work: at most
// a year of pieces, or the cell left out; the refresh button tells.
void TestCalendarEntryBuilder::hostileHours()
{
    QFETCH(QString, hreDebut);
    QFETCH(QString, hreFin);
    QFETCH(int, pieces);
    QFETCH(QString, lastSpan);
    QFETCH(bool, failed);

    const CalendarEntries built = build(
        {rdv(u"5"_qs, u"2024-03-10"_qs, hreDebut, hreFin), rdv(u"6"_qs, u"2024-03-11"_qs, u"9"_qs, u"10"_qs)},
        settings(CalendarView::Week));
    // Id 6, the next day's appointment, must always come last and be kept, whatever happened to id
    // 5.
    QCOMPARE(built.single.size(), pieces + 1);
    QCOMPARE(built.single.last()->idCaseHoraire, u"6"_qs);
    if (pieces > 0)
        QCOMPARE(span(built.single[pieces - 1]), lastSpan);
    QCOMPARE(built.failed(), failed);
    if (failed) {
        QCOMPARE(built.failures.size(), 1);
        QCOMPARE(built.failures[0].idCaseHoraire, u"5"_qs);
        // A cell cut or brought within the day is shown all the same.
        QCOMPARE(built.failures[0].shown, pieces > 0);
    }
}

void TestCalendarEntryBuilder::leftOutCellsAreTold_data()
{
    // told holds the texts leftOutTexts gives for the failures: "Rendez-vous" and "non affiché"
    // for appointments, "Case" and "non affichée" for blocks, each followed by the reason.
    QTest::addColumn<CaseHoraire>("bad");
    QTest::addColumn<QStringList>("told");

    const CaseHoraire stay = ofGroomer(rdv(u"90009"_qs, u"2024-03-15"_qs, u"9"_qs, u"10"_qs), u""_qs);
    QTest::newRow("a stay of a groomer without a column")
        << stay << QStringList{u"Rendez-vous 90009 non affiché : toiletteur absent de la liste"_qs};
    CaseHoraire block = ofGroomer(cell(u"-3"_qs, u"90010"_qs, u"2024-03-15"_qs, u"12"_qs, u"13"_qs), u"Zoé"_qs);
    QTest::newRow("a block of a groomer without a column")
        << block << QStringList{u"Case 90010 non affichée : toiletteur absent de la liste"_qs};
    CaseHoraire bleu = rdv(u"90011"_qs, u"2024-03-15"_qs, u"9"_qs, u"10"_qs);
    bleu.couleur = u"bleu"_qs;
    QTest::newRow("an unreadable colour") << bleu << QStringList{u"Rendez-vous 90011 non affiché : couleur illisible"_qs};
    QTest::newRow("before the day")
        << rdv(u"90012"_qs, u"2024-03-15"_qs, u"-1e9"_qs, u"10"_qs)
        << QStringList{u"Rendez-vous 90012 non affiché : heure hors limites"_qs};
}

// What the calendar says of the cells it could not place; those shown all
// the same are not told.
void TestCalendarEntryBuilder::leftOutCellsAreTold()
{
    QFETCH(CaseHoraire, bad);
    QFETCH(QStringList, told);
    // Built under "Tous" so that a missing column is a reason; the good appointment stays first in
    // column 0.
    const CalendarEntries built = build({rdv(u"1"_qs, u"2024-03-15"_qs, u"9"_qs, u"10"_qs), bad}, tous());
    QCOMPARE(leftOutTexts(built.failures), told);
    QCOMPARE(ids(built.columns[0]).first(), u"1"_qs);
}

void TestCalendarEntryBuilder::impossibleHours_data()
{
    QTest::addColumn<QString>("hreDebut");
    QTest::addColumn<QString>("hreFin");
    QTest::addColumn<bool>("annule");
    QTest::addColumn<QStringList>("shown"); // the bad appointment's own entries
    // told says whether the bad appointment must be reported as out of bounds.
    QTest::addColumn<bool>("told");

    const QStringList none;
    // Starts below 0 or at 24 and later, ends below 0 and ends before the start are reported even
    // when cancelled. 0–1 and 23.5–24 stay on the day, and an end equal to the start is lengthened
    // to one 30-minute slot.
    QTest::newRow("start 25, end -3") << "25" << "-3" << false << none << true;
    QTest::newRow("start 30, end 31") << "30" << "31" << false << none << true;
    QTest::newRow("start 24, end 25") << "24" << "25" << false << none << true;
    QTest::newRow("start -3, end 10") << "-3" << "10" << false << none << true;
    QTest::newRow("start -0.25, end 10") << "-0.25" << "10" << false << none << true;
    QTest::newRow("end before start, 10 / 9") << "10" << "9" << false << none << true;
    QTest::newRow("start 0, end -3") << "0" << "-3" << false << none << true;
    QTest::newRow("cancelled, start 25, end -3") << "25" << "-3" << true << none << true;
    QTest::newRow("cancelled, start 30, end 31") << "30" << "31" << true << none << true;
    QTest::newRow("start 0, end 1") << "0" << "1" << false << QStringList{u"15 00:00 - 15 01:00"_qs} << false;
    QTest::newRow("start 23.5, end 24") << "23.5" << "24" << false << QStringList{u"15 23:30 - 16 00:00"_qs}
                                        << false;
    QTest::newRow("end equal to start: lengthened") << "10" << "10" << false
                                                    << QStringList{u"15 10:00 - 15 10:30"_qs} << false;
}

// An appointment whose hours cannot be on its own day is told in the band,
// never drawn on another day nor dropped without a word; the rest of the
// week stays as it is, alone or under "Tous".
void TestCalendarEntryBuilder::impossibleHours()
{
    QFETCH(QString, hreDebut);
    QFETCH(QString, hreFin);
    QFETCH(bool, annule);
    QFETCH(QStringList, shown);
    QFETCH(bool, told);

    CaseHoraire bad = rdv(u"90"_qs, u"2026-12-15"_qs, hreDebut, hreFin);
    if (annule)
        bad.idStatut = u"99"_qs;
    const QList<CaseHoraire> week{rdv(u"1"_qs, u"2026-12-15"_qs, u"9"_qs, u"10"_qs), bad,
                                  rdv(u"2"_qs, u"2026-12-16"_qs, u"6"_qs, u"7"_qs),
                                  rdv(u"3"_qs, u"2026-12-16"_qs, u"13"_qs, u"14"_qs)};
    // Appointments are not clamped to the day's hours: id 2 stays at 06:00–07:00, before the 7.5
    // start.
    const QStringList others{u"15 09:00 - 15 10:00"_qs, u"16 06:00 - 16 07:00"_qs, u"16 13:00 - 16 14:00"_qs};
    const QStringList expectedTold =
        told ? QStringList{u"Rendez-vous 90 non affiché : heure hors limites"_qs} : QStringList();

    for (const bool inTous : {false, true}) {
        const CalendarEntries built = build(week, inTous ? tous(CalendarView::Week) : settings(CalendarView::Week));
        const QList<CalendarCaseHorairePtr> &list = inTous ? built.columns[0] : built.single;
        QStringList own;
        QStringList rest;
        for (const CalendarCaseHorairePtr &e : list)
            (e->idCaseHoraire.startsWith(u"90"_qs) ? own : rest) << span(e);
        QCOMPARE(rest, others);
        QCOMPARE(own, shown);
        QCOMPARE(leftOutTexts(built.failures), expectedTold);
        // The bad cell does not stop reading: the last id read is still "3".
        QCOMPARE(built.lastIdCaseHoraire, u"3"_qs);
    }
}

void TestCalendarEntryBuilder::groupSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
    QTest::newRow("1,000") << 1000;
    QTest::newRow("20,000") << 20000;
}

// Appointments that start together make one entry with the fields of the
// whole group, however many there are (the time is bench_groups' business).
void TestCalendarEntryBuilder::groupSizes()
{
    QFETCH(int, size);
    QList<CaseHoraire> cells;
    // All cells start at 9:00 and end at 10 + (i % 7) × 0.25 hours, so from seven cells on the
    // latest end is 11.5, i.e. 11:30. Every fifth cell has client 41, and services run A, A, B, B,
    // C, C.
    for (int i = 0; i < size; ++i) {
        CaseHoraire c = rdv(QString::number(1000 + i), u"2024-03-15"_qs, u"9"_qs,
                            QString::number(10 + (i % 7) * 0.25));
        c.idClient = i % 5 == 4 ? u"41"_qs : u"40"_qs;
        c.idStatut = QString::number(1 + i % 7);
        c.couleur = u"#CC000"_qs + QString::number(1 + i % 7);
        c.codeSoins = QStringList{u"A"_qs, u"B"_qs, u"C"_qs}.at((i / 2) % 3);
        cells << c;
    }
    EntryBuildSettings on = settings();
    on.groupRdvDay = true;
    const CalendarEntries built = build(cells, on);
    QVERIFY(!built.failed());
    QCOMPARE(built.single.size(), 1);
    const CalendarCaseHorairePtr &g = built.single.first();
    QCOMPARE(g->caseHoraire->idCaseHoraire, u"1000"_qs);
    QCOMPARE(g->from, at("2024-03-15T09:00:00"));
    // A group of one stays a plain appointment with its own type and id.
    if (size == 1) {
        QCOMPARE(g->typeCase, u"1"_qs);
        QCOMPARE(g->idCaseHoraire, u"1000"_qs);
        return;
    }
    // Two cells of one client end at 10.25 (10:15) and share service A, so the text counts "2[A]".
    if (size == 2) {
        QCOMPARE(g->subject(), u"GROUPE CLIENT\n09:00\n10:15\nJulie Roy\n2[A]\n"_qs);
        QCOMPARE(g->typeCase, u"-2001"_qs);
        QCOMPARE(g->idCaseHoraire, u"1000;1001;"_qs);
        QCOMPARE(g->background, QColor(u"#CC0002"_qs));
        QCOMPARE(g->to, at("2024-03-15T10:15:00"));
        return;
    }
    // Several clients: a plain group, coloured by its registered appointments.
    const std::optional<GroupInfos> whole = getInfosFromListCaseHoraire(shared(cells), on.listStatut);
    QVERIFY(whole);
    QCOMPARE(g->subject(), whole->subject);
    QCOMPARE(g->subject().section(u'\n', 0, 2), u"GROUPE\n09:00\n11:30"_qs);
    QCOMPARE(g->typeCase, u"-2000"_qs);
    QCOMPARE(g->idCaseHoraire, whole->idCaseHoraire);
    QCOMPARE(g->idCaseHoraire.count(u';'), size);
    QCOMPARE(g->background, QColor(u"#101010"_qs));
    QCOMPARE(g->to, at("2024-03-15T11:30:00"));
}

// handOverEntries moves a build into the caller's single and column lists. false appends: column 0
// holds 1 then 3, column 1 holds 2. true starts over: column 0 then holds only 3.
void TestCalendarEntryBuilder::handOver()
{
    const CalendarEntries first = build(
        {rdv(u"1"_qs, u"2024-03-15"_qs, u"9"_qs, u"10"_qs)}, tous());
    const CalendarEntries second = build(
        {ofGroomer(rdv(u"2"_qs, u"2024-03-16"_qs, u"9"_qs, u"10"_qs), u"Benoit"_qs),
         rdv(u"3"_qs, u"2024-03-16"_qs, u"9"_qs, u"10"_qs)},
        tous());

    QList<CalendarCaseHorairePtr> single;
    QList<QList<CalendarCaseHorairePtr>> columns;
    handOverEntries(single, columns, first, true);
    handOverEntries(single, columns, second, false);
    QCOMPARE(ids(columns[0]), (QStringList{u"1"_qs, u"3"_qs}));
    QCOMPARE(ids(columns[1]), QStringList{u"2"_qs});

    handOverEntries(single, columns, second, true);
    QCOMPARE(ids(columns[0]), QStringList{u"3"_qs});
}

// The test executable runs this class; the moc include supplies the meta code of the Q_OBJECT
// class declared in this .cpp.
BRINDEL_TEST_MAIN(TestCalendarEntryBuilder)
#include "tst_calendarentrybuilder.moc"
