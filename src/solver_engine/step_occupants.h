#pragma once
// The entries a walk has placed at each resource step, and what putting all of a step's entries
// out weighs: each entry counts with the weight it was placed with, until it is taken away. A
// placement adds an entry at each of its steps with one weight.
#include <cstddef>
#include <vector>

class CStepOccupants {
public:
    CStepOccupants(std::size_t steps, int variables)
        : m_arrOccupants(steps), m_arrWeights(steps), m_arrWeightOf(static_cast<std::size_t>(variables)) {}

    void Add(int v, long long weight, std::size_t step);
    // Takes the variable away from the step, with the weight it was added with.
    void Remove(int v, std::size_t step);

    const std::vector<int>& At(std::size_t step) const { return m_arrOccupants[step]; }
    long long Weight(std::size_t step) const { return m_arrWeights[step]; }

private:
    std::vector<std::vector<int>> m_arrOccupants;
    std::vector<long long> m_arrWeights;
    std::vector<long long> m_arrWeightOf;  // as last added
};
