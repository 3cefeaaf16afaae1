#pragma once

#include "model/calendarCaseHoraire.h"

#include <QList>
#include <QStringList>

// What a test reads off the entries a calendar holds, in their order.

inline QStringList entryIds(const QList<CalendarCaseHorairePtr> &entries)
{
    QStringList out;
    for (const auto &e : entries)
        out << e->idCaseHoraire;
    return out;
}

// Each entry's typeCase: "1" an appointment, "-99" a day note, "-1000" the
// day's cancellations...
inline QStringList entryKinds(const QList<CalendarCaseHorairePtr> &entries)
{
    QStringList out;
    for (const auto &e : entries)
        out << e->typeCase;
    return out;
}
