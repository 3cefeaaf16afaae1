// A year ahead for five groomers, as the three-pass load brings it in:
// decoding the reply as the loader does (its UTF-8 bytes into the compact
// store) against building the calendar entries from those records, in turn
// in the same run. Exits with 2 when building costs more than decoding.
#include "mainscreen/load/calendarentrybuilder.h"
#include "mainscreen/load/calendarload.h"
#include "support/cannedreply.h"

#include "benchstatuts.h"
#include "benchyear.h"
#include "benchtiming.h"

#include <QByteArray>
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRecords = 20000;
constexpr int kRuns = 15;

const QStringList &kToiletteurs = kBenchToiletteurs;

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QByteArray reply = benchCaseHoraireReply(kRecords);
    // The loader reads the reply's UTF-8 bytes into its compact store.
    const WebReply web = cannedUndecodedReply(reply, "application/json; charset=utf-8");
    const auto decode = [&web] { return readCalendarReply(web); };
    const QList<CaseHorairePtr> rows = decode().rows.value_or(QList<CaseHorairePtr>());
    if (rows.size() != kRecords) {
        std::fprintf(stderr, "wrong count: %lld decoded\n", qlonglong(rows.size()));
        return 1;
    }

    EntryBuildSettings tous;
    tous.view = CalendarView::Week;
    tous.nomToiletteurSelected = u"Tous"_s;
    tous.heureDebutJour = 7;
    tous.heureFinJour = 20;
    tous.groupRdvWeek = true;
    tous.listNomToiletteur = kToiletteurs + QStringList{u"Tous"_s};
    tous.listStatut = benchStatuts();
    EntryBuildSettings one = tous;
    one.view = CalendarView::Day;
    one.nomToiletteurSelected = kToiletteurs.first();
    one.infoAbrege = false;

    // The entries share the decoded records, as the loader's do.
    const auto build = [&rows](const EntryBuildSettings &settings) {
        return fillCalendarFromListCaseHoraire(rows, settings);
    };
    const CalendarEntries check = build(tous);
    qsizetype built = check.single.size();
    for (const auto &column : check.columns)
        built += column.size();

    // Taking turns, so that a busy spell of the machine falls on both.
    std::vector<double> decodeTimes, tousTimes, oneTimes;
    const auto timeOnce = [](auto run, std::vector<double> &times) {
        QElapsedTimer timer;
        timer.start();
        const auto result = run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    };
    for (int i = 0; i < kRuns; ++i) {
        timeOnce(decode, decodeTimes);
        timeOnce([&] { return build(tous); }, tousTimes);
        timeOnce([&] { return build(one); }, oneTimes);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const auto worst = [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); };
    std::vector<double> tousRatios, oneRatios;
    for (int i = 0; i < kRuns; ++i) {
        tousRatios.push_back(tousTimes[i] / decodeTimes[i]);
        oneRatios.push_back(oneTimes[i] / decodeTimes[i]);
    }
    const double decodeMs = median(decodeTimes);

    std::printf("reply: %d CaseHoraire records, %.1f MB, %d runs in turn; median (worst)\n", kRecords,
                reply.size() / 1e6, kRuns);
    std::printf("decoding (the loader's, UTF-8 bytes)        %8.1f ms (%6.1f)\n", decodeMs, worst(decodeTimes));
    std::printf("entries, \"Tous\", week view, groups (%lld)   %8.1f ms (%6.1f)  ratio %.2f (%.2f)\n",
                qlonglong(built), median(tousTimes), worst(tousTimes), median(tousRatios), worst(tousRatios));
    std::printf("entries, one groomer, day view, long texts  %8.1f ms (%6.1f)  ratio %.2f (%.2f)\n",
                median(oneTimes), worst(oneTimes), median(oneRatios), worst(oneRatios));
    std::printf("goal: entries at most 1.0 times the decoding\n");
    return median(tousRatios) <= 1.0 && median(oneRatios) <= 1.0 ? 0 : 2;
}
