// The genetic mode's cost taken term by term as entries move must stay the cost of the whole
// placement: after any run of moves, kept or taken back, it equals a fresh evaluation and moves
// as the plan's own cost terms do.
#include "solver_engine/solver_fitness.h"

#include <gtest/gtest.h>

#include <random>

#include "model/activity_group.h"
#include "solver_engine/placement_model.h"
#include "solver_engine/solver_costs.h"
#include "solver_engine/solver_run.h"
#include "solver_engine/solver_work.h"
#include "solver_fixture.h"

class SolverFitnessTest : public SolverFixture {
protected:
    // The cost terms of the whole plan at the entries' current starts.
    double PlanCost() {
        RefreshEntityItems(m_data);
        return CostEntityHours(m_data, 100.0) + CostGroupHoursOverLimit(m_data, m_work, 500.0);
    }

    CSolverWork m_work;
    CSolverControl m_control;
    CRecordingSink m_sink;
};

TEST_F(SolverFitnessTest, MovesKeepTheCostOfTheWholePlacement) {
    PlantTimetable(3, 2, 14);
    // Teachers without idle hours, and a class's two sets of one group sharing its group time.
    for (CEntity& entity : m_data.m_arrEntities)
        if (entity.m_nType == kEntityTeacher) entity.m_nAllowedWindows = 0;
    CActivityGroup group;
    group.m_nId = 7;
    group.m_strName = L"Sets";
    m_data.m_arrGroups.push_back(group);
    AddEntity(201, kEntityTeacher);
    AddEntity(202, kEntityTeacher);
    AddActivity(30, {2, 201}, 2, 7);
    AddActivity(31, {2, 202}, 2, 7);
    for (int activity : {30, 31}) {
        AddEntry(activity, 0, 15, 60, 2);
        AddEntry(activity, 1, 15, 60, 2);
    }
    CSolverParams params;
    params.m_nMode = 1;
    m_control.m_bRunning.store(1);
    PrepareSolverRun(m_data, params, m_work, m_control, m_sink);
    ASSERT_FALSE(m_work.m_arrGroupHourLimits.empty());
    CPlacementModel model(m_data);
    ASSERT_GT(model.VariableCount(), 14);
    CSolverFitness cost(m_data, m_work, model);

    // Any option of each entry, or none: the cost does not ask whether they fit together.
    std::mt19937 random(5);
    const auto draw = [&](int v) {
        const int count = static_cast<int>(model.GetVariable(v).m_arrOptions.size());
        return static_cast<int>(random() % static_cast<unsigned>(count + 1)) - 1;
    };
    std::vector<int> options(static_cast<std::size_t>(model.VariableCount()));
    for (int v = 0; v < model.VariableCount(); ++v) options[static_cast<std::size_t>(v)] = draw(v);
    const double first = cost.Evaluate(options);
    const double firstPlan = PlanCost();
    int costly = 0;
    for (int step = 0; step < 300; ++step) {
        // One entry, or two at once, to a drawn option; half the moves are taken back.
        std::vector<int> moved{static_cast<int>(random() % static_cast<unsigned>(model.VariableCount()))};
        if (random() % 2 == 0) {
            const int w = static_cast<int>(random() % static_cast<unsigned>(model.VariableCount()));
            if (w != moved[0]) moved.push_back(w);
        }
        std::vector<int> to;
        for (int v : moved) to.push_back(draw(v));
        for (std::size_t i = 0; i < moved.size(); ++i) cost.SetStart(moved[i], to[i]);
        costly += cost.Recost(moved) != 0.0;
        for (std::size_t i = 0; i < moved.size(); ++i) {
            if (step % 2 == 0)
                cost.SetStart(moved[i], options[static_cast<std::size_t>(moved[i])]);
            else
                options[static_cast<std::size_t>(moved[i])] = to[i];
        }
        if (step % 2 == 0) cost.Undo();
        if (step % 30 != 29) continue;
        SCOPED_TRACE(step);
        const double total = cost.Total();
        EXPECT_NEAR(total - first, PlanCost() - firstPlan, 1e-6);
        CSolverFitness fresh(m_data, m_work, model);
        EXPECT_NEAR(fresh.Evaluate(options), total, 1e-6);
        // Another placement costed in between, its entries written by another cost as well: each
        // evaluation takes anew what moved since this cost last looked, and only that.
        std::vector<int> other(options.size());
        for (int v = 0; v < model.VariableCount(); ++v) other[static_cast<std::size_t>(v)] = draw(v);
        const double otherCost = CSolverFitness(m_data, m_work, model).Evaluate(other);
        EXPECT_NEAR(cost.Evaluate(other), otherCost, 1e-6);
        fresh.Evaluate(options);
        EXPECT_NEAR(cost.Evaluate(options), total, 1e-6);
    }
    EXPECT_GT(costly, 0);
}
