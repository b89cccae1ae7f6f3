#include "report_builders/problem_report.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "model/availability_interval.h"
#include "model/check_progress.h"
#include "model/description_texts.h"
#include "model/plan_check.h"
#include "model/plan_index.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "platform/core/load_res_string.h"
#include "report_builders/report_markup.h"
#include "report_builders/report_notice.h"
#include "report_builders/report_options.h"
#include "report_builders/screen_lazy_block.h"
#include "report_builders/store_copy.h"
#include "resource_ids.h"

namespace {

CString SectionHeader(const CString& text, const wchar_t* colour) {
    CString row;
    row.Format(L"<tr style=\"color:White; font-weight:bold; background-color:%s;\"><td colspan=\"2\">%s</td></tr>",
               colour, text.GetString());
    return row;
}

// A section of the report as a table of its own, whose header row print repeats on every sheet;
// its rows are white (set once on their group: a long section has many rows). The screen lays
// a section out once it comes near the window; most rows hold a line or two.
CString SectionTable(const CReportOptions& options, UINT header, const wchar_t* colour, const CString& rows) {
    const CString table = OpenReportTable(options, L"") + L"<thead>" + SectionHeader(ResText(header), colour) +
                          L"</thead>" + L"<tbody style=\"background-color:White;\">" + rows + L"</tbody></table>";
    return L"<div" + ScreenLazyAttributes(table, options.m_fontSize, 2, false) + L">" + table + L"</div>";
}

// Appends a row to a section's rows in place: a section has many.
void AppendTwoCellRow(CString& rows, const CString& label, const CString& text) {
    rows += L"<tr><td>";
    rows += label;
    rows += L"</td><td>";
    rows += text;
    rows += L"</td></tr>";
}

void AppendOneCellRow(CString& rows, const CString& text) {
    rows += L"<tr><td colspan=\"2\">";
    rows += text;
    rows += L"</td></tr>";
}

UINT ProblemLabelId(int kind) {
    switch (kind) {
    case 12:
    case 15: return IDS_REPORT_PROBLEM_ENTRY;
    case 13: return IDS_REPORT_PROBLEM_LOAD;
    case 14: return IDS_REPORT_PROBLEM_SUMMARY;
    default: return 0;
    }
}

bool NeedsRoom(const CScheduleData& data, const CActivity& activity) {
    return activity.CountType0Members(data) > 0 && activity.m_strLocation.IsEmpty();
}

CString ActivityTitle(const CScheduleData& data, const CActivity& activity) {
    return EscapeHtml(FormatActivityTitle(data, activity, 0));
}

CString WhenText(const CScheduleData& data, const CTimetableEntry& entry) {
    return EscapeHtml(entry.FormatWhenText(data, 0, 0));
}

// Whether the entity's planned time (CEntity::SumActivityTime) may come to more whole minutes than
// the limit. It is at most the summed durations of the entity's activities, the negative ones
// counted as none (a group counts the time of some of its activities); a minute to spare covers
// the sums' rounding.
bool MayPlanMoreThan(const CScheduleData& data, const CPlanIndex& index, const CEntity& entity, long long limit) {
    double most = 0.0;
    for (std::size_t a : index.ActivitiesOf(entity.m_nId)) {
        const COleDateTimeSpan& duration = data.m_arrActivities[a].m_tsDuration;
        if (duration.GetStatus() != COleDateTimeSpan::valid) return true;
        most += std::max(0.0, duration.m_span);
    }
    return static_cast<long long>(WholeMinutes(most)) + 1 > limit;
}

}  // namespace

void BuildProblemReport(CScheduleData& data, const CReportOptions& options, CString& out) {
    // The report tests thousands of entries against day windows and never changes the time zone.
    const CDayWindowZoneHold zone;
    data.DeleteUnusedGroups();
    // One index serves the check and the sections: the check changes nothing that the index
    // keeps, unless it drops lessons that lie outside the plan, which asks for a new one. Nothing
    // here reads the people's lists of lessons (the entity items): they are not made.
    std::optional<CPlanIndex> index(std::in_place, data);
    data.m_arrProblems.clear();
    const std::size_t entries = data.m_arrEntries.size();
    CheckPlan(data, nullptr, true, &*index);
    if (data.m_arrEntries.size() != entries) index.emplace(data);

    const int start = out.GetLength();
    if (!data.m_arrProblems.empty()) {
        CString rows;
        for (const CProblem& problem : data.m_arrProblems) {
            const UINT label = ProblemLabelId(problem.m_nKind);
            AppendTwoCellRow(rows, label != 0 ? ResText(label) : CString(), EscapeHtml(problem.m_strText));
        }
        out += SectionTable(options, IDS_REPORT_PROBLEMS, L"Navy", rows);
    }
    // Nothing below changes which entries or activities have whom (titles only sort members).
    const CString rules = BuildPlanRuleSection(data, *index);
    if (!rules.IsEmpty()) {
        out += SectionTable(options, IDS_REPORT_PLAN_RULES, L"Navy", rules);
    } else {
        bool hasRooms = false;
        for (const CEntity& entity : data.m_arrEntities) hasRooms = hasRooms || entity.m_nType == kEntityRoom;
        if (hasRooms) out += BuildRoomSection(data, *index, options);
    }
    if (out.GetLength() == start) out += ReportNotice(options, IDS_PLAN_HAS_NO_PROBLEMS);
}

bool ProblemReportListsAnything(const CScheduleData& data) {
    CScheduleData copy;
    CopyScheduleData(data, copy);
    CReportOptions options;
    CString out;
    BuildProblemReport(copy, options, out);
    return out != ReportNotice(options, IDS_PLAN_HAS_NO_PROBLEMS);
}

CString BuildPlanRuleSection(CScheduleData& data, const CPlanIndex& index) {
    CString rows;
    {
        CCheckProgress progress(data.Host(), IDS_PROGRESS_PLAN_RULES, static_cast<long long>(data.m_arrEntities.size()));
        for (const CEntity& entity : data.m_arrEntities) {
            const int available = WholeMinutes(static_cast<double>(entity.GetNetAvailableTime(data)));
            const long long limit = static_cast<long long>(available) * entity.m_nOverlaps;
            if (available < 5 && !entity.m_bUnavailable) {
                AppendTwoCellRow(rows, EscapeHtml(entity.m_strName), ResText(IDS_REPORT_NO_TIME));
            } else if (entity.m_nOverlaps != 0 && MayPlanMoreThan(data, index, entity, limit)) {
                const COleDateTimeSpan planned = entity.SumActivityTime(data, &index).Total();
                if (limit < WholeMinutes(static_cast<double>(planned))) {
                    const COleDateTimeSpan over = planned - COleDateTimeSpan(static_cast<double>(limit) / 1440.0);
                    CString message;
                    message.Format(LoadResString(IDS_REPORT_OVERPLANNED).GetString(), FormatHoursMinutes(over).GetString());
                    AppendTwoCellRow(rows, EscapeHtml(entity.m_strName), EscapeHtml(message));
                }
            }
            progress.Bar().StepIt();
        }
    }
    // The lessons of a person's day, gathered once for all the entries of that day that ask for
    // them: starts of one day number (DayNumber) are on one day.
    std::map<std::pair<int, std::int64_t>, std::vector<CTimetableEntry::DayLesson>> lessonsByDay;
    std::vector<CTimetableEntry::DayLesson> undatedLessons;
    const auto lessonsOf = [&](int entityId, const COleDateTime& day) -> const std::vector<CTimetableEntry::DayLesson>& {
        std::int64_t number = 0;
        if (!DayNumber(day, number)) {
            CTimetableEntry::GetDayLessons(data, entityId, day, &index, undatedLessons);
            return undatedLessons;
        }
        const auto [kept, made] = lessonsByDay.try_emplace({entityId, number});
        if (made) CTimetableEntry::GetDayLessons(data, entityId, day, &index, kept->second);
        return kept->second;
    };
    CCheckProgress progress(data.Host(), IDS_PROGRESS_PLAN_RULES, static_cast<long long>(data.m_arrEntries.size()));
    for (const CTimetableEntry& entry : data.m_arrEntries) {
        const auto activity = data.FindActivity(entry.m_nActivity);
        if (entry.GetState(data) == kStateLinked || activity == data.m_arrActivities.end()) continue;
        const int position = activity->m_nPosition;
        if (position >= 1 && position <= 4) {
            COleDateTimeSpan startSum(0.0), endSum(0.0);
            for (int member : activity->m_arrMembers) {
                const auto entity = data.FindEntity(member);
                if (entity == data.m_arrEntities.end() || entity->m_nType != kEntityClass) continue;
                const CTimetableEntry::DayDistances distances =
                    entry.GetMaxDistances(lessonsOf(member, entry.m_dtStart), activity->m_nGroup);
                endSum += distances.end;
                startSum += distances.start;
            }
            const int s = WholeMinutes(static_cast<double>(startSum)), e = WholeMinutes(static_cast<double>(endSum));
            UINT message = 0;
            if (position == 1 && s > 0) message = IDS_REPORT_POSITION_FIRST;
            if (position == 2 && e > 0) message = IDS_REPORT_POSITION_LAST;
            if (position == 3 && s > 0 && e > 0) message = IDS_REPORT_POSITION_EDGE;
            if (position == 4 && (s == 0 || e == 0)) message = IDS_REPORT_POSITION_INSIDE;
            if (message != 0) AppendTwoCellRow(rows, EscapeHtml(entry.FormatTitle(data, 0, 0)), ResText(message));
        }
        progress.Bar().StepIt();
    }
    return rows;
}

CString BuildRoomSection(CScheduleData& data, const CPlanIndex& index, const CReportOptions& options) {
    CString listD, listE, listF, listG, listH;
    // What the lists ask of an activity, worked out once for all its entries (an activity is
    // listed once for each of its entries: its title too is made once).
    struct ActivityFacts {
        bool counted = false;
        bool needsRoom = false;
        int staff = 0;
        std::optional<CString> title;
    };
    std::vector<ActivityFacts> activityFacts(data.m_arrActivities.size());
    const auto factsOf = [&](const CActivity& activity) -> ActivityFacts& {
        ActivityFacts& facts = activityFacts[static_cast<std::size_t>(&activity - data.m_arrActivities.items().data())];
        if (!facts.counted) {
            facts.counted = true;
            facts.needsRoom = NeedsRoom(data, activity);
            facts.staff = activity.CountStaffMembers(data);
        }
        return facts;
    };
    const auto activityTitle = [&](const CActivity& activity) -> const CString& {
        std::optional<CString>& title = factsOf(activity).title;
        if (!title) title = ActivityTitle(data, activity);
        return *title;
    };
    // What the lists ask of an entry, worked out once: the rooms it is given (asked of every
    // entry whose activity needs a room) and its staff present, -1 until asked.
    std::vector<int> roomCounts(data.m_arrEntries.size(), -1), staffPresent(data.m_arrEntries.size(), -1);
    const auto availableStaff = [&](std::size_t e) {
        if (staffPresent[e] < 0) staffPresent[e] = data.m_arrEntries[e].CountAvailableStaff(data, &index);
        return staffPresent[e];
    };
    // No more staff can be present at an entry than its activity lists and its own records name:
    // when not even that many exceed a count, the entry's staff present need not be worked out.
    const auto staffPresentExceeds = [&](std::size_t e, int staffListed, int count) {
        const CTimetableEntry& entry = data.m_arrEntries[e];
        int bound = staffListed;
        const auto countStaff = [&](int id) {
            const auto entity = data.FindEntity(id);
            if (entity != data.m_arrEntities.end() && IsStaffEntityType(entity->m_nType)) ++bound;
        };
        for (const CReplacement& replacement : entry.m_arrReplacements) countStaff(replacement.m_nEntity);
        for (int room : entry.m_arrRooms) countStaff(room);
        return bound > count && availableStaff(e) > count;
    };
    {
        CCheckProgress progress(data.Host(), IDS_PROGRESS_ROOMS_ENTRIES, static_cast<long long>(data.m_arrEntries.size()));
        std::vector<int> rooms;
        for (std::size_t e = 0; e < data.m_arrEntries.size(); ++e) {
            const CTimetableEntry& entry = data.m_arrEntries[e];
            progress.Bar().StepIt();
            const auto activity = data.FindActivity(entry.m_nActivity);
            if (activity == data.m_arrActivities.end() || !factsOf(*activity).needsRoom) continue;
            rooms.clear();
            entry.GetRoomsByAssociation(data, rooms, &index);
            roomCounts[e] = static_cast<int>(rooms.size());
            if (rooms.empty()) AppendTwoCellRow(listH, activityTitle(*activity), WhenText(data, entry));
        }
    }
    {
        CCheckProgress progress(data.Host(), IDS_PROGRESS_ROOMS_ACTIVITIES,
                                static_cast<long long>(data.m_arrActivities.size()));
        for (const CActivity& activity : data.m_arrActivities) {
            const ActivityFacts& facts = factsOf(activity);
            if (!facts.needsRoom) continue;
            progress.Bar().StepIt();
            if (facts.staff <= 1) continue;
            bool flagged = false;
            for (std::size_t e : index.EntriesOfActivity(activity.m_nId)) {
                const CTimetableEntry& entry = data.m_arrEntries[e];
                if (activity.m_arrPairs.empty())
                    flagged = flagged || entry.m_arrPairs.empty();
                else
                    flagged = flagged || staffPresentExceeds(e, facts.staff, entry.CountRooms(data));
            }
            if (!flagged) continue;
            if (activity.m_arrPairs.empty())
                AppendOneCellRow(listE, activityTitle(activity));
            else if (static_cast<int>(activity.m_arrRooms.size()) < facts.staff)
                AppendOneCellRow(listF, activityTitle(activity));
        }
    }
    {
        CCheckProgress progress(data.Host(), IDS_PROGRESS_ROOM_PAIRS, static_cast<long long>(data.m_arrEntries.size()));
        for (std::size_t e = 0; e < data.m_arrEntries.size(); ++e) {
            const CTimetableEntry& entry = data.m_arrEntries[e];
            progress.Bar().StepIt();
            const auto activity = data.FindActivity(entry.m_nActivity);
            if (activity == data.m_arrActivities.end() || !activity->m_strLocation.IsEmpty()) continue;
            const ActivityFacts& facts = factsOf(*activity);
            const bool hasPairs = entry.GetAssociationPairs(data) != nullptr;
            if (!(facts.staff <= 1 || (facts.staff <= static_cast<int>(activity->m_arrRooms.size()) && hasPairs))) continue;
            // Without a type-0 member the activity needs no room; with one its entry's rooms are counted.
            if (!facts.needsRoom) continue;
            const bool overRooms = staffPresentExceeds(e, facts.staff, roomCounts[e]);
            const bool noPairs = !hasPairs && staffPresentExceeds(e, facts.staff, 1);
            if (!overRooms && !noPairs) continue;
            const CString& title = activityTitle(*activity);
            const CString when = WhenText(data, entry);
            if (overRooms) AppendTwoCellRow(listG, title, when);
            if (noPairs) AppendTwoCellRow(listD, title, when);
        }
    }
    CString section;
    const struct {
        const CString& rows;
        UINT header;
        const wchar_t* colour;
    } lists[] = {{listF, IDS_REPORT_FEWER_ROOMS, L"Brown"},
                 {listE, IDS_REPORT_NO_PAIRS, L"Brown"},
                 {listG, IDS_REPORT_STAFF_OVER_PAIRS, L"Navy"},
                 {listD, IDS_REPORT_STAFF_NO_PAIRS, L"Navy"},
                 {listH, IDS_REPORT_NO_ROOM, L"Navy"}};
    for (const auto& list : lists)
        if (!list.rows.IsEmpty()) section += SectionTable(options, list.header, list.colour, list.rows);
    return section;
}
