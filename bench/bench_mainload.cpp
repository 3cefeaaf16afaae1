// The three-pass load of a tap before the loaded range, on the real main
// screen under "Tous" against the fake service: the week around the date
// shown, then a year of 20,000 records, then the two weeks back to the date
// tapped. A probe timer on the UI thread ticks every 5 ms and keeps the
// longest gap between its ticks while the load runs; beside it, the time
// until the year's entries are painted. The same load with the replies
// decoded and built on the UI thread, in the same run, is the baseline.
// Then the same load as the first of fresh processes, each kind in turn,
// against the fake service in a process of its own.
//   bench_mainload [rounds]     (BRINDEL_BENCH_SALON=large: the demo's large salon)
// Before them, a week change: the calendar requests it sends.
#include "net/webservice.h"
#include "platform/calendar/calendarwidget.h"
#include "platform/installsettings.h"

#include "benchmainscreen.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>
#include <vector>

namespace {

int kRounds = 5;

struct Figures
{
    double longestGapMs = 0;
    double yearShownMs = 0;
    double handOverMs = 0; // the year's entries swapped in and the screen's redraw (worker)
    double repaintMs = 0;  // the calendars' first paint after it
};

// Sees the events of the UI thread as they start: the worker's results
// coming back (one of them hands the year over), and the first paint of a
// calendar after it, which is over when the event loop comes back.
class PaintWatch : public QObject
{
public:
    QElapsedTimer clock;
    qint64 resultStartNs = 0;
    qint64 paintStartNs = -1;
    bool armed = false;
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FutureCallOut)
            resultStartNs = clock.nsecsElapsed();
        if (armed && paintStartNs < 0 && event->type() == QEvent::Paint
            && qobject_cast<CalendarWidget *>(watched)) {
            paintStartNs = clock.nsecsElapsed();
            QTimer::singleShot(0, this, [this] { painted = true; });
        }
        return false;
    }
};

bool runLoad(BenchMainScreen &screen, CalendarLoader::BuildThread where, Figures &figures)
{
    MainCalendar *main = screen.main;
    CalendarLoader *loader = main->calendarModel().loader();
    // Back to the week alone.
    loader->setBuildThread(CalendarLoader::BuildThread::Background);
    main->calendarModel().reloadCalendar();
    if (!waitFor([&] { return screen.atRest() && screen.entries() < kBenchYearRecords / 2; }))
        return false;
    runEvents(100);
    loader->setBuildThread(where);

    PaintWatch watch;
    watch.clock.start();
    qApp->installEventFilter(&watch);
    int passes = 0;
    QObject context;
    // After the screen's own handler: the entries are in and redrawn.
    QObject::connect(loader, &CalendarLoader::entriesBuilt, &context, [&](const CalendarEntries &, bool) {
        if (++passes == 2) {
            watch.armed = true;
            figures.handOverMs = (watch.clock.nsecsElapsed() - watch.resultStartNs) / 1e6;
        }
    });

    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    double longest = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, &context, [&] {
        longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });

    const QDate shown = main->calendarModel().state().calendarController->displayDate().date();
    const QString tapped = shown.addDays(-14).toString(Qt::ISODate);
    probe.start(5);
    clock.start();
    sinceTick.start();
    main->calendarModel().getData_fillCaseHoraire(tapped, QString(kIdTous));
    double yearMs = -1;
    const bool done = waitFor([&] {
        if (watch.painted && yearMs < 0) {
            yearMs = clock.nsecsElapsed() / 1e6;
            figures.repaintMs = (watch.clock.nsecsElapsed() - watch.paintStartNs) / 1e6;
        }
        return yearMs >= 0 && passes == 3 && screen.atRest();
    });
    // The last gap, up to the end of the load.
    longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
    probe.stop();
    qApp->removeEventFilter(&watch);
    if (!done || screen.entries() < kBenchYearRecords / 2)
        return false;
    figures.longestGapMs = longest;
    figures.yearShownMs = yearMs;
    return true;
}

// A week change under "Tous": each groomer's column reports its new week.
// The calendar requests that reached the service, and those that joined one
// in flight; -1 when the screen did not settle.
struct WeekChange
{
    int sent = -1;
    int joined = 0;
};

WeekChange weekChange(BenchMainScreen &screen, FakeWebService &fake)
{
    WeekChange counted;
    QObject context;
    QObject::connect(&webService(), &WebService::requestJoined, &context, [&counted](const QString &endpoint) {
        if (endpoint == CannedSalon::kCalendar)
            ++counted.joined;
    });
    const int before = fake.count(CannedSalon::kCalendar);
    screen.main->frame().gotoNextCalendar();
    if (!waitFor([&] { return fake.count(CannedSalon::kCalendar) > before; }, 10000))
        return counted;
    runEvents(200);
    if (!waitFor([&] { return screen.atRest(); }))
        return counted;
    counted.sent = fake.count(CannedSalon::kCalendar) - before;
    // Back to the week the loads below start from.
    screen.main->frame().gotoPreviousCalendar();
    runEvents(200);
    if (!waitFor([&] { return screen.atRest(); }))
        counted.sent = -1;
    return counted;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double worst(const std::vector<double> &values)
{
    return *std::max_element(values.begin(), values.end());
}

const CalendarLoader::BuildThread kModes[2] = {CalendarLoader::BuildThread::Background,
                                               CalendarLoader::BuildThread::UiThread};

// The fake service of the fresh processes, in a process of its own as a
// salon's service is: in theirs, its writing of a year's reply took the UI
// thread from the load it measures, on either side alike. Serves the replies
// kept in `dir` and prints its address.
int serve(int argc, char *argv[], const QString &dir)
{
    QCoreApplication app(argc, argv);
    BenchSalonService service(FakeWebService::Use::Standalone);
    service.loadReplies(dir);
    std::printf("%s\n", qPrintable(service.fake.baseUrl().toString()));
    std::fflush(stdout);
    return app.exec();
}

// The first load of this fresh process against the service at `base`:
// prints its figures on one line.
int firstLoad(int argc, char *argv[], int mode, const QUrl &base)
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    prepareBenchApplication(app);
    webService().setBaseUrl(base);
    InstallSettings settings = installSettings();
    settings.serviceBaseUrl = base;
    setInstallSettings(settings);
    BenchMainScreen screen;
    if (!screen.open())
        return 1;
    Figures f;
    if (!runLoad(screen, kModes[mode], f))
        return 1;
    std::printf("FIRST %.2f %.2f %.2f %.2f\n", f.yearShownMs, f.longestGapMs, f.handOverMs, f.repaintMs);
    return 0;
}

std::optional<Figures> runFirstLoad(int mode, const QUrl &base)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--first"), QString::number(mode), base.toString()});
    if (!child.waitForFinished(180000) || child.exitCode() != 0)
        return std::nullopt;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 5 && f[0] == "FIRST")
            return Figures{f[2].toDouble(), f[1].toDouble(), f[3].toDouble(), f[4].toDouble()};
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 3 && qstrcmp(argv[1], "--first") == 0)
        return firstLoad(argc, argv, std::atoi(argv[2]), QUrl(QString::fromLocal8Bit(argv[3])));
    if (argc > 2 && qstrcmp(argv[1], "--serve") == 0)
        return serve(argc, argv, QString::fromLocal8Bit(argv[2]));
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    prepareBenchApplication(app);
    if (argc > 1)
        kRounds = std::max(1, QString::fromLocal8Bit(argv[1]).toInt());

    BenchSalonService service;
    BenchMainScreen screen;
    if (!screen.open()) {
        std::fprintf(stderr, "the main screen did not open\n");
        return 1;
    }
    const WeekChange week = weekChange(screen, service.fake);
    if (week.sent < 0) {
        std::fprintf(stderr, "the week change did not end\n");
        return 1;
    }
    // Uncounted: a first load makes the service's replies, then one of the
    // worker's own, so that both kinds start the counted rounds from a year
    // already held once (the first of a process is measured below, fresh).
    for (const CalendarLoader::BuildThread where : {CalendarLoader::BuildThread::UiThread,
                                                    CalendarLoader::BuildThread::Background}) {
        Figures warm;
        if (!runLoad(screen, where, warm)) {
            std::fprintf(stderr, "the three-pass load did not end\n");
            return 1;
        }
        std::printf("round 0, %-9s year painted %7.1f ms, longest gap %6.1f ms (%s)\n",
                    where == CalendarLoader::BuildThread::UiThread ? "UI thread" : "worker", warm.yearShownMs,
                    warm.longestGapMs,
                    where == CalendarLoader::BuildThread::UiThread ? "the service makes its replies"
                                                                   : "its threads' first year");
    }

    std::vector<double> gaps[2], shown[2], handOver[2];
    for (int round = 0; round < kRounds; ++round) {
        for (int m = 0; m < 2; ++m) {
            Figures f;
            if (!runLoad(screen, kModes[m], f)) {
                std::fprintf(stderr, "the three-pass load did not end\n");
                return 1;
            }
            std::printf("round %d, %-9s year painted %7.1f ms, longest gap %6.1f ms, hand-over %5.1f ms "
                        "+ repaint %5.1f ms\n",
                        round + 1, m == 0 ? "worker" : "UI thread", f.yearShownMs, f.longestGapMs,
                        f.handOverMs, f.repaintMs);
            gaps[m].push_back(f.longestGapMs);
            handOver[m].push_back(f.handOverMs + f.repaintMs);
            shown[m].push_back(f.yearShownMs);
        }
    }

    // The first load of a fresh process, each kind in turn: the one a
    // salon meets each morning.
    QTemporaryDir dir;
    if (!dir.isValid() || !service.saveReplies(dir.path())) {
        std::fprintf(stderr, "the replies could not be kept\n");
        return 1;
    }
    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--serve"), dir.path()});
    if (!server.waitForStarted() || !waitFor([&server] { return server.canReadLine(); }, 60000)) {
        std::fprintf(stderr, "the fake service did not start\n");
        return 1;
    }
    const QUrl base(QString::fromUtf8(server.readLine().trimmed()));
    std::vector<double> firstGaps[2], firstShown[2], firstRatios;
    for (int round = 0; round < kRounds; ++round) {
        double pair[2] = {0, 0};
        for (int m = 0; m < 2; ++m) {
            const std::optional<Figures> f = runFirstLoad(m, base);
            if (!f) {
                std::fprintf(stderr, "the first load of a fresh process did not end\n");
                return 1;
            }
            std::printf("fresh process %d, %-9s year painted %7.1f ms, longest gap %6.1f ms, hand-over %5.1f ms "
                        "+ repaint %5.1f ms\n",
                        round + 1, m == 0 ? "worker" : "UI thread", f->yearShownMs, f->longestGapMs,
                        f->handOverMs, f->repaintMs);
            firstGaps[m].push_back(f->longestGapMs);
            firstShown[m].push_back(f->yearShownMs);
            pair[m] = f->yearShownMs;
        }
        firstRatios.push_back(pair[0] / pair[1]);
    }
    server.kill();
    server.waitForFinished();

    std::vector<double> ratios;
    for (int r = 0; r < kRounds; ++r)
        ratios.push_back(shown[0][r] / shown[1][r]);
    const double gap = std::max(worst(gaps[0]), worst(firstGaps[0]));
    std::printf("three-pass load under \"Tous\", five groomers, %d records in the year's pass, %d rounds in one "
                "process and %d first loads of fresh processes of each kind; median (worst)\n",
                kBenchYearRecords, kRounds, kRounds);
    std::printf("                                 worker               UI thread          ratio (goal: at most 1.0)\n");
    std::printf("year painted, same process   %7.1f (%7.1f) ms   %7.1f (%7.1f) ms   %.2f (%.2f)\n",
                median(shown[0]), worst(shown[0]), median(shown[1]), worst(shown[1]), median(ratios), worst(ratios));
    std::printf("year painted, first load     %7.1f (%7.1f) ms   %7.1f (%7.1f) ms   %.2f (%.2f)\n",
                median(firstShown[0]), worst(firstShown[0]), median(firstShown[1]), worst(firstShown[1]),
                median(firstRatios), worst(firstRatios));
    std::printf("longest gap, same process    %7.1f (%7.1f) ms   %7.1f (%7.1f) ms   (goal: at most 50 ms in every "
                "load)\n",
                median(gaps[0]), worst(gaps[0]), median(gaps[1]), worst(gaps[1]));
    std::printf("longest gap, first load      %7.1f (%7.1f) ms   %7.1f (%7.1f) ms\n", median(firstGaps[0]),
                worst(firstGaps[0]), median(firstGaps[1]), worst(firstGaps[1]));
    std::printf("year's hand-over + repaint   %7.1f (%7.1f) ms\n", median(handOver[0]), worst(handOver[0]));
    std::printf("a week change under \"Tous\", five groomers: %d calendar request(s) sent, %d joined "
                "(goal: 1 sent)\n",
                week.sent, week.joined);
    std::printf("longest gap: %.0f ms (on the UI thread: %.0f ms)\n", gap, std::max(worst(gaps[1]), worst(firstGaps[1])));
    return gap <= 50 && median(ratios) <= 1.0 && median(firstRatios) <= 1.0 && week.sent == 1 ? 0 : 2;
}
