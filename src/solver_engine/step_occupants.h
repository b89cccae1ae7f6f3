#pragma once
// The variables placed at each resource step, in no order. A step holds up to three in a cell of
// its own, so that a look at a step reads one cache line; the rare step with more keeps them in a
// list beside.
#include <span>
#include <vector>

class CStepOccupants {
public:
    CStepOccupants(int resources, int steps);

    std::span<const int> At(int resource, int step) const;
    void Add(int resource, int step, int v);
    // The variable must be there.
    void Remove(int resource, int step, int v);

private:
    static constexpr int kInCell = 3;
    struct Cell {
        int m_nCount = 0;
        // The variables while they fit, else the first holds the index of their list.
        int m_arrAt[kInCell] = {};
    };
    Cell& CellAt(int resource, int step);
    const Cell& CellAt(int resource, int step) const;

    int m_nSteps;
    std::vector<Cell> m_arrCells;  // resource x step
    std::vector<std::vector<int>> m_arrLists;
    std::vector<int> m_arrFreeLists;
};
