#include "frame/refusal_report.h"

#include "frame/recheck_keeping_problems.h"
#include "model/placement_refusal.h"
#include "model/schedule_data.h"

void ReportRefusal(CScheduleData& data, const CProblem& refusal) {
    data.m_arrProblems.clear();
    if (!refusal.m_strText.IsEmpty()) data.m_arrProblems.push_back(refusal);
    // Nothing changed: the pages stay as they are, selections and all.
    RecheckKeepingProblems(data, false);
}

void RefuseOverLimitEdit(CScheduleData& data, const std::vector<int>& overLimitBefore,
                         const std::vector<std::uint64_t>& edited) {
    // Described while the edit still stands: who is over the limit, and in which lessons.
    data.m_arrProblems = DescribeOverLimitRefusal(data, overLimitBefore, edited);
    data.RollBackEdit();
    // The caller draws its page anew, as after any rollback.
    RecheckKeepingProblems(data, false);
}
