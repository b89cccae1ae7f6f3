#include "report_builders/grid_report.h"

#include <algorithm>
#include <vector>

#include "model/check_progress.h"
#include "model/lesson_hours.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "report_builders/cell_classes.h"
#include "report_builders/column_sizing_rows.h"
#include "report_builders/day_plan_cell.h"
#include "report_builders/day_plan_index.h"
#include "report_builders/print_copy.h"
#include "report_builders/report_cell_markup.h"
#include "report_builders/report_markup.h"
#include "report_builders/report_options.h"
#include "report_builders/screen_band_tables.h"
#include "resource_ids.h"

namespace {

constexpr __time64_t kSecondsPerHour = 3600;
// The entities of kind 3 that a table of the screen holds: few enough that the screen lays out
// little more than the window shows.
constexpr std::size_t kGridBandRows = 8;

// Holds the application's break-mark suppression for as long as the grid is built.
class CReportFlagGuard {
public:
    explicit CReportFlagGuard(IAppSettings& settings) : m_settings(settings) { m_settings.SetReportFlag(1); }
    ~CReportFlagGuard() { m_settings.SetReportFlag(0); }
    CReportFlagGuard(const CReportFlagGuard&) = delete;
    CReportFlagGuard& operator=(const CReportFlagGuard&) = delete;

private:
    IAppSettings& m_settings;
};

class CGridBuilder {
public:
    CGridBuilder(const CScheduleData& data, const CReportOptions& options)
        : m_data(data), m_options(options), m_index(data) {
        for (int id : options.m_entityIds)
            if (id != 0 && data.FindEntity(id) != data.m_arrEntities.end()) m_ids.push_back(id);
        FindDayHours();
        m_sizing = CColumnSizingRows(options.m_reportKind == 3 ? FirstColumn(DayCount()) : 2 + m_ids.size());
    }

    void Build(CString& out) {
        CReportFlagGuard flag(m_data.Settings());
        const int start = out.GetLength();
        std::vector<CString> bands;
        if (m_options.m_reportKind == 3) {
            // A whole week side by side is far too wide for a sheet: print gives each day a
            // table of its own, with the rows of the same cells.
            std::vector<CString> dayRows(static_cast<std::size_t>(DayCount()));
            for (int d = 0; d < DayCount(); ++d) {
                if (!m_hours[d].empty()) m_sizing.Add(FirstColumn(d), DayHeaderCell(d), false);
                for (std::size_t i = 0; i < m_hours[d].size(); ++i)
                    m_sizing.Add(FirstColumn(d) + i, HourCaptionCell(m_hours[d][i]), false);
            }
            AppendEntityRows(bands, dayRows);
            out += L"<div class=\"screen-only\">";
            AppendScreenBandTables(m_options, RowHeader(0, DayCount()), bands, m_sizing, m_classes, 6, false, out);
            CString printed;
            for (int d = 0; d < DayCount(); ++d)
                if (!m_hours[d].empty()) AppendPrintedDay(RowHeader(d, d + 1), dayRows[d], printed);
            out += L"</div><div class=\"print-only\">" + PrintCopy(printed) + L"</div>";
        } else {
            // Print gives each day a table of its own, kept on one sheet when it fits; the day is
            // named in the header rows, which print repeats on every sheet the day goes on to.
            std::vector<CString> dayRows(kMaxPlanDays);
            for (std::size_t j = 0; j < m_ids.size(); ++j) m_sizing.Add(2 + j, NameCell(m_ids[j]), false);
            AppendHourRows(bands, dayRows);
            out += L"<div class=\"screen-only\">";
            AppendScreenBandTables(m_options, ColumnHeader(L"<td></td><td></td>"), bands, m_sizing, m_classes, 6, false, out);
            CString printed;
            for (int d = 0; d < kMaxPlanDays; ++d)
                if (const CString& rows = dayRows[static_cast<std::size_t>(d)]; !rows.IsEmpty())
                    AppendPrintedDay(ColumnHeader(DayTitleCell(d, 1)), rows, printed);
            out += L"</div><div class=\"print-only\">" + PrintCopy(printed) + L"</div>";
        }
        m_classes.InsertStyleBlock(out, start);
    }

private:
    int DayCount() const { return std::min(m_data.m_nDays, kMaxPlanDays); }

    // The hours of each day: the union of the selected entities' windows on the selected days.
    void FindDayHours() {
        for (int d = 0; d < kMaxPlanDays; ++d) {
            __time64_t start = MakeTimeOfDay(23, 59) + 5, end = MakeTimeOfDay(0, 0);
            const bool selected = std::find(m_options.m_dayIndexes.begin(), m_options.m_dayIndexes.end(), d) !=
                                  m_options.m_dayIndexes.end();
            for (int id : m_ids) {
                const CEntity& entity = *m_data.FindEntity(id);
                if (CompareTime64Approx(entity.m_tDayEnd[d], entity.m_tDayStart[d]) != 1) continue;
                end = std::max(end, entity.m_tDayEnd[d]);
                start = std::min(start, entity.m_tDayStart[d]);
            }
            if (selected && CompareTime64Approx(end, start) == 1) AppendHourStepsBefore(m_hours[d], start, end);
        }
    }

    CString HourCaption(__time64_t t) const { return GetLessonCaption(m_data, 0, 0, GetHourSlot(m_data, t)); }

    CString HourCaptionCell(__time64_t t) const { return L"<td align=\"center\">" + HourCaption(t) + L"</td>"; }

    CString NameCell(int id) const {
        return L"<td align=\"center\">" + EscapeHtml(m_data.FindEntity(id)->m_strName) + L"</td>";
    }

    // The column of kind 3 at which day d's hours start, after the names and the days before.
    std::size_t FirstColumn(int d) const {
        std::size_t column = 1;
        for (int before = 0; before < d; ++before) column += m_hours[before].size();
        return column;
    }

    // The cell of kind 3 that names day d over its hours.
    CString DayHeaderCell(int d) const {
        CString cell;
        cell.Format(L"<td align=\"center\" colspan=\"%d\">%s</td>", static_cast<int>(m_hours[d].size()),
                    EscapeHtml(m_data.FormatDayTitle(d)).GetString());
        return cell;
    }

    // The two header rows of kind 3 over the days first to last - 1: day titles, hour captions.
    CString RowHeader(int first, int last) const {
        CString out = L"<tr><td></td>";
        for (int d = first; d < last; ++d)
            if (!m_hours[d].empty()) out += DayHeaderCell(d);
        out += L"</tr><tr><td></td>";
        for (int d = first; d < last; ++d)
            for (__time64_t t : m_hours[d]) out += HourCaptionCell(t);
        return out + L"</tr>";
    }

    // The rows of kind 3 in bands of kGridBandRows for the screen, and the same rows day by day for
    // print.
    void AppendEntityRows(std::vector<CString>& bands, std::vector<CString>& dayRows) {
        CCheckProgress progress(m_data.Host(), IDS_PROGRESS_GRID_ROWS, static_cast<long long>(m_options.m_entityIds.size()));
        std::size_t rows = 0;
        for (std::size_t i = 0; i < m_options.m_entityIds.size(); ++i) {
            const int id = m_options.m_entityIds[i];
            progress.Bar().StepIt();
            if (std::find(m_ids.begin(), m_ids.end(), id) == m_ids.end()) continue;
            m_index.ForgetCells();
            const CString nameCell = L"<td>" + EscapeHtml(m_data.FindEntity(id)->m_strName) + L"</td>";
            m_sizing.Add(0, nameCell, false);
            if (rows++ % kGridBandRows == 0) bands.emplace_back();
            CString& out = bands.back();
            out += L"<tr>" + nameCell;
            for (int d = 0; d < DayCount(); ++d) {
                CString cells;
                for (std::size_t i = 0; i < m_hours[d].size(); ++i) {
                    const CString cell = Cell(id, d, i, false);
                    m_sizing.Add(FirstColumn(d) + i, cell, true);
                    cells += cell;
                }
                out += cells;
                if (!m_hours[d].empty()) dayRows[static_cast<std::size_t>(d)] += L"<tr>" + nameCell + cells + L"</tr>";
            }
            out += L"</tr>";
        }
    }

    // The header row of kind 4: the leading cells, then the entities' names.
    CString ColumnHeader(const CString& leadingCells) const {
        CString out = L"<tr>" + leadingCells;
        for (int id : m_ids) out += NameCell(id);
        return out + L"</tr>";
    }

    // The cell naming day d over the given number of rows.
    CString DayTitleCell(int d, std::size_t rows) const {
        CString cell;
        cell.Format(L"<td align=\"center\" rowspan=\"%d\">%s</td>", static_cast<int>(rows),
                    EscapeHtml(m_data.FormatDayTitle(d)).GetString());
        return cell;
    }

    // One day of the print: a table with the header rows that print repeats, kept on one sheet
    // when it fits and otherwise cut only between rows that no lesson spans.
    void AppendPrintedDay(const CString& header, const CString& rows, CString& out) const {
        out += L"<div style=\"break-inside:avoid; page-break-inside:avoid;\">" +
               OpenReportTable(m_options, L"align=\"center\" class=\"kept-groups kept-columns\"") +
               L"<thead>" + header + L"</thead>" + rows + L"</table><br></div>";
    }

    // The rows of kind 4, a band of each day's for the screen, and each day's rows for print,
    // where the header names the day instead of a first column.
    void AppendHourRows(std::vector<CString>& bands, std::vector<CString>& dayRows) {
        CCheckProgress progress(m_data.Host(), IDS_PROGRESS_GRID_DAYS, kMaxPlanDays);
        for (int d = 0; d < kMaxPlanDays; ++d) {
            progress.Bar().StepIt();
            m_index.ForgetCells();
            if (m_hours[d].empty()) continue;
            CString& rows = dayRows[static_cast<std::size_t>(d)];
            const CString dayTitle = DayTitleCell(d, m_hours[d].size());
            m_sizing.Add(0, dayTitle, false);
            CString& out = bands.emplace_back();
            for (std::size_t i = 0; i < m_hours[d].size(); ++i) {
                CString cells = HourCaptionCell(m_hours[d][i]);
                m_sizing.Add(1, cells, false);
                for (std::size_t j = 0; j < m_ids.size(); ++j) {
                    const CString cell = Cell(m_ids[j], d, i, true);
                    m_sizing.Add(2 + j, cell, true);
                    cells += cell;
                }
                out += L"<tr>" + (i == 0 ? dayTitle : CString()) + cells + L"</tr>";
                rows += L"<tr>" + cells + L"</tr>";
            }
        }
    }

    // The cell of an entity at hour i of day d; a block spans the hours of the day it continues into.
    CString Cell(int id, int d, std::size_t i, bool useRowSpan) {
        const std::vector<__time64_t>& hours = m_hours[d];
        const CDayPlanCell& cell =
            m_index.GetComputedCell(CDayPlanCell(m_data, id, d, hours[i], &m_index), false, false, i == 0);
        if (cell.kind == CDayPlanCell::Covered) return CString();
        if (cell.kind != CDayPlanCell::Busy && cell.kind != CDayPlanCell::Linked)
            return FormatEmptyBlockCell(1, useRowSpan, &m_classes);
        const int span = cell.GetRowSpan(false, false, AtTimeOfDay(cell.time, hours.back() + kSecondsPerHour));
        if (cell.kind == CDayPlanCell::Linked) return FormatEmptyBlockCell(span, useRowSpan, &m_classes);
        return BlockCell(cell, span, useRowSpan);
    }

    CString BlockCell(const CDayPlanCell& cell, int span, bool useRowSpan) {
        const bool coloured = m_options.m_useColours != 0;
        if (cell.groupId != 0) {
            const auto group = m_data.FindGroup(cell.groupId);
            if (group == m_data.m_arrGroups.end()) return FormatEmptyBlockCell(span, useRowSpan, &m_classes);
            const CString name = EscapeHtml(group->m_strName);
            if (!useRowSpan)
                return FormatBlockCell(m_data, 6, name, group->m_crBackground, GetSysColor(COLOR_WINDOWTEXT), 8, span,
                                       MakeTimeOfDay(0, 0), coloured, false, &m_classes);
            COLORREF background = GetSysColor(COLOR_WINDOW), foreground = GetSysColor(COLOR_WINDOWTEXT);
            int hatch = 6;
            if (coloured) background = group->m_crBackground, foreground = group->m_crForeground, hatch = group->m_nHatch;
            return FormatBlockCell(m_data, hatch, name, background, foreground, 8, span, MakeTimeOfDay(0, 0), coloured,
                                   true, &m_classes);
        }
        if (cell.entries.empty()) return FormatEmptyBlockCell(span, useRowSpan, &m_classes);
        // Without a chime set the entity's blocks show when their first entry starts.
        __time64_t caption = MakeTimeOfDay(0, 0);
        if (m_data.GetEntityChimeSetId(cell.entityId, &m_index.Plan()) == 0) caption = TimeOfDayOf(cell.entries[0].m_dtStart);
        return FormatEntryBlockCell(m_data, cell, 0, m_options.m_detailChoice != 0, coloured, span, useRowSpan, caption,
                                    &m_classes);
    }

    const CScheduleData& m_data;
    const CReportOptions& m_options;
    const CDayPlanIndex m_index;
    CCellClasses m_classes;
    CColumnSizingRows m_sizing{0};
    std::vector<int> m_ids;  // the selected ids that name an entity
    std::vector<__time64_t> m_hours[kMaxPlanDays];
};

}  // namespace

void BuildGridReport(const CScheduleData& data, const CReportOptions& options, CString& out) {
    CGridBuilder(data, options).Build(out);
}
