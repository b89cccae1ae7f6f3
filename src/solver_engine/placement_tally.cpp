#include "solver_engine/placement_tally.h"

#include "model/schedule_data.h"
#include "model/time_values.h"
#include "solver_engine/solver_work.h"

CPlacementTally TallyPlacement(const CScheduleData& data, const CSolverWork& work) {
    CPlacementTally tally;
    for (const CEntryBefore& before : work.m_arrBefore) {
        if (!IsUnplacedDate(before.m_dtStart)) continue;
        const auto entry = data.FindEntryBySerial(before.m_nSerial);
        const bool placed = entry != data.m_arrEntries.end() && entry->m_dtStart.GetStatus() == COleDateTime::valid &&
                            !IsUnplacedDate(entry->m_dtStart);
        ++(placed ? tally.m_nPlaced : tally.m_nUnplaced);
    }
    return tally;
}
