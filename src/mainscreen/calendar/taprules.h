#pragma once

#include "model/calendarCaseHoraire.h"
#include "platform/calendar/calendardetails.h"
#include "platform/calendar/calendartypes.h"

#include <QDateTime>
#include <QString>

#include <optional>

// What a tap on a calendar does: tap once to look, twice to act. The main
// screen gathers what it holds into a TapContext, asks decideTap() and
// applies the TapDecision; nothing here touches a widget or the service.

// The list dialog modes the calendar opens.
inline constexpr int kModeAnnulation = 888;        // the day's cancellations
inline constexpr int kModeAnnulationPension = 734; // the boarding cancellations
inline constexpr int kModeGroupe = 777;            // a group that starts together

struct TapContext
{
    int bottomIndex = 0;
    int moreIndex = 0;
    QString typeCompte;
    // The view of the tap's controller (the first groomer column's under "Tous").
    CalendarView view = CalendarView::Week;
    QDateTime dateDebutCharge;
    QDateTime now;
    // iOS or Android on a screen that is not a tablet.
    bool phoneLayout = false;

    // The remembered first tap on a cell (its date-time; none when forgotten),
    // with the groomer of its column, and the remembered entry.
    std::optional<QDateTime> lastTapDateTime;
    QString lastTapIdToiletteur;
    CalendarCaseHorairePtr lastEntry;
};

enum class TapOpen { None, CaseHorairePage, CaseNaPage, AnimalPage };
enum class TapLists { Groomers, Boarding };
enum class TapBar { None, DayNote, Block, Appointment };
// What becomes of the remembered tap: Forget clears the date-time and the
// groomer, ForgetDateTime the date-time only.
enum class TapMemory { Keep, Remember, Forget, ForgetDateTime };
enum class PastDate { None, Refuse, LoadBack, MoveBound };

struct TapDecision
{
    QDateTime dateSelected;
    // The entry tapped (calendarCaseHoraireSelected), null for a cell.
    CalendarCaseHorairePtr selectedEntry;

    TapMemory tap = TapMemory::Keep;
    TapMemory entry = TapMemory::Keep; // Remember: the tapped entry; Forget: none

    // A page to open with the groomer of the tapped column: the appointment
    // editor (id "0" for a new one) or the slot editor with `id` and `date`;
    // the animal page with `id` the animal and `idClient`.
    TapOpen open = TapOpen::None;
    QString id;
    QString idClient;
    TapLists lists = TapLists::Groomers;
    QDateTime date;

    // A list dialog of the appointments behind a group or cancellations entry.
    int listMode = 0;
    QString listIds;
    QString listDate; // year-month-day

    TapBar bar = TapBar::None;
    bool dismissInfoBar = false;
    // A phone's system toast on grey (a block's long text); empty: none.
    QString phoneToast;
    // The weekday and time of a tap beside the entries ("vendredi 09:30").
    QString weekdayToast;

    // A new view for the calendars, shown at `viewDate` (also selected when
    // `selectViewDate`), then the calendar reloads.
    std::optional<CalendarView> newView;
    QDateTime viewDate;
    bool selectViewDate = false;

    // The rule on dates before the loaded lower bound.
    PastDate pastDate = PastDate::None;
    QDateTime newDateDebutCharge;
};

// "vendredi 09:30": the French-Canadian weekday and the hours and minutes.
QString weekdayTimeText(const QDateTime &dateTime);

// The tap on `details` in the column of groomer `idToiletteur`.
TapDecision decideTap(const TapContext &context, const CalendarTapDetails &details,
                      const QString &idToiletteur);
