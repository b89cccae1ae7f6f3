// The account of the lessons a placement run left without a time, as the solver wizard gives it
// after the search (the counts, the timetable's hard faults and, for every activity with a lesson
// left, the member in the way at each time it may take), on plans of one, two and four times the
// school-like plan of the shared fixtures, each with about one lesson in seventeen left unplaced
// and the rest of the week full, as a run on the whole plan leaves it.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "model/schedule_data.h"
#include "model/time_values.h"
#include "solver_engine/placement_tally.h"
#include "solver_engine/solver_work.h"
#include "support/growth.h"
#include "support/large_template.h"
#include "support/planted_plan.h"

namespace {

void BM_LessonsLeftAccountGrowth(benchmark::State& state) {
    CScheduleData plans[3];
    CSolverWork works[3];
    for (std::size_t i = 0; i < 3; ++i) {
        LoadLargeTemplateTimes(plans[i], kGrowthTimes[i]);
        plans[i].RebuildEntityItems(0);
        UnplaceLessonEntries(plans[i], static_cast<int>(plans[i].m_arrEntries.size() / 17));
        for (const CTimetableEntry& entry : plans[i].m_arrEntries)
            if (IsUnplacedDate(entry.m_dtStart))
                works[i].m_arrBefore.push_back({entry.GetSerial(), entry.m_dtStart, entry.m_dtUnmovedStart});
    }
    std::size_t activities = 0;
    TimeGrowth(state, [&](std::size_t i) {
        const CPlacementTally tally = TallyPlacement(plans[i], works[i]);
        activities = tally.m_arrUnplaced.size();
        benchmark::DoNotOptimize(activities);
    });
    state.counters["left_4x"] = static_cast<double>(works[2].m_arrBefore.size());
    state.counters["activities_4x"] = static_cast<double>(activities);
}
BENCHMARK(BM_LessonsLeftAccountGrowth)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
