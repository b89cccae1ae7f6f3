#pragma once
// The partial placements of a run that finds no complete one: the deepest placement the search
// reached or the best of a few greedy descents (after restarts each draws its option order anew),
// each with whatever still fits added; the one that places the most entries. The descents of a
// run decide some tens of thousands of entries in all (at least one descent is made): a school's
// plan has them all each time, the largest plans one, as each takes seconds there. A stop leaves
// the entries not reached out of the repair or the descent under way, which counts only if it
// still places more than what came before it. A stop that came before (in the search) still has
// the deepest placement filled in, one pass over the entries, without descents. A partial
// placement made earlier in the run stays the result when it places more than one made with fewer
// descents (after a stop, or with the run's descents spent); after a stop it is not made again
// from the same deepest placement.
#include <functional>
#include <vector>

class CPartialPlacements {
public:
    // The run's steps that make a placement (an option per entry, -1 for one left out); the two
    // that make one ask the running flag as they go.
    struct Steps {
        std::function<std::vector<int>()> m_repairDeepest;  // the deepest placement, what fits added
        std::function<std::vector<int>()> m_descend;        // a greedy descent, what fits added
        std::function<bool()> m_running;
    };

    // entries: the run's entries; descentEntries: the entries its descents decide in all.
    CPartialPlacements(int entries, long long descentEntries)
        : m_nEntries(entries), m_nDescentEntries(descentEntries) {}

    // The partial placement from the search's deepest placement as it stands now (deepest: how
    // many entries it places) and up to `passes` descents.
    std::vector<int> Best(int deepest, int passes, const Steps& steps);

    // The entries a placement places.
    static int Placed(const std::vector<int>& options);

private:
    int m_nEntries;
    long long m_nDescentEntries;
    std::vector<int> m_arrMade;
    int m_nMadePlaced = -1;
    int m_nMadeDeepest = -1;
    long long m_nDescended = 0;  // the entries the run's descents have decided
};
