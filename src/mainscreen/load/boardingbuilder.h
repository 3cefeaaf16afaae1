#pragma once

#include "mainscreen/load/calendarentrybuilder.h"
#include "model/calendarCaseHoraire.h"
#include "model/toiletteurInfo.h"
#include "platform/calendar/calendardatasource.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the boarding timeline reads of the main screen.
struct BoardingSettings
{
    QList<ToiletteurInfo> listToiletteurPension; // one timeline row each, in this order
    QString hreOuverture;  // the salon's opening and closing hours "HH:mm": the day
    QString hreFermeture;  // limits of a stay over several days
    double heureDebutJour = 0; // the calendar's first and last hour: limits of the
    double heureFinJour = 24;  // opening and closing blocks
};

struct BoardingTimeline
{
    QStringList listNomResourcePension;
    QList<CalendarResource> listResourcePension;
    QList<CalendarCaseHorairePtr> listCaseHorairePension;
    QList<CaseHoraire> listAnnulationPension; // cancelled stays: goes to the session's list
    int nbAnnulationPension = 0;
    QList<CellFailure> failures; // cells left out or shown in part

    bool failed() const { return !failures.isEmpty(); }
};

// A cancelled appointment ("1", status "99") of a boarding load: it goes to
// the cancellations list and gets no timeline entry.
bool isAnnulationPension(const CaseHoraire &record);

// What the cancellations button asks for: the idCaseHoraire of the list's
// first `count` records, each followed by ",", then "-999".
QString annulationPensionIds(const QList<CaseHoraire> &list, qsizetype count);

// Row colour of the boarding groomer at position i: #235F21, #2D8484, #37A9E7...
QColor boardingRowColor(int i);

// The timeline of one boarding load: rows, entries (a stay past midnight in
// "(k/m) " pieces, one per day) and the cancelled stays. A cell that cannot
// be read is left out and listed; without the salon's hours a long stay's
// days run from the calendar's first to its last hour.
BoardingTimeline buildBoardingTimeline(const QList<CaseHorairePtr> &cells,
                                       const BoardingSettings &settings);
