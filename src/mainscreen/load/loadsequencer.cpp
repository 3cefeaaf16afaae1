/*
 * Keeps, per load kind, the newest generation number and a running flag in a State that the
 * sequencer owns and each LoadRun holds weakly. start bumps the generation and sets running; a
 * run's destructor clears running and calls its ended callback only while the state lives and the
 * run is still the newest. supersedeAll bumps every generation, so outstanding runs end silently;
 * forgetRunning only clears the flags.
 */
#include "mainscreen/load/loadsequencer.h"

#include <array>

struct LoadSequencer::State
{
    struct PerKind
    {
        quint64 newest = 0;
        bool running = false;
    };
    std::array<PerKind, 2> kinds;

    // Calendar maps to slot 0, any other kind to slot 1.
    PerKind &of(LoadKind kind) { return kinds[kind == LoadKind::Calendar ? 0 : 1]; }
    const PerKind &of(LoadKind kind) const { return kinds[kind == LoadKind::Calendar ? 0 : 1]; }
};

LoadSequencer::LoadSequencer() : m_state(std::make_shared<State>()) {}

LoadSequencer::~LoadSequencer() = default;

std::shared_ptr<LoadRun> LoadSequencer::start(LoadKind kind,
                                              std::function<void(const LoadRun &)> ended)
{
    State::PerKind &k = m_state->of(kind);
    ++k.newest;
    k.running = true;
    // The run's pointer is weak, so it never keeps the sequencer's state alive.
    return std::shared_ptr<LoadRun>(new LoadRun(m_state, kind, k.newest, std::move(ended)));
}

bool LoadSequencer::isRunning(LoadKind kind) const { return m_state->of(kind).running; }

bool LoadSequencer::isAnyRunning() const
{
    return isRunning(LoadKind::Calendar) || isRunning(LoadKind::Boarding);
}

void LoadSequencer::forgetRunning()
{
    for (State::PerKind &k : m_state->kinds)
        k.running = false;
}

void LoadSequencer::supersedeAll()
{
    for (State::PerKind &k : m_state->kinds) {
        ++k.newest;
        k.running = false;
    }
}

LoadRun::LoadRun(std::weak_ptr<LoadSequencer::State> state, LoadKind kind, quint64 generation,
                 std::function<void(const LoadRun &)> ended)
    : m_state(std::move(state)), m_kind(kind), m_generation(generation), m_ended(std::move(ended))
{
}

LoadRun::~LoadRun()
{
    // The sequencer went first: its owner is being destroyed, nobody to tell.
    const std::shared_ptr<LoadSequencer::State> state = m_state.lock();
    if (!state)
        return;
    LoadSequencer::State::PerKind &k = state->of(m_kind);
    // A later start or supersedeAll moved newest on: this run ends without touching the flag or
    // calling ended.
    if (k.newest != m_generation)
        return;
    k.running = false;
    if (m_ended)
        m_ended(*this);
}

bool LoadRun::isCurrent() const
{
    const std::shared_ptr<LoadSequencer::State> state = m_state.lock();
    // False as well once the sequencer is destroyed.
    return state && state->of(m_kind).newest == m_generation;
}

void LoadRun::fail(const QString &reason) { m_failures.append(reason); }
