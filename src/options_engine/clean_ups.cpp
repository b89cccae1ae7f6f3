#include "options_engine/clean_ups.h"

#include <algorithm>
#include <set>

#include "model/deletion_toll.h"
#include "model/plan_check.h"
#include "model/schedule_data.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"

namespace {

struct CleanUpTexts {
    UINT command;   // its short name captions the boxes
    UINT question;  // "Delete the %d ...?"
};

CleanUpTexts TextsOf(CleanUp kind) {
    switch (kind) {
    case CleanUp::ActivitiesWithoutEntries:
        return {ID_DELETE_ACTIVITIES_WITHOUT_ENTRIES, IDS_CLEAN_UP_ACTIVITIES_WITHOUT_ENTRIES};
    case CleanUp::EntitiesWithoutEntries:
        return {ID_DELETE_ENTITIES_WITHOUT_ENTRIES, IDS_CLEAN_UP_ENTITIES_WITHOUT_ENTRIES};
    case CleanUp::EntitiesWithoutActivities:
        return {ID_DELETE_ENTITIES_WITHOUT_ACTIVITIES, IDS_CLEAN_UP_ENTITIES_WITHOUT_ACTIVITIES};
    case CleanUp::ActivitiesWithoutMembers:
        return {ID_DELETE_ACTIVITIES_WITHOUT_MEMBERS, IDS_CLEAN_UP_ACTIVITIES_WITHOUT_MEMBERS};
    }
    return {};
}

}  // namespace

CleanUpTargets FindCleanUpTargets(const CScheduleData& data, CleanUp kind) {
    CleanUpTargets targets;
    switch (kind) {
    case CleanUp::ActivitiesWithoutEntries: {
        std::set<int> placed;
        for (const CTimetableEntry& entry : data.m_arrEntries) placed.insert(entry.m_nActivity);
        for (const CActivity& a : data.m_arrActivities)
            if (placed.count(a.m_nId) == 0) targets.activities.push_back(a.m_nId);
        break;
    }
    case CleanUp::EntitiesWithoutEntries:
        for (const CEntity& e : data.m_arrEntities)
            if (!data.IsEntityInAnyEntry(e.m_nId)) targets.entities.push_back(e.m_nId);
        break;
    case CleanUp::EntitiesWithoutActivities:
        for (const CEntity& e : data.m_arrEntities)
            if (!data.IsEntityInAnyActivity(e.m_nId)) targets.entities.push_back(e.m_nId);
        break;
    case CleanUp::ActivitiesWithoutMembers:
        for (const CActivity& a : data.m_arrActivities)
            if (a.m_arrMembers.empty()) targets.activities.push_back(a.m_nId);
        break;
    }
    return targets;
}

int CountCleanUp(const CScheduleData& data, CleanUp kind) {
    const CleanUpTargets targets = FindCleanUpTargets(data, kind);
    return static_cast<int>(targets.entities.size() + targets.activities.size());
}

void RunCleanUp(CScheduleData& data, CleanUp kind) {
    // Records go only after the planner has read how many: one click must not empty the plan.
    const CleanUpTexts texts = TextsOf(kind);
    const CleanUpTargets targets = FindCleanUpTargets(data, kind);
    const int count = static_cast<int>(targets.entities.size() + targets.activities.size());
    CString text;
    if (count == 0) {
        data.Answerer().Ask(LoadResString(IDS_CLEAN_UP_NOTHING), LoadCommandName(texts.command), MessageButtons::Ok,
                            MessageIcon::Information);
        return;
    }
    // The question names what goes along: lessons, stand-in records, absences and the rest, and
    // the activities that the deleted entities leave without members.
    const CString toll = DeletionTollText(CountDeletionToll(data, targets.entities, targets.activities)) +
                         EmptiedActivitiesText(data, targets.entities);
    text.Format(LoadResString(texts.question), count, toll.GetString());
    if (data.Answerer().Ask(text, LoadCommandName(texts.command), MessageButtons::YesNo, MessageIcon::Question) !=
        MessageAnswer::Yes)
        return;
    const std::size_t entities = data.m_arrEntities.size();
    const std::size_t activities = data.m_arrActivities.size();
    data.SaveUndo();
    switch (kind) {
    case CleanUp::ActivitiesWithoutEntries: data.DeleteActivitiesWithoutEntries(); break;
    case CleanUp::EntitiesWithoutEntries: data.DeleteEntitiesWithoutEntries(); break;  // checks the plan itself
    case CleanUp::EntitiesWithoutActivities: data.DeleteEntitiesWithoutActivities(); break;
    case CleanUp::ActivitiesWithoutMembers: data.DeleteActivitiesWithoutMembers(); break;
    }
    // A clean-up that found nothing to delete keeps the edit before it undoable.
    if (data.m_arrEntities.size() == entities && data.m_arrActivities.size() == activities) {
        data.RestorePreviousUndo();
        return;
    }
    // The plan check settles what the deleted records leave behind (a lesson whose stand-in went
    // no longer has a stand-in) and lists the problems of the plan as it now is.
    if (kind != CleanUp::EntitiesWithoutEntries) RecheckAndRefresh(data, TRUE);
}

int ApplyPalette(CScheduleData& data, const CString& text, BOOL setBackground, COLORREF background,
                 BOOL setForeground, COLORREF foreground, BOOL setHatch, int hatch) {
    int matched = 0, recoloured = 0;
    for (const CActivity& activity : data.m_arrActivities) {
        if (activity.m_strName.Find(text) < 0) continue;
        ++matched;
        if ((setBackground && activity.m_crBackground != background) ||
            (setForeground && activity.m_crForeground != foreground) || (setHatch && activity.m_nHatch != hatch))
            ++recoloured;
    }
    // A text that matches no activity changes nothing, so it takes no undo level; one whose
    // activities have these colours already neither.
    if (matched == 0) return 0;
    CString said;
    if (recoloured == 0) {
        said.Format(LoadResString(IDS_NONE_ACTIVITY_PALETTE), matched, text.GetString());
    } else {
        data.SaveUndo();
        data.SetActivityColoursByName(text, setBackground, background, setForeground, foreground, setHatch, hatch);
        said.Format(LoadResString(IDS_DONE_ACTIVITY_PALETTE), recoloured, matched, text.GetString());
    }
    data.Answerer().Ask(said, LoadCommandName(ID_ACTIVITY_PALETTE), MessageButtons::Ok, MessageIcon::Information);
    return recoloured;
}
