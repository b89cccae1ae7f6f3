#include "solver_engine/unplaced_lessons.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "model/placement_refusal.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "resource_ids.h"
#include "solver_engine/solver_log.h"
#include "solver_engine/solver_work.h"

namespace {

bool HasPlacedTime(const COleDateTime& start) {
    return start.GetStatus() == COleDateTime::valid && !IsUnplacedDate(start);
}

}  // namespace

std::vector<std::pair<int, int>> FindMissingActivityMinutes(const CScheduleData& data) {
    std::unordered_map<int, int> entryMinutes;
    for (const CTimetableEntry& entry : data.m_arrEntries)
        entryMinutes[entry.m_nActivity] += WholeMinutes(entry.m_tsLength.m_span);
    std::vector<std::pair<int, int>> missing;
    for (const CActivity& activity : data.m_arrActivities) {
        const int minutes = WholeMinutes(activity.m_tsDuration.m_span) - entryMinutes[activity.m_nId];
        if (minutes > 5) missing.emplace_back(activity.m_nId, minutes);
    }
    return missing;
}

std::vector<CUnplacedLessons> FindUnplacedLessons(const CScheduleData& data, const CSolverWork& work, bool missingToo) {
    std::unordered_map<int, int> lessons;
    std::unordered_map<int, COleDateTimeSpan> lengths;
    for (const CEntryBefore& before : work.m_arrBefore) {
        if (!IsUnplacedDate(before.m_dtStart)) continue;
        const auto entry = data.FindEntryBySerial(before.m_nSerial);
        if (entry == data.m_arrEntries.end() || HasPlacedTime(entry->m_dtStart)) continue;
        ++lessons[entry->m_nActivity];
        lengths.emplace(entry->m_nActivity, entry->m_tsLength);
    }
    if (missingToo) {
        for (const auto& [id, missing] : FindMissingActivityMinutes(data)) {
            const int stated = WholeMinutes(data.FindActivity(id)->m_tsMeeting.m_span);
            const int meeting = stated > 0 ? stated : 60;
            lessons[id] += (missing + meeting - 1) / meeting;
            lengths.emplace(id, COleDateTimeSpan(0, meeting / 60, meeting % 60, 0));
        }
    }
    std::vector<CUnplacedLessons> found;
    for (const CActivity& activity : data.m_arrActivities) {
        const auto count = lessons.find(activity.m_nId);
        if (count == lessons.end() || count->second == 0) continue;
        CUnplacedLessons unplaced;
        unplaced.m_nActivity = activity.m_nId;
        unplaced.m_nLessons = count->second;
        CTimetableEntry probe(GetUnplacedDate(), lengths[activity.m_nId]);
        probe.m_nActivity = activity.m_nId;
        probe.BuildCandidateSlots(data);
        std::map<int, int> inTheWay;
        for (const CCandidateSlot& slot : probe.m_arrSlots) {
            CTimetableEntry at(slot.m_dtStart, probe.m_tsLength);
            const CProblem refusal = DescribePlacementRefusal(data, activity.m_nId, at, 0);
            ++unplaced.m_nTimes;
            // A refusal names the member in the way, or (with no member) the day's last bell.
            if (refusal.m_nRecord == 0 && refusal.m_strText.IsEmpty())
                ++unplaced.m_nFree;
            else
                ++inTheWay[refusal.m_nRecord];
        }
        for (const auto& [entity, times] : inTheWay)
            if (entity != 0 && times > unplaced.m_nBlocked) {
                unplaced.m_nBlocker = entity;
                unplaced.m_nBlocked = times;
            }
        found.push_back(unplaced);
    }
    return found;
}

CString DescribeUnplacedLessons(const CScheduleData& data, const CUnplacedLessons& unplaced) {
    const auto activity = data.FindActivity(unplaced.m_nActivity);
    const CString name = activity != data.m_arrActivities.end() ? activity->GetDisplayName() : CString();
    if (unplaced.m_nTimes == 0) return FormatLogLine(IDS_SUMMARY_UNPLACED_NO_TIME, name.GetString(), unplaced.m_nLessons);
    if (unplaced.m_nFree > 0)
        return FormatLogLine(IDS_SUMMARY_UNPLACED_FREE, name.GetString(), unplaced.m_nLessons, unplaced.m_nFree,
                             unplaced.m_nTimes);
    const auto blocker = data.FindEntity(unplaced.m_nBlocker);
    const CString who = blocker != data.m_arrEntities.end() ? blocker->m_strName : CString();
    if (unplaced.m_nBlocked == unplaced.m_nTimes)
        return FormatLogLine(IDS_SUMMARY_UNPLACED_BLOCKER, name.GetString(), unplaced.m_nLessons, who.GetString());
    return FormatLogLine(IDS_SUMMARY_UNPLACED_MEMBERS, name.GetString(), unplaced.m_nLessons, who.GetString(),
                         unplaced.m_nBlocked, unplaced.m_nTimes);
}
