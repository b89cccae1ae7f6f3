/*
 * Counts what else leaves a plan when entities, activities or lessons are deleted, and words it
 * for the user. CountDeletionToll turns the ids into sets and walks the plan's entities,
 * activities, entries and keys without changing them. DeletionTollText makes one sentence of the
 * counts that are not zero, and LessonTollText does so for lessons alone. EmptiedActivitiesText
 * works apart from the toll and tells how many activities would lose all their members.
 */
#include "model/deletion_toll.h"

#include <algorithm>
#include <unordered_set>

#include "model/schedule_data.h"
#include "platform/core/load_res_string.h"

namespace {

// The sentence's lead and one text per kind, in the order they are named.
constexpr UINT kTollLeadId = 62923;
constexpr UINT kTollLessonsId = 62924;
constexpr UINT kTollStandInsId = 62925;
constexpr UINT kTollStandInNamesId = 62926;
constexpr UINT kTollAbsencesId = 62927;
constexpr UINT kTollRewardsId = 62928;
constexpr UINT kTollEnrolmentsId = 62929;
constexpr UINT kTollLessonPlacesId = 62930;
constexpr UINT kTollHomeRoomsId = 62931;
constexpr UINT kTollKeysId = 62932;
constexpr UINT kTollTasksId = 62961;
constexpr UINT kTollEmptiedActivitiesId = 63042;
constexpr UINT kTollEmptiedActivitiesNoLessonsId = 63043;

}  // namespace

bool CDeletionToll::IsEmpty() const { return *this == CDeletionToll(); }

CDeletionToll CountDeletionToll(const CScheduleData& data, const std::vector<int>& entityIds,
                                const std::vector<int>& activityIds, const std::vector<const CTimetableEntry*>& lessons) {
    std::unordered_set<int> entities, activities;
    // Unknown ids are dropped and repeated ones count once. Id 0 is kept out, so a reference that
    // holds 0 is never taken for one to a deleted entity.
    for (const int id : entityIds)
        if (id != 0 && data.FindEntity(id) != data.m_arrEntities.end()) entities.insert(id);
    for (const int id : activityIds)
        if (data.FindActivity(id) != data.m_arrActivities.end()) activities.insert(id);
    // Lessons are recognised by address, so the pointers must point into data.m_arrEntries; a copy
    // of an entry would not be found.
    const std::unordered_set<const CTimetableEntry*> listed(lessons.begin(), lessons.end());
    const auto gone = [&entities](int id) { return entities.count(id) != 0; };

    CDeletionToll toll;
    for (const CEntity& entity : data.m_arrEntities) {
        if (gone(entity.m_nId)) {
            toll.absences += static_cast<int>(entity.m_arrAbsences.size());
            toll.rewards += static_cast<int>(entity.m_arrFunds.size());
        } else if (gone(entity.m_nDefaultPlace)) {
            // Only entities that stay are counted as losing their home room.
            ++toll.homeRooms;
        }
    }
    for (const CActivity& activity : data.m_arrActivities) {
        // An activity that is deleted itself takes its member and room lists along, so these are
        // not counted as enrolments lost.
        if (activities.count(activity.m_nId)) continue;
        toll.enrolments += static_cast<int>(std::count_if(activity.m_arrMembers.begin(), activity.m_arrMembers.end(), gone));
        toll.enrolments += static_cast<int>(std::count_if(activity.m_arrRooms.begin(), activity.m_arrRooms.end(), gone));
    }
    for (const CTimetableEntry& entry : data.m_arrEntries) {
        // A lesson that is listed and also belongs to a deleted activity counts once. All its
        // replacements go with it, and its rooms are not looked at: two replacements and one
        // deleted room add 1 to lessons, 2 to standIns and 0 to lessonPlaces.
        if (activities.count(entry.m_nActivity) || listed.count(&entry)) {
            ++toll.lessons;
            toll.standIns += static_cast<int>(entry.m_arrReplacements.size());
            continue;
        }
        toll.lessonPlaces += static_cast<int>(std::count_if(entry.m_arrRooms.begin(), entry.m_arrRooms.end(), gone));
        for (const CReplacement& replacement : entry.m_arrReplacements) {
            if (gone(replacement.m_nEntity)) ++toll.standIns;
            else if (gone(replacement.m_nReplacing)) ++toll.standInNames;
        }
    }
    toll.keys = static_cast<int>(std::count_if(data.m_arrKeys.begin(), data.m_arrKeys.end(), [&](const CActivityKey& key) {
        // A key that names both a deleted entity and a deleted activity still counts once.
        return gone(key.m_nEntity) || activities.count(key.m_nActivity) != 0;
    }));
    return toll;
}

CString DeletionTollText(const CDeletionToll& toll) {
    // The order of this table is the order in the sentence. CountDeletionToll does not set tasks,
    // so that count has to come from the caller.
    const struct {
        int count;
        UINT text;
    } kinds[] = {{toll.tasks, kTollTasksId},           {toll.lessons, kTollLessonsId},       {toll.standIns, kTollStandInsId},
                 {toll.standInNames, kTollStandInNamesId}, {toll.absences, kTollAbsencesId},
                 {toll.rewards, kTollRewardsId},       {toll.enrolments, kTollEnrolmentsId},
                 {toll.lessonPlaces, kTollLessonPlacesId}, {toll.homeRooms, kTollHomeRoomsId},
                 {toll.keys, kTollKeysId}};
    CString list;
    for (const auto& kind : kinds) {
        if (kind.count == 0) continue;
        CString named;
        named.Format(LoadResString(kind.text), kind.count);
        // The comma goes in only between pieces: absences 3 and keys 2 give two pieces with one
        // comma, whatever zero counts lie between them.
        if (!list.IsEmpty()) list += L", ";
        list += named;
    }
    if (list.IsEmpty()) return CString();
    CString text;
    text.Format(LoadResString(kTollLeadId), list.GetString());
    return text;
}

CString LessonTollText(const CScheduleData& data, const std::vector<const CTimetableEntry*>& lessons,
                       int standInsBesides) {
    CDeletionToll toll = CountDeletionToll(data, {}, {}, lessons);
    toll.lessons = 0;
    toll.standIns += standInsBesides;
    return DeletionTollText(toll);
}

CString EmptiedActivitiesText(const CScheduleData& data, const std::vector<int>& entityIds) {
    const std::unordered_set<int> leaving(entityIds.begin(), entityIds.end());
    std::unordered_set<int> emptied;
    // Activities without members are left out first, as all_of is true for an empty list. With
    // members 3 and 5, leaving ids 3, 5 and 9 empty the activity, while 3 alone does not.
    for (const CActivity& activity : data.m_arrActivities)
        if (!activity.m_arrMembers.empty() &&
            std::all_of(activity.m_arrMembers.begin(), activity.m_arrMembers.end(),
                        [&leaving](int id) { return leaving.count(id) != 0; }))
            emptied.insert(activity.m_nId);
    if (emptied.empty()) return CString();
    // Lessons of the emptied activities are counted to choose between the text with both numbers
    // and the one with activities only.
    const auto lessons = std::count_if(data.m_arrEntries.begin(), data.m_arrEntries.end(),
                                       [&emptied](const CTimetableEntry& e) { return emptied.count(e.m_nActivity) != 0; });
    CString text;
    if (lessons == 0)
        text.Format(LoadResString(kTollEmptiedActivitiesNoLessonsId), static_cast<int>(emptied.size()));
    else
        text.Format(LoadResString(kTollEmptiedActivitiesId), static_cast<int>(emptied.size()), static_cast<int>(lessons));
    return text;
}
