#include "solver_engine/step_occupants.h"

#include <algorithm>

void CStepOccupants::Add(int v, long long weight, std::size_t step) {
    m_arrWeightOf[static_cast<std::size_t>(v)] = weight;
    m_arrOccupants[step].push_back(v);
    m_arrWeights[step] += weight;
}

void CStepOccupants::Remove(int v, std::size_t step) {
    auto& here = m_arrOccupants[step];
    const auto removed = std::erase(here, v);
    m_arrWeights[step] -= static_cast<long long>(removed) * m_arrWeightOf[static_cast<std::size_t>(v)];
}
