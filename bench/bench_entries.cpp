// A year ahead for five groomers, as the three-pass load brings it in:
// decoding the reply into CaseHoraire records against building the calendar
// entries from those records, in the same run.
#include "mainscreen/load/calendarentrybuilder.h"
#include "model/jsonrecord.h"

#include "benchstatuts.h"
#include "benchyear.h"
#include "benchtiming.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstdio>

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
    const QString replyText = QString::fromUtf8(reply);
    const QList<CaseHoraire> records =
        recordsFromJson<CaseHoraire>(replyText).value_or(QList<CaseHoraire>());
    if (records.size() != kRecords) {
        std::fprintf(stderr, "wrong count: %lld decoded\n", qlonglong(records.size()));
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

    // The loaders share each decoded record with the entries built from it.
    const auto build = [&records](const EntryBuildSettings &settings) {
        QList<CaseHorairePtr> shared;
        shared.reserve(records.size());
        for (const CaseHoraire &record : records)
            shared.append(std::make_shared<CaseHoraire>(record));
        return fillCalendarFromListCaseHoraire(shared, settings);
    };
    const CalendarEntries check = build(tous);
    qsizetype built = check.single.size();
    for (const auto &column : check.columns)
        built += column.size();

    const double decodeMs = medianMs(kRuns, [&] { return recordsFromJson<CaseHoraire>(replyText); });
    const double tousMs = medianMs(kRuns, [&] { return build(tous); });
    const double oneMs = medianMs(kRuns, [&] { return build(one); });

    std::printf("reply: %d CaseHoraire records, %.1f MB, median of %d runs\n", kRecords,
                reply.size() / 1e6, kRuns);
    std::printf("decoding (recordsFromJson)                  %8.1f ms\n", decodeMs);
    std::printf("entries, \"Tous\", week view, groups (%lld)   %8.1f ms  (%.0f%% of decoding)\n",
                qlonglong(built), tousMs, tousMs / decodeMs * 100);
    std::printf("entries, one groomer, day view, long texts  %8.1f ms  (%.0f%% of decoding)\n",
                oneMs, oneMs / decodeMs * 100);
    return tousMs <= decodeMs && oneMs <= decodeMs ? 0 : 2;
}
