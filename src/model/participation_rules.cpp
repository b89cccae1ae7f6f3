/*
 * Decides which activities and timetable entries may stand at the same time, by comparing their
 * members, replacement entities and groups. Entries lead to activities and activities to entities
 * through ids looked up in the store, and an id that leads nowhere never counts as shared. Two
 * rules recur: a class may be shared within one group, and an entity's m_nOverlaps limits how
 * often it may be booked at once, 0 meaning no limit. Several predicates treat their two arguments
 * differently, so swapping them can change the answer.
 */
#include "model/participation_rules.h"

#include <algorithm>

#include "model/plan_index.h"
#include "model/schedule_data.h"
#include "model/time_values.h"

namespace {

// Group 0 means no group, so two ungrouped activities are not in the same one.
bool SameGroup(const CActivity& a, const CActivity& b) { return a.m_nGroup != 0 && a.m_nGroup == b.m_nGroup; }

bool HasMember(const CActivity& activity, int id) {
    return std::find(activity.m_arrMembers.begin(), activity.m_arrMembers.end(), id) != activity.m_arrMembers.end();
}

// Visits the participants of an entry in the order they are compared: replacement entities,
// then members. The visitor answers true to stop; the walk answers whether it was stopped.
template <class Visit>
bool AnyParticipant(const CTimetableEntry& entry, const CActivity& activity, Visit visit) {
    for (const CReplacement& replacement : entry.m_arrReplacements)
        if (visit(replacement.m_nEntity)) return true;
    // std::any_of takes the visitor by value, so a visitor must keep its results in variables
    // captured by reference.
    return std::any_of(activity.m_arrMembers.begin(), activity.m_arrMembers.end(), visit);
}

}  // namespace

int GetGroupStateAt(const CScheduleData& data, const CTimetableEntry& entry, const CActivityGroup& group,
                    const CPlanIndex* index) {
    // Overlapping states 5 and 2 give 2, but 2 and 3 give 3, since the faulty state ends the walk
    // whatever was lowest before. The entry itself is not left out: if it is stored and its
    // activity is in the group, its own state can count.
    int lowest = kStateGrouped;
    const COleDateTime end = entry.GetEndTime();
    const auto overlaps = [&](const CTimetableEntry& other) {
        return IntervalsOverlap(other.m_dtStart, other.GetEndTime(), entry.m_dtStart, end);
    };
    // Takes an overlapping entry of the group into account; true for a state 3, which wins.
    const auto faulty = [&](const CTimetableEntry& other) {
        const int state = other.GetState(data);
        lowest = std::min(lowest, state);
        return state == kStateFaulty;
    };
    if (index) {
        for (const std::size_t a : index->ActivitiesOfGroup(group.m_nId)) {
            // Entries belong to the first activity of their id.
            const int activityId = data.m_arrActivities[a].m_nId;
            // The walk without an index resolves an entry's activity with FindActivity, which
            // yields one activity per id. Skipping other activities with a repeated id keeps both
            // walks to the same answer.
            if (&*data.FindActivity(activityId) != &data.m_arrActivities[a]) continue;
            for (const std::size_t o : index->EntriesOfActivity(activityId))
                if (overlaps(data.m_arrEntries[o]) && faulty(data.m_arrEntries[o])) return kStateFaulty;
        }
        return lowest;
    }
    for (const CTimetableEntry& other : data.m_arrEntries) {
        if (!overlaps(other)) continue;
        const auto activity = data.FindActivity(other.m_nActivity);
        if (activity == data.m_arrActivities.end() || activity->m_nGroup != group.m_nId) continue;
        if (faulty(other)) return kStateFaulty;
    }
    return lowest;
}

bool ActivitiesClash(const CScheduleData& data, const CActivity& a, const CActivity& b, const CTimetableEntry& entry) {
    if (a.m_nId == b.m_nId) return true;
    const bool sameGroup = SameGroup(a, b);
    for (int id : a.m_arrMembers) {
        const auto member = data.FindEntity(id);
        if (member == data.m_arrEntities.end() || !b.HasEntity(*member)) continue;
        // For a class the group alone decides; its m_nOverlaps is not looked at.
        if (member->m_nType == kEntityClass) {
            if (!sameGroup) return true;
            continue;
        }
        if (member->m_nOverlaps == 0) continue;
        if (member->m_nOverlaps == 1) return true;
        // With a limit of 3, a count of 2 lets the member pass and a count of 3 is a clash.
        if (data.CountEntityOverlaps(id, a.m_nId, 0, nullptr, entry) >= member->m_nOverlaps) return true;
    }
    return false;
}

bool ActivitiesShareMember(const CScheduleData& data, const CActivity& a, const CActivity& b) {
    if (a.m_nId == b.m_nId) return true;
    const bool sameGroup = SameGroup(a, b);
    return std::any_of(a.m_arrMembers.begin(), a.m_arrMembers.end(), [&](int id) {
        const auto member = data.FindEntity(id);
        if (member == data.m_arrEntities.end()) return false;
        if (sameGroup && member->m_nType == kEntityClass) return false;
        return HasMember(b, id);
    });
}

bool ActivitiesShareLimitedMember(const CScheduleData& data, const CActivity& a, const CActivity& b) {
    // Groups play no part here, and neither does equality of the two ids: an activity compared
    // with itself shares only if it has a limited member.
    return std::any_of(a.m_arrMembers.begin(), a.m_arrMembers.end(), [&](int id) {
        const auto member = data.FindEntity(id);
        return member != data.m_arrEntities.end() && member->m_nOverlaps != 0 && HasMember(b, id);
    });
}

bool EntriesShareParticipant(const CScheduleData& data, const CTimetableEntry& x, const CTimetableEntry& y) {
    const auto ax = data.FindActivity(x.m_nActivity);
    const auto ay = data.FindActivity(y.m_nActivity);
    if (ax == data.m_arrActivities.end() || ay == data.m_arrActivities.end()) return false;
    const bool sameGroup = SameGroup(*ax, *ay);
    // The answer of the first participant of x that y has too and that settles it.
    bool shared = false;
    // Within one group a shared class does not stop the walk. If x and y share class 4 and then
    // teacher 9, the visitor answers false for 4, goes on, and 9 sets shared to true.
    AnyParticipant(x, *ax, [&](int id) {
        if (!AnyParticipant(y, *ay, [id](int other) { return other == id; })) return false;
        if (!sameGroup) return shared = true;
        const auto entity = data.FindEntity(id);
        if (entity == data.m_arrEntities.end()) return true;  // settled: not shared
        return shared = entity->m_nType != kEntityClass;
    });
    return shared;
}

bool EntriesClash(const CScheduleData& data, const CTimetableEntry& x, const CTimetableEntry& y) {
    // Only y's link is tested, and before the activities are compared, so a linked y does not
    // clash even with an entry of its own activity.
    if (y.m_bLinked) return false;
    if (x.m_nActivity == y.m_nActivity) return true;
    const auto ax = data.FindActivity(x.m_nActivity);
    const auto ay = data.FindActivity(y.m_nActivity);
    if (ax == data.m_arrActivities.end() || ay == data.m_arrActivities.end()) return false;
    // Across groups any limit other than 0 is enough, whereas within a group the limit must be
    // exactly 1 and the member no class. Replacement entities are not considered in either case.
    if (!SameGroup(*ax, *ay)) return ActivitiesShareLimitedMember(data, *ay, *ax);
    return std::any_of(ay->m_arrMembers.begin(), ay->m_arrMembers.end(), [&](int id) {
        const auto member = data.FindEntity(id);
        return member != data.m_arrEntities.end() && member->m_nType != kEntityClass && member->m_nOverlaps == 1 &&
               HasMember(*ax, id);
    });
}

bool EntriesShareReplacement(const CTimetableEntry& x, const CTimetableEntry& y) {
    if (x.m_arrReplacements.empty() || y.m_arrReplacements.empty()) return false;
    return std::any_of(y.m_arrReplacements.begin(), y.m_arrReplacements.end(), [&](const CReplacement& ry) {
        return std::any_of(x.m_arrReplacements.begin(), x.m_arrReplacements.end(),
                           [&](const CReplacement& rx) { return rx.m_nEntity == ry.m_nEntity; });
    });
}

int GetCommonChimeSetId(const CScheduleData& data, const std::vector<int>& entityIds) {
    const int fallback = data.GetDefaultChimeSetId();
    int shared = 0;
    bool found = false;
    for (int id : entityIds) {
        const auto entity = data.FindEntity(id);
        if (entity == data.m_arrEntities.end() || entity->m_nType != kEntityClass) continue;
        // With default set 2, classes holding 0 and 2 share set 2, while classes holding 0 and 5
        // differ and give 0.
        const int chimeSet = entity->m_nChimeSet != 0 ? entity->m_nChimeSet : fallback;
        if (found && chimeSet != shared) return 0;
        shared = chimeSet;
        found = true;
    }
    return shared;
}

// Entries of one activity compare as equal, so their order among themselves depends on the sort
// used.
bool LessEntryByActivity(const CTimetableEntry& x, const CTimetableEntry& y) { return x.m_nActivity < y.m_nActivity; }
