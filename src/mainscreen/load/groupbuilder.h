#pragma once

#include "model/calendarCaseHoraire.h"
#include "model/statutInfo.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The fields of one group entry: appointments that start together shown as
// one entry. The entry builder copies subject, idCaseHoraire, typeCase,
// background and to into the entry of the group's first appointment.
struct GroupInfos
{
    QString subject;
    QDateTime from;
    QDateTime to; // the latest end among the appointments
    QColor background;
    QString idCaseHoraire; // every id followed by ";": 12;15;
    QString typeCase;      // "-2001" one client, "-2000" several
};

inline constexpr QLatin1StringView kTypeGroupe{"-2000"};
inline constexpr QLatin1StringView kTypeGroupeClient{"-2001"};

// getInfosFromListCaseHoraire: the group of `cells` (the first began it), its
// colours from the status list (with the group statuses "101" and "102").
// Nothing, with *error set, when the status list is empty, a status is not a
// whole number, or a date, hour or colour cannot be read.
std::optional<GroupInfos> getInfosFromListCaseHoraire(const QList<const CaseHoraire *> &cells,
                                                      const QList<StatutInfo> &listStatut,
                                                      QString *error = nullptr);
std::optional<GroupInfos> getInfosFromListCaseHoraire(const QList<CaseHorairePtr> &cells,
                                                      const QList<StatutInfo> &listStatut,
                                                      QString *error = nullptr);
