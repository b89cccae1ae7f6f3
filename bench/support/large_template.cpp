/*
 * Reads the shared plan and, on request, multiplies it in memory. The larger plan starts as the
 * plain one; its records are copied aside, and each further round appends them again with their
 * ids moved up by a multiple of the largest original id. References move by the step of the
 * collection they point into, so a copied record finds its partners in its own copy. A plan that
 * cannot be read ends the program.
 */
#include "support/large_template.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/schedule_data.h"

void LoadLargeTemplate(CScheduleData& data) {
    const std::string path = std::string(VORN_SHARED_DIR) + "/fixtures/documents/large-template.xml";
    if (!data.Load(CString(path), FALSE)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::abort();
    }
}

namespace {

// The largest id is the distance between copies: with 1500 as the largest, id 7 becomes 3007 in
// copy 2, above all ids of copy 1. An empty collection gives 0.
template <class Collection>
int LargestId(const Collection& collection) {
    int largest = 0;
    for (const auto& record : collection) largest = std::max(largest, record.m_nId);
    return largest;
}

// Zero stands for no reference and must stay zero, or an activity without a group would point to
// one in the copies.
void Shift(int& id, int by) {
    if (id != 0) id += by;
}

void Shift(std::vector<int>& ids, int by) {
    for (int& id : ids) Shift(id, by);
}

void Shift(std::vector<CRoomPair>& pairs, int by) {
    for (CRoomPair& pair : pairs) {
        Shift(pair.m_nRoom, by);
        Shift(pair.m_nEntity, by);
    }
}

}  // namespace

void LoadLargeTemplateTimes(CScheduleData& data, int times) {
    LoadLargeTemplate(data);
    // Copies, not references: the arrays in data grow below, and every round must start from the
    // records as read.
    const auto entities = data.m_arrEntities;
    const auto activities = data.m_arrActivities;
    const auto groups = data.m_arrGroups;
    const auto entries = data.m_arrEntries;
    const int entityStep = LargestId(entities), activityStep = LargestId(activities), groupStep = LargestId(groups);
    // Made room for at once, as the reader does for a file of that size.
    const auto total = [times](std::size_t count) { return count * static_cast<std::size_t>(times); };
    data.m_arrEntities.reserve(total(entities.size()));
    data.m_arrActivities.reserve(total(activities.size()));
    data.m_arrGroups.reserve(total(groups.size()));
    data.m_arrEntries.reserve(total(entries.size()));
    // Copy 0 is the plan already loaded, so times = 1 adds nothing.
    for (int copy = 1; copy < times; ++copy) {
        CString suffix;
        suffix.Format(L" %d", copy + 1);
        for (CEntity entity : entities) {
            Shift(entity.m_nId, copy * entityStep);
            Shift(entity.m_nDefaultPlace, copy * entityStep);
            entity.m_strName += suffix;
            if (!entity.m_strCode.IsEmpty()) entity.m_strCode += suffix;
            entity.m_arrItems.clear();
            data.m_arrEntities.push_back(std::move(entity));
        }
        for (CActivity activity : activities) {
            Shift(activity.m_nId, copy * activityStep);
            Shift(activity.m_nGroup, copy * groupStep);
            Shift(activity.m_arrMembers, copy * entityStep);
            Shift(activity.m_arrRooms, copy * entityStep);
            Shift(activity.m_arrPairs, copy * entityStep);
            data.m_arrActivities.push_back(std::move(activity));
        }
        for (CActivityGroup group : groups) {
            Shift(group.m_nId, copy * groupStep);
            group.m_strName += suffix;
            data.m_arrGroups.push_back(std::move(group));
        }
        // The start time is left alone, so all copies occupy the same hours and only their ids
        // keep them apart.
        for (CTimetableEntry entry : entries) {
            Shift(entry.m_nActivity, copy * activityStep);
            for (CReplacement& replacement : entry.m_arrReplacements) {
                Shift(replacement.m_nEntity, copy * entityStep);
                Shift(replacement.m_nReplacing, copy * entityStep);
            }
            Shift(entry.m_arrRooms, copy * entityStep);
            Shift(entry.m_arrPairs, copy * entityStep);
            data.m_arrEntries.push_back(std::move(entry));
        }
    }
    data.NotePlanChanged();
}
