/*
 * Prices a placement of the live entries as a sum of terms and keeps each term's last cost, so
 * that a move is paid for by its own terms. The constructor makes the terms for available staff
 * and for group hour limits, and links each variable to the terms it takes part in. Evaluate
 * prices a whole placement, while SetStart, Recost and Undo serve single moves after it. They
 * share the live entries, the stored costs and the starts last taken, so Evaluate has to come
 * first and a SetStart needs a Recost of its variable.
 */
#include "solver_engine/solver_fitness.h"

#include <unordered_map>

#include "model/plan_index.h"
#include "model/schedule_data.h"
#include "model/time_clash.h"
#include "model/time_values.h"
#include "solver_engine/placement_model.h"
#include "solver_engine/solver_costs.h"
#include "solver_engine/solver_work.h"

CSolverFitness::CSolverFitness(CScheduleData& data, const CSolverWork& work, const CPlacementModel& model)
    : m_data(data), m_model(model), m_index(data) {
    std::unordered_map<std::uint64_t, int> variableOf;
    for (int v = 0; v < model.VariableCount(); ++v) variableOf.emplace(model.GetVariable(v).m_pEntry->GetSerial(), v);
    const auto variablesOf = [&](const CEntity& entity) {
        std::vector<int> variables;
        // Items of entries that are no variable are passed over. An entity left with no variable
        // gets no term, since no move here could change its cost.
        for (const CEntityItem& item : entity.m_arrItems) {
            const auto found = variableOf.find(item.m_nEntry);
            if (found != variableOf.end()) variables.push_back(found->second);
        }
        return variables;
    };
    for (CEntity& entity : data.m_arrEntities) {
        if (entity.m_bUnavailable || !IsStaffEntityType(entity.m_nType)) continue;
        Term term;
        term.m_arrVariables = variablesOf(entity);
        if (term.m_arrVariables.empty()) continue;
        term.m_pEntity = &entity;
        term.m_planned = entity.SumActivityTime(data);
        m_arrTerms.push_back(std::move(term));
    }
    for (const CGroupHourLimit& limit : work.m_arrGroupHourLimits) {
        const auto entity = data.FindEntity(limit.m_nEntity);
        if (entity == data.m_arrEntities.end()) continue;
        Term term;
        term.m_arrVariables = variablesOf(*entity);
        if (term.m_arrVariables.empty()) continue;
        term.m_pEntity = &*entity;
        // Points into the work's own list, so FreeSolverWork, which clears that list, must not run
        // while costs are still asked for.
        term.m_pLimit = &limit;
        m_arrTerms.push_back(std::move(term));
    }
    m_arrTermsOf.resize(static_cast<std::size_t>(model.VariableCount()));
    for (std::size_t t = 0; t < m_arrTerms.size(); ++t)
        for (int v : m_arrTerms[t].m_arrVariables) m_arrTermsOf[static_cast<std::size_t>(v)].push_back(static_cast<int>(t));
    m_arrMark.assign(m_arrTerms.size(), -1);
}

double CSolverFitness::TermCost(Term& term) {
    // The items hold their own times, which are out of date once an entry moves, so both steps
    // have to come before the cost is read.
    CEntity& entity = *term.m_pEntity;
    entity.RefreshItemTimes(m_data);
    SortEntityItems(entity);
    return term.m_pLimit ? CostGroupHoursOverLimitOf(m_data, *term.m_pLimit, 500.0)
                         : CostEntityHoursOf(m_data, entity, kMinuteCost, term.m_planned, &m_index);
}

COleDateTime CSolverFitness::StartOf(int v, int option) const {
    const CPlacementModel::Variable& var = m_model.GetVariable(v);
    return option >= 0 ? var.m_pEntry->m_arrSlots[static_cast<std::size_t>(var.m_arrOptions[static_cast<std::size_t>(option)].m_nSlot)].m_dtStart
                       : GetUnplacedDate();
}

void CSolverFitness::SetStart(int v, int option) {
    m_model.GetVariable(v).m_pEntry->m_dtStart = StartOf(v, option);
    // The new start counts as taken at once: without a Recost of v, the next Evaluate would see no
    // move and keep the old cost. Before the first Evaluate the list has no size yet.
    if (m_bTaken) m_arrTaken[static_cast<std::size_t>(v)] = m_model.GetVariable(v).m_pEntry->m_dtStart;
}

double CSolverFitness::Evaluate(const std::vector<int>& options) {
    // A term whose entries stand where they stood when it was last taken costs what it cost then:
    // only the terms of the variables that move are taken anew, all of them the first time.
    m_arrMoved.clear();
    m_arrTaken.resize(static_cast<std::size_t>(m_model.VariableCount()));
    for (int v = 0; v < m_model.VariableCount(); ++v) {
        const COleDateTime start = StartOf(v, options[static_cast<std::size_t>(v)]);
        m_model.GetVariable(v).m_pEntry->m_dtStart = start;
        COleDateTime& taken = m_arrTaken[static_cast<std::size_t>(v)];
        if (m_bTaken && taken.m_dt == start.m_dt && taken.GetStatus() == start.GetStatus()) continue;
        taken = start;
        m_arrMoved.push_back(v);
    }
    if (!m_bTaken) {
        for (Term& term : m_arrTerms) term.m_dCost = TermCost(term);
        m_bTaken = true;
    } else {
        Recost(m_arrMoved);
    }
    // Summed in one order, so that one placement always gives one total.
    m_dTotal = 0.0;
    for (const Term& term : m_arrTerms) m_dTotal += term.m_dCost;
    m_arrUndo.clear();
    return m_dTotal;
}

double CSolverFitness::Recost(const std::vector<int>& variables) {
    ++m_nRecost;
    m_arrUndo.clear();
    double change = 0.0;
    for (int v : variables) {
        for (int t : m_arrTermsOf[static_cast<std::size_t>(v)]) {
            // A term shared by two moved variables is taken once. A second pass would note the new
            // cost as the one before, and Undo would then end on the wrong value.
            if (m_arrMark[static_cast<std::size_t>(t)] == m_nRecost) continue;
            m_arrMark[static_cast<std::size_t>(t)] = m_nRecost;
            Term& term = m_arrTerms[static_cast<std::size_t>(t)];
            m_arrUndo.emplace_back(t, term.m_dCost);
            term.m_dCost = TermCost(term);
            change += term.m_dCost - m_arrUndo.back().second;
        }
    }
    m_dTotal += change;
    return change;
}

// Restores stored costs but moves no entry: the caller puts the entries back with SetStart, which
// also sets their taken starts right.
void CSolverFitness::Undo() {
    for (const auto& [t, cost] : m_arrUndo) {
        // The items keep the times of the move taken back: every look at a term takes them anew.
        Term& term = m_arrTerms[static_cast<std::size_t>(t)];
        m_dTotal += cost - term.m_dCost;
        term.m_dCost = cost;
    }
    m_arrUndo.clear();
}

bool CSolverFitness::Costs(int v) const {
    for (int t : m_arrTermsOf[static_cast<std::size_t>(v)])
        if (m_arrTerms[static_cast<std::size_t>(t)].m_dCost != 0.0) return true;
    return false;
}

int CSolverFitness::CostlyVariable(unsigned draw) const {
    if (m_arrTerms.empty()) return -1;
    // One draw picks both the term and its variable. With 4 terms and draw 10 the look begins at
    // term 2 and goes on to 3, 0 and 1 until one costs; 10 / 4 = 2 then picks the variable,
    // wrapped to the term's count.
    const std::size_t first = draw % m_arrTerms.size();
    for (std::size_t i = 0; i < m_arrTerms.size(); ++i) {
        const Term& term = m_arrTerms[(first + i) % m_arrTerms.size()];
        if (term.m_dCost > 0.0)
            return term.m_arrVariables[(draw / m_arrTerms.size()) % term.m_arrVariables.size()];
    }
    return -1;
}
