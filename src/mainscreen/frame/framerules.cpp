/*
 * Maps the main screen's bottom index and more index, plus a few flags, to what the frame shows.
 * That covers the + tooltip, which floating buttons appear, the refresh button's look, the app bar
 * kind, the search hint, the menu dot, whether the calendar area shows, and the names of the
 * period arrows. Each function is pure and keeps no state. fabVisibility builds on getFabTooltip,
 * so the + button appears exactly where a tooltip exists.
 */
#include "mainscreen/frame/framerules.h"

#include "mainscreen/sessionrequests.h"

QString getFabTooltip(int bottomIndex, int moreIndex)
{
    switch (bottomIndex) {
    case 1:
        return QStringLiteral("Nouv. Client");
    case 2:
        return QStringLiteral("Nouv. Race");
    case 3:
        return QStringLiteral("Nouv. Soin");
    case 5:
        switch (moreIndex) {
        case 6:
            return QStringLiteral("Ajout de client à la liste d'attente");
        case 7:
            return QStringLiteral("Ajout d'un modèle horaire");
        case 8:
            return QStringLiteral("Ajouter dépense");
        default:
            return QString();
        }
    default:
        return QString();
    }
}

FabVisibility fabVisibility(int bottomIndex, int moreIndex, bool tous, bool landscape)
{
    FabVisibility v;
    // The + button exists exactly where a tooltip is defined: items 1 to 3 and more entries 6 to
    // 8.
    v.plus = !getFabTooltip(bottomIndex, moreIndex).isEmpty();
    // Arrows show on the calendar when all groomers are shown or in landscape, and on boarding
    // only in landscape; for example, the calendar with one groomer in portrait shows none.
    v.arrows = (bottomIndex == 0 && (tous || landscape)) || (bottomIndex == 4 && landscape);
    return v;
}

RefreshLook refreshLook(bool loadFailed, bool isLoadingCalendar)
{
    // A failure wins over loading: failed and still loading gives Failed.
    if (loadFailed)
        return RefreshLook::Failed;
    return isLoadingCalendar ? RefreshLook::Loading : RefreshLook::Normal;
}

AppBarKind appBarKind(int bottomIndex, int moreIndex)
{
    switch (bottomIndex) {
    case 0:
        return AppBarKind::Calendar;
    case 4:
        return AppBarKind::Boarding;
    case 5:
        // More entries 6 to 9 get a search bar, while 10 ("rappel") and any other get none; items
        // 1 to 3 and unknown items fall to the default search bar.
        return moreIndex >= 6 && moreIndex <= 9 ? AppBarKind::Search : AppBarKind::None;
    default:
        return AppBarKind::Search;
    }
}

QString searchHint(int bottomIndex, int moreIndex)
{
    switch (bottomIndex) {
    case 1:
        return QStringLiteral("Recherche client");
    case 2:
        return QStringLiteral("Recherche race");
    case 3:
        return QStringLiteral("Recherche soins");
    case 5:
        switch (moreIndex) {
        case 6:
            return QStringLiteral("Recherche liste d'attente");
        case 7:
            return QStringLiteral("Rechercher horaire");
        case 8:
            return QStringLiteral("Rechercher dépense");
        case 9:
            return QStringLiteral("Rechercher reçu");
        default:
            return QString();
        }
    default:
        return QString();
    }
}

bool menuButtonDot(int nbFactureNonPaye, const QString &latestVersion)
{
    return nbFactureNonPaye > 0 || updateAvailable(latestVersion);
}

bool showsCalendarArea(int bottomIndex, int moreIndex)
{
    return bottomIndex == 0 || bottomIndex == 4 || (bottomIndex == 5 && moreIndex == 10);
}

QString periodArrowName(CalendarView view, int direction)
{
    // Any direction above zero means next, so zero counts as previous; every view other than day
    // and month, week included, uses the week names.
    const bool next = direction > 0;
    switch (view) {
    case CalendarView::Day:
        return next ? QStringLiteral("Jour suivant") : QStringLiteral("Jour précédent");
    case CalendarView::Month:
        return next ? QStringLiteral("Mois suivant") : QStringLiteral("Mois précédent");
    default:
        return next ? QStringLiteral("Semaine suivante") : QStringLiteral("Semaine précédente");
    }
}
