#include "mainscreen/load/calendarloader.h"

#include "net/webservice.h"

using namespace Qt::StringLiterals;

CalendarLoader::CalendarLoader(QObject *parent) : QObject(parent) {}

CalendarLoader::~CalendarLoader() = default;

std::shared_ptr<LoadRun> CalendarLoader::start(LoadKind kind)
{
    std::shared_ptr<LoadRun> run = m_sequencer.start(kind, [this](const LoadRun &ended) {
        m_loadingList = false;
        emit loadingChanged();
        emit loadEnded(ended.kind(), ended.failed());
    });
    setLoadingList(true);
    return run;
}

void CalendarLoader::setLoadingList(bool loading)
{
    m_loadingList = loading;
    emit loadingChanged();
}

void CalendarLoader::forgetRunning()
{
    m_sequencer.forgetRunning();
    setLoadingList(false);
}

void CalendarLoader::stop()
{
    m_stopped = true;
    m_sequencer.supersedeAll();
    m_loadingList = false;
}

QString CalendarLoader::toastText(const QString &error) const
{
    // Before any row was ever handled there is no id to put in front.
    return m_lastIdCaseHoraire.isEmpty() ? error : m_lastIdCaseHoraire + u' ' + error;
}

bool CalendarLoader::quickLoad(const QString &license, int bottomIndex,
                               const QString &idToiletteurSelected, const QDateTime &firstVisible,
                               const QDateTime &lastVisible, const QList<CaseHorairePtr> &listDispo)
{
    if (m_stopped)
        return false;
    const std::optional<LoadRequest> request =
        quickLoadRequest(license, bottomIndex, idToiletteurSelected, firstVisible, lastVisible);
    if (!request)
        return false;
    postCalendarPass(start(LoadKind::Calendar), {{*request, true}}, 0, listDispo,
                     idToiletteurSelected, true);
    return true;
}

bool CalendarLoader::threePassLoad(const QString &license, int bottomIndex,
                                   const QString &dateDebut, const QString &idToiletteur,
                                   CalendarView view, const QDateTime &displayDate)
{
    if (m_stopped || isLoadingCalendar())
        return false;
    const QList<LoadPass> passes = ::threePassLoad(license, bottomIndex, dateDebut, idToiletteur,
                                                   view, displayDate, QDateTime::currentDateTime());
    if (passes.isEmpty())
        return false;
    postCalendarPass(start(LoadKind::Calendar), passes, 0, {}, idToiletteur, false);
    return true;
}

void CalendarLoader::postCalendarPass(const std::shared_ptr<LoadRun> &run,
                                      const QList<LoadPass> &passes, int index,
                                      const QList<CaseHorairePtr> &listDispo,
                                      const QString &idToiletteurSelected, bool freeSlots)
{
    const LoadPass &pass = passes[index];
    webService().post(
        pass.request.endpoint, pass.request.fields, this,
        [this, run, passes, index, listDispo, idToiletteurSelected,
         freeSlots](const WebReply &reply) {
            if (!run->isCurrent()) {
                ++m_dropped;
                return;
            }
            const QList<CaseHorairePtr> dispo =
                freeSlots ? withFreeSlots({}, listDispo, idToiletteurSelected)
                          : QList<CaseHorairePtr>();
            onCalendarReply(*run, reply, passes[index].replace, dispo);
            // A failed pass does not stop the next one; a superseded load does.
            if (index + 1 < passes.size() && run->isCurrent())
                postCalendarPass(run, passes, index + 1, listDispo, idToiletteurSelected,
                                 freeSlots);
        });
}

void CalendarLoader::onCalendarReply(LoadRun &run, const WebReply &reply, bool replace,
                                     const QList<CaseHorairePtr> &freeSlots)
{
    setLoadingList(false);
    const CalendarReply read = readCalendarReply(reply);
    if (!read.rows) {
        run.fail(read.error);
        emit failureToast(toastText(read.error));
        return;
    }
    // An error status still empties the calendar, but it is no free time.
    if (read.failed()) {
        run.fail(read.error);
        emit failureToast(toastText(read.error));
    }
    const CalendarEntries entries = fillCalendarFromListCaseHoraire(
        *read.rows + freeSlots, entrySettings ? entrySettings() : EntryBuildSettings());
    if (!entries.lastIdCaseHoraire.isEmpty())
        m_lastIdCaseHoraire = entries.lastIdCaseHoraire;
    for (const CellFailure &failure : entries.failures)
        run.fail(failure.idCaseHoraire + u": "_s + failure.reason);
    emit entriesBuilt(entries, replace);
}

bool CalendarLoader::boardingLoad(const QString &license, const QDateTime &firstVisible,
                                  const QDateTime &lastVisible)
{
    if (m_stopped)
        return false;
    const std::optional<LoadRequest> request = boardingRequest(license, firstVisible, lastVisible);
    if (!request)
        return false;
    const std::shared_ptr<LoadRun> run = start(LoadKind::Boarding);
    webService().post(request->endpoint, request->fields, this,
                      [this, run](const WebReply &reply) {
                          if (!run->isCurrent()) {
                              ++m_dropped;
                              return;
                          }
                          onBoardingReply(*run, reply);
                      });
    return true;
}

void CalendarLoader::onBoardingReply(LoadRun &run, const WebReply &reply)
{
    setLoadingList(false);
    const CalendarReply read = readCalendarReply(reply);
    if (!read.rows) {
        // The timeline on screen stays; the toast has the error alone.
        run.fail(read.error);
        emit failureToast(read.error);
        return;
    }
    if (read.failed()) {
        run.fail(read.error);
        emit failureToast(read.error);
    }
    const BoardingTimeline timeline =
        buildBoardingTimeline(*read.rows, boardingSettings ? boardingSettings() : BoardingSettings());
    for (const CellFailure &failure : timeline.failures)
        run.fail(failure.idCaseHoraire + u": "_s + failure.reason);
    emit timelineBuilt(timeline);
}
