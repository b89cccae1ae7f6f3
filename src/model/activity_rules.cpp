// Members, colours, the derived chime set and room conflicts of an activity.
#include <algorithm>

#include "model/activity.h"
#include "model/participation_rules.h"
#include "model/plan_index.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "model/timetable_entry.h"

namespace {

// The activity's own colour wins unless it equals the system colour, which counts as none. Then
// the first staff member in list order whose colour differs from the system colour decides. Ids
// without an entity are skipped, and with no match the system colour comes back.
template <class Pick>
COLORREF ActivityOrStaffColour(const CScheduleData& data, const CActivity& activity, COLORREF own, int systemColour,
                               Pick pick) {
    const COLORREF none = GetSysColor(systemColour);
    if (own != none) return own;
    for (int id : activity.m_arrMembers) {
        const auto entity = data.FindEntity(id);
        if (entity == data.m_arrEntities.end() || !IsStaffEntityType(entity->m_nType)) continue;
        if (pick(*entity) != none) return pick(*entity);
    }
    return none;
}

}  // namespace

bool CActivity::HasEntityId(const CScheduleData& data, int entityId) const {
    if (entityId == 0) return false;
    const auto entity = data.FindEntity(entityId);
    return entity != data.m_arrEntities.end() && HasEntity(*entity);
}

// The entity's type picks the list: rooms go to m_arrRooms, other types to m_arrMembers. Id 0, an
// id without an entity and an entity already present change nothing.
void CActivity::AddEntity(const CScheduleData& data, int entityId) {
    if (entityId == 0) return;
    const auto entity = data.FindEntity(entityId);
    if (entity == data.m_arrEntities.end() || HasEntity(*entity)) return;
    (entity->m_nType == kEntityRoom ? m_arrRooms : m_arrMembers).push_back(entityId);
}

// Takes data writable because the pairs naming the entity must go from the activity's timetable
// entries as well as from the activity itself; otherwise entries would still pair a room or member
// that was removed. An entity not in its list ends the method before a pair is touched.
void CActivity::RemoveEntity(CScheduleData& data, int entityId) {
    if (entityId == 0) return;
    const auto entity = data.FindEntity(entityId);
    if (entity == data.m_arrEntities.end()) return;
    const bool room = entity->m_nType == kEntityRoom;
    std::vector<int>& list = room ? m_arrRooms : m_arrMembers;
    const auto found = std::find(list.begin(), list.end(), entityId);
    if (found == list.end()) return;
    list.erase(found);
    const auto names = [&](const CRoomPair& pair) { return (room ? pair.m_nRoom : pair.m_nEntity) == entityId; };
    std::erase_if(m_arrPairs, names);
    for (CTimetableEntry& entry : data.m_arrEntries)
        if (entry.m_nActivity == m_nId) std::erase_if(entry.m_arrPairs, names);
}

// The first class in list order wins. Without one the result is the last member that can be found,
// so members 4 and 7, neither a class, give 7; 0 means none was found.
int CActivity::GetMainMemberId(const CScheduleData& data) const {
    int last = 0;
    for (int id : m_arrMembers) {
        const auto entity = data.FindEntity(id);
        if (entity == data.m_arrEntities.end()) continue;
        if (entity->m_nType == kEntityClass) return id;
        last = id;
    }
    return last;
}

int CActivity::CountType0Members(const CScheduleData& data) const {
    return static_cast<int>(std::count_if(m_arrMembers.begin(), m_arrMembers.end(), [&](int id) {
        const auto entity = data.FindEntity(id);
        return entity != data.m_arrEntities.end() && entity->m_nType == kEntityClass;
    }));
}

int CActivity::CountStaffMembers(const CScheduleData& data) const {
    return static_cast<int>(std::count_if(m_arrMembers.begin(), m_arrMembers.end(), [&](int id) {
        const auto entity = data.FindEntity(id);
        return entity != data.m_arrEntities.end() && IsStaffEntityType(entity->m_nType);
    }));
}

// The codes do not rise with the length: 10 minutes gives 3 while 15 gives 1. Other lengths give
// 0.
int CActivity::GetMeetingLengthCode() const {
    switch (WholeMinutes(m_tsMeeting.m_span)) {
    case 15: return 1;
    case 30: return 2;
    case 10: return 3;
    default: return 0;
    }
}

COLORREF CActivity::GetBackgroundColour(const CScheduleData& data) const {
    return ActivityOrStaffColour(data, *this, m_crBackground, COLOR_WINDOW,
                                 [](const CEntity& e) { return e.m_crBackground; });
}

COLORREF CActivity::GetForegroundColour(const CScheduleData& data) const {
    return ActivityOrStaffColour(data, *this, m_crForeground, COLOR_WINDOWTEXT,
                                 [](const CEntity& e) { return e.m_crForeground; });
}

// AddEntity and RemoveEntity leave this value alone, so it follows a change of members only once
// this has run again.
void CActivity::DeriveChimeSet(const CScheduleData& data) { m_nDerivedChimeSet = GetCommonChimeSetId(data, m_arrMembers); }

int CActivity::GetRoomConflict(const CScheduleData& data, int roomId, const CPlanIndex* index) const {
    if (std::find(m_arrRooms.begin(), m_arrRooms.end(), roomId) != m_arrRooms.end()) return 2;
    // 2 for an entry that shuts the room out, 1 for one that only shares it, else 0.
    auto conflictAt = [&](const CTimetableEntry& entry) {
        if (entry.IsLinkedState(data)) return 0;
        const int role = entry.GetRoomRole(data, roomId);
        const int elsewhere = entry.GetBestRoomRoleElsewhere(data, roomId, index);
        // Role 3 with 4 elsewhere gives 0, role 3 with 1 elsewhere gives 2, and role 0 with 3
        // elsewhere gives 1. With 0 or 5 elsewhere the result is 0 whatever the role.
        if (role != 0 && (elsewhere == 0 || elsewhere == 5 || elsewhere >= role)) return 0;
        return elsewhere == 1 || elsewhere == 2 ? 2 : elsewhere == 3 || elsewhere == 4 ? 1 : 0;
    };
    int worst = 0;
    if (index) {
        // The index yields positions in data.m_arrEntries, so it must match that list as it
        // stands. The search stops at 2 because no entry can score higher.
        for (const std::size_t e : index->EntriesOfActivity(m_nId))
            if ((worst = std::max(worst, conflictAt(data.m_arrEntries[e]))) == 2) return 2;
        return worst;
    }
    for (const CTimetableEntry& entry : data.m_arrEntries)
        if (entry.m_nActivity == m_nId && (worst = std::max(worst, conflictAt(entry))) == 2) return 2;
    return worst;
}
