/*
 * Decides whether an activity may stand in an interval, given a list of entries. Both convenience
 * forms end in the one that takes pointers. That one first gathers the entries sharing the time,
 * refusing early where no member could change the answer, and then checks each member's
 * availability and overlap limit against them.
 */
#include "timetable/can_place_item.h"

#include "model/schedule_data.h"
#include "model/time_values.h"
#include "timetable/time_table_item.h"

bool CanPlaceItem(const CScheduleData& data, const CTimeTableItem& item, const std::vector<CTimetableEntry>& entries,
                  const COleDateTime& start, const COleDateTime& end) {
    return CanPlaceActivity(data, item.m_nActivity, entries, start, end);
}

bool CanPlaceActivity(const CScheduleData& data, int activityId, const std::vector<CTimetableEntry>& entries,
                      const COleDateTime& start, const COleDateTime& end) {
    // The pointers refer to the caller's entries, which outlive this call.
    std::vector<const CTimetableEntry*> pointers;
    pointers.reserve(entries.size());
    for (const CTimetableEntry& entry : entries) pointers.push_back(&entry);
    return CanPlaceActivity(data, activityId, pointers, start, end);
}

bool CanPlaceActivity(const CScheduleData& data, int activityId, const std::vector<const CTimetableEntry*>& entries,
                      const COleDateTime& start, const COleDateTime& end) {
    const CTimetableEntry probe(start, end - start);
    const auto activity = data.FindActivity(activityId);
    if (activity == data.m_arrActivities.end()) return false;
    // Without members there is nobody to be in two places, and the entries are not looked at.
    if (activity->m_arrMembers.empty()) return true;
    // The entries that share the time, looked at once for all members: one of the activity
    // itself, or of an activity the store lacks, refuses the time whoever the members are.
    struct Sharing {
        const CTimetableEntry* entry;
        bool sameGroup;
    };
    std::vector<Sharing> sharing;
    for (const CTimetableEntry* listed : entries) {
        const CTimetableEntry& entry = *listed;
        if (!IntervalsOverlap(entry.m_dtStart, entry.GetEndTime(), start, end)) continue;
        if (entry.m_nActivity == activity->m_nId) return false;
        const auto other = data.FindActivity(entry.m_nActivity);
        if (other == data.m_arrActivities.end()) return false;
        // Group 0 means no group, so two activities that both have 0 do not count as belonging
        // together.
        sharing.push_back({&entry, activity->m_nGroup != 0 && other->m_nGroup == activity->m_nGroup});
    }
    for (const int memberId : activity->m_arrMembers) {
        const auto member = data.FindEntity(memberId);
        if (memberId == 0 || member == data.m_arrEntities.end()) return false;
        if (!probe.IsEntityAvailable(data, *member)) return false;
        // Starts at 1 for the activity being placed. With a limit of 2, one shared entry gives 2
        // and passes, a second gives 3 and refuses.
        int count = 1;
        for (const Sharing& shared : sharing) {
            if (!member->TakesPartIn(data, *shared.entry)) continue;
            // Activities of one group may run side by side for a class, so such an entry leaves
            // its count alone.
            if (member->m_nType == kEntityClass && shared.sameGroup) continue;
            // OVERLAPS 0 sets no limit.
            if (++count > member->m_nOverlaps && member->m_nOverlaps != 0) return false;
        }
        // Once an entry was counted, the loop has already tested the limit. This covers a count
        // still at 1, which only a negative limit refuses.
        if (member->m_nOverlaps != 0 && count > member->m_nOverlaps) return false;
    }
    return true;
}
