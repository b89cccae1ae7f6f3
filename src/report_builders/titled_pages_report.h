#pragma once
// The titled pages report: a printed page per selected plan day with a column per selected
// entity that works that day; equal cells of neighbouring columns are merged into one.
#include <utility>
#include <vector>

#include "platform/core/cstring.h"

class CDayPlanIndex;
class CScheduleData;
struct CDayHourLayout;
struct CReportOptions;

void BuildTitledPagesReport(const CScheduleData& data, const CReportOptions& options, CString& out);
// Appends the table of one plan day; its columns are the entities (in name order) with a window
// that day, in parts that each repeat the names. The tables are long: they are written straight
// into the report.
void BuildDayTable(const CScheduleData& data, const CReportOptions& options, int dayIndex,
                   const std::vector<int>& entityIds, CString& out, const CDayPlanIndex* index = nullptr);
CString BuildDayTableHeader(const CScheduleData& data, const CReportOptions& options, const CDayHourLayout& layout);
// One row of a day table: its markup, the lines of text its tallest cell takes, and whether the
// table may be cut below it (no lesson reaches past it).
struct CDayTableRow {
    CString html;
    int lines = 1;
    bool cutBelow = true;
};
// The hour rows of a day table, with the break rows of its bell schedule.
std::vector<CDayTableRow> BuildDayTableRows(const CScheduleData& data, const CReportOptions& options, int dayIndex,
                                            const CDayHourLayout& layout, const CDayPlanIndex* index = nullptr);
// The parts (first row, end row) a day table is printed in: each fits a sheet as far as its rows
// let it, and is cut only where no lesson reaches across, so that the engine, which keeps each
// part whole, never cuts a lesson. A day that fits one sheet is one part.
std::vector<std::pair<std::size_t, std::size_t>> SplitDayTableForPrint(const CReportOptions& options,
                                                                       const std::vector<CDayTableRow>& rows);
