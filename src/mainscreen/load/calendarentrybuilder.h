#pragma once

#include "model/calendarCaseHoraire.h"
#include "model/statutInfo.h"
#include "platform/calendar/calendartypes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// What the entry builder reads of the main screen.
struct EntryBuildSettings
{
    CalendarView view = CalendarView::Week; // of the single calendar, or of the first column in "Tous"
    QString nomToiletteurSelected;         // "Tous" puts the entries into the groomer columns
    int bottomIndex = 0;                   // section 4 (boarding) changes texts and placement
    double heureDebutJour = 0;             // first and last hour shown
    double heureFinJour = 24;
    int intervalleMinutes = 30;            // 30: short entries are lengthened to 30 minutes
    bool infoAbrege = false;
    bool groupRdvDay = false;
    bool groupRdvWeek = false;
    QStringList listNomToiletteur; // groomer first names, "Tous" last: one column per name but the last
    QList<StatutInfo> listStatut;  // colours of the group entries
};

// A cell that could not be shown, or only in part, and why (French).
struct CellFailure
{
    QString idCaseHoraire;
    QString reason;
    QString typeCase;
    bool shown = false; // shown all the same: within the hours, alone, or cut short
};

// What the calendar tells of a cell left out, until a load shows it:
// "Rendez-vous 90009 non affiché : toiletteur absent de la liste".
QString leftOutText(const CellFailure &failure);
// The texts of the cells that `failures` left out, in their order.
QStringList leftOutTexts(const QList<CellFailure> &failures);

struct CalendarEntries
{
    QList<CalendarCaseHorairePtr> single;                 // the single calendar (and reminders in "Tous")
    QList<QList<CalendarCaseHorairePtr>> columns;         // one list per groomer column
    QList<CellFailure> failures;                          // cells left out or shown in part
    QString lastIdCaseHoraire;                            // the last row handled

    bool failed() const { return !failures.isEmpty(); }
};

inline constexpr QLatin1StringView kTypeAnnulations{"-1000"};
inline constexpr QLatin1StringView kNomTous{"Tous"};

// fillCalendarFromListCaseHoraire: the entries of the cells, in the service's
// order (free slots last). A cell whose date, hour, kind, column or colour
// cannot be read is left out and listed in failures; the others are built.
CalendarEntries fillCalendarFromListCaseHoraire(const QList<CaseHorairePtr> &cells,
                                                const EntryBuildSettings &settings);

class EntryBuilder;

// The same building, fed the cells in pieces as they arrive, in the
// service's order: what finish() returns is what
// fillCalendarFromListCaseHoraire returns for all of them at once. One
// thread at a time; finish() once, last.
class CalendarEntryFeed
{
public:
    explicit CalendarEntryFeed(const EntryBuildSettings &settings);
    ~CalendarEntryFeed();
    CalendarEntryFeed(const CalendarEntryFeed &) = delete;
    CalendarEntryFeed &operator=(const CalendarEntryFeed &) = delete;

    void add(const QList<CaseHorairePtr> &cells);
    CalendarEntries finish();

private:
    EntryBuildSettings m_settings;
    std::unique_ptr<EntryBuilder> m_builder;
};

// The hand-over, in one redraw: replace mode puts the new lists in place of
// the current ones, append mode adds each after the list at its position.
void handOverEntries(QList<CalendarCaseHorairePtr> &listCalendarCaseHoraire,
                     QList<QList<CalendarCaseHorairePtr>> &listCalendarCaseHoraireToiletteur,
                     const CalendarEntries &built, bool replace);
