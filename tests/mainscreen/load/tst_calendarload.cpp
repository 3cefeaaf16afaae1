/*
 * Checks the calendar loading helpers against fixed dates under a forced Eastern time zone, so
 * range arithmetic has to cross a real spring-forward change. Each case builds a request, range or
 * list of passes and compares it with the exact text or dates expected. Requests are flattened by
 * fieldsText into one string, so a case checks both field order and values. The remaining cases
 * cover the boarding request, how a web reply is decoded into calendar rows, and how free-slot
 * cells are merged after the loaded rows.
 */
#include "mainscreen/load/calendarload.h"

#include "support/testenv.h"

#include <QtTest>

#include <ctime>

// Needed so CalendarView can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(CalendarView)

namespace {

// No offset is given, so the result is local time, which is the Eastern zone set in initTestCase.
QDateTime at(const char *text) { return QDateTime::fromString(QLatin1String(text), Qt::ISODate); }

// Joins fields in their stored order without escaping, e.g. endpoint "a.php" with fields (license,
// KEY) and (x, 1) gives "a.php?license=KEY&x=1".
QString fieldsText(const LoadRequest &request)
{
    QStringList parts;
    for (const auto &field : request.fields)
        parts << field.first + u'=' + field.second;
    return request.endpoint + u'?' + parts.join(u'&');
}

} // namespace

class TestCalendarLoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void quickLoad_data();
    void quickLoad();
    void firstPassRange_data();
    void firstPassRange();
    void threePassInCalendarSection();
    void threePassOutsideCalendarSection();
    void threePassWaitsForGroomers();
    void boarding();
    void replies();
    void freeSlots();
};

// QtTest runs this before every other slot, so every local-time date in the data tables is read in
// this zone.
void TestCalendarLoad::initTestCase()
{
    // Eastern time: clocks spring forward on Sunday 10 March 2024.
    qputenv("TZ", "EST5EDT,M3.2.0,M11.1.0");
    // tzset makes the C library reread TZ now; without it the earlier zone could still be in use.
    tzset();
}

void TestCalendarLoad::quickLoad_data()
{
    QTest::addColumn<int>("bottomIndex");
    QTest::addColumn<QString>("idToiletteur");
    QTest::addColumn<QDateTime>("first");
    QTest::addColumn<QDateTime>("last");
    QTest::addColumn<QString>("expected"); // "" when nothing is posted

    const QDateTime sun = at("2024-03-17T00:00:00");
    const QDateTime sat = at("2024-03-23T00:00:00");
    QTest::newRow("one groomer, the visible week")
        << 0 << "7" << sun << sat
        << "getCaseHoraireByToiletteurV14.php?license=KEY&idToiletteur=7&dateDebut=2024-03-17&dateFin=2024-03-23";
    QTest::newRow("all groomers")
        << 0 << "1001" << sun << sat
        << "getCaseHoraireByToiletteurV14.php?license=KEY&idToiletteur=1001&dateDebut=2024-03-17&dateFin=2024-03-23";
    // "-1" gives no request even though both dates are valid.
    QTest::newRow("groomer list not arrived: nothing") << 0 << "-1" << sun << sat << "";
    QTest::newRow("no visible dates yet: nothing") << 0 << "7" << QDateTime() << QDateTime() << "";
    // Sections 4 and 5 ignore the groomer and the dates and post only the key.
    QTest::newRow("boarding section: reminders, key alone")
        << 4 << "7" << sun << sat << "getRappel.php?license=KEY";
    QTest::newRow("more menu: reminders, key alone")
        << 5 << "1001" << sun << sat << "getRappel.php?license=KEY";
    QTest::newRow("reminders wait for the groomers too") << 5 << "-1" << sun << sat << "";
}

void TestCalendarLoad::quickLoad()
{
    QFETCH(int, bottomIndex);
    QFETCH(QString, idToiletteur);
    QFETCH(QDateTime, first);
    QFETCH(QDateTime, last);
    QFETCH(QString, expected);

    const auto request = quickLoadRequest(u"KEY"_qs, bottomIndex, idToiletteur, first, last);
    // A missing request becomes the empty string, matching the "" rows.
    QCOMPARE(request ? fieldsText(*request) : QString(), expected);
}

void TestCalendarLoad::firstPassRange_data()
{
    QTest::addColumn<CalendarView>("view");
    QTest::addColumn<QString>("idToiletteur");
    QTest::addColumn<QDateTime>("displayDate");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");

    const QDateTime fri15 = at("2024-03-15T14:20:00"); // taken at midnight
    // The time of day is dropped first: midnight of the 15th, minus and plus 3 days, gives the
    // 12th to the 18th.
    QTest::newRow("day, one groomer: 3 days either side")
        << CalendarView::Day << "7" << fri15 << at("2024-03-12T00:00:00") << at("2024-03-18T00:00:00");
    QTest::newRow("day, all groomers: 1 day either side")
        << CalendarView::Day << "1001" << fri15 << at("2024-03-14T00:00:00") << at("2024-03-16T00:00:00");

    const QDateTime wed20 = at("2024-03-20T00:00:00");
    // The 20th minus 10 days is Sunday the 10th, plus 10 days is Saturday the 30th, and the end is
    // that day's last second.
    QTest::newRow("week, one groomer: Sunday 10 days before to Saturday 10 days after")
        << CalendarView::Week << "7" << wed20 << at("2024-03-10T00:00:00") << at("2024-03-30T23:59:59");
    QTest::newRow("work week, one groomer")
        << CalendarView::WorkWeek << "7" << wed20 << at("2024-03-10T00:00:00") << at("2024-03-30T23:59:59");
    // With all groomers only the week holding the 20th is taken, Sunday 17 to Saturday 23.
    QTest::newRow("week, all groomers: that Sunday to Saturday")
        << CalendarView::Week << "1001" << wed20 << at("2024-03-17T00:00:00") << at("2024-03-23T23:59:59");
    // 20 May minus 31 days is 19 April and plus 31 days is 20 June.
    QTest::newRow("month: 31 days either side, whoever is shown")
        << CalendarView::Month << "7" << at("2024-05-20T00:00:00") << at("2024-04-19T00:00:00")
        << at("2024-06-20T00:00:00");
    QTest::newRow("month, all groomers")
        << CalendarView::Month << "1001" << at("2024-05-20T00:00:00") << at("2024-04-19T00:00:00")
        << at("2024-06-20T00:00:00");
    // The month's range is not moved back onto its day across the change.
    QTest::newRow("month across the spring change")
        << CalendarView::Month << "7" << wed20 << at("2024-02-17T23:00:00") << at("2024-04-20T00:00:00");

    // 24 elapsed hours before Monday 00:00 is Saturday 23:00 after the
    // Sunday lost an hour; the start is moved onto the Sunday.
    QTest::newRow("day, all groomers, Monday after the spring change")
        << CalendarView::Day << "1001" << at("2024-03-11T09:00:00") << at("2024-03-10T00:00:00")
        << at("2024-03-12T00:00:00");
    // 24 hours before Tuesday 00:00 is Monday 00:00, after the lost hour, so the start already
    // falls at midnight.
    QTest::newRow("day, all groomers, Tuesday after the spring change: no move")
        << CalendarView::Day << "1001" << at("2024-03-12T09:00:00") << at("2024-03-11T00:00:00")
        << at("2024-03-13T00:00:00");
}

void TestCalendarLoad::firstPassRange()
{
    QFETCH(CalendarView, view);
    QFETCH(QString, idToiletteur);
    QFETCH(QDateTime, displayDate);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);

    // Every row gives a display date and leaves the fourth argument null.
    const LoadRange range = ::firstPassRange(view, displayDate, idToiletteur, QDateTime());
    QCOMPARE(range.start, start);
    QCOMPARE(range.end, end);
}

void TestCalendarLoad::threePassInCalendarSection()
{
    // Bottom index 0 is the calendar section and "2024-01-30" is the earliest date the third pass
    // reaches back to.
    const QList<LoadPass> passes = threePassLoad(u"KEY"_qs, 0, u"2024-01-30"_qs, u"7"_qs,
                                                 CalendarView::Day, at("2024-03-15T00:00:00"),
                                                 QDateTime());
    QCOMPARE(passes.size(), 3);
    QCOMPARE(fieldsText(passes[0].request),
             u"getCaseHoraireByToiletteurV14.php?license=KEY&idToiletteur=7&dateDebut=2024-03-12&dateFin=2024-03-18"_qs);
    // Only the first pass has replace set; the two later passes have it cleared.
    QVERIFY(passes[0].replace);
    // From the day after the range to 366 days after its last day.
    QCOMPARE(fieldsText(passes[1].request),
             u"getCaseHoraireByToiletteurV14.php?license=KEY&idToiletteur=7&dateDebut=2024-03-19&dateFin=2025-03-19"_qs);
    QVERIFY(!passes[1].replace);
    // From the given date to the day before the range.
    QCOMPARE(fieldsText(passes[2].request),
             u"getCaseHoraireByToiletteurV14.php?license=KEY&idToiletteur=7&dateDebut=2024-01-30&dateFin=2024-03-11"_qs);
    QVERIFY(!passes[2].replace);

    // Without a displayed date the range is built around the present moment.
    const QList<LoadPass> now = threePassLoad(u"KEY"_qs, 0, u"2024-01-30"_qs, u"1001"_qs,
                                              CalendarView::Day, QDateTime(),
                                              at("2024-06-05T10:00:00"));
    // Fields 2 and 3 are dateDebut and dateFin, in the order fieldsText shows; all groomers in Day
    // view gives one day either side of 5 June.
    QCOMPARE(now[0].request.fields[2].second, u"2024-06-04"_qs);
    QCOMPARE(now[0].request.fields[3].second, u"2024-06-06"_qs);
}

void TestCalendarLoad::threePassOutsideCalendarSection()
{
    // Index 4 is outside the calendar section: the result still has three passes, and each is the
    // key-only reminders request with replace set.
    const QList<LoadPass> passes = threePassLoad(u"KEY"_qs, 4, u"2024-01-30"_qs, u"7"_qs,
                                                 CalendarView::Week, at("2024-03-15T00:00:00"),
                                                 QDateTime());
    QCOMPARE(passes.size(), 3);
    for (const LoadPass &pass : passes) {
        QCOMPARE(fieldsText(pass.request), u"getRappel.php?license=KEY"_qs);
        QVERIFY(pass.replace);
    }
}

void TestCalendarLoad::threePassWaitsForGroomers()
{
    // "-1" yields an empty list, so no pass is sent.
    QVERIFY(threePassLoad(u"KEY"_qs, 0, u"2024-01-30"_qs, u"-1"_qs, CalendarView::Day,
                          at("2024-03-15T00:00:00"), QDateTime())
                .isEmpty());
}

void TestCalendarLoad::boarding()
{
    const auto request = boardingRequest(u"KEY"_qs, at("2024-03-15T00:00:00"),
                                         at("2024-03-21T00:00:00"));
    QVERIFY(request);
    QCOMPARE(fieldsText(*request),
             u"getCaseHorairePension_V1.php?license=KEY&dateDebut=2024-03-15&dateFin=2024-03-21"_qs);
    // Invalid dates give no request at all.
    QVERIFY(!boardingRequest(u"KEY"_qs, QDateTime(), QDateTime()));
}

void TestCalendarLoad::replies()
{
    // A 200 reply whose body is a JSON array of objects with string values decodes into one row
    // per object.
    WebReply ok{true, 200, u"[{\"typeCase\":\"1\",\"idCaseHoraire\":\"12\"}]"_qs, {}};
    CalendarReply read = readCalendarReply(ok);
    QVERIFY(!read.failed());
    QVERIFY(read.rows);
    QCOMPARE(read.rows->size(), 1);
    QCOMPARE(read.rows->first()->idCaseHoraire, u"12"_qs);

    // An error status empties the calendar as before, and says so.
    read = readCalendarReply(WebReply{true, 500, u"oops"_qs, {}});
    // A 500 status still hands over a row list, but an empty one, so the calendar is cleared.
    QVERIFY(read.rows);
    QVERIFY(read.rows->isEmpty());
    QVERIFY(read.failed());

    // No reply, or one that does not decode: nothing to hand over.
    read = readCalendarReply(WebReply{false, 0, {}, u"refused"_qs});
    // No rows at all, so the caller has nothing to replace the calendar with.
    QVERIFY(!read.rows);
    QVERIFY(read.failed());
    // The id is a JSON number rather than a string, and this body fails to decode.
    read = readCalendarReply(WebReply{true, 200, u"[{\"idCaseHoraire\":12}]"_qs, {}});
    QVERIFY(!read.rows);
    QVERIFY(read.failed());
}

void TestCalendarLoad::freeSlots()
{
    // Builds a free-slot cell with typeCase "-100" for the given groomer.
    const auto slot = [](const char *id, const char *groomer) {
        auto c = std::make_shared<CaseHoraire>();
        c->typeCase = u"-100"_qs;
        c->idCaseHoraire = QString::fromLatin1(id);
        c->idToiletteur = QString::fromLatin1(groomer);
        return c;
    };
    auto row = std::make_shared<CaseHoraire>();
    row->idCaseHoraire = u"1"_qs;
    const QList<CaseHorairePtr> dispo = {slot("d1", "7"), slot("d2", "9"), slot("d3", "7")};
    const auto idsOf = [](const QList<CaseHorairePtr> &cells) {
        QStringList out;
        for (const CaseHorairePtr &c : cells)
            out << orEmpty(c->idCaseHoraire);
        return out;
    };
    // For groomer 7 only d1 and d3 are appended, after the loaded row and in their own order;
    // "1001" keeps all three slots.
    QCOMPARE(idsOf(withFreeSlots({row}, dispo, u"7"_qs)), (QStringList{u"1"_qs, u"d1"_qs, u"d3"_qs}));
    QCOMPARE(idsOf(withFreeSlots({row}, dispo, u"1001"_qs)),
             (QStringList{u"1"_qs, u"d1"_qs, u"d2"_qs, u"d3"_qs}));
    // With no loaded rows, and no slot belonging to groomer 5, the result is empty.
    QCOMPARE(idsOf(withFreeSlots({}, dispo, u"5"_qs)), QStringList{});
}

BRINDEL_TEST_MAIN(TestCalendarLoad)
#include "tst_calendarload.moc"
