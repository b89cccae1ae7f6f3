/*
 * Accounts for lessons that still have no time after a run. The constructor counts them per
 * activity, from entries that were and still are unplaced and, on request, from minutes no entry
 * holds. Continue then takes one activity after another, and Describe tries each of its candidate
 * times against the plan index to find what refuses them. DescribeUnplacedLessons turns one such
 * result into a line of text. FindUnplacedLessons runs the same steps without a deadline.
 */
#include "solver_engine/unplaced_lessons.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "model/availability_interval.h"
#include "model/placement_refusal.h"
#include "model/plan_index.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "resource_ids.h"
#include "solver_engine/solver_log.h"
#include "solver_engine/solver_work.h"

namespace {

// A valid date is not enough, since the unplaced date is a marker value of its own.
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
        // An activity without entries reads as 0 minutes here. Of 90 minutes, entries of 45 and 40
        // leave 5, which is not reported; 45 and 39 leave 6, which is. Entries beyond the duration
        // give a negative number and drop out too.
        const int minutes = WholeMinutes(activity.m_tsDuration.m_span) - entryMinutes[activity.m_nId];
        if (minutes > 5) missing.emplace_back(activity.m_nId, minutes);
    }
    return missing;
}

std::vector<CUnplacedLessons> FindUnplacedLessons(const CScheduleData& data, const CSolverWork& work, bool missingToo) {
    CUnplacedLessonsAccount account(data, work, missingToo);
    account.Continue(std::chrono::steady_clock::time_point::max());
    return account.Take();
}

CUnplacedLessonsAccount::CUnplacedLessonsAccount(const CScheduleData& data, const CSolverWork& work, bool missingToo)
    : m_data(data) {
    std::unordered_map<int, int> lessons;
    std::unordered_map<int, COleDateTimeSpan> lengths;
    const auto befores = IndexBefores(work);
    for (const CTimetableEntry& entry : data.m_arrEntries) {
        const auto found = befores.find(entry.GetSerial());
        // Counts only an entry that the work recorded as unplaced before the run and that has no
        // time now; entries unknown to the work are passed over.
        if (found == befores.end() || !IsUnplacedDate(found->second->m_dtStart) || HasPlacedTime(entry.m_dtStart))
            continue;
        ++lessons[entry.m_nActivity];
        // The first such entry of an activity sets the length for all its lessons, as emplace
        // leaves an existing one alone.
        lengths.emplace(entry.m_nActivity, entry.m_tsLength);
    }
    if (missingToo) {
        for (const auto& [id, missing] : FindMissingActivityMinutes(data)) {
            // The lookup can be dereferenced directly because the ids come from the activities of
            // the same store.
            const int stated = WholeMinutes(data.FindActivity(id)->m_tsMeeting.m_span);
            const int meeting = stated > 0 ? stated : 60;
            // Rounds up, so that a remainder counts as a lesson: 100 missing minutes at a meeting
            // of 45 give 144 / 45 = 3. Without a stated meeting length an hour is taken.
            lessons[id] += (missing + meeting - 1) / meeting;
            // A length already taken from an unplaced entry stays. A meeting of 90 minutes becomes
            // 1 hour and 30 minutes.
            lengths.emplace(id, COleDateTimeSpan(0, meeting / 60, meeting % 60, 0));
        }
    }
    // Walking the store instead of the hash map gives the result the order of the activities.
    for (std::size_t a = 0; a < data.m_arrActivities.size(); ++a) {
        const auto count = lessons.find(data.m_arrActivities[a].m_nId);
        if (count == lessons.end() || count->second == 0) continue;
        m_arrActivities.push_back({a, count->second, lengths[count->first]});
    }
    m_arrFound.reserve(m_arrActivities.size());
}

// Defined here, where CPlanIndex is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
CUnplacedLessonsAccount::~CUnplacedLessonsAccount() = default;

bool CUnplacedLessonsAccount::Continue(std::chrono::steady_clock::time_point until) {
    if (IsDone()) return true;
    // Built at the first step that has work and kept for the later ones, which is why the store
    // must stay unchanged between steps.
    if (!m_pIndex) m_pIndex = std::make_unique<CPlanIndex>(m_data);
    // Thousands of availability tests: the time zone setting is read once for them all.
    const CDayWindowZoneHold zone;
    // The clock is read after an activity, so even a deadline already past makes progress and a
    // caller's loop comes to an end.
    do {
        const Left& left = m_arrActivities[m_nNext++];
        Describe(m_data.m_arrActivities[left.position], left.lessons, left.length);
    } while (!IsDone() && std::chrono::steady_clock::now() < until);
    return IsDone();
}

void CUnplacedLessonsAccount::Describe(const CActivity& activity, int lessons, const COleDateTimeSpan& length) {
    CUnplacedLessons unplaced;
    unplaced.m_nActivity = activity.m_nId;
    unplaced.m_nLessons = lessons;
    // The probe carries the lesson's length but no time; it serves to produce the candidate slots,
    // each of which is then tested as an entry of its own.
    CTimetableEntry probe(GetUnplacedDate(), length);
    probe.m_nActivity = activity.m_nId;
    probe.BuildCandidateSlots(m_data);
    std::map<int, int> inTheWay;
    for (const CCandidateSlot& slot : probe.m_arrSlots) {
        const CPlacementRefuser refuser =
            FindPlacementRefuser(m_data, activity, CTimetableEntry(slot.m_dtStart, probe.m_tsLength), *m_pIndex);
        ++unplaced.m_nTimes;
        // A refusal names the member in the way, or (with no member) the day's last bell.
        if (!refuser.refused)
            ++unplaced.m_nFree;
        else
            ++inTheWay[refuser.record];
    }
    // Record 0 stands for a refusal without a member and cannot become the blocker. The map runs
    // by ascending id and the comparison is strict, so a tie goes to the lowest id: with 0 at 5
    // times, 3 at 4 and 7 at 4, the blocker is 3 with 4 times.
    for (const auto& [entity, times] : inTheWay)
        if (entity != 0 && times > unplaced.m_nBlocked) {
            unplaced.m_nBlocker = entity;
            unplaced.m_nBlocked = times;
        }
    m_arrFound.push_back(unplaced);
}

CString DescribeUnplacedLessons(const CScheduleData& data, const CUnplacedLessons& unplaced) {
    const auto activity = data.FindActivity(unplaced.m_nActivity);
    const CString name = activity != data.m_arrActivities.end() ? activity->GetDisplayName() : CString();
    // The order of the cases matters: once no times are ruled out here, the later comparison of
    // blocked with all times cannot match as 0 equal to 0.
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
