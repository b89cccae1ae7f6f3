#pragma once
// One individual of the genetic mode: a placement of the placement model's variables, each gene
// the slot option of one open entry (-1: left out), with what it costs. Every individual keeps
// the model's rules, so every one is a result the run may keep.
#include <cstdint>
#include <vector>

#include "solver_engine/solver_fitness.h"

class CChromosome {
public:
    std::vector<int> m_arrOptions;  // the genes
    long long m_nLeftOut = 0;       // the entries left out, each weighed by CGeneticSolver::KeepPlaced
    double m_dCost = 0.0;           // the fitness (CSolverFitness): lower is better, 0 perfect
    int m_nMoved = 0;               // the entries placed before the run that stand elsewhere
    std::uint64_t m_nHash = 0;

    // The order of the population: fewer left out, then a lower cost, then fewer moved.
    static bool IsBetter(const CChromosome& a, const CChromosome& b) {
        if (a.m_nLeftOut != b.m_nLeftOut) return a.m_nLeftOut < b.m_nLeftOut;
        if (CostsLess(a, b) || CostsLess(b, a)) return a.m_dCost < b.m_dCost;
        return a.m_nMoved < b.m_nMoved;
    }
    // Whether `a` is a better placement than `b`: it leaves fewer out, or as many at a cost lower
    // by at least a minute of idle time. Fewer moved at the same cost is no better a placement,
    // only a closer one; a cost lower by less, a share of the allowed idle time, only a tidier one.
    static bool Improves(const CChromosome& a, const CChromosome& b) {
        return a.m_nLeftOut != b.m_nLeftOut ? a.m_nLeftOut < b.m_nLeftOut
                                            : a.m_dCost <= b.m_dCost - CSolverFitness::kMinuteCost + kCostTolerance;
    }

private:
    // Costs are sums of many terms, taken in different orders: they are equal within this.
    static constexpr double kCostTolerance = 1e-6;
    static bool CostsLess(const CChromosome& a, const CChromosome& b) { return a.m_dCost < b.m_dCost - kCostTolerance; }
};
