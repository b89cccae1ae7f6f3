#pragma once
// Completing a partial placement by ejection: an entry left out (of two drawn, the one put out
// less often) takes the option that puts out the fewest placed entries, each weighed by how often
// it was put out before, and those join the entries left out; an entry of the same activity that
// can move to a free step makes way first, putting out nothing. This goes on for a number of
// steps, and the placement that places the most is kept; a walk that places no more for an
// eighth of its steps (fewer where that placement leaves many out) goes back to it, forgetting
// who was put out, and the walk ends when eight returns in a row gain nothing. At the end,
// when asked, compound moves place what they can of what the best placement leaves out, in
// rounds over the entries left out while a round places more, up to a few thousand looks at an
// entry left out in all: an entry takes a
// start and the one entry in its way moves on, pushing out at most one in turn, a few entries
// deep; an entry whose link has all its starts takes a new one with the link's entries of one
// start, and what is in their way takes the start they left or goes on as in a chain. Each is
// taken back whole unless everything it moved is placed. A step never breaks a rule of the
// placement model, so every placement it passes through is one the search could have reached.
#include <functional>
#include <random>
#include <vector>

class CPlacementModel;

// `options`: an option per variable of the model (-1 none) that fits together; the model holds
// nothing placed before and after. Stops after `steps` steps at most (sooner when its returns gain
// nothing), once everything is placed, or when `running` says so. `placedMost`, when given,
// hears how many entries the placement kept places: first those it starts with, then each time
// that grows. `compound`: the compound moves follow the walk (they cost more than the many short
// walks of the genetic mode gain by them).
std::vector<int> RepairByEjection(CPlacementModel& model, const std::vector<int>& from, long long steps,
                                  std::mt19937& random, const std::function<bool()>& running,
                                  const std::function<void(int)>& placedMost = {}, bool compound = false);
