// Whether an entry may be placed, whether an entity may join an activity, and which entity
// makes an entry conflict. Read-only: the solver's worker asks these too.
#include <algorithm>

#include "model/lesson_hours.h"
#include "model/participation_rules.h"
#include "model/plan_index.h"
#include "model/schedule_data.h"
#include "model/time_clash.h"
#include "model/time_values.h"

namespace {

// A copy of the proposed entry carrying the activity's id, as the clash tests compare it.
CTimetableEntry WithActivity(const CTimetableEntry& entry, int activityId) {
    CTimetableEntry copy(entry);
    copy.m_nActivity = activityId;
    return copy;
}

// The member when it exists, is available from start to end and is not absent then; else null.
const CEntity* AttendingMember(const CScheduleData& data, int id, const COleDateTime& start, const COleDateTime& end) {
    const auto entity = data.FindEntity(id);
    if (entity == data.m_arrEntities.end()) return nullptr;
    if (!entity->IsAvailable(data, start, end)) return nullptr;
    if (entity->IsAbsent(start, end)) return nullptr;
    // Points into the store's own array, so the result must not be kept across a change to the
    // entities.
    return &*entity;
}

}  // namespace

// Gives 1 only when the activity exists, the entry ends in time and each member can attend without
// a clash. excludedId is the id of an activity whose entries are left out of the clash tests. An
// index, when given, must match the store as it stands, because its positions are used directly as
// subscripts; null means the whole store is scanned.
int CScheduleData::CanPlaceEntry(int activityId, int excludedId, const CTimetableEntry& entry,
                                 const CPlanIndex* index) const {
    const auto activity = FindActivity(activityId);
    if (activity == m_arrActivities.end()) return 0;
    // No lesson runs past the last bell of its bell schedule.
    if (EndsAfterLastLesson(*this, activityId, entry)) return 0;
    // With no members nobody can clash, but the last bell has already been applied, so even an
    // empty activity cannot run past it.
    if (activity->m_arrMembers.empty()) return 1;
    const COleDateTime start = entry.m_dtStart;
    const COleDateTime end = entry.GetEndTime();
    for (int id : activity->m_arrMembers) {
        // A member id without a record refuses the entry too, just as an absent member does.
        if (!AttendingMember(*this, id, start, end)) return 0;
        if (EntityHasClash(id, activityId, entry, excludedId, index)) return 0;
    }
    return 1;
}

// Judges by each member's own count of clashing entries instead of EntityHasClash, and does not
// test the last bell.
int CScheduleData::CanPlaceEntryByOverlaps(int activityId, const CTimetableEntry& entry) const {
    const auto activity = FindActivity(activityId);
    if (activity == m_arrActivities.end()) return 0;
    if (activity->m_arrMembers.empty()) return 1;
    // The activity's own chime set goes first; the derived one stands in only when that is 0.
    const int chimeSet = activity->m_nChimeSet ? activity->m_nChimeSet : activity->m_nDerivedChimeSet;
    const COleDateTime start = entry.m_dtStart;
    const COleDateTime end = entry.GetEndTime();
    for (int id : activity->m_arrMembers) {
        const CEntity* entity = AttendingMember(*this, id, start, end);
        // Attendance is tested before the limit, so a member without a limit still refuses the
        // entry when absent or unavailable.
        if (!entity) return 0;
        // OVERLAPS 0 sets no limit. A stored copy of the entry counts itself, hence the - 1.
        if (entity->m_nOverlaps == 0) continue;
        // For an entry already stored and a limit of 2, a count of 3 is itself plus two others,
        // and 3 - 1 > 2 is false, so it may stay; a count of 4 refuses it.
        if (entity->CountClashingEntries(*this, chimeSet, entry) - 1 > entity->m_nOverlaps) return 0;
    }
    return 1;
}

// Entities other than classes clash by number, against their overlap limit, where 0 means no
// limit. A class clashes on the first overlapping entry and its limit is not consulted. An unknown
// entity, or for a class an unknown activity, counts as no clash.
int CScheduleData::EntityHasClash(int entityId, int activityId, const CTimetableEntry& entry, int excludedId,
                                  const CPlanIndex* index) const {
    const auto entity = FindEntity(entityId);
    if (entity == m_arrEntities.end()) return 0;
    if (entity->m_nType != kEntityClass) {
        if (entity->m_nOverlaps == 0) return 0;
        const int n = CountEntityOverlaps(entityId, activityId, excludedId, nullptr, entry, index);
        // The limit is stricter when no activity is excluded. With a limit of 1 and one overlap
        // found, 1 >= 1 is a clash, but with an exclusion 1 > 1 is not.
        return (excludedId != 0 ? n > entity->m_nOverlaps : n >= entity->m_nOverlaps) ? 1 : 0;
    }
    // A type-0 entity: by time alone against the entries of its other activities.
    const auto activity = FindActivity(activityId);
    if (activity == m_arrActivities.end()) return 0;
    const CTimetableEntry tested = WithActivity(entry, activityId);
    const int chimeSet = tested.GetChimeSetId(*this);
    // Activities sharing a nonzero group may run side by side, so the others in the group are
    // passed over. The tested activity itself is not exempt: its stored entries count unless
    // excludedId names it.
    auto tests = [&](const CActivity& other) {
        if (other.m_nId == excludedId) return false;
        if (activity->m_nGroup != 0 && other.m_nGroup == activity->m_nGroup && other.m_nId != activityId) return false;
        return std::find(other.m_arrMembers.begin(), other.m_arrMembers.end(), entityId) != other.m_arrMembers.end();
    };
    auto clashes = [&](const CTimetableEntry& stored) {
        return !stored.m_bLinked && IsSameDay(stored.m_dtStart, entry.m_dtStart) &&
               EntriesClashInTime(*this, stored, chimeSet, tested);
    };
    // Both paths use the same two lambdas, so a changed rule belongs there; otherwise the answer
    // would depend on whether an index was passed.
    if (index) {
        for (std::size_t a : index->ActivitiesOf(entityId)) {
            const CActivity& other = m_arrActivities[a];
            if (!tests(other)) continue;
            for (std::size_t e : index->EntriesOfActivity(other.m_nId))
                if (clashes(m_arrEntries[e])) return 1;
        }
        return 0;
    }
    // The time test comes first here, so the activity is looked up only for entries that overlap.
    // An entry whose activity is not found is ignored.
    for (const CTimetableEntry& stored : m_arrEntries) {
        if (!clashes(stored)) continue;
        const auto other = FindActivity(stored.m_nActivity);
        if (other != m_arrActivities.end() && tests(*other)) return 1;
    }
    return 0;
}

// Counts stored entries of the same day that clash in time and involve the entity, through the
// activity or by naming it; an entry doing both counts once. A list takes precedence over the
// index, and with neither the whole store is walked.
int CScheduleData::CountEntityOverlaps(int entityId, int activityId, int excludedId,
                                       const std::vector<const CTimetableEntry*>* list, const CTimetableEntry& entry,
                                       const CPlanIndex* index) const {
    const CTimetableEntry tested = WithActivity(entry, activityId);
    const int chimeSet = tested.GetChimeSetId(*this);
    int count = 0;
    auto visit = [&](const CTimetableEntry& stored) {
        if (stored.m_bLinked || !IsSameDay(stored.m_dtStart, entry.m_dtStart)) return;
        if (!EntriesClashInTime(*this, stored, chimeSet, tested)) return;
        const auto activity = FindActivity(stored.m_nActivity);
        // An entry without a known activity does not count, even if it names the entity itself.
        if (activity == m_arrActivities.end() || activity->m_nId == excludedId) return;
        if (activity->HasEntityId(*this, entityId) || stored.HasParticipant(entityId)) ++count;
    };
    if (list) {
        for (const CTimetableEntry* stored : *list) visit(*stored);
    } else if (index) {
        // Only the entries of the entity's activities and those naming it can count.
        CPlanIndex::Positions positions;
        index->GetEntriesInvolving(entityId, positions);
        // visit repeats the full tests, so positions may hold entries that do not count, but one
        // held twice would be counted twice.
        for (std::size_t e : positions) visit(m_arrEntries[e]);
    } else {
        for (const CTimetableEntry& stored : m_arrEntries) visit(stored);
    }
    return count;
}

// Collects the entity's unlinked entries through their activities, then takes the highest count
// any of them reaches. Entries that only name the entity as a participant are not collected.
int CScheduleData::GetEntityMaxOverlap(int entityId) const {
    const auto entity = FindEntity(entityId);
    if (entity == m_arrEntities.end()) return 0;
    std::vector<const CTimetableEntry*> list;
    for (const CTimetableEntry& stored : m_arrEntries) {
        if (stored.m_bLinked) continue;
        const auto activity = FindActivity(stored.m_nActivity);
        if (activity != m_arrActivities.end() && activity->HasEntity(*entity)) list.push_back(&stored);
    }
    int most = 0;
    // Counting within the collected list keeps the work small: 30 entries mean 900 visits, instead
    // of 30 walks through the whole store.
    for (const CTimetableEntry* stored : list)
        most = std::max(most, CountEntityOverlaps(entityId, stored->m_nActivity, 0, &list, *stored));
    return most;
}

// Returns the first participant found over its limit, going by stored entries first and by the
// order of participants within each. The array's end means there is no conflict.
CEntityArray::const_iterator CScheduleData::FindConflictingEntity(const CTimetableEntry& entry) const {
    std::vector<int> participants;
    entry.GetParticipantsByType(*this, participants, kParticipantsAll);
    const int chimeSet = entry.GetChimeSetId(*this);
    const COleDateTime start = entry.m_dtStart;
    const COleDateTime end = entry.GetEndTime();
    std::vector<int> others;
    for (const CTimetableEntry& other : m_arrEntries) {
        // The serial tells a stored copy of the entry from others, so that it is not reported as
        // conflicting with itself.
        if (other.m_bLinked || other.GetSerial() == entry.GetSerial()) continue;
        if (!IntervalsOverlap(other.m_dtStart, other.GetEndTime(), start, end)) continue;
        other.GetParticipantsByType(*this, others, kParticipantsAll);
        for (int id : participants) {
            if (std::find(others.begin(), others.end(), id) == others.end()) continue;
            const auto entity = FindEntity(id);
            if (entity == m_arrEntities.end()) continue;
            if (entity->IsAbsent(start, end)) continue;
            // OVERLAPS 0 sets no limit.
            if (entity->m_nOverlaps == 0) continue;
            // With a limit of 1 the shared overlapping entry just found is enough. Higher limits
            // need the full count: at a limit of 3, a count of 2 passes and a count of 3 is a
            // conflict.
            if (entity->m_nOverlaps != 1 && entity->CountClashingEntries(*this, chimeSet, entry) < entity->m_nOverlaps)
                continue;
            return entity;
        }
    }
    return m_arrEntities.end();
}

// Goes by clock time alone, with no regard to overlap limits. Entries of the same activity are
// skipped, which also keeps a stored copy of the entry from counting.
int CScheduleData::IsEntityBusyDuring(int entityId, const CTimetableEntry& entry) const {
    const auto entity = FindEntity(entityId);
    if (entity == m_arrEntities.end()) return 0;
    const COleDateTime start = entry.m_dtStart;
    const COleDateTime end = entry.GetEndTime();
    for (const CTimetableEntry& other : m_arrEntries) {
        if (other.m_bLinked || other.m_nActivity == entry.m_nActivity) continue;
        if (!IntervalsOverlap(other.m_dtStart, other.GetEndTime(), start, end)) continue;
        if (entity->TakesPartIn(*this, other)) return 1;
    }
    return 0;
}

// Two entities are linked when one activity has both, when one entry names both, or when an entry
// names one and its activity has the other.
int CScheduleData::AreEntitiesLinked(int entityId, int otherId) const {
    for (const CActivity& activity : m_arrActivities) {
        if (activity.HasEntityId(*this, entityId) && activity.HasEntityId(*this, otherId)) return 1;
    }
    for (const CTimetableEntry& entry : m_arrEntries) {
        const bool namesFirst = entry.HasParticipant(entityId);
        const bool namesSecond = entry.HasParticipant(otherId);
        if (namesFirst && namesSecond) return 1;
        // An entry naming neither could link them only through its activity, and the first loop
        // has already tried every activity for both.
        if (!namesFirst && !namesSecond) continue;
        const auto activity = FindActivity(entry.m_nActivity);
        if (activity == m_arrActivities.end()) continue;
        if (namesFirst && activity->HasEntityId(*this, otherId)) return 1;
        if (namesSecond && activity->HasEntityId(*this, entityId)) return 1;
    }
    return 0;
}

int CScheduleData::CanEntityUseActivity(int activityId, int entityId) const {
    const auto activity = FindActivity(activityId);
    if (activity == m_arrActivities.end()) return 0;
    // Only the result 2 bars the entity; any other degree of conflict is let through.
    return activity->GetRoomConflict(*this, entityId) != 2 ? 1 : 0;
}

// Refuses an entity that is unknown, unavailable or already in the activity. A room is then judged
// by the location text and room conflict alone. Any other entity must suit each stored entry of
// the activity, so an activity without entries takes it at once.
int CScheduleData::CanAddEntityToActivity(int activityId, int entityId, const CPlanIndex* index) const {
    const auto entity = FindEntity(entityId);
    if (entity == m_arrEntities.end() || entity->m_bUnavailable) return 0;
    const auto activity = FindActivity(activityId);
    if (activity == m_arrActivities.end() || activity->HasEntity(*entity)) return 0;
    if (entity->m_nType == kEntityRoom)
        return activity->m_strLocation.IsEmpty() && activity->GetRoomConflict(*this, entityId, index) != 2 ? 1 : 0;
    // Passing 0 excludes no activity, so the stricter limit applies: a non-class entity with a
    // limit of 2 and two overlaps already is refused. An entry that already names the entity
    // refuses it too.
    auto admits = [&](const CTimetableEntry& entry) {
        return !EntityHasClash(entityId, activityId, entry, 0, index) && !entry.HasParticipant(entityId) &&
               entry.IsEntityAvailable(*this, *entity) && !entity->IsAbsent(entry.m_dtStart, entry.GetEndTime());
    };
    if (index) {
        for (const std::size_t e : index->EntriesOfActivity(activityId))
            if (!admits(m_arrEntries[e])) return 0;
        return 1;
    }
    for (const CTimetableEntry& entry : m_arrEntries)
        if (entry.m_nActivity == activityId && !admits(entry)) return 0;
    return 1;
}
