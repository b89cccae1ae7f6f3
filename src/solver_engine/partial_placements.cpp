/*
 * Chooses between the repaired deepest placement, new greedy descents and the result kept from an
 * earlier call, with a count of decided entries that carries over between calls.
 */
#include "solver_engine/partial_placements.h"

#include <algorithm>

int CPartialPlacements::Placed(const std::vector<int>& options) {
    return static_cast<int>(std::count_if(options.begin(), options.end(), [](int o) { return o >= 0; }));
}

std::vector<int> CPartialPlacements::Best(int deepest, int passes, const Steps& steps) {
    if (m_nMadePlaced >= 0 && !steps.m_running() && deepest == m_nMadeDeepest) return m_arrMade;
    std::vector<int> partial = steps.m_repairDeepest();
    int placed = Placed(partial);
    bool spent = false;  // the run's descents were spent before this one's passes
    for (int pass = 0; pass < passes && steps.m_running(); ++pass) {
        // The first descent always passes. With 20000 entries and 50000 allowed, the second brings
        // the count to 40000 and the third is refused, as it would reach 60000.
        spent = m_nDescended > 0 && m_nDescended + m_nEntries > m_nDescentEntries;
        if (spent) break;
        m_nDescended += m_nEntries;
        std::vector<int> greedy = steps.m_descend();
        const int n = Placed(greedy);
        if (n <= placed) continue;
        partial = std::move(greedy);
        placed = n;
    }
    if ((spent || !steps.m_running()) && m_nMadePlaced > placed) return m_arrMade;
    m_arrMade = partial;
    m_nMadePlaced = placed;
    m_nMadeDeepest = deepest;
    return partial;
}
