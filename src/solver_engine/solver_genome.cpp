/*
 * Supplies the genetic mode with start individuals, each holding one option index per variable or
 * -1, and writes a chosen one into the plan. The constructor reads the placement as it stands and
 * lets the rules complete it; Starts puts that first and adds greedy or searched ones, each passed
 * through RepairPlacement.
 */
#include "solver_engine/solver_genome.h"

#include <algorithm>

#include "solver_engine/exhaustive_search.h"
#include "solver_engine/placement_model.h"
#include "solver_engine/solver_sink.h"

// m_arrCurrent is built from m_arrPlaced, so m_arrPlaced has to stay declared before it in the
// class.
CSolverGenome::CSolverGenome(CScheduleData& data, const CSolverWork& work, CExhaustiveSearch& rules,
                             CSolverControl& control)
    : m_data(data), m_work(work), m_rules(rules), m_control(control), m_arrPlaced(rules.Model().ReadStarts()),
      m_arrCurrent(rules.RepairPlacement(m_arrPlaced, SolverStage::FirstPlacement)) {}

CPlacementModel& CSolverGenome::Model() const { return m_rules.Model(); }

bool CSolverGenome::AnyPlaced() const {
    return std::any_of(m_arrPlaced.begin(), m_arrPlaced.end(), [](int o) { return o >= 0; });
}

std::vector<std::vector<int>> CSolverGenome::Starts(int mode) {
    std::vector<std::vector<int>> starts;
    const bool placed = AnyPlaced();
    // Mode 2 takes the current placement even when nothing is placed, so its list is never empty.
    if (mode == 2 || placed) starts.push_back(m_arrCurrent);
    if (mode == 1 && !placed) {
        const bool complete = m_rules.SolverBranchAndBound();
        starts.push_back(
            m_rules.RepairPlacement(complete ? m_rules.m_arrBest : m_rules.m_arrDeepest, SolverStage::Starts));
        // The search showed its depth as progress; the generations show theirs from 0.
        m_control.SetProgress(0);
    }
    if (mode == 1)
        starts.push_back(m_rules.RepairPlacement(m_rules.GreedyPlacement(SolverStage::Starts), SolverStage::Starts));
    return starts;
}

int CSolverGenome::Apply(const std::vector<int>& options) const {
    return WritePlacement(m_data, m_work, m_rules.Model(), options);
}
