// Appointments that all start in one slot, grouped in the day view: the
// cost of building their one group entry against the number of
// appointments. Linear growth keeps the cost per appointment flat.
#include "mainscreen/load/calendarentrybuilder.h"

#include "benchstatuts.h"
#include "benchtiming.h"

#include <QCoreApplication>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRuns = 5;

QList<CaseHorairePtr> oneSlot(int count)
{
    QList<CaseHorairePtr> cells;
    cells.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto c = std::make_shared<CaseHoraire>();
        c->typeCase = u"1"_s;
        c->idCaseHoraire = QString::number(100000 + i);
        c->idClient = QString::number(500 + i % 300);
        c->prenomClient = u"Julie"_s;
        c->nomClient = u"Roy"_s;
        c->nomAnimal = u"Rex"_s;
        c->nomFr = u"Caniche"_s;
        c->tel = u"5145551234"_s;
        c->idStatut = QString::number(1 + i % 7);
        c->couleur = u"#3366FF"_s;
        c->codeSoins = u"S%1"_s.arg(i % 40);
        c->prixFinal = u"60.00"_s;
        c->dateJour = u"2024-03-15"_s;
        c->hreDebut = u"9"_s;
        c->hreFin = QString::number(10 + (i % 8) * 0.25);
        c->prenomToiletteur = u"Annie"_s;
        cells << c;
    }
    return cells;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    EntryBuildSettings settings;
    settings.view = CalendarView::Day;
    settings.nomToiletteurSelected = u"Annie"_s;
    settings.heureDebutJour = 7;
    settings.heureFinJour = 20;
    settings.groupRdvDay = true;
    settings.listNomToiletteur = {u"Annie"_s, u"Tous"_s};
    settings.listStatut = benchStatuts();

    std::printf("one slot of N appointments, grouped, day view, median of %d runs\n", kRuns);
    double firstPerCell = 0;
    double lastPerCell = 0;
    for (const int count : {1000, 5000, 20000, 80000}) {
        const QList<CaseHorairePtr> cells = oneSlot(count);
        const CalendarEntries check = fillCalendarFromListCaseHoraire(cells, settings);
        if (check.single.size() != 1 || check.failed()) {
            std::fprintf(stderr, "%d appointments: %lld entries, not one group\n", count,
                         qlonglong(check.single.size()));
            return 1;
        }
        const double ms = medianMs(kRuns, [&] { return fillCalendarFromListCaseHoraire(cells, settings); });
        const double perCell = ms * 1000 / count;
        if (firstPerCell == 0)
            firstPerCell = perCell;
        lastPerCell = perCell;
        std::printf("%6d appointments  %8.1f ms  %6.2f us each\n", count, ms, perCell);
    }
    // Quadratic growth would make the last size's cost per appointment 80
    // times the first's; allow noise, not growth.
    return lastPerCell <= firstPerCell * 3 ? 0 : 2;
}
