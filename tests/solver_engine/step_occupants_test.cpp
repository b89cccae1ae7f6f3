// The variables placed at each resource step: a step that takes more than its cell holds and
// gives them back lists exactly what stands there, and its neighbours keep theirs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "solver_engine/step_occupants.h"

namespace {

TEST(StepOccupantsTest, AStepListsWhatStandsThereAsItFillsBeyondItsCellAndEmpties) {
    // (resource, step, variable, added or removed), in turn; two steps fill past their cells,
    // one at a time and both at once, and empty from the middle, the end and the front, back
    // into their cells with another order than they left them.
    struct Move {
        int resource, step, v;
        bool add;
    };
    const std::vector<Move> moves = {
        {1, 2, 10, true}, {1, 2, 11, true}, {1, 2, 12, true}, {1, 3, 20, true}, {1, 2, 13, true},
        {1, 2, 14, true}, {1, 2, 11, false}, {1, 2, 14, false}, {1, 3, 21, true}, {1, 3, 22, true},
        {1, 3, 23, true}, {0, 2, 30, true},  {1, 2, 10, false}, {1, 2, 15, true}, {1, 3, 22, false},
        {1, 2, 12, false}, {1, 2, 13, false}, {1, 3, 24, true}, {1, 3, 25, true}, {1, 2, 15, false},
    };
    CStepOccupants occupants(2, 4);
    std::map<std::pair<int, int>, std::vector<int>> expected;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const Move& m = moves[i];
        auto& there = expected[{m.resource, m.step}];
        if (m.add) {
            occupants.Add(m.resource, m.step, m.v);
            there.push_back(m.v);
        } else {
            occupants.Remove(m.resource, m.step, m.v);
            std::erase(there, m.v);
        }
        std::sort(there.begin(), there.end());
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 4; ++k) {
                const auto at = occupants.At(r, k);
                std::vector<int> listed(at.begin(), at.end());
                std::sort(listed.begin(), listed.end());
                const auto it = expected.find({r, k});
                EXPECT_EQ(listed, it != expected.end() ? it->second : std::vector<int>{})
                    << "after move " << i << ", resource " << r << " step " << k;
            }
    }
}

}  // namespace
