#include "report_builders/report_page.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/entities_as_read.h"
#include "model/schedule_data.h"
#include "model/timetable_entry.h"
#include "report_builders/activity_matrix_report.h"
#include "report_builders/column_sizing_rows.h"
#include "report_builders/day_list_reports.h"
#include "report_builders/entity_pages_report.h"
#include "report_builders/grid_report.h"
#include "report_builders/placement_analysis_reports.h"
#include "report_builders/print_copy.h"
#include "report_builders/printed_sheets_script.h"
#include "report_builders/problem_report.h"
#include "report_builders/report_markup.h"
#include "report_builders/report_notice.h"
#include "report_builders/report_options.h"
#include "report_builders/screen_held_blocks.h"
#include "report_builders/screen_lazy_block.h"
#include "report_builders/statistics_report.h"
#include "report_builders/store_copy.h"
#include "report_builders/titled_pages_report.h"
#include "report_builders/week_grid.h"
#include "resource_ids.h"

namespace {

// Puts the lessons in the order given (order[k] is the position of the lesson that goes k-th)
// by moving them round within their array: a second array of a large plan's lessons would be
// megabytes of memory touched for the first time, which is slow on the first report.
void ArrangeInOrder(CTimetableEntryArray& entries, std::vector<std::size_t> order) {
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start) continue;
        // Follows the cycle through start: each place takes the lesson ordered there.
        CTimetableEntry held = std::move(entries[start]);
        std::size_t place = start;
        while (order[place] != start) {
            const std::size_t from = order[place];
            entries[place] = std::move(entries[from]);
            order[place] = place;
            place = from;
        }
        entries[place] = std::move(held);
        order[place] = place;
    }
    entries.InvalidateIndex();
}

// The kept copy brought up to date, its lessons in report order and without problems.
CScheduleData& ReportCopy(const CScheduleData& data, CStoreCopy& kept) {
    CScheduleData& copy = kept.UpToDate(data);
    ArrangeInOrder(copy.m_arrEntries, OrderEntriesByStartAndName(copy, copy.m_arrEntries.items()));
    copy.m_arrProblems.clear();
    return copy;
}

// The background path as a CSS string: a file address for an absolute path.
CString CssUrl(const CString& path) {
    CString url = path;
    url.Replace(L'\\', L'/');
    if (url.Left(1) == L"/") url = L"file://" + url;
    CString quoted;
    for (wchar_t c : url.str()) {
        if (c == L'\'' || c == L'\\') quoted += L'\\';
        if (c == L'\n' || c == L'\r') continue;
        quoted += c;
    }
    return L"url('" + quoted + L"')";
}

// The kinds that show the chosen people, and those that show the chosen days.
bool ShowsChosenPeople(int kind) { return (kind >= 1 && kind <= 6) || kind == 12 || kind == 13; }
bool ShowsChosenDays(int kind) { return kind >= 1 && kind <= 4; }

// The ids in the order the lists show their entities; ids that name none are left out.
std::vector<int> InListOrder(const CScheduleData& data, const std::vector<int>& ids) {
    std::vector<int> ordered;
    ordered.reserve(ids.size());
    const std::unordered_set<int> chosen(ids.begin(), ids.end());
    for (const CEntity& entity : EntitiesAsRead(data))
        if (chosen.count(entity.m_nId) != 0) ordered.push_back(entity.m_nId);
    return ordered;
}

bool AnyEntityExists(const CScheduleData& data, const std::vector<int>& ids) {
    return std::any_of(ids.begin(), ids.end(), [&](int id) { return data.FindEntity(id) != data.m_arrEntities.end(); });
}

// Whether the report shows any of the chosen days: the pages read the document's report days,
// the grids the page's chosen days.
bool AnyDayChosen(const CScheduleData& data, const CReportOptions& options) {
    if (options.m_reportKind >= 3) return !options.m_dayIndexes.empty();
    return data.CountReportFlags() > 0;
}

}  // namespace

CString BuildBodyTag(const CString& background, bool rightToLeft) {
    CString tag = L"<body";
    if (!background.IsEmpty()) tag += L" style=\"background-image:" + EscapeHtml(CssUrl(background)) + L";\"";
    if (rightToLeft) tag += L" dir=\"rtl\"";
    return tag + L">";
}

CString OpenReportPage(const CString& background, const CString& title) {
    CString page = L"<!DOCTYPE html><html><head><meta charset=\"utf-8\">";
    if (!title.IsEmpty()) page += L"<title>" + EscapeHtml(title) + L"</title>";
    // Printed tables repeat their header rows on every sheet and never cut a row; a report may
    // give print a layout of its own (narrower tables in place of one wide table, and the parts
    // that the printed sheets' script makes of a table too wide for a sheet). The body's
    // margin below its last table would open a blank sheet when that table fills its sheet to
    // the foot, so print leaves it out. The root's class "printing" stands for print while the
    // printer measures the page.
    page += L"<style>* { -webkit-print-color-adjust:exact; print-color-adjust:exact; }"
            L" .print-only { display:none; }"
            L" table.column-part { display:none; }"
            L" @media print { body { margin-bottom:0; } .screen-only, .print-replaced, .columns-replaced { display:none; }"
            L" .print-only { display:block; } table.column-part:not(.print-replaced) { display:table; }"
            L" thead { display:table-header-group; } tr { break-inside:avoid; page-break-inside:avoid; } }"
            L" html.printing .screen-only, html.printing .print-replaced, html.printing .columns-replaced { display:none; }"
            L" html.printing .print-only { display:block; } html.printing table.column-part:not(.print-replaced) { display:table; }" +
            CString(kScreenLazyRule) + kColumnSizingRule + L"</style>"
            L"<script>" + CString(kScreenHeldScript) + L" " + kPrintCopyScript +
            L" function zoom(a){document.body.style.zoom = a;}" +
            kPrintedSheetsScript +
            kColumnSizingScript +
            L"</script></head>";
    return page + BuildBodyTag(background, IsRightToLeft());
}

void AppendReportBody(CScheduleData& data, const CReportOptions& given, CString& out) {
    CReportOptions options = given;
    // Every kind but the problems reports on the plan's people, rooms and their lessons: a plan
    // without them has nothing to show, whatever is chosen.
    if (data.m_arrEntities.empty() && options.m_reportKind != 10) {
        out += ReportNotice(options, IDS_REPORT_PLAN_EMPTY);
        return;
    }
    if (ShowsChosenPeople(options.m_reportKind) && !AnyEntityExists(data, options.m_entityIds)) {
        // The pages per person and per day show the current person while nobody is chosen.
        const bool pages = options.m_reportKind == 1 || options.m_reportKind == 2;
        if (!pages || data.FindEntity(data.m_nCurrentEntity) == data.m_arrEntities.end()) {
            out += ReportNotice(options, IDS_REPORT_CHOOSE_PEOPLE);
            return;
        }
        options.m_entityIds = {data.m_nCurrentEntity};
    }
    if (ShowsChosenDays(options.m_reportKind) && !AnyDayChosen(data, options)) {
        out += ReportNotice(options, IDS_REPORT_CHOOSE_DAYS);
        return;
    }
    // The people chosen come in the order the lists show them, whichever order they were chosen in.
    if (ShowsChosenPeople(options.m_reportKind)) options.m_entityIds = InListOrder(data, options.m_entityIds);
    switch (options.m_reportKind) {
    case 1: BuildEntityPagesReport(data, options, out); break;
    case 2: BuildTitledPagesReport(data, options, out); break;
    case 3:
    case 4: BuildGridReport(data, options, out); break;
    case 5: BuildStatisticsReport(data, options, out); break;
    case 6: BuildActivityMatrixReport(data, options, out); break;
    case 7: BuildActivityWeightReport(data, options, out); break;
    case 8: BuildEntityWeightReport(data, options, out); break;
    case 9: BuildFreeSlotReport(data, options, out); break;
    case 10: BuildProblemReport(data, options, out); break;
    case 12: BuildDayEndReport(data, options, out); break;
    case 13: BuildContactsReport(data, options, out); break;
    default: break;
    }
}

CString BuildReportPage(const CScheduleData& data, const CReportOptions& options, CStoreCopy& kept) {
    data.Host().BeginWaitCursor();
    CScheduleData& copy = ReportCopy(data, kept);
    CString page = OpenReportPage(options.m_background, options.m_title);
    AppendReportBody(copy, options, page);
    page += kReportPageEnd;
    data.Host().EndWaitCursor();
    return page;
}

void RehearseReportBuilding(const CScheduleData& data, CStoreCopy& kept) {
    if (data.m_arrEntities.empty()) return;
    RehearsePlacementAnalysis(ReportCopy(data, kept));
}

CString BuildRehearsalPage(const CReportOptions& options) {
    // White on white: painted, and so drawn into the engine's glyph caches, yet neither seen
    // nor selected.
    CString page = OpenReportPage(CString());
    page += L"<div style=\"" + ReportFont(options) + L" color:white; user-select:none;\">";
    page += L"0123456789 abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ .,:;-()/ " +
            FormatStarBar(1.0, 1.0) + L"</div>";
    return page + kReportPageEnd;
}

CString BuildReportPage(const CScheduleData& data, const CReportOptions& options) {
    CStoreCopy copy;
    return BuildReportPage(data, options, copy);
}
