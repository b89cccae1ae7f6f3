#pragma once
// A day of hours for the tests of the stages that complete a partial placement: open entries
// with their hours of the first day, the option of an entry at an hour, and a check that a
// placement keeps the model's rules.
#include <gtest/gtest.h>

#include <vector>

#include "solver_engine/placement_model.h"
#include "solver_fixture.h"

class PlacementRepairFixture : public SolverFixture {
protected:
    // An open entry that may start at the given hours of the first day.
    CTimetableEntry& OpenEntry(int activity, std::vector<int> hours) {
        CTimetableEntry& entry = AddOpenEntry(activity);
        for (int h : hours) entry.m_arrSlots.push_back({At(0, h), 0.0});
        return entry;
    }
    int OptionAt(const CPlacementModel& model, int v, int hour) const {
        for (std::size_t o = 0; o < model.GetVariable(v).m_arrOptions.size(); ++o)
            if (CompareTimesApprox(model.GetVariable(v).m_arrOptions[o].m_dtStart, At(0, hour)) == 0)
                return static_cast<int>(o);
        return -1;
    }
    // One day; classes 1 and 2 with teachers 101 and 102 (activities 10 and 11, linked when
    // asked) may start at 07:00 or 08:00, and a second lesson of teacher 102 (activity 12) only
    // at 07:00.
    void PlanASecondLessonOfATeacher(bool linked) {
        m_data.ResetToNew(FALSE);
        m_data.m_dtStartDate = At(0, 0);
        m_data.m_nDays = 1;
        for (int id : {1, 2}) AddEntity(id, kEntityClass);
        for (int id : {101, 102}) AddEntity(id, kEntityTeacher);
        AddActivity(10, {1, 101}, 1, linked ? 7 : 0);
        AddActivity(11, {2, 102}, 1, linked ? 7 : 0);
        AddActivity(12, {102}, 1);
        OpenEntry(10, {7, 8});
        OpenEntry(11, {7, 8});
        OpenEntry(12, {7});
    }
    // The placement of that plan to complete: 10 and 11 at 07:00, 12 left out.
    std::vector<int> SecondLessonLeftOut(const CPlacementModel& model) const {
        return {OptionAt(model, 0, 7), OptionAt(model, 1, 7), -1};
    }
    // Places the options one by one, each of which must fit, and takes them back.
    static void ExpectFitsTogether(CPlacementModel& model, const std::vector<int>& options) {
        for (int v = 0; v < model.VariableCount(); ++v) {
            ASSERT_GE(options[static_cast<std::size_t>(v)], 0) << "variable " << v;
            EXPECT_TRUE(model.Fits(v, options[static_cast<std::size_t>(v)])) << "variable " << v;
            model.Place(v, options[static_cast<std::size_t>(v)]);
        }
        for (int v = 0; v < model.VariableCount(); ++v) model.Unplace(v, options[static_cast<std::size_t>(v)]);
    }
};
