// Whether an entity takes part in an entry, and whether a room is free for one.
#include <algorithm>

#include "model/entity.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "model/timetable_entry.h"

bool CEntity::TakesPartIn(const CScheduleData& data, const CTimetableEntry& entry, const CPlanIndex* index) const {
    // An entity that is not in the store, such as a new one that still has id 0, takes part in
    // nothing.
    if (m_nId == 0 || data.FindEntity(m_nId) == data.m_arrEntities.end()) return false;
    if (m_nType == kEntityRoom) {
        const int role = entry.GetRoomRole(data, m_nId);
        if (role == 0) return false;
        // A room counts only if no better role is found elsewhere, where a smaller number is
        // better. With role 2 here, a 1 elsewhere rules the room out, while a 2 or 3 does not; 0
        // and 5 never do.
        const int elsewhere = entry.GetBestRoomRoleElsewhere(data, m_nId, index);
        return elsewhere == 0 || elsewhere == 5 || elsewhere >= role;
    }
    const auto activity = data.FindActivity(entry.m_nActivity);
    if (activity == data.m_arrActivities.end()) return false;
    // Being named by the entry itself comes before the replacement check, so a named entity takes
    // part even if IsReplacedOut would say otherwise.
    if (entry.HasParticipant(m_nId)) return true;
    if (activity->HasEntity(*this)) return !IsReplacedOut(data, entry.m_dtStart, entry.GetEndTime(), entry.m_nActivity, index);
    return false;
}

// An unavailable entity of any type counts as having no activity. Otherwise only the two staff
// types can, and other types always get false.
bool CEntity::HasNoActivity(const CScheduleData& data) const {
    if (m_bUnavailable) return true;
    if (m_nType != kEntityTeacher && m_nType != kEntityOtherStaff) return false;
    return std::none_of(data.m_arrActivities.begin(), data.m_arrActivities.end(),
                        [&](const CActivity& activity) { return activity.HasEntity(*this); });
}

bool CEntity::IsRoomFreeFor(const CScheduleData& data, const CTimetableEntry& entry) const {
    const COleDateTime end = entry.GetEndTime();
    if (!IsAvailable(data, entry.m_dtStart, end) || IsAbsent(entry.m_dtStart, end)) return false;
    for (const CTimetableEntry& other : data.m_arrEntries) {
        // Entries of the same activity never block the room, so an activity can be tested against
        // a plan that already holds it.
        if (other.m_nActivity == entry.m_nActivity) continue;
        if (!IntervalsOverlap(other.m_dtStart, other.GetEndTime(), entry.m_dtStart, end)) continue;
        const int role = other.GetRoomRole(data, m_nId);
        // Only roles 1 and 2 occupy the room; an overlapping entry that has it in another role
        // leaves it free.
        if (role == 1 || role == 2) return false;
    }
    return true;
}
