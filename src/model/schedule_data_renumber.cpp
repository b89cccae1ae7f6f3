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
    DiscardUndo();
    DeleteUnusedGroups();

    // 2. Sort orders, each made strict by its ids so that a saved file sorts the same way again.
    nextStage();
    SortUnlessSorted(m_arrEntities, StrictById(CompareEntities()));
    SortUnlessSorted(m_arrActivities, StrictById(CompareActivities(*this)));
    SortUnlessSorted(m_arrGroups, StrictById(CompareGroupNames()));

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
