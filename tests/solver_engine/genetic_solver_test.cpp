// The genetic mode's evolution of placements: it improves on the start it is given, and from the
// current placement it keeps the fixed lessons and moves the others only where the cost falls.
#include "solver_engine/genetic_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <tuple>

#include "solver_engine/placement_model.h"
#include "solver_engine/solver_costs.h"
#include "solver_engine/solver_fitness.h"
#include "solver_engine/solver_run.h"
#include "solver_engine/solver_work.h"
#include "solver_fixture.h"

namespace {

CSolverParams Params(int mode) {
    CSolverParams params;
    params.m_nMode = mode;
    params.m_nPopulation = 100;
    params.m_nDuration = 10;
    params.m_arrSeedKey = {0x123, 0x234, 0x345, 0x456};
    return params;
}

// Keeps the left out and the cost of the best at each improvement a run reports.
struct CBestTrace : CRecordingSink {
    const CGeneticSolver* m_pSolver = nullptr;
    std::vector<std::pair<long long, double>> m_steps;
    void OnImproved(int, long long) override { m_steps.emplace_back(m_pSolver->Best().m_nLeftOut, m_pSolver->Best().m_dCost); }
};

}  // namespace

class GeneticSolverTest : public SolverFixture {
protected:
    void Prepare(int mode) {
        m_control.m_bRunning.store(1);
        PrepareSolverRun(m_data, Params(mode), m_work, m_control, m_sink);
    }
    // The options of the model's variables at the hours (step = hour on day 0), -1 for none.
    std::vector<int> OptionsAt(const CPlacementModel& model, const std::vector<int>& hours) const {
        std::vector<int> options;
        for (int v = 0; v < model.VariableCount(); ++v)
            options.push_back(hours[static_cast<std::size_t>(v)] < 0 ? -1 : model.OptionAt(v, hours[static_cast<std::size_t>(v)]));
        return options;
    }
    double PlanCost() {
        m_data.RebuildEntityItems(0);
        RefreshEntityItems(m_data);
        return CostEntityHours(m_data, 1.0);
    }

    // Classes over two days with teachers who allow no idle hour and stand on duty at the first
    // and the last hour of the first day, so that every placement leaves some teacher idle.
    // Each class also has `classLessons` lessons of its own, placed before the run on the second
    // day: they cost nothing wherever they stand. Every second teacher may allow `windows` idle hours.
    void PlanIdleTeachers(int classLessons = 0, int windows = 0) {
        m_data.m_nDays = 2;
        constexpr int kClasses = 6;
        std::mt19937 draw(11);
        for (int c = 1; c <= kClasses; ++c) AddEntity(c, kEntityClass);
        for (int t = 1; t <= kClasses; ++t) {
            AddEntity(100 + t, 1).m_nAllowedWindows = t % 2 == 0 ? windows : 0;
            AddActivity(900 + t, {100 + t}, 2);
            AddEntry(900 + t, 0, kFirstHour);
            AddEntry(900 + t, 0, kFirstHour + kHours - 1);
        }
        for (int c = 1; c <= kClasses; ++c)
            for (int k = 0; k < 4; ++k) {
                const int t = 1 + static_cast<int>(draw() % kClasses);
                AddActivity(10 * c + k, {c, 100 + t}, 3);
                for (int i = 0; i < 3; ++i) AddOpenEntry(10 * c + k);
            }
        for (int c = 1; c <= kClasses && classLessons > 0; ++c) {
            AddActivity(500 + c, {c}, classLessons);
            for (int i = 0; i < classLessons; ++i) AddEntry(500 + c, 1, kFirstHour + 2 * i, 60, 2);
        }
        Prepare(1);
    }

    CSolverWork m_work;
    CSolverControl m_control;
    CRecordingSink m_sink;
};

// One day of a class and its teacher, who allows no idle hours. The start leaves the teacher
// idle between lessons, or leaves a lesson out that fits only where another one stands: the
// best places every lesson and costs less than the start.
TEST_F(GeneticSolverTest, ImprovesOnItsStart) {
    struct Case {
        const char* name;
        std::vector<int> startHours;  // per open lesson, -1 left out
    };
    const Case cases[] = {
        {"idle hours between the lessons", {7, 10, 8}},
        {"a lesson left out, its only hour taken", {8, 9, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_data.ResetToNew(FALSE);
        m_data.m_dtStartDate = At(0, 0);
        m_data.m_nDays = 1;
        m_work = CSolverWork();
        AddEntity(1, kEntityClass);
        AddEntity(101, kEntityTeacher).m_nAllowedWindows = 0;
        AddEntity(102, kEntityTeacher);
        AddActivity(10, {1, 101}, 2);
        AddActivity(11, {1, 102}, 1);
        AddOpenEntry(10);
        AddOpenEntry(10);
        AddOpenEntry(11);
        // Teacher 102 teaches another class at every hour but 8.
        AddEntity(2, kEntityClass);
        AddActivity(20, {2, 102}, kHours - 1);
        for (int h = kFirstHour; h < kFirstHour + kHours; ++h)
            if (h != 8) AddEntry(20, 0, h);
        Prepare(1);
        CPlacementModel model(m_data);
        ASSERT_EQ(model.VariableCount(), 3);
        CSolverFitness cost(m_data, m_work, model);
        const std::vector<int> start = OptionsAt(model, c.startHours);
        const int startLeftOut = static_cast<int>(std::count(start.begin(), start.end(), -1));
        const double startCost = cost.Evaluate(start);
        CGeneticSolver evolution(model, cost, m_control, m_sink, 7);
        evolution.Run({start}, 20, 5);
        ASSERT_TRUE(evolution.HasBest());
        const CChromosome& best = evolution.Best();
        EXPECT_EQ(best.m_nLeftOut, 0);
        EXPECT_TRUE(best.m_nLeftOut < startLeftOut || best.m_dCost < startCost) << startCost;
        // The best keeps every rule: written into the plan it breaks none.
        model.WriteStarts(best.m_arrOptions);
        EXPECT_EQ(CPlacementModel::CountHardFaults(m_data), 0);
        EXPECT_EQ(cost.Evaluate(best.m_arrOptions), best.m_dCost);
        EXPECT_EQ(best.m_dCost, 0.0);
    }
}

// From the current placement: the fixed lesson stays, the teacher's idle hours close up by
// moving one lesson, and a lesson whose move would lower no cost stays where it was.
TEST_F(GeneticSolverTest, CurrentPlacementKeepsFixedLessonsAndMovesOnlyToLowerTheCost) {
    m_data.m_nDays = 1;
    AddEntity(1, kEntityClass);
    AddEntity(2, kEntityClass);
    AddEntity(101, kEntityTeacher).m_nAllowedWindows = 0;
    AddEntity(102, kEntityTeacher);
    AddActivity(10, {1, 101}, 3);
    AddActivity(11, {2, 102}, 1);
    AddEntry(10, 0, 7);             // fixed
    AddEntry(10, 0, 8, 60, 2);      // placed, may move
    AddEntry(10, 0, 12, 60, 2);     // placed, may move: the teacher is idle from 9 to 12
    AddEntry(11, 0, 13, 60, 2);     // placed, may move, costs nothing where it is
    const double before = PlanCost();
    ASSERT_GT(before, 0.0);
    RunSolver(m_data, Params(2), m_work, m_control, m_sink);
    std::multiset<int> hours10;
    for (const CTimetableEntry& entry : m_data.m_arrEntries) {
        ASSERT_FALSE(IsUnplacedDate(entry.m_dtStart));
        const int hour = entry.m_dtStart.GetHour();
        if (entry.m_nActivity == 10) hours10.insert(hour);
        if (entry.m_nState == kStateFixed) {
            EXPECT_EQ(hour, 7);
        }
        if (entry.m_nActivity == 11) {
            EXPECT_EQ(hour, 13);
        }
    }
    EXPECT_EQ(hours10, (std::multiset<int>{7, 8, 9}));
    EXPECT_LT(PlanCost(), before);
    EXPECT_EQ(CPlacementModel::CountHardFaults(m_data), 0);
}

// A lesson placed before the run and an open one want the only free hour of their class. A
// start that leaves the placed lesson out would put it back there, onto the other: the best
// keeps the placed lesson and leaves the open one out.
TEST_F(GeneticSolverTest, LessonsPlacedBeforeTheRunAreLeftOutLast) {
    m_data.m_nDays = 1;
    AddEntity(1, kEntityClass);
    AddActivity(10, {1}, 1);
    AddActivity(11, {1}, 1);
    AddActivity(12, {1}, kHours - 1);
    AddEntry(10, 0, 8, 60, 2);  // placed, may move
    AddOpenEntry(11);
    for (int h = kFirstHour; h < kFirstHour + kHours; ++h)
        if (h != 8) AddEntry(12, 0, h);
    Prepare(1);
    CPlacementModel model(m_data);
    ASSERT_EQ(model.VariableCount(), 2);
    CSolverFitness cost(m_data, m_work, model);
    const std::vector<int> placedOut = OptionsAt(model, {-1, 8});
    const std::vector<int> openOut = OptionsAt(model, {8, -1});
    CGeneticSolver evolution(model, cost, m_control, m_sink, 7);
    evolution.KeepPlaced(model.ReadStarts());
    evolution.Run({placedOut, openOut}, 10, 3);
    EXPECT_EQ(evolution.Best().m_arrOptions, openOut);
}

// Two lessons of a class for its one free hour: every individual leaves one out, so none is
// perfect, and fewer differ than the population holds. The run ends by itself once `limit`
// generations in a row brought nothing better, and says so with the limit.
TEST_F(GeneticSolverTest, EndsAfterItsLimitOfGenerationsWithoutImprovement) {
    m_data.m_nDays = 1;
    AddEntity(1, kEntityClass);
    AddActivity(10, {1}, 1);
    AddActivity(11, {1}, 1);
    AddActivity(12, {1}, kHours - 1);
    AddOpenEntry(10);
    AddOpenEntry(11);
    for (int h = kFirstHour; h < kFirstHour + kHours; ++h)
        if (h != 9) AddEntry(12, 0, h);
    Prepare(1);
    CPlacementModel model(m_data);
    ASSERT_EQ(model.VariableCount(), 2);
    CSolverFitness cost(m_data, m_work, model);
    for (int limit : {1, 2, 5}) {
        SCOPED_TRACE(limit);
        CGeneticSolver evolution(model, cost, m_control, m_sink, 7);
        EXPECT_EQ(evolution.Run({{-1, -1}}, 100, limit), limit);
        EXPECT_TRUE(m_control.IsRunning());
        EXPECT_EQ(evolution.Best().m_nLeftOut, 1);
    }
}

// A class's two activities of one group take an hour between them; the one left open placed
// beside the kept one keeps the class within that hour, an hour later it is an hour over, and
// the genetic mode's cost charges it.
TEST_F(GeneticSolverTest, CostChargesGroupHoursBeyondAClassesRequiredTime) {
    m_data.m_nDays = 1;
    AddEntity(1, kEntityClass);
    AddEntity(2, kEntityTeacher);
    AddEntity(3, kEntityTeacher);
    CActivityGroup group;
    group.m_nId = 7;
    group.m_strName = L"Sets";
    m_data.m_arrGroups.push_back(group);
    AddActivity(20, {1, 2}, 1, 7);
    AddActivity(21, {1, 3}, 1, 7);
    AddEntry(20, 0, 8);
    AddOpenEntry(21);
    Prepare(1);
    ASSERT_EQ(m_work.m_arrGroupHourLimits.size(), 1u);
    CPlacementModel model(m_data);
    ASSERT_EQ(model.VariableCount(), 1);
    CSolverFitness cost(m_data, m_work, model);
    const std::vector<int> beside = OptionsAt(model, {8}), later = OptionsAt(model, {9});
    ASSERT_GE(beside[0], 0);
    ASSERT_GE(later[0], 0);
    EXPECT_DOUBLE_EQ(cost.Evaluate(beside), 0.0);
    EXPECT_GT(cost.Evaluate(later), 0.0);
    EXPECT_DOUBLE_EQ(cost.Evaluate(beside), 0.0);
}

// Run from the same seed and start, a larger population's best is at every count of individuals
// costed no worse than a smaller one's, and at the run's end it is no worse either.
TEST_F(GeneticSolverTest, LargerPopulationIsNeverBehindASmallerOne) {
    PlanIdleTeachers();
    CPlacementModel model(m_data);
    CSolverFitness cost(m_data, m_work, model);
    const std::vector<int> start(static_cast<std::size_t>(model.VariableCount()), -1);
    // Per run: (individuals costed, left out, cost) at each new best.
    struct Trace : CRecordingSink {
        const CSolverControl* m_pControl = nullptr;
        const CGeneticSolver* m_pEvolution = nullptr;
        std::vector<std::tuple<long long, long long, double>> m_steps;
        void OnImproved(int, long long) override {
            const CChromosome& best = m_pEvolution->Best();
            m_steps.emplace_back(m_pControl->m_nEvaluations.load(), best.m_nLeftOut, best.m_dCost);
        }
    };
    const auto run = [&](int population) {
        CSolverControl control;
        control.m_bRunning.store(1);
        Trace trace;
        CGeneticSolver evolution(model, cost, control, trace, 5);
        trace.m_pControl = &control;
        trace.m_pEvolution = &evolution;
        evolution.Run({start}, population, 1);
        return trace.m_steps;
    };
    const auto small = run(100);
    ASSERT_GT(small.size(), 2u);
    ASSERT_GT(std::get<2>(small.back()), 0.0);
    for (int population : {250, 1000}) {
        SCOPED_TRACE(population);
        const auto large = run(population);
        // The larger population's best after as many individuals as the smaller one needed for each of its own.
        std::size_t at = 0;
        for (const auto& [evaluations, leftOut, value] : small) {
            while (at + 1 < large.size() && std::get<0>(large[at + 1]) <= evaluations) ++at;
            ASSERT_LE(std::get<0>(large[at]), evaluations);
            EXPECT_LE(std::make_pair(std::get<1>(large[at]), std::get<2>(large[at])), std::make_pair(leftOut, value))
                << "after " << evaluations << " individuals";
        }
        EXPECT_LE(std::make_pair(std::get<1>(large.back()), std::get<2>(large.back())),
                  std::make_pair(std::get<1>(small.back()), std::get<2>(small.back())));
    }
}

// Where the worst individual is also the best (a population of one, or one whose individuals all
// rank alike), an offspring better than it still takes its place.
TEST_F(GeneticSolverTest, AnOffspringBetterThanABestThatIsAlsoTheWorstIsKept) {
    PlanIdleTeachers();
    CPlacementModel model(m_data);
    CSolverFitness cost(m_data, m_work, model);
    CRecordingSink sink;
    CGeneticSolver evolution(model, cost, m_control, sink, 5);
    evolution.Run({std::vector<int>(static_cast<std::size_t>(model.VariableCount()), -1)}, 1, 50);
    EXPECT_GT(sink.m_improvements.size(), 1u);
}

// The classes' own lessons, placed before the run, cost nothing wherever they stand, so an
// individual that moved fewer of them at the same cost is no better a placement. Every
// improvement the run reports leaves fewer lessons out or costs less than the one before, and
// the run ends by itself once `limit` generations brought none.
TEST_F(GeneticSolverTest, EveryImprovementItReportsIsABetterPlacement) {
    PlanIdleTeachers(3);
    CPlacementModel model(m_data);
    CSolverFitness cost(m_data, m_work, model);
    const std::vector<int> placed = model.ReadStarts();
    ASSERT_EQ(std::count_if(placed.begin(), placed.end(), [](int o) { return o >= 0; }), 18);
    CBestTrace trace;
    CGeneticSolver solver(model, cost, m_control, trace, 5);
    trace.m_pSolver = &solver;
    solver.KeepPlaced(placed);
    EXPECT_EQ(solver.Run({placed}, 100, 3), 3);
    ASSERT_GT(trace.m_steps.size(), 1u);
    for (std::size_t i = 1; i < trace.m_steps.size(); ++i)
        EXPECT_LT(trace.m_steps[i], trace.m_steps[i - 1]) << "report " << i;
}

// Teachers who allow two idle hours cost a share of a minute of idle time for the part of them
// they use. A placement that only uses less of an allowance becomes the best, but it is no better a
// placement: every improvement the run reports leaves fewer lessons out or saves a minute of idle
// time at least, so that such shares do not keep the run going.
TEST_F(GeneticSolverTest, ASmallerShareOfAllowedIdleTimeIsNoImprovement) {
    PlanIdleTeachers(0, 2);
    CPlacementModel model(m_data);
    CSolverFitness cost(m_data, m_work, model);
    CBestTrace trace;
    CGeneticSolver solver(model, cost, m_control, trace, 5);
    trace.m_pSolver = &solver;
    EXPECT_EQ(solver.Run({std::vector<int>(static_cast<std::size_t>(model.VariableCount()), -1)}, 100, 5), 5);
    ASSERT_GT(trace.m_steps.size(), 1u);
    for (std::size_t i = 1; i < trace.m_steps.size(); ++i) {
        const auto& [leftOut, value] = trace.m_steps[i];
        const auto& [leftOutBefore, valueBefore] = trace.m_steps[i - 1];
        EXPECT_TRUE(leftOut < leftOutBefore ||
                    (leftOut == leftOutBefore && value <= valueBefore - CSolverFitness::kMinuteCost + 1e-6))
            << "report " << i << ": " << valueBefore << " -> " << value;
    }
}
