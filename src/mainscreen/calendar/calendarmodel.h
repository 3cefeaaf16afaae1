#pragma once

#include "mainscreen/calendar/calendarstate.h"
#include "mainscreen/calendarforms.h"
#include "mainscreen/calendarparam.h"
#include "model/casehoraire.h"
#include "model/statutInfo.h"

#include <QObject>

#include <functional>

class CalendarLoader;
class MainSession;
struct BoardingTimeline;
struct DisplayState;
struct MainScreenContext;
struct NavigationState;

// The only writer of the calendars' model: controllers, entry lists, hours,
// load flags, the boarding timeline's lists and the last press. It runs the
// calendar and boarding loads and hands their entries over in place, so the
// calendars' sources read them without a copy. The entry lists live as long
// as the model.
class CalendarModel : public QObject
{
    Q_OBJECT

public:
    // What the model needs of the parts that are not its to call.
    struct Host
    {
        // The booking bar's proposed free slots, added to each quick load.
        std::function<QList<CaseHorairePtr>()> freeSlots;
    };

    CalendarModel(const MainScreenContext &context, MainSession &session, const NavigationState &navigation,
                  const DisplayState &display, Host host);
    ~CalendarModel() override;

    const CalendarState &state() const { return m_state; }
    CalendarLoader *loader() const { return m_loader; }

    // What the calendars take from the state.
    CalendarFormParams calendarFormParams() const;
    // The salon's statuses, which the calendars name to screen readers.
    const QList<StatutInfo> &statuses() const;
    // The controller that gives the view and the date shown: the first
    // groomer column's under "Tous", else the single calendar's (which the
    // boarding timeline runs on too).
    CalendarController *viewController() const;

    // The groomers arrived: one controller and one empty entry list each,
    // the first controller the one the single calendar holds.
    void setGroomerCount(qsizetype count);
    // The hours, lower date bound and slot length of the salon's settings
    // and the scale, for one groomer or for "Tous"; then a redraw.
    void setCalendarParam(bool tous);
    void applyCalendarParam(const CalendarParam &param);
    // The groomer of that name chosen through the session; nothing while a
    // calendar load runs, whose entries would land in the other calendar.
    void onSelectToiletteuse(const QString &nom);
    void setIntervalleMinutes(int minutes);
    void setDateDebutCharge(const QDateTime &date);
    // The dates the calendar in front shows, without a reload.
    void setVisibleDates(const CalendarViewChangedDetails &details);
    // A press on a calendar: its screen point, the groomer of its column,
    // the entry it chose.
    void pressAt(const QPoint &at);
    void pressCell(const QString &idToiletteur);
    void selectEntry(const CalendarCaseHorairePtr &entry);
    // The refresh timer or the refresh button after a failure: a load that
    // never answered blocks the groomer choice no longer.
    void forgetRunningLoads();
    // The refresh button: the flag alone, the loader keeps its loads.
    void clearLoadingCalendar();

    // The visible dates again, in replace mode (nothing before the calendar
    // reported its dates, or without a groomer).
    void reloadCalendar();
    void reloadPension();
    // Three passes: the view's range, then (calendar section) a year ahead
    // and back to dateDebut ("yyyy-MM-dd"). Nothing while a load runs.
    void getData_fillCaseHoraire(const QString &dateDebut, const QString &idToiletteur);
    // The boarding timeline of those dates ("yyyy-MM-dd").
    void getData_fillCaseHorairePension(const QString &dateDebut, const QString &dateFin);
    // After a write: the arguments are not used, the visible dates reload.
    void smartRefreshCalendarByDateInterval(const QString &id, const QString &dateFrom, const QString &dateTo);
    void smartRefreshCalendarByDateDistinct(const QString &id, const QString &date1, const QString &date2,
                                            const QString &idToiletteur);
    // A calendar's view change: under "Tous" the other columns follow it.
    void onCalendarDateChanged(const CalendarViewChangedDetails &details, CalendarController *controller);
    void onPensionDateChanged(const CalendarViewChangedDetails &details);

    // The screen closed: no load starts or hands anything over any more.
    void stop();

    // Tests stand in for a load under way or one that failed.
    void setLoadingCalendarForTest(bool loading);
    void setLoadFailedForTest(bool failed);
    // Tests hand the timeline a source of their own.
    void setPensionDataSourceForTest(CalendarCaseHoraireDataSource *source);

signals:
    // A pass's entries are in the lists and the screen redrawn.
    void entriesHandedOver();
    // A new boarding source, before the previous one goes.
    void pensionDataSourceChanged(CalendarCaseHoraireDataSource *source);
    // A load failed or left a cell out: the French text for a toast.
    void failureToast(const QString &text);

private:
    void wireLoader();

    const MainScreenContext &m_context;
    MainSession &m_session;
    const NavigationState &m_navigation;
    const DisplayState &m_display;
    Host m_host;
    CalendarState m_state;
    CalendarLoader *m_loader = nullptr;
};
