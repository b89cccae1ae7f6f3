#pragma once
// Refusals of the plan's edits in the message panel: the line that says what was refused and
// why stands above the plan's own problems, which stay listed.
#include <cstdint>
#include <vector>

class CProblem;
class CScheduleData;

// Lists the refusal (nothing when its text is empty) above the problems of a fresh plan check;
// the pages are not drawn anew.
void ReportRefusal(CScheduleData& data, const CProblem& refusal);

// Takes back the edit that PutsNewEntityOverLimit refused: the message panel names, for each
// entity newly over its limit, the lesson of the edit (serials in edited) that it would be
// double-booked in, its time and the entity, above the plan's other problems. The caller
// refreshes its page.
void RefuseOverLimitEdit(CScheduleData& data, const std::vector<int>& overLimitBefore,
                         const std::vector<std::uint64_t>& edited);
