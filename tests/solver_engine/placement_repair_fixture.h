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
