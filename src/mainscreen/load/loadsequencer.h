#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The two kinds of load that fill what the main screen shows.
enum class LoadKind { Calendar, Boarding };

class LoadRun;

// Numbers the loads of each kind. Loads are not queued, so a slow reply for
// an earlier week can arrive after the reply for the week now shown: only the
// newest load of a kind may hand its entries over. The later passes of a
// three-pass load belong to the same load and are dropped with it.
class LoadSequencer
{
public:
    LoadSequencer();
    ~LoadSequencer();
    LoadSequencer(const LoadSequencer &) = delete;
    LoadSequencer &operator=(const LoadSequencer &) = delete;

    // Starts a load that supersedes every earlier load of its kind. Keep the
    // run alive (captured by the reply handlers) until the load is over; when
    // the last copy goes, the load has ended, and `ended` runs if it was still
    // the newest load of its kind, whether it failed, was not answered or a
    // page closed under it. A superseded load ends silently: the newer one
    // owns the flags.
    std::shared_ptr<LoadRun> start(LoadKind kind,
                                   std::function<void(const LoadRun &)> ended = {});

    // A load of that kind is under way (its newest load has not ended).
    bool isRunning(LoadKind kind) const;
    // The calendar's loading flag: either kind blocks the three-pass load
    // and the groomer choice.
    bool isAnyRunning() const;

    // The refresh timer's way out of a request that never answers: nothing
    // counts as running any more. A late reply of the newest load is still
    // taken, since it is still the newest.
    void forgetRunning();

    // The owner goes: every load under way is superseded, silently (its
    // replies are dropped, its `ended` does not run), and none runs.
    void supersedeAll();

    struct State;

private:
    std::shared_ptr<State> m_state;
};

// One load, from its first request to its last reply.
class LoadRun
{
public:
    ~LoadRun();
    LoadRun(const LoadRun &) = delete;
    LoadRun &operator=(const LoadRun &) = delete;

    LoadKind kind() const { return m_kind; }
    quint64 generation() const { return m_generation; }

    // Still the newest load of its kind: its replies may be used and its next
    // pass may be posted. False once a newer load started.
    bool isCurrent() const;

    // Something of this load went wrong (no reply, a cell left out, a status
    // other than 200); the wiring marks the refresh button from failed().
    void fail(const QString &reason);
    bool failed() const { return !m_failures.isEmpty(); }
    QStringList failures() const { return m_failures; }

private:
    friend class LoadSequencer;
    LoadRun(std::weak_ptr<LoadSequencer::State> state, LoadKind kind, quint64 generation,
            std::function<void(const LoadRun &)> ended);

    std::weak_ptr<LoadSequencer::State> m_state;
    LoadKind m_kind;
    quint64 m_generation;
    std::function<void(const LoadRun &)> m_ended;
    QStringList m_failures;
};
