#pragma once

#include "mainscreen/calendar/calendarmenurules.h"
#include "mainscreen/calendar/infobartexts.h"
#include "mainscreen/calendar/taprules.h"
#include "mainscreen/calendar/tapstate.h"

#include <QObject>

class AnimalPictureLoader;
class CalendarModel;
class DisplaySettings;
class ListDialogs;
class MainSession;
class Navigation;
class PageOpeners;
class SectionLists;
struct BookingState;
struct DisplayState;
struct GroomerState;
struct MainScreenContext;
struct SectionListsState;
struct SessionState;

// The only writer of the taps' state: a tap on a calendar (the tap rules
// applied), the information bar with the animal's photos, and the route of
// a long press, which the menus hear of.
class CalendarTaps : public QObject
{
    Q_OBJECT

public:
    CalendarTaps(const MainScreenContext &context, const MainSession &session, Navigation &navigation,
                 const DisplaySettings &display, CalendarModel &model, PageOpeners &openers,
                 const SectionLists &sections, ListDialogs &listDialogs, const BookingState &booking,
                 QObject *parent = nullptr);

    const TapState &state() const { return m_state; }

    // A tap or long press on a calendar (or boarding row) with its groomer.
    void onTapCalendar(const CalendarTapDetails &details, const QString &idToiletteur);
    void onLongPressCalendar(const CalendarTapDetails &details, const QString &idToiletteur);

    // The information bar of `record` with its animal's photos; closing it.
    void showFlushbarInfoCh(const QString &image1Name, const QString &image2Name, const CaseHorairePtr &record,
                            const InfoBarContent &content);
    void loadAnimalImage(const QString &image1Name, const QString &image2Name);
    void dismissFlushbarInfoCh();
    // A photo slot's file, opened with the system's application.
    void openAnimalPicture(const QString &path);
    // The next tap on an entry counts as a first tap.
    void forgetLastTap();

    // iOS and Android phones (not tablets) lay the bars out for a narrow screen.
    bool phoneLayout() const;

    // The screen closed: no photo of it arrives any more.
    void stop();

signals:
    // A long press that opens a menu: its route, the entry pressed (none on
    // a cell), the date-time and the groomer pressed.
    void longPressMenu(LongPressRoute route, const CalendarCaseHorairePtr &entry, const QDateTime &date,
                       const QString &idToiletteur);

private:
    QWidget *screen() const;

    TapState m_state;
    const MainScreenContext &m_context;
    const SessionState &m_session;
    const GroomerState &m_groomers;
    Navigation &m_navigation;
    const DisplayState &m_display;
    CalendarModel &m_model;
    PageOpeners &m_openers;
    const SectionListsState &m_lists;
    ListDialogs &m_listDialogs;
    const BookingState &m_booking;
    AnimalPictureLoader *m_pictures = nullptr;
    // The info bar's loading under way: a photo of an earlier bar is dropped.
    int m_infoBarRun = 0;
    bool m_stopped = false;
};
