// Store edit operations: adding, changing and deleting entities, chime sets, groups,
// activities and keys, and the clean-ups of the options page.
#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <unordered_set>

#include "model/plan_check.h"
#include "model/record_orders.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "platform/core/load_res_string.h"

namespace {

// Length of a reset day window: 9 hours.
constexpr __time64_t kResetWindowSeconds = 32400;

// Strings of the room creation report.
constexpr UINT kRoomNameId = 60439;
constexpr UINT kHasDefaultRoomId = 60440;
constexpr UINT kRoomExistsId = 60441;
constexpr UINT kRoomNotFoundId = 60442;
constexpr UINT kRoomsDoneId = 60443;

// The largest id plus 1; when that would overflow, the smallest id no record holds.
template <class Array>
int NextFreeId(const Array& records) {
    // Starting from 0 makes an empty store yield 1. Ids 3 and 7 give 8: gaps are left alone until
    // the top of the range is reached.
    int largest = 0;
    for (const auto& record : records) largest = std::max(largest, record.m_nId);
    if (largest < INT_MAX) return largest + 1;
    std::set<int> used;
    for (const auto& record : records) used.insert(record.m_nId);
    // Reached only when a record holds INT_MAX. With ids 1, 2 and INT_MAX the loop stops at 3.
    int id = 1;
    while (used.count(id)) ++id;
    return id;
}

template <class T>
void EraseValue(std::vector<T>& list, const T& value) {
    // std::remove moves elements while it still compares against the value, which is taken by
    // reference. Pass a separate variable, not an element of the same list, or the value may
    // change halfway through.
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

void ErasePairsNaming(std::vector<CRoomPair>& pairs, int id) {
    std::erase_if(pairs, [id](const CRoomPair& pair) { return pair.m_nRoom == id || pair.m_nEntity == id; });
}

CProblem MakeProblem(int kind, const CString& text, int record) {
    CProblem problem;
    problem.m_nKind = kind;
    problem.m_strText = text;
    problem.m_nRecord = record;
    return problem;
}

}  // namespace

// Refreshes ------------------------------------------------------------------------------------

void CScheduleData::RecheckAfterEdit() { RecheckAndRefresh(*this, TRUE); }

void CScheduleData::RefreshPagesAfterEdit() { RefreshAllPages(*this); }

// Ids ------------------------------------------------------------------------------------------

int CScheduleData::GetNextEntityId() const { return NextFreeId(m_arrEntities); }
int CScheduleData::GetNextActivityId() const { return NextFreeId(m_arrActivities); }
int CScheduleData::GetNextGroupId() const { return NextFreeId(m_arrGroups); }
int CScheduleData::GetNextChimeSetId() const { return NextFreeId(m_arrChimeSets); }

// References to erased records -------------------------------------------------------------------

namespace {

// Clears every reference to the entities of the set (none of them 0): default places, member,
// room and pair lists, entries' rooms, pairs and replacements, keys and the current entity. One
// pass over the plan serves any number of them.
void ForgetEntities(CScheduleData& data, const std::unordered_set<int>& ids) {
    // The records themselves need not exist any more: everything here compares plain ids, so the
    // callers may erase the entities first.
    const auto gone = [&ids](int id) { return ids.count(id) != 0; };
    const auto pairGone = [&gone](const CRoomPair& pair) { return gone(pair.m_nRoom) || gone(pair.m_nEntity); };
    for (CEntity& entity : data.m_arrEntities)
        if (gone(entity.m_nDefaultPlace)) entity.m_nDefaultPlace = 0;
    for (CActivity& activity : data.m_arrActivities) {
        std::erase_if(activity.m_arrMembers, gone);
        std::erase_if(activity.m_arrRooms, gone);
        std::erase_if(activity.m_arrPairs, pairGone);
    }
    for (CTimetableEntry& entry : data.m_arrEntries) {
        std::erase_if(entry.m_arrRooms, gone);
        std::erase_if(entry.m_arrPairs, pairGone);
        // The two sides of a replacement are treated differently. When the substitute is gone the
        // whole record goes; when only the replaced entity is gone the substitute still stands in,
        // so the record stays and its reference becomes 0.
        std::erase_if(entry.m_arrReplacements, [&gone](const CReplacement& r) { return gone(r.m_nEntity); });
        for (CReplacement& replacement : entry.m_arrReplacements)
            if (gone(replacement.m_nReplacing)) replacement.m_nReplacing = 0;
    }
    std::erase_if(data.m_arrKeys, [&gone](const CActivityKey& key) { return gone(key.m_nEntity); });
    // The current chime set was taken from the current entity, so it is derived again for "no
    // entity". No view is notified here; that is left to the caller.
    if (gone(data.m_nCurrentEntity)) {
        data.m_nCurrentEntity = 0;
        data.m_nCurrentChimeSet = data.GetEntityChimeSetId(0);
    }
}

// Erases the entities of the list from the store and every reference to them.
void EraseEntities(CScheduleData& data, const std::vector<int>& ids) {
    std::unordered_set<int> erased(ids.begin(), ids.end());
    // In these fields 0 stands for "no entity". Left in the set, it would match each unset
    // reference, and a key or pair with a 0 in it would be erased as if its entity had gone.
    erased.erase(0);
    data.m_arrEntities.EraseIf([&erased](const CEntity& entity) { return erased.count(entity.m_nId) != 0; });
    ForgetEntities(data, erased);
}

}  // namespace

void CScheduleData::ForgetEntity(int id) {
    if (id == 0) return;
    ForgetEntities(*this, {id});
}

// Clears references only; the caller erases the set itself. Besides the sets chosen for entities
// and activities, this resets the derived, current and default ones, which CanDeleteChimeSet does
// not ask about.
void CScheduleData::ForgetChimeSet(int id) {
    if (id == 0) return;
    for (CEntity& entity : m_arrEntities)
        if (entity.m_nChimeSet == id) entity.m_nChimeSet = 0;
    for (CActivity& activity : m_arrActivities) {
        if (activity.m_nChimeSet == id) activity.m_nChimeSet = 0;
        if (activity.m_nDerivedChimeSet == id) activity.m_nDerivedChimeSet = 0;
    }
    if (m_nCurrentChimeSet == id) m_nCurrentChimeSet = 0;
    if (m_nDefaultChimeSet == id) m_nDefaultChimeSet = 0;
}

// An entry or key means nothing without its activity, so both are erased instead of being reset to
// 0. The activity is not looked up, so this works after its record has been erased.
void CScheduleData::ForgetActivity(int id) {
    m_arrEntries.EraseIf([id](const CTimetableEntry& entry) { return entry.m_nActivity == id; });
    std::erase_if(m_arrKeys, [id](const CActivityKey& key) { return key.m_nActivity == id; });
}

// Entities -------------------------------------------------------------------------------------

void CScheduleData::SortEntities() { m_arrEntities.StableSort(CompareEntities()); }

// Adds the record as a user action: sorted in, made current and announced to the views. Sorting
// may move it, so from then on it is addressed by id. SetCurrentEntity refuses rooms, so adding a
// room leaves the current entity as it was.
int CScheduleData::AddEntity(CEntity entity) {
    const int id = GetNextEntityId();
    entity.m_nId = id;
    // The new record keeps the home room its dialog chose; an id that is none of the plan's rooms
    // is dropped.
    const auto place = FindEntity(entity.m_nDefaultPlace);
    if (place == m_arrEntities.end() || place->m_nType != kEntityRoom) entity.m_nDefaultPlace = 0;
    if (FindChimeSet(entity.m_nChimeSet) == m_arrChimeSets.end()) entity.m_nChimeSet = 0;
    m_arrEntities.push_back(std::move(entity));
    SortEntities();
    SetCurrentEntity(id);
    NotifyAllViews(kUpdateRecords);
    return id;
}

// The bare counterpart of AddEntity for callers that add several records: it neither sorts,
// selects nor notifies, so that is up to the caller. The default place has only to exist here,
// while AddEntity also requires it to be a room.
int CScheduleData::AppendEntity(CEntity entity) {
    const int id = GetNextEntityId();
    entity.m_nId = id;
    DropForeignReferences(entity);
    m_arrEntities.push_back(std::move(entity));
    return id;
}

void CScheduleData::DropForeignReferences(CEntity& entity) const {
    if (FindEntity(entity.m_nDefaultPlace) == m_arrEntities.end()) entity.m_nDefaultPlace = 0;
    if (FindChimeSet(entity.m_nChimeSet) == m_arrChimeSets.end()) entity.m_nChimeSet = 0;
}

// Returns TRUE only when the selection really changed. The same id, an unknown id and a room all
// give FALSE and send no notification. The chime set is updated before the views are told, so they
// see both values in step.
BOOL CScheduleData::SetCurrentEntity(int id) {
    if (id == m_nCurrentEntity) return FALSE;
    const auto entity = FindEntity(id);
    if (entity == m_arrEntities.end() || entity->m_nType == kEntityRoom) return FALSE;
    m_nCurrentEntity = id;
    m_nCurrentChimeSet = GetEntityChimeSetId(id);
    NotifyAllViews(kUpdateCurrentEntity);
    return TRUE;
}

// Called when an edit turns a room into something else or the reverse. The id changes lists within
// each activity that has it, so the activity keeps the entity in its new role.
void CScheduleData::MoveEntityBetweenRoomAndMemberLists(int id, bool becameRoom) {
    for (CActivity& activity : m_arrActivities) {
        std::vector<int>& from = becameRoom ? activity.m_arrMembers : activity.m_arrRooms;
        std::vector<int>& to = becameRoom ? activity.m_arrRooms : activity.m_arrMembers;
        const auto found = std::find(from.begin(), from.end(), id);
        if (found == from.end()) continue;
        // Removes every occurrence of the id, and the test below adds it to the other list at most
        // once, so a duplicate does not survive the move.
        EraseValue(from, id);
        if (std::find(to.begin(), to.end(), id) == to.end()) to.push_back(id);
        // A pair joins a room to a participant; in its old role the entity fits neither side.
        ErasePairsNaming(activity.m_arrPairs, id);
    }
    for (CTimetableEntry& entry : m_arrEntries) {
        // An entry books rooms only; replacement records may name entities of any type.
        if (!becameRoom) EraseValue(entry.m_arrRooms, id);
        ErasePairsNaming(entry.m_arrPairs, id);
    }
}

// Expects a reference to a record inside the store. The sort at the end may move records, so
// afterwards the caller's reference can denote a different entity; look it up again by id.
void CScheduleData::ApplyEntityEdit(CEntity edited, CEntity& stored) {
    // The day hours are taken from the stored record, so whatever hours the edited copy carries
    // are ignored.
    std::copy(std::begin(stored.m_tDayStart), std::end(stored.m_tDayStart), std::begin(edited.m_tDayStart));
    std::copy(std::begin(stored.m_tDayEnd), std::end(stored.m_tDayEnd), std::begin(edited.m_tDayEnd));
    // Every reference to the entity goes by its id, so the edit never changes it.
    const int id = stored.m_nId;
    edited.m_nId = id;
    if (edited.m_nDefaultPlace != 0 && FindEntity(edited.m_nDefaultPlace) == m_arrEntities.end())
        edited.m_nDefaultPlace = 0;
    if (edited.m_nChimeSet != 0 && FindChimeSet(edited.m_nChimeSet) == m_arrChimeSets.end()) edited.m_nChimeSet = 0;

    // Both types are read before the move, because the assignment overwrites the stored type and
    // leaves the edited copy moved from.
    const bool wasRoom = stored.m_nType == kEntityRoom;
    const bool isRoom = edited.m_nType == kEntityRoom;
    stored = std::move(edited);
    if (wasRoom != isRoom) MoveEntityBetweenRoomAndMemberLists(id, isRoom);
    SortEntities();
    RecheckAfterEdit();
}

// Use in an activity, as a substitute or as an entry's room blocks deletion. Being a default
// place, having keys or being the one replaced does not: ForgetEntity clears those references
// afterwards. When there are no activities the answer is TRUE without looking further.
BOOL CScheduleData::CanDeleteEntity(int id) const {
    if (m_arrActivities.empty()) return TRUE;
    const auto entity = FindEntity(id);
    if (entity != m_arrEntities.end()) {
        for (const CActivity& activity : m_arrActivities)
            if (activity.HasEntity(*entity)) return FALSE;
    }
    for (const CTimetableEntry& entry : m_arrEntries) {
        for (const CReplacement& replacement : entry.m_arrReplacements)
            if (replacement.m_nEntity == id) return FALSE;
        if (std::find(entry.m_arrRooms.begin(), entry.m_arrRooms.end(), id) != entry.m_arrRooms.end()) return FALSE;
    }
    return TRUE;
}

// Ids that are unknown or still in use are passed over silently. Each id is looked up afresh
// because erasing a record invalidates earlier iterators. The check and refresh run once for the
// whole selection.
void CScheduleData::DeleteEntities(const std::vector<int>& selection) {
    for (int id : selection) {
        const auto entity = FindEntity(id);
        if (entity == m_arrEntities.end() || !CanDeleteEntity(id)) continue;
        m_arrEntities.erase(entity);
        ForgetEntity(id);
    }
    RecheckAfterEdit();
}

void CScheduleData::ResetEntityColours(const std::vector<int>& selection) {
    for (int id : selection) {
        const auto entity = FindEntity(id);
        if (entity == m_arrEntities.end()) continue;
        entity->m_crBackground = RGB(255, 255, 255);
        entity->m_crForeground = RGB(0, 0, 0);
    }
    RecheckAfterEdit();
}

void CScheduleData::ResetEntityWeekHours(const std::vector<int>& selection) {
    for (int id : selection) {
        const auto entity = FindEntity(id);
        if (entity == m_arrEntities.end()) continue;
        // All kMaxPlanDays slots are written, not just those of the plan. With a day start of
        // 08:00 and 5 days, slots 0 to 4 become 08:00 to 17:00, while the later ones start and end
        // at 08:00 and so are empty.
        for (int k = 0; k < kMaxPlanDays; ++k) {
            entity->m_tDayStart[k] = m_tDayStart;
            entity->m_tDayEnd[k] = k < m_nDays ? m_tDayStart + kResetWindowSeconds : m_tDayStart;
        }
    }
    RecheckAfterEdit();
}

bool CScheduleData::ActivityHoldsAnyOf(const CActivity& activity, const std::vector<int>& entityIds) const {
    return std::any_of(entityIds.begin(), entityIds.end(), [&](int id) {
        const auto entity = FindEntity(id);
        return entity != m_arrEntities.end() && activity.HasEntity(*entity);
    });
}

// Counts activities, not memberships: an activity that holds three of the given entities adds 1.
// Unknown ids match nothing.
int CScheduleData::CountActivitiesOf(const std::vector<int>& entityIds) const {
    return static_cast<int>(std::count_if(m_arrActivities.begin(), m_arrActivities.end(),
                                          [&](const CActivity& a) { return ActivityHoldsAnyOf(a, entityIds); }));
}

int CScheduleData::RemoveEntitiesFromActivities(const std::vector<int>& entityIds) {
    // Must be counted before the removal, since afterwards no activity would hold these entities.
    const int count = CountActivitiesOf(entityIds);
    for (int id : entityIds)
        for (CActivity& activity : m_arrActivities) activity.RemoveEntity(*this, id);
    RecheckAfterEdit();
    return count;
}

// Pass FALSE for recheck when adding several in a row and call RecheckAfterEdit once at the end.
// An unknown activity is ignored, and then no recheck runs either.
void CScheduleData::AddEntityToActivity(int activityId, int entityId, BOOL recheck) {
    const auto activity = FindActivity(activityId);
    if (activity == m_arrActivities.end()) return;
    activity->AddEntity(*this, entityId);
    if (recheck) RecheckAfterEdit();
}

// Gives each selected entity a room named after it and makes that room its default place,
// reporting each refusal as a problem row. An empty selection returns before SaveUndo, so it
// leaves no undo step behind.
void CScheduleData::CreateRoomsForEntities(const std::vector<int>& selection) {
    if (selection.empty()) return;
    SaveUndo();
    m_arrProblems.clear();
    int created = 0;
    int linked = 0;

    for (int id : selection) {
        if (FindEntity(id) == m_arrEntities.end()) continue;
        // Appending a room moves the entities, so the entity is looked up again after it.
        const CString entityName = FindEntity(id)->m_strName;
        CString name;
        name.Format(LoadResString(kRoomNameId), entityName);
        bool link = true;
        bool create = true;

        const auto place = FindEntity(FindEntity(id)->m_nDefaultPlace);
        if (place != m_arrEntities.end() && place->m_nType == kEntityRoom) {
            // An entity that already has a default room keeps it: nothing is created or linked.
            // The name test below still runs, so the same entity can also get a row saying that
            // the room exists.
            link = create = false;
            CString text;
            text.Format(LoadResString(kHasDefaultRoomId), entityName, place->m_strName);
            m_arrProblems.push_back(MakeProblem(14, text, id));
        }

        const auto existing = FindEntityByName(name, kEntityRoom);
        // An existing room of that name is reported but still linked. Two selected entities with
        // the same name therefore share one room: the first creates it, the second finds it, and
        // the totals read 1 created and 2 linked.
        if (existing != m_arrEntities.end()) {
            CString text;
            text.Format(LoadResString(kRoomExistsId), name);
            m_arrProblems.push_back(MakeProblem(12, text, existing->m_nId));
        } else if (create) {
            CEntity room(m_tDayStart, m_nDays);
            room.m_nType = kEntityRoom;
            room.m_strName = name;
            room.m_nId = GetNextEntityId();
            room.m_nDefaultPlace = 0;
            m_arrEntities.push_back(std::move(room));
            ++created;
        }

        if (link) {
            // Looking the room up by name serves both cases, the one just appended and the one
            // found earlier. The earlier iterator cannot be used, because push_back may have moved
            // the records.
            const auto room = FindEntityByName(name, kEntityRoom);
            if (room == m_arrEntities.end()) {
                CString text;
                text.Format(LoadResString(kRoomNotFoundId), entityName);
                m_arrProblems.push_back(MakeProblem(13, text, id));
            } else {
                FindEntity(id)->m_nDefaultPlace = room->m_nId;
                ++linked;
            }
        }
    }

    // The totals row is written only when something was done. It carries record 0 because it
    // belongs to no single entity.
    if (created != 0 || linked != 0) {
        CString text;
        text.Format(LoadResString(kRoomsDoneId), created, linked);
        m_arrProblems.push_back(MakeProblem(14, text, 0));
    }
    // Sorting waits until the loop is over; new rooms stay at the end of the store until then.
    SortEntities();
    // What was made and refused is listed beside the plan check's rows, which it does not replace.
    RecheckProblems(*this, FALSE);
    RefreshPagesAfterEdit();
}

// Ignores case and returns the first match in store order, or 0 when no room has the name.
int CScheduleData::FindRoomByName(const CString& name) const {
    for (const CEntity& entity : m_arrEntities)
        if (entity.m_nType == kEntityRoom && entity.m_strName.CompareNoCase(name) == 0) return entity.m_nId;
    return 0;
}

bool CScheduleData::HasRooms() const {
    return std::any_of(m_arrEntities.begin(), m_arrEntities.end(),
                       [](const CEntity& entity) { return entity.m_nType == kEntityRoom; });
}

bool CScheduleData::IsEntityInAnyActivity(int entityId) const {
    const auto entity = FindEntity(entityId);
    if (entity == m_arrEntities.end()) return false;
    return std::any_of(m_arrActivities.begin(), m_arrActivities.end(),
                       [&](const CActivity& activity) { return activity.HasEntity(*entity); });
}

// True when an activity that has at least one entry holds the entity. Entries whose activity
// cannot be found count for nothing.
bool CScheduleData::IsEntityInAnyEntry(int entityId) const {
    const auto entity = FindEntity(entityId);
    if (entity == m_arrEntities.end()) return false;
    // Each activity is asked once, however many entries it has.
    std::set<int> asked;
    for (const CTimetableEntry& entry : m_arrEntries) {
        if (!asked.insert(entry.m_nActivity).second) continue;
        const auto activity = FindActivity(entry.m_nActivity);
        if (activity != m_arrActivities.end() && activity->HasEntity(*entity)) return true;
    }
    return false;
}

// Chime sets -----------------------------------------------------------------------------------

void CScheduleData::ReplaceChimeSet(CChimeSet& target, const CChimeSet& source) {
    const int oldId = target.m_nId;
    int newId = source.m_nId;
    // The set takes the new id only when no other set holds it; otherwise it keeps its own.
    if (newId <= 0) newId = oldId;
    for (const CChimeSet& other : m_arrChimeSets)
        if (&other != &target && other.m_nId == newId) newId = oldId;

    target.m_strName = source.m_strName;
    target.m_arrIntervals = source.m_arrIntervals;
    target.m_nId = newId;
    if (newId == oldId) return;

    // The id was changed inside the record, behind the array's back, so its index has to be
    // dropped before a set is next looked up by id.
    m_arrChimeSets.InvalidateIndex();
    for (CEntity& entity : m_arrEntities)
        if (entity.m_nChimeSet == oldId) entity.m_nChimeSet = newId;
    for (CActivity& activity : m_arrActivities) {
        if (activity.m_nChimeSet == oldId) activity.m_nChimeSet = newId;
        if (activity.m_nDerivedChimeSet == oldId) activity.m_nDerivedChimeSet = newId;
    }
    if (m_nCurrentChimeSet == oldId) m_nCurrentChimeSet = newId;
    if (m_nDefaultChimeSet == oldId) m_nDefaultChimeSet = newId;
}

// The name decides: a known name overwrites that set, a new one is appended under a fresh id.
int CScheduleData::AddOrReplaceChimeSet(CChimeSet chimeSet) {
    int id = 0;
    const auto found = FindChimeSetByName(chimeSet.m_strName);
    if (found == m_arrChimeSets.end()) {
        id = NextFreeId(m_arrChimeSets);
        chimeSet.m_nId = id;
        m_arrChimeSets.push_back(std::move(chimeSet));
    } else {
        ReplaceChimeSet(*found, chimeSet);
        // Read after the replacement, which may have given the set the id of the incoming one.
        id = found->m_nId;
    }
    RefreshPagesAfterEdit();
    return id;
}

void CScheduleData::ApplyChimeSetEdit(const CChimeSet& edited, CChimeSet& stored) {
    ReplaceChimeSet(stored, edited);
    // Sorting by name follows the edit because the name may have changed. The caller's reference
    // may then denote another set.
    m_arrChimeSets.StableSort(CompareChimeSetNames());
    RecheckAfterEdit();
}

// The last remaining set cannot be deleted. Once the store has entities, a set chosen by an entity
// or an activity is kept too.
BOOL CScheduleData::CanDeleteChimeSet(int id) const {
    if (m_arrChimeSets.size() == 1) return FALSE;
    if (m_arrEntities.empty()) return TRUE;
    for (const CEntity& entity : m_arrEntities)
        if (entity.m_nChimeSet == id) return FALSE;
    for (const CActivity& activity : m_arrActivities)
        if (activity.m_nChimeSet == id) return FALSE;
    return TRUE;
}

void CScheduleData::DeleteChimeSets(const std::vector<int>& selection) {
    // Each deletion is tested against what is left by then. If three unused sets are all selected,
    // two go and the third stays as the last one.
    for (int id : selection) {
        const auto chimeSet = FindChimeSet(id);
        if (chimeSet == m_arrChimeSets.end() || !CanDeleteChimeSet(id)) continue;
        m_arrChimeSets.erase(chimeSet);
        ForgetChimeSet(id);
    }
    RecheckAfterEdit();
}

// Groups and activities ------------------------------------------------------------------------

void CScheduleData::DeleteGroup(int groupId) {
    for (CActivity& activity : m_arrActivities)
        if (activity.m_nGroup == groupId) activity.m_nGroup = 0;
    const auto group = FindGroup(groupId);
    if (group != m_arrGroups.end()) m_arrGroups.erase(group);
}

void CScheduleData::DeleteUnusedGroups() {
    std::set<int> used;
    for (const CActivity& activity : m_arrActivities) used.insert(activity.m_nGroup);
    m_arrGroups.EraseIf([&](const CActivityGroup& group) { return used.count(group.m_nId) == 0; });
}

// Erases groups with one activity or none. If group 4 has two activities and group 5 has one,
// group 4 stays, group 5 goes and its activity is set to 0.
void CScheduleData::DeleteSingleUseGroups() {
    std::map<int, int> uses;
    for (const CActivity& activity : m_arrActivities) ++uses[activity.m_nGroup];
    std::set<int> erased;
    m_arrGroups.EraseIf([&](const CActivityGroup& group) {
        // The map's index operator yields 0 for a group that no activity names, so unused groups
        // are erased as well.
        if (uses[group.m_nId] > 1) return false;
        erased.insert(group.m_nId);
        return true;
    });
    for (CActivity& activity : m_arrActivities)
        if (erased.count(activity.m_nGroup)) activity.m_nGroup = 0;
}

void CScheduleData::DeleteActivity(int activityId) {
    const auto activity = FindActivity(activityId);
    if (activity == m_arrActivities.end()) return;
    m_arrActivities.erase(activity);
    ForgetActivity(activityId);
}

// The pairs go with the rooms, since each pair names a room. The entries stay, so the activity
// keeps its place in the timetable.
void CScheduleData::ClearActivityRooms(int activityId) {
    const auto activity = FindActivity(activityId);
    if (activity == m_arrActivities.end()) return;
    activity->m_arrRooms.clear();
    activity->m_arrPairs.clear();
    for (CTimetableEntry& entry : m_arrEntries) {
        if (entry.m_nActivity != activityId) continue;
        entry.m_arrRooms.clear();
        entry.m_arrPairs.clear();
    }
}

// Finds the first activity in store order that could take the entity in. An activity without a
// group matches nothing and gives end().
CActivityArray::iterator CScheduleData::FindMatchingActivity(const CActivity& activity, int entityId) {
    if (activity.m_nGroup == 0) return m_arrActivities.end();
    return std::find_if(m_arrActivities.begin(), m_arrActivities.end(),
                        [&](const CActivity& p) { return IsMatchingActivity(p, activity, entityId); });
}

bool CScheduleData::IsMatchingActivity(const CActivity& p, const CActivity& activity, int entityId) const {
    if (activity.m_nGroup == 0) return false;
    if (p.m_strName.Compare(activity.m_strName) != 0) return false;
    if (WholeMinutes(p.m_tsDuration.m_span) % 60 != WholeMinutes(activity.m_tsDuration.m_span) % 60) return false;
    const auto entity = FindEntity(entityId);
    // An activity that already has the entity is no match. An id that is not in the store does not
    // rule a candidate out.
    if (entity != m_arrEntities.end() && p.HasEntity(*entity)) return false;
    if (p.CountType0Members(*this) != activity.CountType0Members(*this)) return false;
    if (p.m_nGroup != activity.m_nGroup) return false;
    // Members are compared one way: each non-staff member of the given activity must be in p,
    // while p may hold others. Staff may differ. A member id with no record makes the match fail.
    return std::all_of(activity.m_arrMembers.begin(), activity.m_arrMembers.end(), [&](int id) {
        const auto member = FindEntity(id);
        if (member == m_arrEntities.end()) return false;
        return IsStaffEntityType(member->m_nType) || p.HasEntity(*member);
    });
}

// Clean-ups ------------------------------------------------------------------------------------

void CScheduleData::DeleteActivitiesWithoutMembers() {
    std::vector<int> erased;
    // The ids are collected while erasing, because the records are gone when their entries and
    // keys are cleared afterwards.
    m_arrActivities.EraseIf([&](const CActivity& activity) {
        if (!activity.m_arrMembers.empty()) return false;
        erased.push_back(activity.m_nId);
        return true;
    });
    for (int id : erased) ForgetActivity(id);
}

// Ids are gathered first, as erasing inside the loop would invalidate it. A room that serves only
// as a default place is in no activity, so it is erased too and the default places naming it
// become 0.
void CScheduleData::DeleteEntitiesWithoutActivities() {
    std::vector<int> erased;
    for (const CEntity& entity : m_arrEntities)
        if (!IsEntityInAnyActivity(entity.m_nId)) erased.push_back(entity.m_nId);
    EraseEntities(*this, erased);
}

void CScheduleData::DeleteActivitiesWithoutEntries() {
    std::set<int> placed;
    for (const CTimetableEntry& entry : m_arrEntries) placed.insert(entry.m_nActivity);
    std::vector<int> erased;
    m_arrActivities.EraseIf([&](const CActivity& activity) {
        if (placed.count(activity.m_nId)) return false;
        erased.push_back(activity.m_nId);
        return true;
    });
    // These activities had no entries, so what this clears in practice is their keys.
    for (int id : erased) ForgetActivity(id);
}

void CScheduleData::DeleteEntitiesWithoutEntries() {
    // An entity stays when an activity with an entry has it (as IsEntityInAnyEntry asks). Taking
    // others out of activities leaves that answer as it is, so the ids are found in one pass.
    std::unordered_set<int> placed;
    for (const CTimetableEntry& entry : m_arrEntries) placed.insert(entry.m_nActivity);
    std::unordered_set<int> members, rooms;
    for (const CActivity& activity : m_arrActivities) {
        if (placed.count(activity.m_nId) == 0) continue;
        members.insert(activity.m_arrMembers.begin(), activity.m_arrMembers.end());
        rooms.insert(activity.m_arrRooms.begin(), activity.m_arrRooms.end());
    }
    std::vector<int> ids;
    // A room is sought among the rooms of placed activities, any other type among their members.
    // An id in the list that does not fit its type does not keep the entity.
    for (const CEntity& entity : m_arrEntities)
        if ((entity.m_nType == kEntityRoom ? rooms : members).count(entity.m_nId) == 0) ids.push_back(entity.m_nId);
    // With nothing to erase, the recheck and refresh are skipped as well.
    if (ids.empty()) return;
    // Taking them out of their activities as RemoveEntity does is part of forgetting them.
    EraseEntities(*this, ids);
    // One check and refresh for them all.
    RecheckAfterEdit();
}
