// A genetic run as a planner starts it from the wizard: the sample plan (argument 0) or the shared
// school template (argument 1) with 20 of its movable lessons taken out of the timetable, every
// activity's missing lessons to place, population 100 and a limit of 10 generations without a
// better placement, a fixed seed, until the run ends by itself. Counters: the run's processor
// time (the machine may be shared), the individuals costed, the generations bred, the final cost
// of the plan (staff gaps and days, group hours, as the genetic mode weighs them), the lessons
// left out and the lessons placed before the run that it moved. Second argument: mode 1 (a new
// placement) or 2 (from the current one). VORN_BENCH_SEED sets another seed, to compare results
// over several. The school template's runs take minutes.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/schedule_data.h"
#include "model/time_values.h"
#include "solver_engine/placement_tally.h"
#include "solver_engine/solver_costs.h"
#include "solver_engine/solver_run.h"
#include "solver_engine/solver_sink.h"
#include "solver_engine/solver_work.h"

namespace {

constexpr int kOpenLessons = 20;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string PlanPath(int plan) {
    if (plan == 0) return std::string(VORN_SAMPLES_DIR) + "/sample.xml";
    const char* env = std::getenv("VORN_SHARED_DIR");
    return std::string(env ? env : VORN_SHARED_DIR) + "/fixtures/documents/school-template.xml";
}

// Counts the generations the run bred: each better placement tells how many came before it.
class CGenerationSink : public ISolverSink {
public:
    void OnImproved(int, long long value) override { m_nGenerations += value; }
    long long m_nGenerations = 0;
};

// Erases `count` movable placed lessons spread over the plan, as a planner deletes them from the
// timetable; the run then makes and places them as missing lessons.
void TakeOutLessons(CScheduleData& data, int count) {
    std::vector<std::uint64_t> movable;
    for (const CTimetableEntry& entry : data.m_arrEntries)
        if (entry.m_nState == kStateMovable && !IsUnplacedDate(entry.m_dtStart)) movable.push_back(entry.GetSerial());
    std::vector<std::uint64_t> out;
    for (int i = 0; i < count && !movable.empty(); ++i)
        out.push_back(movable[static_cast<std::size_t>(i) * movable.size() / static_cast<std::size_t>(count)]);
    data.m_arrEntries.EraseIf([&](const CTimetableEntry& entry) {
        return std::find(out.begin(), out.end(), entry.GetSerial()) != out.end();
    });
}

void BM_SolverGeneticOpenLessons(benchmark::State& state) {
    const std::string path = PlanPath(static_cast<int>(state.range(0)));
    CSolverParams params;
    params.m_nMode = static_cast<int>(state.range(1));
    params.m_nPopulation = 100;
    params.m_nDuration = 10;
    params.m_arrSeedKey = {0x123, 0x234, 0x345, 0x456};
    if (const char* seed = std::getenv("VORN_BENCH_SEED")) params.m_arrSeedKey[0] = static_cast<std::uint32_t>(std::atoi(seed));
    for (auto _ : state) {
        state.PauseTiming();
        CScheduleData data;
        if (!data.Load(CString(Utf8ToWide(path).c_str()), FALSE)) {
            state.SkipWithError(("cannot load " + path).c_str());
            return;
        }
        TakeOutLessons(data, kOpenLessons);
        data.m_nSolverSelection = 3;  // every activity's missing lessons
        const CTimetableEntryArray before = data.m_arrEntries;
        CSolverWork work;
        CSolverControl control;
        CGenerationSink sink;
        control.m_bRunning.store(1);
        state.ResumeTiming();
        const double cpu = ThreadCpuSeconds();
        RunSolver(data, params, work, control, sink);
        const double seconds = ThreadCpuSeconds() - cpu;
        state.PauseTiming();
        int leftOut = 0;
        for (const CTimetableEntry& entry : data.m_arrEntries) leftOut += IsUnplacedDate(entry.m_dtStart);
        RefreshEntityItems(data);
        state.counters["cpu_s"] = seconds;
        state.counters["evaluations"] = static_cast<double>(control.m_nEvaluations.load());
        state.counters["generations"] = static_cast<double>(sink.m_nGenerations + control.m_nProgress.load());
        state.counters["cost"] = CostEntityHours(data, 100.0) + CostGroupHoursOverLimit(data, work, 500.0);
        state.counters["left_out"] = leftOut;
        state.counters["moved"] = CountPlacedLessonsMoved(before, data.m_arrEntries);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SolverGeneticOpenLessons)
    ->ArgsProduct({{0, 1}, {1, 2}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
