#pragma once
// The placement an ejection walk works on: an option per variable (-1 none), placed in the model,
// the variables placed at each resource step, and the best placement so far. Going back to the
// best takes back only what moved since and leaves everything as a fresh placement of the best
// in the order of the variables would: a full link's choice of the start to give up follows the
// order of its starts, which is the order its entries first took them.
#include <span>
#include <vector>

#include "solver_engine/step_occupants.h"

class CPlacementModel;

class CEjectionPlacement {
public:
    // The model holds nothing placed of its variables.
    explicit CEjectionPlacement(CPlacementModel& model);

    // Places what fits of `from` in the order of the variables, on a placement that holds nothing,
    // and takes that as the best.
    void Start(const std::vector<int>& from);
    void Place(int v, int option);
    void Remove(int v);
    // A variable about to be taken out of the model and put back by the caller: its link's starts
    // may change order.
    void NoteMove(int v);
    // As taking the placed variable out and placing it again at once: it stays where it is, and
    // its link lists its start last when it is the link's only entry there.
    void PutBack(int v);

    const std::vector<int>& Options() const { return m_arrOptions; }
    // The step at which the variable starts now, -1 when it is not placed.
    int StartOf(int v) const { return m_arrStarts[static_cast<std::size_t>(v)]; }
    int Placed() const { return m_nPlaced; }
    // The variables placed at the resource step, in no order.
    std::span<const int> At(int resource, int step) const { return m_occupants.At(resource, step); }

    // The placement as it stands becomes the best.
    void KeepAsBest();
    const std::vector<int>& Best() const { return m_arrBest; }
    void ReturnToBest();
    // Takes everything placed out of the model.
    void Clear();

private:
    void ForgetMoves();

    CPlacementModel& m_model;
    int m_nSteps;
    std::vector<int> m_arrOptions;
    std::vector<int> m_arrStarts;
    int m_nPlaced = 0;
    CStepOccupants m_occupants;
    std::vector<int> m_arrBest;
    // The variables moved since the best, and the links whose starts changed since the last
    // return (or the start).
    std::vector<int> m_arrMoved;
    std::vector<char> m_arrHasMoved;
    std::vector<int> m_arrLinksMoved;
    std::vector<char> m_arrLinkMoved;
};
