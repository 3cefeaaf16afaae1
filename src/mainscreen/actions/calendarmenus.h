#pragma once

#include "mainscreen/actions/calendarmenustate.h"
#include "mainscreen/calendar/calendaractionrequests.h"
#include "mainscreen/calendar/calendarmenurules.h"
#include "mainscreen/screenpart.h"
#include "net/formencoding.h"

#include <QObject>
#include <QPixmap>
#include <QStringList>

#include <functional>

class CalendarMessaging;
class CalendarModel;
class DisplaySettings;
class ListDialogs;
class MainSession;
class MenuItemProvider;
class Navigation;
class PageOpeners;
class SectionLists;
struct BookingState;
struct DisplayState;
struct GroomerState;
struct MainScreenContext;
struct SectionListsState;
struct SessionState;
struct WebReply;

// The only writer of the calendar's menus and clipboard: the long-press
// menus with their handlers, the clipboard bar and the pastes, and the day
// blocks of the cell menu. Each menu opens at the last press on a calendar
// and tells its items apart by their exact labels; each write reloads the
// section shown once the service took it.
class CalendarMenus : public ScreenPart
{
    Q_OBJECT

public:
    CalendarMenus(const MainScreenContext &context, const MainSession &session, const Navigation &navigation,
                  const DisplaySettings &display, CalendarModel &model, CalendarMessaging &messaging,
                  PageOpeners &openers, const SectionLists &sections, ListDialogs &listDialogs,
                  const BookingState &booking, QObject *parent = nullptr);

    const CalendarMenuState &state() const { return m_state; }

    // The menu a long press asked for (none on a cell).
    void showLongPressMenu(LongPressRoute route, const CalendarCaseHorairePtr &entry, const QDateTime &date,
                           const QString &idToiletteur);

    void showMenuCellule(const QDateTime &date, const QString &idToiletteur);
    void onClickMenuCellule(const MenuItemProvider &item);
    void showMenuCaseHoraire(const CalendarCaseHorairePtr &entry);
    // The appointment, reminder and free-slot menus.
    void onClickMenuCaseHoraire(const MenuItemProvider &item);
    // The block menu.
    void onClickMenuCaseNA(const MenuItemProvider &item);
    void showMenuActionRDV(const CaseHorairePtr &record);
    void onClickMenuActionRDV(const MenuItemProvider &item);
    void showMenuSmsPhone(const CaseHorairePtr &record);
    void onClickMenuSmsPhone(const MenuItemProvider &item);
    void showMenuListeAttente(const CaseHorairePtr &record);
    void onClickMenuListeAttente(const MenuItemProvider &item);
    // A new waiting-list entry made from that appointment.
    void addCaseHoraireToListeAttente(const CaseHoraire &record);
    void showMenuCaseHoraireGroup(const CalendarCaseHorairePtr &entry);
    void showMenuCaseHoraireGroupClient(const CalendarCaseHorairePtr &entry);
    void onClickMenuCaseHoraireGroup(const MenuItemProvider &item);
    // The menus' dismissal and showing: nothing to do.
    void onPopupMenuDismiss();
    void stateChanged(bool isShow);

    // ---- the clipboard

    // The clipboard bar with that icon and text, in place of the last one.
    void showFlushbarCopierColler(const QPixmap &icon, const QString &text, int textSize);
    // "Terminer": the bar closes and the clipboard empties.
    void dismissFlushbarCopierColler();
    void clearPressePapier();
    // Appointments (the clipboard's ids) or one block pasted at that day
    // (yyyy-MM-dd), time (HH:mm) and groomer; a cut moves, a copy duplicates.
    void pasteCaseHoraire(const QString &ids, const QString &dateJour, const QString &heure,
                          const QString &idToiletteur);
    void pasteCaseNA(const QString &idCaseHoraire, const QString &dateJour, const QString &heure,
                     const QString &idToiletteur);

    // ---- day blocks of the cell menu

    void addNoteJour(const QDateTime &date, const QString &idToiletteur);
    // A break or lunch; the start and end are date-time texts.
    void updateCaseNA_v2(const QString &licenseKey, const QString &debut, const QString &fin,
                         const QString &typeCaseHoraire, const QString &idToiletteur);
    void addJourConge(const QDateTime &date, const QString &hreOuverture, const QString &hreFermeture,
                      const QString &typeCaseHoraire);
    void addOuvertureFermeture(const QDateTime &date, const QString &hreOuverture, const QString &hreFermeture);
    void calculateDispo(const QString &idToiletteur, const QString &dateJour);

private:
    using Handler = void (CalendarMenus::*)(const MenuItemProvider &);

    QWidget *screen() const;
    CalendarMessaging *messaging() const { return &m_messaging; }
    // The menus' shared steps: a calendar menu at the last press, a new
    // appointment at `debut`, the cancellation, copy or cut into the
    // clipboard, a paste at `at`, the reload after a write.
    void showCalendarMenu(CalendarMenu menu, Handler handler);
    void showSubMenu(const CaseHorairePtr &record, CalendarMenu menu, Handler handler);
    void showGroupMenu(const CalendarCaseHorairePtr &entry, CalendarMenu menu);
    void nouveauRdv(const QDateTime &debut, bool boardingLists);
    void annulerCaseHoraire();
    void remplirPressePapier(int mode, const CalendarCaseHorairePtr &entry, const CaseHorairePtr &record,
                             const QString &text, int textSize);
    void collerAt(const QDateTime &at, bool silentWhenEmpty);
    void postPaste(const std::optional<LoadRequest> &request);
    void reloadAfterWrite();
    void smsConfirmationMenu(const CaseHoraire &record);
    void smsSoinsTerminesMenu(const CaseHoraire &record);
    void envoyerRappel(const CaseHoraire &record);
    void groupAction(const QString &label, const QStringList &ids, const CaseHoraire &record);
    // A day block posted with the loading veil; `outcome` reads its reply.
    void postDayBlock(const LoadRequest &request, ActionOutcome (*outcome)(const QString &), bool veil);

    CalendarMenuState m_state;
    const MainScreenContext &m_context;
    const SessionState &m_session;
    const GroomerState &m_groomers;
    const Navigation &m_navigation;
    const DisplayState &m_display;
    CalendarModel &m_model;
    CalendarMessaging &m_messaging;
    PageOpeners &m_openers;
    const SectionListsState &m_lists;
    ListDialogs &m_listDialogs;
    const BookingState &m_booking;
};
