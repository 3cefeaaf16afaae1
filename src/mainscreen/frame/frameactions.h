#pragma once

#include "model/paramAppInfo.h"
#include "platform/calendar/calendartypes.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class CalendarModel;
class CalendarTaps;
class ClientBooking;
class DisplaySettings;
class ListDialogs;
class MainAppBar;
class MainBottomBar;
class MainDrawerArea;
class MainFabArea;
class MainSession;
class Navigation;
class PageOpeners;
class SectionLists;
class QDate;
class QLineEdit;
class QWidget;
struct CalendarState;
struct FrameState;
struct GroomerState;
struct MainScreenContext;
struct SectionListsState;
struct SessionState;

// What the frame's controls do: the bottom bar and its "more" popup, the
// floating buttons, the period moves, the app bar's menus, the date jump,
// the drawer's rows with the account's rights, the legend, the display
// options and the sign-out. It holds no state: it reads the screen's and
// changes it through the owners, and each change ends with one redraw.
class FrameActions : public QObject
{
    Q_OBJECT
public:
    using Settings = std::optional<ParamAppInfo>;

    FrameActions(const MainScreenContext &context, MainSession &session, Navigation &navigation,
                 DisplaySettings &display, CalendarModel &calendar, PageOpeners &openers,
                 const SectionLists &sections, ListDialogs &listDialogs, ClientBooking &booking, CalendarTaps &taps,
                 const FrameState &frame, QObject *parent = nullptr);

    // The screen closed: no dialog answered later acts.
    void stop() { m_stopped = true; }

    // Each control of these widgets to its action.
    void connectAppBar(MainAppBar *bar);
    void connectBottomBar(MainBottomBar *bar);
    void connectFabs(MainFabArea *fabs);
    void connectDrawer(MainDrawerArea *drawer);

    // A bottom-bar tap on item 0 to 5, with the account's rights.
    void _onItemTapped(int index);
    // An entry of the "more" popup: "listeAttente", "modeleHoraire",
    // "depense", "recu", "rappel", and "legende" (which it does not offer).
    void onSelectMore(const QString &value);
    // Tooltip of the "+" button for the section shown; "" where it is hidden.
    QString getFabTooltip() const;
    void onPressFab();
    void onPressFabRefresh();
    void gotoPreviousCalendar();
    void gotoNextCalendar();
    // The app bar's view menu.
    void onSelectView(CalendarView view);
    void _showMultiSelectToiletteur();
    // A section's search field changed: its search text follows, and the
    // section redraws.
    void onSearchTextChanged(const QLineEdit *field, const QString &text);
    void openListClientPage();
    // The boarding bar's "Annulation".
    void onPressAnnulationPension();
    void showPickerJumpToDate();
    // What a date chosen in the date jump does.
    void jumpToDate(const QDate &date);
    void openLegendePage();
    // Removes the stored key and puts the welcome page in place of the
    // screen, which stops its refresh as it closes.
    void logout();

    // The drawer rows: each runs its action with the account's rights.
    void onTapFactures();
    void onTapParametres();
    void onTapExport();
    void onTapMiseAJour();
    // The refresh buttons of "Factures" and "Mise-à-jour", and of "Paramètres".
    void refreshBadgeCounts();
    void refreshParamApp();
    void toggleDisplayOptions();

    // The display options, each written to the preference store at once.
    void setCalendarEchelle(int minutes);
    void stepCalendarFontSize(int direction);
    void stepCellHeight(int direction);
    void setHauteurAutomatique();
    void setAjusterEcran();
    void setInfoAbrege(bool value);
    void setGroupRdvDay(bool value);
    void setGroupRdvWeek(bool value);
    // Weekday 1 (Monday) to 7; false when refused (the last day shown).
    bool setWeekdayHidden(int weekday, bool hide);
    void setPensionNbDays(int days);
    void setPensionCellEchelle(int minutes);
    void stepPensionCellWidth(int direction);
    void resetPensionCellWidth();
    void setMapApp(const QString &mapApp);

signals:
    // The calendar just put in front: the dates it shows are taken.
    void calendarBroughtToFront();

private:
    // Runs `action` as the account type allows (admin password, refusal).
    void withAccess(const std::function<void()> &action);
    // A display option that shapes the entries changed: the calendar shown
    // builds them again.
    void rebuildEntries();

    const MainScreenContext &m_context;
    MainSession &m_mainSession;
    const SessionState &m_session;
    const GroomerState &m_groomers;
    Navigation &m_navigation;
    DisplaySettings &m_display;
    CalendarModel &m_model;
    const CalendarState &m_calendar;
    PageOpeners &m_openers;
    const SectionListsState &m_lists;
    ListDialogs &m_listDialogs;
    ClientBooking &m_booking;
    CalendarTaps &m_taps;
    const FrameState &m_frame;
    bool m_stopped = false;
};
