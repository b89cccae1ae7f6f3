// Which partial placement a run without a complete one goes on from, over the calls of one run:
// the repaired deepest placement or a better descent, the descents' budget, a stop.
#include "solver_engine/partial_placements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kEntries = 10;

// One call of a run: the search's depth, what the repair of its deepest placement and each
// descent place, whether a stop came before it (or after how many of its descents), and what the
// call gives: the placement made by its own repair ("repair"), its k-th descent ("descent k") or
// an earlier call ("call n ...").
struct Call {
    int deepest;
    int repaired;
    std::vector<int> descents;
    int stopAfter;  // -1: running throughout; 0: stopped before the call
    const char* given;
    int placed;
    int descended;  // the descents the call made
};

struct Case {
    const char* name;
    long long budget;  // the entries the run's descents may decide
    int passes;
    std::vector<Call> calls;
};

const Case kCases[] = {
    {"the one that places the most", 1000, 3, {{3, 4, {5, 7, 6}, -1, "call 1 descent 2", 7, 3}}},
    {"a descent that places no more than the repair is not taken", 1000, 2, {{3, 5, {5, 4}, -1, "call 1 repair", 5, 2}}},
    {"a later call with every descent is taken, though it places fewer",
     1000,
     3,
     {{3, 4, {5, 7, 6}, -1, "call 1 descent 2", 7, 3}, {5, 3, {4, 4, 4}, -1, "call 2 descent 1", 4, 3}}},
    {"once the descents are spent, the earlier placement stays when it places more",
     15,
     3,
     {{3, 4, {7}, -1, "call 1 descent 1", 7, 1}, {5, 5, {}, -1, "call 1 descent 1", 7, 0}}},
    {"once the descents are spent, a later repair that places more is taken",
     15,
     3,
     {{3, 4, {7}, -1, "call 1 descent 1", 7, 1}, {5, 8, {}, -1, "call 2 repair", 8, 0}}},
    {"once the descents are spent, a later repair that places as many is taken",
     15,
     3,
     {{3, 4, {7}, -1, "call 1 descent 1", 7, 1}, {5, 7, {}, -1, "call 2 repair", 7, 0}}},
    {"a running call from the same deepest placement descends anew",
     1000,
     3,
     {{3, 4, {5, 7, 6}, -1, "call 1 descent 2", 7, 3}, {3, 4, {8, 5, 5}, -1, "call 2 descent 1", 8, 3}}},
    {"one descent even when one is over the budget", 5, 3, {{3, 4, {6}, -1, "call 1 descent 1", 6, 1}}},
    {"a stop in the search fills the deepest placement in, without descents",
     1000,
     3,
     {{3, 4, {}, 0, "call 1 repair", 4, 0}}},
    {"after a stop the same deepest placement is not made again",
     1000,
     3,
     {{3, 4, {5, 7, 6}, -1, "call 1 descent 2", 7, 3}, {3, -1, {}, 0, "call 1 descent 2", 7, 0}}},
    {"after a stop a deeper search's placement is taken when it places more",
     1000,
     3,
     {{3, 4, {5, 7, 6}, -1, "call 1 descent 2", 7, 3}, {6, 8, {}, 0, "call 2 repair", 8, 0}}},
    {"after a stop the earlier placement stays when it places more",
     1000,
     3,
     {{3, 4, {5, 7, 6}, -1, "call 1 descent 2", 7, 3}, {6, 5, {}, 0, "call 1 descent 2", 7, 0}}},
    {"a stop during the descents keeps the earlier placement when it places more",
     1000,
     3,
     {{3, 4, {5, 7, 6}, -1, "call 1 descent 2", 7, 3}, {6, 5, {6, 9}, 1, "call 1 descent 2", 7, 1}}},
    {"a stop during the descents keeps the call's best when it places more",
     1000,
     3,
     {{3, 4, {5, 6, 5}, -1, "call 1 descent 2", 6, 3}, {6, 5, {8, 9}, 1, "call 2 descent 1", 8, 1}}},
};

// A placement of the entries whose first `placed` entries hold the option `source` names.
std::vector<int> Placement(int placed, int source) {
    std::vector<int> options(kEntries, -1);
    for (int v = 0; v < placed; ++v) options[static_cast<std::size_t>(v)] = source;
    return options;
}

TEST(PartialPlacementsTest, EachCallGivesTheOneThatPlacesTheMostAsTheRunStands) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CPartialPlacements partials(kEntries, c.budget);
        // Sources: 100 n for call n's repair, 100 n + k for its k-th descent.
        const auto nameOf = [](int source) {
            const int call = source / 100, step = source % 100;
            return "call " + std::to_string(call) + (step == 0 ? " repair" : " descent " + std::to_string(step));
        };
        for (std::size_t n = 0; n < c.calls.size(); ++n) {
            const Call& call = c.calls[n];
            const int base = 100 * static_cast<int>(n + 1);
            int descended = 0;
            bool repaired = false;
            const CPartialPlacements::Steps steps{
                [&] {
                    repaired = true;
                    return Placement(call.repaired, base);
                },
                [&] {
                    const std::size_t k = static_cast<std::size_t>(descended++);
                    return Placement(k < call.descents.size() ? call.descents[k] : 0, base + descended);
                },
                [&] { return call.stopAfter < 0 || descended < call.stopAfter; }};
            const std::vector<int> given = partials.Best(call.deepest, c.passes, steps);
            SCOPED_TRACE("call " + std::to_string(n + 1));
            EXPECT_EQ(CPartialPlacements::Placed(given), call.placed);
            EXPECT_EQ(nameOf(given.front()), call.given);
            EXPECT_EQ(descended, call.descended);
            EXPECT_EQ(repaired, call.repaired >= 0) << "the deepest placement was repaired";
        }
    }
}

}  // namespace
