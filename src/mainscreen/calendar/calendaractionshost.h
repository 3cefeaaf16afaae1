#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

class CalendarMessaging;
struct BookingState;
struct DisplayState;
struct GroomerState;
struct SectionListsState;
struct SessionState;

// What the taps and the calendar's menus read of the screen's other parts.
struct CalendarReads
{
    const SessionState &session;
    const GroomerState &groomers;
    const DisplayState &display;
    const SectionListsState &lists;
    const BookingState &booking;
};

// What the taps and the calendar's menus ask of the messages and the list
// dialogs; the screen fills it.
struct CalendarActionsHost
{
    // Made at first use.
    std::function<CalendarMessaging *()> messaging;
    std::function<void(const QString &ids, const QString &date, int mode)> fillListCaseHoraireDialog;
    std::function<void(const QDateTime &)> fillListAttenteDialog;
};
