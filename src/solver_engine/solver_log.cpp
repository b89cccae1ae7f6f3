#include "solver_engine/solver_log.h"

#include "platform/core/ole_date_time.h"
#include "solver_engine/placement_model.h"

CString FormatNow(const wchar_t* format) { return COleDateTime::GetCurrentTime().Format(format); }

CString DescribeHardFaults(const CHardFaults& faults) {
    const int total = faults.Total();
    if (total == 0) return CString();
    const std::pair<int, UINT> kinds[] = {
        {faults.m_nDoubleBooked, IDS_SOLVER_FAULT_DOUBLE_BOOKED}, {faults.m_nSameStart, IDS_SOLVER_FAULT_SAME_START},
        {faults.m_nPerDay, IDS_SOLVER_FAULT_PER_DAY},             {faults.m_nLinks, IDS_SOLVER_FAULT_LINKS},
        {faults.m_nAway, IDS_SOLVER_FAULT_AWAY},
    };
    CString named;
    for (const auto& [count, id] : kinds) {
        if (count == 0) continue;
        if (!named.IsEmpty()) named += L", ";
        named += LoadResString(id);
    }
    return FormatCountLine(total, IDS_SOLVER_HARD_FAULT_LEFT, IDS_SOLVER_HARD_FAULTS_LEFT, total, named.GetString());
}
