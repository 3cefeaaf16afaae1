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
    // Which of its record's renderings an entry shows, made when first read:
    // a year of entries is built, a week of them drawn.
    enum class Rendering : quint8 { Text, Long, Short, SingleLine };

    CalendarCaseHoraire(QString subject, QDateTime from, QDateTime to, QColor background,
                        bool isAllDay, QString idCaseHoraire, QString typeCase,
                        CaseHorairePtr caseHoraire = {},
                        std::optional<QStringList> resourceIds = std::nullopt);
    // Showing `rendering` of `caseHoraire`, whose renderings can be made
    // (CaseHoraire::canRender).
    CalendarCaseHoraire(Rendering rendering, QDateTime from, QDateTime to, QColor background,
                        bool isAllDay, QString idCaseHoraire, QString typeCase,
                        CaseHorairePtr caseHoraire);

    // The entry of one record, shown with `subject` (one of its renderings):
    // its times, its colour, all-day for a day note. Null when the record's
    // times or colour cannot be read: the caller leaves that cell out.
    static CalendarCaseHorairePtr ofRecord(const CaseHorairePtr &record, const QString &subject);
    // The same on the boarding timeline: on the row of the record's groomer.
    static CalendarCaseHorairePtr ofBoardingRecord(const CaseHorairePtr &record,
                                                   const QString &subject);
    // Nothing selected: no record, "" kinds, white, made now.
    static CalendarCaseHorairePtr empty();

    // The text shown. A rendering is made on the first reading and kept:
    // read it on the thread that holds the entries.
    const QString &subject() const;
    void setSubject(QString text);
    Rendering rendering() const { return m_rendering; }

    QDateTime from;
    QDateTime to;
    QColor background;
    QString idCaseHoraire;
    QString typeCase;
    CaseHorairePtr caseHoraire; // null for the empty entry
    // Boarding groomers' rows only: most entries hold none.
    std::unique_ptr<const QStringList> resourceIds;
    bool isAllDay = false;

private:
    mutable QString m_subject;
    mutable Rendering m_rendering = Rendering::Text;
};
