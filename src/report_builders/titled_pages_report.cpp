/*
 * Writes one titled page for each switched-on plan day, with hours down the side and entities
 * across. For each day the table is built first: its entities and hours are gathered into a
 * layout, from which the header and the rows are made, and the rows are then grouped so that print
 * does not cut through a lesson. The finished page goes to the held blocks, which decide whether
 * it is written as plain markup or held back. The cell classes and the plan index are shared by
 * the days of a report.
 */
#include "report_builders/titled_pages_report.h"

#include <algorithm>
#include <cwchar>

#include "model/check_progress.h"
#include "model/lesson_hours.h"
#include "model/participation_rules.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "report_builders/cell_classes.h"
#include "report_builders/day_hour_layout.h"
#include "report_builders/day_plan_index.h"
#include "report_builders/report_cell_markup.h"
#include "report_builders/report_markup.h"
#include "report_builders/report_options.h"
#include "report_builders/screen_held_blocks.h"
#include "report_builders/screen_lazy_block.h"
#include "resource_ids.h"

namespace {

// Added to the latest end of the day, so that the hour list also gets a boundary to close its last
// row.
constexpr __time64_t kOneHourSeconds = 3600;

// Where a cell's attributes begin, after "<td".
CString CellWithColumnSpan(const CString& cell, int run) {
    // Expects a cell that begins with the three characters of its opening tag, which Mid(3) drops
    // and the format writes anew. With run 3, a cell with rowspan 2 comes out with align, colspan
    // 3 and then its rowspan 2. Where an attribute is given twice, HTML keeps the first, so the
    // centring added here wins over an align of the cell's own.
    CString merged;
    merged.Format(L"<td align=\"center\" colspan=\"%d\"%s", run, cell.Mid(3).GetString());
    return merged;
}

// The rows a cell spans: its rowspan attribute, 1 without one.
int RowSpanOf(const CString& cell) {
    // The ten characters skipped are the searched text itself, from its leading space to the
    // opening quote, and wcstol stops at the closing quote. A zero or unreadable number counts as
    // 1, so callers can subtract 1 without going below zero.
    const std::wstring& text = cell.str();
    const std::size_t at = text.find(L" rowspan=\"");
    if (at == std::wstring::npos) return 1;
    return std::max(1, static_cast<int>(std::wcstol(text.c_str() + at + 10, nullptr, 10)));
}

}  // namespace

void BuildTitledPagesReport(const CScheduleData& data, const CReportOptions& options, CString& out) {
    const int dayCount = std::min(data.m_nDays, kMaxPlanDays);
    std::vector<int> days;
    for (int d = 0; d < dayCount; ++d)
        if (data.m_bReportSwitches[d]) days.push_back(d);
    // With no day chosen nothing is appended, not even the style block.
    if (days.empty()) return;
    const bool coloured = options.m_useColours != 0;
    const CDayPlanIndex index(data);
    CCellClasses classes;
    CCheckProgress progress(data.Host(), IDS_PROGRESS_DAY_PAGES, dayCount);
    const int startLength = out.GetLength();
    CScreenHeldBlocks blocks;
    for (std::size_t i = 0; i < days.size(); ++i) {
        ReserveForParts(out, startLength, i, days.size());
        const int d = days[i];
        // The day's title, then its table, which print keeps with the title and, on a longer
        // day, prints in parts that each start a sheet under the title.
        CString sheet;
        sheet.Format(L"<div style=\"%s\"><table class=\"sheet-head\" align=\"center\" "
                     L"style=\"margin-top:10px; margin-bottom:4px;\" "
                     L"border=\"1\" cellspacing=\"0\"><tr><td align=\"center\" style=\"%s background-color:%s; "
                     L"color:White;\"><big><b>%s - %s</b></big></td></tr></table>",
                     PageBreakStyle(i + 1 == days.size()), ReportFont(options, 2).GetString(),
                     coloured ? L"Navy" : L"Gray", ResText(IDS_REPORT_PLAN).GetString(),
                     EscapeHtml(data.FormatDayTitle(d)).GetString());
        // The columns of a day are narrow: a lesson's lines wrap.
        CString table;
        // Built into a string of its own because the wrapper written before it needs the table's
        // estimated height, which is counted from its rows.
        BuildDayTable(data, options, d, options.m_entityIds, table, &index, &classes);
        sheet += L"<div" + ScreenLazyAttributes(table, options.m_fontSize, 5, true) + L">";
        sheet += table;
        sheet += L"</div>";
        sheet += L"</div>";
        // The height covers the title's row too. At a font size of 10, a row of five lines counts
        // 5 * 10 * 6 / 5 + 8 = 68 pixels, so a sheet of 11 rows counts 748. Three such sheets
        // start at 0, 748 and 1496 and are written as markup; the fourth starts at 2244, past the
        // 2000 of the first screens, and is held.
        blocks.Append(sheet, EstimatedHeight(sheet, options.m_fontSize, 5), out);
        progress.Bar().StepIt();
    }
    // Waits for the last day, since each table may add classes; the start position puts the rules
    // ahead of the pages.
    classes.InsertStyleBlock(out, startLength);
}

void BuildDayTable(const CScheduleData& data, const CReportOptions& options, int dayIndex,
                   const std::vector<int>& entityIds, CString& out, const CDayPlanIndex* index,
                   CCellClasses* classes) {
    // Here the layout's days are entity ids, one per column, not day numbers as in the week grid.
    CDayHourLayout layout;
    __time64_t latest = data.m_tDayStart;
    if (dayIndex < 0 || dayIndex >= kMaxPlanDays) return;
    for (int id : entityIds) {
        const auto entity = data.FindEntity(id);
        // Equal start and end times mean that the entity has no window on this day. An id listed
        // twice gets one column.
        if (entity == data.m_arrEntities.end() || entity->m_tDayStart[dayIndex] == entity->m_tDayEnd[dayIndex]) continue;
        if (std::find(layout.days.begin(), layout.days.end(), id) != layout.days.end()) continue;
        layout.days.push_back(id);
        if (CompareTime64Approx(entity->m_tDayEnd[dayIndex], latest) == 1) latest = entity->m_tDayEnd[dayIndex];
    }
    // With hourly steps from 8:00 and a latest end of 16:00, the steps before 17:00 run up to
    // 16:00. That last one gets no row and only ends the row of 15:00.
    AppendHourStepsBefore(layout.hours, data.m_tDayStart, latest + kOneHourSeconds);
    std::sort(layout.hours.begin(), layout.hours.end());
    // Stable, so that entities of the same name keep the order they were selected in.
    std::stable_sort(layout.days.begin(), layout.days.end(), LessEntityByName(data));
    const CString header = L"<thead>" + BuildDayTableHeader(data, options, layout) + L"</thead>";
    const std::vector<CDayTableRow> rows = BuildDayTableRows(data, options, dayIndex, layout, index, classes);
    // One table per day. The rows that lessons hold together are a group that print keeps on one
    // sheet (see the printed sheets' script), so that a sheet ends only between hours that no
    // lesson spans.
    out += OpenReportTable(options, L"align=\"center\" class=\"kept-groups kept-columns\"");
    out += header;
    // A group stays open while a lesson reaches below the row just written. If a lesson covers the
    // second and third rows, the first row is a group alone, the second opens one, and the third
    // closes it.
    bool groupOpen = false;
    for (const CDayTableRow& row : rows) {
        if (!groupOpen) out += L"<tbody class=\"kept\" style=\"break-inside:avoid; page-break-inside:avoid;\">";
        out += row.html;
        groupOpen = !row.cutBelow;
        if (!groupOpen) out += L"</tbody>";
    }
    // The last row can still be spanned further by its rowspan, which leaves the group open after
    // the loop.
    if (groupOpen) out += L"</tbody>";
    out += L"</table>";
}

// The ids must be in the order the rows are built with, since the columns match by position alone.
// An unknown id gets no heading, though the rows make a cell for it; BuildDayTable has already
// dropped such ids.
CString BuildDayTableHeader(const CScheduleData& data, const CReportOptions& options, const CDayHourLayout& layout) {
    CString header = L"<tr><td><br></td>";
    for (int id : layout.days) {
        const auto entity = data.FindEntity(id);
        if (entity == data.m_arrEntities.end()) continue;
        header.AppendFormat(L"<td align=\"center\" style=\"min-width:%dpx; %s\">%s</td>", options.m_minColumnWidth,
                            ReportFont(options).GetString(), EscapeHtml(entity->m_strName).GetString());
    }
    return header + L"</tr>";
}

std::vector<CDayTableRow> BuildDayTableRows(const CScheduleData& data, const CReportOptions& options, int dayIndex,
                                            const CDayHourLayout& layout, const CDayPlanIndex* index,
                                            CCellClasses* classes) {
    std::vector<CDayTableRow> rows;
    // The index may have served another table before this one, so the cells it keeps are dropped
    // first.
    if (index) index->ForgetCells();
    const int chime = GetCommonChimeSetId(data, layout.days);
    // A chime set of 0 means that the columns share none, and the hour captions then use mode 0.
    const int mode = chime != 0 ? data.Settings().GetTimeAxisMode() : 0;
    const int columns = CountIdsInList(layout);
    // Entry i is the break row that follows hour row i, or empty text where there is none.
    const std::vector<CString> breakRows =
        BuildBreakRowsAfterHours(data, chime, layout.hours, columns, options.m_useColours != 0);
    // The last hour row that a lesson begun in an earlier row still reaches into.
    std::size_t reach = 0;
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // list.
    for (std::size_t i = 0; i + 1 < layout.hours.size(); ++i) {
        const __time64_t h = layout.hours[i];
        // Break rows part the table into sections. Each cell is told whether its row opens a
        // section and where that section ends.
        const bool sectionStart = i == 0 || !breakRows[i - 1].IsEmpty();
        const __time64_t sectionEnd = SectionEnd(layout.hours, breakRows, i);
        CDayTableRow row;
        row.html.Format(L"<tr><td>%s</td>", ReportHourCaption(data, mode, chime, GetHourSlot(data, h)).GetString());
        std::vector<CString> cells;
        for (int id : layout.days)
            cells.push_back(BuildPlanCellHtml(data, options, id, dayIndex, h, sectionStart, sectionEnd, index, classes));
        // Counting rows from 0, a cell in row 2 with rowspan 3 sets reach to 4: rows 2 and 3 may
        // not be cut below, row 4 may. The maximum is kept across rows, so a short lesson beside a
        // long one does not free the cut early.
        for (const CString& cell : cells) reach = std::max(reach, i + static_cast<std::size_t>(RowSpanOf(cell)) - 1);
        // Equal neighbouring cells become one cell across their columns.
        for (std::size_t c = 0; c < cells.size();) {
            // Cells merge only if their whole markup is equal, rowspan included, so the merged
            // cell keeps its height. Empty text writes no cell and is never merged, as a colspan
            // would make a cell out of nothing. Cells A, A, B become A across two columns, then B.
            std::size_t run = 1;
            while (!cells[c].IsEmpty() && c + run < cells.size() && cells[c + run] == cells[c]) ++run;
            row.html += run == 1 ? cells[c] : CellWithColumnSpan(cells[c], static_cast<int>(run));
            c += run;
        }
        row.html += L"</tr>";
        row.cutBelow = reach <= i;
        rows.push_back(std::move(row));
        if (!breakRows[i].IsEmpty()) rows.push_back(CDayTableRow{breakRows[i], true});
    }
    return rows;
}
