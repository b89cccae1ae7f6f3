#pragma once
// The soft cost of a placement of the model's variables, as the exhaustive mode ranks complete
// placements: the idle gaps and the days beyond their DAYS of the staff in open entries (weight
// 100) and the group hours beyond each limit of their entities (weight 500). Only the terms that
// an open entry takes part in are counted: the others cannot change while only those move.
//
// The cost reads the live entries: a caller moves entries with SetStart and then asks for the
// change of the terms of the variables it moved, so that a move costs only its own terms.
#include <cstddef>
#include <vector>

#include "model/category_spans.h"
#include "model/plan_index.h"
#include "platform/core/ole_date_time.h"

class CEntity;
class CGroupHourLimit;
class CPlacementModel;
class CScheduleData;
class CSolverWork;

class CSolverFitness {
public:
    // The cost of a minute of a staff member's idle time beyond the allowance. Every cost is a
    // whole number of such minutes, but for the share of its allowed idle time each staff member
    // uses, which adds less than one.
    static constexpr double kMinuteCost = 100.0;

    CSolverFitness(CScheduleData& data, const CSolverWork& work, const CPlacementModel& model);

    // Writes every variable's option into its live entry (-1: unplaced) and takes anew the terms
    // whose entries moved since they were last taken (every term the first time).
    double Evaluate(const std::vector<int>& options);
    // Writes one variable's option into its live entry (-1: unplaced); the terms are not taken.
    void SetStart(int v, int option);
    // Takes anew the terms of the variables (moved by SetStart since) and gives the change of
    // the cost. Undo takes the last such change back once the entries are where they were.
    double Recost(const std::vector<int>& variables);
    void Undo();
    double Total() const { return m_dTotal; }
    // Whether a term of the variable costs now: a move of a variable without one can lower no cost.
    bool Costs(int v) const;
    // The variables of a term that costs now, at random by `draw`; -1 when nothing costs.
    int CostlyVariable(unsigned draw) const;

private:
    struct Term {
        CEntity* m_pEntity = nullptr;
        const CGroupHourLimit* m_pLimit = nullptr;  // else the entity's hours
        CCategorySpans m_planned;
        std::vector<int> m_arrVariables;
        double m_dCost = 0.0;
    };
    double TermCost(Term& term);
    // The start of the variable's entry at the option (-1: unplaced).
    COleDateTime StartOf(int v, int option) const;

    CScheduleData& m_data;
    const CPlacementModel& m_model;
    // Asked only for the entries of a group's activities: those do not change while entries move.
    const CPlanIndex m_index;
    std::vector<Term> m_arrTerms;
    std::vector<std::vector<int>> m_arrTermsOf;  // per variable
    std::vector<std::pair<int, double>> m_arrUndo;  // (term, cost before) of the last Recost
    std::vector<int> m_arrMark;  // per term: the Recost that last took it
    int m_nRecost = 0;
    bool m_bTaken = false;  // every term taken once
    std::vector<COleDateTime> m_arrTaken;  // per variable: its entry's start when its terms were last taken
    std::vector<int> m_arrMoved;  // reused by Evaluate
    double m_dTotal = 0.0;
};
