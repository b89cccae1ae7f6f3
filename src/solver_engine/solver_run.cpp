#include "solver_engine/solver_run.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/participation_rules.h"
#include "model/plan_index.h"
#include "model/schedule_data.h"
#include "model/settle_moved_entry_states.h"
#include "model/time_values.h"
#include "solver_engine/entry_neighbours.h"
#include "solver_engine/exhaustive_search.h"
#include "solver_engine/genetic_solver.h"
#include "solver_engine/mersenne_twister.h"
#include "solver_engine/placement_model.h"
#include "solver_engine/solver_costs.h"
#include "solver_engine/solver_fitness.h"
#include "solver_engine/solver_log.h"
#include "solver_engine/solver_preparation.h"
#include "solver_engine/solver_genome.h"
#include "solver_engine/solver_sink.h"
#include "solver_engine/solver_work.h"

namespace {

const wchar_t kDateTimeFormat[] = L"%d/%m/%Y %H:%M";

// The tree search that gives the genetic mode a start ends after this many complete placements
// in a row without improvement, or the nodes this limit allows without one.
constexpr int kStartSearchLimit = 10;

// Entries the run left where they were keep the unmoved start they had before it.
void KeepHistoryOfUnmovedEntries(CScheduleData& data, const CSolverWork& work) {
    const auto befores = IndexBefores(work);
    for (CTimetableEntry& entry : data.m_arrEntries) {
        const auto found = befores.find(entry.GetSerial());
        if (found == befores.end()) continue;
        const CEntryBefore& before = *found->second;
        const bool unmoved = entry.m_dtStart.GetStatus() == before.m_dtStart.GetStatus() &&
                             (IsUnplacedDate(before.m_dtStart) ? IsUnplacedDate(entry.m_dtStart)
                                                               : CompareTimesApprox(entry.m_dtStart, before.m_dtStart) == 0);
        if (unmoved) entry.m_dtUnmovedStart = before.m_dtUnmovedStart;
    }
}

// Half the ordered pairs of open entries that clash (one activity, or a limited member in
// common outside one group) per open entry. Only neighbours can clash, so each entry looks at
// those alone rather than at every other open entry. Empty when a stop request came first.
std::optional<double> ClashRatio(const CScheduleData& data, int n, CSolverControl& control) {
    if (n == 0) return 0.0;
    const CEntryNeighbours neighbours(data);
    std::vector<bool> open(data.m_arrEntries.size());
    for (std::size_t p = 0; p < open.size(); ++p) open[p] = IsOpenEntry(data, data.m_arrEntries[p]);
    long long pairs = 0;
    std::vector<std::size_t> near;
    for (std::size_t p = 0; p < open.size(); ++p) {
        if (!open[p]) continue;
        if (!control.GoesOn(SolverStage::ClashRatio)) return std::nullopt;
        const CTimetableEntry& e = data.m_arrEntries[p];
        const auto a = data.FindActivity(e.m_nActivity);
        neighbours.Collect(p, near);
        for (std::size_t q : near) {
            if (q == p || !open[q]) continue;
            const CTimetableEntry& r = data.m_arrEntries[q];
            if (e.m_nActivity == r.m_nActivity) {
                ++pairs;
                continue;
            }
            const auto b = data.FindActivity(r.m_nActivity);
            if (a == data.m_arrActivities.end() || b == data.m_arrActivities.end()) continue;
            const bool sameGroup = a->m_nGroup != 0 && a->m_nGroup == b->m_nGroup;
            if (!sameGroup && ActivitiesShareLimitedMember(data, *a, *b)) ++pairs;
        }
    }
    return static_cast<double>(pairs) * 0.5 / n;
}

// Every group's work list and length, with the entries and activities of all groups found in
// one pass rather than one pass a group.
void ComputeGroupLengths(CScheduleData& data) {
    struct CGroupRecords {
        std::vector<std::size_t> entries, activities;
    };
    std::unordered_map<int, CGroupRecords> byGroup;
    for (std::size_t a = 0; a < data.m_arrActivities.size(); ++a)
        byGroup[data.m_arrActivities[a].m_nGroup].activities.push_back(a);
    for (std::size_t p = 0; p < data.m_arrEntries.size(); ++p) {
        const auto activity = data.FindActivity(data.m_arrEntries[p].m_nActivity);
        if (activity != data.m_arrActivities.end()) byGroup[activity->m_nGroup].entries.push_back(p);
    }
    const CGroupRecords none;
    for (CActivityGroup& group : data.m_arrGroups) {
        const auto found = byGroup.find(group.m_nId);
        const CGroupRecords& records = found != byGroup.end() ? found->second : none;
        group.ComputeLength(data, records.entries, records.activities);
    }
}

void RunGeneticSearch(CScheduleData& data, const CSolverParams& params, CSolverWork& work, CSolverControl& control,
                      ISolverSink& sink) {
    int n = 0;
    for (const CTimetableEntry& entry : data.m_arrEntries) n += IsOpenEntry(data, entry);
    if (n == 0) {
        sink.AddLogLine(LoadResString(IDS_SOLVER_NOTHING_TO_PLACE));
        return;
    }
    const int faultsBefore = CPlacementModel::CountHardFaults(data);
    sink.AddLogLine(FormatLogLine(IDS_SOLVER_GENETIC_ENTRIES, n));
    const std::optional<double> clashRatio = ClashRatio(data, n, control);
    if (!clashRatio) {
        RestoreUnsolvedEntries(data, work);
        return;
    }
    sink.AddLogLine(FormatLogLine(IDS_SOLVER_GENETIC_CLASH_RATIO, *clashRatio));
    CMersenneTwister generator;
    if (!params.m_arrSeedKey.empty())
        CMersenneTwister::SeedByArray(params.m_arrSeedKey.data(), static_cast<int>(params.m_arrSeedKey.size()));
    // The rules' model: every individual keeps its rules, so every one is a result the run may
    // keep. Its tree search, which tells nobody of its placements, gives mode 1 a start.
    ISolverSink quiet;
    CExhaustiveSearch rules(data, work, control, quiet, kStartSearchLimit);
    if (rules.Stopped()) {
        // Stopped before anything was bred: as a stop before the run kept anything.
        RestoreUnsolvedEntries(data, work);
        return;
    }
    CSolverGenome genome(data, work, rules, control);
    if (genome.Stopped()) {
        RestoreUnsolvedEntries(data, work);
        return;
    }
    const std::vector<std::vector<int>> starts = genome.Starts(params.m_nMode);
    CSolverFitness fitness(data, work, genome.Model());
    CGeneticSolver solver(genome.Model(), fitness, control, sink, generator.GenRandInt32());
    solver.KeepPlaced(genome.Placed());
    sink.AddLogLine(LoadResString(IDS_SOLVER_GENETIC_STARTED));
    const int g = solver.Run(starts, params.m_nPopulation, params.m_nDuration);
    if (g < params.m_nDuration)
        sink.AddLogLine(FormatCountLine(g, IDS_SOLVER_GENETIC_STOPPED_ONE, IDS_SOLVER_GENETIC_STOPPED, g));
    else
        sink.AddLogLine(LoadResString(IDS_SOLVER_GENETIC_FINISHED));
    // A run stopped before it kept anything leaves the entries where they were.
    if (!solver.HasBest()) {
        RestoreUnsolvedEntries(data, work);
        return;
    }
    // What was placed moves only where that lowers the cost: the search's moves at no cost go back.
    if (genome.AnyPlaced()) solver.KeepStartsWherePossible(genome.Placed());
    // Whether it ended by itself or was stopped, the run leaves the best it kept; an entry left
    // out goes back to where it was before the run, where it may clash with what moved: then
    // the current placement with what fits beside it serves.
    int faults = genome.Apply(solver.Best().m_arrOptions);
    if (faults > faultsBefore) faults = genome.Apply(genome.FromCurrentPlacement());
    if (faults > faultsBefore) {
        RestoreUnsolvedEntries(data, work);
        sink.AddLogLine(LoadResString(IDS_SOLVER_RESULT_REFUSED));
    } else if (faults > 0) {
        sink.AddLogLine(DescribeHardFaults(data, CPlacementModel::FindHardFaults(data)));
    }
    // The item lists hold the times of the last placement costed.
    RefreshEntityItems(data);
}

}  // namespace

CSolverParams CSolverParams::FromStore(const CScheduleData& data) {
    CSolverParams params;
    params.m_nMode = std::clamp(data.m_nMode, 0, 2);
    params.m_nPopulation = std::clamp(data.m_nPopulation, kMinPopulation, kMaxPopulation);
    params.m_nDuration = std::clamp(data.m_nDuration, kMinDuration, kMaxDuration);
    return params;
}

void CopyPlanForRun(CScheduleData& own, CScheduleData& data) {
    std::vector<std::vector<CCandidateSlot>> slots(data.m_arrEntries.size());
    for (std::size_t p = 0; p < slots.size(); ++p) {
        CTimetableEntry& entry = data.m_arrEntries[p];
        if (data.FindActivity(entry.m_nActivity) != data.m_arrActivities.end()) slots[p].swap(entry.m_arrSlots);
    }
    own.CopyPlanFrom(data);
    for (std::size_t p = 0; p < slots.size(); ++p) slots[p].swap(data.m_arrEntries[p].m_arrSlots);
}

bool PrepareSolverRun(CScheduleData& data, const CSolverParams& params, CSolverWork& work, CSolverControl& control,
                      ISolverSink& sink) {
    const auto goesOn = [&control] { return control.GoesOn(SolverStage::Preparation); };
    const CString started = FormatLogLine(IDS_SOLVER_PREPARATION_STARTED, FormatNow(kDateTimeFormat).GetString());
    SettleMovedEntryStates(data);
    sink.AddLogLine(started);
    static const UINT kModeLines[] = {IDS_SOLVER_MODE_EXHAUSTIVE, IDS_SOLVER_MODE_NEW, IDS_SOLVER_MODE_CURRENT};
    sink.AddLogLine(LoadResString(kModeLines[std::clamp(params.m_nMode, 0, 2)]));
    if (!goesOn()) return false;

    if (data.m_nSolverSelection != 0) {
        sink.AddLogLine(LoadResString(IDS_SOLVER_CREATING_ENTRIES));
        std::unordered_set<std::uint64_t> before;
        for (const CTimetableEntry& entry : data.m_arrEntries) before.insert(entry.GetSerial());
        data.CreateUnplacedEntries();
        for (const CTimetableEntry& entry : data.m_arrEntries)
            if (before.count(entry.GetSerial()) == 0) work.m_arrCreated.push_back(entry.GetSerial());
        KeepRunToSelection(data, work);
        int unplaced = 0;
        for (const CTimetableEntry& entry : data.m_arrEntries) unplaced += entry.m_nState == kStateMoved;
        sink.AddLogLine(FormatLogLine(IDS_SOLVER_ENTRIES_IN_SELECTION, unplaced));
        if (!goesOn()) return false;
    }

    data.DeleteUnusedGroups();
    {
        const CPlanIndex index(data);
        CollectUnderplannedActivities(data, work, index);
        CollectGroupHourLimits(data, work, index);
    }
    sink.AddLogLine(LoadResString(IDS_SOLVER_COLLECTING_WORK));
    if (!goesOn() || !CollectSlotOptions(data, nullptr, work, params.m_nMode == 0, &control)) return false;
    if (params.m_nMode == 0 && !FixPlacedEntries(data, &control)) return false;
    if (data.m_nSolverOption == 1) {
        sink.AddLogLine(LoadResString(IDS_SOLVER_POSITION_RULES));
        PrunePositionSlots(data);
    }
    ListEntriesWithoutSlots(data, work);
    const int withoutTime = static_cast<int>(work.m_arrWithoutSlots.size());
    if (withoutTime > 0)
        sink.AddLogLine(
            FormatCountLine(withoutTime, IDS_SOLVER_ENTRY_WITHOUT_TIME, IDS_SOLVER_ENTRIES_WITHOUT_TIME, withoutTime));

    sink.AddLogLine(LoadResString(IDS_SOLVER_WEIGHING_CONFLICTS));
    if (!goesOn() || !WeighSlotConflicts(&control, data)) return false;
    if (!ComputeEntryPressure(data, &control)) return false;
    data.RebuildEntityItems(0);
    if (!goesOn()) return false;
    ComputeGroupLengths(data);
    if (!goesOn()) return false;

    sink.AddLogLine(FormatLogLine(IDS_SOLVER_PREPARATION_FINISHED, FormatNow(kDateTimeFormat).GetString()));
    sink.AddLogLine(FormatLogLine(IDS_SOLVER_RUN_STARTED, FormatNow(kDateTimeFormat).GetString()));
    if (params.m_nMode != 0) sink.AddLogLine(FormatLogLine(IDS_SOLVER_GENERATION_LIMIT, params.m_nDuration));
    return true;
}

void SearchSolverRun(CScheduleData& own, const CSolverParams& params, CSolverWork& work, CSolverControl& control,
                     ISolverSink& sink) {
    try {
        if (params.m_nMode == 0) {
            RunExhaustiveSearch(own, work, control, sink, params.m_nDuration);
        } else {
            control.m_nProgressRange.store(params.m_nDuration);
            RunGeneticSearch(own, params, work, control, sink);
        }
    } catch (const std::exception& error) {
        // Out of memory among others: the run ends, and the entries go back to where they were.
        RestoreUnsolvedEntries(own, work);
        sink.AddLogLine(FormatLogLine(IDS_SOLVER_RUN_FAILED, CString(error.what()).GetString()));
    }
}

void FinishSolverRun(CScheduleData& own, const CSolverWork& work) {
    // What the run made and could not place was never in the plan.
    EraseUnplacedCreatedEntries(own, work);
    KeepHistoryOfUnmovedEntries(own, work);
}

void TakeSolverRun(CScheduleData& data, CScheduleData& own, CSolverControl& control, ISolverSink& sink) {
    data.m_arrEntries.swap(own.m_arrEntries);
    const std::size_t n = std::min(data.m_arrEntities.size(), own.m_arrEntities.size());
    for (std::size_t i = 0; i < n; ++i) data.m_arrEntities[i].m_arrItems.swap(own.m_arrEntities[i].m_arrItems);
    data.m_arrGroups.swap(own.m_arrGroups);
    control.m_bRunning.store(0);
    sink.OnRunEnded();
}

void EndSolverRun(CScheduleData& data, CScheduleData* own, const CSolverWork& work, CSolverControl& control,
                  ISolverSink& sink) {
    if (own && own != &data) {
        FinishSolverRun(*own, work);
        TakeSolverRun(data, *own, control, sink);
        return;
    }
    FinishSolverRun(data, work);
    control.m_bRunning.store(0);
    sink.OnRunEnded();
}

void RunSolverSearch(CScheduleData& data, const CSolverParams& params, CSolverWork& work, CSolverControl& control,
                     ISolverSink& sink) {
    SearchSolverRun(data, params, work, control, sink);
    EndSolverRun(data, nullptr, work, control, sink);
}

void RunSolver(CScheduleData& data, const CSolverParams& params, CSolverWork& work, CSolverControl& control,
               ISolverSink& sink) {
    control.m_bRunning.store(1);
    if (PrepareSolverRun(data, params, work, control, sink)) {
        RunSolverSearch(data, params, work, control, sink);
        return;
    }
    // Stopped while preparing: the entries go back to where they were.
    RestoreUnsolvedEntries(data, work);
    EndSolverRun(data, nullptr, work, control, sink);
}
