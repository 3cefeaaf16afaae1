// The resident size of the real main screen under "Tous" with five
// groomers: once started with its week shown, then with a year of 10,000,
// 20,000 and 40,000 records loaded (the three-pass load of a tap two weeks
// back), each size in a fresh process; the fake service runs in a child
// process of its own, so that its replies are not counted. Beside it, the
// decoding of a year's reply as the loader decodes it: in a fresh process
// that holds nothing (the baseline), and in the screen's process once it
// holds the year, as a reload of the year meets it: nine pairs, each a
// fresh decoding and the warm one right after it, the figure the median of
// the pairs' ratios (see measure()).
//   bench_memory [runs]     (BRINDEL_BENCH_SALON=large: the demo's large salon)
#include "mainscreen/load/calendarload.h"
#include "net/webservice.h"
#include "platform/installsettings.h"
#include "support/cannedreply.h"
#include "util/backgroundwork.h"

#include "benchmainscreen.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// Also writes a year's reply of this size to `yearFile`, for the other
// side to decode without making it (which would leave its heap used).
int serve(int argc, char *argv[], int yearRecords, const QString &yearFile)
{
    QCoreApplication app(argc, argv);
    BenchSalonService service(FakeWebService::Use::Standalone, yearRecords);
    QFile file(yearFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(BenchSalonService::yearReply(yearRecords)) < 0)
        return 1;
    file.close();
    std::printf("%s\n", qPrintable(service.fake.baseUrl().toString()));
    std::fflush(stdout);
    return app.exec();
}

struct Decode
{
    double ms = -1;
    long minorFaults = 0; // of the decoding thread
};

// The loader's decoding of `body`, timed; the rows are dropped after the
// clock stops.
Decode decode(const QByteArray &body)
{
    const WebReply reply = cannedUndecodedReply(body, "application/json; charset=utf-8");
    rusage before{}, after{};
    getrusage(RUSAGE_THREAD, &before);
    QElapsedTimer clock;
    clock.start();
    const CalendarReply read = readCalendarReply(reply);
    const double ms = clock.nsecsElapsed() / 1e6;
    getrusage(RUSAGE_THREAD, &after);
    if (!read.rows || read.rows->isEmpty())
        return {};
    return {ms, after.ru_minflt - before.ru_minflt};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double worst(const std::vector<double> &v)
{
    return *std::max_element(v.begin(), v.end());
}

// The resident size of what the screen holds. The background pool may
// still be freeing the list a pass replaced, and glibc keeps freed pages in
// the arena of the thread that freed them until something trims it: how
// much of that is still resident when the size is read depends on which
// worker ran which pass and when, not on what is held, and it made single
// runs differ by several megabytes. Both sides, the week and the year, are
// read at this steady state, beside the size before it.
double untrimmedMegabytes()
{
    backgroundPool()->waitForDone();
    runEvents(200);
    return residentMegabytes();
}

double heldMegabytes()
{
    backgroundPool()->waitForDone();
    runEvents(200);
    malloc_trim(0);
    return residentMegabytes();
}

struct Sample
{
    double weekMb = 0;
    double yearMb = 0;
    qsizetype weekEntries = 0;
    qsizetype yearEntries = 0;
    double freshDecodeMs = 0;
    double warmDecodeMs = 0; // each the median of its side
    double weekUntrimmedMb = 0;
    double yearUntrimmedMb = 0;
    double decodeRatio = 0; // warm / fresh: the median of the pairs' ratios
    double firstThreeRatio = 0; // the medians of the first three of each side, as measured before
    double freshFaults = 0;
    double warmFaults = 0; // minor page faults while decoding, medians
};

// One size in this process: prints a Sample's figures on one line.
int measure(int argc, char *argv[], int yearRecords)
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    prepareBenchApplication(app);

    QTemporaryDir dir;
    const QString yearFile = dir.filePath(QStringLiteral("year.json"));
    QProcess server;
    server.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--serve"), QString::number(yearRecords), yearFile});
    if (!server.waitForStarted() || !waitFor([&server] { return server.canReadLine(); }, 60000)) {
        std::fprintf(stderr, "the fake service did not start\n");
        return 1;
    }
    Sample s;
    const QUrl base(QString::fromUtf8(server.readLine().trimmed()));
    webService().setBaseUrl(base);
    InstallSettings settings = installSettings();
    settings.serviceBaseUrl = base;
    setInstallSettings(settings);

    BenchMainScreen screen;
    if (!screen.open()) {
        std::fprintf(stderr, "the main screen did not open\n");
        return 1;
    }
    runEvents(1000);
    s.weekEntries = screen.entries();
    s.weekUntrimmedMb = untrimmedMegabytes();
    s.weekMb = heldMegabytes();

    const QDate shown = screen.main->calendarModel().state().calendarController->displayDate().date();
    screen.main->calendarModel().getData_fillCaseHoraire(shown.addDays(-14).toString(Qt::ISODate), QString(kIdTous));
    if (!waitFor([&] { return screen.entries() >= yearRecords / 2 && screen.atRest(); }, 120000)) {
        std::fprintf(stderr, "the year was not loaded\n");
        return 1;
    }
    runEvents(1000);
    s.yearEntries = screen.entries();
    s.yearUntrimmedMb = untrimmedMegabytes();
    // The same year's reply decoded again, as a reload of the year meets it
    // (before any trim), against its decoding in a process that holds nothing.
    {
        QFile file(yearFile);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray body = file.readAll();
        // Taking turns, each fresh decoding followed at once by the warm
        // one: a busy spell of the machine falls on both sides of a pair.
        // On this shared machine one decoding swings by up to half its time
        // from one to the next with the same instructions executed (on both
        // sides alike), and the medians of three swung the ratio from 0.8 to
        // 1.4 between runs: hence nine pairs, compared pair by pair.
        constexpr int kPairs = 9;
        std::vector<double> fresh, warm, ratios, freshFaults, warmFaults;
        for (int i = 0; i < kPairs; ++i) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--decode"), yearFile});
            if (!child.waitForFinished(120000) || child.exitCode() != 0)
                return 1;
            const QList<QByteArray> freshFigures = child.readAllStandardOutput().trimmed().split(' ');
            const Decode warmDecode = decode(body);
            if (freshFigures.size() != 2 || warmDecode.ms <= 0)
                return 1;
            fresh.push_back(freshFigures[0].toDouble());
            freshFaults.push_back(freshFigures[1].toDouble());
            warm.push_back(warmDecode.ms);
            warmFaults.push_back(double(warmDecode.minorFaults));
            ratios.push_back(warm.back() / fresh.back());
        }
        s.freshDecodeMs = median(fresh);
        s.warmDecodeMs = median(warm);
        s.decodeRatio = median(ratios);
        s.firstThreeRatio = median({warm.begin(), warm.begin() + 3}) / median({fresh.begin(), fresh.begin() + 3});
        s.freshFaults = median(freshFaults);
        s.warmFaults = median(warmFaults);
    }
    s.yearMb = heldMegabytes();

    server.kill();
    server.waitForFinished();
    std::printf("SAMPLE %.2f %.2f %lld %lld %.2f %.2f %.2f %.2f %.4f %.4f %.0f %.0f\n", s.weekMb, s.yearMb,
                qlonglong(s.weekEntries), qlonglong(s.yearEntries), s.freshDecodeMs, s.warmDecodeMs, s.weekUntrimmedMb,
                s.yearUntrimmedMb, s.decodeRatio, s.firstThreeRatio, s.freshFaults, s.warmFaults);
    return 0;
}

// A fresh process's one decoding of the reply in `yearFile`: prints its
// milliseconds and its minor page faults.
int decodeFresh(int argc, char *argv[], const QString &yearFile)
{
    QCoreApplication app(argc, argv);
    QFile file(yearFile);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const Decode fresh = decode(file.readAll());
    std::printf("%.3f %ld\n", fresh.ms, fresh.minorFaults);
    return 0;
}

std::optional<Sample> runSize(int yearRecords)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure"), QString::number(yearRecords)});
    if (!child.waitForFinished(300000) || child.exitCode() != 0)
        return std::nullopt;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("SAMPLE "))
            continue;
        const QList<QByteArray> f = line.mid(7).split(' ');
        if (f.size() < 12)
            break;
        return Sample{f[0].toDouble(),  f[1].toDouble(),  f[2].toLongLong(), f[3].toLongLong(),
                      f[4].toDouble(),  f[5].toDouble(),  f[6].toDouble(),   f[7].toDouble(),
                      f[8].toDouble(),  f[9].toDouble(),  f[10].toDouble(),  f[11].toDouble()};
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 3 && qstrcmp(argv[1], "--serve") == 0)
        return serve(argc, argv, std::atoi(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc > 2 && qstrcmp(argv[1], "--decode") == 0)
        return decodeFresh(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc > 2 && qstrcmp(argv[1], "--measure") == 0)
        return measure(argc, argv, std::atoi(argv[2]));

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int sizes[] = {10000, 20000, 40000};
    std::map<int, std::vector<Sample>> samples;
    for (int run = 0; run < runs; ++run) {
        for (int size : sizes) {
            const std::optional<Sample> s = runSize(size);
            if (!s) {
                std::fprintf(stderr, "the measure of %d records failed\n", size);
                return 1;
            }
            samples[size].push_back(*s);
            std::printf("run %d, %5d records: week %6.1f MB (%lld entries), year %6.1f MB (%lld entries), "
                        "before the trim %.1f and %.1f MB, decode fresh %6.1f ms, warm %6.1f ms (ratio %.2f; "
                        "three of each %.2f), minor faults fresh %.0f, warm %.0f\n",
                        run + 1, size, s->weekMb, qlonglong(s->weekEntries), s->yearMb, qlonglong(s->yearEntries),
                        s->weekUntrimmedMb, s->yearUntrimmedMb, s->freshDecodeMs, s->warmDecodeMs, s->decodeRatio,
                        s->firstThreeRatio, s->freshFaults, s->warmFaults);
            std::fflush(stdout);
        }
    }

    const auto column = [&](int size, auto field) {
        std::vector<double> v;
        for (const Sample &s : samples[size])
            v.push_back(field(s));
        return v;
    };
    std::printf("main screen under \"Tous\", five groomers (offscreen), %d runs of each size in fresh processes\n",
                runs);
    std::printf("records   week MB   year MB (worst)    per held record   decode warm / fresh (worst)   "
                "three of each (worst)\n");
    double worstRatio = 0, worstFirstThree = 0, worstYear40 = 0, worstWeek = 0;
    for (int size : sizes) {
        const auto week = column(size, [](const Sample &s) { return s.weekMb; });
        const auto year = column(size, [](const Sample &s) { return s.yearMb; });
        const auto perRecord = column(size, [size](const Sample &s) { return (s.yearMb - s.weekMb) * 1024 / size; });
        const auto ratio = column(size, [](const Sample &s) { return s.decodeRatio; });
        const auto firstThree = column(size, [](const Sample &s) { return s.firstThreeRatio; });
        std::printf("%7d  %7.1f  %7.1f (%6.1f)   %6.2f KB (%5.2f)   %5.2f (%5.2f)                 %5.2f (%5.2f)\n",
                    size, median(week), median(year), worst(year), median(perRecord), worst(perRecord), median(ratio),
                    worst(ratio), median(firstThree), worst(firstThree));
        worstRatio = std::max(worstRatio, worst(ratio));
        worstFirstThree = std::max(worstFirstThree, worst(firstThree));
        worstWeek = std::max(worstWeek, worst(week));
        if (size == 40000)
            worstYear40 = worst(year);
    }
    // The growth from the smallest year to the largest, per record: what
    // one more held appointment costs, the screen's fixed part left out.
    std::vector<double> slopes;
    for (size_t i = 0; i < samples[10000].size(); ++i)
        slopes.push_back((samples[40000][i].yearMb - samples[10000][i].yearMb) * 1024 / 30000);
    std::vector<double> untrimmed;
    for (size_t i = 0; i < samples[10000].size(); ++i)
        untrimmed.push_back((samples[40000][i].yearUntrimmedMb - samples[10000][i].yearUntrimmedMb) * 1024 / 30000);
    std::printf("per-record slope 10,000 to 40,000: median %.2f KB, worst %.2f KB (goal: at most 1.2 KB); "
                "before the trim: median %.2f KB, worst %.2f KB\n",
                median(slopes), worst(slopes), median(untrimmed), worst(untrimmed));
    std::printf("year of 40,000: worst %.1f MB (goal: at most 120 MB); week: worst %.1f MB (goal: at most 60 MB)\n",
                worstYear40, worstWeek);
    std::printf("decode in a process holding the year / in a fresh one, median of nine pairs' ratios: worst %.2f "
                "(goal: at most 1.3); as measured before (medians of three of each side): worst %.2f\n",
                worstRatio, worstFirstThree);
    const bool met = worst(slopes) <= 1.2 && worstYear40 <= 120 && worstWeek <= 60 && worstRatio <= 1.3;
    return met ? 0 : 2;
}
