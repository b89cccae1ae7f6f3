// Renumbering the ids of every collection before a save.
#include <algorithm>
#include <vector>

#include "model/id_renumbering.h"
#include "model/record_orders.h"
#include "model/schedule_data.h"
#include "model/strict_order.h"
#include "platform/core/load_res_string.h"

namespace {

// Labels of the renumbering stages, in order.
constexpr UINT kFirstStageLabelId = 60428;
constexpr int kStages = 10;

// Gives every record of the collection its position (from 1) as its id.
template <class Collection>
void ApplyNumbers(Collection& collection) {
    int next = 0;
    for (auto& record : collection) record.m_nId = ++next;
    collection.InvalidateIndex();
}

// Sorts the collection unless it is in order already, as it is from the second save on: the
// check costs one comparison a record, the sort many.
template <class Collection, class Less>
void SortUnlessSorted(Collection& collection, Less less) {
    if (!std::is_sorted(collection.begin(), collection.end(), less)) collection.Sort(less);
}

// The orders a save sorts the collections in, each made strict by its ids so that a saved file
// sorts the same way again.
StrictById<CompareEntities> EntityOrder() { return StrictById(CompareEntities()); }
StrictById<CompareActivities> ActivityOrder(const CScheduleData& data) { return StrictById(CompareActivities(data)); }
StrictById<CompareGroupNames> GroupOrder() { return StrictById(CompareGroupNames()); }

// Whether the records' ids are their positions from 1, as a renumbering leaves them.
template <class Collection>
bool NumberedInOrder(const Collection& collection) {
    int next = 0;
    return std::all_of(collection.begin(), collection.end(), [&next](const auto& record) { return record.m_nId == ++next; });
}

// The ids of a collection numbered in order. A renumbering maps each id that names a record (from
// 1 to the count) to itself, and any other to 0: it drops that reference from a list or a pair.
class CNumberedIds {
public:
    explicit CNumberedIds(std::size_t count) : m_count(count) {}
    bool Names(int id) const { return id >= 1 && static_cast<std::size_t>(id) <= m_count; }
    // A reference the renumbering leaves as it is: a record's, or none.
    bool Keeps(int id) const { return id == 0 || Names(id); }
    bool NamesAll(const std::vector<int>& ids) const {
        return std::all_of(ids.begin(), ids.end(), [this](int id) { return Names(id); });
    }
    bool NamesAll(const std::vector<CRoomPair>& pairs) const {
        return std::all_of(pairs.begin(), pairs.end(),
                           [this](const CRoomPair& pair) { return Names(pair.m_nRoom) && Names(pair.m_nEntity); });
    }

private:
    std::size_t m_count;
};

void MapPairs(std::vector<CRoomPair>& pairs, const CIdMap& map) {
    auto kept = pairs.begin();
    for (const CRoomPair& pair : pairs) {
        const int room = map(pair.m_nRoom);
        const int entity = map(pair.m_nEntity);
        if (room && entity) *kept++ = CRoomPair{room, entity};
    }
    pairs.erase(kept, pairs.end());
}

}  // namespace

// What this changes, RenumberingChangesNothing looks at.
CIdRenumbering CScheduleData::RenumberIds() {
    IProgress& progress = Host().ShowProgress(LoadResString(kFirstStageLabelId));
    progress.SetRange(0, kStages - 2);
    progress.SetStep(1);
    int stage = 0;
    auto nextStage = [&]() {
        ++stage;
        Host().ShowProgress(LoadResString(kFirstStageLabelId + stage)).StepIt();
    };

    // 1. No undo past a save; groups that no activity names go.
    NotePlanChanged();
    DiscardUndo();
    DeleteUnusedGroups();

    // 2. Sort orders, each made strict by its ids so that a saved file sorts the same way again.
    nextStage();
    SortUnlessSorted(m_arrEntities, EntityOrder());
    SortUnlessSorted(m_arrActivities, ActivityOrder(*this));
    SortUnlessSorted(m_arrGroups, GroupOrder());

    // 3. Groups.
    nextStage();
    CIdRenumbering renumbering;
    CIdMap& groups = renumbering.m_groups;
    groups.Number(m_arrGroups);
    for (CActivity& activity : m_arrActivities) activity.m_nGroup = groups(activity.m_nGroup);
    ApplyNumbers(m_arrGroups);

    // 4. Chime sets, in collection order.
    nextStage();
    CIdMap& chimeSets = renumbering.m_chimeSets;
    chimeSets.Number(m_arrChimeSets);

    // 5. Entities, in their sorted order.
    nextStage();
    CIdMap& entities = renumbering.m_entities;
    entities.Number(m_arrEntities);

    // 6. Activities and what they name.
    nextStage();
    CIdMap& activities = renumbering.m_activities;
    activities.Number(m_arrActivities);
    for (CActivity& activity : m_arrActivities) {
        entities.MapList(activity.m_arrMembers);
        entities.MapList(activity.m_arrRooms);
        MapPairs(activity.m_arrPairs, entities);
        activity.m_nChimeSet = chimeSets(activity.m_nChimeSet);
        activity.m_nDerivedChimeSet = chimeSets(activity.m_nDerivedChimeSet);
    }

    // 7. The participants of the entries.
    nextStage();
    for (CTimetableEntry& entry : m_arrEntries) {
        for (CReplacement& replacement : entry.m_arrReplacements) {
            replacement.m_nEntity = entities(replacement.m_nEntity);
            replacement.m_nReplacing = entities(replacement.m_nReplacing);
        }
        std::erase_if(entry.m_arrReplacements, [](const CReplacement& replacement) { return replacement.m_nEntity == 0; });
        entities.MapList(entry.m_arrRooms);
        MapPairs(entry.m_arrPairs, entities);
    }

    // 8. The entities' own references and the store's current records.
    nextStage();
    for (CEntity& entity : m_arrEntities) {
        entity.m_nDefaultPlace = entities(entity.m_nDefaultPlace);
        entity.m_nChimeSet = chimeSets(entity.m_nChimeSet);
    }
    m_nCurrentEntity = entities(m_nCurrentEntity);
    m_nCurrentChimeSet = chimeSets(m_nCurrentChimeSet);
    m_nDefaultChimeSet = chimeSets(m_nDefaultChimeSet);
    ApplyNumbers(m_arrEntities);

    // 9. Keys; a key whose activity or entity is gone goes with it.
    nextStage();
    std::vector<CActivityKey> keys;
    keys.reserve(m_arrKeys.size());
    for (CActivityKey& key : m_arrKeys) {
        key.m_nEntity = entities(key.m_nEntity);
        key.m_nActivity = activities(key.m_nActivity);
        if (key.m_nEntity != 0 && key.m_nActivity != 0) keys.push_back(key);
    }
    m_arrKeys.swap(keys);

    // 10. The entries' activities; an entry of no activity goes.
    nextStage();
    for (CTimetableEntry& entry : m_arrEntries) entry.m_nActivity = activities(entry.m_nActivity);
    m_arrEntries.EraseIf([](const CTimetableEntry& entry) { return entry.m_nActivity == 0; });
    ApplyNumbers(m_arrActivities);
    ApplyNumbers(m_arrChimeSets);

    FollowRenumbering(renumbering);
    Host().HideProgress();
    return renumbering;
}

bool CScheduleData::RenumberingChangesNothing() const {
    if (!NumberedInOrder(m_arrGroups) || !NumberedInOrder(m_arrChimeSets) || !NumberedInOrder(m_arrEntities) ||
        !NumberedInOrder(m_arrActivities))
        return false;
    if (!std::is_sorted(m_arrEntities.begin(), m_arrEntities.end(), EntityOrder()) ||
        !std::is_sorted(m_arrActivities.begin(), m_arrActivities.end(), ActivityOrder(*this)) ||
        !std::is_sorted(m_arrGroups.begin(), m_arrGroups.end(), GroupOrder()))
        return false;
    const CNumberedIds groups(m_arrGroups.size());
    const CNumberedIds chimeSets(m_arrChimeSets.size());
    const CNumberedIds entities(m_arrEntities.size());
    const CNumberedIds activities(m_arrActivities.size());

    // Every group is named by an activity, so none goes.
    std::vector<bool> used(m_arrGroups.size() + 1, false);
    for (const CActivity& activity : m_arrActivities) {
        if (!groups.Keeps(activity.m_nGroup) || !entities.NamesAll(activity.m_arrMembers) ||
            !entities.NamesAll(activity.m_arrRooms) || !entities.NamesAll(activity.m_arrPairs) ||
            !chimeSets.Keeps(activity.m_nChimeSet) || !chimeSets.Keeps(activity.m_nDerivedChimeSet))
            return false;
        used[static_cast<std::size_t>(activity.m_nGroup)] = true;
    }
    if (std::find(used.begin() + 1, used.end(), false) != used.end()) return false;

    for (const CTimetableEntry& entry : m_arrEntries) {
        if (!activities.Names(entry.m_nActivity) || !entities.NamesAll(entry.m_arrRooms) ||
            !entities.NamesAll(entry.m_arrPairs))
            return false;
        for (const CReplacement& replacement : entry.m_arrReplacements)
            if (!entities.Names(replacement.m_nEntity) || !entities.Keeps(replacement.m_nReplacing)) return false;
    }
    for (const CEntity& entity : m_arrEntities) {
        if (!entities.Keeps(entity.m_nDefaultPlace) || !chimeSets.Keeps(entity.m_nChimeSet)) return false;
        for (const CEntityItem& item : entity.m_arrItems)
            if (!activities.Keeps(item.m_nActivity) || !groups.Keeps(item.m_nGroup) || !chimeSets.Keeps(item.m_nChimeSet))
                return false;
    }
    if (!entities.Keeps(m_nCurrentEntity) || !chimeSets.Keeps(m_nCurrentChimeSet) ||
        !chimeSets.Keeps(m_nDefaultChimeSet))
        return false;
    for (const CActivityKey& key : m_arrKeys)
        if (!entities.Names(key.m_nEntity) || !activities.Names(key.m_nActivity)) return false;

    // The derived lists.
    for (const CProblem& problem : m_arrProblems)
        if (!entities.Keeps(problem.m_nRecord)) return false;
    if (!entities.NamesAll(m_arrReportIds) || !activities.NamesAll(m_arrSolverIds) ||
        !activities.NamesAll(m_arrUnderPlanned))
        return false;
    for (const CActivityWeight& weight : m_arrActivityWeights)
        if (!activities.Keeps(weight.m_nActivity)) return false;
    for (const CEntityWeight& weight : m_arrEntityWeights)
        if (!entities.Keeps(weight.m_nEntity)) return false;
    for (const CFreeSlot& slot : m_arrFreeSlots)
        if (!entities.Keeps(slot.m_nEntity)) return false;
    return true;
}

void CScheduleData::FollowRenumbering(const CIdRenumbering& ids) {
    for (CProblem& problem : m_arrProblems) problem.m_nRecord = ids.m_entities(problem.m_nRecord);
    ids.m_entities.MapList(m_arrReportIds);
    ids.m_activities.MapList(m_arrSolverIds);
    ids.m_activities.MapList(m_arrUnderPlanned);
    for (CActivityWeight& weight : m_arrActivityWeights) weight.m_nActivity = ids.m_activities(weight.m_nActivity);
    for (CEntityWeight& weight : m_arrEntityWeights) weight.m_nEntity = ids.m_entities(weight.m_nEntity);
    for (CFreeSlot& slot : m_arrFreeSlots) slot.m_nEntity = ids.m_entities(slot.m_nEntity);
    for (CEntity& entity : m_arrEntities)
        for (CEntityItem& item : entity.m_arrItems) {
            item.m_nActivity = ids.m_activities(item.m_nActivity);
            item.m_nGroup = ids.m_groups(item.m_nGroup);
            item.m_nChimeSet = ids.m_chimeSets(item.m_nChimeSet);
        }
}
