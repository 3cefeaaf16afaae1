/*
 * Drives CalendarModel against a Screen fixture holding the navigation, display and session states
 * it reads and the context callbacks it calls, with a FakeWebService answering the calendar and
 * boarding endpoints. The tests cover one controller and entry list per groomer, the hour range
 * and load window taken from settings, a groomer choice made while a load runs, loads that fill
 * the state's lists in place or fail with a message, the boarding lists and their data source, and
 * stop(). Replies arrive asynchronously, so results are awaited with QTRY_ macros after a load
 * starts.
 */
#include "mainscreen/calendar/calendarmodel.h"

#include "app/session.h"
#include "mainscreen/load/calendarloader.h"
#include "mainscreen/mainscreencontext.h"
#include "mainscreen/session/displaystate.h"
#include "mainscreen/session/mainsession.h"
#include "mainscreen/session/navigationstate.h"
#include "model/calendarCaseHoraireDataSource.h"
#include "platform/calendar/calendarcontroller.h"

#include "support/fakewebservice.h"
#include "support/testenv.h"

#include <QtTest>

namespace {

// Endpoint names the fake matches requests by: the groomer calendar and the boarding (pension)
// calendar.
const QString kCalendar = u"getCaseHoraireByToiletteurV14.php"_qs;
const QString kBoarding = u"getCaseHorairePension_V1.php"_qs;

// Parses an ISO date-time; text without an offset gives a local time.
QDateTime at(const char *text) { return QDateTime::fromString(QLatin1String(text), Qt::ISODate); }

// Seven consecutive dates from first, as a week view reports them; starting on 2024-03-17 the last
// is 2024-03-23, which is why the requests carry dateFin 2024-03-23.
CalendarViewChangedDetails week(const char *first)
{
    CalendarViewChangedDetails d;
    for (int i = 0; i < 7; ++i)
        d.visibleDates.append(at(first).addDays(i));
    return d;
}

// One calendar record in the service's JSON shape, from 9 to 10 with status 1; only the id, day,
// groomer first name and groomer id vary.
QString row(const QString &id, const QString &day, const QString &prenom, const QString &idToiletteur)
{
    return uR"({"typeCase":"1","idCaseHoraire":"%1","dateJour":"%2","hreDebut":"9","hreFin":"10",)"
           uR"("idStatut":"1","couleur":"#3366FF","prenomToiletteur":"%3","idToiletteur":"%4"})"_qs
        .arg(id, day, prenom, idToiletteur);
}

// Collects idCaseHoraire in list order so entry lists compare as plain string lists.
QStringList idsOf(const QList<CalendarCaseHorairePtr> &entries)
{
    QStringList ids;
    for (const CalendarCaseHorairePtr &e : entries)
        ids << e->idCaseHoraire;
    return ids;
}

// The screen around the model: the states it reads, and what it asked of
// the screen.
struct Screen
{
    MainScreenContext context;
    // Members are built in declaration order, so context already exists when session is built from
    // it.
    MainSession session{context, MainSession::kRefreshPeriod};
    NavigationState navigation;
    DisplayState display;
    // Written by the context callbacks set in the constructor and read back by the tests.
    int redraws = 0;
    bool loading = false;
    // What host() hands the model when it asks for free slots.
    QList<CaseHorairePtr> freeSlots;

    // Sets the license sent with each request, three groomers whose last id, 1001, is the
    // all-groomers entry, the first groomer selected, and a week view on 2024-03-18.
    Screen()
    {
        session.stateForTest().license = u"KEY"_qs;
        GroomerState &groomers = session.groomersForTest();
        groomers.listNomToiletteur = {u"Annie"_qs, u"Bruno"_qs, u"Tous"_qs};
        groomers.listIdToiletteur = {u"7"_qs, u"8"_qs, u"1001"_qs};
        groomers.nomToiletteurSelected = u"Annie"_qs;
        groomers.idToiletteurSelected = u"7"_qs;
        navigation.calendarView = CalendarView::Week;
        navigation.dateSelected = at("2024-03-18T00:00:00");
        context.redraw = [this] { ++redraws; };
        context.setLoading = [this](bool on) { loading = on; };
        // isLoading reads back what setLoading wrote, so the model sees its own loading flag
        // through the context.
        context.isLoading = [this] { return loading; };
    }

    CalendarModel::Host host()
    {
        // The lambda captures this and reads freeSlots at call time, so changes made after host()
        // is called are still seen.
        return {[this] { return freeSlots; }};
    }
};

} // namespace

class TestCalendarModel : public QObject
{
    Q_OBJECT

private slots:
    void groomersGetAControllerAndAListEach();
    void hours_data();
    void hours();
    void aGroomerChoiceWaitsForNoLoad_data();
    void aGroomerChoiceWaitsForNoLoad();
    void aLoadFillsTheListsInPlace_data();
    void aLoadFillsTheListsInPlace();
    void aFailedLoadSaysWhy_data();
    void aFailedLoadSaysWhy();
    void boardingLists();
    void pressesAndFlags();
    void aStoppedModelTakesNoReply();
};

// A new model has one controller built from navigation's view and date; setGroomerCount(3) adds
// one controller and one empty entry list per groomer, reusing the main controller as the first
// column.
void TestCalendarModel::groomersGetAControllerAndAListEach()
{
    Screen screen;
    CalendarModel model(screen.context, screen.session, screen.navigation, screen.display, screen.host());
    const CalendarState &s = model.state();
    QVERIFY(s.calendarController);
    QCOMPARE(s.calendarController->view(), CalendarView::Week);
    QCOMPARE(s.calendarController->displayDate(), at("2024-03-18T00:00:00"));

    model.setGroomerCount(3);
    QCOMPARE(s.listCalendarController.size(), 3);
    QCOMPARE(s.listCalendarController.first(), s.calendarController);
    QVERIFY(s.listCalendarController[1] != s.listCalendarController[2]);
    QCOMPARE(s.listCalendarController[2]->displayDate(), at("2024-03-18T00:00:00"));
    QCOMPARE(s.listCalendarCaseHoraireToiletteur.size(), 3);
    QVERIFY(s.listCalendarCaseHoraireToiletteur[2].isEmpty());

    // Under "Tous" the first column gives the view and the date shown.
    QCOMPARE(model.viewController(), s.calendarController);
    // With a single groomer selected viewController is the main controller; under id 1001 it is
    // the first column's, the same object here because of the check at the top.
    screen.session.groomersForTest().idToiletteurSelected = u"1001"_qs;
    QCOMPARE(model.viewController(), s.listCalendarController.first());
}

// With one groomer the 30.0 argument sets the slot length and the window starts 45 days back;
// under all groomers the 20 minutes set on the model stay and the window starts 15 days back.
void TestCalendarModel::hours_data()
{
    QTest::addColumn<bool>("tous");
    QTest::addColumn<int>("intervalle");
    QTest::addColumn<int>("daysBack");
    QTest::newRow("one groomer takes the scale") << false << 30 << 45;
    QTest::newRow("all groomers keep the slot length") << true << 20 << 15;
}

void TestCalendarModel::hours()
{
    QFETCH(bool, tous);
    QFETCH(int, intervalle);
    QFETCH(int, daysBack);
    Screen screen;
    ParamAppInfo settings;
    // Opening 09:30 and closing 17:45 must give a day running from 9.0 to 19.0, whatever the row.
    settings.hreOuverture = u"09:30"_qs;
    settings.hreFermeture = u"17:45"_qs;
    CalendarModel model(screen.context, screen.session, screen.navigation, screen.display, screen.host());
    model.setIntervalleMinutes(20);
    const QDateTime now = at("2024-03-18T10:00:00");
    // dateDebutCharge is now minus daysBack days, and calendarFormParams must report the same
    // start hour and interval as the state.
    model.applyCalendarParam(calendarParam(settings, tous, 30.0, now));

    const CalendarState &s = model.state();
    QCOMPARE(s.heureDebutJour, 9.0);
    QCOMPARE(s.heureFinJour, 19.0);
    QCOMPARE(s.intervalleMinutes, intervalle);
    QCOMPARE(s.dateDebutCharge, now.addDays(-daysBack));
    QCOMPARE(model.calendarFormParams().heureDebutJour, 9.0);
    QCOMPARE(model.calendarFormParams().intervalleMinutes, intervalle);
}

// While a load runs the choice is dropped: the first groomer stays selected and groomerChosen is
// not emitted. Otherwise the selection moves to the named groomer, its id taken from the same
// position in the id list, and the signal fires once.
void TestCalendarModel::aGroomerChoiceWaitsForNoLoad_data()
{
    QTest::addColumn<bool>("loading");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("chosen");
    QTest::newRow("a load under way keeps the groomer shown") << true << u"Annie"_qs << u"7"_qs << 0;
    QTest::newRow("otherwise the chosen one shows") << false << u"Bruno"_qs << u"8"_qs << 1;
}

void TestCalendarModel::aGroomerChoiceWaitsForNoLoad()
{
    QFETCH(bool, loading);
    QFETCH(QString, nom);
    QFETCH(QString, id);
    QFETCH(int, chosen);
    Screen screen;
    CalendarModel model(screen.context, screen.session, screen.navigation, screen.display, screen.host());
    QSignalSpy spy(&screen.session, &MainSession::groomerChosen);
    // Sets the model's loading flag directly, without starting any request.
    model.setLoadingCalendarForTest(loading);

    model.onSelectToiletteuse(u"Bruno"_qs);

    QCOMPARE(screen.session.groomers().nomToiletteurSelected, nom);
    QCOMPARE(screen.session.groomers().idToiletteurSelected, id);
    QCOMPARE(spy.size(), chosen);
}

// With one groomer every row goes to listCalendarCaseHoraire and the per-groomer lists stay empty;
// under id 1001 the main list stays empty and each row lands in the list at its groomer's
// position.
void TestCalendarModel::aLoadFillsTheListsInPlace_data()
{
    QTest::addColumn<QString>("idToiletteur");
    QTest::addColumn<QStringList>("single");
    QTest::addColumn<QStringList>("annie");
    QTest::addColumn<QStringList>("bruno");
    QTest::newRow("one groomer") << u"7"_qs << QStringList{u"12"_qs} << QStringList() << QStringList();
    QTest::newRow("all groomers") << u"1001"_qs << QStringList() << QStringList{u"12"_qs}
                                  << QStringList{u"13"_qs};
}

// The calendars' sources read the model's lists in place: a load changes
// what a source made before it reads, without a new source.
void TestCalendarModel::aLoadFillsTheListsInPlace()
{
    QFETCH(QString, idToiletteur);
    QFETCH(QStringList, single);
    QFETCH(QStringList, annie);
    QFETCH(QStringList, bruno);
    FakeWebService fake;
    // One row for the single groomer; under all groomers one row for each of the two groomers, on
    // different days.
    const QString rows = idToiletteur == u"7"_qs
                             ? u"[%1]"_qs.arg(row(u"12"_qs, u"2024-03-18"_qs, u"Annie"_qs, u"7"_qs))
                             : u"[%1,%2]"_qs.arg(row(u"12"_qs, u"2024-03-18"_qs, u"Annie"_qs, u"7"_qs),
                                                 row(u"13"_qs, u"2024-03-19"_qs, u"Bruno"_qs, u"8"_qs));
    fake.reply(kCalendar, rows);
    Screen screen;
    screen.session.groomersForTest().idToiletteurSelected = idToiletteur;
    screen.session.groomersForTest().nomToiletteurSelected = idToiletteur == u"7"_qs ? u"Annie"_qs : u"Tous"_qs;
    CalendarModel model(screen.context, screen.session, screen.navigation, screen.display, screen.host());
    model.setGroomerCount(2);
    const CalendarState &s = model.state();
    // Made before any rows exist, so its final count can only match if the load filled the same
    // list object.
    CalendarCaseHoraireDataSource source(s.listCalendarCaseHoraire);
    int handed = 0;
    connect(&model, &CalendarModel::entriesHandedOver, this, [&] { ++handed; });

    // The load starts at once: both the state flag and the screen's loading callback are on before
    // the reply, and both are off once it is handled.
    model.onCalendarDateChanged(week("2024-03-17T00:00:00"), s.calendarController);
    QVERIFY(s.isLoadingCalendar);
    QVERIFY(screen.loading);
    QTRY_VERIFY(!s.isLoadingCalendar);
    QCOMPARE(handed, 1);
    // The request carries the license, the selected groomer id and the first and last visible
    // dates as yyyy-MM-dd.
    QCOMPARE(fake.last(kCalendar).fields,
             (FormFields{{u"license"_qs, u"KEY"_qs}, {u"idToiletteur"_qs, idToiletteur},
                         {u"dateDebut"_qs, u"2024-03-17"_qs}, {u"dateFin"_qs, u"2024-03-23"_qs}}));
    QCOMPARE(s.visibleDates->first(), at("2024-03-17T00:00:00"));
    // The load window moves to the first visible date.
    QCOMPARE(s.dateDebutCharge, at("2024-03-17T00:00:00"));
    QCOMPARE(idsOf(s.listCalendarCaseHoraire), single);
    QCOMPARE(source.count(), single.size());
    QCOMPARE(s.listCalendarCaseHoraireToiletteur.size(), 2);
    QCOMPARE(idsOf(s.listCalendarCaseHoraireToiletteur[0]), annie);
    QCOMPARE(idsOf(s.listCalendarCaseHoraireToiletteur[1]), bruno);
    QVERIFY(!s.loadFailed);
    QCOMPARE(s.calendarLoadError, QString());
    QVERIFY(s.listCaseNonAffichee.isEmpty());
    QVERIFY(!screen.loading);
    QVERIFY(screen.redraws > 0);
}

void TestCalendarModel::aFailedLoadSaysWhy_data()
{
    QTest::addColumn<bool>("dropped");
    // A 502 status yields a message naming that status; a dropped connection yields some non-empty
    // message whose wording is not checked.
    QTest::newRow("an error status") << false;
    QTest::newRow("no reply") << true;
}

void TestCalendarModel::aFailedLoadSaysWhy()
{
    QFETCH(bool, dropped);
    FakeWebService fake;
    if (dropped)
        fake.dropConnection(kCalendar);
    else
        fake.reply(kCalendar, 502, u"Bad Gateway"_qs);
    Screen screen;
    CalendarModel model(screen.context, screen.session, screen.navigation, screen.display, screen.host());
    QStringList toasts;
    connect(&model, &CalendarModel::failureToast, this, [&](const QString &text) { toasts << text; });
    // Dates are set without a date-change event, so reloadCalendar alone starts the load.
    model.setVisibleDates(week("2024-03-17T00:00:00"));
    model.reloadCalendar();
    QTRY_VERIFY(model.state().loadFailed);
    const CalendarState &s = model.state();
    QVERIFY(!s.calendarLoadError.isEmpty());
    if (!dropped)
        QCOMPARE(s.calendarLoadError, u"Le service a répondu par une erreur (statut 502)."_qs);
    // Each failure is reported once as a toast, leaves the list empty and ends the loading state.
    QCOMPARE(toasts.size(), 1);
    QVERIFY(s.listCalendarCaseHoraire.isEmpty());
    QVERIFY(!s.isLoadingCalendar);

    // The next load that succeeds clears both.
    fake.reply(kCalendar, u"[]"_qs);
    model.reloadCalendar();
    QTRY_VERIFY(!model.state().loadFailed);
    QCOMPARE(s.calendarLoadError, QString());
}

// The boarding model is built with bottomIndex 4 and one boarding resource; row 51 is row 50 with
// idStatut 99.
void TestCalendarModel::boardingLists()
{
    FakeWebService fake;
    const QString stay = row(u"50"_qs, u"2024-03-18"_qs, u"Chenil"_qs, u"21"_qs);
    QString cancelled = row(u"51"_qs, u"2024-03-18"_qs, u"Chenil"_qs, u"21"_qs);
    cancelled.replace(u"\"idStatut\":\"1\""_qs, u"\"idStatut\":\"99\""_qs);
    fake.reply(kBoarding, u"[%1,%2]"_qs.arg(stay, cancelled));
    Screen screen;
    ToiletteurInfo chenil;
    chenil.idToiletteur = u"21"_qs;
    chenil.prenomToiletteur = u"Chenil"_qs;
    screen.session.groomersForTest().listToiletteurPension = {chenil};
    screen.navigation.bottomIndex = 4;
    CalendarModel model(screen.context, screen.session, screen.navigation, screen.display, screen.host());
    QList<CalendarCaseHoraireDataSource *> sources;
    connect(&model, &CalendarModel::pensionDataSourceChanged, this,
            [&](CalendarCaseHoraireDataSource *source) { sources << source; });
    const CalendarState &s = model.state();
    QVERIFY(!s.pensionDataSource);

    // Rows with status 99 are left out of listCaseHorairePension and counted as cancellations in
    // the session, both in nbAnnulationPension and in the global session()'s list.
    model.onPensionDateChanged(week("2024-03-17T00:00:00"));
    QTRY_COMPARE(sources.size(), 1);
    // Unlike the calendar request, the boarding request has no groomer id field.
    QCOMPARE(fake.last(kBoarding).fields,
             (FormFields{{u"license"_qs, u"KEY"_qs}, {u"dateDebut"_qs, u"2024-03-17"_qs},
                         {u"dateFin"_qs, u"2024-03-23"_qs}}));
    QCOMPARE(s.pensionDataSource, sources.first());
    QCOMPARE(s.listNomResourcePension, QStringList{u"Chenil"_qs});
    QCOMPARE(s.listResourcePension.size(), 1);
    QCOMPARE(s.listResourcePension.first().id, u"21"_qs);
    QCOMPARE(idsOf(s.listCaseHorairePension), QStringList{u"50"_qs});
    QCOMPARE(s.pensionDataSource->count(), 1);
    QCOMPARE(s.pensionDataSource->resources().size(), 1);
    QCOMPARE(screen.session.state().nbAnnulationPension, 1);
    QCOMPARE(session().listAnnulationPension.size(), 1);
    QCOMPARE(s.dateDebutCharge, at("2024-03-17T00:00:00"));

    // Each load makes a new source; the previous one goes.
    QPointer<CalendarCaseHoraireDataSource> first = s.pensionDataSource;
    model.reloadPension();
    QTRY_COMPARE(sources.size(), 2);
    // The QPointer turning null shows the earlier source was deleted, not just replaced.
    QVERIFY(!first);
    QCOMPARE(s.pensionDataSource, sources.last());
    // session() is shared by every test in the process, so its cancellation list is emptied before
    // the next test.
    session().clear();
}

void TestCalendarModel::pressesAndFlags()
{
    Screen screen;
    CalendarModel model(screen.context, screen.session, screen.navigation, screen.display, screen.host());
    const CalendarState &s = model.state();
    // pressAt and pressCell only record where the press was and which groomer's cell it hit.
    model.pressAt(QPoint(40, 50));
    model.pressCell(u"8"_qs);
    QCOMPARE(s.tapPosition, QPoint(40, 50));
    QCOMPARE(s.idToiletteurCellule, u"8"_qs);

    model.setLoadingCalendarForTest(true);
    // Both clearLoadingCalendar and forgetRunningLoads drop the loading flag.
    model.clearLoadingCalendar();
    QVERIFY(!s.isLoadingCalendar);
    model.setLoadingCalendarForTest(true);
    model.forgetRunningLoads();
    QVERIFY(!s.isLoadingCalendar);

    // No groomer yet, or no dates reported yet: nothing is asked.
    FakeWebService fake;
    model.reloadCalendar();
    screen.session.groomersForTest().idToiletteurSelected = u"-1"_qs;
    model.setVisibleDates(week("2024-03-17T00:00:00"));
    model.reloadCalendar();
    // Leaves time for any queued request to reach the fake before the count is checked.
    QTest::qWait(50);
    QCOMPARE(fake.count(), 0);
}

void TestCalendarModel::aStoppedModelTakesNoReply()
{
    FakeWebService fake;
    // The reply is held back 100 ms so stop() lands between the request and its answer.
    fake.reply(kCalendar, FakeAnswer::text(u"[%1]"_qs.arg(row(u"12"_qs, u"2024-03-18"_qs, u"Annie"_qs, u"7"_qs)))
                              .late(100));
    Screen screen;
    CalendarModel model(screen.context, screen.session, screen.navigation, screen.display, screen.host());
    model.setVisibleDates(week("2024-03-17T00:00:00"));
    model.reloadCalendar();
    // Waits until the request has gone out, so stop() acts on a running load rather than one never
    // started.
    QTRY_COMPARE(fake.count(kCalendar), 1);
    model.stop();
    const int redraws = screen.redraws;
    QTest::qWait(300);
    QVERIFY(model.state().listCalendarCaseHoraire.isEmpty());
    // After 300 ms the list is still empty and no redraw followed, so the late reply changed
    // nothing.
    QCOMPARE(screen.redraws, redraws);
}

BRINDEL_TEST_MAIN(TestCalendarModel)
#include "tst_calendarmodel.moc"
