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

class CEntity;
class CGroupHourLimit;
class CPlacementModel;
class CScheduleData;
class CSolverWork;

class CSolverFitness {
public:
    CSolverFitness(CScheduleData& data, const CSolverWork& work, const CPlacementModel& model);

    // Writes every variable's option into its live entry (-1: unplaced) and takes every term anew.
    double Evaluate(const std::vector<int>& options);
    // Writes one variable's option into its live entry (-1: unplaced); the terms are not taken.
    void SetStart(int v, int option);
    // Takes anew the terms of the variables (moved by SetStart since) and gives the change of
    // the cost. Undo takes the last such change back once the entries are where they were.
    double Recost(const std::vector<int>& variables);
    void Undo();
    double Total() const { return m_dTotal; }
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

    CScheduleData& m_data;
    const CPlacementModel& m_model;
    std::vector<Term> m_arrTerms;
    std::vector<std::vector<int>> m_arrTermsOf;  // per variable
    std::vector<std::pair<int, double>> m_arrUndo;  // (term, cost before) of the last Recost
    std::vector<int> m_arrMark;  // per term: the Recost that last took it
    int m_nRecost = 0;
    double m_dTotal = 0.0;
};
