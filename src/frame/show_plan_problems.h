#pragma once
// The Problems command of the pages. The plan check lists its problems, every kind of them, in the
// message panel (shown already: the problem report instead). When the check finds none, the problem
// report, which adds the plan's rules and rooms to the check's list, is shown if it lists anything,
// so that the plan is said to have no problems only when the report would say so too.
class CScheduleData;

void ShowPlanProblems(CScheduleData& data);
