#include "solver_engine/exhaustive_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "solver_engine/solver_run.h"
#include "solver_engine/solver_work.h"
#include "placement_repair_fixture.h"
#include "solver_fixture.h"
#include "support/tight_plan.h"

namespace {

// What a case does with the search after it is built: each step changes the entries' decisions,
// options left or failures in its own way before the next choice.
enum class Step {
    Search,          // places, takes back, strikes, refutes, counts dead ends; restarts on plans it cannot complete
    ShortSearch,     // the search cut off after a few nodes, as before the walk over complete placements
    Greedy,          // a descent without going back, then its take-back
    StoppedGreedy,   // a descent that a stop request ends half way, then its take-back
    KeepComplete,    // the best placement kept again, as one found otherwise
};

struct OrderCase {
    const char* name;
    int meetings;
    unsigned seed;
    int extraLessons;  // open lessons beyond the full week: then no placement is complete
    std::vector<Step> steps;
    bool restarts;  // the search must have restarted
};

const OrderCase kOrder[] = {
    {"complete placements", 1, 1, 0, {Step::Search, Step::KeepComplete, Step::Greedy}, false},
    {"dead ends and restarts", 3, 3, 0, {Step::Search, Step::Greedy}, true},
    {"descents after restarts", 3, 3, 0, {Step::Search, Step::Greedy, Step::StoppedGreedy, Step::ShortSearch}, true},
    {"descents first", 3, 1, 0, {Step::StoppedGreedy, Step::Greedy, Step::ShortSearch, Step::Greedy}, false},
    {"more lessons than hours", 3, 2, 2, {Step::Search, Step::Greedy, Step::Search}, false},
};

}  // namespace

class ExhaustiveSearchTest : public SolverFixture {};

// The entry the search decides on next comes from an order kept across its changes: at every
// choice of the search and of the descents it equals a look at every open entry, after each kind
// of change that reaches the order, on fully booked plans (interchangeable lessons of one
// activity, many dead ends) with and without a complete placement.
TEST_F(ExhaustiveSearchTest, NextEntryEqualsALookAtEveryOpenEntry) {
    for (const OrderCase& c : kOrder) {
        SCOPED_TRACE(c.name);
        m_data.ResetToNew(FALSE);
        GenerateTightPlan(m_data, 4, 5, 6, c.meetings, c.seed);
        for (int i = 0; i < c.extraLessons; ++i) AddOpenEntry(m_data.m_arrEntries[static_cast<std::size_t>(i)].m_nActivity);
        CSolverParams params;
        params.m_nMode = 0;
        params.m_nDuration = 2;
        params.m_arrSeedKey = {0x123, 0x234, 0x345, 0x456};
        CSolverWork work;
        CSolverControl control;
        CRecordingSink sink;
        control.m_bRunning.store(1);
        ASSERT_TRUE(PrepareSolverRun(m_data, params, work, control, sink));
        CExhaustiveSearch search(m_data, work, control, sink, params.m_nDuration);
        ASSERT_FALSE(search.Stopped());
        int choices = 0, differ = 0;
        search.m_onChoice = [&](int chosen) {
            ++choices;
            const int scanned = search.ChoiceByScan();
            const bool fresh = search.OrderIsFresh();
            if ((chosen != scanned || !fresh) && ++differ <= 3)
                ADD_FAILURE() << "choice " << choices << ": " << chosen << " for " << scanned << (fresh ? "" : ", order out of date");
        };
        std::vector<int> greedy;
        for (Step step : c.steps) {
            switch (step) {
            case Step::Search:
                search.SolverBranchAndBound();
                break;
            case Step::ShortSearch:
                search.SolverBranchAndBound(300);
                break;
            case Step::Greedy:
                greedy = search.GreedyPlacement();
                break;
            case Step::StoppedGreedy: {
                static int checks;
                checks = 0;
                CSolverControl::s_onCheck = [](SolverStage, CSolverControl& asked) {
                    if (++checks == 40) asked.m_bRunning.store(0);
                };
                greedy = search.GreedyPlacement(SolverStage::Partial);
                CSolverControl::s_onCheck = nullptr;
                EXPECT_EQ(control.m_bRunning.load(), 0);
                control.m_bRunning.store(1);
                break;
            }
            case Step::KeepComplete:
                search.KeepComplete(search.m_arrBest);
                break;
            }
            EXPECT_TRUE(search.OrderIsFresh());
            // The deepest placement, copied as the search leaves it, holds as many as it reached.
            EXPECT_EQ(std::count_if(search.m_arrDeepest.begin(), search.m_arrDeepest.end(), [](int o) { return o >= 0; }),
                      search.m_nDeepest);
        }
        EXPECT_GT(choices, 100);
        EXPECT_EQ(differ, 0);
        if (c.restarts) EXPECT_GT(search.m_nRestarts, 0);
    }
}

class ExhaustiveSearchOptionOrderTest : public PlacementRepairFixture {};

// A group of two linked activities: a full one of two lessons, the first of which can start only
// at 08:00, and one of a single lesson that may start at 07:00 or, weighing more, at 08:00. Decided
// after the first, that lesson joins the group at 08:00 rather than open a start of its own, the
// group being the plan's first or its second.
TEST_F(ExhaustiveSearchOptionOrderTest, ALinkedLessonJoinsAStartOfItsGroupBeforeOneThatWeighsLess) {
    for (bool groupBefore : {false, true}) {
        SCOPED_TRACE(groupBefore ? "the second group" : "the first group");
        m_data.ResetToNew(FALSE);
        m_data.m_dtStartDate = At(0, 0);
        m_data.m_nDays = 1;
        for (int id : {1, 2, 3, 4}) AddEntity(id, kEntityClass);
        for (int id : {101, 102, 103, 104}) AddEntity(id, kEntityTeacher);
        if (groupBefore) {
            AddActivity(30, {3, 103}, 1, 5);
            AddActivity(31, {4, 104}, 1, 5);
            AddEntry(30, 0, 12);
            AddEntry(31, 0, 12);
        }
        AddActivity(10, {1, 101}, 2, 7);
        AddActivity(11, {2, 102}, 1, 7);
        OpenEntry(10, {8});
        OpenEntry(10, {6, 7, 9, 10});
        CTimetableEntry& single = OpenEntry(11, {7, 8});
        single.m_arrSlots[1].m_dScore = 1.0;
        CSolverWork work;
        CSolverControl control;
        CRecordingSink sink;
        control.m_bRunning.store(1);
        CExhaustiveSearch search(m_data, work, control, sink, 1);
        ASSERT_FALSE(search.Stopped());
        const CPlacementModel& model = search.Model();
        ASSERT_EQ(model.VariableCount(), 3);
        ASSERT_EQ(model.LinkCount(), groupBefore ? 2 : 1);
        const std::vector<int> placed = search.GreedyPlacement();
        EXPECT_EQ(placed[0], OptionAt(model, 0, 8));
        EXPECT_EQ(placed[2], OptionAt(model, 2, 8));
        EXPECT_GE(placed[1], 0);
    }
}
