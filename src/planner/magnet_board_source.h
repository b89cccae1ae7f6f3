#pragma once
// CMagnetBoardSource: what the magnet board was last built from, so that after an edit of
// entries alone (and its undo and redo) the page builds and repaints only the rows the edit can
// have changed. The undo snapshot holds the plan before the last edit (after an undo: before the
// undo); when its entries are those the board was built from and the snapshot was taken for
// entries alone, the entries that differ from it are all that changed since.
#include <cstdint>
#include <vector>

#include "model/page_content.h"
#include "planner/magnet_row.h"

class CScheduleData;

class CMagnetBoardSource {
public:
    // The board now shows the content's rows and days with the magnets of the document's entries
    // (with the current entity's marks when marks).
    void Take(const CScheduleData& data, bool marks, const CPageContent& content);
    // The board was built in some other way.
    void Forget() { m_bTaken = false; }

    // The entity ids of the board's rows whose magnets, open places or marks may differ from
    // what they were built from: every row that takes part in an entry that changed (before or
    // after the change), and for an entry of a group every row of the group's activities and
    // every row that shows the group. False when the changes cannot be told or the content
    // names other rows or days (the board then builds every row).
    bool FindRowsToBuild(const CScheduleData& data, bool marks, const CPageContent& content,
                         const std::vector<CMagnetRow>& rows, std::vector<int>& entityIds) const;

private:
    bool m_bTaken = false;
    bool m_bMarks = false;
    int m_nCurrentEntity = 0;
    std::uint64_t m_nEntries = 0;  // a hash of the entries' values
    std::uint64_t m_nRecords = 0;  // of the numbers of the other records
    std::vector<CPageMagnetRow> m_arrRows;
    std::vector<CPageMagnetDay> m_arrDays;
};
