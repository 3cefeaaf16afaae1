#pragma once

#include "platform/calendar/calendartypes.h"

#include <QDate>
#include <QString>

// What the main screen's frame shows for a section (bottomIndex 0 "Horaire",
// 1 "Client", 2 "Race", 3 "Soins", 4 "Pensions", 5 the "more" menu) and, in
// section 5, its sub-view (moreIndex 6 waiting list, 7 schedule templates,
// 8 expenses, 9 receipts, 10 reminders).

// Tooltip of the "+" button; "" where the button is hidden.
QString getFabTooltip(int bottomIndex, int moreIndex);

// The floating buttons shown, top to bottom: refresh (always), "+", and the
// two period arrows.
struct FabVisibility
{
    bool refresh = true;
    bool plus = false;
    bool arrows = false;

    bool operator==(const FabVisibility &) const = default;
};
FabVisibility fabVisibility(int bottomIndex, int moreIndex, bool tous, bool landscape);

// The refresh button's look, from the calendar's flags: a failed load wins
// over a running one.
enum class RefreshLook { Normal, Loading, Failed };
RefreshLook refreshLook(bool loadFailed, bool isLoadingCalendar);

// The app bar of a section.
enum class AppBarKind { Calendar, Boarding, Search, None };
AppBarKind appBarKind(int bottomIndex, int moreIndex);
// The hint of the section's search field; "" where there is none.
QString searchHint(int bottomIndex, int moreIndex);

// The calendar bar's period arrows, named by the step they take in the view
// shown: "Jour précédent", "Semaine suivante", "Mois précédent"...
QString periodArrowName(CalendarView view, int direction);

// The dot on the calendar bar's menu button: unpaid invoices, or a version
// other than this one (also before the service has answered).
bool menuButtonDot(int nbFactureNonPaye, const QString &latestVersion);

// The body under the app bar: the calendar area (calendar, boarding
// timeline, reminders) or a section list.
bool showsCalendarArea(int bottomIndex, int moreIndex);

// The date jump offers these days only.
inline const QDate kJumpFirstDate = QDate(2000, 1, 1);
inline const QDate kJumpLastDate = QDate(2101, 1, 1);
inline const QString kJumpHelpText = QStringLiteral("Sauter à la date");
