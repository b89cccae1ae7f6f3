/*
 * Gathers the distinct names of the given lessons in one pass, formats them with the lesson count
 * into the resource text, and has LessonTollText add the toll of the entries that go.
 */
#include "report_builders/lesson_removal_question.h"

#include <algorithm>

#include "model/deletion_toll.h"
#include "model/schedule_data.h"
#include "platform/core/load_res_string.h"
#include "report_builders/name_list.h"
#include "resource_ids.h"

CString LessonRemovalQuestion(const CScheduleData& data, const std::vector<CLessonNamed>& lessons,
                              const std::vector<const CTimetableEntry*>& going, int standInsBesides) {
    std::vector<CString> names;
    for (const CLessonNamed& lesson : lessons) {
        CString name;
        if (lesson.group) {
            const auto group = data.FindGroup(lesson.group);
            if (group != data.m_arrGroups.end()) name = group->m_strName;
        } else if (const auto activity = data.FindActivity(lesson.activity); activity != data.m_arrActivities.end()) {
            name = activity->GetDisplayName();
        }
        // A lesson whose group or activity is not found adds no name but still counts: four
        // lessons of one group and one unknown give 5 and a single name.
        if (!name.IsEmpty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    CString question;
    question.Format(LoadResString(IDS_CONFIRM_REMOVE_LESSONS), static_cast<int>(lessons.size()), NameList(names).GetString());
    return question + LessonTollText(data, going, standInsBesides);
}
