// Automatic placement on three real schools: every lesson unplaced, 10% or 30% unplaced at random
// with the rest kept, each with three seeds; the entries are first put in an order drawn from the
// seed, as the fixtures list them in the order of a known solution; St Paul also with every
// activity's lessons made anew as the placement wizard makes them (1,227 where the file holds
// 1,211 lessons in rooms of their own), in the order made and shuffled. Each case prepares and runs
// one search (exhaustive by default; set VORN_BENCH_SOLVER_MODE=1 for the genetic mode), saves
// the document, loads the saved file into a fresh store and counts there what breaks the plan's
// rules: the plan check's people over their OVERLAPS limit, rooms booked twice, participants
// absent or outside their day window, lessons cut off at the day's end, linked lessons apart,
// kept lessons moved and days beyond an activity's DISPERSION (support/school_placement.h, whose
// test holds the check to each kind and runs the same cases at a smaller size). Counters: seconds to the end of
// the run, lessons open and placed, the faults by kind, the cost the exhaustive mode ranks
// complete placements by (staff gaps and days, group hours), the individuals costed or nodes
// searched, and the process's peak memory so far.
//
// Each run stops after 300 s (VORN_BENCH_BUDGET seconds when set), of the wall clock or, with
// VORN_BENCH_CPU_BUDGET=1, of the run's processor time, or once it costed VORN_BENCH_EVALUATIONS
// individuals (tree search nodes included) when that is set: on a shared machine runs that are to
// be compared then get the same work done. The genetic mode takes the
// plan's POPULATION and DURATION unless VORN_BENCH_POPULATION or VORN_BENCH_DURATION is set.
// The fixtures are read from VORN_SHARED_DIR (or the environment variable of that name). Slow:
// run by hand, e.g. build/bin/bench_solver_schools --benchmark_filter='BM_SolverSchool/1/' (Kosova).
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "model/schedule_data.h"
#include "model/time_values.h"
#include "solver_engine/solver_costs.h"
#include "solver_engine/solver_run.h"
#include "solver_engine/solver_sink.h"
#include "solver_engine/solver_work.h"
#include "support/school_placement.h"
#include "support/solver_budget.h"
#include "support/solver_timing_sink.h"

namespace {

using Clock = std::chrono::steady_clock;

// The processor time of the process so far: the machine may be shared, the wall clock not ours.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
constexpr double kBudgetSeconds = 300.0;

// The processor time the calling thread has spent so far, as a reading of its clock.
std::function<double()> ThreadClock() {
    clockid_t clock{};
    pthread_getcpuclockid(pthread_self(), &clock);
    return [clock] {
        timespec t{};
        clock_gettime(clock, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
}

const char* const kFiles[] = {"BrazilInstance1-avail.xml", "KosovaInstance1-avail.xml", "EnglandStPaul-plan.xml"};

// Arguments: the file, the share unplaced in percent (100: every lesson; -1: every lesson made
// anew from its activity, as the wizard does), the seed.
void BM_SolverSchool(benchmark::State& state) {
    const std::string file = kFiles[state.range(0)];
    const std::string path = SchoolFixturePath(file);
    const int percent = static_cast<int>(state.range(1));
    const char* mode = std::getenv("VORN_BENCH_SOLVER_MODE");
    for (auto _ : state) {
        CScheduleData data;
        CSchoolCase school;
        const bool loaded = percent < 0 ? PrepareSchoolAnew(data, path, static_cast<unsigned>(state.range(2)), school)
                                        : PrepareSchool(data, path, percent, static_cast<unsigned>(state.range(2)), school);
        if (!loaded) {
            state.SkipWithError(("cannot load " + path).c_str());
            return;
        }
        CSolverParams params = CSolverParams::FromStore(data);
        params.m_nMode = mode ? std::atoi(mode) : 0;
        if (const char* population = std::getenv("VORN_BENCH_POPULATION")) params.m_nPopulation = std::atoi(population);
        if (const char* duration = std::getenv("VORN_BENCH_DURATION")) params.m_nDuration = std::atoi(duration);
        params.m_arrSeedKey = {0x123, 0x234, 0x345, static_cast<std::uint32_t>(state.range(2))};
        CSolverWork work;
        CSolverControl control;
        CTimingSink sink;
        control.m_bRunning.store(1);
        const Clock::time_point start = Clock::now();
        const double cpuStart = CpuSeconds();
        double prepare = 0.0, cpuPrepare = 0.0;
        {
            const char* budgetText = std::getenv("VORN_BENCH_BUDGET");
            const double budgetSeconds = budgetText ? std::atof(budgetText) : kBudgetSeconds;
            const char* cpuBudget = std::getenv("VORN_BENCH_CPU_BUDGET");
            const char* evaluations = std::getenv("VORN_BENCH_EVALUATIONS");
            // The run stops at its time budget, and at its count of individuals when one is set.
            const std::function<double()> clock =
                cpuBudget && std::atoi(cpuBudget) != 0
                    ? ThreadClock()
                    : std::function<double()>([] { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); });
            const double end = clock() + budgetSeconds;
            const long long limit = evaluations ? std::atoll(evaluations) : -1;
            const CSolverBudget budget(control, std::function<bool()>([&control, clock, end, limit] {
                return clock() >= end || (limit >= 0 && control.m_nEvaluations.load() >= limit);
            }));
            PrepareSolverRun(data, params, work, control, sink);
            prepare = std::chrono::duration<double>(Clock::now() - start).count();
            cpuPrepare = CpuSeconds() - cpuStart;
            RunSolverSearch(data, params, work, control, sink);
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const double cpu = CpuSeconds() - cpuStart;
        // The cost the exhaustive mode ranks complete placements by, over the whole plan.
        data.RebuildEntityItems(0);
        RefreshEntityItems(data);
        const double cost = CostEntityHours(data, 100.0) + CostGroupHoursOverLimit(data, work, 500.0);
        const CSchoolFaults faults = SaveAndCheckSchool(data, school);
        if (faults.cutOff >= 1000000) {
            state.SkipWithError("cannot save or read the result");
            return;
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.SetLabel(file);
        state.counters["seconds"] = seconds;
        state.counters["prep_s"] = prepare;
        state.counters["cpu_s"] = cpu;
        state.counters["cpu_prep_s"] = cpuPrepare;
        state.counters["first_s"] = sink.m_dFirst < 0 ? -1.0 : std::chrono::duration<double>(sink.m_start - start).count() + sink.m_dFirst;
        state.counters["open"] = static_cast<double>(school.open);
        state.counters["placed"] = faults.placed - static_cast<double>(school.entries - school.open);
        state.counters["faults"] = faults.Total();
        state.counters["cost"] = cost;
        state.counters["evaluations"] = static_cast<double>(control.m_nEvaluations.load());
        state.counters["over_limit"] = faults.overLimit;
        state.counters["rooms"] = faults.rooms;
        state.counters["away"] = faults.away;
        state.counters["cut_off"] = faults.cutOff;
        state.counters["links"] = faults.links;
        state.counters["moved"] = faults.moved;
        state.counters["per_day"] = faults.perDay;
        state.counters["peak_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
}

void SchoolCases(benchmark::internal::Benchmark* b) {
    for (int instance = 0; instance < 3; ++instance) {
        b->Args({instance, 0, 1});  // nothing open: the faults of the plan as it came
        for (int percent : {100, 10, 30})
            for (int seed = 1; seed <= 3; ++seed) b->Args({instance, percent, seed});
    }
    // St Paul as the placement wizard runs it: its lessons made anew, in the order made (seed 0)
    // and shuffled.
    for (int seed = 0; seed <= 3; ++seed) b->Args({2, -1, seed});
}
BENCHMARK(BM_SolverSchool)->Apply(SchoolCases)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
