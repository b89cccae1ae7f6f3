/*
 * Writes one printed HTML page for each listed entity that the store holds: a title box, the day
 * plan and, as an option, the time per activity. BuildEntityPagesReport drives the rest: it makes
 * one plan index and one set of cell classes for the whole run, passes them down to the table
 * builders and inserts the collected styles once the pages are written. The plan's header and rows
 * are built from one shared layout of hours and days, so their columns agree. The totals are
 * gathered in seconds, merged by activity and sorted by title before they become table rows.
 */
#include "report_builders/entity_pages_report.h"

#include <algorithm>
#include <optional>

#include "model/check_progress.h"
#include "model/description_texts.h"
#include "model/html_color.h"
#include "model/lesson_hours.h"
#include "model/plan_index.h"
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

// A holiday's column names the holiday above the day and its date.
CString DayHeading(const CScheduleData& data, int d) {
    const COleDateTime date = data.GetDayDate(d);
    const CString title = EscapeHtml(data.FormatDayTitle(d));
    if (!data.Settings().IsHoliday(date)) return title;
    // Each part is escaped on its own and the line break is joined afterwards, since escaping the
    // joined heading would show the tag as text. The date is added just for title format 0.
    CString heading = EscapeHtml(data.Settings().GetHolidayName(date)) + L"<br>" + title;
    if (data.m_nTitleFormat == 0) heading += L" " + date.Format(L"%d/%m/%Y");
    return heading;
}

// A titled box of the page: a table with the title in its first row (a header row when
// headed); further rows and "</table>" follow.
CString OpenTitleTable(const CReportOptions& options, const wchar_t* attributes, const wchar_t* colour,
                       const CString& title, bool headed = false) {
    CString table;
    // The title goes in unescaped, so callers escape it first. With headed, the title row closes
    // its own header group, and rows added later fall outside it.
    table.Format(L"<table %s align=\"center\" border=\"1\" cellspacing=\"0\">%s<tr><td align=\"center\" "
                 L"style=\"%s background-color:%s; color:White;\"><big><b>%s</b></big></td></tr>%s",
                 attributes, headed ? L"<thead>" : L"", ReportFont(options, 2).GetString(), colour,
                 title.GetString(), headed ? L"</thead>" : L"");
    return table;
}

}  // namespace

// Seconds are cut, not rounded, and hours do not wrap at a day: 3599 seconds show as 00:59 and
// 360000 as 100:00, since the width of two is a minimum.
CString FormatDurationCell(std::int64_t seconds) {
    CString cell;
    cell.Format(L"<td>%02d:%02d</td>", static_cast<int>(seconds / 3600), static_cast<int>(seconds % 3600 / 60));
    return cell;
}

void BuildEntityPagesReport(const CScheduleData& data, const CReportOptions& options, CString& out) {
    // Just the number of set switches matters here: with none set there is no day to show, and out
    // is left untouched.
    int flags = 0;
    for (int d = 0; d < CScheduleData::kReportSwitches; ++d) flags += data.m_bReportSwitches[d] != 0;
    if (flags == 0) return;
    const bool coloured = options.m_useColours != 0;
    const CDayPlanIndex index(data);
    CCellClasses classes;
    // The last page that is written ends without a page break.
    std::size_t last = options.m_entityIds.size();
    // An id that the store does not hold gets no page, so the end of the list may not be the last
    // page. With ids 4, 7 and 9, of which 9 is unknown, last is 1 and the page of 7 goes without
    // the break.
    for (std::size_t i = 0; i < options.m_entityIds.size(); ++i)
        if (data.FindEntity(options.m_entityIds[i]) != data.m_arrEntities.end()) last = i;
    CCheckProgress progress(data.Host(), IDS_PROGRESS_ENTITY_PAGES, static_cast<long long>(options.m_entityIds.size()));
    // Marks where this report begins, as out may already hold text. The reservation and the style
    // block both work from this position.
    const int startLength = out.GetLength();
    CScreenHeldBlocks blocks;
    for (std::size_t i = 0; i < options.m_entityIds.size(); ++i) {
        // Steps before the lookup, so that ids without a page count too and the bar still reaches
        // its end.
        progress.Bar().StepIt();
        ReserveForParts(out, startLength, i, options.m_entityIds.size());
        const auto found = data.FindEntity(options.m_entityIds[i]);
        if (found == data.m_arrEntities.end()) continue;
        const CEntity& entity = *found;
        // Escaped here because name is used as markup from now on; the educator and the address
        // are escaped separately as they are joined to it.
        CString name = EscapeHtml(entity.m_strName);
        if (!entity.m_strEducator.IsEmpty())
            name.AppendFormat(L" %s: %s", ResText(IDS_TIP_EDUCATOR).GetString(), EscapeHtml(entity.m_strEducator).GetString());
        const CString heading = ResText(IDS_REPORT_PLAN) + L" - " + name + EscapeHtml(entity.FormatDefaultAddress(data));
        // The page: the title, which print repeats on every sheet the page goes on to, then the
        // plan and the totals, which print keeps whole or cuts only between hours.
        CString sheet;
        sheet.AppendFormat(L"<div style=\"%s\">", PageBreakStyle(i == last));
        sheet += OpenTitleTable(options, L"class=\"sheet-head\" style=\"margin-top:10px; margin-bottom:4px;\"",
                                coloured ? L"Navy" : L"Gray", heading);
        const CString dateCells = BuildReportDateCells(entity);
        if (!dateCells.IsEmpty())
            sheet.AppendFormat(L"<tr><td align=\"right\"><table cellspacing=\"0\" width=\"100%%\" border=\"1\" "
                               L"style=\"%s background-color:%s; color:White;\"><tr>%s</tr></table></td></tr>",
                               ReportFont(options).GetString(), coloured ? L"DarkGreen" : L"Gray", dateCells.GetString());
        sheet += L"</table>";
        // The week: a row mostly holds a lesson of a few lines.
        CString plan;
        // The plan gets a string of its own because the attributes of the element around it are
        // worked out from the finished plan.
        BuildEntityPlanTable(data, options, entity.m_nId, plan, &index, &classes);
        sheet += L"<div" + ScreenLazyAttributes(plan, options.m_fontSize, 3, true) + L">";
        sheet += plan;
        sheet += L"</div>";
        if (options.m_activityTotals) {
            // The caption heads the totals as a header row, so that it goes where they go.
            sheet += OpenTitleTable(options, L"class=\"kept-groups\" style=\"margin-top:10px;\"",
                                    coloured ? L"DarkRed" : L"Gray", ResText(IDS_REPORT_TIME_PER_ACTIVITY) + L":", true);
            sheet += L"<tr><td>" + BuildActivityTotalsTable(data, options, entity.m_nId, &index) +
                     L"</td></tr></table>";
        }
        sheet += L"</div>";
        blocks.Append(sheet, EstimatedHeight(sheet, options.m_fontSize, 3), out);
    }
    // This has to wait until the pages are written, because cells add their classes while they are
    // being built.
    classes.InsertStyleBlock(out, startLength);
}

void BuildEntityPlanTable(const CScheduleData& data, const CReportOptions& options, int entityId, CString& out,
                          const CDayPlanIndex* index, CCellClasses* classes) {
    const auto entity = data.FindEntity(entityId);
    // An unknown id appends nothing, not even an empty table.
    if (entity == data.m_arrEntities.end()) return;
    CDayHourLayout layout;
    FindEntityHours(data, *entity, layout.hours, index);
    // The loop is bounded by kMaxPlanDays as well as by the store's day count. Days are pushed in
    // ascending order, which becomes the order of the columns.
    for (int d = 0; d < std::min(data.m_nDays, kMaxPlanDays); ++d)
        if (data.m_bReportSwitches[d]) layout.days.push_back(d);
    // The days head the table in a header that print repeats on every part of the table; print
    // cuts the table only between hours that no lesson spans.
    out += OpenReportTable(options, L"align=\"center\" class=\"kept-groups\"");
    out += L"<thead>" + BuildEntityPlanHeader(data, options, layout) + L"</thead>";
    BuildEntityPlanRows(data, options, entityId, layout, out, index, classes);
    out += L"</table>";
}

CString BuildEntityPlanHeader(const CScheduleData& data, const CReportOptions& options, const CDayHourLayout& layout) {
    // The blank first cell stands above the hour captions with which BuildEntityPlanRows starts
    // its rows.
    CString header = L"<tr><td><br></td>";
    for (int d : layout.days)
        header.AppendFormat(L"<td align=\"center\" style=\"min-width:%dpx; %s\"><strong>%s</strong></td>",
                            options.m_minColumnWidth, ReportFont(options).GetString(), DayHeading(data, d).GetString());
    return header + L"</tr>";
}

void BuildEntityPlanRows(const CScheduleData& data, const CReportOptions& options, int entityId,
                         const CDayHourLayout& layout, CString& rows, const CDayPlanIndex* index,
                         CCellClasses* classes) {
    // Without this check the read of hours[0] below would fail on an empty layout.
    if (data.FindEntity(entityId) == data.m_arrEntities.end() || layout.hours.empty()) return;
    // The index outlives this table when several entities share it, so cells kept for the table
    // before are dropped first.
    if (index) index->ForgetCells();
    const int chime = data.GetEntityChimeSetId(entityId, index ? &index->Plan() : nullptr);
    // A chime set id of 0 means that there is none: the axis mode is then 0 and no break row goes
    // above the first hour.
    const int mode = chime != 0 ? data.Settings().GetTimeAxisMode() : 0;
    const int dayCount = CountIdsInList(layout);
    const bool coloured = options.m_useColours != 0;
    if (chime != 0) rows += BuildBreakRow(data, chime, GetLessonRangeBegin(data, chime, layout.hours[0]), dayCount, coloured);
    const std::vector<CString> breakRows = BuildBreakRowsAfterHours(data, chime, layout.hours, dayCount, coloured);
    // The last value in hours gets no row of its own: three values give two rows and a single
    // value gives none.
    for (std::size_t i = 0; i + 1 < layout.hours.size(); ++i) {
        const __time64_t h = layout.hours[i];
        // A break row that is not empty splits the table into sections, so a section starts at the
        // first hour and right after each such row. The cells are told both the start and the end
        // of their section.
        const bool sectionStart = i == 0 || !breakRows[i - 1].IsEmpty();
        const __time64_t sectionEnd = SectionEnd(layout.hours, breakRows, i);
        rows.AppendFormat(L"<tr><td>%s</td>", ReportHourCaption(data, mode, chime, GetHourSlot(data, h)).GetString());
        for (int d : layout.days)
            rows += BuildPlanCellHtml(data, options, entityId, d, h, sectionStart, sectionEnd, index, classes);
        rows += L"</tr>";
        rows += breakRows[i];
    }
}

// Goes through the entity's candidate entries once and adds the seconds of each to its activity's
// row, split by role. Rows already in totals are added to, not replaced, so a fresh count needs an
// empty vector.
void CollectActivityTotals(const CScheduleData& data, int entityId, std::vector<CActivityTotal>& totals,
                           const CDayPlanIndex* index) {
    const auto entity = data.FindEntity(entityId);
    if (entity == data.m_arrEntities.end()) return;
    // Holds an index made just for this call when the caller gives none. It is declared at
    // function level because positions refers into the index until the loop ends.
    std::optional<CDayPlanIndex> ownIndex;
    if (index == nullptr) index = &ownIndex.emplace(data);
    // Only the entries in which the entity may count, in store order.
    const std::vector<std::size_t>& positions =
        entity->m_nType == kEntityRoom ? index->EntriesNamingRoom(entityId) : index->EntriesInvolving(entityId);
    for (std::size_t position : positions) {
        const CTimetableEntry& entry = data.m_arrEntries[position];
        // Only the part of a length beyond full days counts: 90000 seconds give 3600, and exactly
        // 86400 give 0, which the minute check below drops.
        const std::int64_t seconds = WholeSeconds(static_cast<double>(entry.m_tsLength)) % 86400;
        const auto activity = data.FindActivity(entry.m_nActivity);
        std::int64_t room = 0, member = 0, standIn = 0;
        if (entity->m_nType == kEntityRoom) {
            const int role = entry.GetRoomRole(data, entityId);
            if (role != 0) {
                const int elsewhere = entry.GetBestRoomRoleElsewhere(data, entityId, &index->Plan());
                // The time counts when there is no other role, when that role is 5, or when its
                // number is not below this room's: role 2 counts against 2 or 3, but not against
                // 1.
                if (elsewhere == 0 || elsewhere == 5 || elsewhere >= role) room = seconds;
            }
        }
        if (activity != data.m_arrActivities.end() && activity->HasEntity(*entity)) member = seconds;
        if (entry.HasParticipant(entityId)) standIn = seconds;
        if (room / 60 + member / 60 + standIn / 60 < 1) continue;
        auto row = std::find_if(totals.begin(), totals.end(),
                                [&](const CActivityTotal& t) { return t.activityId == entry.m_nActivity; });
        if (row == totals.end()) {
            // A new row takes its title, colours and group from the activity, so an entry whose
            // activity is unknown cannot open one.
            if (activity == data.m_arrActivities.end()) continue;
            CActivityTotal total;
            total.activityId = activity->m_nId;
            total.groupId = entity->m_nType == kEntityClass ? activity->m_nGroup : 0;
            total.background = activity->GetBackgroundColour(data);
            total.foreground = activity->GetForegroundColour(data);
            total.title = FormatActivityTitle(data, *activity, entityId);
            totals.push_back(total);
            // Adding an element may move the whole vector and invalidate row, so it is taken
            // again.
            row = totals.end() - 1;
        }
        row->memberSeconds += member;
        row->standInSeconds += standIn;
        row->roomSeconds += room;
    }
    // Titles that differ only in case compare as equal; the stable sort keeps those in the order
    // in which their activities first turned up.
    std::stable_sort(totals.begin(), totals.end(), [](const CActivityTotal& a, const CActivityTotal& b) {
        return a.title.CompareNoCase(b.title) < 0;
    });
}

CString BuildActivityTotalsTable(const CScheduleData& data, const CReportOptions& options, int entityId,
                                 const CDayPlanIndex* index) {
    const auto entity = data.FindEntity(entityId);
    if (entity == data.m_arrEntities.end()) return CString();
    std::vector<CActivityTotal> totals;
    CollectActivityTotals(data, entityId, totals, index);
    std::int64_t memberTotal = 0, standInTotal = 0, roomTotal = 0;
    bool grouped = false;
    for (const CActivityTotal& t : totals) {
        memberTotal += t.memberSeconds;
        standInTotal += t.standInSeconds;
        roomTotal += t.roomSeconds;
        grouped = grouped || t.groupId != 0;
    }
    // Tested before the funds are added, so funds alone do not bring up a table.
    if (memberTotal == 0 && standInTotal == 0 && roomTotal == 0) return CString();
    // Rewards count as member time.
    std::vector<std::int64_t> fundSeconds;
    // fundSeconds runs parallel to m_arrFunds, and the reward rows below read both by the same
    // position. Turning minutes back into seconds lets the total add up exactly to the values
    // shown.
    for (const CFund& fund : entity->m_arrFunds) {
        fundSeconds.push_back(static_cast<std::int64_t>(WholeMinutes(static_cast<double>(fund.m_tsLength))) * 60);
        memberTotal += fundSeconds.back();
    }
    const bool coloured = options.m_useColours != 0;
    // Decided after the funds are in: an entity with only room time and a fund also gets the
    // member column, in which the fund's time is shown.
    const bool shown[3] = {memberTotal != 0, standInTotal != 0, roomTotal != 0};
    const UINT labels[3] = {IDS_REPORT_AS_MEMBER, IDS_REPORT_AS_STAND_IN, IDS_REPORT_AS_ROOM};
    // A row of the table: the first cell, then the values of the columns shown.
    auto valueCells = [&](std::int64_t member, std::int64_t standIn, std::int64_t room) {
        // The order here must be that of shown and labels, as one position selects from all three.
        const std::int64_t values[3] = {member, standIn, room};
        CString cells;
        for (int c = 0; c < 3; ++c)
            if (shown[c]) cells += FormatDurationCell(values[c]);
        return cells;
    };
    CString table = OpenReportTable(options, L"align=\"center\" width=\"100%\"");
    table.AppendFormat(L"<tr style=\"font-weight:bold;\"><td>%s</td>", ResText(IDS_REPORT_ACTIVITY).GetString());
    // Counts the name column and the columns shown, for the caption of the rewards that spans
    // them: with member and room shown it becomes 3.
    int columns = 1;
    for (int c = 0; c < 3; ++c)
        if (shown[c]) {
            table.AppendFormat(L"<td>%s</td>", ResText(labels[c]).GetString());
            ++columns;
        }
    table += L"</tr>";
    for (const CActivityTotal& t : totals)
        table.AppendFormat(L"<tr bgcolor=\"white\"><td bgcolor=\"%s\">%s</td>%s</tr>",
                           FormatHtmlColor(coloured ? t.background : GetSysColor(COLOR_WINDOW)).GetString(),
                           EscapeHtml(t.title).GetString(),
                           valueCells(t.memberSeconds, t.standInSeconds, t.roomSeconds).GetString());
    if (!entity->m_arrFunds.empty()) {
        table.AppendFormat(L"<tr><td colspan=\"%d\"><b>%s</b></td></tr>", columns,
                           ResText(IDS_REPORT_REWARDS_HEADER).GetString());
        for (std::size_t f = 0; f < entity->m_arrFunds.size(); ++f)
            table.AppendFormat(L"<tr bgcolor=\"white\"><td bgcolor=\"white\">%s</td>%s</tr>",
                               EscapeHtml(entity->m_arrFunds[f].m_strName).GetString(),
                               valueCells(fundSeconds[f], 0, 0).GetString());
    }
    // A class gets no total row as soon as one of its activities has a group. Other entities have
    // groupId 0 throughout, so they do get one.
    if (!(entity->m_nType == kEntityClass && grouped))
        table.AppendFormat(L"<tr><td><b>%s</b></td>%s</tr>", ResText(IDS_REPORT_TOTAL).GetString(),
                           valueCells(memberTotal, standInTotal, roomTotal).GetString());
    return table + L"</table>";
}
