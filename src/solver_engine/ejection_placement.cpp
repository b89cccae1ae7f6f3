/*
 * Place and Remove carry each change to the model, the option and start tables and the occupant
 * lists together, so these agree between calls. Both note the variable and its link as moved.
 * KeepAsBest and ReturnToBest then go over the noted variables instead of all of them, which holds
 * only while every change passes through here or is announced by NoteMove.
 */
#include "solver_engine/ejection_placement.h"

#include <algorithm>

#include "solver_engine/placement_model.h"

namespace {

// Visits each resource step the variable's option holds.
template <typename Visit>
void ForSteps(const CPlacementModel& model, int steps, int v, int option, Visit&& visit) {
    const auto& variable = model.GetVariable(v);
    const int start = variable.m_arrOptions[static_cast<std::size_t>(option)].m_nStep;
    // Steps outside the plan are skipped: a start of -1 with 3 steps visits 0 and 1 only.
    for (const auto& use : variable.m_arrUses)
        for (int k = std::max(start, 0); k < start + use.m_nSteps && k < steps; ++k) visit(use.m_nResource, k);
}

}  // namespace

CEjectionPlacement::CEjectionPlacement(CPlacementModel& model)
    : m_model(model),
      m_nSteps(static_cast<int>(model.StepCount())),
      m_arrOptions(static_cast<std::size_t>(model.VariableCount()), -1),
      m_arrStarts(m_arrOptions),
      m_occupants(model.ResourceCount(), m_nSteps),
      m_arrBest(m_arrOptions),
      m_arrHasMoved(m_arrOptions.size(), 0),
      m_arrLinkMoved(static_cast<std::size_t>(model.LinkCount()), 0) {}

void CEjectionPlacement::Start(const std::vector<int>& from) {
    for (int v = 0; v < static_cast<int>(m_arrOptions.size()) && v < static_cast<int>(from.size()); ++v) {
        const int o = from[static_cast<std::size_t>(v)];
        if (o >= 0 && m_model.Fits(v, o)) Place(v, o);
    }
    KeepAsBest();
}

// The flags keep each variable and link in its list once, however often it moves.
void CEjectionPlacement::NoteMove(int v) {
    if (!m_arrHasMoved[static_cast<std::size_t>(v)]) {
        m_arrHasMoved[static_cast<std::size_t>(v)] = 1;
        m_arrMoved.push_back(v);
    }
    const int link = m_model.GetVariable(v).m_nLink;
    if (link >= 0 && !m_arrLinkMoved[static_cast<std::size_t>(link)]) {
        m_arrLinkMoved[static_cast<std::size_t>(link)] = 1;
        m_arrLinksMoved.push_back(link);
    }
}

void CEjectionPlacement::PutBack(int v) {
    NoteMove(v);
    const int link = m_model.GetVariable(v).m_nLink;
    const int start = StartOf(v);
    if (link >= 0 && start >= 0 && start < m_nSteps && m_model.LinkLoad(link, start) == 1)
        m_model.ListLinkStepLast(link, start);
}

// Does not check that the option fits or that the variable is out; the caller sees to both.
void CEjectionPlacement::Place(int v, int option) {
    NoteMove(v);
    m_model.Place(v, option);
    m_arrOptions[static_cast<std::size_t>(v)] = option;
    m_arrStarts[static_cast<std::size_t>(v)] = m_model.GetVariable(v).m_arrOptions[static_cast<std::size_t>(option)].m_nStep;
    ForSteps(m_model, m_nSteps, v, option, [&](int resource, int k) { m_occupants.Add(resource, k, v); });
    ++m_nPlaced;
}

// The variable must be placed, as its option is used as an index. The option is read first because
// the model and the occupant lists need it before it is reset.
void CEjectionPlacement::Remove(int v) {
    const int option = m_arrOptions[static_cast<std::size_t>(v)];
    NoteMove(v);
    m_model.Unplace(v, option);
    ForSteps(m_model, m_nSteps, v, option, [&](int resource, int k) { m_occupants.Remove(resource, k, v); });
    m_arrOptions[static_cast<std::size_t>(v)] = -1;
    m_arrStarts[static_cast<std::size_t>(v)] = -1;
    --m_nPlaced;
}

// The link marks stay: after KeepAsBest a link's starts may still be listed in another order than
// a fresh placement would give, so the next return must relist them.
void CEjectionPlacement::ForgetMoves() {
    for (int v : m_arrMoved) m_arrHasMoved[static_cast<std::size_t>(v)] = 0;
    m_arrMoved.clear();
}

void CEjectionPlacement::KeepAsBest() {
    // What has not moved since is the best already.
    for (int v : m_arrMoved) m_arrBest[static_cast<std::size_t>(v)] = m_arrOptions[static_cast<std::size_t>(v)];
    ForgetMoves();
}

void CEjectionPlacement::ReturnToBest() {
    // Out first, so that what comes back fits.
    for (int v : m_arrMoved) {
        const int o = m_arrOptions[static_cast<std::size_t>(v)];
        if (o >= 0 && o != m_arrBest[static_cast<std::size_t>(v)]) Remove(v);
    }
    // Place and Remove note moves while this list is walked, but its variables are all flagged
    // already, so it does not grow; the flags may be cleared only afterwards. A variable with best
    // 4 and now at 7 went out above and returns at 4; one with best -1 stays out.
    for (int v : m_arrMoved) {
        const int o = m_arrBest[static_cast<std::size_t>(v)];
        if (o >= 0 && m_arrOptions[static_cast<std::size_t>(v)] < 0) Place(v, o);
    }
    ForgetMoves();
    // The link's starts listed again in the order its entries take them.
    for (int link : m_arrLinksMoved) {
        m_model.RelistLinkSteps(link, m_arrStarts);
        m_arrLinkMoved[static_cast<std::size_t>(link)] = 0;
    }
    m_arrLinksMoved.clear();
}

// The best placement is left as it was and can still be read afterwards.
void CEjectionPlacement::Clear() {
    for (int v = 0; v < static_cast<int>(m_arrOptions.size()); ++v)
        if (m_arrOptions[static_cast<std::size_t>(v)] >= 0) Remove(v);
}
