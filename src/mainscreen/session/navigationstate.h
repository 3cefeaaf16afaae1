#pragma once

#include "platform/calendar/calendartypes.h"

#include <QDateTime>
#include <QString>

// Where the user is: the section and its sub-view, the calendars' view and
// date, and the search text of each list.
struct NavigationState
{
    // Section: 0 "Horaire", 1 "Client", 2 "Race", 3 "Soins", 4 "Pensions",
    // 5 the more menu; its sub-view: 6 to 10, 0 once another section is chosen.
    int bottomIndex = 0;
    int moreIndex = 0;
    // Selected or tapped date-time; the calendars open on it.
    QDateTime dateSelected = QDateTime::currentDateTime();
    QString searchClient;
    QString searchRace;
    QString searchSoins;
    QString searchRecu;
    QString searchAttente;
    // View of the calendars: day, week, work week or month.
    CalendarView calendarView = CalendarView::Week;
    // View restored when "Horaire" is chosen again.
    CalendarView calendarViewHoraire = CalendarView::WorkWeek;
};
