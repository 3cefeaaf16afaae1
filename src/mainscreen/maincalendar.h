#pragma once

#include "app/page.h"
#include "mainscreen/actions/calendarmenustate.h"
#include "mainscreen/actions/pageopeners.h"
#include "mainscreen/actions/listdialogstate.h"
#include "mainscreen/calendar/bookingrules.h"
#include "mainscreen/calendar/bookingstate.h"
#include "mainscreen/calendar/calendaractionrequests.h"
#include "mainscreen/calendar/calendarmenurules.h"
#include "mainscreen/calendar/calendararea.h"
#include "mainscreen/calendar/calendarmodel.h"
#include "mainscreen/calendar/infobartexts.h"
#include "mainscreen/calendar/listdialogrows.h"
#include "mainscreen/calendar/tapstate.h"
#include "mainscreen/calendarforms.h"
#include "mainscreen/frame/framestate.h"
#include "mainscreen/mainscreencontext.h"
#include "mainscreen/sections/sectionlists.h"
#include "mainscreen/sections/sectionrequests.h"
#include "mainscreen/session/displaysettings.h"
#include "mainscreen/session/displaystate.h"
#include "mainscreen/session/groomerstate.h"
#include "mainscreen/session/navigation.h"
#include "mainscreen/session/navigationstate.h"
#include "mainscreen/session/sessionstate.h"
#include "mainscreen/sessionrequests.h"
#include "model/animalClientInfo.h"
#include "model/attenteInfo.h"
#include "model/calendarCaseHoraire.h"
#include "model/casehoraire.h"
#include "model/clientInfo.h"
#include "model/paramAppInfo.h"
#include "model/soinsInfo.h"
#include "model/statutInfo.h"
#include "model/toiletteurInfo.h"
#include "net/formencoding.h"
#include "net/webreply.h"
#include "platform/calendar/calendarcontroller.h"
#include "platform/calendar/calendardetails.h"
#include "platform/calendar/calendartextcache.h"
#include "widgets/dialogs/multiselectdialog.h"

#include <QDateTime>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRectF>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AnimalPictureLoader;
class BusyOverlay;
class CalendarFailureView;
class CalendarLoader;
class CalendarMessaging;
class FrameActions;
struct MessagingHost;
class MainAppBar;
class MenuItemProvider;
class MainBottomBar;
class MainDrawerArea;
class MainFabArea;
class MainSectionsArea;
class CalendarCaseHoraireDataSource;
class CalendarWidget;
class PreferenceStore;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPainter;
class QStackedWidget;
class QTimer;

// The main screen: the page the user works in after signing in. It holds the
// whole signed-in working context (account key and type, salon settings,
// statuses, groomer lists, calendars, section, display preferences, badge
// counts); the start-up code fills it and every section reads and changes it.
// Its code is split by concern: maincalendar.cpp (state and redraw),
// maincalendar_session.cpp (account check, settings, groomers, preferences,
// refresh and counts), maincalendar_frame.cpp (app bar, drawer, bottom bar
// and floating buttons put together with FrameActions, what their controls
// do),
// maincalendar_sections.cpp (the place of the section lists),
// maincalendar_messages.cpp (the appointment messages),
// maincalendar_menus.cpp (the long-press menus), maincalendar_clipboard.cpp
// (copy, cut and paste) and maincalendar_dayblocks.cpp (the cell menu's day
// blocks).
class MainCalendar : public Page,
                     public SessionState,
                     public GroomerState,
                     public NavigationState,
                     public DisplayState,
                     public ListDialogState,
                     public BookingState,
                     public TapState,
                     public CalendarMenuState,
                     public FrameState
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kRefreshPeriod = std::chrono::seconds(300);

    explicit MainCalendar(const QString &license, QWidget *parent = nullptr);
    // Tests give the refresh timer a shorter period.
    MainCalendar(const QString &license, std::chrono::milliseconds refreshPeriod,
                 QWidget *parent = nullptr);
    ~MainCalendar() override;

    // The account key the page was opened with (stored "licenseKey" or the
    // sign-in reply). `license` below is the one the requests send.
    const QString pageLicense;

    // The state is in the bases above, one struct per part of the screen,
    // each field under its own name.

    // ---- start-up, account check, settings and statuses

    void getData_validateLicenseKey();
    void getParamApp();
    void getStatut();

    // ---- groomers

    void getData_fillListToiletteuse();
    void getData_fillListToiletteurPension();
    void onSelectToiletteuse(const QString &nom);
    void setCalendarParam(bool tous);

    // ---- display preferences

    void loadSharedPref();

    // ---- refresh and badge counts

    void getNbListeAttente();
    void getNbFactureNonPaye(const QString &idkey, const QString &token);
    void getLatestVersion();
    // Null until the account check has accepted the key.
    QTimer *refreshTimer() const { return m_refreshTimer; }

    // ---- the calendar's operations

    // The calendars' model, the only writer of CalendarState.
    CalendarModel &calendarModel() { return m_calendarModel; }
    const CalendarModel &calendarModel() const { return m_calendarModel; }
    const CalendarState &calendar() const { return m_calendarModel.state(); }
    void reloadCalendar() { m_calendarModel.reloadCalendar(); }
    void reloadPension() { m_calendarModel.reloadPension(); }
    void getData_fillCaseHoraire(const QString &dateDebut, const QString &idToiletteur)
    {
        m_calendarModel.getData_fillCaseHoraire(dateDebut, idToiletteur);
    }
    // The calendars' taps and long presses, with the groomer of the calendar
    // (or boarding row) that was pressed.
    void onTapCalendar(const CalendarTapDetails &details, const QString &idToiletteur);
    void onLongPressCalendar(const CalendarTapDetails &details, const QString &idToiletteur);
    // The list dialog of the appointments behind `ids` (a group's, the day's
    // cancellations, or the boarding cancellations with mode 734).
    void fillListCaseHoraireDialog(const QString &ids, const QString &date, int mode);
    // The pressed groomer's waiting list over the calendar; a chosen entry is
    // booked at `dateHeure`.
    void fillListAttenteDialog(const QDateTime &dateHeure);
    void openListCaseHorairePage(const QString &title);
    // The boarding bar's "Annulation": the list dialog of the cancelled stays.
    void onPressAnnulationPension();
    // A row of the list dialog: its appointment in the editor, or its
    // waiting-list entry booked at the row's date-time.
    void onTapListTile(const ListTile &tile);
    // The menus of the list dialog's row `row` (values of listdialogrules.h).
    // A status recolours the row at once and back if the service refuses it.
    void onSelectStatutListTile(int row, const QString &value);
    void onSelectContactListTile(int row, const QString &value);
    void onSelectSmsTextListTile(int row, const QString &value);
    void onSelectAttenteListTile(int row, const QString &value);
    // Asks first; the only deletion of an appointment from the calendar.
    void onClickDeleteCaseHoraire(const QString &idCaseHoraire);
    void deleteCaseHoraire(const QString &idCaseHoraire);
    // The waiting-list dialog's groomer filter, and its rows asked again.
    void onSelectAttenteToiletteurFilterInDialog(const QString &nom);
    void updateListAttenteDialog(const QDateTime &dateHeure);
    // The information bar of `record` with its animal's photos; closing it.
    void showFlushbarInfoCh(const QString &image1Name, const QString &image2Name, const CaseHorairePtr &record,
                            const InfoBarContent &content);
    void loadAnimalImage(const QString &image1Name, const QString &image2Name);
    void dismissFlushbarInfoCh();
    // A photo slot's file, opened with the system's application.
    void openAnimalPicture(const QString &path);
    // iOS and Android phones (not tablets) lay the bars out for a narrow screen.
    bool phoneLayout() const;

    // ---- long-press menus (maincalendar_menus.cpp). Each opens at
    // tapPosition and tells its items apart by their exact labels.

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

    // ---- the calendar's clipboard (maincalendar_clipboard.cpp)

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

    // ---- day blocks from the cell menu (maincalendar_dayblocks.cpp); each
    // reloads the section shown once the service took it.

    void addNoteJour(const QDateTime &date, const QString &idToiletteur);
    // A break or lunch; the start and end are date-time texts.
    void updateCaseNA_v2(const QString &licenseKey, const QString &debut, const QString &fin,
                         const QString &typeCaseHoraire, const QString &idToiletteur);
    void addJourConge(const QDateTime &date, const QString &hreOuverture, const QString &hreFermeture,
                      const QString &typeCaseHoraire);
    void addOuvertureFermeture(const QDateTime &date, const QString &hreOuverture, const QString &hreFermeture);
    void calculateDispo(const QString &idToiletteur, const QString &dateJour);

    // ---- the client picker and the booking bar

    // The app bar's client search: the picker, empty.
    void openListClientPage();
    // "" empties the picker's rows; any other text searches (on Enter).
    void fillClientDialog(const QString &text);
    double getDialogWidth() const;
    // A picker row chosen: its client in hand and the booking bar.
    void onTapClientRow(const AnimalClientInfo &client);
    void showFlushbarAnimalClient(const AnimalClientInfo &client);
    void dismissFlushbarAnimalClient();
    void onSelectSoinsFlushbarAnimalClient(const QString &code);
    // Row `index` of the free-slot menu.
    void onSelectDispoFlushbar(int index);

    // The loads behind the operations above.
    CalendarLoader *calendarLoader() const { return m_calendarModel.loader(); }

    // ---- the calendar forms

    // The calendars as they are now; for the sections and the tests.
    CalendarArea *calendarArea() const { return m_calendars; }
    CalendarWidget *singleCalendar() const { return m_calendars->singleCalendar(); }
    QList<CalendarWidget *> groomerCalendars() const { return m_calendars->groomerCalendars(); }
    CalendarWidget *pensionCalendar() const { return m_calendars->pensionCalendar(); }

    // ---- the frame: app bar, drawer, bottom bar, floating buttons

    // What the frame's controls do.
    FrameActions &frame() const { return *m_frame; }
    // The window is wider than high.
    bool isLandscapeNow() const;
    void openDrawer();
    void closeDrawer();

    // The openers of the pages, and what each does with its result.
    PageOpeners &openers() { return m_openers; }

    // ---- the section lists (maincalendar_sections.cpp lays them out)

    // The section lists' state, loads and the actions of their rows.
    SectionLists &sections() { return m_sections; }
    const SectionLists &sections() const { return m_sections; }
    // Built the first time a list section shows (or it is asked for).
    MainSectionsArea *sectionsArea();

    // ---- the calendar's messages (maincalendar_messages.cpp): statuses,
    // SMS, reminders, group SMS, e-mails, receipts and the calendar file,
    // for the menus and list dialogs. Made at first use.
    CalendarMessaging *messaging();

    MainAppBar *appBar() const { return m_appBar; }
    // Built at its first use: most sessions never open it.
    MainDrawerArea *drawer();
    MainBottomBar *bottomBar() const { return m_bottomBar; }
    MainFabArea *fabs() const { return m_fabs; }

    // Updates every widget from the state.
    void redraw();
    // What the parts of the screen ask of it.
    const MainScreenContext &context() const { return m_context; }

protected:
    // Painted first with the first week's entries.
    void pageOpened() override;
    // Signed out or replaced: no tick, load or reply of this screen goes on.
    void pageClosed() override;

private:
    void releaseFirstPaint();
    bool m_firstPaintHeld = false;

    void initState();
    void buildFrame();
    // The app bar, section body, bottom bar, floating buttons and drawer,
    // once the text fields of the state exist.
    void buildChrome();
    void redrawFrame();
    void buildSections();
    // The list sections' part of the redraw: a section entered anew shows
    // its busy indicator, and the showing list is posted again.
    void redrawSections();
    // A bar shown above the bottom bar.
    void placeBar(QWidget *bar);
    // A picker search ended or was superseded: its veil goes.
    void endClientSearch();
    // What the booking bar's requests found, in turn.
    void bookingHistoryArrived(int run, const AnimalClientInfo &client);
    void bookingServicesArrived(int run, const AnimalClientInfo &client, const QList<SoinsInfo> &services);
    void onRefreshTick();
    // The menus' shared steps: a calendar menu at tapPosition, a new
    // appointment at `debut`, the cancellation, copy or cut into the
    // clipboard, a paste at `at`, the reload after a write.
    void showCalendarMenu(CalendarMenu menu, void (MainCalendar::*handler)(const MenuItemProvider &));
    void showSubMenu(const CaseHorairePtr &record, CalendarMenu menu,
                     void (MainCalendar::*handler)(const MenuItemProvider &));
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
    // The calendar just put in front keeps the dates it showed before, and
    // reports no change of them: its dates are taken, not those of the one
    // it replaced.
    void takeShownDates();
    MessagingHost messagingHost();
    PageOpenerReloads openerReloads();
    SectionListCalls sectionListCalls();

    MainScreenContext m_context;
    Navigation m_navigation{*this};
    DisplaySettings m_display{*this};
    CalendarModel m_calendarModel;
    PageOpeners m_openers{m_context, *this, *this, m_navigation, m_calendarModel, *this, openerReloads()};
    SectionLists m_sections{m_context, *this, *this, m_navigation, m_display, m_openers, *this, sectionListCalls()};
    std::chrono::milliseconds m_refreshPeriod;
    QTimer *m_refreshTimer = nullptr;
    QWidget *m_calendarArea = nullptr;
    BusyOverlay *m_loadingVeil = nullptr;
    CalendarFailureView *m_failureView = nullptr;
    CalendarArea *m_calendars = nullptr;
    FrameActions *m_frame = nullptr;
    MainAppBar *m_appBar = nullptr;
    QWidget *m_sectionsHost = nullptr;
    MainSectionsArea *m_sectionsArea = nullptr;
    MainBottomBar *m_bottomBar = nullptr;
    MainFabArea *m_fabs = nullptr;
    MainDrawerArea *m_drawer = nullptr;
    AnimalPictureLoader *m_pictures = nullptr;
    CalendarMessaging *m_messaging = nullptr;
    // The info bar's loading, the picker's search, the booking bar's build
    // and the list dialog's fill under way: a reply of an earlier one is dropped.
    int m_infoBarRun = 0;
    int m_searchRun = 0;
    int m_bookingRun = 0;
    int m_listRun = 0;
    // A booking bar is being built: its veil is the build's to clear.
    bool m_bookingBusy = false;
    // A picker search is under way: its veil is the search's to clear.
    bool m_searchBusy = false;
};
