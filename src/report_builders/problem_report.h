#pragma once
// The problem report: everything wrong with the plan in two-column tables, one per section
// with the section's header row: the plan check's problems, entities without time or with more planned time than they can give,
// entries that break their activity's position rule and shortcomings of room allocation.
#include "platform/core/cstring.h"

class CPlanIndex;
class CScheduleData;
struct CReportOptions;

// Runs the plan check on the given store (the caller passes a copy of the document) and
// appends the report; a plan without findings gets a line saying so.
void BuildProblemReport(CScheduleData& data, const CReportOptions& options, CString& out);
// Whether the problem report of the document lists anything (built on a copy).
bool ProblemReportListsAnything(const CScheduleData& data);
// The rows of the entity and position checks, without a header. The index describes the store.
CString BuildPlanRuleSection(CScheduleData& data, const CPlanIndex& index);
// The room sections, each a table with its header. The index describes the store.
CString BuildRoomSection(CScheduleData& data, const CPlanIndex& index, const CReportOptions& options);
