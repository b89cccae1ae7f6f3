// The plan check that follows every edit, without the page refresh, on generated plans of school
// and large size, as a week template and as a dated plan, and on the school-like plan of the
// shared fixtures (large-template.xml) beside pugixml's plain parse of the same file, where
// pugixml is installed; and the overlap-limit count the solver's fitness function runs for
// every candidate.
//
// The first check of a plan removes what lies outside it and settles states and flags; the
// benchmarks measure the checks that follow, which is what every edit pays.
#include <benchmark/benchmark.h>

#include <string>

#include "model/plan_check.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "support/growth.h"
#include "support/large_template.h"
#include "support/plan_generator.h"

#ifdef VORN_WITH_PUGIXML
#include <pugixml.hpp>
#endif

namespace {

// Arguments: size (0 school, 1 large) and kind (0 week template, 1 dated plan).
void Generate(CScheduleData& data, const benchmark::State& state) {
    PlanOptions options = state.range(0) == 0 ? SchoolPlanOptions() : LargePlanOptions();
    options.dated = state.range(1) != 0;
    GeneratePlan(data, options);
}

// Every size with every kind.
void SizesAndKinds(benchmark::internal::Benchmark* b) {
    b->ArgNames({"large", "dated"})->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1});
}

// The steps of RecheckAndRefresh up to publishing the problems.
void RunPlanCheck(CScheduleData& data) {
    data.m_arrProblems.clear();
    const bool sameStart = IsSameDay(data.GetStartDate(), data.GetFirstWeekdayDate());
    if (!sameStart) data.RebuildReplacementIndex();
    CheckPlan(data, nullptr, sameStart);
}

// The checks after the first, each timed.
void TimeChecks(benchmark::State& state, CScheduleData& data) {
    RunPlanCheck(data);
    for (auto _ : state) {
        RunPlanCheck(data);
        benchmark::DoNotOptimize(data.m_arrProblems.size());
    }
    state.counters["entries"] = static_cast<double>(data.m_arrEntries.size());
    state.counters["problems"] = static_cast<double>(data.m_arrProblems.size());
}

void BM_PlanCheck(benchmark::State& state) {
    CScheduleData data;
    Generate(data, state);
    TimeChecks(state, data);
}
BENCHMARK(BM_PlanCheck)->Apply(SizesAndKinds)->Unit(benchmark::kMillisecond);

void BM_PlanCheckLargeTemplate(benchmark::State& state) {
    CScheduleData data;
    LoadLargeTemplate(data);
    data.RebuildEntityItems(0);
    TimeChecks(state, data);
}
BENCHMARK(BM_PlanCheckLargeTemplate)->Unit(benchmark::kMillisecond);

// How the check grows with the school: plans of one, two and four times the large template.
void BM_PlanCheckGrowth(benchmark::State& state) {
    CScheduleData plans[3];
    for (std::size_t i = 0; i < 3; ++i) {
        LoadLargeTemplateTimes(plans[i], kGrowthTimes[i]);
        plans[i].RebuildEntityItems(0);
        RunPlanCheck(plans[i]);
    }
    TimeGrowth(state, [&](std::size_t i) {
        RunPlanCheck(plans[i]);
        benchmark::DoNotOptimize(plans[i].m_arrProblems.size());
    });
    state.counters["problems_4x"] = static_cast<double>(plans[2].m_arrProblems.size());
}
BENCHMARK(BM_PlanCheckGrowth)->Unit(benchmark::kMillisecond)->MinTime(3.0);

#ifdef VORN_WITH_PUGIXML
// The reference for the check above: pugixml reads and parses the same file into its own tree.
void BM_PugixmlParseLargeTemplate(benchmark::State& state) {
    const std::string path = std::string(VORN_SHARED_DIR) + "/fixtures/documents/large-template.xml";
    for (auto _ : state) {
        pugi::xml_document doc;
        if (!doc.load_file(path.c_str())) state.SkipWithError("pugixml did not parse the file");
        benchmark::DoNotOptimize(doc.first_child());
    }
}
BENCHMARK(BM_PugixmlParseLargeTemplate)->Unit(benchmark::kMillisecond);
#endif

void BM_CheckOverlapLimits(benchmark::State& state) {
    CScheduleData data;
    Generate(data, state);
    RunPlanCheck(data);
    int count = 0;
    for (auto _ : state) {
        count = data.CheckOverlapLimits(FALSE);
        benchmark::DoNotOptimize(count);
    }
    state.counters["over_limit"] = count;
}
BENCHMARK(BM_CheckOverlapLimits)->Apply(SizesAndKinds)->Unit(benchmark::kMillisecond);

}  // namespace
