// The length of an activity group before a solver run.
#include <algorithm>
#include <vector>

#include "model/activity_group.h"
#include "model/schedule_data.h"
#include "model/time_values.h"

namespace {

bool IsLimitedNonType0(const CEntity& entity) { return entity.m_nType != kEntityClass && entity.m_nOverlaps != 0; }

// The positions of the group's activities in the store, ascending.
std::vector<std::size_t> GroupActivities(const CScheduleData& data, int groupId) {
    std::vector<std::size_t> found;
    for (std::size_t a = 0; a < data.m_arrActivities.size(); ++a)
        if (data.m_arrActivities[a].m_nGroup == groupId) found.push_back(a);
    return found;
}

// The time the entity spends in the group's activities (given by position).
COleDateTimeSpan EntityGroupTime(const CScheduleData& data, const std::vector<std::size_t>& activities, int entityId);

// The distinct members of the group's activities that have the entity (all the group's
// activities when the id is 0) and are limited entities of a type other than 0, in order.
std::vector<int> LimitedMembers(const CScheduleData& data, const std::vector<std::size_t>& activities, int entityId) {
    std::vector<int> ids;
    for (std::size_t a : activities) {
        const CActivity& activity = data.m_arrActivities[a];
        if (entityId != 0 && !activity.HasEntityId(data, entityId)) continue;
        for (int id : activity.m_arrMembers) {
            const auto member = data.FindEntity(id);
            if (member == data.m_arrEntities.end() || !IsLimitedNonType0(*member)) continue;
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        }
    }
    return ids;
}

COleDateTimeSpan LongestGroupTime(const CScheduleData& data, const std::vector<std::size_t>& activities,
                                  const std::vector<int>& ids) {
    COleDateTimeSpan best(0.0);
    for (int id : ids) {
        const COleDateTimeSpan t = EntityGroupTime(data, activities, id);
        if (WholeMinutes(t.m_span) > WholeMinutes(best.m_span)) best = t;
    }
    return best;
}

COleDateTimeSpan EntityGroupTime(const CScheduleData& data, const std::vector<std::size_t>& activities, int entityId) {
    const auto entity = data.FindEntity(entityId);
    if (entity == data.m_arrEntities.end()) return COleDateTimeSpan(0.0);
    if (IsLimitedNonType0(*entity)) {
        COleDateTimeSpan sum(0.0);
        for (std::size_t a : activities) {
            const CActivity& activity = data.m_arrActivities[a];
            if (activity.HasEntityId(data, entityId)) sum += activity.m_tsDuration;
        }
        return sum;
    }
    // A type-0 or unlimited entity: the longest time of the limited members it meets here.
    return LongestGroupTime(data, activities, LimitedMembers(data, activities, entityId));
}

}  // namespace

COleDateTimeSpan CActivityGroup::GetEntityGroupTime(const CScheduleData& data, int entityId) const {
    return EntityGroupTime(data, GroupActivities(data, m_nId), entityId);
}

void CActivityGroup::ComputeLength(const CScheduleData& data) {
    std::vector<std::size_t> entries;
    for (std::size_t p = 0; p < data.m_arrEntries.size(); ++p) {
        const auto activity = data.FindActivity(data.m_arrEntries[p].m_nActivity);
        if (activity != data.m_arrActivities.end() && activity->m_nGroup == m_nId) entries.push_back(p);
    }
    ComputeLength(data, entries, GroupActivities(data, m_nId));
}

void CActivityGroup::ComputeLength(const CScheduleData& data, const std::vector<std::size_t>& entries,
                                   const std::vector<std::size_t>& activities) {
    m_tsLength = COleDateTimeSpan(0.0);
    m_arrWork.clear();
    for (std::size_t p : entries) {
        const CTimetableEntry& entry = data.m_arrEntries[p];
        const CActivity& activity = *data.FindActivity(entry.m_nActivity);
        const int chimeSet = activity.m_nChimeSet ? activity.m_nChimeSet : activity.m_nDerivedChimeSet;
        m_arrWork.emplace_back(entry, activity.m_nPosition, activity.m_nGroup, chimeSet, 0, 1);
    }
    m_tsLength = LongestGroupTime(data, activities, LimitedMembers(data, activities, 0));
}
