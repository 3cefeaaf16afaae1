/*
 * Drives CalendarLoader against a FakeWebService that answers the calendar and boarding endpoints
 * with canned, late, failing or cut-off replies, and records the loader's signals in a Screen.
 * Each test starts loads through quickLoad, threePassLoad or boardingLoad, then waits with QTRY_*
 * for loadEnded or for a counter such as droppedReplies or buildsRunning. It then checks what was
 * handed over, toasted and posted. Replies echo a request field back as the appointment id, so the
 * order of hand-overs shows which request each one answered. The last test calls buildCalendarPass
 * directly, with one-thread pools held busy or left free, and compares the result with a build
 * that uses no pools.
 */
#include "mainscreen/load/calendarloader.h"

#include "support/backgroundgate.h"
#include "support/cannedreply.h"
#include "support/fakewebservice.h"
#include "support/testenv.h"

#include <QSemaphore>
#include <QThreadPool>
#include <QtTest>

namespace {

// Endpoint names the fake matches requests and replies against: kCalendar serves quickLoad and
// every threePassLoad pass.
const QString kCalendar = u"getCaseHoraireByToiletteurV14.php"_qs;
// Serves boardingLoad, whose requests carry no groomer id.
const QString kBoarding = u"getCaseHorairePension_V1.php"_qs;

// Parses an ISO 8601 date-time. A malformed text yields an invalid QDateTime, so literals keep the
// full yyyy-MM-ddTHH:mm:ss form.
QDateTime at(const char *text) { return QDateTime::fromString(QLatin1String(text), Qt::ISODate); }

// `count` cells of three groomers over four weeks, in the service's order:
// appointments, some in the same slot (a group), some cancelled, reminders,
// and now and then one no column knows.
QByteArray manyRows(int count)
{
    static const char *const names[] = {"Annie", "Bob", "Carl", "Zoé"};
    QByteArray json = "[";
    for (int i = 0; i < count; ++i) {
        // 24 consecutive rows share one day, and days cycle through 1..28: row 30 gives 1 + 1 = 2,
        // and row 700 gives 1 + 29 % 28 = 2.
        const int day = 1 + (i / 24) % 28;
        // Rows 5, 34, 63 and so on are reminders (typeCase -98) rather than appointments.
        const bool reminder = i % 29 == 5;
        // Three consecutive rows share the hours 8 + (i / 3) % 8, which forms a group. Rows 0, 13,
        // 26 and so on get idStatut 99. Ids start at 1000, so row 10 is id 1010. Rows where i % 97
        // == 3 (3, 100, 197, …) take the fourth name, which no column in the settings lists.
        json += (i ? "," : "") + QByteArray(R"({"typeCase":")") + (reminder ? "-98" : "1")
            + R"(","idCaseHoraire":")" + QByteArray::number(1000 + i) + R"(","dateJour":"2025-02-)"
            + QByteArray(day < 10 ? "0" : "") + QByteArray::number(day) + R"(","hreDebut":")"
            + QByteArray::number(8 + (i / 3) % 8) + R"(","hreFin":")" + QByteArray::number(9 + (i / 3) % 8)
            + R"(","idStatut":")" + (i % 13 == 0 ? "99" : "1") + R"(","couleur":"#3366FF","prenomToiletteur":")"
            + names[i % 97 == 3 ? 3 : (i / 6) % 3] + R"(","idToiletteur":"7","nomClient":"Roy )"
            + QByteArray::number(i % 50) + R"(","prenomClient":"Julie","nomAnimal":"Rex","descFr":"Note"})";
    }
    // With a count of zero this yields "[]".
    return json + "]";
}

// Every entry of every list, and the failures, as text.
QStringList describe(const CalendarEntries &entries)
{
    // Each list ends with a "--" marker. An entry that moves between the single list and a column,
    // or between two columns, therefore changes the text even when the same entries are present.
    QStringList lines;
    const auto list = [&](const QList<CalendarCaseHorairePtr> &items) {
        // One line per entry: subject, both ends, colour, all-day flag, ids, type, and the
        // underlying cell's id, or "-" when the entry has no cell.
        for (const CalendarCaseHorairePtr &e : items)
            lines << e->subject() + u'|' + e->from.toString(Qt::ISODate) + u'|' + e->to.toString(Qt::ISODate)
                    + u'|' + e->background.name() + u'|' + QString::number(e->isAllDay) + u'|'
                    + e->idCaseHoraire + u'|' + e->typeCase + u'|'
                    + (e->caseHoraire ? orEmpty(e->caseHoraire->idCaseHoraire) : u"-"_qs);
        lines << u"--"_qs;
    };
    list(entries.single);
    for (const auto &column : entries.columns)
        list(column);
    // The failures and the last id follow the lists, so they must match as well.
    for (const CellFailure &f : entries.failures)
        lines << f.idCaseHoraire + u'|' + f.reason + u'|' + f.typeCase + u'|' + QString::number(f.shown);
    lines << entries.lastIdCaseHoraire;
    return lines;
}

// One appointment of Annie's on that day, whose id tells which reply it came in.
QString rowsOf(const QString &id, const QString &day)
{
    // Always 9 to 10, groomer id 7. Tests pass the request's dateDebut as the id, so each
    // hand-over names the request it answered.
    return uR"([{"typeCase":"1","idCaseHoraire":"%1","dateJour":"%2","hreDebut":"9","hreFin":"10",)"
           uR"("idStatut":"1","couleur":"#3366FF","prenomToiletteur":"Annie","idToiletteur":"7"}])"_qs
        .arg(id, day);
}

// What the main screen would see of the loader.
struct Screen
{
    QStringList handed;  // "replace:ids" or "append:ids" per hand-over
    QStringList toasts;
    QStringList ended;   // "calendar:ok" or "calendar:failed"
    QStringList errors;  // the veil's reason before each replacing hand-over, "" when loaded
    QStringList timelineErrors; // the same before each timeline
    // Every timelineBuilt in order, including timelines built under an error.
    QList<BoardingTimeline> timelines;

    // Must run before a load starts, because signals emitted earlier are not recorded. It also
    // installs the settings callbacks the loader reads.
    void watch(CalendarLoader &loader)
    {
        // Week view with one groomer selected, so entries reach the single list that handed
        // records. Tests that need the Tous columns replace this callback afterwards.
        loader.entrySettings = [] {
            EntryBuildSettings s;
            s.view = CalendarView::Week;
            s.nomToiletteurSelected = u"Annie"_qs;
            s.listNomToiletteur = {u"Annie"_qs, u"Tous"_qs};
            return s;
        };
        loader.boardingSettings = [] {
            BoardingSettings s;
            // One default pension groomer. The boarding tests expect a single resource row.
            s.listToiletteurPension = {ToiletteurInfo()};
            return s;
        };
        QObject::connect(&loader, &CalendarLoader::entriesBuilt,
                         [this](const CalendarEntries &entries, bool replace) {
                             // Only the single list's ids are recorded, so column entries never
                             // show in handed.
                             QStringList ids;
                             for (const auto &e : entries.single)
                                 ids << e->idCaseHoraire;
                             handed << (replace ? u"replace:"_qs : u"append:"_qs) + ids.join(u',');
                         });
        QObject::connect(&loader, &CalendarLoader::failureToast,
                         [this](const QString &text) { toasts << text; });
        QObject::connect(&loader, &CalendarLoader::calendarLoadError,
                         [this](const QString &error) { errors << error; });
        // Any kind other than Calendar is recorded as boarding.
        QObject::connect(&loader, &CalendarLoader::loadEnded, [this](LoadKind kind, bool failed) {
            ended << (kind == LoadKind::Calendar ? u"calendar:"_qs : u"boarding:"_qs)
                    + (failed ? u"failed"_qs : u"ok"_qs);
        });
        QObject::connect(&loader, &CalendarLoader::timelineLoadError,
                         [this](const QString &error) { timelineErrors << error; });
        QObject::connect(&loader, &CalendarLoader::timelineBuilt,
                         [this](const BoardingTimeline &t) { timelines << t; });
    }
};

} // namespace

// Each private slot is one QtTest case. A slot named X_data supplies rows, and X runs once per
// row.
class TestCalendarLoader : public QObject
{
    Q_OBJECT

private slots:
    void quickLoad();
    void quickLoadWaitsForGroomers();
    void slowEarlierWeekIsDropped();
    void threePasses_data();
    void threePasses();
    void supersededThreePassStops();
    void stoppedLoaderEndsItsLoadsSilently();
    void aLoadSupersededWhileBuildingIsDropped();
    void stoppedOrGoneWhileBuilding_data();
    void stoppedOrGoneWhileBuilding();
    void failedPassesStillEndTheLoad();
    void aFailedLoadKeepsTheSameDatesOrNothing();
    void aCellLeftOutIsToldButIsNoFailure();
    void threePassWaitsForRunningLoad();
    void boarding();
    void aFailedBoardingLoadKeepsTheSameDatesOrNothing();
    void entriesBuiltBesideTheDecoderAreTheSame_data();
    void entriesBuiltBesideTheDecoderAreTheSame();
};

void TestCalendarLoader::quickLoad()
{
    FakeWebService fake;
    // Every calendar request gets this reply, whatever its fields.
    fake.reply(kCalendar, rowsOf(u"12"_qs, u"2024-03-18"_qs));
    CalendarLoader loader;
    Screen screen;
    screen.watch(loader);

    // A free cell for groomer 7 and a copy for groomer 9. Only one d1 appears in the hand-over,
    // after the reply's row.
    auto slot = std::make_shared<CaseHoraire>();
    slot->typeCase = u"-100"_qs;
    slot->idCaseHoraire = u"d1"_qs;
    slot->idToiletteur = u"7"_qs;
    slot->dateJour = u"2024-03-19"_qs;
    slot->hreDebut = u"13"_qs;
    slot->hreFin = u"14"_qs;
    slot->couleur = u"#00FF00"_qs;
    auto other = std::make_shared<CaseHoraire>(*slot);
    other->idToiletteur = u"9"_qs;

    QVERIFY(loader.quickLoad(u"KEY"_qs, 0, u"7"_qs, at("2024-03-17T00:00:00"),
                             at("2024-03-23T00:00:00"), {slot, other}));
    // Both flags are already set when quickLoad returns.
    QVERIFY(loader.isLoadingList());
    QVERIFY(loader.isLoadingCalendar());
    QTRY_COMPARE(screen.ended, QStringList{u"calendar:ok"_qs});
    // Dates are sent as yyyy-MM-dd, together with the license and the groomer id.
    QCOMPARE(fake.last(kCalendar).fields,
             (FormFields{{u"license"_qs, u"KEY"_qs}, {u"idToiletteur"_qs, u"7"_qs},
                         {u"dateDebut"_qs, u"2024-03-17"_qs}, {u"dateFin"_qs, u"2024-03-23"_qs}}));
    // The selected groomer's free slot after the rows.
    QCOMPARE(screen.handed, QStringList{u"replace:12,d1"_qs});
    QVERIFY(!loader.isLoadingList());
    QVERIFY(!loader.isLoadingCalendar());
    // The last id handed over is the free slot's, because it follows the rows.
    QCOMPARE(loader.lastIdCaseHoraire(), u"d1"_qs);
}

void TestCalendarLoader::quickLoadWaitsForGroomers()
{
    FakeWebService fake;
    CalendarLoader loader;
    // A groomer id of -1 makes quickLoad refuse: it returns false, sets no loading flag and posts
    // nothing.
    QVERIFY(!loader.quickLoad(u"KEY"_qs, 0, u"-1"_qs, at("2024-03-17T00:00:00"),
                              at("2024-03-23T00:00:00"), {}));
    QVERIFY(!loader.isLoadingCalendar());
    // Gives any wrongly queued request time to reach the fake before counting.
    QTest::qWait(50);
    QCOMPARE(fake.count(), 0);
}

void TestCalendarLoader::slowEarlierWeekIsDropped()
{
    FakeWebService fake;
    // The first week's reply comes 400 ms late, after the second week's, and must not overwrite
    // the newer week.
    fake.replyWith(kCalendar, [](const FakeRequest &request) {
        if (request.field(u"dateDebut"_qs) == u"2024-03-17"_qs)
            return FakeAnswer::text(rowsOf(u"week1"_qs, u"2024-03-18"_qs)).late(400);
        return FakeAnswer::text(rowsOf(u"week2"_qs, u"2024-03-25"_qs));
    });
    CalendarLoader loader;
    Screen screen;
    screen.watch(loader);

    loader.quickLoad(u"KEY"_qs, 0, u"7"_qs, at("2024-03-17T00:00:00"), at("2024-03-23T00:00:00"), {});
    loader.quickLoad(u"KEY"_qs, 0, u"7"_qs, at("2024-03-24T00:00:00"), at("2024-03-30T00:00:00"), {});
    // The long timeout leaves room for slow machines; droppedReplies counts the discarded late
    // reply.
    QTRY_COMPARE_WITH_TIMEOUT(loader.droppedReplies(), 1, 30000);
    QCOMPARE(screen.handed, QStringList{u"replace:week2"_qs});
    // The dropped load reports no end of its own, so two quickLoads yield one loadEnded.
    QCOMPARE(screen.ended, QStringList{u"calendar:ok"_qs});
    QVERIFY(!loader.isLoadingCalendar());
}

void TestCalendarLoader::threePasses_data()
{
    // Runs threePasses once with builds in the background and once on the UI thread.
    QTest::addColumn<CalendarLoader::BuildThread>("where");
    QTest::newRow("built in the background") << CalendarLoader::BuildThread::Background;
    QTest::newRow("built on the UI thread") << CalendarLoader::BuildThread::UiThread;
}

void TestCalendarLoader::threePasses()
{
    QFETCH(CalendarLoader::BuildThread, where);
    FakeWebService fake;
    // Each reply's id is the request's dateDebut, so handed lists each pass's start date in order.
    fake.replyWith(kCalendar, [](const FakeRequest &request) {
        return FakeAnswer::text(rowsOf(request.field(u"dateDebut"_qs), u"2024-03-18"_qs));
    });
    CalendarLoader loader;
    loader.setBuildThread(where);
    Screen screen;
    screen.watch(loader);

    QVERIFY(loader.threePassLoad(u"KEY"_qs, 0, u"2024-01-30"_qs, u"7"_qs, CalendarView::Day,
                                 at("2024-03-15T00:00:00")));
    QTRY_COMPARE(screen.ended, QStringList{u"calendar:ok"_qs});
    // From 2024-03-15 in Day view, the pass from 2024-03-12 replaces. The year from 2024-03-19 is
    // appended next, then the span from 2024-01-30.
    QCOMPARE(screen.handed, (QStringList{u"replace:2024-03-12"_qs, u"append:2024-03-19"_qs,
                                         u"append:2024-01-30"_qs}));
    const QList<FakeRequest> sent = fake.requests(kCalendar);
    QCOMPARE(sent.size(), 3);
    // The year ahead runs from 2024-03-19 to 2025-03-19. The last pass stops at 2024-03-11, the
    // day before the first pass starts.
    QCOMPARE(sent[1].field(u"dateFin"_qs), u"2025-03-19"_qs);
    QCOMPARE(sent[2].field(u"dateFin"_qs), u"2024-03-11"_qs);
}

void TestCalendarLoader::supersededThreePassStops()
{
    FakeWebService fake;
    fake.replyWith(kCalendar, [](const FakeRequest &request) {
        const QString debut = request.field(u"dateDebut"_qs);
        const FakeAnswer answer = FakeAnswer::text(rowsOf(debut, u"2024-03-18"_qs));
        // Only the year-ahead pass is slow, at 2000 ms, so a newer load can overtake it.
        return debut == u"2024-03-19"_qs ? answer.late(2000) : answer; // the year ahead is slow
    });
    CalendarLoader loader;
    Screen screen;
    screen.watch(loader);

    loader.threePassLoad(u"KEY"_qs, 0, u"2024-01-30"_qs, u"7"_qs, CalendarView::Day,
                         at("2024-03-15T00:00:00"));
    // Waits until two passes are posted, so the quickLoad lands while the second pass is in
    // flight.
    QTRY_COMPARE(fake.count(kCalendar), 2);
    // The user moves on to another week while the year ahead is loading.
    loader.quickLoad(u"KEY"_qs, 0, u"7"_qs, at("2024-04-07T00:00:00"), at("2024-04-13T00:00:00"), {});
    QTRY_COMPARE_WITH_TIMEOUT(loader.droppedReplies(), 1, 30000);
    // The new week replaces rather than appends, and the late year-ahead reply never shows.
    QCOMPARE(screen.handed, (QStringList{u"replace:2024-03-12"_qs, u"replace:2024-04-07"_qs}));
    QTest::qWait(100);
    // That is two passes plus the quickLoad: superseding the three-pass load also cancels its
    // unposted third pass.
    QCOMPARE(fake.count(kCalendar), 3); // the third pass was never posted
    QCOMPARE(screen.ended, QStringList{u"calendar:ok"_qs});
    QVERIFY(!loader.isLoadingCalendar());
}

void TestCalendarLoader::stoppedLoaderEndsItsLoadsSilently()
{
    FakeWebService fake;
    // Both replies are held 200 ms, so stop() finds both requests still in flight.
    fake.reply(kCalendar, FakeAnswer::text(rowsOf(u"1"_qs, u"2024-03-18"_qs)).late(200));
    fake.reply(kBoarding, FakeAnswer::text(rowsOf(u"2"_qs, u"2024-03-18"_qs)).late(200));
    CalendarLoader loader;
    Screen screen;
    screen.watch(loader);
    QVERIFY(loader.threePassLoad(u"KEY"_qs, 0, u"2024-01-30"_qs, u"7"_qs, CalendarView::Day,
                                 at("2024-03-15T00:00:00")));
    QVERIFY(loader.boardingLoad(u"KEY"_qs, at("2024-03-17T00:00:00"), at("2024-03-23T00:00:00")));
    // Both requests are out before the loader stops.
    QTRY_COMPARE(fake.count(), 2);

    // The screen closes with both loads under way.
    loader.stop();
    // stop() clears both loading flags at once, without waiting for the replies.
    QVERIFY(loader.isStopped());
    QVERIFY(!loader.isLoadingCalendar());
    QVERIFY(!loader.isLoadingList());
    // Both late replies are counted as dropped rather than handed over.
    QTRY_COMPARE(loader.droppedReplies(), 2);
    // A stopped loader refuses every new load, whatever its kind.
    QVERIFY(!loader.quickLoad(u"KEY"_qs, 0, u"7"_qs, at("2024-03-17T00:00:00"),
                              at("2024-03-23T00:00:00"), {}));
    QVERIFY(!loader.threePassLoad(u"KEY"_qs, 0, u"2024-01-30"_qs, u"7"_qs, CalendarView::Day,
                                  at("2024-03-15T00:00:00")));
    QVERIFY(!loader.boardingLoad(u"KEY"_qs, at("2024-03-17T00:00:00"), at("2024-03-23T00:00:00")));
    // Leaves time for any pass that would wrongly follow.
    QTest::qWait(100);
    QCOMPARE(fake.count(), 2); // no later pass either
    QCOMPARE(screen.handed, QStringList());
    QCOMPARE(screen.ended, QStringList());
    QCOMPARE(screen.toasts, QStringList());
    QVERIFY(screen.timelines.isEmpty());
}

void TestCalendarLoader::aLoadSupersededWhileBuildingIsDropped()
{
    FakeWebService fake;
    fake.replyWith(kCalendar, [](const FakeRequest &request) {
        return FakeAnswer::text(rowsOf(request.field(u"dateDebut"_qs), u"2024-03-18"_qs));
    });
    CalendarLoader loader;
    Screen screen;
    screen.watch(loader);
    // The test relies on builds staying unfinished until gate.open(), so the next week can be
    // asked mid-build.
    BackgroundGate gate;

    loader.quickLoad(u"KEY"_qs, 0, u"7"_qs, at("2024-03-17T00:00:00"), at("2024-03-23T00:00:00"), {});
    QTRY_COMPARE(loader.buildsRunning(), 1);
    QVERIFY(loader.isLoadingCalendar());
    // The next week is asked while the first one is still being built.
    loader.quickLoad(u"KEY"_qs, 0, u"7"_qs, at("2024-03-24T00:00:00"), at("2024-03-30T00:00:00"), {});
    // Both builds are counted at once: the first is left to finish and is then dropped.
    QTRY_COMPARE(loader.buildsRunning(), 2);
    gate.open();
    QTRY_COMPARE(loader.buildsRunning(), 0);
    // The superseded week's finished build counts as a dropped reply and hands nothing over.
    QCOMPARE(loader.droppedReplies(), 1);
    QCOMPARE(screen.handed, QStringList{u"replace:2024-03-24"_qs});
    QCOMPARE(screen.ended, QStringList{u"calendar:ok"_qs});
    QVERIFY(!loader.isLoadingCalendar());
}

void TestCalendarLoader::stoppedOrGoneWhileBuilding_data()
{
    // Whether the loader is deleted outright or only stopped while its two builds are held.
    QTest::addColumn<bool>("deleted");
    QTest::newRow("stopped") << false;
    QTest::newRow("deleted") << true;
}

void TestCalendarLoader::stoppedOrGoneWhileBuilding()
{
    QFETCH(bool, deleted);
    FakeWebService fake;
    fake.reply(kCalendar, FakeAnswer::text(rowsOf(u"1"_qs, u"2024-03-18"_qs)));
    fake.reply(kBoarding, FakeAnswer::text(rowsOf(u"2"_qs, u"2024-03-18"_qs)));
    // Allocated by hand so the deleted row can destroy it mid-build.
    auto *loader = new CalendarLoader;
    Screen screen;
    screen.watch(*loader);
    BackgroundGate gate;

    QVERIFY(loader->threePassLoad(u"KEY"_qs, 0, u"2024-01-30"_qs, u"7"_qs, CalendarView::Day,
                                  at("2024-03-15T00:00:00")));
    QVERIFY(loader->boardingLoad(u"KEY"_qs, at("2024-03-17T00:00:00"), at("2024-03-23T00:00:00")));
    // The calendar's first pass and the boarding load are both being built when the loader goes.
    QTRY_COMPARE(loader->buildsRunning(), 2);
    if (deleted) {
        // Nobody waits for the work under way: the loader goes at once.
        delete loader;
        loader = nullptr;
    } else {
        loader->stop();
    }
    // The held builds finish only after the loader is stopped or gone.
    gate.open();
    // Waits for the background work, then delivers queued events and deferred deletions. Any
    // result the builds posted back has therefore arrived before the checks.
    backgroundPool()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Only a stopped loader can still be asked; both of its builds end as dropped replies.
    if (loader) {
        QTRY_COMPARE(loader->buildsRunning(), 0);
        QCOMPARE(loader->droppedReplies(), 2);
    }
    // Neither the second calendar pass nor any signal follows.
    QCOMPARE(fake.count(), 2); // no later pass
    QCOMPARE(screen.handed, QStringList());
    QCOMPARE(screen.ended, QStringList());
    QCOMPARE(screen.toasts, QStringList());
    QVERIFY(screen.timelines.isEmpty());
    // In the deleted row the pointer is null, and deleting null does nothing.
    delete loader;
}

void TestCalendarLoader::failedPassesStillEndTheLoad()
{
    FakeWebService fake;
    // Pass 1 gets status 500, and pass 2 gets a body whose idCaseHoraire is a number rather than
    // text. Pass 3 gets a normal row.
    fake.replyWith(kCalendar, [](const FakeRequest &request) {
        const QString debut = request.field(u"dateDebut"_qs);
        if (debut == u"2024-03-12"_qs)
            return FakeAnswer::text(u"oops"_qs, 500);
        if (debut == u"2024-03-19"_qs)
            return FakeAnswer::text(u"[{\"idCaseHoraire\":12}]"_qs);
        return FakeAnswer::text(rowsOf(debut, u"2024-03-18"_qs));
    });
    CalendarLoader loader;
    Screen screen;
    screen.watch(loader);

    loader.threePassLoad(u"KEY"_qs, 0, u"2024-01-30"_qs, u"7"_qs, CalendarView::Day,
                         at("2024-03-15T00:00:00"));
    // One failed pass ends the whole load as failed, yet the later passes are still sent.
    QTRY_COMPARE(screen.ended, QStringList{u"calendar:failed"_qs});
    // The error status empties the calendar; the unreadable reply hands nothing over.
    QCOMPARE(screen.handed, (QStringList{u"replace:"_qs, u"append:2024-01-30"_qs}));
    // Each says so: an empty calendar is no free time.
    QCOMPARE(screen.toasts.size(), 2);
    // Only the end of the first toast is checked: the service's status text.
    QVERIFY(screen.toasts[0].endsWith(u"Le service a répondu par une erreur (statut 500)."_qs));
    QVERIFY(!loader.isLoadingCalendar());
    QVERIFY(!loader.isLoadingList());
}

// A week that did not load is never shown as free time: the veil says why,
// and under it the entries of the last good load of the same dates, or none.
void TestCalendarLoader::aFailedLoadKeepsTheSameDatesOrNothing()
{
    FakeWebService fake;
    CalendarLoader loader;
    Screen screen;
    screen.watch(loader);
    // Starts one quickLoad and waits for its loadEnded, so each week's signals are complete before
    // the next week starts.
    const auto week = [&](const char *first, const char *last) {
        const qsizetype before = screen.ended.size();
        loader.quickLoad(u"KEY"_qs, 0, u"7"_qs, at(first), at(last), {});
        QTRY_COMPARE(screen.ended.size(), before + 1);
    };
    const QString errorStatus = u"Le service a répondu par une erreur (statut 502)."_qs;

    fake.reply(kCalendar, rowsOf(u"12"_qs, u"2024-03-18"_qs));
    week("2024-03-17T00:00:00", "2024-03-23T00:00:00");
    // From here the service answers 502 until told otherwise.
    fake.reply(kCalendar, 502, u"Bad Gateway"_qs);
    week("2024-03-17T00:00:00", "2024-03-23T00:00:00");
    week("2024-03-24T00:00:00", "2024-03-30T00:00:00");
    // From here the connection drops, which gives a reason other than the status text.
    fake.dropConnection(kCalendar);
    week("2024-03-17T00:00:00", "2024-03-23T00:00:00");

    // Week 1 good gives 12. Week 1 under 502 still gives 12. Week 2 under 502 is empty, since no
    // good load of those dates exists. Week 1 with the connection dropped gives 12 again.
    QCOMPARE(screen.handed, (QStringList{u"replace:12"_qs, u"replace:12"_qs, u"replace:"_qs, u"replace:12"_qs}));
    // One calendarLoadError comes before each replacing hand-over, and it is empty only for the
    // good load.
    QCOMPARE(screen.errors.size(), 4);
    QCOMPARE(screen.errors.mid(0, 3), (QStringList{QString(), errorStatus, errorStatus}));
    QVERIFY(!screen.errors[3].isEmpty());
    QCOMPARE(screen.ended, (QStringList{u"calendar:ok"_qs, u"calendar:failed"_qs, u"calendar:failed"_qs,
                                        u"calendar:failed"_qs}));
    // No record is at fault: the toast has the reason alone.
    QCOMPARE(screen.toasts.mid(0, 2), (QStringList{errorStatus, errorStatus}));
    // The dropped-connection toast carries the same text as its veil reason.
    QCOMPARE(screen.toasts[2], screen.errors[3]);
}

// Under "Tous", a stay whose groomer has no column is left out and told by
// its id; the others are shown, and the service was reached all the same.
void TestCalendarLoader::aCellLeftOutIsToldButIsNoFailure()
{
    FakeWebService fake;
    // Two rows in one array: id 12, and id 90009 with its groomer name blanked so no column
    // matches it.
    fake.reply(kCalendar, u"["_qs + rowsOf(u"12"_qs, u"2024-03-18"_qs).mid(1).chopped(1) + u","_qs
                              + rowsOf(u"90009"_qs, u"2024-03-19"_qs).mid(1).chopped(1).replace(u"Annie"_qs, QString())
                              + u"]"_qs);
    CalendarLoader loader;
    Screen screen;
    screen.watch(loader);
    QList<CellFailure> failures;
    // Replaces the settings installed by watch with Tous, which builds per-groomer columns.
    loader.entrySettings = [] {
        EntryBuildSettings s;
        s.view = CalendarView::Week;
        s.nomToiletteurSelected = u"Tous"_qs;
        s.listNomToiletteur = {u"Annie"_qs, u"Tous"_qs};
        return s;
    };
    // A second handler, beside Screen's, keeps the failures of the last hand-over.
    QObject::connect(&loader, &CalendarLoader::entriesBuilt,
                     [&failures](const CalendarEntries &entries, bool) { failures = entries.failures; });
    // The fake answers the same reply whatever groomer id is sent.
    loader.quickLoad(u"KEY"_qs, 0, u"1001"_qs, at("2024-03-17T00:00:00"), at("2024-03-23T00:00:00"), {});
    QTRY_COMPARE(screen.ended, QStringList{u"calendar:ok"_qs});
    // The veil reason is empty: a left-out cell does not fail the load.
    QCOMPARE(screen.errors, QStringList{QString()});
    QCOMPARE(screen.toasts, QStringList{u"90009 toiletteur absent de la liste"_qs});
    QCOMPARE(leftOutTexts(failures),
             QStringList{u"Rendez-vous 90009 non affiché : toiletteur absent de la liste"_qs});
}

void TestCalendarLoader::threePassWaitsForRunningLoad()
{
    FakeWebService fake;
    // An empty list held 300 ms keeps the quick load running while threePassLoad is tried.
    fake.reply(kCalendar, FakeAnswer::text(u"[]"_qs).late(300));
    CalendarLoader loader;
    Screen screen;
    screen.watch(loader);
    loader.quickLoad(u"KEY"_qs, 0, u"7"_qs, at("2024-03-17T00:00:00"), at("2024-03-23T00:00:00"), {});
    // Refused while a calendar load runs, and not queued either, since only one request is ever
    // posted.
    QVERIFY(!loader.threePassLoad(u"KEY"_qs, 0, u"2024-01-30"_qs, u"7"_qs, CalendarView::Day,
                                  at("2024-03-15T00:00:00")));
    QTRY_COMPARE(screen.ended.size(), 1);
    QCOMPARE(fake.count(kCalendar), 1);
}

void TestCalendarLoader::boarding()
{
    FakeWebService fake;
    // The first boarding request gets one stay, and every later one gets status 500.
    fake.replyOnce(kBoarding, FakeAnswer::text(rowsOf(u"50"_qs, u"2024-03-18"_qs)));
    fake.reply(kBoarding, FakeAnswer::text(u"erreur"_qs, 500));
    CalendarLoader loader;
    Screen screen;
    screen.watch(loader);

    QVERIFY(loader.boardingLoad(u"KEY"_qs, at("2024-03-17T00:00:00"), at("2024-03-23T00:00:00")));
    QTRY_COMPARE(screen.ended, QStringList{u"boarding:ok"_qs});
    // The boarding request carries the license and both dates, but no groomer id.
    QCOMPARE(fake.last(kBoarding).fields,
             (FormFields{{u"license"_qs, u"KEY"_qs}, {u"dateDebut"_qs, u"2024-03-17"_qs},
                         {u"dateFin"_qs, u"2024-03-23"_qs}}));
    QCOMPARE(screen.timelines.size(), 1);
    QCOMPARE(screen.timelines[0].listCaseHorairePension.size(), 1);

    // An error status: the stays of those dates stay under the veil's
    // reason, and the button says it failed.
    loader.boardingLoad(u"KEY"_qs, at("2024-03-17T00:00:00"), at("2024-03-23T00:00:00"));
    QTRY_COMPARE(screen.ended.size(), 2);
    QCOMPARE(screen.ended[1], u"boarding:failed"_qs);
    QCOMPARE(screen.toasts, QStringList{u"Le service a répondu par une erreur (statut 500)."_qs});
    // A timeline is built for both loads. Its veil reason is empty for the good load and the
    // status text for the failed one.
    QCOMPARE(screen.timelineErrors, (QStringList{QString(), u"Le service a répondu par une erreur (statut 500)."_qs}));
    QCOMPARE(screen.timelines.size(), 2);
    // These are the same dates as the good load, so its stay is still shown, along with the
    // resource row.
    QCOMPARE(screen.timelines[1].listCaseHorairePension.size(), 1);
    QCOMPARE(screen.timelines[1].listResourcePension.size(), 1);
}

// A stay that did not load is never shown as a free room: the veil says why,
// and under it the stays of the last good load of the same dates, or none.
void TestCalendarLoader::aFailedBoardingLoadKeepsTheSameDatesOrNothing()
{
    FakeWebService fake;
    CalendarLoader loader;
    Screen screen;
    screen.watch(loader);
    // Starts one boardingLoad and waits for its loadEnded.
    const auto load = [&](const char *first, const char *last) {
        const qsizetype before = screen.ended.size();
        loader.boardingLoad(u"KEY"_qs, at(first), at(last));
        QTRY_COMPARE(screen.ended.size(), before + 1);
    };
    // The stays handed over last, then the number of rows.
    const auto stays = [&](const char *first, const char *last) {
        load(first, last);
        QStringList ids;
        for (const auto &e : screen.timelines.last().listCaseHorairePension)
            ids << e->idCaseHoraire;
        // For example, "50/1" means stay 50 and one resource row, and "/1" means no stays.
        return ids.join(u',') + u'/' + QString::number(screen.timelines.last().listResourcePension.size());
    };
    const QString errorStatus = u"Le service a répondu par une erreur (statut 502)."_qs;

    // A row with idStatut 99: it is left out of the stays but counted in nbAnnulationPension.
    QString cancelled = rowsOf(u"51"_qs, u"2024-03-19"_qs).replace(u"\"idStatut\":\"1\""_qs, u"\"idStatut\":\"99\""_qs);
    fake.reply(kBoarding, u"["_qs + rowsOf(u"50"_qs, u"2024-03-18"_qs).mid(1).chopped(1) + u","_qs
                              + cancelled.mid(1).chopped(1) + u"]"_qs);
    QCOMPARE(stays("2024-03-17T00:00:00", "2024-03-23T00:00:00"), u"50/1"_qs);
    QCOMPARE(screen.timelines.last().nbAnnulationPension, 1);
    fake.reply(kBoarding, 502, u"Bad Gateway"_qs);
    // 502 on the same dates keeps the last good stays and their cancellation count.
    QCOMPARE(stays("2024-03-17T00:00:00", "2024-03-23T00:00:00"), u"50/1"_qs);
    QCOMPARE(screen.timelines.last().nbAnnulationPension, 1);
    // 502 on dates never loaded gives no stays and no cancellations, but still one resource row.
    QCOMPARE(stays("2024-03-24T00:00:00", "2024-03-30T00:00:00"), u"/1"_qs);
    QCOMPARE(screen.timelines.last().nbAnnulationPension, 0);
    fake.dropConnection(kBoarding);
    QCOMPARE(stays("2024-03-17T00:00:00", "2024-03-23T00:00:00"), u"50/1"_qs);
    // A body that is not JSON also fails the load.
    fake.reply(kBoarding, u"<html>"_qs);
    QCOMPARE(stays("2024-03-24T00:00:00", "2024-03-30T00:00:00"), u"/1"_qs);

    QCOMPARE(screen.timelineErrors.size(), 5);
    QCOMPARE(screen.timelineErrors.mid(0, 3), (QStringList{QString(), errorStatus, errorStatus}));
    QVERIFY(screen.timelineErrors[3].startsWith(u"Impossible de joindre le service"_qs));
    QVERIFY(!screen.timelineErrors[4].isEmpty());
    // Only a failed request marks the refresh button; no stay is at fault,
    // so the toast has the reason alone.
    QCOMPARE(screen.ended, (QStringList{u"boarding:ok"_qs, u"boarding:failed"_qs, u"boarding:failed"_qs,
                                        u"boarding:failed"_qs, u"boarding:failed"_qs}));
    // Each of the four failures toasts its own veil reason.
    QCOMPARE(screen.toasts, screen.timelineErrors.mid(1));
    // The calendar's veil is not the timeline's.
    QVERIFY(screen.errors.isEmpty());
}

// A year's reply is built into entries by a helper thread while the
// decoder reads on, and a large one has its second half read by a reader
// thread meanwhile: the entries, their order, the failures and the reply's
// failure are those of the decoding and building one after the other, the
// free slots last, whether the helper and the reader had a free thread or
// not.
void TestCalendarLoader::entriesBuiltBesideTheDecoderAreTheSame_data()
{
    // withSlots adds one free cell. helperBusy and readerBusy occupy the single thread of the
    // helper or reader pool. built says whether entries are expected.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("withSlots");
    QTest::addColumn<bool>("helperBusy");
    QTest::addColumn<bool>("built");
    QTest::addColumn<bool>("readerBusy");
    QTest::newRow("no rows") << QByteArray("[]") << 200 << true << false << true << false;
    QTest::newRow("one block") << manyRows(256) << 200 << false << false << true << false;
    QTest::newRow("blocks and free slots") << manyRows(1500) << 200 << true << false << true << false;
    QTest::newRow("no helper thread free") << manyRows(1500) << 200 << true << true << true << false;
    // Dropping the last 200 bytes leaves an unclosed array, so neither build yields entries.
    QByteArray cut = manyRows(1500);
    cut.chop(200);
    QTest::newRow("cut short after blocks") << cut << 200 << true << false << false << false;
    // An error status yields no entries even though the body is readable.
    QTest::newRow("error status") << manyRows(600) << 500 << true << false << false << false;
    // Past the size read in two halves.
    const QByteArray large = manyRows(8000);
    // Guards the premise that 8000 rows exceed 2 * 512 * 1024 bytes.
    QVERIFY(large.size() > 2 * 512 * 1024);
    QTest::newRow("halves read on two threads") << large << 200 << true << false << true << false;
    QTest::newRow("no reader thread free") << large << 200 << true << false << true << true;
    QTest::newRow("no thread free") << large << 200 << false << true << true << true;
    QByteArray cutLarge = large;
    cutLarge.chop(200);
    QTest::newRow("second half cut short") << cutLarge << 200 << true << false << false << false;
    QByteArray wrongFirst = large;
    // Row 10's id becomes a number early in the body, so the first half fails to read.
    wrongFirst.replace(R"("idCaseHoraire":"1010")", R"("idCaseHoraire":10)");
    QTest::newRow("first half unreadable") << wrongFirst << 200 << true << false << false << false;
    QByteArray wrongSecond = large;
    // Row 7990's id becomes false near the end of 8000 rows, so the second half fails.
    wrongSecond.replace(R"("idCaseHoraire":"8990")", R"("idCaseHoraire":false)");
    QTest::newRow("second half unreadable") << wrongSecond << 200 << true << false << false << false;
}

void TestCalendarLoader::entriesBuiltBesideTheDecoderAreTheSame()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(bool, withSlots);
    QFETCH(bool, helperBusy);
    QFETCH(bool, built);
    QFETCH(bool, readerBusy);
    // The same reply feeds both builds, so any difference comes from the pools.
    const WebReply reply = cannedUndecodedReply(body, "application/json; charset=utf-8", status);
    EntryBuildSettings settings;
    settings.view = CalendarView::Week;
    settings.nomToiletteurSelected = u"Tous"_qs;
    settings.listNomToiletteur = {u"Annie"_qs, u"Bob"_qs, u"Carl"_qs, u"Tous"_qs};
    settings.groupRdvWeek = true;
    QList<CaseHorairePtr> freeSlots;
    if (withSlots) {
        // One free cell for groomer 8 on a day inside the rows' month. QVERIFY fails the test if
        // it cannot be read.
        const std::optional<QList<CaseHorairePtr>> read = CaseHoraireStore::read(
            R"([{"typeCase":"0","idCaseHoraire":"9","dateJour":"2025-02-03","hreDebut":"13","hreFin":"14",)"
            R"("couleur":"#00FF00","prenomToiletteur":"Bob","idToiletteur":"8"}])");
        QVERIFY(read);
        freeSlots = *read;
    }

    // Each pool has one thread, so a single held task leaves no thread free.
    QThreadPool helper;
    helper.setMaxThreadCount(1);
    QThreadPool reader;
    reader.setMaxThreadCount(1);
    QSemaphore held;
    QSemaphore gate;
    // Queues a task that releases held and then blocks on gate. Acquiring held makes sure the
    // pool's only thread is taken before the build starts.
    const auto hold = [&](QThreadPool &pool) {
        pool.start([&] {
            held.release();
            gate.acquire();
        });
        held.acquire();
    };
    if (helperBusy)
        hold(helper);
    if (readerBusy)
        hold(reader);
    // Built with the pools while any held tasks still block.
    const CalendarPassBuilt beside = buildCalendarPass(reply, freeSlots, settings, &helper, &reader);
    // Two permits free whichever held tasks exist. Both pools are then drained before the
    // reference build.
    gate.release(2);
    helper.waitForDone();
    reader.waitForDone();
    // The reference: the same pass built without pools.
    const CalendarPassBuilt alone = buildCalendarPass(reply, freeSlots, settings);

    // The read error and the presence of rows must agree, not only the entries.
    QCOMPARE(beside.read.error, alone.read.error);
    QCOMPARE(beside.read.rows.has_value(), alone.read.rows.has_value());
    QCOMPARE(beside.entries.has_value(), built);
    QCOMPARE(alone.entries.has_value(), built);
    if (!built)
        return;
    const QStringList expected = describe(*alone.entries);
    // Guards against comparing two near-empty descriptions.
    QVERIFY(expected.size() > 3);
    QCOMPARE(describe(*beside.entries), expected);
}

BRINDEL_TEST_MAIN(TestCalendarLoader)
#include "tst_calendarloader.moc"
