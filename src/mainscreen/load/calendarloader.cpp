#include "mainscreen/load/calendarloader.h"

#include "net/webservice.h"
#include "util/backgroundwork.h"

#include <QScopeGuard>
#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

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

template <typename Work, typename Done>
void CalendarLoader::build(Work work, Done done)
{
    if (m_buildThread == BuildThread::UiThread) {
        done(work());
        return;
    }
    ++m_buildsRunning;
    // Dropped, not waited for, when the loader goes first (a closed screen).
    runInBackground(this, std::move(work), [this, done = std::move(done)](auto built) mutable {
        --m_buildsRunning;
        done(built);
    });
}

void CalendarLoader::toastLeftOut(const QList<CellFailure> &failures)
{
    // The record at fault names the toast; the calendar lists them all.
    for (const CellFailure &failure : failures) {
        if (!failure.shown) {
            emit failureToast(failure.idCaseHoraire + u' ' + failure.reason);
            return;
        }
    }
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
    // The thread that builds the entries is started while the request
    // travels: one started at the reply held the first week back.
    if (m_buildThread == BuildThread::Background)
        startBackgroundThread();
    webService().postUndecoded(
        pass.request.endpoint, pass.request.fields, this,
        [this, run, passes, index, listDispo, idToiletteurSelected,
         freeSlots](const WebReply &reply) {
            if (!run->isCurrent()) {
                ++m_dropped;
                return;
            }
            // The worker only reads the free slots: the booking bar replaces
            // its list, it never changes a slot in place.
            const QList<CaseHorairePtr> dispo =
                freeSlots ? withFreeSlots({}, listDispo, idToiletteurSelected)
                          : QList<CaseHorairePtr>();
            const EntryBuildSettings settings = entrySettings ? entrySettings() : EntryBuildSettings();
            const bool background = m_buildThread == BuildThread::Background;
            QThreadPool *helper = background ? helperPool() : nullptr;
            QThreadPool *reader = background ? readerPool() : nullptr;
            build([reply, dispo, settings, helper, reader] {
                      return buildCalendarPass(reply, dispo, settings, helper, reader);
                  },
                  [this, run, passes, index, listDispo, idToiletteurSelected,
                   freeSlots](const CalendarPassBuilt &built) {
                      if (!run->isCurrent()) {
                          ++m_dropped;
                          return;
                      }
                      onCalendarBuilt(*run, built, passes[index]);
                      // A failed pass does not stop the next one; a superseded load does.
                      if (index + 1 < passes.size() && run->isCurrent())
                          postCalendarPass(run, passes, index + 1, listDispo,
                                           idToiletteurSelected, freeSlots);
                  });
        });
}

namespace {

// The rows the decoder has finished, on their way to the entry builder.
// Whoever claims it first builds: a helper thread while the reply is read,
// else the decoding thread once it is done.
class EntryPipe
{
public:
    explicit EntryPipe(const EntryBuildSettings &settings) : m_feed(settings) {}

    void put(const QList<CaseHorairePtr> &rows)
    {
        {
            std::lock_guard lock(m_mutex);
            m_pending.push_back(rows);
        }
        m_changed.notify_all();
    }
    // No more rows; `failed`: the reply did not decode, nothing is wanted.
    // Only the first call counts.
    void close(bool failed)
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_closed)
                return;
            m_closed = true;
            m_failed = failed;
        }
        m_changed.notify_all();
    }
    bool claim() { return !m_claimed.exchange(true); }
    // The claimer's loop: builds each piece as it comes, until closed.
    void build()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return !m_pending.empty() || m_closed; });
            if (m_failed || (m_pending.empty() && m_closed))
                break;
            std::vector<QList<CaseHorairePtr>> pieces;
            pieces.swap(m_pending);
            lock.unlock();
            for (const QList<CaseHorairePtr> &piece : pieces)
                m_feed.add(piece);
            lock.lock();
        }
        m_built = true;
        lock.unlock();
        m_changed.notify_all();
    }
    // Once closed with rows: the entries, built here or by the helper that
    // claimed them.
    CalendarEntries finish()
    {
        if (claim()) {
            build();
        } else {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_built; });
        }
        return m_feed.finish();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<QList<CaseHorairePtr>> m_pending;
    bool m_closed = false;
    bool m_failed = false;
    bool m_built = false;
    std::atomic<bool> m_claimed = false;
    CalendarEntryFeed m_feed;
};

} // namespace

CalendarPassBuilt buildCalendarPass(const WebReply &reply, const QList<CaseHorairePtr> &freeSlots,
                                    const EntryBuildSettings &settings, QThreadPool *helper,
                                    QThreadPool *reader)
{
    CalendarPassBuilt built;
    if (!helper) {
        built.read = readCalendarReply(reply);
        if (built.read.rows && !built.read.failed())
            built.entries = fillCalendarFromListCaseHoraire(*built.read.rows + freeSlots, settings);
        return built;
    }
    const auto pipe = std::make_shared<EntryPipe>(settings);
    // A helper waiting for rows is let go however the reading ends.
    const auto letGo = qScopeGuard([&pipe] { pipe->close(true); });
    bool asked = false;
    // The second half of a large reply is read on `reader` meanwhile.
    CaseHoraireStore::Elsewhere elsewhere;
    if (reader)
        elsewhere = [reader](std::function<void()> work) { reader->start(std::move(work)); };
    built.read = readCalendarReply(
        reply,
        [&](const QList<CaseHorairePtr> &rows) {
            pipe->put(rows);
            if (!std::exchange(asked, true)) {
                helper->start([pipe] {
                    if (pipe->claim())
                        pipe->build();
                });
            }
        },
        elsewhere);
    // A reply that did not decode: the helper stops at its next look.
    if (!built.read.rows || built.read.failed())
        return built;
    if (!freeSlots.isEmpty())
        pipe->put(freeSlots);
    pipe->close(false);
    built.entries = pipe->finish();
    return built;
}

void CalendarLoader::onCalendarBuilt(LoadRun &run, const CalendarPassBuilt &built, const LoadPass &pass)
{
    setLoadingList(false);
    const CalendarReply &read = built.read;
    if (!built.entries) {
        // No reply, an error status or an unreadable one: no record is at
        // fault. A later pass that fails leaves the dates shown as they are.
        const QString error = read.failed() ? read.error : u"Réponse illisible"_s;
        run.fail(error);
        emit failureToast(error);
        if (pass.replace) {
            emit calendarLoadError(error);
            const bool same = m_lastGood && m_lastGood->request == pass.request;
            emit entriesBuilt(same ? m_lastGood->entries : CalendarEntries(), true);
        }
        return;
    }
    const CalendarEntries &entries = *built.entries;
    if (!entries.lastIdCaseHoraire.isEmpty())
        m_lastIdCaseHoraire = entries.lastIdCaseHoraire;
    toastLeftOut(entries.failures);
    if (pass.replace) {
        m_lastGood = LastGood{pass.request, entries};
        emit calendarLoadError(QString());
    }
    emit entriesBuilt(entries, pass.replace);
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
    webService().postUndecoded(request->endpoint, request->fields, this,
                      [this, run, request = *request](const WebReply &reply) {
                          if (!run->isCurrent()) {
                              ++m_dropped;
                              return;
                          }
                          const BoardingSettings settings =
                              boardingSettings ? boardingSettings() : BoardingSettings();
                          build([reply, settings] { return buildBoardingPass(reply, settings); },
                                [this, run, request](const BoardingPassBuilt &built) {
                                    if (!run->isCurrent()) {
                                        ++m_dropped;
                                        return;
                                    }
                                    onBoardingBuilt(*run, built, request);
                                });
                      });
    return true;
}

BoardingPassBuilt buildBoardingPass(const WebReply &reply, const BoardingSettings &settings)
{
    BoardingPassBuilt built;
    built.read = readCalendarReply(reply);
    if (built.read.rows && !built.read.failed())
        built.timeline = buildBoardingTimeline(*built.read.rows, settings);
    return built;
}

void CalendarLoader::onBoardingBuilt(LoadRun &run, const BoardingPassBuilt &built,
                                     const LoadRequest &request)
{
    setLoadingList(false);
    const CalendarReply &read = built.read;
    if (!built.timeline) {
        // No reply, an error status or an unreadable one: no record is at
        // fault. Under the veil, the stays last loaded for these very dates,
        // or the rows without any, never the stays of other dates.
        const QString error = read.failed() ? read.error : u"Réponse illisible"_s;
        run.fail(error);
        emit failureToast(error);
        emit timelineLoadError(error);
        const bool same = m_lastGoodTimeline && m_lastGoodTimeline->request == request;
        emit timelineBuilt(same ? m_lastGoodTimeline->timeline
                                : buildBoardingTimeline({}, boardingSettings ? boardingSettings()
                                                                             : BoardingSettings()));
        return;
    }
    toastLeftOut(built.timeline->failures);
    m_lastGoodTimeline = LastGoodTimeline{request, *built.timeline};
    emit timelineLoadError(QString());
    emit timelineBuilt(*built.timeline);
}
