// The solver on plans with a known conflict-free answer: generated school plans with k lessons
// unplaced (the genetic and the exhaustive mode), and the three real school instances of the
// shared fixtures with every lesson (or 50) unplaced (the genetic mode). Each case runs once with
// a fixed seed and a time budget and reports, as counters: the preparation time, evaluations per
// second (individuals costed and the nodes of the tree search that gives the genetic mode a
// start, or search nodes of the exhaustive mode), the seconds until no entity was over its
// OVERLAPS limit (the budget when never), the entries placed and the entities over their limit
// at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/schedule_data.h"
#include "model/time_values.h"
#include "solver_engine/placement_model.h"
#include "solver_engine/solver_fitness.h"
#include "solver_engine/solver_run.h"
#include "solver_engine/solver_sink.h"
#include "solver_engine/solver_work.h"
#include "support/plan_generator.h"
#include "support/planted_plan.h"
#include "support/solver_budget.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kBudgetSeconds = 10.0;

class CTimingSink : public ISolverSink {
public:
    void OnImproved(int over, long long) override {
        if (over == 0 && m_dSecondsToZero < 0) m_dSecondsToZero = std::chrono::duration<double>(Clock::now() - m_start).count();
    }
    Clock::time_point m_start = Clock::now();
    double m_dSecondsToZero = -1.0;
};

void RunCase(benchmark::State& state, CScheduleData& data, int unplaced, int mode = 1) {
    CSolverParams params;
    params.m_nMode = mode;
    params.m_nPopulation = 250;
    params.m_nDuration = 100;
    params.m_arrSeedKey = {0x123, 0x234, 0x345, 0x456};
    for (auto _ : state) {
        CSolverWork work;
        CSolverControl control;
        CTimingSink sink;
        control.m_bRunning.store(1);
        const Clock::time_point start = Clock::now();
        PrepareSolverRun(data, params, work, control, sink);
        const double prepare = std::chrono::duration<double>(Clock::now() - start).count();
        sink.m_start = Clock::now();
        {
            CSolverBudget budget(control, kBudgetSeconds);
            RunSolverSearch(data, params, work, control, sink);
        }
        const double search = std::chrono::duration<double>(Clock::now() - sink.m_start).count();
        int placed = 0;
        for (const CTimetableEntry& entry : data.m_arrEntries) placed += !IsUnplacedDate(entry.m_dtStart);
        state.counters["open"] = unplaced;
        state.counters["prep_ms"] = prepare * 1000.0;
        state.counters["evals_per_s"] = static_cast<double>(control.m_nEvaluations.load()) / search;
        state.counters["s_to_zero"] = sink.m_dSecondsToZero < 0 ? search : sink.m_dSecondsToZero;
        state.counters["reached_zero"] = sink.m_dSecondsToZero >= 0 ? 1 : 0;
        state.counters["placed"] = placed - (static_cast<int>(data.m_arrEntries.size()) - unplaced);
        state.counters["over_limit"] = data.CheckOverlapLimits(FALSE);
    }
}

// A generated school: 30 classes and 30 teachers over 5 days, 1,350 lessons.
void BM_SolverPlantedSchool(benchmark::State& state) {
    CScheduleData data;
    GeneratePlantedPlan(data, 30, 5);
    const int unplaced = UnplaceLessonEntries(data, static_cast<int>(state.range(0)));
    RunCase(state, data, unplaced);
}
BENCHMARK(BM_SolverPlantedSchool)->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

// The exhaustive search on the same school; its evaluations are search nodes.
void BM_SolverExhaustivePlantedSchool(benchmark::State& state) {
    CScheduleData data;
    GeneratePlantedPlan(data, 30, 5);
    const int unplaced = UnplaceLessonEntries(data, static_cast<int>(state.range(0)));
    RunCase(state, data, unplaced, 0);
}
BENCHMARK(BM_SolverExhaustivePlantedSchool)->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

// The genetic mode's cost on the generated school; argument: the lessons unplaced. Evaluation:
// the whole cost of a fresh random placement (every entry at a drawn option), as each start and
// offspring is costed. Move: one move of the local search, an entry to a drawn option with its
// terms taken anew, then taken back.
struct CCostBench {
    explicit CCostBench(int unplaced) {
        GeneratePlantedPlan(data, 30, 5);
        UnplaceLessonEntries(data, unplaced);
        CSolverParams params;
        params.m_nMode = 1;
        CSolverControl control;
        ISolverSink sink;
        control.m_bRunning.store(1);
        PrepareSolverRun(data, params, work, control, sink);
        model = std::make_unique<CPlacementModel>(data);
        cost = std::make_unique<CSolverFitness>(data, work, *model);
        options.assign(static_cast<std::size_t>(model->VariableCount()), -1);
    }
    void Draw() {
        for (int v = 0; v < model->VariableCount(); ++v) options[static_cast<std::size_t>(v)] = DrawOption(v);
    }
    int DrawOption(int v) {
        const std::size_t count = model->GetVariable(v).m_arrOptions.size();
        return count == 0 ? -1 : static_cast<int>(random() % count);
    }
    CScheduleData data;
    CSolverWork work;
    std::unique_ptr<CPlacementModel> model;
    std::unique_ptr<CSolverFitness> cost;
    std::vector<int> options;
    std::mt19937 random{1};
};

void BM_SolverFitnessEvaluation(benchmark::State& state) {
    CCostBench bench(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bench.Draw();
        benchmark::DoNotOptimize(bench.cost->Evaluate(bench.options));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SolverFitnessEvaluation)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_SolverFitnessMove(benchmark::State& state) {
    CCostBench bench(static_cast<int>(state.range(0)));
    bench.Draw();
    bench.cost->Evaluate(bench.options);
    std::vector<int> moved(1);
    for (auto _ : state) {
        const int v = static_cast<int>(bench.random() % static_cast<unsigned>(bench.model->VariableCount()));
        moved[0] = v;
        bench.cost->SetStart(v, bench.DrawOption(v));
        benchmark::DoNotOptimize(bench.cost->Recost(moved));
        bench.cost->SetStart(v, bench.options[static_cast<std::size_t>(v)]);
        bench.cost->Undo();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SolverFitnessMove)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// The preparation the wizard's Start runs (argument: the mode) on the large generated plan
// with nothing to place: every activity has its time.
void BM_SolverPrepareNothingToPlace(benchmark::State& state) {
    PlanOptions options = LargePlanOptions();
    options.incompleteShare = 0.0;
    CSolverParams params;
    params.m_nMode = static_cast<int>(state.range(0));
    CScheduleData data;
    for (auto _ : state) {
        state.PauseTiming();
        GeneratePlan(data, options);
        state.ResumeTiming();
        CSolverWork work;
        CSolverControl control;
        ISolverSink sink;
        control.m_bRunning.store(1);
        PrepareSolverRun(data, params, work, control, sink);
        benchmark::DoNotOptimize(work.m_arrWithoutSlots.size());
    }
    state.counters["entries"] = static_cast<double>(data.m_arrEntries.size());
}
BENCHMARK(BM_SolverPrepareNothingToPlace)->Arg(0)->Arg(1)->Arg(2)->Iterations(3)->Unit(benchmark::kMillisecond);

const char* const kInstances[] = {"BrazilInstance1", "KosovaInstance1", "EnglandStPaul"};

// A real instance as a plan; argument 0 the instance, argument 1 the lessons to unplace (-1 all).
void BM_SolverInstance(benchmark::State& state) {
    const std::string path =
        std::string(VORN_SHARED_DIR) + "/fixtures/xhstt/" + kInstances[state.range(0)] + "-plan.xml";
    CScheduleData data;
    if (!data.Load(CString(Utf8ToWide(path).c_str()), FALSE)) {
        state.SkipWithError(("cannot load " + path).c_str());
        return;
    }
    state.SetLabel(kInstances[state.range(0)]);
    const int unplaced = UnplaceLessonEntries(data, static_cast<int>(state.range(1)));
    RunCase(state, data, unplaced);
}
BENCHMARK(BM_SolverInstance)
    ->Args({0, -1})->Args({0, 50})->Args({1, -1})->Args({1, 50})->Args({2, -1})->Args({2, 50})
    ->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
