/*
 * Drives a MainSession that has no screen against a FakeWebService whose replies come from
 * CannedSalon, and checks what the session sends, stores and signals. Each test builds a
 * SessionUnderTest, calls start with a key and then getData_validateLicenseKey, which posts the
 * account check. An accepted check then loads settings, statuses, groomers, badge counts and the
 * version, and starts the refresh timer; a refused or failed check loads nothing more. init gives
 * each test a new FakeWebService answered by a new CannedSalon, so a test's own reply overrides
 * must be set after init and before the session posts.
 */
#include "mainscreen/session/mainsession.h"

#include "app/session.h"
#include "platform/installsettings.h"
#include "support/cannedsalon.h"
#include "support/fakewebservice.h"
#include "support/testenv.h"
#include "util/langue.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace std::chrono_literals;

// QTest::addColumn and QFETCH carry values through QVariant, so the enums used by
// refreshTicks_data must be declared as metatypes.
Q_DECLARE_METATYPE(AppLifecycle)
Q_DECLARE_METATYPE(RefreshTick)

namespace {

// Each test passes this key to start. It is the license sent with the check, settings and
// statuses, and it is what state().license still holds after a check that is not accepted.
const QString kOpened = QStringLiteral("CLE-OUVERTE");

// One session with no screen, and the state it holds: the redraws it asks
// for are counted.
struct SessionUnderTest
{
    // The default period is the session's own. refreshTicks and stoppedSessionActsNoMore pass 20ms
    // so that the timer fires well within their waits.
    explicit SessionUnderTest(std::chrono::milliseconds period = MainSession::kRefreshPeriod)
    {
        // The callback is set before the MainSession exists, so every redraw the session asks for
        // from construction on is counted. It captures this, which ties the count to this object.
        context.redraw = [this] { ++redraws; };
        owner = std::make_unique<MainSession>(context, period);
    }

    const SessionState &state() const { return owner->state(); }
    const GroomerState &groomers() const { return owner->groomers(); }

    MainScreenContext context;
    int redraws = 0;
    // Members are destroyed in reverse order, so owner goes first, while the context and counter
    // it uses still exist.
    std::unique_ptr<MainSession> owner;
};

} // namespace

class TestMainSession : public QObject
{
    Q_OBJECT

private:
    // Recreated in init and reset in cleanup, so no reply set by one test reaches the next.
    std::unique_ptr<FakeWebService> fake;
    // Reset in init; the tests compare the session's state with its fields.
    CannedSalon salon;

    // The account check accepted and the groomers in.
    void openSession(SessionUnderTest &s)
    {
        // The spy is made before start so that an emission during the calls below is still
        // recorded.
        QSignalSpy groomers(s.owner.get(), &MainSession::groomersArrived);
        s.owner->start(kOpened);
        s.owner->getData_validateLicenseKey();
        // wait runs the event loop until groomersArrived is emitted, or fails after 10 s.
        QVERIFY(groomers.wait(10000));
    }

private slots:
    void init()
    {
        fake = std::make_unique<FakeWebService>();
        // Assigning a default CannedSalon drops any change a previous test made to it before it
        // answers the new service.
        salon = CannedSalon();
        // Registers a reply for each canned endpoint; tests then override single endpoints with
        // fake->reply.
        salon.answer(*fake);
    }
    void cleanup() { fake.reset(); }

    void acceptedCheckFillsTheSession()
    {
        SessionUnderTest s;
        // A second spy, made before openSession, counts every emission of groomersArrived, so
        // exactly one is checked.
        QSignalSpy arrived(s.owner.get(), &MainSession::groomersArrived);
        openSession(s);
        QCOMPARE(arrived.size(), 1);
        // The argument is the number of groomers, 3: the three names before "Tous" in noms.
        QCOMPARE(arrived.first().first().toInt(), 3);

        // The check sends the key the screen was opened with and the
        // installation's placeholder credentials.
        const FakeRequest check = fake->last(CannedSalon::kAccountCheck);
        // The field order is compared as well as the values.
        QCOMPARE(check.fieldNames(), (QStringList{"license", "username", "password"}));
        QCOMPARE(check.field("license"), kOpened);
        QCOMPARE(check.field("username"), installSettings().accountCheckUser);
        QCOMPARE(check.field("password"), installSettings().accountCheckPassword);
        // These come from the accepted check's reply. Here license becomes salon.key, not the key
        // the screen was opened with.
        QCOMPARE(s.state().idToiletteurSession, salon.ownGroomer);
        QCOMPARE(s.state().typeCompte, salon.accountType);
        QCOMPARE(s.state().license, salon.key);

        // Settings and statuses go out with the opened key, the groomers with item 5.
        QCOMPARE(fake->last(CannedSalon::kSettings).field("license"), kOpened);
        QCOMPARE(fake->last(CannedSalon::kStatuses).field("license"), kOpened);
        const FakeRequest groomers = fake->last(CannedSalon::kGroomers);
        QCOMPARE(groomers.fieldNames(), (QStringList{"license", "idToiletteur", "typeCompte"}));
        // Unlike settings and statuses, the groomers request uses salon.key, the key taken from
        // the check's reply.
        QCOMPARE(groomers.field("license"), salon.key);
        QCOMPARE(groomers.field("idToiletteur"), salon.ownGroomer);

        const QStringList noms{"Émilie", "Mathieu", "Chloé", "Tous"};
        QCOMPARE(s.groomers().listNomToiletteur, noms);
        QCOMPARE(s.groomers().listIdToiletteur, (QStringList{"11", "12", "13", "1001"}));
        // Only the first three names are shown: the "Tous" entry, id 1001, is left out, and there
        // is one multi-select entry per real groomer.
        QCOMPARE(s.groomers().setToiletteurAffiche, noms.first(3));
        QCOMPARE(s.groomers().listMultiSelectToiletteur.size(), 3);
        // The own groomer is shown first.
        QCOMPARE(s.groomers().nomToiletteurSelected, QStringLiteral("Mathieu"));
        // Mathieu, id 12, is second in the list but is selected because his id matches
        // salon.ownGroomer.
        QCOMPARE(s.groomers().idToiletteurSelected, QStringLiteral("12"));
        // The pages are handed these very lists.
        QCOMPARE(&session().listNomToiletteurGlobale(), &s.groomers().listNomToiletteur);
        // Both comparisons are of addresses: session() hands out references to this MainSession's
        // own lists, not copies.
        QCOMPARE(&session().listIdToiletteurPensionGlobale(), &s.groomers().listIdToiletteurPension);

        // These loads can finish after groomersArrived, so QTRY_COMPARE polls them while the event
        // loop runs.
        QTRY_COMPARE(s.state().listStatut.size(), salon.statuses.size());
        QTRY_COMPARE(s.groomers().listNomToiletteurPension, (QStringList{"Sophie", "Félix"}));
        QCOMPARE(s.groomers().listIdToiletteurPension, (QStringList{"21", "22"}));
        QTRY_VERIFY(s.state().paramApp.has_value());
        QTRY_COMPARE(s.state().nbListeAttente, salon.waitingListCount);
        QTRY_COMPARE(s.state().nbFactureNonPaye, salon.unpaidInvoices);
        QTRY_COMPARE(s.state().latestVersion, salon.latestVersion);
        // The invoice count sends the settings' key and token, trimmed.
        QCOMPARE(fake->last(CannedSalon::kUnpaidInvoices).field("idkey"), QStringLiteral("FACT+1"));

        QVERIFY(s.owner->refreshTimer());
        QVERIFY(s.owner->refreshTimer()->isActive());
        // With the default period the timer interval is 300000 ms, which is five minutes.
        QCOMPARE(s.owner->refreshTimer()->interval(), 300000);
        // Destroying the session is what makes the global lists the pages read empty, as the next
        // check shows.
        s.owner.reset();
        // Gone with the session: the pages are handed no lists.
        QVERIFY(session().listNomToiletteurGlobale().isEmpty());
    }

    void checkWithoutAcceptance_data()
    {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("why");
        // A body beginning with "error" is a refusal by the service.
        QTest::newRow("refused") << FakeAnswer::text("error: licence") << true << QString();
        // Three tilde-separated items are too few, and this also counts as a refusal, not as an
        // unreachable service.
        QTest::newRow("too few items") << FakeAnswer::text("ok~Salon~x") << true << QString();
        // With status 500 the six-item body is not taken as an answer. The check is reported as
        // unreachable, with this text.
        QTest::newRow("status 500") << FakeAnswer::text("ok~Salon~x~12~admin~CLE", 500) << false
                                    << "Le service a répondu par une erreur (statut 500).";
    }

    void checkWithoutAcceptance()
    {
        QFETCH(FakeAnswer, answer);
        QFETCH(bool, refused);
        QFETCH(QString, why);
        // Set before start so that the first and only check posted gets this answer.
        fake->reply(CannedSalon::kAccountCheck, answer);
        SessionUnderTest s;
        QSignalSpy refusal(s.owner.get(), &MainSession::keyRefused);
        QSignalSpy unreachable(s.owner.get(), &MainSession::checkUnreachable);
        s.owner->start(kOpened);
        s.owner->getData_validateLicenseKey();
        // Exactly one of the two signals is expected; QTRY_COMPARE waits for it.
        QTRY_COMPARE(refusal.size() + unreachable.size(), 1);
        QCOMPARE(refusal.size(), refused ? 1 : 0);
        if (!refused)
            QCOMPARE(unreachable.first().first().toString(), why);
        // Nothing else loads and no timer runs.
        QCOMPARE(fake->endpointsCalled(), QStringList{CannedSalon::kAccountCheck});
        // No timer object is created at all when the check fails.
        QVERIFY(!s.owner->refreshTimer());
        QCOMPARE(s.state().license, kOpened);
        // Nothing from a reply is stored: the key stays the one passed to start, and the account
        // type stays empty.
        QCOMPARE(s.state().typeCompte, QString());
    }

    void groomerChoice_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("id");
        QTest::newRow("a groomer") << "Chloé" << "Chloé" << "13";
        QTest::newRow("all of them") << "Tous" << "Tous" << "1001";
        // A name that is not in the list falls back to the first groomer, Émilie, id 11.
        QTest::newRow("not in the list: the first") << "Zoé" << "Émilie" << "11";
    }

    void groomerChoice()
    {
        QFETCH(QString, asked);
        QFETCH(QString, nom);
        QFETCH(QString, id);
        SessionUnderTest s;
        openSession(s);
        QSignalSpy choosing(s.owner.get(), &MainSession::groomerChoosing);
        QSignalSpy chosen(s.owner.get(), &MainSession::groomerChosen);
        // The calendar hears the name asked for before the one shown is set.
        QString shownWhileChoosing;
        // The lambda runs during the emission, so it records the name selected at that moment. The
        // test shows it is already the asked name, even "Zoé", and is only replaced by the
        // fallback afterwards.
        connect(s.owner.get(), &MainSession::groomerChoosing, this,
                [&] { shownWhileChoosing = s.groomers().nomToiletteurSelected; });
        // The count is taken after openSession, so only redraws caused by the choice are counted.
        const int redraws = s.redraws;
        QVERIFY(s.owner->onSelectToiletteuse(asked));
        QCOMPARE(choosing.size(), 1);
        QCOMPARE(choosing.first().at(0).toString(), asked);
        // The second argument is true only when the asked name equals Langue::tous().
        QCOMPARE(choosing.first().at(1).toBool(), asked == Langue::tous());
        QCOMPARE(shownWhileChoosing, asked);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(s.groomers().nomToiletteurSelected, nom);
        QCOMPARE(s.groomers().idToiletteurSelected, id);
        // Exactly one redraw for each choice.
        QCOMPARE(s.redraws, redraws + 1);
    }

    void noGroomerListNoChoice()
    {
        // Only the groomers request fails, with status 500; every other endpoint keeps its canned
        // reply.
        fake->reply(CannedSalon::kGroomers, 500, QStringLiteral("panne"));
        SessionUnderTest s;
        s.owner->start(kOpened);
        s.owner->getData_validateLicenseKey();
        QTRY_COMPARE(fake->count(CannedSalon::kGroomers), 1);
        // The timer is still created, so the session starts running without any groomers.
        QTRY_VERIFY(s.owner->refreshTimer());
        QSignalSpy choosing(s.owner.get(), &MainSession::groomerChoosing);
        // With an empty list, onSelectToiletteuse returns false and emits nothing.
        QVERIFY(!s.owner->onSelectToiletteuse(QStringLiteral("Émilie")));
        QCOMPARE(choosing.size(), 0);
        // The selection keeps its initial values: id "-1" and an empty name.
        QCOMPARE(s.groomers().idToiletteurSelected, QStringLiteral("-1"));
        QCOMPARE(s.groomers().nomToiletteurSelected, QString());
    }

    // Each row overrides one endpoint, or every version endpoint when the endpoint column is
    // empty. It gives that endpoint's status and body, then the waiting, unpaid and version values
    // expected afterwards. Rows that change nothing show the canned values: 4, 2 and "9.9.9".
    void badgeCounts_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("waiting");
        QTest::addColumn<int>("unpaid");
        QTest::addColumn<QString>("version");
        // Surrounding spaces and the newline are trimmed: " 7\n" gives 7.
        QTest::newRow("waiting list") << CannedSalon::kWaitingListCount << 200 << " 7\n" << 7 << 2 << "9.9.9";
        // A waiting count that cannot be read, or a refused request, leaves the previous 4 in
        // place.
        QTest::newRow("waiting list not a number keeps it")
            << CannedSalon::kWaitingListCount << 200 << "sept" << 4 << 2 << "9.9.9";
        QTest::newRow("waiting list refused keeps it")
            << CannedSalon::kWaitingListCount << 500 << "7" << 4 << 2 << "9.9.9";
        QTest::newRow("unpaid") << CannedSalon::kUnpaidInvoices << 200 << "5" << 4 << 5 << "9.9.9";
        // Unlike the waiting list, an unreadable or refused unpaid count resets the count to 0.
        QTest::newRow("unpaid not a number") << CannedSalon::kUnpaidInvoices << 200 << "x" << 4 << 0 << "9.9.9";
        QTest::newRow("unpaid refused") << CannedSalon::kUnpaidInvoices << 500 << "5" << 4 << 0 << "9.9.9";
        // The version text is trimmed; a refused version request keeps the previous "9.9.9".
        QTest::newRow("version trimmed") << QString() << 200 << " 3.2.30\n" << 4 << 2 << "3.2.30";
        QTest::newRow("version refused keeps it") << QString() << 500 << "3.2.30" << 4 << 2 << "9.9.9";
    }

    void badgeCounts()
    {
        QFETCH(QString, endpoint);
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(int, waiting);
        QFETCH(int, unpaid);
        QFETCH(QString, version);
        SessionUnderTest s;
        openSession(s);
        // The loads started by openSession must finish first, or their replies could overwrite the
        // value this row sets.
        QTRY_COMPARE(s.state().latestVersion, salon.latestVersion);
        QTRY_COMPARE(s.state().nbListeAttente, salon.waitingListCount);
        QTRY_COMPARE(s.state().nbFactureNonPaye, salon.unpaidInvoices);
        // The version may be asked of any of several endpoints, so each one gets the row's reply.
        const QStringList endpoints = endpoint.isEmpty() ? CannedSalon::versionEndpoints() : QStringList{endpoint};
        for (const QString &e : endpoints)
            fake->reply(e, status, reply);
        // Total requests so far; the wait below expects exactly one more, the request made by the
        // call chosen next.
        const int before = fake->count();
        if (endpoint == CannedSalon::kWaitingListCount)
            s.owner->getNbListeAttente();
        else if (endpoint == CannedSalon::kUnpaidInvoices)
            s.owner->getNbFactureNonPaye(QStringLiteral("FACT+1"), QStringLiteral("jeton"));
        else
            s.owner->getLatestVersion();
        QTRY_COMPARE(fake->count(), before + 1);
        // The reply is read in the turn after the request is answered.
        QTest::qWait(50);
        // The expected values also confirm that only the called endpoint's count or version
        // changed.
        QCOMPARE(s.state().nbListeAttente, waiting);
        QCOMPARE(s.state().nbFactureNonPaye, unpaid);
        QCOMPARE(s.state().latestVersion, version);
    }

    // The rule itself is tst_sessionrequests'; here the session's own lifecycle feeds it.
    void refreshTicks_data()
    {
        // bottomIndex 0 is the calendar and 4 is boarding; a paused lifecycle only clears,
        // whatever the section.
        QTest::addColumn<int>("bottomIndex");
        QTest::addColumn<AppLifecycle>("lifecycle");
        QTest::addColumn<RefreshTick>("tick");
        QTest::newRow("calendar") << 0 << AppLifecycle::Resumed << RefreshTick::ReloadCalendar;
        QTest::newRow("boarding") << 4 << AppLifecycle::Resumed << RefreshTick::ReloadPension;
        QTest::newRow("calendar, paused") << 0 << AppLifecycle::Paused << RefreshTick::ClearOnly;
    }

    void refreshTicks()
    {
        QFETCH(int, bottomIndex);
        QFETCH(AppLifecycle, lifecycle);
        QFETCH(RefreshTick, tick);
        // 20 ms lets the timer emit refreshDue well within the 5 s wait.
        SessionUnderTest s(20ms);
        // A new session starts as Resumed.
        QCOMPARE(s.state().lifecycleState, AppLifecycle::Resumed);
        // Set before openSession, so the state is already in place when the timer is started and
        // fires.
        s.owner->setLifecycleState(lifecycle);
        openSession(s);
        QSignalSpy due(s.owner.get(), &MainSession::refreshDue);
        QVERIFY(due.wait(5000));
        // refreshTickIn combines the given bottom index with the lifecycle held in state.
        QCOMPARE(s.owner->refreshTickIn(bottomIndex), tick);
    }

    void stoppedSessionActsNoMore()
    {
        SessionUnderTest s(20ms);
        openSession(s);
        QTRY_COMPARE(s.state().nbListeAttente, salon.waitingListCount);
        // A reply on its way when the screen closes changes nothing.
        fake->replyLate(CannedSalon::kWaitingListCount, 200, QStringLiteral("9"));
        // This is the second waiting-list request: the first was made by openSession. That is why
        // the wait below expects 2.
        s.owner->getNbListeAttente();
        QTRY_COMPARE(fake->count(CannedSalon::kWaitingListCount), 2);
        QSignalSpy due(s.owner.get(), &MainSession::refreshDue);
        // After stop, the timer stops, new calls post nothing, and late replies are ignored.
        s.owner->stop();
        QVERIFY(!s.owner->refreshTimer()->isActive());
        const int before = fake->count();
        s.owner->getParamApp();
        s.owner->getData_validateLicenseKey();
        // 400 ms is twenty periods of 20 ms, enough for ticks to appear if the timer were still
        // running.
        QTest::qWait(400);
        QCOMPARE(due.size(), 0);
        // The late "9" arrived after stop and left the count at the canned value.
        QCOMPARE(s.state().nbListeAttente, salon.waitingListCount);
        QCOMPARE(fake->count(), before);
    }
};

BRINDEL_TEST_MAIN(TestMainSession)
#include "tst_mainsession.moc"
