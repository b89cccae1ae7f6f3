#include "solver_engine/ejection_placement.h"

#include <algorithm>

#include "solver_engine/placement_model.h"

namespace {

// Visits each resource step the variable's option holds.
template <typename Visit>
void ForSteps(const CPlacementModel& model, int steps, int v, int option, Visit&& visit) {
    const auto& variable = model.GetVariable(v);
    const int start = variable.m_arrOptions[static_cast<std::size_t>(option)].m_nStep;
    for (const auto& use : variable.m_arrUses)
        for (int k = std::max(start, 0); k < start + use.m_nSteps && k < steps; ++k) visit(use.m_nResource, k);
}

}  // namespace

CEjectionPlacement::CEjectionPlacement(CPlacementModel& model)
    : m_model(model),
      m_nSteps(static_cast<int>(model.StepCount())),
      m_arrOptions(static_cast<std::size_t>(model.VariableCount()), -1),
      m_arrOccupants(static_cast<std::size_t>(model.ResourceCount()) * model.StepCount()),
      m_arrBest(m_arrOptions),
      m_arrHasMoved(m_arrOptions.size(), 0),
      m_arrLinkMoved(static_cast<std::size_t>(model.LinkCount()), 0) {}

std::vector<int>& CEjectionPlacement::Cell(int resource, int step) {
    return m_arrOccupants[static_cast<std::size_t>(resource) * static_cast<std::size_t>(m_nSteps) + static_cast<std::size_t>(step)];
}

const std::vector<int>& CEjectionPlacement::At(int resource, int step) const {
    return m_arrOccupants[static_cast<std::size_t>(resource) * static_cast<std::size_t>(m_nSteps) + static_cast<std::size_t>(step)];
}

void CEjectionPlacement::Start(const std::vector<int>& from) {
    for (int v = 0; v < static_cast<int>(m_arrOptions.size()) && v < static_cast<int>(from.size()); ++v) {
        const int o = from[static_cast<std::size_t>(v)];
        if (o >= 0 && m_model.Fits(v, o)) Place(v, o);
    }
    KeepAsBest();
}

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

void CEjectionPlacement::Place(int v, int option) {
    NoteMove(v);
    m_model.Place(v, option);
    m_arrOptions[static_cast<std::size_t>(v)] = option;
    ForSteps(m_model, m_nSteps, v, option, [&](int resource, int k) { Cell(resource, k).push_back(v); });
    ++m_nPlaced;
}

void CEjectionPlacement::Remove(int v) {
    const int option = m_arrOptions[static_cast<std::size_t>(v)];
    NoteMove(v);
    m_model.Unplace(v, option);
    ForSteps(m_model, m_nSteps, v, option, [&](int resource, int k) { std::erase(Cell(resource, k), v); });
    m_arrOptions[static_cast<std::size_t>(v)] = -1;
    --m_nPlaced;
}

void CEjectionPlacement::ForgetMoves() {
    for (int v : m_arrMoved) m_arrHasMoved[static_cast<std::size_t>(v)] = 0;
    m_arrMoved.clear();
}

void CEjectionPlacement::KeepAsBest() {
    m_arrBest = m_arrOptions;
    ForgetMoves();
}

void CEjectionPlacement::ReturnToBest() {
    // Out first, so that what comes back fits.
    for (int v : m_arrMoved) {
        const int o = m_arrOptions[static_cast<std::size_t>(v)];
        if (o >= 0 && o != m_arrBest[static_cast<std::size_t>(v)]) Remove(v);
    }
    for (int v : m_arrMoved) {
        const int o = m_arrBest[static_cast<std::size_t>(v)];
        if (o >= 0 && m_arrOptions[static_cast<std::size_t>(v)] < 0) Place(v, o);
    }
    ForgetMoves();
    // The link's starts listed again in the order its entries take them.
    for (int link : m_arrLinksMoved) {
        const auto& members = m_model.GetLink(link).m_arrVariables;
        for (int w : members)
            if (m_arrOptions[static_cast<std::size_t>(w)] >= 0) m_model.Unplace(w, m_arrOptions[static_cast<std::size_t>(w)]);
        for (int w : members)
            if (m_arrOptions[static_cast<std::size_t>(w)] >= 0) m_model.Place(w, m_arrOptions[static_cast<std::size_t>(w)]);
        m_arrLinkMoved[static_cast<std::size_t>(link)] = 0;
    }
    m_arrLinksMoved.clear();
}

void CEjectionPlacement::Clear() {
    for (int v = 0; v < static_cast<int>(m_arrOptions.size()); ++v)
        if (m_arrOptions[static_cast<std::size_t>(v)] >= 0) Remove(v);
}
