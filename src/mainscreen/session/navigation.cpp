/*
 * Writes NavigationState directly, with no signals or checks; callers read it back through
 * state(). Section changes either keep or reset the "Plus" sub-view. The calendar view is kept
 * twice, as shown and as "Horaire" last chose it, so that a view forced for the reminders can be
 * undone.
 */
#include "mainscreen/session/navigation.h"

void Navigation::setSection(int bottomIndex)
{
    m_state.bottomIndex = bottomIndex;
}

void Navigation::enterSection(int bottomIndex)
{
    m_state.bottomIndex = bottomIndex;
    // Zero means that no "Plus" sub-view is active.
    m_state.moreIndex = 0;
}

void Navigation::showHoraire()
{
    enterSection(0);
    m_state.calendarView = m_state.calendarViewHoraire;
}

void Navigation::showMore(int moreIndex)
{
    m_state.bottomIndex = 5;
    m_state.moreIndex = moreIndex;
    // Only the view shown changes. calendarViewHoraire is untouched, so a later showHoraire brings
    // back the earlier view.
    if (moreIndex == 10)
        m_state.calendarView = CalendarView::Month;
}

void Navigation::chooseView(CalendarView view)
{
    m_state.calendarView = view;
    // Also updates the view that showHoraire restores.
    m_state.calendarViewHoraire = view;
}

void Navigation::setView(CalendarView view)
{
    m_state.calendarView = view;
}

void Navigation::selectDate(const QDateTime &date)
{
    m_state.dateSelected = date;
}

void Navigation::setSearch(SectionList list, const QString &text)
{
    switch (list) {
    case SectionList::Clients:
        m_state.searchClient = text;
        break;
    case SectionList::Races:
        m_state.searchRace = text;
        break;
    case SectionList::Soins:
        m_state.searchSoins = text;
        break;
    case SectionList::Attente:
        m_state.searchAttente = text;
        break;
    case SectionList::Recu:
        m_state.searchRecu = text;
        break;
    // These lists get no search text stored here.
    case SectionList::ModeleHoraire:
    case SectionList::Depense:
        break;
    }
}
