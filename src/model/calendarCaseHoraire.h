#pragma once

#include "model/casehoraire.h"
#include "platform/calendar/calendardatasource.h"

#include <QColor>
#include <QDateTime>
#include <QStringList>

#include <memory>
#include <optional>

// Records shown in the calendar are shared by the entries and by the lists
// they came from: the status menu changes the one record both see.
using CaseHorairePtr = std::shared_ptr<CaseHoraire>;

class CalendarCaseHoraire;
using CalendarCaseHorairePtr = std::shared_ptr<CalendarCaseHoraire>;

// One calendar entry: the text, times, colour and groomer rows of a cell, with
// the record it shows. Entries that stand for several cells carry kinds of
// their own: "-1000" the day's cancelled appointments, "-2000" appointments that
// start together, "-2001" such a group of one client; their idCaseHoraire lists
// each member's id followed by ";" and caseHoraire is the first member.
// The calendar view changes subject, idCaseHoraire, typeCase, background and
// to in place when it groups entries.
class CalendarCaseHoraire : public CalendarEntry
{
public:
    CalendarCaseHoraire(QString subject, QDateTime from, QDateTime to, QColor background,
                        bool isAllDay, QString idCaseHoraire, QString typeCase,
                        CaseHorairePtr caseHoraire = {},
                        std::optional<QStringList> resourceIds = std::nullopt);

    // The entry of one record, shown with `subject` (one of its renderings):
    // its times, its colour, all-day for a day note. Null when the record's
    // times or colour cannot be read: the caller leaves that cell out.
    static CalendarCaseHorairePtr ofRecord(const CaseHorairePtr &record, const QString &subject);
    // The same on the boarding timeline: on the row of the record's groomer.
    static CalendarCaseHorairePtr ofBoardingRecord(const CaseHorairePtr &record,
                                                   const QString &subject);
    // Nothing selected: no record, "" kinds, white, made now.
    static CalendarCaseHorairePtr empty();

    QString subject;
    QDateTime from;
    QDateTime to;
    QColor background;
    bool isAllDay = false;
    QString idCaseHoraire;
    QString typeCase;
    CaseHorairePtr caseHoraire;             // null for the empty entry
    std::optional<QStringList> resourceIds; // boarding groomers' rows only
};
