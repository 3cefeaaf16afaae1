#include "mainscreen/load/loadsequencer.h"

#include "support/testenv.h"

#include <QtTest>

// What the wiring does with each reply: use it only while its load is the
// newest of its kind.
struct Screen
{
    LoadSequencer sequencer;
    QStringList shown;   // what the calendar shows, by the load that handed it over
    QStringList ends;    // the end-of-load notices, with their failures
};

class TestLoadSequencer : public QObject
{
    Q_OBJECT

private slots:
    void slowEarlierWeekIsDropped();
    void laterPassesOfSupersededLoadAreDropped();
    void kindsDoNotSupersedeEachOther();
    void endAlwaysFiresForTheNewestLoad();
    void unansweredLoadIsForgottenByTheTimer();
    void sequencerGoneFirst();
    void supersedingEverythingEndsSilently();
};

void TestLoadSequencer::slowEarlierWeekIsDropped()
{
    Screen screen;
    auto week1 = screen.sequencer.start(LoadKind::Calendar);
    auto week2 = screen.sequencer.start(LoadKind::Calendar);

    // The reply for week 2 comes first, then the slow one for week 1.
    if (week2->isCurrent())
        screen.shown = {u"week 2"_qs};
    if (week1->isCurrent())
        screen.shown = {u"week 1"_qs};
    QCOMPARE(screen.shown, QStringList{u"week 2"_qs});
    QVERIFY(!week1->isCurrent());
    QVERIFY(week2->isCurrent());
    QVERIFY(week2->generation() > week1->generation());
}

void TestLoadSequencer::laterPassesOfSupersededLoadAreDropped()
{
    Screen screen;
    auto threePass = screen.sequencer.start(LoadKind::Calendar);
    QVERIFY(threePass->isCurrent()); // pass 1 may hand over
    screen.shown = {u"pass 1"_qs};

    auto quick = screen.sequencer.start(LoadKind::Calendar); // the user moved on
    screen.shown = {u"quick"_qs};

    // Pass 2's reply arrives afterwards: it must not append a stale year.
    if (threePass->isCurrent())
        screen.shown << u"pass 2"_qs;
    QCOMPARE(screen.shown, QStringList{u"quick"_qs});
    // ...and pass 3 is not even posted.
    QVERIFY(!threePass->isCurrent());
    QVERIFY(quick->isCurrent());
}

void TestLoadSequencer::kindsDoNotSupersedeEachOther()
{
    LoadSequencer sequencer;
    auto calendar = sequencer.start(LoadKind::Calendar);
    auto boarding = sequencer.start(LoadKind::Boarding);
    QVERIFY(calendar->isCurrent());
    QVERIFY(boarding->isCurrent());
    QVERIFY(sequencer.isRunning(LoadKind::Calendar));
    QVERIFY(sequencer.isRunning(LoadKind::Boarding));

    calendar.reset();
    QVERIFY(!sequencer.isRunning(LoadKind::Calendar));
    QVERIFY(sequencer.isAnyRunning()); // a boarding load still holds the calendar's flag
    boarding.reset();
    QVERIFY(!sequencer.isAnyRunning());
}

void TestLoadSequencer::endAlwaysFiresForTheNewestLoad()
{
    Screen screen;
    const auto note = [&screen](const LoadRun &run) {
        screen.ends << QString::number(run.generation()) + u':' + run.failures().join(u',');
    };

    auto first = screen.sequencer.start(LoadKind::Calendar, note);
    auto second = screen.sequencer.start(LoadKind::Calendar, note);
    QVERIFY(screen.sequencer.isRunning(LoadKind::Calendar));

    first.reset(); // superseded: ends silently, the flag stays with the newer load
    QVERIFY(screen.ends.isEmpty());
    QVERIFY(screen.sequencer.isRunning(LoadKind::Calendar));

    // Pass 1 fails; the other passes still run and the load ends once.
    second->fail(u"pass 1: Failed to load internet"_qs);
    std::weak_ptr<LoadRun> held = second;
    auto pass2Handler = second;
    auto pass3Handler = second;
    second.reset();
    pass2Handler.reset();
    QVERIFY(screen.ends.isEmpty());
    QVERIFY(screen.sequencer.isRunning(LoadKind::Calendar));
    pass3Handler.reset();
    QVERIFY(held.expired());
    QCOMPARE(screen.ends, QStringList{u"2:pass 1: Failed to load internet"_qs});
    QVERIFY(!screen.sequencer.isRunning(LoadKind::Calendar));
}

void TestLoadSequencer::unansweredLoadIsForgottenByTheTimer()
{
    LoadSequencer sequencer;
    auto stuck = sequencer.start(LoadKind::Calendar);
    QVERIFY(sequencer.isAnyRunning());
    sequencer.forgetRunning();
    QVERIFY(!sequencer.isAnyRunning());
    QVERIFY(stuck->isCurrent()); // its late reply is still the newest
}

void TestLoadSequencer::sequencerGoneFirst()
{
    int ends = 0;
    std::shared_ptr<LoadRun> run;
    {
        LoadSequencer sequencer;
        run = sequencer.start(LoadKind::Boarding, [&ends](const LoadRun &) { ++ends; });
    }
    QVERIFY(!run->isCurrent());
    run.reset();
    QCOMPARE(ends, 0);
}

void TestLoadSequencer::supersedingEverythingEndsSilently()
{
    LoadSequencer sequencer;
    int ends = 0;
    auto calendar = sequencer.start(LoadKind::Calendar, [&ends](const LoadRun &) { ++ends; });
    auto boarding = sequencer.start(LoadKind::Boarding, [&ends](const LoadRun &) { ++ends; });
    sequencer.supersedeAll();
    QVERIFY(!sequencer.isAnyRunning());
    QVERIFY(!calendar->isCurrent());
    QVERIFY(!boarding->isCurrent());
    calendar.reset();
    boarding.reset();
    QCOMPARE(ends, 0);
}

BRINDEL_TEST_MAIN(TestLoadSequencer)
#include "tst_loadsequencer.moc"
