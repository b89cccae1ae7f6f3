// Completing a partial placement by a walk over complete ones: the entries left out are
// placed where they clash least and the clashes are walked away; only a placement without a
// clash comes back, and it keeps the model's rules.
#include <gtest/gtest.h>

#include <random>

#include "solver_engine/conflict_repair.h"
#include "solver_engine/placement_model.h"
#include "support/tight_plan.h"
#include "placement_repair_fixture.h"

using ConflictRepairTest = PlacementRepairFixture;

// A teacher's two lessons: the one left out can start only at 07:00, where the other stands,
// which moves to 08:00. Linked lessons keep the starts they have: then the one left out has
// nowhere to go and stays out, and the rest come back as they were.
TEST_F(ConflictRepairTest, ALessonLeftOutIsPlacedWhereTheOthersMakeRoom) {
    for (bool linked : {false, true}) {
        SCOPED_TRACE(linked);
        PlanASecondLessonOfATeacher(linked);
        CPlacementModel model(m_data);
        ASSERT_EQ(model.VariableCount(), 3);
        std::mt19937 random(1);
        const std::vector<int> start = SecondLessonLeftOut(model);
        const auto result = RepairByConflicts(model, start, 1000, random, [] { return true; });
        if (linked) {
            EXPECT_EQ(result, start);
        } else {
            ExpectFitsTogether(model, result);
            EXPECT_EQ(result, (std::vector<int>{OptionAt(model, 0, 7), OptionAt(model, 1, 8), OptionAt(model, 2, 7)}));
        }
    }
}

// Three lessons of one teacher in two hours (or two lessons of one activity in one hour) never
// stop clashing: the placement comes back as it came, and the model holds nothing placed.
TEST_F(ConflictRepairTest, AClashThatCannotVanishLeavesThePlacementAsItCame) {
    for (bool oneActivity : {false, true}) {
        SCOPED_TRACE(oneActivity);
        m_data.ResetToNew(FALSE);
        m_data.m_dtStartDate = At(0, 0);
        m_data.m_nDays = 1;
        for (int id : {1, 2, 3}) AddEntity(id, kEntityClass);
        AddEntity(101, kEntityTeacher);
        AddEntity(102, kEntityTeacher);
        if (oneActivity) {
            AddActivity(10, {1, 101}, 2);
            OpenEntry(10, {7});
            OpenEntry(10, {7});
        } else {
            for (int c : {1, 2, 3}) {
                AddActivity(9 + c, {c, 101}, 1);
                OpenEntry(9 + c, {7, 8});
            }
        }
        CPlacementModel model(m_data);
        std::mt19937 random(1);
        std::vector<int> start(static_cast<std::size_t>(model.VariableCount()), -1);
        start[0] = 0;
        if (!oneActivity) start[1] = OptionAt(model, 1, 8);
        EXPECT_EQ(RepairByConflicts(model, start, 500, random, [] { return true; }), start);
        for (int v = 0; v < model.VariableCount(); ++v) EXPECT_TRUE(model.Fits(v, 0)) << "variable " << v;
    }
}

// Fully booked weeks: six classes, six teachers and six rooms, each busy in every one of 30
// hours; every lesson may start at any hour and starts nowhere yet. Nearly every move there
// changes no count of clashes, and a walk that takes such moves, with the chains that keep the
// other kinds of participant free, places them all without a clash well within the moves given.
TEST_F(ConflictRepairTest, FullyBookedWeeksArePlacedFromNothing) {
    for (const auto& [meetings, seed] : {std::pair(1, 1u), std::pair(1, 4u), std::pair(3, 1u), std::pair(3, 3u)}) {
        SCOPED_TRACE(testing::Message() << meetings << " meetings, seed " << seed);
        GenerateTightPlan(m_data, 6, 5, 6, meetings, seed);
        m_data.m_dtStartDate = At(0, 0);
        for (CTimetableEntry& entry : m_data.m_arrEntries)
            for (int day = 0; day < 5; ++day)
                for (int hour = 7; hour < 13; ++hour) entry.m_arrSlots.push_back({At(day, hour), 0.0});
        CPlacementModel model(m_data);
        ASSERT_EQ(model.VariableCount(), 180);
        std::mt19937 random(seed);
        const std::vector<int> start(180, -1);
        ExpectFitsTogether(model, RepairByConflicts(model, start, 60000, random, [] { return true; }));
    }
}
