/*
 * Builds the confirmation shown before entities are deleted and the explanation shown when none
 * can be. The question counts what goes with the deletable ids only; the refusal searches
 * activities and lessons for the first record that holds an id. Both only read the schedule data.
 */
#include "frame/entity_delete_texts.h"

#include <algorithm>

#include "model/deletion_toll.h"
#include "model/schedule_data.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"

namespace {

// "Maths" on 02/09/2024 at 08:00, as the refusals name a lesson.
CString LessonText(const CScheduleData& data, const CTimetableEntry& entry, UINT formatId, const CString& entity) {
    // An entry whose activity is not found still gives a text, with an empty name.
    const auto activity = data.FindActivity(entry.m_nActivity);
    const CString name = activity == data.m_arrActivities.end() ? CString() : activity->m_strName;
    CString text;
    text.Format(formatId, entity.GetString(), name.GetString(), entry.m_dtStart.Format(L"%d/%m/%Y").GetString(),
                entry.m_dtStart.Format(L"%H:%M").GetString());
    return text;
}

}  // namespace

CString EntityDeleteQuestion(const CScheduleData& data, const std::vector<int>& ids) {
    // Only the entities the delete takes: those still in use stay, and so does what they hold.
    std::vector<int> deleted;
    for (const int id : ids)
        if (data.FindEntity(id) != data.m_arrEntities.end() && data.CanDeleteEntity(id)) deleted.push_back(id);
    return LoadResString(IDS_CONFIRM_DELETE) + DeletionTollText(CountDeletionToll(data, deleted, {}));
}

CString EntityDeleteRefusal(const CScheduleData& data, const std::vector<int>& ids) {
    // The first hit wins, in the order of ids. For each entity the activities are searched before
    // the lessons, and within a lesson the replacements before the rooms. Ids without a record are
    // skipped.
    for (const int id : ids) {
        const auto entity = data.FindEntity(id);
        if (entity == data.m_arrEntities.end()) continue;
        for (const CActivity& activity : data.m_arrActivities) {
            if (!activity.HasEntity(*entity)) continue;
            CString text;
            text.Format(IDS_DELETE_ENTITY_IN_ACTIVITY, entity->m_strName.GetString(), activity.m_strName.GetString());
            return text;
        }
        for (const CTimetableEntry& entry : data.m_arrEntries) {
            if (std::any_of(entry.m_arrReplacements.begin(), entry.m_arrReplacements.end(),
                            [id](const CReplacement& r) { return r.m_nEntity == id; }))
                return LessonText(data, entry, IDS_DELETE_ENTITY_STANDS_IN, entity->m_strName);
            if (std::find(entry.m_arrRooms.begin(), entry.m_arrRooms.end(), id) != entry.m_arrRooms.end())
                return LessonText(data, entry, IDS_DELETE_ENTITY_LESSON_ROOM, entity->m_strName);
        }
    }
    // Reached when no id was found in an activity, a replacement or a lesson's rooms, so the
    // general text names no record.
    return LoadResString(IDS_DELETE_ENTITIES_IN_USE);
}
