/*
 * Writes the matrix as HTML in two forms, bands of rows for the screen and one table for print,
 * both from the same row strings. The constructor turns the selected ids into columns and groups
 * the activities by name; Build then makes the header, a row per name and the totals. While these
 * are made, their cells are noted in the column sizing rows, which must be complete before the
 * band tables are written. The builder keeps pointers into the schedule data, so that data must
 * not change while it lives.
 */
#include "report_builders/activity_matrix_report.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/html_color.h"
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

// The rows that a table of the screen holds: few enough that the screen lays out little more
// than the window shows.
constexpr std::size_t kBandRows = 8;

class CMatrixBuilder {
public:
    CMatrixBuilder(const CScheduleData& data, const CReportOptions& options) : m_data(data), m_options(options) {
        // Ids that name no entity have no column.
        for (int id : options.m_entityIds) {
            const auto entity = data.FindEntity(id);
            if (entity == data.m_arrEntities.end()) continue;
            // Columns keep the order of the selected ids, and an id given twice gets two columns.
            m_columns.push_back(&*entity);
            (entity->m_nType == kEntityRoom ? m_roomColumns : m_otherColumns).insert(id);
        }
        for (const CActivity& activity : data.m_arrActivities) m_byName[FoldedName(activity.m_strName)].push_back(&activity);
    }

    void Build(CString& out) const {
        // Remembered before anything is added, since out may already hold markup and the style
        // block has to go in front of this report's part only.
        const int start = out.GetLength();
        CColumnSizingRows sizing(1 + m_columns.size());
        CString header = L"<tr><td></td>";
        for (std::size_t c = 0; c < m_columns.size(); ++c) {
            const CString cell = L"<td align=\"center\">" + EscapeHtml(m_columns[c]->m_strName) + L"</td>";
            sizing.Add(1 + c, cell, false);
            header += cell;
        }
        header += L"</tr>";
        // The totals are added as ordinary rows, so they follow the activities in the last band
        // and in the printed table alike.
        std::vector<CString> rows;
        for (const CString& name : RowNames()) rows.push_back(Row(name, sizing));
        AppendTotals(rows, sizing);
        // The screen shows the rows in bands under the header's table.
        CCellClasses classes;
        out += L"<div class=\"screen-only\">";
        AppendScreenBandTables(m_options, header, BandsOfRows(rows, kBandRows), sizing, classes, 2, true, out);
        // Print shows the one table, and goes on over further sheets with the columns that do
        // not fit, naming the rows.
        CString printed = OpenReportTable(m_options, L"align=\"center\" class=\"kept-columns\"");
        printed += L"<thead>" + header + L"</thead>";
        for (const CString& row : rows) printed += row;
        out += L"</div><div class=\"print-only\">" + PrintCopy(printed + L"</table>") + L"</div>";
        // The block can be written only now, when the tables have asked for all their classes.
        classes.InsertStyleBlock(out, start);
    }

private:
    // The name as the case-insensitive comparison sees it: A to Z folded, up to a first NUL.
    static std::wstring FoldedName(const CString& name) {
        std::wstring folded(name.GetString());
        for (wchar_t& c : folded) c = FoldAsciiLower(c);
        return folded;
    }

    // Whether a selected entity takes part: a room through the room list, any other entity
    // through the member list.
    bool HasSelectedEntity(const CActivity& activity) const {
        return std::any_of(activity.m_arrMembers.begin(), activity.m_arrMembers.end(),
                           [&](int id) { return m_otherColumns.count(id) != 0; }) ||
               std::any_of(activity.m_arrRooms.begin(), activity.m_arrRooms.end(),
                           [&](int id) { return m_roomColumns.count(id) != 0; });
    }

    std::vector<CString> RowNames() const {
        std::vector<CString> names;
        std::unordered_set<std::wstring> seen;
        for (const CActivity& activity : m_data.m_arrActivities) {
            // The selection is tested before the name is recorded, so an activity without a
            // selected entity does not keep a later one of the same name from giving the row.
            if (seen.count(activity.m_strName.str()) != 0 || !HasSelectedEntity(activity)) continue;
            seen.insert(activity.m_strName.str());
            names.push_back(activity.m_strName);
        }
        // Names that differ only in case compare equal here; the stable sort leaves them in store
        // order.
        std::stable_sort(names.begin(), names.end(),
                         [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
        return names;
    }

    // The row of the activities of the name, each cell noted for the column sizing rows.
    CString Row(const CString& name, CColumnSizingRows& sizing) const {
        CString out;
        const auto add = [&](std::size_t column, const CString& cell) {
            sizing.Add(column, cell, false);
            out += cell;
        };
        add(0, L"<td align=\"center\">" + EscapeHtml(name) + L"</td>");
        // The lookup cannot fail: the row names come from the same activities that filled the map,
        // folded in the same way.
        const std::vector<const CActivity*>& named = m_byName.at(FoldedName(name));
        // Columns still covered by the colspan of the last cell. They get no cell of their own, or
        // the rest of the row would move to the right.
        std::size_t skip = 0;
        for (std::size_t c = 0; c < m_columns.size(); ++c) {
            if (skip > 0) {
                --skip;
                continue;
            }
            const CEntity& entity = *m_columns[c];
            std::size_t span = 1;
            COleDateTimeSpan total(0.0);
            std::vector<CString> partners;
            COLORREF colour = GetSysColor(COLOR_WINDOW);
            for (const CActivity* candidate : named) {
                const CActivity& activity = *candidate;
                if (!activity.HasEntity(entity)) continue;
                if (activity.CountType0Members(m_data) > 1) {
                    // Counts the neighbouring columns that take part in the same activity. With
                    // columns A, B, C and an activity of A and B, the run at A is 2 and stops at
                    // C; A's cell then spans two columns and B is skipped. Selected entities that
                    // do not stand side by side are not joined.
                    std::size_t run = 1;
                    while (c + run < m_columns.size() && activity.HasEntity(*m_columns[c + run])) ++run;
                    span = std::max(span, run);
                }
                total += activity.m_tsDuration;
                // With several activities in one cell, the last in store order sets the colour.
                colour = m_options.m_useColours ? activity.GetBackgroundColour(m_data) : GetSysColor(COLOR_WINDOW);
                for (int memberId : activity.m_arrMembers) {
                    const auto member = m_data.FindEntity(memberId);
                    if (member == m_data.m_arrEntities.end()) continue;
                    // Partners are the staff in a class's column and the classes in a staff
                    // member's column; a column of another type shows only the time.
                    const bool partner = (IsStaffEntityType(member->m_nType) && entity.m_nType == kEntityClass) ||
                                         (member->m_nType == kEntityClass && IsStaffEntityType(entity.m_nType));
                    // A partner met in several activities is named once, whatever the case of its
                    // letters.
                    if (!partner || std::any_of(partners.begin(), partners.end(), [&](const CString& p) {
                            return p.CompareNoCase(member->m_strName) == 0;
                        }))
                        continue;
                    partners.push_back(member->m_strName);
                }
            }
            // A cell without a whole minute of time is written for one column only, even if a
            // wider run was found; skip stays 0, so the next column is worked out for itself.
            if (WholeMinutes(static_cast<double>(total)) == 0) {
                add(1 + c, L"<td bgcolor=\"#E0E0E0\"><br></td>");
                continue;
            }
            CString text = L"<b>";
            for (std::size_t i = 0; i < partners.size(); ++i)
                text += (i ? L", " : L"") + EscapeHtml(partners[i]);
            text += L"</b><br>" + FormatHoursMinutes(total);
            // The text goes in as an argument and not as part of the format, so a percent sign in
            // a name is harmless.
            CString cell;
            if (span == 1)
                cell.Format(L"<td bgcolor=\"%s\">%s</td>", FormatHtmlColor(colour).GetString(), text.GetString());
            else
                cell.Format(L"<td bgcolor=\"%s\" colspan=\"%d\" align=\"center\">%s</td>",
                            FormatHtmlColor(colour).GetString(), static_cast<int>(span), text.GetString());
            add(1 + c, cell);
            // A span of 3 leaves two columns to pass over, a span of 1 none.
            skip = span - 1;
        }
        return L"<tr>" + out + L"</tr>";
    }

    // The rows of the totals that are used, each cell noted for the column sizing rows.
    void AppendTotals(std::vector<CString>& out, CColumnSizingRows& sizing) const {
        // Built once and shared by the sums of all columns.
        const CPlanIndex index(m_data);
        const UINT labels[3] = {IDS_MATRIX_UNGROUPED, IDS_MATRIX_GROUPED, IDS_MATRIX_OTHER};
        // The first row is always shown; each of the others needs at least one column with more
        // than 5 minutes, so 5 in every column still leaves it out.
        bool shown[3] = {true, false, false};
        // The cells wait here with their column numbers because it is known only after the last
        // column which rows are shown. Noting them for sizing at once would let the label of a row
        // left out widen the first column.
        std::vector<std::pair<std::size_t, CString>> cells[3];
        for (int r = 0; r < 3; ++r) cells[r].emplace_back(0, L"<td bgcolor=\"Silver\">" + ResText(labels[r]) + L"</td>");
        for (std::size_t c = 0; c < m_columns.size(); ++c) {
            const CCategorySpans sums = m_columns[c]->SumActivityTime(m_data, &index);
            const COleDateTimeSpan values[3] = {sums.m_tsUngrouped, sums.m_tsGrouped, sums.m_tsOther};
            for (int r = 0; r < 3; ++r) {
                cells[r].emplace_back(1 + c, L"<td bgcolor=\"Silver\" align=\"center\"><b>" +
                                                 FormatHoursMinutes(values[r]) + L"</b></td>");
                if (r > 0 && WholeMinutes(static_cast<double>(values[r])) > 5) shown[r] = true;
            }
        }
        for (int r = 0; r < 3; ++r) {
            if (!shown[r]) continue;
            CString row = L"<tr>";
            for (const auto& [column, cell] : cells[r]) {
                sizing.Add(column, cell, false);
                row += cell;
            }
            out.push_back(row + L"</tr>");
        }
    }

    const CScheduleData& m_data;
    const CReportOptions& m_options;
    // Entry c is table column 1 + c, as column 0 holds the row names; the sizing calls rely on
    // this shift.
    std::vector<const CEntity*> m_columns;
    std::unordered_set<int> m_roomColumns, m_otherColumns;  // ids of the columns' entities
    // The activities of each name as the rows compare names, in store order.
    std::unordered_map<std::wstring, std::vector<const CActivity*>> m_byName;
};

}  // namespace

void BuildActivityMatrixReport(const CScheduleData& data, const CReportOptions& options, CString& out) {
    CMatrixBuilder(data, options).Build(out);
}
