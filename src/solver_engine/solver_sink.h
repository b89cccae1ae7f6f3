#pragma once
// How a solver run talks to whoever drives it (the run page, a test, a benchmark): log lines and
// improvements go to a sink; the running flag and the progress are values both sides share.
#include <atomic>
#include <functional>

#include "platform/core/cstring.h"

class ISolverSink {
public:
    virtual ~ISolverSink() = default;
    // One line of the run's log, newest last.
    virtual void AddLogLine(const CString& line) { (void)line; }
    // A better placement was stored. Exhaustive: over 0, value the new best cost truncated (0
    // when there was nothing to place);
    // genetic: over 0 (every individual keeps the OVERLAPS limits), value the generations since
    // the previous improvement.
    virtual void OnImproved(int over, long long value) {
        (void)over;
        (void)value;
    }
    // The run has ended and its result is in the entries; called exactly once per run.
    virtual void OnRunEnded() {}
};

// The stages of a run, in their order, as a run names them where it asks whether to go on.
enum class SolverStage {
    Preparation,     // the work lists and slot options on the run's copy of the plan
    ModelBuild,      // the search's model of the entries
    SearchSetup,     // the options struck before the tree search
    ClashRatio,      // genetic: the clashing pairs the log names
    FirstPlacement,  // genetic: the current placement with what fits beside it
    Starts,          // genetic: the start individuals
    Search,          // the tree search or the generations
    Partial,         // exhaustive, without a complete placement: the best partial one and its filling in
    Merge,           // the run's result readied for the plan
    Account,         // the lessons the run left, and why
};

// The values a run shares with the thread that started it. The driver sets the running flag,
// clears it to ask for a stop and reads the progress whenever it likes; the run never blocks.
class CSolverControl {
public:
    std::atomic<int> m_bRunning{0};
    std::atomic<int> m_nProgress{0};
    std::atomic<int> m_nProgressRange{0};
    std::atomic<long long> m_nEvaluations{0};  // individuals costed, or nodes of a tree search

    bool IsRunning() const { return m_bRunning.load(std::memory_order_relaxed) != 0; }
    void SetProgress(int position) { m_nProgress.store(position, std::memory_order_relaxed); }
    // Whether the run goes on, asked by the stage it is in.
    bool GoesOn(SolverStage stage) {
        if (s_onCheck) s_onCheck(stage, *this);
        return IsRunning();
    }

    // For tests: when set, called on the run's thread each time a stage asks whether to go on,
    // so that a test can hold the run at a stage. Set and cleared while no run is under way.
    static inline std::function<void(SolverStage, CSolverControl&)> s_onCheck;
};
