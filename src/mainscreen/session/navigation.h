#pragma once

#include "mainscreen/sections/sectionrequests.h"
#include "mainscreen/session/navigationstate.h"

// The only writer of where the user is: section, sub-view, the calendars'
// view and date, the lists' searches.
class Navigation
{
public:
    const NavigationState &state() const { return m_state; }

    // A section of the bottom bar (0 to 4), the sub-view of "Plus" kept.
    void setSection(int bottomIndex);
    // A section chosen in the bottom bar: the sub-view of "Plus" is left with
    // its section (kept, the reminders' would go on refusing the cell menu
    // and the second tap on a cell).
    void enterSection(int bottomIndex);
    // "Horaire" chosen again: entered as any section, with the view it had
    // before "Rappel" imposed the month.
    void showHoraire();
    // A view of the more menu (6 to 10); the reminders (10) show the month.
    void showMore(int moreIndex);
    // The app bar's view menu: the view shown and the one "Horaire" restores.
    void chooseView(CalendarView view);
    // A view for now only (a tap on a day's header, "Tous" on a phone).
    void setView(CalendarView view);
    void selectDate(const QDateTime &date);
    // The search text of the clients, breeds, services, waiting list or
    // receipts; the other lists keep theirs in their fields.
    void setSearch(SectionList list, const QString &text);

private:
    NavigationState m_state;
};
