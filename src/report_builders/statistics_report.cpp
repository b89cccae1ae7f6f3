#include "report_builders/statistics_report.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "model/check_progress.h"
#include "model/plan_index.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "report_builders/cell_classes.h"
#include "report_builders/column_sizing_rows.h"
#include "report_builders/print_copy.h"
#include "report_builders/report_markup.h"
#include "report_builders/report_options.h"
#include "report_builders/screen_band_tables.h"
#include "resource_ids.h"

namespace {

constexpr int kColumns = 26;
// The rows that a table of the screen holds: few enough that the screen lays out little more
// than the window shows.
constexpr std::size_t kStatisticsBandRows = 8;

CString HeaderCell(UINT id, const wchar_t* spans = L"") {
    CString cell;
    cell.Format(L"<td align=\"center\"%s>%s</td>", spans, ResText(id).GetString());
    return cell;
}

CString FiguresCell(const CString& figures) { return L"<td bgcolor=\"white\">" + figures + L"</td>"; }

void AppendSplits(std::vector<COleDateTimeSpan>& values, const CCategorySpans& spans) {
    values.push_back(spans.m_tsUngrouped);
    values.push_back(spans.m_tsGrouped);
    values.push_back(spans.m_tsOther);
    values.push_back(spans.Total());
}

}  // namespace

void BuildStatisticsReport(CScheduleData& data, const CReportOptions& options, CString& out) {
    data.Host().BeginWaitCursor();
    const int start = out.GetLength();
    // The title and the header rows head the table on every sheet it goes on to. The table has 26
    // columns: the name, two of days, twenty of times, the rewards and two of idle time; far wider
    // than a window, it shows its title at the start.
    CString header = TableTitleRow(options, ResText(IDS_REPORT_NAME_STATISTICS), kColumns, L"Navy", true) + L"<tr>" +
                     HeaderCell(IDS_STATS_NAME, L" rowspan=\"3\"") + HeaderCell(IDS_STATS_DAYS, L" colspan=\"2\"") +
                     HeaderCell(IDS_STATS_TIME, L" colspan=\"20\"") + HeaderCell(IDS_STATS_REWARDS, L" rowspan=\"3\"") +
                     HeaderCell(IDS_STATS_IDLE, L" colspan=\"2\" rowspan=\"2\"") + L"</tr>";
    header += L"<tr>" + HeaderCell(IDS_STATS_WORKING_DAYS, L" rowspan=\"2\"") + HeaderCell(IDS_STATS_ITEM_DAYS, L" rowspan=\"2\"");
    for (UINT id : {IDS_STATS_PLANNED, IDS_STATS_ITEMS, IDS_STATS_ABSENCE_LOSS, IDS_STATS_MERGED, IDS_STATS_TOTAL})
        header += HeaderCell(id, L" colspan=\"4\"");
    header += L"</tr><tr>";
    for (int group = 0; group < 5; ++group)
        for (UINT id : {IDS_STATS_UNGROUPED, IDS_STATS_GROUPED, IDS_STATS_OTHER, IDS_STATS_TOTAL}) header += HeaderCell(id);
    header += HeaderCell(IDS_STATS_IDLE_BEFORE) + HeaderCell(IDS_STATS_IDLE_BETWEEN) + L"</tr>";

    // Rebuilding the item lists changes nothing the index holds.
    const CPlanIndex index(data);
    data.RebuildEntityItems(2, &index);
    CColumnSizingRows sizing(kColumns);
    std::vector<CString> rows;
    CCheckProgress progress(data.Host(), IDS_PROGRESS_STATISTICS, static_cast<long long>(options.m_entityIds.size()));
    for (int id : options.m_entityIds) {
        progress.Bar().StepIt();
        const auto entity = data.FindEntity(id);
        if (entity == data.m_arrEntities.end() || entity->m_bUnavailable || entity->m_nType == kEntityRoom) continue;
        std::vector<COleDateTimeSpan> times;
        const CCategorySpans planned = entity->SumActivityTime(data, &index);
        const CCategorySpans items = entity->SumItemTime(data, &index);
        const CCategorySpans loss = entity->SumAbsenceLoss(data);
        const CCategorySpans merged = entity->SumItemTimeMerged(data);
        CCategorySpans net;
        net.m_tsUngrouped = items.m_tsUngrouped - loss.m_tsUngrouped + merged.m_tsUngrouped;
        net.m_tsGrouped = items.m_tsGrouped - loss.m_tsGrouped + merged.m_tsGrouped;
        net.m_tsOther = items.m_tsOther - loss.m_tsOther + merged.m_tsOther;
        for (const CCategorySpans* split : std::initializer_list<const CCategorySpans*>{&planned, &items, &loss, &merged, &net})
            AppendSplits(times, *split);
        times.push_back(entity->SumFundTime());
        COleDateTimeSpan before, between, after, spans;
        entity->SumGapTimes(data, before, between, after, spans);
        times.push_back(before);
        times.push_back(between);

        std::vector<CString> cells;
        cells.push_back(L"<td>" + EscapeHtml(entity->m_strName) + L"</td>");
        cells.push_back(FiguresCell(std::to_wstring(entity->CountWorkingDays(data))));
        cells.push_back(FiguresCell(std::to_wstring(entity->CountItemDays())));
        for (const COleDateTimeSpan& time : times) cells.push_back(FiguresCell(FormatHoursMinutes(time)));
        CString row = L"<tr>";
        for (std::size_t c = 0; c < cells.size(); ++c) {
            sizing.Add(c, cells[c], false);
            row += cells[c];
        }
        rows.push_back(row + L"</tr>");
    }
    progress.Hide();
    // The screen shows the rows in bands under the header's table; print shows the one table,
    // its title and header over every sheet; wider than a sheet, it goes on over further sheets
    // with the columns left, at the size chosen.
    CCellClasses classes;
    out += L"<div class=\"screen-only\">";
    AppendScreenBandTables(options, header, BandsOfRows(rows, kStatisticsBandRows), sizing, classes, 1, true, out);
    CString printed = OpenReportTable(options, L"class=\"kept-groups kept-columns\"") + L"<thead>" + header + L"</thead>";
    for (const CString& row : rows) printed += row;
    out += L"</div><div class=\"print-only\">" + PrintCopy(printed + L"</table>") + L"</div>";
    classes.InsertStyleBlock(out, start);
    data.Host().EndWaitCursor();
}
