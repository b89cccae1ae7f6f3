#pragma once
// Completing a partial placement by a walk over complete ones: every entry left out takes the
// option where it clashes least, and then, move by move, an entry of a clashing cell goes to
// another start drawn at random, with its Kempe chain (the entries at the two starts that share a
// resource with it, other than one of the clashing cell's kind, swap starts too) or now and then
// alone. A move that adds no clash is made, one that adds clashes only seldom, until nothing
// clashes. The clashes are counted in cells against the room that what does not move leaves
// there: a resource at a step (its free units), an activity at a step (one start) and an
// activity on a day (its per-day limit). Where every participant is busy in every hour most
// moves change no count, and a walk that draws them is far quicker than one that weighs every
// move it could make, as it walks out of the dead ends that a search which only ever keeps
// fitting placements gets caught in.
//
// Entries of linked activities and those that hold a group's block keep the option they have
// (and stay out when they have none). Only a placement without a clash is returned, so the
// result keeps every rule of the placement model.
#include <functional>
#include <random>
#include <vector>

class CPlacementModel;

// `options`: an option per variable of the model (-1 none) that fits together; the model holds
// nothing placed before and after. Returns every entry that can move placed without a clash, or
// `options` as they came when `steps` moves (or `running`) end first.
std::vector<int> RepairByConflicts(CPlacementModel& model, std::vector<int> options, long long steps,
                                   std::mt19937& random, const std::function<bool()>& running);
