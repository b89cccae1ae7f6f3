// The entries a walk has placed at each resource step and their weight, kept through placements
// and removals, against the weights worked out afresh from what is placed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "solver_engine/step_occupants.h"

namespace {

// A placement of a variable at its steps with a weight (a weight of 0: the variable is taken away).
struct Edit {
    int variable;
    long long weight;
    std::vector<std::size_t> steps;
};

TEST(StepOccupantsTest, EachStepWeighsWhatIsPlacedThereAsItWasPlaced) {
    constexpr std::size_t kSteps = 3;
    const Edit edits[] = {
        {0, 1, {0, 1}},
        {1, 3, {1, 2}},
        {0, 0, {}},
        {0, 4, {1}},  // placed again after it was put out, now weighing more
        {2, 2, {1}},
        {1, 0, {}},
        {0, 0, {}},
        {1, 7, {0, 2}},
    };
    CStepOccupants occupants(kSteps, 3);
    std::map<int, Edit> placed;
    for (std::size_t i = 0; i < std::size(edits); ++i) {
        SCOPED_TRACE(i);
        const Edit& edit = edits[i];
        if (edit.weight == 0) {
            for (std::size_t step : placed.at(edit.variable).steps) occupants.Remove(edit.variable, step);
            placed.erase(edit.variable);
        } else {
            for (std::size_t step : edit.steps) occupants.Add(edit.variable, edit.weight, step);
            placed[edit.variable] = edit;
        }
        for (std::size_t step = 0; step < kSteps; ++step) {
            long long weight = 0;
            std::vector<int> there;
            for (const auto& [v, p] : placed) {
                if (std::find(p.steps.begin(), p.steps.end(), step) == p.steps.end()) continue;
                weight += p.weight;
                there.push_back(v);
            }
            std::vector<int> kept = occupants.At(step);
            std::sort(kept.begin(), kept.end());
            EXPECT_EQ(kept, there) << "step " << step;
            EXPECT_EQ(occupants.Weight(step), weight) << "step " << step;
        }
    }
}

}  // namespace
