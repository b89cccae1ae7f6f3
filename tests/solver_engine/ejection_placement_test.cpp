// The placement an ejection walk works on: going back to its best leaves the model, each link's
// list of starts and who stands at each step as a fresh placement of the best would, whatever
// moved since.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include "solver_engine/ejection_placement.h"
#include "solver_engine/placement_model.h"
#include "placement_repair_fixture.h"

namespace {

class EjectionPlacementTest : public PlacementRepairFixture {
protected:
    // One day; classes 1 and 2 with teachers 101 and 102 in two linked activities of two lessons
    // each (variables 0, 1 and 2, 3), and teacher 103's lesson (variable 4), all free from 07:00
    // (or the hour given) for four hours.
    void PlanTwoLinkedActivities(int first = 7) {
        // The second test plans anew for each case, so entries of an earlier case must not pile up
        // and shift the variable numbers.
        m_data.ResetToNew(FALSE);
        m_data.m_dtStartDate = At(0, 0);
        m_data.m_nDays = 1;
        for (int id : {1, 2}) AddEntity(id, kEntityClass);
        for (int id : {101, 102, 103}) AddEntity(id, kEntityTeacher);
        // The last argument, 7, ties activities 10 and 11 into one link; it has nothing to do with
        // the hour 7. Activity 12 goes without it and stays outside the link.
        AddActivity(10, {1, 101}, 2, 7);
        AddActivity(11, {2, 102}, 2, 7);
        AddActivity(12, {103}, 1);
        // The order of opening gives the variables their numbers, and the tests below rely on it.
        // With first at 7 the starts are 07:00 to 10:00, so a case may name no hour beyond 10.
        for (int activity : {10, 10, 11, 11, 12}) OpenEntry(activity, {first, first + 1, first + 2, first + 3});
    }
    // The start and the hour of each variable, -1 left out.
    std::vector<int> Hours(const CPlacementModel& model, const std::vector<int>& hours) const {
        std::vector<int> options;
        for (std::size_t v = 0; v < hours.size(); ++v)
            options.push_back(hours[v] < 0 ? -1 : OptionAt(model, static_cast<int>(v), hours[v]));
        return options;
    }
    // The order in which entries stand at a step may depend on the moves made before, so two
    // placements are compared there by content alone.
    static std::vector<int> Sorted(std::span<const int> at) {
        std::vector<int> list(at.begin(), at.end());
        std::sort(list.begin(), list.end());
        return list;
    }
};

TEST_F(EjectionPlacementTest, AReturnToTheBestLeavesWhatAFreshPlacementOfItWould) {
    using At = std::function<int(int, int)>;
    // Two linked lessons taken out and placed at the hour.
    const auto move = [](CEjectionPlacement& placement, const At& at, std::initializer_list<int> lessons, int hour) {
        // All the lessons come out before the first goes back, so none is placed while its linked
        // partner still stands at the old start.
        for (int v : lessons) placement.Remove(v);
        for (int v : lessons) placement.Place(v, at(v, hour));
    };
    struct Case {
        const char* name;
        std::function<void(CPlacementModel&, CEjectionPlacement&, const At&)> edit;
    };
    const Case cases[] = {
        {"nothing moved", [](auto&, auto&, auto&) {}},
        {"a link's start left and taken again", [&](auto&, auto& placement, auto& at) { move(placement, at, {0, 2}, 7); }},
        {"a link's entries moved to another start", [&](auto&, auto& placement, auto& at) { move(placement, at, {1, 3}, 9); }},
        {"a link's start left and taken again in the model alone",
         [](auto& model, auto& placement, auto& at) {
             // The model is changed directly here, past the placement's own Remove and Place, so
             // NoteMove tells the placement of each variable before it moves. Both entries end
             // where they began, but the link's list of starts has been changed on the way.
             for (int v : {0, 2}) {
                 placement.NoteMove(v);
                 model.Unplace(v, at(v, 7));
             }
             for (int v : {0, 2}) model.Place(v, at(v, 7));
         }},
        {"the link's starts out of order when a gain became the best",
         [&](auto&, auto& placement, auto& at) {
             // Lessons 0 and 2 leave 07:00 and come back, so the link takes that start up again
             // after 08:00. Placing variable 4 then raises the placed count from four to five, and
             // that state is kept as the best. Taking 4 out again gives the return something to
             // undo.
             move(placement, at, {0, 2}, 7);
             placement.Place(4, at(4, 9));
             placement.KeepAsBest();
             placement.Remove(4);
         }},
        {"a lesson left out placed and a placed one put out",
         [](auto&, auto& placement, auto& at) {
             // The count stays at four, yet the placement differs from the best: the return has to
             // take variable 4 out and put variable 1 back at 08:00.
             placement.Place(4, at(4, 10));
             placement.Remove(1);
         }},
    };
    // One plan serves all the cases, as each builds its own models and moves entries only in
    // those.
    PlanTwoLinkedActivities();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlacementModel model(m_data);
        ASSERT_EQ(model.VariableCount(), 5);
        ASSERT_EQ(model.LinkCount(), 1);
        CEjectionPlacement placement(model);
        // Variables 0 and 2 share 07:00, 1 and 3 share 08:00, and 4 is left out. This start is the
        // best to return to unless a case keeps another.
        placement.Start(Hours(model, {7, 8, 7, 8, -1}));
        c.edit(model, placement, [&](int v, int hour) { return OptionAt(model, v, hour); });
        placement.ReturnToBest();

        // The yardstick is a second model over the same plan that has seen no moves, only a start
        // from the best.
        CPlacementModel freshModel(m_data);
        CEjectionPlacement fresh(freshModel);
        fresh.Start(placement.Best());
        EXPECT_EQ(placement.Options(), placement.Best());
        EXPECT_EQ(placement.Options(), fresh.Options());
        EXPECT_EQ(placement.Placed(), fresh.Placed());
        // Unlike the entries at a step, the link's starts are compared unsorted, so a list with
        // the right starts in another order fails.
        EXPECT_EQ(model.LinkSteps(0), freshModel.LinkSteps(0));
        for (int r = 0; r < model.ResourceCount(); ++r)
            for (int k = 0; k < static_cast<int>(model.StepCount()); ++k) {
                EXPECT_EQ(model.Free(r, k), freshModel.Free(r, k)) << "resource " << r << " step " << k;
                EXPECT_EQ(Sorted(placement.At(r, k)), Sorted(fresh.At(r, k))) << "resource " << r << " step " << k;
            }
        // Every option is asked, also those no entry holds, so a trace left by an undone move
        // shows even where nothing stands now.
        for (int v = 0; v < model.VariableCount(); ++v)
            for (int o = 0; o < static_cast<int>(model.GetVariable(v).m_arrOptions.size()); ++o)
                EXPECT_EQ(model.Fits(v, o), freshModel.Fits(v, o)) << "variable " << v << " option " << o;

        // Cleared, the model holds nothing placed.
        placement.Clear();
        fresh.Clear();
        EXPECT_TRUE(model.LinkSteps(0).empty());
        // The best had variables 0 and 2 at 07:00; were either still counted there, its class and
        // teacher would be busy and their other lesson would not fit.
        for (int v = 0; v < model.VariableCount(); ++v) EXPECT_TRUE(model.Fits(v, OptionAt(model, v, 7))) << "variable " << v;
    }
}

TEST_F(EjectionPlacementTest, PuttingAnEntryBackListsItsLinksStartsAsTakingItOutAndPlacingItAgainWould) {
    // Variable 0 at the link's first start, 7, alone there or with variable 2; variable 4 of no
    // link at 10. The same at midnight, the plan's first step.
    const struct {
        // The hours are listed by variable, v is the entry put back and first is the plan's
        // earliest start. In the first case variable 0 alone holds 07:00, so taking it out drops
        // that start from the link; in the second, variable 2 keeps it in use.
        const char* name;
        std::vector<int> hours;
        int v;
        int first;
    } cases[] = {
        {"the link's only entry at its start", {7, 8, 8, -1, 10}, 0, 7},
        {"one of two entries at its start", {7, 8, 7, -1, 10}, 0, 7},
        {"an entry of no link", {7, 8, 8, -1, 10}, 4, 7},
        {"the link's only entry at the plan's first step", {0, 1, 1, -1, 3}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlanTwoLinkedActivities(c.first);
        CPlacementModel model(m_data);
        CEjectionPlacement placement(model);
        placement.Start(Hours(model, c.hours));
        // Variable 3 is left out in each case, so four of the five are placed.
        ASSERT_EQ(placement.Placed(), 4);
        CPlacementModel movedModel(m_data);
        CEjectionPlacement moved(movedModel);
        // The second placement copies the options before PutBack runs, so both begin alike and
        // differ only in how the entry is put back.
        moved.Start(placement.Options());

        placement.PutBack(c.v);
        // The option is read while the entry is still placed; once it is removed, the list no
        // longer tells where it stood.
        const int option = moved.Options()[static_cast<std::size_t>(c.v)];
        moved.Remove(c.v);
        moved.Place(c.v, option);
        EXPECT_EQ(placement.Options(), moved.Options());
        EXPECT_EQ(model.LinkSteps(0), movedModel.LinkSteps(0));
        for (int r = 0; r < model.ResourceCount(); ++r)
            for (int k = 0; k < static_cast<int>(model.StepCount()); ++k)
                EXPECT_EQ(model.Free(r, k), movedModel.Free(r, k)) << "resource " << r << " step " << k;
    }
}

}  // namespace
