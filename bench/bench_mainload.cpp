// The three-pass load of a tap before the loaded range, on the real main
// screen under "Tous" against the fake service: the week around the date
// shown, then a year of 20,000 records, then the two weeks back to the date
// tapped. A probe timer on the UI thread ticks every 5 ms and keeps the
// longest gap between its ticks while the load runs; beside it, the time
// until the year's entries are painted. The same load with the replies
// decoded and built on the UI thread, in the same run, is the baseline.
#include "platform/calendar/calendarwidget.h"

#include "benchmainscreen.h"

#include <QApplication>

#include <cstdio>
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
    CalendarLoader *loader = main->calendarLoader();
    // Back to the week alone.
    loader->setBuildThread(CalendarLoader::BuildThread::Background);
    main->reloadCalendar();
    if (!waitFor([&] { return screen.atRest() && screen.entries() < kBenchYearRecords; }))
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

    const QDate shown = main->calendarController->displayDate().date();
    const QString tapped = shown.addDays(-14).toString(Qt::ISODate);
    probe.start(5);
    clock.start();
    sinceTick.start();
    main->getData_fillCaseHoraire(tapped, QString(kIdTous));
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
    if (!done || screen.entries() < kBenchYearRecords)
        return false;
    figures.longestGapMs = longest;
    figures.yearShownMs = yearMs;
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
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
    // A first load of each kind makes the service's replies.
    Figures warm;
    if (!runLoad(screen, CalendarLoader::BuildThread::UiThread, warm)) {
        std::fprintf(stderr, "the three-pass load did not end\n");
        return 1;
    }

    std::vector<double> gaps[2], shown[2], handOver[2];
    const CalendarLoader::BuildThread modes[2] = {CalendarLoader::BuildThread::Background,
                                                  CalendarLoader::BuildThread::UiThread};
    for (int round = 0; round < kRounds; ++round) {
        for (int m = 0; m < 2; ++m) {
            Figures f;
            if (!runLoad(screen, modes[m], f)) {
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

    const double gap = median(gaps[0]), gapUi = median(gaps[1]);
    const double year = median(shown[0]), yearUi = median(shown[1]);
    std::printf("three-pass load under \"Tous\", five groomers, %d records in the year's pass, median of %d "
                "rounds\n",
                kBenchYearRecords, kRounds);
    std::printf("                          worker      UI thread\n");
    std::printf("year's entries painted  %8.1f ms  %8.1f ms   ratio %.2f (goal: at most 1.2)\n", year, yearUi,
                year / yearUi);
    std::printf("longest gap of a 5 ms tick %5.1f ms  %8.1f ms   (goal: at most 50 ms)\n", gap, gapUi);
    std::printf("year's hand-over + repaint %5.1f ms               (goal: at most 16 ms)\n", median(handOver[0]));
    std::printf("longest gap: %.0f ms (on the UI thread: %.0f ms)\n", gap, gapUi);
    return gap <= 50 && year <= 1.2 * yearUi ? 0 : 2;
}
