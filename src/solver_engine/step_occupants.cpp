/*
 * Keeps the variables of each resource step in a small inline cell that falls back to a pooled
 * list. The count alone tells the two forms apart: up to kInCell the cell's array holds variables,
 * above it the first slot holds a list index. Add and Remove convert between the forms exactly at
 * that border, and At relies on the same test.
 */
#include "solver_engine/step_occupants.h"

#include <algorithm>

CStepOccupants::CStepOccupants(int resources, int steps)
    : m_nSteps(steps), m_arrCells(static_cast<std::size_t>(resources) * static_cast<std::size_t>(steps)) {}

CStepOccupants::Cell& CStepOccupants::CellAt(int resource, int step) {
    return m_arrCells[static_cast<std::size_t>(resource) * static_cast<std::size_t>(m_nSteps) + static_cast<std::size_t>(step)];
}

const CStepOccupants::Cell& CStepOccupants::CellAt(int resource, int step) const {
    return m_arrCells[static_cast<std::size_t>(resource) * static_cast<std::size_t>(m_nSteps) + static_cast<std::size_t>(step)];
}

// The span points into the cell or its list, so it must not be held across an Add or Remove.
std::span<const int> CStepOccupants::At(int resource, int step) const {
    const Cell& cell = CellAt(resource, step);
    if (cell.m_nCount <= kInCell) return {cell.m_arrAt, static_cast<std::size_t>(cell.m_nCount)};
    return m_arrLists[static_cast<std::size_t>(cell.m_arrAt[0])];
}

void CStepOccupants::Add(int resource, int step, int v) {
    Cell& cell = CellAt(resource, step);
    if (cell.m_nCount < kInCell) {
        cell.m_arrAt[cell.m_nCount++] = v;
        return;
    }
    if (cell.m_nCount == kInCell) {
        // The cell overflows: its variables move to a list.
        int index;
        if (m_arrFreeLists.empty()) {
            index = static_cast<int>(m_arrLists.size());
            m_arrLists.emplace_back();
        } else {
            index = m_arrFreeLists.back();
            m_arrFreeLists.pop_back();
        }
        // For a cell with 5, 8, 2 and a new 9, the list becomes 5, 8, 2, 9, the first slot its
        // index and the count 4.
        auto& list = m_arrLists[static_cast<std::size_t>(index)];
        list.assign(cell.m_arrAt, cell.m_arrAt + kInCell);
        cell.m_arrAt[0] = index;
    }
    m_arrLists[static_cast<std::size_t>(cell.m_arrAt[0])].push_back(v);
    ++cell.m_nCount;
}

void CStepOccupants::Remove(int resource, int step, int v) {
    Cell& cell = CellAt(resource, step);
    if (cell.m_nCount <= kInCell) {
        int* const end = cell.m_arrAt + cell.m_nCount;
        *std::find(cell.m_arrAt, end, v) = end[-1];
        --cell.m_nCount;
        return;
    }
    // The index is read first because the copy back into the cell overwrites the slot that holds
    // it.
    const int index = cell.m_arrAt[0];
    auto& list = m_arrLists[static_cast<std::size_t>(index)];
    *std::find(list.begin(), list.end(), v) = list.back();
    list.pop_back();
    if (--cell.m_nCount == kInCell) {
        // Back in the cell.
        std::copy(list.begin(), list.end(), cell.m_arrAt);
        // Clearing keeps the list's capacity for the next cell that overflows.
        list.clear();
        m_arrFreeLists.push_back(index);
    }
}
