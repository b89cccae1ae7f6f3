// Automatic placement of fully booked plans: n classes, n teachers and n rooms, each busy in every
// hour of a week of 30 or 40 hours (support/tight_plan.h), every lesson open. Each case prepares
// and runs one search (exhaustive by default; VORN_BENCH_SOLVER_MODE=1 for the genetic mode) and
// counts the lessons placed, the hard faults of the result and the time to the first complete
// placement. Arguments: n, the hours of the week, the meetings of a round, the seed of the plan. Each run stops after 60 s (VORN_BENCH_BUDGET seconds when set).
// Seeds 1 to 3 of each plan, or 1 to VORN_BENCH_SEEDS when set.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "model/schedule_data.h"
#include "model/time_values.h"
#include "solver_engine/placement_model.h"
#include "solver_engine/solver_run.h"
#include "solver_engine/solver_sink.h"
#include "solver_engine/solver_work.h"
#include "support/solver_budget.h"
#include "support/solver_timing_sink.h"
#include "support/tight_plan.h"

namespace {

using Clock = std::chrono::steady_clock;


void BM_SolverTight(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int hours = static_cast<int>(state.range(1));
    const char* mode = std::getenv("VORN_BENCH_SOLVER_MODE");
    const char* budgetText = std::getenv("VORN_BENCH_BUDGET");
    for (auto _ : state) {
        CScheduleData data;
        GenerateTightPlan(data, n, 5, hours / 5, static_cast<int>(state.range(2)), static_cast<unsigned>(state.range(3)));
        CSolverParams params = CSolverParams::FromStore(data);
        params.m_nMode = mode ? std::atoi(mode) : 0;
        params.m_arrSeedKey = {0x123, 0x234, 0x345, static_cast<std::uint32_t>(state.range(3))};
        CSolverWork work;
        CSolverControl control;
        CTimingSink sink;
        control.m_bRunning.store(1);
        {
            CSolverBudget budget(control, budgetText ? std::atof(budgetText) : 60.0);
            PrepareSolverRun(data, params, work, control, sink);
            RunSolverSearch(data, params, work, control, sink);
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - sink.m_start).count();
        int placed = 0;
        for (const CTimetableEntry& entry : data.m_arrEntries) placed += !IsUnplacedDate(entry.m_dtStart);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["seconds"] = seconds;
        state.counters["first_s"] = sink.m_dFirst;
        state.counters["lessons"] = n * hours;
        state.counters["placed"] = placed;
        state.counters["faults"] = CPlacementModel::CountHardFaults(data);
        state.counters["peak_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
}

void TightCases(benchmark::internal::Benchmark* b) {
    const char* seedsText = std::getenv("VORN_BENCH_SEEDS");
    const int seeds = seedsText ? std::max(1, std::atoi(seedsText)) : 3;
    for (int n = 4; n <= 10; n += 2)
        for (int hours : {30, 40})
            for (int meetings : {1, 3})
                for (int seed = 1; seed <= seeds; ++seed) b->Args({n, hours, meetings, seed});
}
BENCHMARK(BM_SolverTight)->Apply(TightCases)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
