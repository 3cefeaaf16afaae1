#pragma once

#include "model/calendarCaseHoraire.h"
#include "model/casehorairestore.h"
#include "net/formencoding.h"
#include "net/webreply.h"
#include "platform/calendar/calendartypes.h"
#include "shared/groomerlists.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The requests of the calendar and boarding loads: which endpoint, which
// fields in which order, and over which dates.

struct LoadRequest
{
    QString endpoint;
    FormFields fields;

    bool operator==(const LoadRequest &) const = default;
};

// Section 0 (the calendar): the groomer's cells of those dates. Any other
// section: the reminders, which take the account key alone.
LoadRequest calendarRequest(const QString &license, int bottomIndex, const QString &idToiletteur,
                            const QDate &dateDebut, const QDate &dateFin);

// reloadCalendar's quick load of exactly the visible dates. Nothing while the
// groomer id is "-1", nor before the calendar reported its visible dates.
std::optional<LoadRequest> quickLoadRequest(const QString &license, int bottomIndex,
                                            const QString &idToiletteurSelected,
                                            const QDateTime &firstVisible,
                                            const QDateTime &lastVisible);

// The first pass of the three-pass load: a range around the displayed date
// that depends on the view and on whether one groomer or all are shown.
// Without a displayed date the range is built around `now`.
struct LoadRange
{
    QDateTime start;
    QDateTime end;
};
LoadRange firstPassRange(CalendarView view, const QDateTime &displayDate,
                         const QString &idToiletteur, const QDateTime &now);

struct LoadPass
{
    LoadRequest request;
    bool replace = true; // else the entries are appended to those of the earlier passes
};

// getData_fillCaseHoraire: the range in replace mode, then in section 0 the
// year after it and the span back to dateDebut (a year-month-day text), both
// appended. In other sections the reminders are asked three times, each
// replacing. Nothing while the groomer id is "-1".
QList<LoadPass> threePassLoad(const QString &license, int bottomIndex, const QString &dateDebut,
                              const QString &idToiletteur, CalendarView view,
                              const QDateTime &displayDate, const QDateTime &now);

// reloadPension: every boarding groomer's cells of the visible dates.
std::optional<LoadRequest> boardingRequest(const QString &license, const QDateTime &firstVisible,
                                           const QDateTime &lastVisible);

// The rows of a calendar or boarding reply. Status 200: the decoded rows.
// Any other status: an empty list, as the calendar has always shown it, but
// reported as a failure too ("Le service a répondu par une erreur (statut
// 500)."), since an empty calendar reads as free time. No reply, or one that
// does not decode: no rows (the entries shown stay).
struct CalendarReply
{
    std::optional<QList<CaseHorairePtr>> rows; // shared with the entries built from them
    QString error; // French, for the failure toast; empty when all went well

    bool failed() const { return !error.isEmpty(); }
};
// `ready`, when set, gets the rows as the decoder finishes them, in blocks
// (see CaseHoraireStore::read): a reply that fails further on has handed
// some out all the same. `elsewhere`, when set, reads the second half of a
// large reply on another thread (CaseHoraireStore::read).
CalendarReply readCalendarReply(const WebReply &reply, const CaseHoraireStore::RowsReady &ready = {},
                                const CaseHoraireStore::Elsewhere &elsewhere = {});

// The quick load's rows followed by the booking bar's free slots: all of them
// in "Tous", else only the selected groomer's, in their order.
QList<CaseHorairePtr> withFreeSlots(QList<CaseHorairePtr> rows,
                                    const QList<CaseHorairePtr> &listDispo,
                                    const QString &idToiletteurSelected);
