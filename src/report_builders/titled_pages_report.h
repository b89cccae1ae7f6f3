#pragma once
// The titled pages report: a printed page per selected plan day with a column per selected
// entity that works that day; equal cells of neighbouring columns are merged into one.
#include <vector>

#include "platform/core/cstring.h"

class CCellClasses;
class CDayPlanIndex;
class CScheduleData;
struct CDayHourLayout;
struct CReportOptions;

void BuildTitledPagesReport(const CScheduleData& data, const CReportOptions& options, CString& out);
// Appends the table of one plan day; its columns are the entities (in name order) with a window
// that day, under the names that print repeats on every sheet the day takes. The tables are long:
// they are written straight into the report. With classes the cells take their colours from
// shared classes (see CCellClasses).
void BuildDayTable(const CScheduleData& data, const CReportOptions& options, int dayIndex,
                   const std::vector<int>& entityIds, CString& out, const CDayPlanIndex* index = nullptr,
                   CCellClasses* classes = nullptr);
CString BuildDayTableHeader(const CScheduleData& data, const CReportOptions& options, const CDayHourLayout& layout);
// One row of a day table: its markup, and whether a printed sheet may end below it (no lesson
// reaches past it).
struct CDayTableRow {
    CString html;
    bool cutBelow = true;
};
// The hour rows of a day table, with the break rows of its bell schedule.
std::vector<CDayTableRow> BuildDayTableRows(const CScheduleData& data, const CReportOptions& options, int dayIndex,
                                            const CDayHourLayout& layout, const CDayPlanIndex* index = nullptr,
                                            CCellClasses* classes = nullptr);
