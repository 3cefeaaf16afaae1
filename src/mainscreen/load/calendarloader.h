#pragma once

#include "mainscreen/load/boardingbuilder.h"
#include "mainscreen/load/calendarentrybuilder.h"
#include "mainscreen/load/calendarload.h"
#include "mainscreen/load/loadsequencer.h"

#include <QObject>

class QThreadPool;

#include <functional>
#include <optional>

// What one reply becomes off the UI thread: its rows read, and the entries
// (or the timeline) built from them when there were rows.
struct CalendarPassBuilt
{
    CalendarReply read;
    std::optional<CalendarEntries> entries;
};
struct BoardingPassBuilt
{
    CalendarReply read;
    std::optional<BoardingTimeline> timeline;
};

// Plain work on plain data, safe on any thread: the reply (posted
// undecoded) read, the free slots appended after its rows, the
// entries built with `settings`. With `helper`, a thread of it builds the
// entries of the rows already read while the rest of the reply is read;
// with `reader`, a thread of it reads the second half of a large reply
// while the calling thread reads the first (the calling thread does either
// itself when no thread is free in time). The result is the same.
CalendarPassBuilt buildCalendarPass(const WebReply &reply, const QList<CaseHorairePtr> &freeSlots,
                                    const EntryBuildSettings &settings, QThreadPool *helper = nullptr,
                                    QThreadPool *reader = nullptr);
BoardingPassBuilt buildBoardingPass(const WebReply &reply, const BoardingSettings &settings);

// The calendar's loads, from the request to the entries: the quick load of
// the visible dates (reloadCalendar), the three-pass load
// (getData_fillCaseHoraire) and the boarding load (reloadPension). Posts
// through webService(). Only the newest load of a kind hands anything over;
// a reply of a superseded load is dropped, and so are the later passes of a
// superseded three-pass load. The main screen hands the entries over and
// redraws on the signals below.
//
// A year of appointments takes a quarter of a second to decode and build:
// that work runs off the UI thread, on the reply and a copy of the screen's
// settings taken when the reply arrives, and its result comes back to the UI
// thread, where a superseded load's result is dropped like a late reply.
class CalendarLoader : public QObject
{
    Q_OBJECT

public:
    explicit CalendarLoader(QObject *parent = nullptr);
    ~CalendarLoader() override;

    // Where replies are decoded and entries built: Background (always, in
    // the application) or, for a benchmark's baseline, on the UI thread in
    // the reply's own handler.
    enum class BuildThread { Background, UiThread };
    void setBuildThread(BuildThread where) { m_buildThread = where; }
    BuildThread buildThread() const { return m_buildThread; }

    // The main screen as the builders see it when a reply arrives.
    std::function<EntryBuildSettings()> entrySettings;
    std::function<BoardingSettings()> boardingSettings;

    // reloadCalendar's load: the rows of the visible dates and the booking
    // bar's free slots, in replace mode. False, nothing posted, while the
    // groomer id is "-1" or before the calendar reported its dates.
    bool quickLoad(const QString &license, int bottomIndex, const QString &idToiletteurSelected,
                   const QDateTime &firstVisible, const QDateTime &lastVisible,
                   const QList<CaseHorairePtr> &listDispo);

    // getData_fillCaseHoraire: the range around the displayed date, then (in
    // section 0) the year after it and the span back to dateDebut, appended.
    // False, nothing posted, while a load runs (isLoadingCalendar).
    bool threePassLoad(const QString &license, int bottomIndex, const QString &dateDebut,
                       const QString &idToiletteur, CalendarView view,
                       const QDateTime &displayDate);

    // reloadPension's load of the visible dates.
    bool boardingLoad(const QString &license, const QDateTime &firstVisible,
                      const QDateTime &lastVisible);

    // The overlay over the calendar: from the start of a load to its first reply.
    bool isLoadingList() const { return m_loadingList; }
    // A calendar or boarding load runs: the three-pass load and the groomer
    // choice wait.
    bool isLoadingCalendar() const { return m_sequencer.isAnyRunning(); }
    // The refresh timer: a request that never answered blocks nothing any more.
    void forgetRunning();
    // The screen closed: the loads under way end without a word (no reply
    // used, no next pass posted, no signal) and no load starts any more.
    void stop();
    bool isStopped() const { return m_stopped; }

    // The idCaseHoraire of the last row the entry builder handled, in this or
    // an earlier load.
    QString lastIdCaseHoraire() const { return m_lastIdCaseHoraire; }
    // Replies of superseded loads dropped so far, on arrival or once built.
    int droppedReplies() const { return m_dropped; }
    // Replies being decoded and built off the UI thread, not back yet
    // (superseded ones included).
    int buildsRunning() const { return m_buildsRunning; }

signals:
    // One pass's entries, to hand over in one redraw (handOverEntries). A
    // pass that replaced and failed hands over what the last good load of
    // the same request built, or nothing: an empty week is no free time.
    void entriesBuilt(const CalendarEntries &entries, bool replace);
    // Before the entries of a pass that replaces: "" when the calendar is
    // loaded, else the French reason it is not (no reply, an error status, a
    // reply that does not decode), for the veil over it.
    void calendarLoadError(const QString &error);
    // Before each boarding timeline: "" when it is loaded, else the French
    // reason it is not, for the same veil.
    void timelineLoadError(const QString &error);
    // The boarding timeline of one load, in place of the last one. A load
    // that failed hands over the timeline of the last good load of the same
    // dates, or the rows alone: an empty timeline is no free room.
    void timelineBuilt(const BoardingTimeline &timeline);
    // No reply, an error status, or a reply that did not decode: the text
    // goes into a toast. A cell left out: its id, then why.
    void failureToast(const QString &text);
    // isLoadingList or isLoadingCalendar changed: redraw.
    void loadingChanged();
    // The load is over, whatever happened; `failed` (the service not
    // reached or not understood, never a cell left out) marks the refresh
    // button.
    void loadEnded(LoadKind kind, bool failed);

private:
    std::shared_ptr<LoadRun> start(LoadKind kind);
    void setLoadingList(bool loading);
    void postCalendarPass(const std::shared_ptr<LoadRun> &run, const QList<LoadPass> &passes,
                          int index, const QList<CaseHorairePtr> &listDispo,
                          const QString &idToiletteurSelected, bool freeSlots);
    template <typename Work, typename Done>
    void build(Work work, Done done);
    void onCalendarBuilt(LoadRun &run, const CalendarPassBuilt &built, const LoadPass &pass);
    void onBoardingBuilt(LoadRun &run, const BoardingPassBuilt &built, const LoadRequest &request);
    // The toast of a cell left out: its id, then why.
    void toastLeftOut(const QList<CellFailure> &failures);

    LoadSequencer m_sequencer;
    BuildThread m_buildThread = BuildThread::Background;
    bool m_loadingList = false;
    bool m_stopped = false;
    QString m_lastIdCaseHoraire;
    // The entries of the last pass that replaced and succeeded, with its request.
    struct LastGood
    {
        LoadRequest request;
        CalendarEntries entries;
    };
    std::optional<LastGood> m_lastGood;
    struct LastGoodTimeline
    {
        LoadRequest request;
        BoardingTimeline timeline;
    };
    std::optional<LastGoodTimeline> m_lastGoodTimeline;
    int m_dropped = 0;
    int m_buildsRunning = 0;
};
