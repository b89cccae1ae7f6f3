// Rooms of a timetable entry, the strength of its claims on them, and the room/participant pairs.
#include <algorithm>
#include <optional>

#include "model/entry_scan.h"
#include "model/plan_index.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "model/timetable_entry.h"

namespace {

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

bool PairsHaveRoom(const std::vector<CRoomPair>& pairs, int roomId) {
    return std::any_of(pairs.begin(), pairs.end(), [&](const CRoomPair& p) { return p.m_nRoom == roomId; });
}

bool Overlaps(const CTimetableEntry& a, const CTimetableEntry& b) {
    return IntervalsOverlap(a.m_dtStart, a.GetEndTime(), b.m_dtStart, b.GetEndTime());
}

// Visits the type-0 members of the activity, then the type-0 replacement entities.
template <class Visit>
void ForEachType0Participant(const CScheduleData& data, const CActivity& activity, const CTimetableEntry& entry,
                             Visit visit) {
    for (int id : activity.m_arrMembers) {
        const auto entity = data.FindEntity(id);
        if (entity != data.m_arrEntities.end() && entity->m_nType == kEntityClass) visit(*entity);
    }
    for (const CReplacement& replacement : entry.m_arrReplacements) {
        const auto entity = data.FindEntity(replacement.m_nEntity);
        if (entity != data.m_arrEntities.end() && entity->m_nType == kEntityClass) visit(*entity);
    }
}

}  // namespace

void CTimetableEntry::GetRooms(const CScheduleData& data, std::vector<int>& rooms, const CPlanIndex* index) const {
    rooms.clear();
    // A linked entry does not take place and so holds no rooms.
    if (m_bLinked) return;
    const auto activity = data.FindActivity(m_nActivity);
    if (activity == data.m_arrActivities.end()) return;
    if (activity->m_arrRooms.empty() && m_arrRooms.empty()) {
        // The default room applies only when the type-0 members give exactly one.
        for (int id : activity->m_arrMembers) {
            const auto entity = data.FindEntity(id);
            if (entity == data.m_arrEntities.end() || entity->m_nType != kEntityClass) continue;
            if (data.FindEntity(entity->m_nDefaultPlace) == data.m_arrEntities.end()) continue;
            // A taken default room is dropped before the count below: of two default rooms with
            // one taken, the other is still used. IsRoomTakenElsewhere relies on GetRoomRole and
            // not on GetRooms; calling back here from it would recurse.
            if (!IsRoomTakenElsewhere(data, entity->m_nDefaultPlace, index)) rooms.push_back(entity->m_nDefaultPlace);
        }
        // Two type-0 members sharing one default room also make two elements, and the list is
        // emptied.
        if (rooms.size() > 1) rooms.clear();
        return;
    }
    // The activity's rooms come first, then the entry's own. Whether they are free is not tested
    // on this path, unlike the default room above; CheckRooms tests it afterwards.
    for (int id : activity->m_arrRooms) {
        const auto entity = data.FindEntity(id);
        if (entity != data.m_arrEntities.end() && entity->m_nType == kEntityRoom) rooms.push_back(id);
    }
    for (int id : m_arrRooms) {
        const auto entity = data.FindEntity(id);
        if (entity != data.m_arrEntities.end() && entity->m_nType == kEntityRoom) rooms.push_back(id);
    }
}

void CTimetableEntry::GetRoomsByAssociation(const CScheduleData& data, std::vector<int>& rooms,
                                            const CPlanIndex* index) const {
    GetRooms(data, rooms, index);
    const auto activity = data.FindActivity(m_nActivity);
    // A default room is returned unfiltered, as pairs narrow down booked rooms only.
    if (activity == data.m_arrActivities.end() || (activity->m_arrRooms.empty() && m_arrRooms.empty())) return;
    const std::vector<CRoomPair>* pairs = GetAssociationPairs(data);
    if (!pairs) return;
    // With rooms 5 and 6 and pairs that name just 5, room 6 drops out.
    std::erase_if(rooms, [&](int room) { return !PairsHaveRoom(*pairs, room); });
}

void CTimetableEntry::GetAvailableRooms(const CScheduleData& data, std::vector<int>& rooms) const {
    GetRooms(data, rooms);
    std::erase_if(rooms, [&](int room) {
        const auto entity = data.FindEntity(room);
        return entity == data.m_arrEntities.end() || !entity->CanTakeEntry(data, *this);
    });
}

int CTimetableEntry::CountRoomsByAssociation(const CScheduleData& data, const CPlanIndex* index) const {
    std::vector<int> rooms;
    GetRoomsByAssociation(data, rooms, index);
    return static_cast<int>(rooms.size());
}

// Apart from 0, a lower number is a stronger claim, and the order of the tests decides the result.
// Own pairs are read before own rooms, so an own room gives 2 when paired and 1 when not.
int CTimetableEntry::GetRoomRole(const CScheduleData& data, int roomId) const {
    const auto activity = data.FindActivity(m_nActivity);
    if (activity == data.m_arrActivities.end() || !activity->m_strLocation.IsEmpty()) return 0;
    if (PairsHaveRoom(m_arrPairs, roomId)) return 2;
    if (Contains(m_arrRooms, roomId)) return 1;
    // Own rooms displace the activity's: once the entry has any, a room that is neither among them
    // nor in the own pairs gets no role.
    if (!m_arrRooms.empty()) return 0;
    if (PairsHaveRoom(activity->m_arrPairs, roomId)) return 2;
    // One room for one staff member leaves no doubt who uses it, so it counts like a pair; with
    // two staff members or two rooms it gives 3.
    if (Contains(activity->m_arrRooms, roomId))
        return activity->m_arrRooms.size() == 1 && activity->CountStaffMembers(data) == 1 ? 2 : 3;
    // A default room counts only when no room is booked at all and exactly one type-0 participant
    // has one.
    if (!activity->m_arrRooms.empty() || CountDefaultRooms(data) != 1) return 0;
    bool isDefault = false;
    ForEachType0Participant(data, *activity, *this,
                            [&](const CEntity& entity) { isDefault = isDefault || entity.m_nDefaultPlace == roomId; });
    return isDefault ? 4 : 0;
}

int CTimetableEntry::GetBestRoomRoleElsewhere(const CScheduleData& data, int roomId, const CPlanIndex* index) const {
    // 5 lies above the roles 1 to 4, so the first one found replaces it.
    int best = 5;
    AnyRoomEntryNear(data, index, roomId, m_dtStart, GetEndTime(), [&](const CTimetableEntry& other) {
        // Entries of the same activity do not compete with each other, and linked ones hold no
        // claim.
        if (other.m_nActivity == m_nActivity || !Overlaps(other, *this) || other.IsLinkedState(data)) return false;
        const int role = other.GetRoomRole(data, roomId);
        if (role != 0 && role < best) best = role;
        return best == 1;  // nothing is stronger
    });
    return best;
}

bool CTimetableEntry::HasRoomPriority(const CScheduleData& data, int roomId, const CPlanIndex* index) const {
    const int role = GetRoomRole(data, roomId);
    if (role == 0) return false;
    const int elsewhere = GetBestRoomRoleElsewhere(data, roomId, index);
    // A tie is won here: role 2 against 2 elsewhere gives true, 2 against 1 gives false.
    // IsRoomTakenElsewhere treats a tie the other way round.
    return elsewhere == 5 || elsewhere == 0 || elsewhere >= role;
}

bool CTimetableEntry::IsRoomTakenElsewhere(const CScheduleData& data, int roomId, const CPlanIndex* index) const {
    // Id 0, an unknown id and a room that is unavailable during the entry all count as taken, so
    // callers need no test of their own.
    if (roomId == 0) return true;
    const auto room = data.FindEntity(roomId);
    if (room == data.m_arrEntities.end() || !room->IsAvailable(data, m_dtStart, GetEndTime())) return true;
    int here = GetRoomRole(data, roomId);
    // A room the entry has no claim on yet is judged as if it were paired: roles 1 and 2 elsewhere
    // then block it, 3 and 4 do not.
    if (here == 0) here = 2;
    return AnyRoomEntryNear(data, index, roomId, m_dtStart, GetEndTime(), [&](const CTimetableEntry& other) {
        if (other.m_nActivity == m_nActivity || !Overlaps(other, *this) || other.IsLinkedState(data)) return false;
        const int role = other.GetRoomRole(data, roomId);
        // An equal claim is enough to take the room, so two overlapping entries with role 2 each
        // see it as taken.
        return role != 0 && role <= here;
    });
}

int CTimetableEntry::CheckRooms(const CScheduleData& data, const CPlanIndex* index) const {
    // The order matters: a linked entry is fine even when its activity is missing, which otherwise
    // gives 2.
    if (m_bLinked) return 0;
    const auto activity = data.FindActivity(m_nActivity);
    if (activity == data.m_arrActivities.end()) return 2;
    if (!activity->m_strLocation.IsEmpty()) return 0;

    // Staff present at the entry's time (not at its unmoved start: a moved entry, or one
    // added to a dated plan with no unmoved start, is checked where it is now).
    const COleDateTime end = GetEndTime();
    int staff = 0;
    const auto countStaff = [&](int id) {
        const auto entity = data.FindEntity(id);
        if (entity == data.m_arrEntities.end() || !IsStaffEntityType(entity->m_nType)) return;
        if (!entity->IsAbsent(m_dtStart, end)) ++staff;
    };
    for (int id : activity->m_arrMembers) countStaff(id);
    for (const CReplacement& replacement : m_arrReplacements) countStaff(replacement.m_nEntity);

    std::vector<int> rooms;
    GetRoomsByAssociation(data, rooms, index);
    const auto free = std::count_if(rooms.begin(), rooms.end(), [&](int room) { return !IsRoomTakenElsewhere(data, room, index); });
    // Tested before the staff count, so an entry without staff still reports 2 when no room is
    // free. With 3 staff, 2 free rooms give 1; with 2 staff they give 0, or 3 if the entry has own
    // rooms.
    if (free == 0) return 2;
    if (free < staff) return 1;
    if (!m_arrRooms.empty()) return 3;
    return 0;
}

const std::vector<CRoomPair>* CTimetableEntry::GetAssociationPairs(const CScheduleData& data) const {
    // The two lists are not merged: a single own pair hides those of the activity. The pointer
    // leads into the entry or the activity and holds until that list changes.
    if (!m_arrPairs.empty()) return &m_arrPairs;
    const auto activity = data.FindActivity(m_nActivity);
    if (activity != data.m_arrActivities.end() && !activity->m_arrPairs.empty()) return &activity->m_arrPairs;
    return nullptr;
}

void CTimetableEntry::AssociateRoom(const CScheduleData& data, int roomId, int entityId) {
    if (roomId == 0 || entityId == 0) return;
    if (data.FindEntity(roomId) == data.m_arrEntities.end() || data.FindEntity(entityId) == data.m_arrEntities.end())
        return;
    if (HasAssociation(data, entityId, roomId)) return;
    // With one room there is nothing to assign; IsRoomAssociatedWith regards it as everyone's.
    if (CountRooms(data) <= 1) return;
    // The first own pair would hide the activity's pairs, so they are copied in before the change;
    // otherwise the other participants would lose their rooms in this entry.
    if (m_arrPairs.empty()) {
        const auto activity = data.FindActivity(m_nActivity);
        if (activity != data.m_arrActivities.end()) m_arrPairs = activity->m_arrPairs;
    }
    // An entity is moved to the new room instead of getting a second one, while a room may serve
    // several. If 10 is paired with room 5 and 11 with room 6, associating 10 with 6 puts both in
    // room 6.
    const auto pair = std::find_if(m_arrPairs.begin(), m_arrPairs.end(),
                                   [&](const CRoomPair& p) { return p.m_nEntity == entityId; });
    if (pair != m_arrPairs.end())
        pair->m_nRoom = roomId;
    else
        m_arrPairs.push_back({roomId, entityId});
}

bool CTimetableEntry::HasAssociation(const CScheduleData& data, int entityId, int roomId) const {
    if (data.FindActivity(m_nActivity) == data.m_arrActivities.end()) return false;
    // A pair that outlived its entity or room does not count.
    if (data.FindEntity(entityId) == data.m_arrEntities.end() || data.FindEntity(roomId) == data.m_arrEntities.end())
        return false;
    const std::vector<CRoomPair>* pairs = GetAssociationPairs(data);
    return pairs && std::find(pairs->begin(), pairs->end(), CRoomPair{roomId, entityId}) != pairs->end();
}

void CTimetableEntry::GetRoomOccupants(const CScheduleData& data, int roomId, std::vector<int>& ids) const {
    ids.clear();
    if (data.FindActivity(m_nActivity) == data.m_arrActivities.end()) return;
    const std::vector<CRoomPair>* pairs = GetAssociationPairs(data);
    if (!pairs) return;
    const COleDateTime end = GetEndTime();
    for (const CRoomPair& pair : *pairs) {
        if (pair.m_nRoom != roomId) continue;
        const auto entity = data.FindEntity(pair.m_nEntity);
        if (entity == data.m_arrEntities.end()) continue;
        // Pairs can name people who are not there: those absent, or replaced out of this activity
        // during the entry, are left out.
        if (!entity->IsAbsent(m_dtStart, end) && !entity->IsReplacedOut(data, m_dtStart, end, m_nActivity))
            ids.push_back(pair.m_nEntity);
    }
}

bool CTimetableEntry::IsRoomAssociatedWith(const CScheduleData& data, int entityId) const {
    const int rooms = CountRooms(data);
    if (rooms == 0) return false;
    if (rooms == 1) return true;
    const std::vector<CRoomPair>* pairs = GetAssociationPairs(data);
    return pairs && std::any_of(pairs->begin(), pairs->end(), [&](const CRoomPair& p) { return p.m_nEntity == entityId; });
}

int CTimetableEntry::CountRooms(const CScheduleData& data) const {
    const auto activity = data.FindActivity(m_nActivity);
    if (activity == data.m_arrActivities.end()) return 0;
    // Counts the ids as listed, without checking that they still name rooms, so GetRooms may
    // return fewer. Default rooms are not included.
    return static_cast<int>(m_arrRooms.size() + activity->m_arrRooms.size());
}

int CTimetableEntry::CountDefaultRooms(const CScheduleData& data) const {
    const auto activity = data.FindActivity(m_nActivity);
    if (activity == data.m_arrActivities.end()) return 0;
    int count = 0;
    ForEachType0Participant(data, *activity, *this, [&](const CEntity& entity) {
        // Counts participants, not different rooms: two that share a default room give 2, and
        // GetRoomRole then assigns no role 4.
        if (entity.m_nDefaultPlace != 0) ++count;
    });
    return count;
}

int CTimetableEntry::CountAvailableStaff(const CScheduleData& data, const CPlanIndex* index) const {
    const auto activity = data.FindActivity(m_nActivity);
    if (activity == data.m_arrActivities.end()) return 0;
    // Only the activity's members and those the entry names itself can take part in it.
    std::vector<int> candidates = activity->m_arrMembers;
    for (const CReplacement& replacement : m_arrReplacements) candidates.push_back(replacement.m_nEntity);
    candidates.insert(candidates.end(), m_arrRooms.begin(), m_arrRooms.end());
    // unique removes neighbours only, hence the sort. Someone who is both member and replacement
    // is counted once.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    const COleDateTime end = GetEndTime();
    // The entry's day and times are worked out once for all the candidates.
    std::optional<CAvailabilityInterval> interval;
    return static_cast<int>(std::count_if(candidates.begin(), candidates.end(), [&](int id) {
        const auto e = data.FindEntity(id);
        if (e == data.m_arrEntities.end() || !IsStaffEntityType(e->m_nType) ||
            !(index ? index->TakesPartIn(*e, *this) : e->TakesPartIn(data, *this)))
            return false;
        // Built when the first candidate gets this far, so an entry without staff taking part
        // never pays for it.
        if (!interval) interval.emplace(data, m_dtStart, end);
        return e->IsAvailable(*interval) && !e->IsAbsent(m_dtStart, end);
    }));
}

int CTimetableEntry::CountRoomsWithoutPair() const {
    return static_cast<int>(
        std::count_if(m_arrRooms.begin(), m_arrRooms.end(), [&](int room) { return !PairsHaveRoom(m_arrPairs, room); }));
}

// Compares own rooms with own pairs alone, as CountRoomsWithoutPair does, which gives 0
// afterwards. Without own pairs every own room goes, even one that the activity's pairs name. True
// means that something was removed.
bool CTimetableEntry::DropRoomsWithoutPair() {
    return std::erase_if(m_arrRooms, [&](int room) { return !PairsHaveRoom(m_arrPairs, room); }) > 0;
}
