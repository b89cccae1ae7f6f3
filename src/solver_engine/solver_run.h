#pragma once
// One solver run: the preparation and the search (on the worker, over its own copy of the plan)
// and the end of the run (its lists readied on the worker's copy, then taken into the plan on the
// thread that owns it), driven only through the control and the sink, so the wizard, the tests
// and the benchmarks run the same code. Each stage asks the control whether to go on.
#include <cstdint>
#include <vector>

class CScheduleData;
class CSolverControl;
class CSolverWork;
class ISolverSink;

// The document's solver settings as a run uses them.
class CSolverParams {
public:
    // Reads the mode, the rule switch, the selection kind, POPULATION (held to 100..1000) and
    // DURATION (held to 5..1000) from the store.
    static CSolverParams FromStore(const CScheduleData& data);

    // 0 exhaustive, 1 genetic from new placements and the current one, 2 genetic from the current
    // placement only.
    int m_nMode = 0;
    int m_nPopulation = 250;
    int m_nDuration = 100;
    // A fixed seed key for the generator; empty: seeded from the clock as every generator is.
    std::vector<std::uint32_t> m_arrSeedKey;
};

inline constexpr int kMinPopulation = 100;
inline constexpr int kMaxPopulation = 1000;
inline constexpr int kMinDuration = 5;
inline constexpr int kMaxDuration = 1000;

// The preparation sequence: log lines, the unplaced entries of the selection, the work lists,
// the slot options with their weights and the entities' item lists. False when a stop request
// ended it: the store is then half prepared and fit for nothing but to be dropped.
bool PrepareSolverRun(CScheduleData& data, const CSolverParams& params, CSolverWork& work, CSolverControl& control,
                      ISolverSink& sink);
// The worker's copy of the plan (CScheduleData::CopyPlanFrom) without the slot options that the
// preparation builds anew: after a run the plan's entries hold many, and copying them would hold
// up the thread that owns the plan. An entry of no activity keeps its own, which nothing rebuilds.
void CopyPlanForRun(CScheduleData& own, CScheduleData& data);
// The search of the prepared run on the store it is given: the worker's own copy of the plan
// (CScheduleData::CopyPlanFrom), or the plan itself where one thread does all. Leaves the best
// placement found in the store's entries (or, without one, every entry where it was); the
// running flag stays set.
void SearchSolverRun(CScheduleData& own, const CSolverParams& params, CSolverWork& work, CSolverControl& control,
                     ISolverSink& sink);
// The end of a run on the thread that owns the plan. With the worker's copy, the plan takes its
// entries (which keep their serials), its entities' item lists and its groups, as the preparation
// and the search left them; then the unplaced entries the run added are erased, every entry the
// run did not move keeps its unmoved start, the running flag is cleared and the run ends with
// ISolverSink::OnRunEnded.
void EndSolverRun(CScheduleData& data, CScheduleData* own, const CSolverWork& work, CSolverControl& control,
                  ISolverSink& sink);
// The same in two parts, so that the worker does what takes time on its copy and the thread that
// owns the plan only exchanges records: the erasing and the unmoved starts on the copy, then the
// exchange, after which the copy holds what the plan held.
void FinishSolverRun(CScheduleData& own, const CSolverWork& work);
void TakeSolverRun(CScheduleData& data, CScheduleData& own, CSolverControl& control, ISolverSink& sink);
// The search and its end on the plan itself.
void RunSolverSearch(CScheduleData& data, const CSolverParams& params, CSolverWork& work, CSolverControl& control,
                     ISolverSink& sink);
// Preparation and search in one call; the running flag is set first. A stop while preparing
// leaves the entries where they were.
void RunSolver(CScheduleData& data, const CSolverParams& params, CSolverWork& work, CSolverControl& control,
               ISolverSink& sink);
