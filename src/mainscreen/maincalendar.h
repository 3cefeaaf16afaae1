#pragma once

#include "app/page.h"
#include "mainscreen/actions/calendarmenus.h"
#include "mainscreen/actions/calendarmessaging.h"
#include "mainscreen/actions/listdialogs.h"
#include "mainscreen/actions/pageopeners.h"
#include "mainscreen/booking/clientbooking.h"
#include "mainscreen/calendar/calendarmodel.h"
#include "mainscreen/calendar/calendartaps.h"
#include "mainscreen/frame/framestate.h"
#include "mainscreen/mainscreencontext.h"
#include "mainscreen/sections/sectionlists.h"
#include "mainscreen/session/displaysettings.h"
#include "mainscreen/session/mainsession.h"
#include "mainscreen/session/navigation.h"

#include <QString>

#include <chrono>

class BusyOverlay;
class CalendarArea;
class CalendarFailureView;
class FrameActions;
class MainAppBar;
class MainBottomBar;
class MainDrawerArea;
class MainFabArea;
class MainSectionsArea;

// The main screen: the page the user works in after signing in. It
// composes the owners of its state (session, navigation, display settings,
// calendar model, messages, openers, section lists, list dialogs, booking,
// taps, menus, frame actions), lays out their widgets, and redraws, veils
// and places bars for them. The session's news are wired to the owners in
// maincalendar_session.cpp.
class MainCalendar : public Page,
                     public FrameState
{
    Q_OBJECT

public:
    explicit MainCalendar(const QString &license, QWidget *parent = nullptr);
    // Tests give the refresh timer a shorter period.
    MainCalendar(const QString &license, std::chrono::milliseconds refreshPeriod,
                 QWidget *parent = nullptr);
    ~MainCalendar() override;

    // The account key the page was opened with (stored "licenseKey" or the
    // sign-in reply). The session's `license` is the one the requests send.
    const QString pageLicense;

    // Each owner below holds its part of the state; the frame's is the base.

    // The account, settings, statuses, groomers, counts and refresh timer.
    MainSession &mainSession() { return m_session; }
    const MainSession &mainSession() const { return m_session; }

    // Where the user is: section, sub-view, view, date and searches.
    Navigation &navigation() { return m_navigation; }
    const Navigation &navigation() const { return m_navigation; }

    // The display preferences and their store.
    DisplaySettings &displaySettings() { return m_display; }
    const DisplaySettings &displaySettings() const { return m_display; }

    // ---- the calendar's operations

    // The calendars' model, the only writer of CalendarState.
    CalendarModel &calendarModel() { return m_calendarModel; }
    const CalendarModel &calendarModel() const { return m_calendarModel; }
    // The client picker and the booking bar, the only writer of BookingState.
    ClientBooking &booking() { return m_booking; }
    const ClientBooking &booking() const { return m_booking; }

    // ---- the calendar forms

    // The calendars as they are now; for the sections and the tests.
    CalendarArea *calendarArea() const { return m_calendars; }

    // ---- the frame: app bar, drawer, bottom bar, floating buttons

    // What the frame's controls do.
    FrameActions &frame() const { return *m_frame; }
    // The window is wider than high.
    bool isLandscapeNow() const;
    void openDrawer();
    void closeDrawer();

    // The openers of the pages, and what each does with its result.
    PageOpeners &openers() { return m_openers; }

    // ---- the section lists

    // The section lists' state, loads and the actions of their rows.
    SectionLists &sections() { return m_sections; }
    const SectionLists &sections() const { return m_sections; }
    // Built the first time a list section shows (or it is asked for).
    MainSectionsArea *sectionsArea();

    // The list dialogs of appointments and of the waiting list.
    ListDialogs &listDialogs() { return m_listDialogs; }

    // The calendar's messages: statuses, SMS, reminders, group SMS, e-mails,
    // receipts and the calendar file, for the menus, lists and list dialogs.
    CalendarMessaging &messaging() { return m_messaging; }

    // The taps on the calendars with the information bar; the calendar's
    // menus with the clipboard and the day blocks.
    CalendarTaps &taps() { return m_taps; }
    CalendarMenus &menus() { return m_menus; }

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
    void loadFontsAhead();
    bool m_fontsLoadedAhead = false;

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
    // The calendar's part of the session's news.
    void wireSession();
    void onRefreshTick();
    // The calendar just put in front keeps the dates it showed before, and
    // reports no change of them: its dates are taken, not those of the one
    // it replaced.
    void takeShownDates();
    MessagingHost messagingHost();

    MainScreenContext m_context;
    MainSession m_session;
    Navigation m_navigation;
    DisplaySettings m_display;
    CalendarModel m_calendarModel;
    CalendarMessaging m_messaging{messagingHost(), [this] { m_calendarModel.reloadCalendar(); }};
    PageOpeners m_openers{m_context, m_session, m_navigation, m_calendarModel, *this};
    SectionLists m_sections{m_context, m_session, m_navigation, m_display, m_messaging, m_openers, *this};
    ListDialogs m_listDialogs{*this, m_context, m_session, m_navigation, m_calendarModel, m_messaging, m_openers,
                              m_sections};
    ClientBooking m_booking{*this,           m_context, m_session,  m_navigation, m_display,
                            m_calendarModel, m_openers, m_sections, m_listDialogs};
    CalendarTaps m_taps{m_context, m_session, m_navigation, m_display, m_calendarModel, m_openers, m_sections,
                        m_listDialogs, m_booking.state()};
    CalendarMenus m_menus{m_context, m_session, m_navigation, m_display, m_calendarModel, m_messaging,
                          m_openers, m_sections, m_listDialogs, m_booking.state()};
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
};
