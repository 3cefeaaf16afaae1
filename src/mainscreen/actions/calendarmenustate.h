#pragma once

#include "model/calendarCaseHoraire.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

// The calendar's menus and clipboard.
struct CalendarMenuState
{
    // The calendar item whose menu or sub-menu opened last (a group's ids
    // each followed by ";"), and the cell whose menu opened last.
    QString idCaseHoraireMenu;
    QDateTime dateCellule;
    CaseHorairePtr caseHoraireMenu;
    // The clipboard bar while shown.
    QPointer<QWidget> flushbarCopierColler;
    // Clipboard: 0 empty, 20 one item copied, 21 one item or a group cut, 22
    // a group copied; the entry's id (a group's ids, each followed by ";")
    // and its record (a group's first). The three change together.
    int modePressePapier = 0;
    QString idsPressePapier;
    CaseHorairePtr caseHorairePressePapier;
};
