/*
 * Checks the calendar entries built from schedule records, and the data source that shows a list
 * of them to the calendar view. The record helper fixes the day at 2024-05-15 and the hours at
 * "9.5" and "10.75", so entries are expected from at(9, 30) to at(10, 45). The data source reads
 * its owner's list in place, so tests append to or replace that list after building the source and
 * read the change through it. Entries share their record rather than copying it. A rendering kind
 * turns into text only when the subject is first read.
 */
#include "model/calendarCaseHoraire.h"
#include "model/calendarCaseHoraireDataSource.h"
#include "support/testenv.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Builds a shared record whose date, hours, colour, status and note are fixed, so only the kind,
// id and groomer vary between tests; the groomer is left as the default QString unless given.
CaseHorairePtr record(const QString &kind, const QString &id, const QString &idToiletteur = {})
{
    auto cell = std::make_shared<CaseHoraire>();
    cell->typeCase = kind;
    cell->idCaseHoraire = id;
    cell->idStatut = u"1"_s;
    cell->dateJour = u"2024-05-15"_s;
    cell->hreDebut = u"9.5"_s;
    cell->hreFin = u"10.75"_s;
    cell->couleur = u"#3366FF"_s;
    cell->noteRDV = u"Inventaire"_s;
    cell->idToiletteur = idToiletteur;
    return cell;
}

// Pairs the record helper's fixed day with a time. An hours text such as "9.5" is expected to land
// at at(9, 30), half of an hour being 30 minutes.
QDateTime at(int hour, int minute)
{
    return QDateTime(QDate(2024, 5, 15), QTime(hour, minute));
}

} // namespace

// Each slot is one behaviour of the entries or the data source; the _data slots feed rows to the
// slot of the same name.
class TestCalendarCaseHoraire : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyListShowsNothing();
    void readsTheOwnersListInPlace();
    void entryOfRecord();
    void entryOfBadRecordIsLeftOut_data();
    void entryOfBadRecordIsLeftOut();
    void boardingEntriesCarryTheirGroomer();
    void renderingMadeWhenFirstRead_data();
    void renderingMadeWhenFirstRead();
    void emptyEntry();
    void statusAndIdAreSaid_data();
    void statusAndIdAreSaid();
    void onlyAppointmentsAreAppointments_data();
    void onlyAppointmentsAreAppointments();
};

void TestCalendarCaseHoraire::emptyListShowsNothing()
{
    // With no entries the source counts nothing, and with no resources passed its resource list is
    // empty too.
    const QList<CalendarCaseHorairePtr> entries;
    const CalendarCaseHoraireDataSource source(entries);
    QCOMPARE(source.count(), 0);
    QVERIFY(source.resources().isEmpty());
}

void TestCalendarCaseHoraire::readsTheOwnersListInPlace()
{
    QList<CalendarCaseHorairePtr> entries;
    // The source is built before the list holds anything; the resource triple is id, name and
    // colour. The appends that follow must show through the source.
    const CalendarCaseHoraireDataSource source(entries, {{u"10"_s, u"Marie"_s, QColor()}});
    const CalendarCaseHorairePtr note =
        CalendarCaseHoraire::ofRecord(record(u"-99"_s, u"7"_s), u"Inventaire"_s);
    QVERIFY(note);
    entries.append(note);
    // A boarding record with groomer "10" should give an entry whose resource ids hold that
    // groomer.
    entries.append(CalendarCaseHoraire::ofBoardingRecord(record(u"1"_s, u"8"_s, u"10"_s), u"x"_s));

    QCOMPARE(source.count(), 2);
    // The very object, not a copy: the view hands it back to the tap handlers.
    QCOMPARE(source.entryAt(0).get(), note.get());
    QCOMPARE(source.subject(0), u"Inventaire"_s);
    // A "-99" day note is drawn all day. Its colour is the fixed one checked next, not the
    // record's "#3366FF".
    QVERIFY(source.isAllDay(0));
    QCOMPARE(source.color(0), QColor(0xDE, 0xC7, 0x42));
    QVERIFY(source.resourceIds(0).isEmpty());
    QCOMPARE(source.startTime(1), at(9, 30));
    QCOMPARE(source.endTime(1), at(10, 45));
    QVERIFY(!source.isAllDay(1));
    QCOMPARE(source.resourceIds(1), QStringList{u"10"_s});
    QCOMPARE(source.resources().size(), 1);
    QCOMPARE(source.resources().first().id, u"10"_s);

    // Grouping changes an entry in place; the source shows the change.
    note->setSubject(u"Deux"_s);
    note->to = at(11, 0);
    QCOMPARE(source.subject(0), u"Deux"_s);
    QCOMPARE(source.endTime(0), at(11, 0));
}

// ofRecord takes the record's hours and colour and the given text as subject. "10.75" reads as
// 10:45 because 0.75 of an hour is 45 minutes.
void TestCalendarCaseHoraire::entryOfRecord()
{
    const CaseHorairePtr rdv = record(u"1"_s, u"12"_s, u"10"_s);
    const CalendarCaseHorairePtr entry = CalendarCaseHoraire::ofRecord(rdv, u"texte"_s);
    QVERIFY(entry);
    QCOMPARE(entry->subject(), u"texte"_s);
    QCOMPARE(entry->from, at(9, 30));
    QCOMPARE(entry->to, at(10, 45));
    QCOMPARE(entry->background, QColor(0x33, 0x66, 0xFF));
    QVERIFY(!entry->isAllDay);
    QCOMPARE(entry->idCaseHoraire, u"12"_s);
    QCOMPARE(entry->typeCase, u"1"_s);
    // Entries from ofRecord carry no resource ids, even when the record names a groomer; only
    // ofBoardingRecord sets them.
    QVERIFY(!entry->resourceIds);
    // The entry shares the record: a status change made through the list shows.
    QCOMPARE(entry->caseHoraire.get(), rdv.get());
    rdv->idStatut = u"99"_s;
    QCOMPARE(entry->caseHoraire->idStatut, OptionalText(u"99"_s));
}

void TestCalendarCaseHoraire::entryOfBadRecordIsLeftOut_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // Each row spoils one field through JSON: a day-first date, an "h" in the start, an empty end,
    // a colour word.
    QTest::newRow("date") << u"dateJour"_s << u"15-05-2024"_s;
    QTest::newRow("start") << u"hreDebut"_s << u"9h30"_s;
    QTest::newRow("end") << u"hreFin"_s << u""_s;
    QTest::newRow("colour") << u"couleur"_s << u"bleu"_s;
}

void TestCalendarCaseHoraire::entryOfBadRecordIsLeftOut()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    const CaseHorairePtr rdv = record(u"1"_s, u"12"_s);
    QJsonObject object = rdv->toJson();
    object.insert(field, value);
    // The spoiled JSON is read back into a fresh shared record, so the original record stays
    // whole.
    const auto bad = std::make_shared<CaseHoraire>(*CaseHoraire::fromJson(object));
    QVERIFY(!CalendarCaseHoraire::ofRecord(bad, u"x"_s));
    QVERIFY(!CalendarCaseHoraire::ofBoardingRecord(bad, u"x"_s));
    // A null record also yields no entry instead of failing.
    QVERIFY(!CalendarCaseHoraire::ofRecord(nullptr, u"x"_s));
}

void TestCalendarCaseHoraire::boardingEntriesCarryTheirGroomer()
{
    const CalendarCaseHorairePtr stay =
        CalendarCaseHoraire::ofBoardingRecord(record(u"1"_s, u"12"_s, u"31"_s), u"x"_s);
    QVERIFY(stay);
    QVERIFY(stay->resourceIds);
    QCOMPARE(*stay->resourceIds, QStringList{u"31"_s});

    const CaseHorairePtr noGroomer = record(u"1"_s, u"13"_s);
    // With the groomer removed, the boarding entry still carries one resource id; the test checks
    // only the count, not its value.
    noGroomer->idToiletteur.reset();
    const CalendarCaseHorairePtr orphan = CalendarCaseHoraire::ofBoardingRecord(noGroomer, u"x"_s);
    QVERIFY(orphan);
    QCOMPARE(orphan->resourceIds->size(), 1);
}

void TestCalendarCaseHoraire::renderingMadeWhenFirstRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<CalendarCaseHoraire::Rendering>("rendering");
    QTest::addColumn<QString>("shown");
    const CaseHorairePtr rdv = record(u"1"_s, u"12"_s);
    const CaseHorairePtr note = record(u"-99"_s, u"13"_s);
    // The expected subject for each rendering kind is the record's own rendering, taken from a
    // record of the same kind.
    QTest::newRow("long") << u"1"_s << CalendarCaseHoraire::Rendering::Long << *rdv->toStringLong();
    QTest::newRow("short") << u"1"_s << CalendarCaseHoraire::Rendering::Short << *rdv->toStringShort();
    QTest::newRow("single line") << u"1"_s << CalendarCaseHoraire::Rendering::SingleLine
                                 << *rdv->toStringSingleLine();
    QTest::newRow("day note") << u"-99"_s << CalendarCaseHoraire::Rendering::Long << *note->toStringLong();
}

void TestCalendarCaseHoraire::renderingMadeWhenFirstRead()
{
    QFETCH(QString, kind);
    QFETCH(CalendarCaseHoraire::Rendering, rendering);
    QFETCH(QString, shown);
    const CaseHorairePtr cell = record(kind, u"12"_s);
    QVERIFY(cell->canRender());
    // The entry is built with a rendering kind instead of a text; its subject is produced from the
    // shared record when first read.
    CalendarCaseHoraire entry(rendering, at(9, 30), at(10, 45), QColor(Qt::blue), false, u"12"_s, kind, cell);
    // Nothing made until read.
    QCOMPARE(entry.rendering(), rendering);
    QCOMPARE(entry.subject(), shown);
    // After the first read the entry holds plain text, so a second read returns the same subject
    // without rendering again.
    QCOMPARE(entry.rendering(), CalendarCaseHoraire::Rendering::Text);
    QCOMPARE(entry.subject(), shown);
    // A text set afterwards replaces it.
    CalendarCaseHoraire replaced(rendering, at(9, 30), at(10, 45), QColor(Qt::blue), false, u"12"_s, kind, cell);
    // A subject set before any read wins over the pending rendering.
    replaced.setSubject(u"GROUPE"_s);
    QCOMPARE(replaced.subject(), u"GROUPE"_s);
    // A record whose hours cannot be read has no rendering.
    cell->hreFin = u"10h"_s;
    QVERIFY(!cell->canRender());
}

void TestCalendarCaseHoraire::statusAndIdAreSaid_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("idStatut");
    QTest::addColumn<QString>("status");
    // Status text comes from the salon's status list by idStatut, only for kind "1"; an unknown
    // status or any other kind gives an empty text.
    QTest::newRow("an appointment, confirmed") << "1" << "3" << "Confirmé";
    QTest::newRow("an appointment, cancelled") << "1" << "99" << "Annulé";
    QTest::newRow("a status the salon does not have") << "1" << "42" << "";
    QTest::newRow("a group") << "-2000" << "3" << "";
    QTest::newRow("a block") << "-1" << "3" << "";
}

// The status an appointment's colour shows, by the salon's name for it; the
// entry stands for its record, through a reload too.
void TestCalendarCaseHoraire::statusAndIdAreSaid()
{
    QFETCH(QString, kind);
    QFETCH(QString, idStatut);
    QFETCH(QString, status);
    const QList<StatutInfo> statuses{{u"3"_s, u"Confirmé"_s, u"#4CAF50"_s, {}, {}},
                                     {u"99"_s, u"Annulé"_s, u"#9E9E9E"_s, {}, {}}};
    const CaseHorairePtr rdv = record(kind, u"5803"_s, u"10"_s);
    rdv->idStatut = idStatut;
    QList<CalendarCaseHorairePtr> entries{CalendarCaseHoraire::ofRecord(rdv, u"texte"_s)};
    CalendarCaseHoraireDataSource source(entries);
    // Before setStatuses the source has no list to look in and every status text is empty.
    QCOMPARE(source.statusText(0), QString());
    // The source is given the list's address, and that list lives to the end of the test.
    source.setStatuses(&statuses);
    QCOMPARE(source.statusText(0), status);

    const QString id = source.entryId(0);
    // Replacing the owner's list moves record 5803 to index 1. The id read there must equal the
    // one read before, so entryId follows the record, not its position.
    entries = {CalendarCaseHoraire::ofRecord(record(kind, u"5804"_s), u"autre"_s),
               CalendarCaseHoraire::ofRecord(record(kind, u"5803"_s), u"texte"_s)};
    QCOMPARE(source.entryId(1), id);
    QVERIFY(source.entryId(0) != id);
}

void TestCalendarCaseHoraire::onlyAppointmentsAreAppointments_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("appointment");
    // Of the listed kinds, only "1" counts as an appointment; opening and closing hours, lunch,
    // notes, reminders, amounts, free slots and cancelled lists do not.
    QTest::newRow("an appointment") << "1" << true;
    QTest::newRow("the hours before opening") << "-1" << false;
    QTest::newRow("the hours after closing") << "-2" << false;
    QTest::newRow("lunch") << "-3" << false;
    QTest::newRow("the day's note") << "-99" << false;
    QTest::newRow("a reminder") << "-98" << false;
    QTest::newRow("an amount") << "0" << false;
    QTest::newRow("a free slot") << "-100" << false;
    QTest::newRow("the day's cancelled appointments") << "-1000" << false;
}

// What a month day counts: its appointments, not everything drawn on it.
void TestCalendarCaseHoraire::onlyAppointmentsAreAppointments()
{
    QFETCH(QString, kind);
    QFETCH(bool, appointment);
    const QList<CalendarCaseHorairePtr> entries{std::make_shared<CalendarCaseHoraire>(
        u"texte"_s, at(9, 30), at(10, 45), QColor(Qt::blue), false, u"5803"_s, kind, record(kind, u"5803"_s))};
    QCOMPARE(CalendarCaseHoraireDataSource(entries).isAppointment(0), appointment);
}

void TestCalendarCaseHoraire::emptyEntry()
{
    // empty() stamps its times with the current moment. The test brackets it by one second each
    // side to stay valid across a clock tick.
    const QDateTime before = QDateTime::currentDateTime();
    const CalendarCaseHorairePtr entry = CalendarCaseHoraire::empty();
    QCOMPARE(entry->subject(), QString());
    QCOMPARE(entry->typeCase, QString());
    QCOMPARE(entry->idCaseHoraire, QString());
    QVERIFY(!entry->caseHoraire);
    QCOMPARE(entry->background, QColor(Qt::white));
    QVERIFY(!entry->isAllDay);
    // An empty entry has zero length, from equal to to, a white background and no record.
    QCOMPARE(entry->from, entry->to);
    QVERIFY(entry->from >= before.addSecs(-1));
    QVERIFY(entry->from <= QDateTime::currentDateTime().addSecs(1));
}

BRINDEL_TEST_MAIN(TestCalendarCaseHoraire)
#include "tst_calendarcasehoraire.moc"
